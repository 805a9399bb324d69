#include "calc/main_form.h"

namespace tv {

TMainForm::TMainForm(QDate today)
    : projekt(today), start(projekt), flows(projekt, catalogue, *this), pollutants(projekt) {
    wireSeedTargets();
    startUp(today);
}

void TMainForm::wireSeedTargets() {
    SeedTargets& t = flows.targets;
    t.loadsQsrd = &pollutants.loadsQsrd;
    t.balanceTypeLine = &pollutants.balanceTypeLine;
    t.flowTimeVp = &technology.flowTime.Vp;
    t.flowTimeQhsr = &technology.flowTime.Qh_sr;
    t.hydraulicLoadQhmax = &technology.hydraulicLoad.Qh_max;
    t.sludgeLoadLsrdBZT5 = &technology.sludgeLoad.LsrdBZT5;
    t.sludgeLoadZ = &technology.sludgeLoad.Z;
    t.sludgeLoadVknSr = &technology.sludgeLoad.VknSr;
    t.sludgeLoadVknMax = &technology.sludgeLoad.VknMax;
    t.aerationTimeQdmax = &technology.aerationTime.Qdmax;
    t.aerationTimeQdsr = &technology.aerationTime.Qdsr;
    t.aerationTimeVknSr = &technology.aerationTime.VknSr;
    t.aerationTimeVknMin = &technology.aerationTime.VknMin;
    t.aerationCapacityZ = &technology.aerationCapacity.Z;
    t.aerationCapacityNh = &technology.aerationCapacity.Nh;
    t.aerationCapacityK = &technology.aerationCapacity.k;
    t.airDemandK = &technology.airDemand.K;
    t.airDemandH = &technology.airDemand.H;
    t.surfaceSolidsZ = &technology.surfaceSolids.Z;
    t.surfaceSolidsQsrh = &technology.surfaceSolids.Qsrh;
    t.surfaceSolidsAp = &technology.surfaceSolids.Ap;
    t.flowTimeCheckQsrh = &technology.flowTimeCheck.Qsrh;
    t.flowTimeCheckVowtcz = &technology.flowTimeCheck.Vowtcz;
    t.hydraulicSurfaceQsrh = &technology.hydraulicSurface.Qsrh;
    t.hydraulicSurfaceAp = &technology.hydraulicSurface.Ap;
    t.rawSludgeQdsr = &sludge.rawSludgeQdsr;
    t.excessSludgeQsrd = &sludge.excessSludgeQsrd;
    t.owsRawFillV0ows = &sludge.owsRawFillV0ows;
    t.owsThickFillV0ows = &sludge.owsThickFillV0ows;
    t.tankZoFillV0zo = &sludge.tankZoFillV0zo;
    t.coagulantQsrd = &phosphorus.coagulantQsrd;
}

void TMainForm::startUp(QDate today) {
    fillCatalogue(catalogue);
    setModelDataLabels(modelSheet);
    showModelData(modelSheet, catalogue, 1);
    projekt.projektZapisany = false;
    projekt.przeliczanie = false;
    projekt.Dobor_oczyszczalni.sumaQjuiLUi = 0;

    flows.steps.show(-1); // the plant-selection panel is hidden
    pollutants.sideList.select(0);
    start.startMenu.select(kProjekty);
    start.browserPanel.setVisible(true);
    start.projectPanel.setVisible(false);
    start.browserPage.setText(QStringLiteral("Zasoby/1 Torvaneski/Torvaneski-o-firmie.htm"));

    pages.show(kStartPage);
    technology.steps.show(-1);
    sludge.steps.show(-1);

    technology.primarySettlerList.select(0);
    sludge.mixedSludgeList.select(0);
    phosphorus.sideList.select(0);
    start.projectTabs.show(kInformacjaTab);
    start.startMenu.selectAndPerform(kProjekty);

    flows.sideList.selectAndPerform(kMeanDaily);
    sludge.steps.show(13);

    projekt.Dobor_oczyszczalni.KomoraDN = false;
    projekt.Zanieczyszczenia.zastosowanoPIX = false;
    projekt.Dobor_oczyszczalni.ZbiornikOsaduZO = false;

    fillModelTables(catalogue);
    projekt.Krok_obliczen = 0;
    start.data.setDate(today);
}

void TMainForm::goToCalculations() {
    showPage(kFlowsPage);
    flows.sideList.selectAndPerform(kMeanDaily);
    scrollToTop();
}

void TMainForm::changePage(int page) {
    pages.show(page);
    scrollToTop();
    if (page == kSludgePage) {
        sludge.steps.show(13);
        sludge.tankZoList.select(0);
    } else if (page == kTechnologyPage) {
        technology.steps.show(4);
    }
}

void TMainForm::showPage(int page) {
    pages.show(page);
    if (page == kFlowsPage || page == kPollutantsPage)
        scrollToTop();
}

QString helpTextPath(int page) {
    if (page == kStartPage)
        return QStringLiteral("Zasoby/9 Pomoc/Start.rtf");
    if (page == kDocumentsPage)
        return QStringLiteral("Zasoby/9 Pomoc/dokumenty.rtf");
    return QStringLiteral("Zasoby/9 Pomoc/uniwersal.rtf");
}

void TMainForm::toggleHelp() {
    helpPanel.setVisible(!helpPanel.visible());
    helpText.setText(helpTextPath(pages.current()));
    helpLoad.fire();
}

void TMainForm::about() {
    showPage(kStartPage);
    start.projectTabs.show(kInformacjaTab);
    start.startMenu.selectAndPerform(kOProgramie);
}

void TMainForm::exitCommand() {
    start.projectTabs.show(kOtworzTab);
    showPage(kStartPage);
    start.startMenu.selectAndPerform(kWyjscie);
}

void TMainForm::setAerationListVisible(bool visible) {
    technology.aerationList.setVisible(visible);
}

void TMainForm::setSludgeTankListVisible(bool visible) {
    sludge.tankZoList.setVisible(visible);
}

void TMainForm::openPollutantsPage() {
    showPage(kPollutantsPage);
    pollutants.openLoadsStep();
}

void TMainForm::showSludgeList(bool withTankZO) {
    sludge.mixedSludgeList.setVisible(false);
    sludge.tankZoList.setVisible(false);
    (withTankZO ? sludge.tankZoList : sludge.mixedSludgeList).setVisible(true);
}

} // namespace tv
