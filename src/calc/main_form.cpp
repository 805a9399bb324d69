#include "calc/main_form.h"

#include "core/numbers.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace tv {

TMainForm::TMainForm(QDate today)
    : projekt(today), start(projekt), flows(projekt, catalogue, *this), pollutants(projekt, *this),
      technology(projekt, catalogue, *this), sludge(projekt, catalogue, *this),
      phosphorus(projekt, catalogue, *this) {
    formParts.close();
    // Whatever the designer types is followed by the status line.
    for (Observable* part : formParts.parts()) {
        auto* field = dynamic_cast<Field*>(part);
        if (!field)
            continue;
        field->setOnTyped([this, field, own = field->onTyped()] {
            if (own)
                own();
            designerTyped(*field);
        });
    }
    wireSeedTargets();
    startUp(today);
}

void TMainForm::resetToStart(QDate today) {
    // A window model as freshly started, built once for the date and never changed: the state
    // every form object takes back.
    static thread_local std::unique_ptr<const TMainForm> pristine;
    if (!pristine || pristine->start.data.date() != today)
        pristine = std::make_unique<const TMainForm>(today);
    const TMainForm& fresh = *pristine;
    const std::vector<Observable*>& mine = formParts.parts();
    const std::vector<Observable*>& start = fresh.formParts.parts();
    // The two models pair their objects by construction order: a model built another way would
    // put one object's state into another, so every pair is checked before anything is copied.
    if (mine.size() != start.size())
        throw std::logic_error("resetToStart: the fresh model has another number of form objects");
    for (size_t i = 0; i < mine.size(); ++i) {
        const Observable& own = *mine[i];
        const Observable& fresher = *start[i];
        if (typeid(own) != typeid(fresher))
            throw std::logic_error("resetToStart: form objects of another kind at the same place");
    }
    std::vector<CalcStep*> steps = allSteps();
    const std::vector<const CalcStep*> freshSteps = fresh.allSteps();
    if (steps.size() != freshSteps.size())
        throw std::logic_error("resetToStart: the fresh model has another number of steps");
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i]->title != freshSteps[i]->title)
            throw std::logic_error("resetToStart: steps in another order");
    for (size_t i = 0; i < mine.size(); ++i)
        mine[i]->takeStateOf(*start[i]);
    projekt = fresh.projekt;
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i]->takeStateOf(*freshSteps[i]);
    pollutants.takeStateOf(fresh.pollutants);
    flows.catalogueModel = fresh.flows.catalogueModel;
    runMessage_.clear();
    openedResults_ = false;
    typedAfterResult_ = false;
    ranThrough_ = false;
    refreshStatus();
}

void TMainForm::wireSeedTargets() {
    SeedTargets& t = flows.targets;
    TechnologyPage& tp = technology;
    t.loadsQsrd = &pollutants.loadFlow;
    t.balanceTypeLine = &pollutants.balanceTypeLine;
    t.flowTimeVp = &tp.ftVp.field;
    t.flowTimeQhsr = &tp.ftQh.field;
    t.hydraulicLoadQhmax = &tp.hlQh.field;
    t.sludgeLoadLsrdBZT5 = &tp.slLsrd.field;
    t.sludgeLoadZ = &tp.slZSr.field;
    t.sludgeLoadVknSr = &tp.slVknSr.field;
    t.sludgeLoadVknMax = &tp.slVknMax.field;
    t.aerationTimeQdmax = &tp.atQdmax.field;
    t.aerationTimeQdsr = &tp.atQdsr.field;
    t.aerationTimeVknSr = &tp.atVknSr.field;
    t.aerationTimeVknMin = &tp.atVknMin.field;
    t.aerationCapacityZ = &tp.ucZ.field;
    t.aerationCapacityNh = &tp.ucNh.field;
    t.aerationCapacityK = &tp.ucK.field;
    t.airDemandK = &tp.adK.field;
    t.airDemandH = &tp.adH.field;
    t.surfaceSolidsZ = &tp.soZ.field;
    t.surfaceSolidsQsrh = &tp.soQsrh.field;
    t.surfaceSolidsAp = &tp.soAp.field;
    t.flowTimeCheckQsrh = &tp.stQsrh.field;
    t.flowTimeCheckVowtcz = &tp.stVowtcz.field;
    t.hydraulicSurfaceQsrh = &tp.suQsrh.field;
    t.hydraulicSurfaceAp = &tp.suAp.field;
    t.rawSludgeQdsr = &sludge.rawSludgeQdsr();
    t.excessSludgeQsrd = &sludge.excessSludgeQsrd();
    t.owsRawFillV0ows = &sludge.settlerFillV0ows();
    t.tankZoFillV0zo = &sludge.tankFillV0zo();
    t.coagulantQsrd = &phosphorus.coagulantQsrd();
    tp.reactor.sludgeDeltaM = &sludge.deltaM();

    PollutantTargets& p = pollutants.targets;
    p.sludgeLoadLsrd = &tp.slLsrd.field;
    p.sludgeLoadLmaxd = &tp.slLmaxd.field;
    p.nitrogenSbBZT5 = &tp.reactor.nsSbBZT5.field;
    p.reactorLoadSbBZT5 = &tp.reactor.rlSbBZT5.field;
    p.ratioSbZO = &tp.reactor.srSbZO.field;
    p.phosphorusSps = &phosphorus.Sps();
    p.phosphorusSpo = &phosphorus.Spo();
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

    technology.primarySettlerList.select(kPrimarySettlerHeading);
    technology.compressorLoad.fire(); // the first model's sheet
    sludge.mixedSludgeList.select(kRawSludgeRow);
    sludge.resetSludgeDefaults();
    phosphorus.sideList.selectAndPerform(0);
    start.projectTabs.show(kInformacjaTab);
    start.startMenu.selectAndPerform(kProjekty);

    flows.sideList.selectAndPerform(kMeanDaily);
    sludge.steps.show(kRawSludgePanel);

    projekt.Dobor_oczyszczalni.KomoraDN = false;
    projekt.Zanieczyszczenia.zastosowanoPIX = false;
    projekt.Dobor_oczyszczalni.ZbiornikOsaduZO = false;

    fillModelTables(catalogue);
    projekt.Krok_obliczen = CalcStage::Start;
    start.data.setDate(today);
    refreshStatus();
}

