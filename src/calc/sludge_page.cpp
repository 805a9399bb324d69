/*
 * Builds the sludge page for two plant variants: mixed sludges kept in the primary settler, or a
 * separate sludge tank ZO. Each variant has its own step list, and nine calculation steps whose
 * inputs and results are created in the constructor's initializer list. A click on a list row goes
 * through showEntry, which maps the row to a panel with kSettlerEntries or kTankEntries. A step's
 * own buttons go through showStep, which maps a panel back to a row of the list of the current
 * variant. Project data is reached through projekt_, and other pages only through the SludgeLinks
 * interface.
 */
#include "calc/sludge_page.h"

#include <utility>

namespace tv {

namespace {

// Unit texts shared by several inputs and results.
const QString kKgd = QStringLiteral("kg s.m./d");
const QString kM3d = QStringLiteral("m3/d");
const QString kM3 = QStringLiteral("m3");
const QString kPercent = QStringLiteral("%");
const QString kKgM3 = QStringLiteral("kg/m3");

// The steps of each list, by panel, in the order of their entries.
const int kSettlerEntries[] = {
    kRawSludgePanel,   kRawSludgeVolumePanel,   kExcessSludgePanel, kExcessSludgeVolumePanel,
    kMixedSludgePanel, kMixedSludgeVolumePanel, kSettlerFillPanel};
// Index k is the row of tankZoList, and its six entries match that list's six rows, against seven
// for the settler list. showEntry hard-codes both counts, so a new row needs the table and the
// count changed together.
const int kTankEntries[] = {kRawSludgePanel,          kRawSludgeVolumePanel, kExcessSludgePanel,
                            kExcessSludgeVolumePanel, kThickenedSludgePanel, kTankFillPanel};

} // namespace

// Each StepInput& and StepResult& binds to an object made by the CalcStep declared just before it
// in the class. This relies on members being initialized in declaration order, so a step must
// always be declared ahead of its inputs and results.
SludgePage::SludgePage(TProjekt& projekt, const Catalogue& catalogue, SludgeLinks& links)
    : mixedSludgeList({QStringLiteral("   - Ilość osadu surowego"),
                       QStringLiteral("   - Objętość osadu surowego"),
                       QStringLiteral("   - Ilość osadu nadmiernego"),
                       QStringLiteral("   - Objętość osadu nadmiernego"),
                       QStringLiteral("   - Ilość osadów mieszanych"),
                       QStringLiteral("   - Objętość osadów mieszanych"),
                       QStringLiteral("   - Czas wypełnienia komór OWs")}),
      tankZoList({QStringLiteral("   - Ilość osadu surowego"),
                  QStringLiteral("   - Objętość osadu surowego"),
                  QStringLiteral("   - Ilość osadu nadmiernego"),
                  QStringLiteral("   - Objętość osadu nadmiernego"),
                  QStringLiteral("   - Objętość osadu nadmiernego zagęszczonego."),
                  QStringLiteral("   - Czas wypełniania zbiornika osadu ZO")}),
      rawSludge(kRawSludgePanel,
                QStringLiteral("Ilość osadu surowego wydzielająca się w osadniku wstępnym")),
      rsQdsr(rawSludge.keyedInput(QStringLiteral("Qdsr"), QStringLiteral("Q.d.sr."), kM3d)),
      rsSz(rawSludge.input(QStringLiteral("Sz"), kKgM3)),
      rsHz(rawSludge.input(QStringLiteral("hz"), QString())),
      rsG1(rawSludge.result(QStringLiteral("G1 ="), kKgd)),
      rawSludgeVolume(kRawSludgeVolumePanel,
                      QStringLiteral("Objętość osadu zatrzymanego w osadniku wstępnym")),
      rvG1(rawSludgeVolume.input(QStringLiteral("G1"), kKgd)),
      rvW1(rawSludgeVolume.input(QStringLiteral("W1"), kPercent)),
      rvV1(rawSludgeVolume.result(QStringLiteral("V1 ="), kM3d)),
      excessSludge(
          kExcessSludgePanel,
          QStringLiteral("Ilości osadu nadmiernego odprowadzanego z komory napowietrzania")),
      esQdsr(excessSludge.keyedInput(QStringLiteral("Qdsr"), QStringLiteral("Qsr.d"), kM3d)),
      esSbzt5(excessSludge.input(QStringLiteral("Sbzt5"), kKgM3)),
      esHm(excessSludge.input(QStringLiteral("hm"), QString())),
      esHb(excessSludge.input(QStringLiteral("hb"), QString())),
      esDeltaM(excessSludge.keyedInput(QStringLiteral("Delta_m"), QStringLiteral("Δm"),
                                       QStringLiteral("kg s.m./kg BZT5"))),
      esG2(excessSludge.result(QStringLiteral("G2 ="), kKgd)),
      excessSludgeVolume(kExcessSludgeVolumePanel, QStringLiteral("Objętość osadu nadmiernego")),
      evG2(excessSludgeVolume.input(QStringLiteral("G2"), kKgd)),
      evW2(excessSludgeVolume.input(QStringLiteral("W2"), kPercent)),
      evV2(excessSludgeVolume.result(QStringLiteral("V2 ="), kM3d)),
      thickenedSludge(kThickenedSludgePanel,
                      QStringLiteral("Objętość osadu nadmiernego zagęszczonego")),
      tsG2(thickenedSludge.input(QStringLiteral("G2"), kKgd, Read::Whole)),
      tsW22(thickenedSludge.input(QStringLiteral("W22"), kPercent, Read::Whole)),
      tsV22(thickenedSludge.result(QStringLiteral("V22 ="), kM3d, Shown::Decimals5)),
      mixedSludge(kMixedSludgePanel, QStringLiteral("Ilość osadów mieszanych gromadzonych w OWs")),
      msG1(mixedSludge.input(QStringLiteral("G1"), kKgd)),
      msG2(mixedSludge.input(QStringLiteral("G2"), kKgd)),
      msG3(mixedSludge.result(QStringLiteral("G3 ="), kKgd)),
      mixedSludgeVolume(kMixedSludgeVolumePanel, QStringLiteral("Objętość osadów mieszanych")),
      mvG3(mixedSludgeVolume.input(QStringLiteral("G3"), kKgd)),
      mvW3(mixedSludgeVolume.input(QStringLiteral("W3"), kPercent)),
      mvV3(mixedSludgeVolume.result(QStringLiteral("V3 ="), kM3d)),
      settlerFill(kSettlerFillPanel,
                  QStringLiteral("Czas wypełnienia osadnika OWs osadem surowym ")),
      sfV0ows(settlerFill.keyedInput(QStringLiteral("V0ows"), QStringLiteral("VoOWs"), kM3)),
      sfV1(settlerFill.input(QStringLiteral("V1"), kM3d)),
      sfTmax(settlerFill.result(QStringLiteral("tmax ="), QStringLiteral("d"))),
      tankFill(kTankFillPanel, QStringLiteral("Czas wypełniania zbiornika osadu ZO")),
      tfV0zo(tankFill.keyedInput(QStringLiteral("V0zo"), QStringLiteral("Vo ZO"), kM3)),
      tfV22(tankFill.input(QStringLiteral("V22"), kM3d)),
      tfTmax(tankFill.result(QStringLiteral("tmax ="), QStringLiteral("d"))),
      excessSludgeAsr(QStringLiteral("A'.sr. = ")), projekt_(projekt), catalogue_(catalogue),
      links_(links) {
    // Starts hidden, so only the settler list shows until showVariantList picks the plant's
    // variant.
    tankZoList.setVisible(false);
    // While the growth table is shown, it takes the room of both lists, which are hidden until it
    // closes.
    growthTable.onShown = [this](bool on) { sideLists.setVisible(!on); };
    // Both lists pass the clicked row to showEntry, which tells them apart by address.
    mixedSludgeList.setAction([this](int k) { showEntry(mixedSludgeList, k); });
    tankZoList.setAction([this](int k) { showEntry(tankZoList, k); });
    // Runs last, because the step lambdas refer to every step, input and result built above.
    declareSteps();
}

// Accessors for the fields that the flows and the selection seed from outside the page.
Field& SludgePage::rawSludgeQdsr() {
    return rsQdsr.field;
}
Field& SludgePage::excessSludgeQsrd() {
    return esQdsr.field;
}
Field& SludgePage::settlerFillV0ows() {
    return sfV0ows.field;
}
Field& SludgePage::tankFillV0zo() {
    return tfV0zo.field;
}
Field& SludgePage::deltaM() {
    return esDeltaM.field;
}

// Lists all nine steps once, in their declaration order, whichever variant is active.
std::vector<const CalcStep*> SludgePage::allSteps() const {
    return {&rawSludge,          &rawSludgeVolume, &excessSludge,
            &excessSludgeVolume, &thickenedSludge, &mixedSludge,
            &mixedSludgeVolume,  &settlerFill,     &tankFill};
}

// Reuses the const list and converts its pointers through mutableSteps, so the nine steps are
// listed in one place only.
std::vector<CalcStep*> SludgePage::allSteps() {
    return mutableSteps(std::as_const(*this).allSteps());
}

// Asked anew on each call, so the variant follows whichever model is chosen at that moment.
bool SludgePage::tankVariant() const {
    return hasSludgeTank(projekt_.chosenModel());
}

// Exactly one of the two lists is visible afterwards.
void SludgePage::showVariantList() {
    mixedSludgeList.setVisible(!tankVariant());
    tankZoList.setVisible(tankVariant());
}

void SludgePage::resetSludgeDefaults() {
    // Default texts of the coefficients; the figures match the "przyjęto" values in the legends,
    // for example W1 = 94 % and Sz = 0.375 kg/m3.
    const std::pair<StepInput*, const char*> defaults[] = {
        {&rsSz, "0.375"}, {&rsHz, "0.6"},  {&rvW1, "94"},   {&esSbzt5, "0.400"},
        {&esHm, "0.3"},   {&esHb, "0.95"}, {&evW2, "99.6"}, {&mvW3, "95.5"},
    };
    for (const auto& [input, text] : defaults)
        input->field.preset(QString::fromLatin1(text));
}

// An out-of-range k, including -1 for no selection, shows panel -1.
void SludgePage::showEntry(const StepList& list, int k) {
    const bool tank = &list == &tankZoList;
    const int count = tank ? 6 : 7;
    // For example, k = 4 shows kThickenedSludgePanel in the tank list but kMixedSludgePanel in the
    // settler list.
    steps.show(k >= 0 && k < count ? (tank ? kTankEntries : kSettlerEntries)[k] : -1);
}

// Reverse lookup: it selects and performs the first row of the active list whose entry is the
// given panel. A panel that is not in that list, such as kTankFillPanel in the settler variant,
// leaves the page unchanged. The loop relies on list.count() not exceeding the table's length.
void SludgePage::showStep(int panel) {
    StepList& list = variantList();
    const int* entries = &list == &tankZoList ? kTankEntries : kSettlerEntries;
    for (int k = 0; k < list.count(); ++k)
        if (entries[k] == panel) {
            list.selectAndPerform(k);
            return;
        }
}

// With a denitrification chamber Δm is the reactor's ΔXi; otherwise the designer reads it from
// the table of activated-sludge growth against A'śr, which opens beside the field.
void SludgePage::enterDeltaM() {
    // With a chamber, Δm is copied from the reactor page and the growth table stays closed.
    if (projekt_.Dobor_oczyszczalni.KomoraDN) {
        deltaM().setText(links_.reactorDeltaXi());
        return;
    }
    // leaveDeltaM closes the table again when the field loses focus.
    growthTable.setShown(true);
}

} // namespace tv
