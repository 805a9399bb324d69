/*
 * Drives the flows page of a main form the way a designer would: ticking categories, typing into
 * fields, and pressing "Dalej >", "Oblicz" or "Akceptuj". It checks both the shown text and the
 * figures stored in Dobor_oczyszczalni. The four flow steps run in order: mean daily flow from the
 * ticked categories, maximum daily flow with Nd, mean hourly inflow with T, and maximum hourly
 * inflow with Nd and Nh. Each accepted result seeds fields further on. The tests also pin the zero
 * guard that empties a typed 0 once its field is left or its step computes. They cover this page's
 * comma-to-point filter, the DesignError naming an empty field and its step, and the cap of thirty
 * categories.
 */
#include "core/errors.h"
#include "core/numbers.h"
#include "fixture.h"

using namespace tv;
using tv::testing::FlowsFixture;

// The fixed date passed to the form ends up in the project's general information. The category
// list starts with fourteen built-in entries.
TEST_F(FlowsFixture, StartValues) {
    EXPECT_EQ(d.NrZbiornika, -1);
    EXPECT_EQ(form.projekt.Krok_obliczen, CalcStage::Start);
    EXPECT_EQ(d.Q_d_sr, 0);
    EXPECT_EQ(d.Q_h_max, 0);
    EXPECT_DOUBLE_EQ(form.projekt.Zanieczyszczenia.pollutants[Azot].Sj, 0.1);
    EXPECT_DOUBLE_EQ(form.projekt.Zanieczyszczenia.pollutants[CHZT].dopuszczalneSk, 150);
    EXPECT_EQ(form.projekt.Informacje_ogolne.Data, QDate(2026, 12, 14));
    EXPECT_EQ(page.categories.count(), 14);
    EXPECT_EQ(page.categories.entry(13), QStringLiteral("Zakład pracy z prysznicem"));
}

TEST_F(FlowsFixture, TwoCategoriesGiveTheWorkedFigures) {
    // Worked sum: 150 dm3/d × 4 users + 100 × 10 = 600 + 1000 = 1600.00 dm3/d. The object label
    // shows only the category entered last, 1000.000.
    enterCategory(0, "150", "4");
    enterCategory(5, "100", "10");
    EXPECT_EQ(page.sum.text(), QStringLiteral("1600.00"));
    EXPECT_EQ(page.objectFlowLine.text(),
              QStringLiteral("Qd. sr. dla powyższego obiektu: 1000.000 dm3/d"));
    EXPECT_EQ(page.countLine.text(), QStringLiteral("Ilosc obiektów: 2"));

    // The mean daily flow is stored in m3/d: 1600 / 1000 = 1.6. The calculation stage advances to
    // MeanDailyFlow.
    page.computeMeanDailyFlow();
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 1.6);
    EXPECT_EQ(form.projekt.Krok_obliczen, CalcStage::MeanDailyFlow);
    EXPECT_EQ(page.meanDailyResult.text(), QStringLiteral("Wynik: 1.600"));
    EXPECT_EQ(page.sideList.entry(kMeanDaily),
              QStringLiteral("  Średnia dobowa ilosc sieków = 1.600"));
    // The result is copied, with three decimals, into both later flow steps and into fields on the
    // pollutants and phosphorus pages.
    for (const Field* seeded : {&page.qdsrDaily, &page.qdsrHourly, &form.pollutants.loadFlow,
                                &form.phosphorus.coagulantQsrd()})
        EXPECT_EQ(seeded->text(), QStringLiteral("1.600"));
    // One description per ticked category, in category order, with its user count.
    EXPECT_EQ(d.opisUzytkownikow,
              QStringList({QStringLiteral("- Bary - liczba osób: 4"),
                           QStringLiteral("- Domy i budynki mieszkalne - liczba osób: 10")}));
}

