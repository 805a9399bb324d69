/*
 * Follows the main form across its pages and the flows page across its steps. Covers the state at
 * start-up, a full pass from the first flow step through plant selection to the pollutants page,
 * going back and jumping to steps from the side list, the help tables and help panel, and the exit
 * panel's answers. Each test works on the fixture's single form, so state carries from one call to
 * the next within a test.
 */
#include "fixture.h"

using namespace tv;
using tv::testing::FlowsFixture;

TEST_F(FlowsFixture, StartUpShowsTheFirstStepWithItsFirstCategory) {
    EXPECT_TRUE(form.pages.isShown(kStartPage));
    EXPECT_TRUE(form.start.projectPanel.visible());
    EXPECT_FALSE(form.start.browserPanel.visible());
    EXPECT_TRUE(page.steps.isShown(kMeanDaily));
    EXPECT_EQ(page.categories.selected(), 0);
    EXPECT_FALSE(page.selectionResult.visible());
}

TEST_F(FlowsFixture, WholePassThroughTheFlowsToTheSelection) {
    form.goToCalculations();
    EXPECT_TRUE(form.pages.isShown(kFlowsPage));
    enterCategory(0, "150", "4");
    enterCategory(5, "100", "10");
    // Flows as in the flows tests: 1.6 m3/d. Nd 1.5 gives 1.6 × 1.5 = 2.4 m3/d. T 16 gives 1.6 /
    // 16 = 0.100 m3/h. Nh 2 with the copied Nd 1.5 gives 0.100 × 1.5 × 2 = 0.300 m3/h.
    page.next(kMeanDaily);
    ASSERT_TRUE(page.steps.isShown(kMaxDaily));
    page.ndDaily.typeText(QStringLiteral("1.5"));
    page.next(kMaxDaily);
    ASSERT_TRUE(page.steps.isShown(kMeanHourly));
    EXPECT_EQ(page.qdsrHourly.text(), QStringLiteral("1.600"));
    // The copied mean daily flow is shown on the hourly step but cannot be edited there.
    EXPECT_FALSE(page.qdsrHourly.enabled());
    page.T.typeText(QStringLiteral("16"));
    page.next(kMeanHourly);
    ASSERT_TRUE(page.steps.isShown(kMaxHourly));
    EXPECT_EQ(page.qhsrHourly.text(), QStringLiteral("0.100"));
    page.nhHourly.typeText(QStringLiteral("2"));
    // Next on the last flow step goes straight to plant selection, selects it in the side list and
    // shows the selection result.
    page.next(kMaxHourly);

    EXPECT_DOUBLE_EQ(d.Q_d_max, 2.4);
    EXPECT_DOUBLE_EQ(d.Q_h_max, 0.3);
    EXPECT_EQ(form.projekt.Krok_obliczen, CalcStage::MaxHourlyFlow);
    EXPECT_TRUE(page.steps.isShown(kPlantSelection));
    EXPECT_EQ(page.sideList.selected(), kPlantSelection);
    EXPECT_TRUE(page.selectionResult.visible());
    EXPECT_EQ(page.sideList.entry(kMaxHourly),
              QStringLiteral("  Maksymalny godzinowy dopływ ścieków = 0.300"));
    EXPECT_EQ(form.technology.atQdmax.field.text(), QStringLiteral("2.400"));

    // At 1.6 m3/d the selection picks model 2, and continuing is allowed without a question.
    page.selectPlant();
    EXPECT_EQ(d.NrZbiornika, 2);
    page.continueCalculations();
    EXPECT_EQ(form.projekt.Krok_obliczen, CalcStage::ModelChosen);
    EXPECT_TRUE(form.pages.isShown(kPollutantsPage));
    EXPECT_EQ(form.pollutants.sideList.selected(), 0);
    EXPECT_EQ(form.pollutants.pollutantList.selected(), 0);
    // Continuing opens the pollutants page at its first entries. The mixed sludge list is shown
    // rather than the tank list.
    EXPECT_EQ(form.pollutants.concentration.text(), QStringLiteral("0.400"));
    EXPECT_TRUE(form.sludge.mixedSludgeList.visible());
    EXPECT_FALSE(form.sludge.tankZoList.visible());
}

