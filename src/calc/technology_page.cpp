// The technological page: its side lists, their navigation and the compressor sheet.
#include "calc/technology_page.h"

#include "calc/blower_sheets.h"
#include "core/numbers.h"

namespace tv {

namespace {

const QString kM3 = QStringLiteral("m3");
const QString kM2 = QStringLiteral("m2");
const QString kM3h = QStringLiteral("m3/h");
const QString kM3d = QStringLiteral("m3/d");
const QString kKgSm = QStringLiteral("kg sm/m3");

} // namespace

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
      ftQh(flowTime.input(QStringLiteral("Qh_sr"), kM3h)),
      hydraulicLoad(kHydraulicLoadPanel,
                    QStringLiteral("Obliczenie obciążenia hydraulicznego osadnika")),
      hlQh(hydraulicLoad.input(QStringLiteral("Qh_max"), kM3h)),
      hlF(hydraulicLoad.input(QStringLiteral("F"), kM2)),
      sludgeLoad(kSludgeLoadPanel,
                 QStringLiteral("Obliczanie obciążenia osadu czynnego ładunkiem BZT5")),
      slLsrd(
          sludgeLoad.input(QStringLiteral("Ł.sr.d  BZT5"), QStringLiteral("kg O2/d"), Read::Whole)),
      slVknSr(sludgeLoad.input(QStringLiteral("VKN,cz"), kM3, Read::Whole)),
      slZSr(sludgeLoad.input(QStringLiteral("* Z"), kKgSm, Read::Whole)),
      slLmaxd(sludgeLoad.input(QStringLiteral("Ł.max.d  BZT5"), QStringLiteral("kg O2/d"))),
      slVknMax(sludgeLoad.input(QStringLiteral("VKN,cz"), kM3, Read::Whole)),
      slZMax(sludgeLoad.input(QStringLiteral("* Z"), kKgSm, Read::Whole)),
      aerationTime(kAerationTimePanel,
                   QStringLiteral("Obliczenie czasu napowietrzania ścieków w komorze tlenowej")),
      atVknSr(aerationTime.input(QStringLiteral("VKN,cz"), kM3, Read::Whole)),
      atQdsr(aerationTime.input(QStringLiteral("Qd.sr."), kM3d, Read::Whole)),
      atVknMin(aerationTime.input(QStringLiteral("VKN,cz"), kM3, Read::Whole)),
      atQdmax(aerationTime.input(QStringLiteral("Qd.max."), kM3d, Read::Whole)),
      unitCapacity(kUnitCapacityPanel,
                   QStringLiteral("Obliczanie godzinowej wydajności urządzeń napowietrzających")),
      ucK(unitCapacity.input(QStringLiteral("k"), QString())),
      ucA(unitCapacity.input(QStringLiteral("* A'"), QStringLiteral("kg O2/kg sm·d"))),
      ucZ(unitCapacity.input(QStringLiteral("* Z"), kKgSm)),
      ucNh(unitCapacity.input(QStringLiteral("* Nh"), QString())),
      totalCapacity(
          kTotalCapacityPanel,
          QStringLiteral("Obliczanie całkowitej godzinowej wydajności urządzeń napowietrzających")),
      tcOCsh(totalCapacity.input(QStringLiteral("OCśr,h"), QStringLiteral("kg O2/m3·h"))),
      tcV(totalCapacity.input(QStringLiteral("* VKN,cz"), kM3)),
      airDemand(kAirDemandPanel, QStringLiteral("Obliczenie wymaganej ilości powietrza")),
      adOC(airDemand.input(QStringLiteral("OC'śr,h"), QStringLiteral("kg O2/h"))),
      adK(airDemand.input(QStringLiteral("K"), QStringLiteral("g O2/m3·m"))),
      adH(airDemand.input(QStringLiteral("* H"), QStringLiteral("m"))),
      compressor(kCompressorPanel, QStringLiteral("Dobór wydajności sprężarki")),
      surfaceLoad(kSurfaceLoadPanel,
                  QStringLiteral("Sprawdzanie obciążenia hydraulicznego powierzchni osadnika")),
      suQsrh(surfaceLoad.input(QStringLiteral("Qśr.h"), kM3h)),
      suAp(surfaceLoad.input(QStringLiteral("Ap"), kM2)),
      settlingTime(kSettlingTimePanel,
                   QStringLiteral("Sprawdzanie czasu przepływu przez osadniki")),
      stVowtcz(settlingTime.input(QStringLiteral("VOWt,cz"), kM3)),
      stQsrh(settlingTime.input(QStringLiteral("Qśr.h"), kM3h)),
      solidsLoad(kSolidsLoadPanel,
                 QStringLiteral("Obciążenie powierzchni osadników ładunkiem zawiesin")),
      soQsrh(solidsLoad.input(QStringLiteral("Qśr.h"), kM3h)),
      soZ(solidsLoad.input(QStringLiteral("* Z"), kKgSm)),
      soAp(solidsLoad.input(QStringLiteral("Ap"), kM2)),
      reactor(projekt, catalogue, reactorList, primarySettlerList, atvTable), projekt_(projekt),
      catalogue_(catalogue), links_(links) {
    primarySettlerList.setAction([this](int) { showPrimarySettlerStep(); });
    aerationList.setAction([this](int) { showAerationStep(); });
    secondarySettlerList.setAction([this](int) { showSecondarySettlerStep(); });
    reactorList.setAction([this](int) { showBiologicalStep(); });
    reactorList.setVisible(false);
    // The guideline's tables take the side lists' room while they are open.
    atvTable.onShown = [this](bool on) { sideLists.setVisible(!on); };

    compressorSheet.setText(compressorSheetPath(1));
    compressor.computeButton.setVisible(false);
    compressor.note(QString()); // the chosen model's blower gives less air than Qp
    compressor.next = [this] { leaveCompressor(); };
    compressor.back = [this] {
        if (projekt_.Dobor_oczyszczalni.KomoraDN)
            reactorList.selectAndPerform(4);
        else
            aerationList.selectAndPerform(5);
    };

    declarePrimarySettler();
    declareAerationChamber();
    declareSecondarySettler();
}

std::vector<CalcStep*> TechnologyPage::allSteps() {
    return {&flowTime,  &hydraulicLoad, &sludgeLoad,  &aerationTime, &unitCapacity, &totalCapacity,
            &airDemand, &compressor,    &surfaceLoad, &settlingTime, &solidsLoad};
}

const TParametryZbiornika* TechnologyPage::chosenModel() const {
    const int n = projekt_.Dobor_oczyszczalni.NrZbiornika;
    return n >= 1 && n <= kModelCount ? &catalogue_.params(n) : nullptr;
}

void TechnologyPage::pressList(const StepList& pressed) {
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
    static const int kPanels[] = {-1,
                                  kSludgeLoadPanel,
                                  kAerationTimePanel,
                                  kUnitCapacityPanel,
                                  kTotalCapacityPanel,
                                  kAirDemandPanel};
    const int row = aerationList.selected();
    if (row == 6)
        showCompressor();
    else
        steps.show(row >= 0 && row <= 5 ? kPanels[row] : -1);
}

void TechnologyPage::showBiologicalStep() {
    primarySettlerList.select(-1);
    secondarySettlerList.select(-1);
    aerationList.select(-1);
    const int item = reactorList.selected();
    if (item >= 1 && item <= 4) {
        reactor.enter(kReactorFirstPanel + item - 1);
        steps.show(kReactorFirstPanel + item - 1);
    } else if (item == 5)
        showCompressor();
    else
        steps.show(-1);
}

void TechnologyPage::showCompressor() {
    steps.show(kCompressorPanel);
    showBlowerWarning(compressor.notes[0].label);
    const QString path = compressorSheetPath(projekt_.Dobor_oczyszczalni.NrZbiornika);
    if (path.isEmpty())
        return; // no model chosen: the box keeps its sheet
    compressorSheet.setText(path);
    compressorLoad.fire();
}

void TechnologyPage::leaveCompressor() {
    secondarySettlerList.selectAndPerform(1);
}

double TechnologyPage::airDemandQp() const {
    const ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    return projekt_.Dobor_oczyszczalni.KomoraDN ? readReal(t.komoraTlenowaDN.Qp.result)
                                                : t.komoraTlenowa.Qp;
}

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
    static const char* const kSheets[kModelCount + 1] = {
        nullptr,      "Kv1.rtf",    "Kv2.rtf",    "Kv2.rtf",    "Kv4.rtf",
        "Kv-50.rtf",  "Kv-50.rtf",  "Kv-80.rtf",  "Kv-80.rtf",  "Kv-100.rtf",
        "Kv-110.rtf", "Kv-160.rtf", "Kv-150.rtf", "Kv-200.rtf",
    };
    if (n < 1 || n > kModelCount)
        return {};
    return QStringLiteral("Zasoby/4 Technologia oczyszczania/Sprezarka/") +
           QString::fromLatin1(kSheets[n]);
}

void TechnologyPage::releaseCatalogueValues() {
    for (StepInput* in : {&ftVp, &hlF, &tcV})
        in->field.releaseDesignerValue();
    reactor.releaseCatalogueValues();
}

} // namespace tv