TEST_F(FlowsFixture, NoTickedCategoryGivesZeroAndKeepsTheStep) {
    // Next with nothing ticked computes 0 but does not move on: the step stays shown and selected.
    page.next(kMeanDaily);
    EXPECT_EQ(page.meanDailyResult.text(), QStringLiteral("Wynik: 0.000"));
    EXPECT_TRUE(page.steps.isShown(kMeanDaily));
    EXPECT_EQ(page.sideList.selected(), kMeanDaily);
}

TEST_F(FlowsFixture, UntickingResetsTheCategoryAndTickingStartsEmpty) {
    enterCategory(0, "150", "4");
    enterCategory(1, "100", "10");
    // Unticking clears the stored amount and flag, so only category 0 remains: 150 × 4 / 1000 =
    // 0.6.
    page.clickCategoryBox(1); // untick
    EXPECT_EQ(d.obiekty[1].qjui, 0);
    EXPECT_FALSE(d.obiekty[1].wybrany);
    page.computeMeanDailyFlow();
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 0.6);

    page.clickCategoryBox(1); // tick again: its values show at once, empty
    EXPECT_TRUE(page.qjui.text().isEmpty());
    EXPECT_TRUE(page.LUi.text().isEmpty());
    EXPECT_TRUE(page.qjui.visible());
    EXPECT_TRUE(page.LUi.visible());
}

// Space ticks the chosen entry and its values show at once, ready to be typed; Space again
// unticks it and hides them. The object is the one a click on the entry would have made.
TEST_F(FlowsFixture, SpaceTicksTheChosenEntryAndShowsItsValues) {
    // Selecting entry 5 without ticking it leaves its value fields hidden.
    page.categories.selectAndPerform(5);
    ASSERT_FALSE(page.qjui.visible());
    page.pressSpace();
    EXPECT_TRUE(page.categories.isChecked(5));
    for (const Field* f : {&page.qjui, &page.LUi})
        EXPECT_TRUE(f->visible() && f->text().isEmpty());
    EXPECT_EQ(page.nameLine.text(), QStringLiteral("Domy i budynki mieszkalne"));
    page.qjui.typeText(QStringLiteral("150"));
    page.LUi.typeText(QStringLiteral("4"));
    // 150 dm3/d × 4 users = 600 dm3/d, stored as 0.6 m3/d.
    page.computeMeanDailyFlow();
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 0.6);
    EXPECT_EQ(d.opisUzytkownikow,
              QStringList(QStringLiteral("- Domy i budynki mieszkalne - liczba osób: 4")));

    // The second Space unticks the entry, hides its fields and clears its stored amount.
    page.pressSpace();
    EXPECT_FALSE(page.qjui.visible());
    EXPECT_FALSE(d.obiekty[5].wybrany);
    EXPECT_EQ(d.obiekty[5].qjui, 0);
}

