// The technological page: its side lists, their navigation and the compressor sheet.
#include "calc/technology_page.h"

#include "calc/blower_sheets.h"
#include "core/numbers.h"

#include <utility>

namespace tv {

namespace {

// Unit captions shared by the step declarations in the constructor.
const QString kM3 = QStringLiteral("m3");
const QString kM2 = QStringLiteral("m2");
const QString kM3h = QStringLiteral("m3/h");
const QString kM3d = QStringLiteral("m3/d");
const QString kKgSm = QStringLiteral("kg sm/m3");

} // namespace

// The initializer list declares each step's inputs, results and notes; the declaration order
// within a step sets the input and result indices that the formula slots use. Keys only need to be
// unique within one step, so flowTime and hydraulicLoad both use "Q_h" while showing "Qh_sr" and
// "Qh_max". sludgeLoad has two inputs captioned "VKN,cz" under different keys, which
// `divisionMessage` names only once.
TechnologyPage::TechnologyPage(TProjekt& projekt, const Catalogue& catalogue,
                               TechnologyLinks& links)
    : primarySettlerList({QStringLiteral("+ OBLICZENIA OSADNIKA WSTĘPNEGO"),
                          QStringLiteral("  - Średni czas przepływu przez osadnik"),
                          QStringLiteral("  - Maksymalny czas przepływu przez osadnik"),
                          QStringLiteral("  - Średnie obciążenie hydrauliczne osadnika"),
                          QStringLiteral("  - Maksymalne obciążenie hydrauliczne osadnika")}),
      aerationList({QStringLiteral("+ OBLICZENIA KOMORY NAPOWIETRZANIA"),
                    QStringLiteral("  - Obciążenie osadu czynnego ładunkiem BZT5"),
                    QStringLiteral("  - Średni czas napowietrzania ścieków w komorze tlenowej"),
                    QStringLiteral("  - Godzinowa wydajność urządzeń napowietrzających"),
                    QStringLiteral("  - Całkowita godzinowa wydajność urządzeń napowietrzających"),
                    QStringLiteral("  - Wymagana ilość powietrza doprowadzana do dyfuzora"),
                    QStringLiteral("  - Dobór wielkości sprężarki")}),
      secondarySettlerList(
          {QStringLiteral("+ OBLICZANIE OSADNIKA WTÓRNEGO"),
           QStringLiteral("  - Obciążenie hydrauliczne powierzchni osadnika"),
           QStringLiteral("  - Czas przepływu przez osadniki"),
           QStringLiteral("  - Obciążenie powierzchni osadników ładunkiem zawiesin")}),
      reactorList({QStringLiteral("+ OBLICZENIA KOMORY TLENOWEJ (BIOLOGICZNA)"),
                   QStringLiteral("  - Obliczenia urządzeń części biologicznej"),
                   QStringLiteral("  - Obliczenie reaktora wielofazowego"),
                   QStringLiteral("  - Obliczenie wymaganej ilości tlenu"),
                   QStringLiteral("  - Obliczenia komory tlenowej"),
                   QStringLiteral("  - Dobór wielkości sprężarki")}),
      flowTime(kFlowTimePanel, QStringLiteral("Czas przeplywu przez osadnik")),
      ftVp(flowTime.input(QStringLiteral("Vp "), kM3)),
      ftQh(flowTime.keyedInput(QStringLiteral("Q_h"), QStringLiteral("Qh_sr"), kM3h)),
      ftTp(flowTime.result(QStringLiteral("tp_sr   ="), QStringLiteral("h"))),
      ftSlowNote(flowTime.note(
          QStringLiteral("Uwaga !!!\n"
                         "Średni czas przepływu przez osadnik powinien być większy od jednej "
                         "godziny. \n"
                         "Aby przeprowadzić poprawne obliczenia należy się cofnąć do wstępnego "
                         "doboru \n"
                         "oczyszczalni."))),
      ftNoMaxFlowNote(flowTime.note(
          QStringLiteral("Nie obliczono: maksymalny godzinowy dopływ ścieków Qh,max nie "
                         "został jeszcze obliczony. Proszę go obliczyć na stronie "
                         "„Dobór oczyszczalni” (krok „Maksymalny godzinowy dopływ "
                         "ścieków”)."))),
      hydraulicLoad(kHydraulicLoadPanel,
                    QStringLiteral("Obliczenie obciążenia hydraulicznego osadnika")),
      hlQh(hydraulicLoad.keyedInput(QStringLiteral("Q_h"), QStringLiteral("Qh_max"), kM3h)),
      hlF(hydraulicLoad.input(QStringLiteral("F"), kM2)),
      hlQf(hydraulicLoad.result(QStringLiteral("qF  ="), QStringLiteral("m/h"))),
      hlHighNote(hydraulicLoad.note(
          QStringLiteral("Uwaga !!!\n"
                         "Obiciążenie hydrauliczne osadnika powinno być mniejsze od 3. Jeśli jest "
                         "inaczej \n"
                         "to prawdopodobnie oczyszczalnia została źle dobrana."))),
      sludgeLoad(kSludgeLoadPanel,
                 QStringLiteral("Obliczanie obciążenia osadu czynnego ładunkiem BZT5")),
      slLsrd(sludgeLoad.keyedInput(QStringLiteral("LBZT5_sr"), QStringLiteral("Ł.sr.d  BZT5"),
                                   QStringLiteral("kg O2/d"), Read::Whole)),
      slVknSr(sludgeLoad.keyedInput(QStringLiteral("Vktcz"), QStringLiteral("VKN,cz"), kM3,
                                    Read::Whole)),
      slZSr(sludgeLoad.keyedInput(QStringLiteral("Z"), QStringLiteral("* Z"), kKgSm, Read::Whole)),
      slLmaxd(sludgeLoad.keyedInput(QStringLiteral("LBZT5_max"), QStringLiteral("Ł.max.d  BZT5"),
                                    QStringLiteral("kg O2/d"))),
      slVknMax(sludgeLoad.keyedInput(QStringLiteral("Vktcz_max"), QStringLiteral("VKN,cz"), kM3,
                                     Read::Whole)),
      slZMax(sludgeLoad.keyedInput(QStringLiteral("Z_max"), QStringLiteral("* Z"), kKgSm,
                                   Read::Whole)),
      slAsr(sludgeLoad.result(QStringLiteral("A' sr.  ="), QStringLiteral("kg O2/kg sm·d"),
                              Shown::Full)),
      slAmax(sludgeLoad.result(QStringLiteral("A' max  ="), QStringLiteral("kg O2/kg sm·d"))),
      slZNote(sludgeLoad.note(
          QStringLiteral(" Wartosc Z powinna zawierac sie w przedziale (2.5 - 4) !!!"))),
      slANote(sludgeLoad.note(
          QStringLiteral(" Wartosc A powinna zawierac sie w przedziale (0.05 - 0.15). "
                         "Prosze zmienic wartosc Z   (wartosci z przedzialu 2.5 - 4)"))),
      aerationTime(kAerationTimePanel,
                   QStringLiteral("Obliczenie czasu napowietrzania ścieków w komorze tlenowej")),
      atVknSr(aerationTime.keyedInput(QStringLiteral("Vktcz"), QStringLiteral("VKN,cz"), kM3,
                                      Read::Whole)),
      atQdsr(aerationTime.keyedInput(QStringLiteral("Q_d_sr"), QStringLiteral("Qd.sr."), kM3d,
                                     Read::Whole)),
      atVknMin(aerationTime.keyedInput(QStringLiteral("Vktcz_Tsr"), QStringLiteral("VKN,cz"), kM3,
                                       Read::Whole)),
      atQdmax(aerationTime.keyedInput(QStringLiteral("Q_d_max"), QStringLiteral("Qd.max."), kM3d,
                                      Read::Whole)),
      atTsr(aerationTime.result(QStringLiteral("Tśr ="), QStringLiteral("h"), Shown::Full)),
      atTmin(aerationTime.result(QStringLiteral("Tmin ="), QStringLiteral("h"))),
      unitCapacity(kUnitCapacityPanel,
                   QStringLiteral("Obliczanie godzinowej wydajności urządzeń napowietrzających")),
      ucK(unitCapacity.input(QStringLiteral("k"), QString())),
      ucA(unitCapacity.keyedInput(QStringLiteral("A_sr"), QStringLiteral("* A'"),
                                  QStringLiteral("kg O2/kg sm·d"))),
      ucZ(unitCapacity.keyedInput(QStringLiteral("Z"), QStringLiteral("* Z"), kKgSm)),
      ucNh(unitCapacity.keyedInput(QStringLiteral("Nh"), QStringLiteral("* Nh"), QString())),
      ucOC(unitCapacity.result(QStringLiteral("OCś,h  ="), QStringLiteral("kg O2/m3·h"))),
      totalCapacity(
          kTotalCapacityPanel,
          QStringLiteral("Obliczanie całkowitej godzinowej wydajności urządzeń napowietrzających")),
      tcOCsh(totalCapacity.keyedInput(QStringLiteral("OCsh"), QStringLiteral("OCśr,h"),
                                      QStringLiteral("kg O2/m3·h"))),
      tcV(totalCapacity.keyedInput(QStringLiteral("V"), QStringLiteral("* VKN,cz"), kM3)),
      tcOC(totalCapacity.result(QStringLiteral("OC'śr,h  ="), QStringLiteral("kg O2/h"))),
      airDemand(kAirDemandPanel, QStringLiteral("Obliczenie wymaganej ilości powietrza")),
      adOC(airDemand.keyedInput(QStringLiteral("OCsr_h_pr"), QStringLiteral("OC'śr,h"),
                                QStringLiteral("kg O2/h"))),
      adK(airDemand.input(QStringLiteral("K"), QStringLiteral("g O2/m3·m"))),
      adH(airDemand.keyedInput(QStringLiteral("H"), QStringLiteral("* H"), QStringLiteral("m"))),
      adQp(airDemand.result(QStringLiteral("Qp ="), QStringLiteral("m3/h"))),
      adBlowerNote(airDemand.note(QString())),
      compressor(kCompressorPanel, QStringLiteral("Dobór wydajności sprężarki")),
      compressorNote(compressor.note(QString())),
      surfaceLoad(kSurfaceLoadPanel,
                  QStringLiteral("Sprawdzanie obciążenia hydraulicznego powierzchni osadnika")),
      suQsrh(surfaceLoad.keyedInput(QStringLiteral("Q_h_sr"), QStringLiteral("Qśr.h"), kM3h)),
      suAp(surfaceLoad.input(QStringLiteral("Ap"), kM2)),
      suQ(surfaceLoad.result(QStringLiteral("q  ="), QStringLiteral("m3/m2·h"))),
      settlingTime(kSettlingTimePanel,
                   QStringLiteral("Sprawdzanie czasu przepływu przez osadniki")),
      stVowtcz(settlingTime.keyedInput(QStringLiteral("Vowtcz"), QStringLiteral("VOWt,cz"), kM3)),
      stQsrh(settlingTime.keyedInput(QStringLiteral("Q_h_sr"), QStringLiteral("Qśr.h"), kM3h)),
      stTo(settlingTime.result(QStringLiteral("To ="), QStringLiteral("h"))),
      solidsLoad(kSolidsLoadPanel,
                 QStringLiteral("Obciążenie powierzchni osadników ładunkiem zawiesin")),
      soQsrh(solidsLoad.keyedInput(QStringLiteral("Q_h_sr"), QStringLiteral("Qśr.h"), kM3h)),
      soZ(solidsLoad.keyedInput(QStringLiteral("Z"), QStringLiteral("* Z"), kKgSm)),
      soAp(solidsLoad.input(QStringLiteral("Ap"), kM2)),
      soZd(solidsLoad.result(QStringLiteral("Zd ="), QStringLiteral("kg sm/m2·h"))),
      reactor(projekt, catalogue, reactorList, primarySettlerList, atvTable), projekt_(projekt),
      catalogue_(catalogue), links_(links) {
    // Each list's action ignores the row it is given; the show methods read `selected()`
    // themselves.
    primarySettlerList.setAction([this](int) { showPrimarySettlerStep(); });
    aerationList.setAction([this](int) { showAerationStep(); });
    secondarySettlerList.setAction([this](int) { showSecondarySettlerStep(); });
    reactorList.setAction([this](int) { showBiologicalStep(); });
    // The reactor list starts hidden; `showDeviceLists` swaps it with the aeration list.
    reactorList.setVisible(false);
    // The guideline's tables take the side lists' room while they are open.
    atvTable.onShown = [this](bool on) { sideLists.setVisible(!on); };

    // The compressor box starts on model 1's sheet until `showCompressor` finds a chosen model.
    compressorSheet.setText(compressorSheetPath(1));
    // The compressor step has no "Oblicz". Its "Dalej >" goes to the secondary settler's surface
    // load, and its "Wstecz" returns to the oxic chamber row when KomoraDN is set, otherwise to
    // the air demand row.
    compressor.computeButton.setVisible(false);
    compressor.next = [this] { leaveCompressor(); };
    compressor.back = [this] {
        if (projekt_.Dobor_oczyszczalni.KomoraDN)
            reactorList.selectAndPerform(kOxicChamberRow);
        else
            aerationList.selectAndPerform(kAirDemandRow);
    };

    // The step declarations run after the navigation is wired.
    declarePrimarySettler();
    declareAerationChamber();
    declareSecondarySettler();
}

std::vector<const CalcStep*> TechnologyPage::allSteps() const {
    // The list holds the page's eleven own steps; the reactor's steps are not part of it.
    return {&flowTime,  &hydraulicLoad, &sludgeLoad,  &aerationTime, &unitCapacity, &totalCapacity,
            &airDemand, &compressor,    &surfaceLoad, &settlingTime, &solidsLoad};
}

std::vector<CalcStep*> TechnologyPage::allSteps() {
    // The non-const overload reuses the const list and casts the const away, which is valid
    // because the page owns these steps.
    return mutableSteps(std::as_const(*this).allSteps());
}

const TParametryZbiornika* TechnologyPage::chosenModel() const {
    // Model number 0 means none is chosen, and the function then returns null.
    const int n = projekt_.chosenModel();
    return n != 0 ? &catalogue_.params(n) : nullptr;
}

void TechnologyPage::pressList(const StepList& pressed) {
    // Every list except the pressed one loses its selection, so only one side list shows a
    // selected row.
    for (StepList* list : {&primarySettlerList, &aerationList, &secondarySettlerList, &reactorList})
        if (list != &pressed)
            list->select(-1);
}

void TechnologyPage::showDeviceLists(bool withDN) {
    aerationList.setVisible(!withDN);
    reactorList.setVisible(withDN);
}

void TechnologyPage::showAerationStep() {
    primarySettlerList.select(-1);
    secondarySettlerList.select(-1);
    // Indexed by aeration row: row 0 (the heading) maps to -1, and rows 1 up to kAirDemandRow map
    // to their panels. A negative row or a row beyond kAirDemandRow, other than the compressor
    // row, shows -1.
    static const int kPanels[] = {-1,
                                  kSludgeLoadPanel,
                                  kAerationTimePanel,
                                  kUnitCapacityPanel,
                                  kTotalCapacityPanel,
                                  kAirDemandPanel};
    const int row = aerationList.selected();
    if (row == kAerationCompressorRow)
        showCompressor();
    else
        steps.show(row >= 0 && row <= kAirDemandRow ? kPanels[row] : -1);
}

void TechnologyPage::showBiologicalStep() {
    primarySettlerList.select(-1);
    secondarySettlerList.select(-1);
    aerationList.select(-1);
    const int item = reactorList.selected();
    // The rows from kBiologicalDevicesRow to kOxicChamberRow map to consecutive panels from
    // kReactorFirstPanel; for example, the row after kBiologicalDevicesRow shows
    // kReactorFirstPanel + 1. `reactor.enter` runs before the panel is shown.
    if (item >= kBiologicalDevicesRow && item <= kOxicChamberRow) {
        reactor.enter(kReactorFirstPanel + item - kBiologicalDevicesRow);
        steps.show(kReactorFirstPanel + item - kBiologicalDevicesRow);
    } else if (item == kReactorCompressorRow)
        showCompressor();
    else
        steps.show(-1);
}

void TechnologyPage::showCompressor() {
    // The blower warning is refreshed each time the panel is shown. The sheet is replaced and
    // `compressorLoad` fires only when the chosen model has a sheet.
    steps.show(kCompressorPanel);
    showBlowerWarning(compressorNote.label);
    const QString path = compressorSheetPath(projekt_.Dobor_oczyszczalni.NrZbiornika);
    if (path.isEmpty())
        return; // no model chosen: the box keeps its sheet
    compressorSheet.setText(path);
    compressorLoad.fire();
}

void TechnologyPage::leaveCompressor() {
    secondarySettlerList.selectAndPerform(kSurfaceLoadRow);
}

double TechnologyPage::airDemandQp() const {
    const ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    // With KomoraDN set, Qp is parsed from the DN chamber's stored result text; otherwise it is
    // the oxic chamber's number.
    return projekt_.Dobor_oczyszczalni.KomoraDN ? readReal(t.komoraTlenowaDN.Qp.result)
                                                : t.komoraTlenowa.Qp;
}

// The text is empty when no model is chosen, and `showBlowerWarning` then hides the label.
QString TechnologyPage::blowerWarningText() const {
    const TParametryZbiornika* model = chosenModel();
    if (!model)
        return {};
    const int n = projekt_.Dobor_oczyszczalni.NrZbiornika;
    return blowerWarning(n, catalogue_.model(n).nazwa, airDemandQp());
}

void TechnologyPage::showBlowerWarning(Label& label) const {
    const QString text = blowerWarningText();
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

QString compressorSheetPath(int n) {
    // The table is indexed by model number. Slot 0 is never read because of the range check, and
    // some models share a sheet file.
    static const char* const kSheets[kModelCount + 1] = {
        nullptr,      "Kv1.rtf",    "Kv2.rtf",    "Kv2.rtf",    "Kv4.rtf",
        "Kv-50.rtf",  "Kv-50.rtf",  "Kv-80.rtf",  "Kv-80.rtf",  "Kv-100.rtf",
        "Kv-110.rtf", "Kv-160.rtf", "Kv-150.rtf", "Kv-200.rtf",
    };
    // Numbers outside 1..kModelCount, including 0, give an empty path, which `showCompressor`
    // treats as "keep the current sheet".
    if (n < 1 || n > kModelCount)
        return {};
    return QStringLiteral("Zasoby/4 Technologia oczyszczania/Sprezarka/") +
           QString::fromLatin1(kSheets[n]);
}

void TechnologyPage::releaseCatalogueValues() {
    // Vp, F and V give back their designer values, and then the reactor does the same for its own
    // inputs.
    for (StepInput* in : {&ftVp, &hlF, &tcV})
        in->field.releaseDesignerValue();
    reactor.releaseCatalogueValues();
}

} // namespace tv
