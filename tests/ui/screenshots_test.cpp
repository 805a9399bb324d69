// Pictures of every page, and of each reference table open, at the three screen sizes the program
// is checked at. They are written only when TV_SCREENSHOTS names a folder; the walk itself must
// raise no error.
#include "../project/designs.h"
#include "calc/main_form.h"
#include "ui/documents_page_view.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tv;

namespace {

struct Shooter {
    QString folder = qEnvironmentVariable("TV_SCREENSHOTS");
    QString size;
    ui::MainWindow& window;
    void operator()(const QString& name) {
        // Five rounds of event processing let pending layout and paint events run before the grab,
        // and they run even when no folder is set, so the walk handles events the same way whether
        // or not pictures are written.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // With TV_SCREENSHOTS empty or unset nothing is saved; otherwise the picture goes to the
        // folder as name-size.png, for example "start-1024x768.png", replacing any file of that
        // name.
        if (!folder.isEmpty())
            window.grab().save(
                QDir(folder).filePath(name + QStringLiteral("-") + size + QStringLiteral(".png")));
    }
};

// A window at the screen size, a walk through its pages that takes pictures, and no error box.
void inWindow(int width, int height, const std::function<void(TMainForm&, Shooter&)>& walk) {
    QStringList errors;
    // The reporter is installed before the window is built, so error boxes raised while the window
    // is constructed are collected too; the lambda holds a reference to the local list, which is
    // why it is replaced with an empty reporter before the function returns.
    ui::setErrorReporter([&](const QString& e) { errors << e; });
    {
        // The inner block destroys the window and the form before the reporter is cleared, so
        // errors raised during teardown still count; the window is declared after the form and is
        // therefore destroyed first.
        TMainForm form(QDate(2026, 12, 14));
        ui::MainWindow window(form, ui::Resources(QStringLiteral(TV_RESOURCE_DIR)),
                              ui::Scale::forScreen(width, height));
        window.resize(width, height);
        window.show();
        // The size text is built from the same width and height the window was resized to, so each
        // picture's name tells the screen size it was taken at.
        Shooter shoot{qEnvironmentVariable("TV_SCREENSHOTS"),
                      QStringLiteral("%1x%2").arg(width).arg(height), window};
        walk(form, shoot);
    }
    ui::setErrorReporter({});
    // The joined messages are printed with the failure, one per line.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The walk drives the pages in the order the designer meets them, each step's compute or accept
// before its next, so every page it shoots holds the values typed earlier in the walk.
void walk(TMainForm& form, Shooter& shoot) {
    shoot(QStringLiteral("start"));
    form.start.projectTabs.show(kOtworzTab);
    form.start.openOk.setVisible(true);
    form.start.openSummary.setText(QStringLiteral("Tamat projektu: Oczyszczalnia dla szkoły\n"
                                                  "Obiekt: Szkoła podstawowa"));
    form.start.openSummary.setVisible(true);
    shoot(QStringLiteral("start-open"));

    FlowsPage& flows = form.flows;
    form.goToCalculations();
    flows.clickCategoryBox(5);
    flows.categories.selectAndPerform(5);
    flows.qjui.typeText(QStringLiteral("150"));
    flows.LUi.typeText(QStringLiteral("6"));
    // The click opens the qjui reference table for the picture after it, and leaveQjui closes it
    // again so the next picture shows the step without the table.
    flows.clickQjui();
    shoot(QStringLiteral("flows-qjui-table"));
    flows.leaveQjui();
    shoot(QStringLiteral("flows-meandaily"));
    flows.accept(kMeanDaily);
    shoot(QStringLiteral("flows-meandaily-result"));
    flows.next(kMeanDaily);
    flows.ndDaily.typeText(QStringLiteral("1.3"));
    // Entering the Nd field opens its table for "flows-table"; leaving it closes the table before
    // the step moves on.
    flows.enterNdDaily();
    shoot(QStringLiteral("flows-table"));
    flows.leaveNdDaily();
    flows.next(kMaxDaily);
    flows.T.typeText(QStringLiteral("18"));
    shoot(QStringLiteral("flows-meanhourly"));
    flows.next(kMeanHourly);
    flows.nhHourly.typeText(QStringLiteral("2"));
    // As with Nd, entering the hourly field opens the Nh table for one picture and leaving it
    // closes it.
    flows.enterNdNhHourly();
    shoot(QStringLiteral("flows-nh-table"));
    flows.leaveNdNhHourly();
    flows.accept(kMaxHourly);
    shoot(QStringLiteral("flows-maxhourly"));
    flows.next(kMaxHourly);
    flows.selectPlant();
    shoot(QStringLiteral("flows-selection"));
    flows.continueCalculations();
    form.pollutants.flowChoice.selectAndPerform(0);
    shoot(QStringLiteral("pollutants-loads"));

    PollutantsPage& p = form.pollutants;
    p.leaveLoadsStep();
    for (int k = 0; k < 4; ++k)
        p.efficiency.pressCompute();
    // Spi gets a new value after the first four computations, and the fifth computation uses it
    // before "pollutants-advice" is taken.
    p.Spi.field.typeText(QStringLiteral("30"));
    p.efficiency.pressCompute();
    shoot(QStringLiteral("pollutants-advice"));
    p.applyAdvice();
    p.openCorrection();
    // The correction is typed but accepted only after the picture, so "pollutants-correction"
    // shows the open entry and "pollutants-efficiency" the accepted result.
    p.correctionEntry.typeText(QStringLiteral("60"));
    shoot(QStringLiteral("pollutants-correction"));
    p.acceptCorrection();
    shoot(QStringLiteral("pollutants-efficiency"));
    p.leaveEfficiencyStep();
    shoot(QStringLiteral("pollutants-balance"));

    p.leaveLoadBalance();
    TechnologyPage& t = form.technology;
    t.flowTime.pressCompute();
    shoot(QStringLiteral("technology-flowtime"));
    t.flowTime.pressNext();
    shoot(QStringLiteral("technology-flowtime-max"));
    t.flowTime.pressNext();
    t.hydraulicLoad.pressNext();
    t.hydraulicLoad.pressNext();
    t.sludgeLoad.pressCompute();
    shoot(QStringLiteral("technology-sludgeload"));
    t.sludgeLoad.pressNext();
    t.aerationTime.pressCompute();
    shoot(QStringLiteral("technology-aerationtime"));
    t.aerationTime.pressNext();
    t.unitCapacity.pressCompute();
    shoot(QStringLiteral("technology-unitcapacity"));
    t.unitCapacity.pressNext();
    t.totalCapacity.pressNext();
    t.airDemand.pressCompute();
    shoot(QStringLiteral("technology-airdemand"));
    t.airDemand.pressNext();
    shoot(QStringLiteral("technology-compressor"));
    t.compressor.pressNext();
    t.surfaceLoad.pressCompute();
    shoot(QStringLiteral("technology-surfaceload"));
    t.surfaceLoad.pressNext();
    t.settlingTime.pressNext();
    t.solidsLoad.pressCompute();
    shoot(QStringLiteral("technology-solidsload"));

    t.solidsLoad.pressNext();
    SludgePage& s = form.sludge;
    s.rawSludge.pressNext();
    s.rawSludgeVolume.pressNext();
    // The delta m field is entered and then typed into, so the picture shows its table open with
    // the value 0.6 in the field; leaveDeltaM closes it before the next step.
    s.enterDeltaM();
    s.deltaM().typeText(QStringLiteral("0.6"));
    shoot(QStringLiteral("sludge-excess-table"));
    s.leaveDeltaM();
    s.excessSludge.pressNext();
    s.excessSludgeVolume.pressNext();
    s.mixedSludge.pressNext();
    s.mixedSludgeVolume.pressNext();
    s.settlerFill.pressCompute();
    shoot(QStringLiteral("sludge-settlerfill"));
    s.settlerFill.pressNext();
    form.phosphorus.dose.pressCompute();
    shoot(QStringLiteral("phosphorus-dose"));
    form.phosphorus.dose.pressNext();
    form.phosphorus.amount.pressCompute();
    shoot(QStringLiteral("phosphorus-amount"));
    form.recalculateAll(); // the status line after "Przelicz wszystko"
    shoot(QStringLiteral("recalculated"));
}

// A plant with a denitrification chamber: the four groups of the biological reactor.
void walkReactor(TMainForm& form, Shooter& shoot) {
    // The helper brings a plant with a denitrification chamber past the pollutants page, so the
    // walk begins on the technology page.
    tv::testing::denitrificationPlantPastThePollutants(form);
    TechnologyPage& t = form.technology;
    // Flow time and hydraulic load each take two presses of Next before the reactor's groups are
    // reached.
    for (int k = 0; k < 2; ++k)
        t.flowTime.pressNext();
    for (int k = 0; k < 2; ++k)
        t.hydraulicLoad.pressNext();
    BiologicalReactor& r = t.reactor;
    r.esDeltaXi.field.typeText(QStringLiteral("0.8"));
    // All six steps of the nitrogen group are computed before the picture, so it shows the whole
    // group filled in.
    for (CalcStep* step :
         {&r.nitrogenInSludge, &r.nitrogenToDenitrify, &r.nitrogenToNitrify, &r.removedBodLoad,
          &r.denitrificationPotential, &r.excessSludgeProduction})
        step->pressCompute();
    // The table is shown only for this one picture and hidden before the group moves on, so later
    // pictures of the reactor show no table.
    r.esDeltaXi.table->setShown(true);
    shoot(QStringLiteral("reactor-nitrogen"));
    r.esDeltaXi.table->setShown(false);
    r.nitrogen.next();
    r.tvSludgeAge.field.typeText(QStringLiteral("12"));
    r.avShare.field.typeText(QStringLiteral("0.3"));
    for (CalcStep* step : {&r.totalVolume, &r.anoxicVolume, &r.oxicVolume, &r.sludgeStock,
                           &r.reactorBodLoad, &r.sludgeLoad, &r.sludgeAge})
        step->pressCompute();
    shoot(QStringLiteral("reactor-volumes"));
    // The sludge age table is opened after the volumes picture, so the same step is drawn once
    // without the table and once with it.
    r.tvSludgeAge.table->setShown(true);
    shoot(QStringLiteral("reactor-volumes-table"));
    r.tvSludgeAge.table->setShown(false);
    r.volumes.next();
    for (CalcStep* step : {&r.oxygenDemand, &r.oxygenIndex, &r.airFlow})
        step->pressCompute();
    shoot(QStringLiteral("reactor-oxygen"));
    r.oxygen.next();
    for (CalcStep* step : {&r.sludgeAmount, &r.aerationTimes})
        step->pressCompute();
    shoot(QStringLiteral("reactor-oxic"));
    r.oxic.next();
    shoot(QStringLiteral("reactor-compressor"));
    t.compressor.pressNext();
    // The settler steps and the sludge steps only press Next, which moves through them to
    // thickened sludge, the one step computed and shot there.
    for (CalcStep* step : {&t.surfaceLoad, &t.settlingTime, &t.solidsLoad})
        step->pressNext();
    SludgePage& s = form.sludge;
    for (CalcStep* step :
         {&s.rawSludge, &s.rawSludgeVolume, &s.excessSludge, &s.excessSludgeVolume})
        step->pressNext();
    s.thickenedSludge.pressCompute();
    shoot(QStringLiteral("sludge-thickened"));

    form.showPage(kDocumentsPage);
    shoot(QStringLiteral("documents"));
    // The documents view belongs to the window rather than the form, so it is reached through the
    // Shooter's reference to the window.
    ui::DocumentsPageView* documents = shoot.window.documentsView();
    documents->showSubPage(ui::kInstructionsSubPage);
    shoot(QStringLiteral("documents-instructions"));
    documents->showSubPage(ui::kDrawingsSubPage);
    shoot.window.viewers().drawings.selectAndPerform(
        docs::ResourceViewers::modelDrawingEntry(11)); // KLAROVITKV-160DN.wmf
    shoot(QStringLiteral("documents-drawings"));
    documents->showSubPage(ui::kTablesSubPage);
    shoot(QStringLiteral("documents-tables"));
}

// The documents page of a KLAROVIT KV-50 DN design: the model's drawing and instruction.
void walkDocuments(TMainForm& form, Shooter& shoot) {
    // The flows here are chosen with the denitrification chamber on, which selects the plant whose
    // drawing and instruction the documents page then shows.
    tv::testing::plantForFlows(form, 7, 9.1, 0.44, 1.3, true);
    form.showPage(kDocumentsPage);
    ui::DocumentsPageView* documents = shoot.window.documentsView();
    documents->showSubPage(ui::kDrawingsSubPage);
    shoot(QStringLiteral("documents-drawings-kv50dn"));
    documents->showSubPage(ui::kInstructionsSubPage);
    shoot(QStringLiteral("documents-instructions-kv50dn"));

    // A desktop with no program for WMF files: the message and "Otwórz folder" on the page.
    shoot.window.setDesktop([](const QString&) { return false; },
                            [](const QString&) { return false; }, [](QPrinter&) { return false; });
    documents->showSubPage(ui::kDrawingsSubPage);
    // The second "open as" choice is selected and the drawing opened; with the desktop above
    // refusing every request, the page shows its message and the folder button for the picture.
    shoot.window.viewers().openAs.selectAndPerform(1);
    shoot.window.openDrawing();
    shoot(QStringLiteral("documents-drawings-no-viewer"));

    // The help of the flows page beside it.
    form.showPage(kFlowsPage);
    // Help is opened over the flows page for the picture and closed again at the end of the walk.
    form.toggleHelp();
    shoot(QStringLiteral("help-flows"));
    form.closeHelp();
}

} // namespace

// Each test builds its own form and window at one screen size, so a failure names the walk and the
// size it came from.
TEST(Screenshots, DocumentsPageOfADenitrificationDesignAt1280x1024) {
    inWindow(1280, 1024, walkDocuments);
}

TEST(Screenshots, BiologicalReactorAt1024x768) {
    inWindow(1024, 768, walkReactor);
}

TEST(Screenshots, BiologicalReactorAt1280x1024) {
    inWindow(1280, 1024, walkReactor);
}

TEST(Screenshots, BiologicalReactorAt1920x1080) {
    inWindow(1920, 1080, walkReactor);
}

// The calculation walk runs at each of the three sizes, writing pictures whose names differ only
// in their size suffix.
TEST(Screenshots, CalculationPagesAt1024x768) {
    inWindow(1024, 768, walk);
}

TEST(Screenshots, CalculationPagesAt1280x1024) {
    inWindow(1280, 1024, walk);
}

TEST(Screenshots, CalculationPagesAt1920x1080) {
    inWindow(1920, 1080, walk);
}