TEST_F(FlowsFixture, BackAndDirectEntries) {
    page.sideList.selectAndPerform(kPlantSelection);
    EXPECT_TRUE(page.steps.isShown(kPlantSelection));
    // A jump from the side list does not show the selection result, unlike arriving by Next.
    EXPECT_FALSE(page.selectionResult.visible()); // direct choice keeps the line as it was
    page.back(kPlantSelection);                   // "Modyfikuj dane"
    EXPECT_TRUE(page.steps.isShown(kMeanDaily));
    page.sideList.selectAndPerform(kMaxHourly);
    // Back from the maximum hourly step returns to the mean hourly step and selects it in the side
    // list as well.
    page.back(kMaxHourly);
    EXPECT_TRUE(page.steps.isShown(kMeanHourly));
    EXPECT_EQ(page.sideList.selected(), kMeanHourly);
}

TEST_F(FlowsFixture, ContinueWithASludgeTankShowsTheTankList) {
    // 15 m3/d answered "Nie" gives model 9, which has the tank ZO, so continuing shows the tank
    // list and scrolls to the top at least once more.
    d.Q_d_sr = 15;
    page.selectPlant();
    page.chooseDenitrification(false); // model 9 has the tank ZO
    const int before = form.scrollTop.count();
    page.continueCalculations();
    EXPECT_TRUE(form.sludge.tankZoList.visible());
    EXPECT_FALSE(form.sludge.mixedSludgeList.visible());
    EXPECT_GT(form.scrollTop.count(), before);
}

TEST_F(FlowsFixture, HelpTablesOpenAndCloseWithTheirFields) {
    // Clicking the qjui field opens its help table; leaving the field hides the caption.
    page.clickQjui();
    EXPECT_TRUE(page.qjuiTable.panel.visible());
    EXPECT_EQ(page.qjuiTable.caption.text(),
              QStringLiteral("Średnie wartosci qjui zawiera tabela: "));
    page.leaveQjui();
    EXPECT_FALSE(page.qjuiTable.caption.visible());
    // Entering the hourly Nd/Nh field loads the unevenness table page into its help panel.
    page.enterNdNhHourly();
    EXPECT_EQ(page.ndNhTable.page,
              QStringLiteral("Zasoby/7 Dokumenty/Tabele/Współczynniki nierównomierności.htm"));
    EXPECT_TRUE(page.ndNhTable.panel.visible());
}

TEST_F(FlowsFixture, PageTabsAndHelpText) {
    form.changePage(kTechnologyPage);
    EXPECT_TRUE(form.technology.steps.isShown(4));
    form.toggleHelp();
    EXPECT_TRUE(form.helpPanel.visible());
    // The help text holds the path of the help RTF; after opening and closing, the load counter
    // stands at 2.
    EXPECT_EQ(form.helpText.text(), QStringLiteral("Zasoby/9 Pomoc/uniwersal.rtf"));
    form.toggleHelp();
    EXPECT_FALSE(form.helpPanel.visible());
    EXPECT_EQ(form.helpLoad.count(), 2);
}

TEST_F(FlowsFixture, ExitPanelAnswers) {
    StartPage& s = form.start;
    s.startMenu.selectAndPerform(kWyjscie);
    EXPECT_TRUE(s.exitPanel.visible());
    // "Tak" asks the program to end; the window asks about unsaved data in its question box.
    s.exitYes();
    // "Tak" asks to quit exactly once. Choosing exit again shows the question, and "Nie" returns
    // to the information tab and closes the panel without another quit.
    EXPECT_EQ(s.quit.count(), 1);
    s.startMenu.selectAndPerform(kWyjscie);
    EXPECT_TRUE(s.exitQuestion.visible()); // the question again
    s.exitNo();
    EXPECT_TRUE(s.projectTabs.isShown(kInformacjaTab));
    EXPECT_FALSE(s.exitPanel.visible());
    EXPECT_EQ(s.quit.count(), 1);
}
