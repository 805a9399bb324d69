#include "calc/sludge_page.h"

namespace tv {

namespace {

// The steps of each list, by panel, in the order of their entries.
const int kSettlerEntries[] = {
    kRawSludgePanel,   kRawSludgeVolumePanel,   kExcessSludgePanel, kExcessSludgeVolumePanel,
    kMixedSludgePanel, kMixedSludgeVolumePanel, kSettlerFillPanel};
const int kTankEntries[] = {kRawSludgePanel,          kRawSludgeVolumePanel, kExcessSludgePanel,
                            kExcessSludgeVolumePanel, kThickenedSludgePanel, kTankFillPanel};

} // namespace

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
      rawSludgeVolume(kRawSludgeVolumePanel,
                      QStringLiteral("Objętość osadu zatrzymanego w osadniku wstępnym")),
      excessSludge(
          kExcessSludgePanel,
          QStringLiteral("Ilości osadu nadmiernego odprowadzanego z komory napowietrzania")),
      excessSludgeVolume(kExcessSludgeVolumePanel, QStringLiteral("Objętość osadu nadmiernego")),
      thickenedSludge(kThickenedSludgePanel,
                      QStringLiteral("Objętość osadu nadmiernego zagęszczonego")),
      mixedSludge(kMixedSludgePanel, QStringLiteral("Ilość osadów mieszanych gromadzonych w OWs")),
      mixedSludgeVolume(kMixedSludgeVolumePanel, QStringLiteral("Objętość osadów mieszanych")),
      settlerFill(kSettlerFillPanel,
                  QStringLiteral("Czas wypełnienia osadnika OWs osadem surowym ")),
      tankFill(kTankFillPanel, QStringLiteral("Czas wypełniania zbiornika osadu ZO")),
      excessSludgeAsr(QStringLiteral("A'.sr. = ")), projekt_(projekt), catalogue_(catalogue),
      links_(links) {
    tankZoList.setVisible(false);
    growthTable.onShown = [this](bool on) { sideLists.setVisible(!on); };
    mixedSludgeList.setAction([this](int k) { showEntry(mixedSludgeList, k); });
    tankZoList.setAction([this](int k) { showEntry(tankZoList, k); });
    declareSteps();
}

Field& SludgePage::rawSludgeQdsr() {
    return rawSludge.inputs[0].field;
}
Field& SludgePage::excessSludgeQsrd() {
    return excessSludge.inputs[0].field;
}
Field& SludgePage::settlerFillV0ows() {
    return settlerFill.inputs[0].field;
}
Field& SludgePage::tankFillV0zo() {
    return tankFill.inputs[0].field;
}
Field& SludgePage::deltaM() {
    return excessSludge.inputs[4].field;
}

std::vector<CalcStep*> SludgePage::allSteps() {
    return {&rawSludge,          &rawSludgeVolume, &excessSludge,
            &excessSludgeVolume, &thickenedSludge, &mixedSludge,
            &mixedSludgeVolume,  &settlerFill,     &tankFill};
}

bool SludgePage::tankVariant() const {
    const int n = projekt_.Dobor_oczyszczalni.NrZbiornika;
    return n >= 1 && n <= kModelCount && catalogue_.params(n).V0zo > 0;
}

void SludgePage::showVariantList() {
    mixedSludgeList.setVisible(!tankVariant());
    tankZoList.setVisible(tankVariant());
}

void SludgePage::resetSludgeDefaults() {
    const std::pair<StepInput*, const char*> defaults[] = {
        {&rawSludge.inputs[1], "0.375"},         {&rawSludge.inputs[2], "0.6"},
        {&rawSludgeVolume.inputs[1], "94"},      {&excessSludge.inputs[1], "0.400"},
        {&excessSludge.inputs[2], "0.3"},        {&excessSludge.inputs[3], "0.95"},
        {&excessSludgeVolume.inputs[1], "99.6"}, {&mixedSludgeVolume.inputs[1], "95.5"},
    };
    for (const auto& [input, text] : defaults)
        input->field.preset(QString::fromLatin1(text));
}

void SludgePage::showEntry(const StepList& list, int k) {
    const bool tank = &list == &tankZoList;
    const int count = tank ? 6 : 7;
    steps.show(k >= 0 && k < count ? (tank ? kTankEntries : kSettlerEntries)[k] : -1);
}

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
    if (projekt_.Dobor_oczyszczalni.KomoraDN) {
        deltaM().setText(links_.reactorDeltaXi());
        return;
    }
    growthTable.setShown(true);
}

} // namespace tv