void TMainForm::goToCalculations() {
    showPage(kFlowsPage);
    flows.sideList.selectAndPerform(kMeanDaily);
    scrollToTop();
    flows.categories.takeFocus(); // the design begins with the sewage sources
}

void TMainForm::changePage(int page) {
    if (page == pages.current())
        return; // the page already shown stays as it is
    pages.show(page);
    scrollToTop();
    if (page == kSludgePage) {
        sludge.resetSludgeDefaults();
        sludge.steps.show(kRawSludgePanel);
        sludge.variantList().select(kRawSludgeRow);
    } else if (page == kTechnologyPage) {
        technology.steps.show(kFlowTimePanel);
    }
}

void TMainForm::showPage(int page) {
    pages.show(page);
    if (page == kSludgePage)
        sludge.resetSludgeDefaults(); // the page's show action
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
    const int page = pages.current();
    const int tab = start.projectTabs.current();
    start.projectTabs.show(kOtworzTab);
    showPage(kStartPage);
    start.startMenu.selectAndPerform(kWyjscie);
    // "Anuluj" brings the designer back to the page and tab the command left.
    start.setExitReturn([this, page, tab] {
        start.projectTabs.show(tab);
        pages.show(page); // only shown again: the page's own show action changes values
    });
    start.exitQuestion.takeFocus();
}

void TMainForm::newProject(QDate today) {
    resetToStart(today);
    showProjectTab(kInformacjaTab);
    start.newProjectButtonAction();
}

void TMainForm::showProjectTab(int tab) {
    showPage(kStartPage);
    start.startMenu.selectAndPerform(kProjekty);
    start.projectTabs.show(tab);
}

void TMainForm::setAerationListVisible(bool visible) {
    technology.showDeviceLists(!visible);
}

void TMainForm::openPollutantsPage() {
    showPage(kPollutantsPage);
    pollutants.openLoadsStep();
    pollutants.steps.takeFocus(); // the loads step's first field, as after any "Dalej >"
}

bool TMainForm::denitrificationOffered() const {
    return flows.denitrificationModelFits();
}

void TMainForm::chooseDenitrificationModel() {
    flows.chooseDenitrification(true);
}

void TMainForm::backToMaxHourlyFlow() {
    showPage(kFlowsPage);
    flows.sideList.selectAndPerform(kMaxHourly);
}

void TMainForm::correctFlowData() {
    showPage(kFlowsPage);
    flows.sideList.selectAndPerform(kMeanDaily);
}

void TMainForm::openTechnology() {
    showPage(kTechnologyPage);
    technology.primarySettlerList.selectAndPerform(kMeanFlowTimeRow);
    scrollToTop();
}

void TMainForm::backToBalance() {
    showPage(kPollutantsPage);
    pollutants.sideList.select(2);
    pollutants.selectPollutantsStep(2);
}

void TMainForm::openSludgePage(bool selectFirst) {
    showPage(kSludgePage);
    if (selectFirst)
        sludge.variantList().selectAndPerform(kRawSludgeRow);
}

void TMainForm::showSludgeLoadOnSludgePage(const QString& text) {
    sludge.excessSludgeAsr.setText(QStringLiteral("A.sr. = ") + text);
}