TEST_F(FlowsFixture, ZeroGuardAndKeyFilterOnTheFlowPage) {
    // A typed "0" stays while the field is being edited; the guard empties it only when the field
    // is left. The comma in "2,5" is turned into a point at once and stored as 2.5.
    enterCategory(0, "0", "2,5");
    EXPECT_EQ(page.qjui.text(), QStringLiteral("0")); // still being typed
    page.qjui.settle();                               // the field is left
    EXPECT_TRUE(page.qjui.text().isEmpty());
    EXPECT_EQ(d.obiekty[0].qjui, 0);
    EXPECT_EQ(page.LUi.text(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(d.obiekty[0].LUi, 2.5);

    page.T.typeText(QStringLiteral("1,5"));
    EXPECT_EQ(page.T.text(), QStringLiteral("1.5"));
    // The pollutants page has no such filter, so its field keeps the comma.
    form.pollutants.loadFlow.typeText(QStringLiteral("1,5")); // another page: no filter
    EXPECT_EQ(form.pollutants.loadFlow.text(), QStringLiteral("1,5"));
}

TEST_F(FlowsFixture, TypingADecimalBelowOneKeyByKey) {
    page.clickCategoryBox(0);
    page.categories.selectAndPerform(0);
    // Builds "0", then "0.", then "0.5". If the intermediate "0" were emptied while typing, no
    // value below one could be entered.
    for (const char key : {'0', '.', '5'}) // each key edits what the field shows
        page.qjui.typeText(page.qjui.text() + QLatin1Char(key));
    page.LUi.typeText(QStringLiteral("4"));
    EXPECT_EQ(page.qjui.text(), QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(d.obiekty[0].qjui, 0.5);
    // 0.5 dm3/d × 4 users = 2.00 dm3/d, which is 0.002 m3/d.
    EXPECT_EQ(page.sum.text(), QStringLiteral("2.00"));
    page.accept(kMeanDaily);
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 0.002);
}

// A guarded field left at a typed zero reads as empty when its step computes.
TEST_F(FlowsFixture, StepsSettleTheirTypedZeros) {
    // field is a pointer to member, so each case can reach the same field on a fresh form's page.
    const struct {
        FlowStep step;
        Field FlowsPage::*field;
        bool viaNext; // "Dalej >", else "Oblicz" / "Akceptuj"
    } cases[] = {
        {kMeanDaily, &FlowsPage::qjui, false},    {kMeanDaily, &FlowsPage::LUi, true},
        {kMaxDaily, &FlowsPage::ndDaily, false},  {kMeanHourly, &FlowsPage::T, false},
        {kMaxHourly, &FlowsPage::ndHourly, true}, {kMaxHourly, &FlowsPage::nhHourly, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own form, so values from earlier cases cannot fill the other fields
        // and change whether the step refuses.
        TMainForm fresh{QDate(2026, 12, 14)};
        FlowsPage& p = fresh.flows;
        p.sideList.selectAndPerform(c.step);
        Field& field = p.*c.field;
        field.typeText(QStringLiteral("0"));
        ASSERT_EQ(field.text(), QStringLiteral("0"));
        // Settling happens before the step checks its fields. A DesignError about another,
        // untouched field is therefore expected, and the zero must still be gone.
        try {
            if (c.viaNext)
                p.next(c.step);
            else
                p.accept(c.step);
        } catch (const DesignError&) {
            // Another field of the fresh step is empty: refused, after the settling.
        }
        // Whether reached by Next or by accept, the zero is emptied and the step stays shown.
        EXPECT_TRUE(field.text().isEmpty()) << c.step;
        EXPECT_TRUE(p.steps.isShown(c.step)) << c.step;
    }
}

TEST_F(FlowsFixture, NextWithATypedZeroNdTreatsItAsEmpty) {
    page.sideList.selectAndPerform(kMaxDaily);
    page.qdsrDaily.setText(QStringLiteral("1.600"));
    page.ndDaily.typeText(QStringLiteral("0"));
    // Nd settles to empty, its hourly copy follows, nothing is computed and the step does not
    // advance.
    page.next(kMaxDaily);
    EXPECT_TRUE(page.ndDaily.text().isEmpty());
    EXPECT_TRUE(page.ndHourly.text().isEmpty()); // the copy follows
    EXPECT_EQ(d.Nd, 0);
    EXPECT_EQ(d.Q_d_max, 0);
    EXPECT_TRUE(page.steps.isShown(kMaxDaily));
}

TEST_F(FlowsFixture, SelectingACategoryRoundsItsValuesToThreeDecimals) {
    // Leaving the category and coming back reloads its fields from the stored values, rounded to
    // three decimals: 150.12345 → "150.123" and 4 → "4.000".
    enterCategory(0, "150.12345", "4");
    page.categories.selectAndPerform(1);
    page.categories.selectAndPerform(0);
    EXPECT_EQ(page.qjui.text(), QStringLiteral("150.123"));
    EXPECT_DOUBLE_EQ(d.obiekty[0].qjui, 150.123);
    EXPECT_EQ(page.LUi.text(), QStringLiteral("4.000"));
}

TEST_F(FlowsFixture, NdIsTypedOnceForBothSteps) {
    // 150 × 6 = 900 dm3/d, so the mean daily flow is 0.9 m3/d.
    enterCategory(5, "150", "6");
    page.accept(kMeanDaily);
    page.T.typeText(QStringLiteral("18"));
    page.accept(kMeanHourly);
    // Nd typed on the daily step is copied into the hourly field. Overwriting the copy with 1.6
    // leaves the daily value at 1.4, so both are stored separately.
    page.ndDaily.typeText(QStringLiteral("1.4"));
    EXPECT_EQ(page.ndHourly.text(), QStringLiteral("1.4"));
    page.ndHourly.typeText(QStringLiteral("1.6"));
    page.nhHourly.typeText(QStringLiteral("2"));
    page.acceptMaxDailyFlow();
    page.acceptMaxHourlyInflow();
    // Each step keeps its own Nd: the project file writes both.
    EXPECT_DOUBLE_EQ(d.Nd, 1.4);
    EXPECT_DOUBLE_EQ(d.Nd_Qhmax, 1.6);
}

TEST_F(FlowsFixture, MeanHourlyInflowNeedsAPositiveT) {
    // Q_h_sr starts at 7 so the test can see that a refused T leaves it untouched.
    d.Q_h_sr = 7;
    page.qdsrHourly.setText(QStringLiteral("2.000"));
    // "Dalej >" and "Akceptuj" alike say why nothing was computed.
    for (const bool viaNext : {true, false}) {
        for (const char* t : {"0", "0.0"}) {
            // Typing "1" first makes each zero a fresh edit, and the assertion shows that the
            // message is hidden before the step runs.
            page.T.typeText(QStringLiteral("1"));
            page.T.typeText(QString::fromLatin1(t));
            ASSERT_FALSE(page.invalidValues.visible());
            if (viaNext)
                page.next(kMeanHourly);
            else
                page.accept(kMeanHourly);
            // Both "0" and "0.0" are refused: the message shows, Q_h_sr stays 7 and the result
            // label keeps no number.
            EXPECT_TRUE(page.invalidValues.visible()) << t << viaNext;
            EXPECT_EQ(d.Q_h_sr, 7);
            EXPECT_EQ(page.meanHourlyResult.text(), QStringLiteral("Wynik: "));
        }
    }
    EXPECT_EQ(page.invalidValues.text(), QStringLiteral("Proszę wprowadzić poprawne wartości!"));
    // Any further edit of T hides the message again.
    page.T.typeText(QStringLiteral("x"));
    EXPECT_FALSE(page.invalidValues.visible());
}

// Steps 2 to 4 show their result with its unit in the panel, the side list keeps its entry.
TEST_F(FlowsFixture, EachFlowStepShowsItsResultWithItsUnit) {
    enterCategory(5, "150", "6");
    page.accept(kMeanDaily); // 0.9 m3/d
    page.ndDaily.typeText(QStringLiteral("1.3"));
    page.T.typeText(QStringLiteral("18"));
    page.nhHourly.typeText(QStringLiteral("2"));
    // With 0.9 m3/d, Nd 1.3 (copied to the hourly step), T 18 and Nh 2: maximum daily flow 0.9 ×
    // 1.3 = 1.170 m3/d; mean hourly inflow 0.9 / 18 = 0.050 m3/h; maximum hourly inflow 0.050 ×
    // 1.3 × 2 = 0.130 m3/h.
    const struct {
        FlowStep step;
        const Label* line;
        const char* shown;
        const char* entry;
    } cases[] = {
        {kMaxDaily, &page.maxDailyResult, "Wynik: 1.170 m3/d",
         "  Maksymalna dobowa ilość ścieków = 1.170"},
        {kMeanHourly, &page.meanHourlyResult, "Wynik: 0.050 m3/h",
         "  Średni godzinowy dopływ ścieków = 0.050"},
        {kMaxHourly, &page.maxHourlyResult, "Wynik: 0.130 m3/h",
         "  Maksymalny godzinowy dopływ ścieków = 0.130"},
    };
    for (const auto& c : cases) {
        // Opening a step from the side list shows its result label without a number until the step
        // is accepted.
        page.sideList.selectAndPerform(c.step);
        EXPECT_EQ(c.line->text(), QStringLiteral("Wynik: ")) << c.step;
        page.accept(c.step);
        EXPECT_EQ(c.line->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(page.sideList.entry(c.step), QString::fromUtf8(c.entry));
    }
}

// An empty field is not a 0: the step says which field waits for a number and computes nothing.
TEST_F(FlowsFixture, AnEmptyFieldIsRefusedNamingItAndTheStep) {
    enterCategory(5, "150", "6");
    page.accept(kMeanDaily);
    const struct {
        FlowStep step;
        Field FlowsPage::*field;
        const char* message;
    } cases[] = {
        {kMaxDaily, &FlowsPage::ndDaily,
         "Pole „Nd” w kroku „Maksymalna dobowa ilość ścieków” jest puste. Proszę wpisać liczbę, "
         "np. 2.5 albo 2,5."},
        {kMeanHourly, &FlowsPage::T,
         "Pole „T” w kroku „Średni godzinowy dopływ ścieków” jest puste. Proszę wpisać liczbę, "
         "np. 2.5 albo 2,5."},
    };
    for (const auto& c : cases) {
        // Typing a value and then clearing it gives an emptied field rather than one that was
        // never touched.
        page.sideList.selectAndPerform(c.step);
        (page.*c.field).typeText(QStringLiteral("1.5"));
        (page.*c.field).typeText(QString());
        // The side-list entry is saved to show that a refusal leaves it unchanged.
        const QString entry = page.sideList.entry(c.step);
        try {
            page.next(c.step);
            // Reached only if next did not throw.
            ADD_FAILURE() << "an empty field computed: " << c.step;
        } catch (const DesignError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(page.steps.isShown(c.step));
        EXPECT_EQ(page.sideList.entry(c.step), entry);
    }
    // Neither refused step stores a result.
    EXPECT_EQ(d.Q_d_max, 0);
    EXPECT_EQ(d.Q_h_sr, 0);
}

TEST_F(FlowsFixture, AddingCategoriesStopsAtThirty) {
    // 14 built-in categories + 16 added = 30. The seventeenth name, "Obiekt 16", is refused and
    // stays in the field. Each added category is ticked.
    for (int i = 0; i < 17; ++i) {
        page.newObjectName.typeText(QStringLiteral("Obiekt %1").arg(i));
        page.addCategory();
    }
    EXPECT_EQ(page.categories.count(), 30);
    EXPECT_TRUE(page.categories.isChecked(29));
    EXPECT_EQ(page.categories.entry(29), QStringLiteral("Obiekt 15"));
    EXPECT_EQ(page.newObjectName.text(), QStringLiteral("Obiekt 16")); // the last one stays
    page.newObjectName.setText(QString());
    // An empty name adds no entry.
    page.addCategory(); // empty name: nothing
    EXPECT_EQ(page.categories.count(), 30);
}

TEST_F(FlowsFixture, HugeFlowsAreCutToTenCharactersWhereTheStepSaysSo) {
    // 24000000 m3/d over T = 24 h gives 1000000 m3/h. With three decimals, "1000000.000" would be
    // eleven characters, so it is cut to ten: "1000000.00".
    page.qdsrHourly.setText(QStringLiteral("24000000"));
    page.T.typeText(QStringLiteral("24"));
    page.acceptMeanHourlyInflow();
    EXPECT_EQ(page.qhsrHourly.text(), QStringLiteral("1000000.00"));
    EXPECT_EQ(page.sideList.entry(kMeanHourly),
              QStringLiteral("  Średni godzinowy dopływ ścieków = 1000000.00"));
}