void TMainForm::backToSecondarySettler() {
    showPage(kTechnologyPage);
    technology.secondarySettlerList.selectAndPerform(kSolidsLoadRow);
}

void TMainForm::openPhosphorusPage() {
    showPage(kPhosphorusPage);
    phosphorus.sideList.selectAndPerform(0);
}

QString TMainForm::reactorDeltaXi() const {
    return technology.reactor.esDeltaXi.field.text();
}

double TMainForm::flowsNh() const {
    return flows.nhHourly.value();
}

void TMainForm::backToSludge() {
    showPage(kSludgePage);
    sludge.showStep(sludge.tankVariant() ? kTankFillPanel : kSettlerFillPanel);
}

std::vector<const CalcStep*> TMainForm::allSteps() const {
    std::vector<const CalcStep*> steps{&pollutants.efficiency};
    for (const CalcStep* s : technology.allSteps())
        steps.push_back(s);
    for (const StepGroup* g : {&technology.reactor.nitrogen, &technology.reactor.volumes,
                               &technology.reactor.oxygen, &technology.reactor.oxic})
        for (const CalcStep& s : g->steps)
            steps.push_back(&s);
    for (const CalcStep* s : sludge.allSteps())
        steps.push_back(s);
    steps.push_back(&phosphorus.dose);
    steps.push_back(&phosphorus.amount);
    return steps;
}

std::vector<CalcStep*> TMainForm::allSteps() {
    return mutableSteps(std::as_const(*this).allSteps());
}

// A flow input counts as changed once the flow computed from it exists.
void TMainForm::releaseCatalogueValues() {
    const SeedTargets& t = flows.targets;
    for (Field* f : {t.flowTimeVp, t.flowTimeCheckVowtcz, t.hydraulicSurfaceAp, t.surfaceSolidsAp,
                     t.sludgeLoadVknSr, t.sludgeLoadVknMax, t.aerationTimeVknSr,
                     t.aerationTimeVknMin, t.airDemandH, t.tankZoFillV0zo, t.owsRawFillV0ows})
        if (f)
            f->releaseDesignerValue();
    technology.releaseCatalogueValues();
}

void TMainForm::markOpened() {
    openedResults_ = true;
    // A file writes 0 for the fields of steps not reached yet: those take their start values.
    for (CalcStep* step : allSteps())
        for (StepInput& in : step->inputs)
            if (!readsAsZero(in.field.text()))
                in.field.keepAsDesignerValue();
    flows.catalogueModel = projekt.Dobor_oczyszczalni.NrZbiornika;
}

void TMainForm::flowInputChanged(int step) {
    const DoborOczyszczalni& d = projekt.Dobor_oczyszczalni;
    const double computed[] = {d.Q_d_sr, d.Q_d_max, d.Q_h_sr, d.Q_h_max};
    if (step >= 0 && step < 4 && computed[step] != 0)
        typedAfterResult_ = true;
}

void TMainForm::designerTyped(const Field& field) {
    runMessage_.clear(); // what the last run or command said is no longer the state shown
    // The start page's fields (the project information, the paths) feed no result.
    const auto* startBegin = reinterpret_cast<const char*>(&start);
    const auto* at = reinterpret_cast<const char*>(&field);
    if (at >= startBegin && at < startBegin + sizeof start)
        return;
    // A field of a step that has computed nothing since the run (a step of another variant)
    // feeds no result.
    bool feedsResult = true;
    for (const CalcStep* s : allSteps()) {
        if (s->outOfDate())
            typedAfterResult_ = true;
        for (const StepInput& in : s->inputs)
            if (&in.field == &field && s->lastResults().empty())
                feedsResult = false;
    }
    if ((ranThrough_ || openedResults_) && feedsResult)
        typedAfterResult_ = true;
}

void TMainForm::showMessage(const QString& text) {
    runMessage_ = text;
    refreshStatus();
}

bool TMainForm::resultsOutOfDate() const {
    if (openedResults_ || typedAfterResult_)
        return true;
    for (const CalcStep* s : allSteps())
        if (s->outOfDate())
            return true;
    return false;
}

void TMainForm::refreshStatus() {
    const DoborOczyszczalni& d = projekt.Dobor_oczyszczalni;
    const QString model = projekt.chosenModel() != 0 ? catalogue.model(d.NrZbiornika).nazwa
                                                     : QStringLiteral("nie dobrano");
    QString text = QStringLiteral("Model: %1    Qd,śr = %2 m3/d    Qh,max = %3 m3/h")
                       .arg(model, RtoStr(d.Q_d_sr), RtoStr(d.Q_h_max));
    if (resultsOutOfDate())
        text += QStringLiteral("    ") + kOutOfDate;
    if (!runMessage_.isEmpty())
        text += QStringLiteral("    ") + runMessage_;
    status.setText(text);
}

} // namespace tv
