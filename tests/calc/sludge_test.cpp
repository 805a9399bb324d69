// The sludge page (raw, excess and mixed sludge, their volumes and fill times, in the variant with
// the primary settler or with the sludge tank ZO) and the phosphorus page (the PIX dose, its daily
// amount with the summary row and the closing message).
#include "fixture.h"

using namespace tv;
using tv::testing::DesignFixture;
using tv::testing::u;

namespace {

// Reads the shown text of a result's line, which is the "Wynik: " text the page writes after a
// press of the compute button.
QString line(const StepResult& result) {
    return result.line.text();
}

// Builds the expected line text by putting the "Wynik: " prefix before the given figure, so
// expectations compare whole lines with what line() returns.
QString wynik(const char* text) {
    return QStringLiteral("Wynik: ") + u(text);
}

// Types through typeText rather than setText; the defaults test shows that typed texts count as
// the designer's, and showing the page leaves them alone.
void type(StepInput& in, const char* text) {
    in.field.typeText(u(text));
}

// Binds references to the sludge and phosphorus pages of the fixture's form and to their records
// in projekt, so each test reads the same objects the pages write.
class SludgeFixture : public DesignFixture {
protected:
    SludgePage& s = form.sludge;
    GospodarkaOsadowa& g = projekt.Gospodarka_osadowa;
    PhosphorusPage& ph = form.phosphorus;
    UsuwanieFosforu& uf = projekt.Usuwanie_fosforu;

    // The eight coefficients that showing the page writes, with their default texts.
    struct Default {
        StepInput* input;
        const char* text;
    };
    // Rebuilt on each call, so the pointers always refer to the fields of this fixture's page.
    std::vector<Default> defaults() {
        return {{&s.rsSz, "0.375"}, {&s.rsHz, "0.6"},  {&s.rvW1, "94"},   {&s.esSbzt5, "0.400"},
                {&s.esHm, "0.3"},   {&s.esHb, "0.95"}, {&s.evW2, "99.6"}, {&s.mvW3, "95.5"}};
    }

    // The fields a step's copies write, with their texts.
    static QStringList copyTargets(const CalcStep& step) {
        // Keeps the order of step.copies, so comparing two lists checks both the texts and which
        // field each went to.
        QStringList out;
        for (const Copy& c : step.copies)
            out << c.to->text();
        return out;
    }
};

// --- Defaults ------------------------------------------------------------------------------------

// Showing the page writes the start values into the fields the program filled, never over what
// the designer typed.
TEST_F(SludgeFixture, ShowingThePageWritesTheDefaultsButNotOverTypedValues) {
    // There are two ways to reach the page, directly by showPage or through the technology page
    // and a tab change, and each must apply the same rule for defaults.
    const struct {
        const char* way;
        std::function<void(TMainForm&)> show;
    } ways[] = {
        {"program", [](TMainForm& f) { f.showPage(kSludgePage); }},
        {"tab",
         [](TMainForm& f) {
             f.showPage(kTechnologyPage);
             f.changePage(kSludgePage);
         }},
    };
    // W22 is not among the defaults; it starts at 97 and is typed to 90 here, so the test can
    // check that a typed value survives showing the page.
    StepInput& w22 = s.tsW22;
    EXPECT_EQ(w22.field.text(), u("97"));
    for (const auto& way : ways) {
        for (const Default& def : defaults()) {
            // The designer's claim is released first, so "1" counts as the program's value and
            // showing the page must overwrite it with the default.
            def.input->field.releaseDesignerValue();
            def.input->field.setText(u("1"));
        }
        type(w22, "90");
        way.show(form);
        for (const Default& def : defaults())
            EXPECT_EQ(def.input->field.text(), u(def.text)) << way.way << " " << def.text;
        EXPECT_EQ(w22.field.text(), u("90")) << way.way;
        // In the second round every default field is typed by the designer, so showing the page
        // again must keep 1.5 in each of them.
        for (const Default& def : defaults())
            type(*def.input, "1.5");
        way.show(form);
        for (const Default& def : defaults())
            EXPECT_EQ(def.input->field.text(), u("1.5")) << way.way << " " << def.text;
    }
    // The tab shows the first step of the variant's list.
    EXPECT_TRUE(s.steps.isShown(kRawSludgePanel));
    EXPECT_EQ(s.variantList().selected(), 0);
}

// --- Worked figures ------------------------------------------------------------------------------

TEST_F(SludgeFixture, SettlerVariantStepByStep) {
    // The first figure of the flows becomes Qdsr, which the page shows as 20.000 in the raw sludge
    // step.
    useModel(1, {20, 26, 1.25, 3.25});
    form.showPage(kSludgePage);
    EXPECT_EQ(s.rawSludgeQdsr().text(), u("20.000"));

    // G1 = 20 · 0.375 · 0.6
    s.rawSludge.pressCompute();
    // G1 = 20 · 0.375 · 0.6 = 4.5, shown with three decimals and copied into the inputs of the
    // raw-volume and mixed-sludge steps.
    EXPECT_EQ(line(s.rsG1), wynik("4.500"));
    EXPECT_EQ(s.rvG1.field.text(), u("4.500"));
    EXPECT_EQ(s.msG1.field.text(), u("4.500"));
    EXPECT_DOUBLE_EQ(g.Qdsr, 20);
    EXPECT_DOUBLE_EQ(g.Sz, 0.375);
    EXPECT_DOUBLE_EQ(g.hz, 0.6);
    // The record keeps the unrounded product, while the fields show 4.500.
    EXPECT_DOUBLE_EQ(g.G1, 20 * 0.375 * 0.6);

    // V1 = 4.5 / (10 · (100 − 94))
    s.rawSludgeVolume.pressCompute();
    // 100 − 94 = 6, so the divisor is 60 and 4.5 / 60 = 0.075; the value is also copied into the
    // settler-fill step.
    EXPECT_EQ(line(s.rvV1), wynik("0.075"));
    EXPECT_EQ(s.sfV1.field.text(), u("0.075"));
    EXPECT_DOUBLE_EQ(g.W1, 94);
    EXPECT_DOUBLE_EQ(g.V1, 4.5 / 60);

    // G2 = 20 · 0.4 · (1 − 0.3) · 0.95 · 0.7
    type(s.esDeltaM, "0.7");
    s.excessSludge.pressCompute();
    EXPECT_EQ(line(s.esG2), wynik("3.724"));
    EXPECT_EQ(s.evG2.field.text(), u("3.724"));
    EXPECT_EQ(s.msG2.field.text(), u("3.724"));
    EXPECT_EQ(s.tsG2.field.text(), u("3.724"));
    EXPECT_DOUBLE_EQ(g.Sbzt5, 0.4);
    EXPECT_DOUBLE_EQ(g.hm, 0.3);
    EXPECT_DOUBLE_EQ(g.hb, 0.95);
    EXPECT_DOUBLE_EQ(g.Delta_m, 0.7);
    // EXPECT_NEAR because the five-factor product 8 · 0.7 · 0.95 · 0.7 is not exactly 3.724 in
    // doubles.
    EXPECT_NEAR(g.G2, 3.724, 1e-12);

    // V2 = 3.724 / (10 · (100 − 99.6)), copied into the tank's fill time
    s.excessSludgeVolume.pressCompute();
    // 100 − 99.6 gives a divisor of about 4, so 3.724 / 4 = 0.931.
    EXPECT_EQ(line(s.evV2), wynik("0.931"));
    EXPECT_EQ(s.tfV22.field.text(), u("0.931"));
    EXPECT_DOUBLE_EQ(g.W2, 99.6);
    EXPECT_NEAR(g.V2, 0.931, 1e-9);

    // G3 = 4.5 + 3.724; V3 = 8.224 / (10 · (100 − 95.5))
    s.mixedSludge.pressCompute();
    // G3 = 4.5 + 3.724 = 8.224; 100 − 95.5 = 4.5, so V3 = 8.224 / 45 ≈ 0.18276, shown as 0.183.
    EXPECT_EQ(line(s.msG3), wynik("8.224"));
    EXPECT_EQ(s.mvG3.field.text(), u("8.224"));
    EXPECT_DOUBLE_EQ(g.G3, 8.224);
    s.mixedSludgeVolume.pressCompute();
    EXPECT_EQ(line(s.mvV3), wynik("0.183"));
    EXPECT_DOUBLE_EQ(g.W3, 95.5);
    EXPECT_NEAR(g.V3, 8.224 / 45, 1e-12);

    // tmax = 4 / 0.075
    type(s.sfV0ows, "4");
    s.settlerFill.pressCompute();
    EXPECT_EQ(line(s.sfTmax), wynik("53.333"));
    EXPECT_DOUBLE_EQ(g.V0ows, 4);
    // V1 is now the value read from the copied text 0.075 in the fill step, not the volume step's
    // own quotient.
    EXPECT_DOUBLE_EQ(g.V1, 0.075);
    EXPECT_NEAR(g.tmax, 4 / 0.075, 1e-9);
}

TEST_F(SludgeFixture, TankVariantThickenedSludgeKeepsW2) {
    // Model 11 takes the tank variant, whose fill step starts with V0zo 7.000.
    useModel(11, {20, 26, 1.25, 3.25});
    form.showPage(kSludgePage);
    EXPECT_EQ(s.tankFillV0zo().text(), u("7.000"));
    s.rawSludge.pressCompute();
    s.rawSludgeVolume.pressCompute();
    type(s.esDeltaM, "0.7");
    s.excessSludge.pressCompute();
    s.excessSludgeVolume.pressCompute();
    // Before the thickening step, the tank's V22 field still holds V2's 0.931.
    EXPECT_EQ(s.tfV22.field.text(), u("0.931"));

    // V22 = 3.724 / (10 · (100 − 97)), five decimals; it takes the tank's field from V2.
    s.thickenedSludge.pressCompute();
    // 100 − 97 = 3, so 3.724 / 30 ≈ 0.1241333 is shown as 0.12413, with five decimals instead of
    // three.
    EXPECT_EQ(line(s.tsV22), wynik("0.12413"));
    EXPECT_EQ(s.tfV22.field.text(), u("0.12413"));
    EXPECT_DOUBLE_EQ(g.W22, 97);
    EXPECT_NEAR(g.V22, 3.724 / 30, 1e-12);
    // The thickening step stores its own water content in W22 and leaves W2 as the excess-volume
    // step set it.
    EXPECT_DOUBLE_EQ(g.W2, 99.6); // V2's water content stays

    // tmax = 7 / 0.12413, the tank's volume and V22 as read
    s.tankFill.pressCompute();
    EXPECT_EQ(line(s.tfTmax), wynik("56.392"));
    EXPECT_DOUBLE_EQ(g.V0zo, 7);
    // V22 is read back from the five-decimal text, so tmax uses 0.12413: 7 / 0.12413 ≈ 56.39249,
    // shown as 56.392.
    EXPECT_DOUBLE_EQ(g.V22, 0.12413);
    EXPECT_DOUBLE_EQ(g.tmax, 7 / 0.12413);
}

TEST_F(SludgeFixture, InputsAreReadAndResultsShownByTheirRules) {
    useModel(11, {20, 26, 1.25, 3.25});
    // Most fields are read from their first 10 characters: "20.0000000|9".
    s.rawSludgeQdsr().setText(u("20.00000009"));
    s.rawSludge.pressCompute();
    EXPECT_DOUBLE_EQ(g.Qdsr, 20);
    EXPECT_EQ(line(s.rsG1), wynik("4.500"));
    // Results: three decimals cut to 10 characters, "2249999.775" -> "2249999.77".
    s.rawSludgeQdsr().setText(u("9999999"));
    s.rawSludge.pressCompute();
    EXPECT_EQ(line(s.rsG1), wynik("2249999.77"));
    EXPECT_EQ(s.rvG1.field.text(), u("2249999.77"));
    // V22 reads its fields whole.
    s.tsG2.field.setText(u("3.7240000001"));
    type(s.tsW22, "97.000000001");
    s.thickenedSludge.pressCompute();
    EXPECT_DOUBLE_EQ(g.G2, 3.7240000001);
    EXPECT_DOUBLE_EQ(g.W22, 97.000000001);
    // A tie in the third decimal is decided on the exact double: 0.958 / 4.0000000000000057
    // is just below 0.2395.
    s.evG2.field.setText(u("0.958"));
    s.excessSludgeVolume.pressCompute();
    EXPECT_EQ(line(s.evV2), wynik("0.239"));
}

// --- Errors --------------------------------------------------------------------------------------

TEST_F(SludgeFixture, ZeroDivisorKeepsEverythingOfTheStep) {
    useModel(11, {20, 26, 1.25, 3.25});
    // Both messages appear only in the failure output; the check itself goes through
    // reportsDivision, so either message passes for any case.
    const auto dbz = QString::fromLatin1(kDivisionByZero);
    const auto inv = QString::fromLatin1(kInvalidOperation);
    struct Case {
        const char* name;
        CalcStep* step;
        StepInput* dividendInput;
        StepInput* divisorInput; // the input the divisor is computed from
        const char* dividend;    // the text of the dividend's input
        const char* divisor;     // the text of the divisor's input
        QString error;
    };
    // A water content of 100 makes 10 · (100 − W) zero; a zero dividend over a zero divisor gives
    // the invalid-operation case; the tank's "0.000" reads as zero.
    const Case cases[] = {
        {"V1", &s.rawSludgeVolume, &s.rvG1, &s.rvW1, "4.500", "100", dbz},
        {"V1 0/0", &s.rawSludgeVolume, &s.rvG1, &s.rvW1, "0", "100", inv},
        {"V2", &s.excessSludgeVolume, &s.evG2, &s.evW2, "3.724", "100", dbz},
        {"V22", &s.thickenedSludge, &s.tsG2, &s.tsW22, "3.724", "100", dbz},
        {"V3", &s.mixedSludgeVolume, &s.mvG3, &s.mvW3, "8.224", "100", dbz},
        {"settler fill", &s.settlerFill, &s.sfV0ows, &s.sfV1, "4", "0", dbz},
        {"settler fill 0/0", &s.settlerFill, &s.sfV0ows, &s.sfV1, "0", "0", inv},
        {"tank fill", &s.tankFill, &s.tfV0zo, &s.tfV22, "7", "0.000", dbz},
    };
    for (const Case& c : cases) {
        // A computation first, so that there is something to keep.
        c.dividendInput->field.setText(u("1"));
        c.divisorInput->field.setText(u("50"));
        c.step->pressCompute();
        // A full copy of the record; recordDifferences must then report no field changed by the
        // failed press.
        const TProjekt before = projekt;
        const QString resultBefore = line(c.step->mainResult());
        const QStringList copiesBefore = copyTargets(*c.step);

        c.dividendInput->field.setText(u(c.dividend));
        c.divisorInput->field.setText(u(c.divisor));
        // errorOf captures the message raised by the press, so the loop carries on to the next
        // case.
        const QString error = errorOf([&] { c.step->pressCompute(); });
        EXPECT_TRUE(reportsDivision(error))
            << c.name << ": " << error.toStdString() << " (" << c.error.toStdString() << ")";
        EXPECT_EQ(tv::testing::recordDifferences(before, projekt), QStringList()) << c.name;
        EXPECT_EQ(line(c.step->mainResult()), resultBefore) << c.name;
        EXPECT_EQ(copyTargets(*c.step), copiesBefore) << c.name;
        // A failed press leaves the step not computed, so a following "Dalej >" would not move on.
        EXPECT_FALSE(c.step->computedNow()) << c.name;
    }
}

TEST_F(SludgeFixture, EmptyGrowthRaisesAndKeepsG2) {
    useModel(1, {20, 26, 1.25, 3.25});
    type(s.esDeltaM, "0.7");
    s.excessSludge.pressCompute();
    const TProjekt before = projekt;
    // An empty Δm raises an error of its own, which names Δm, instead of reading as zero and
    // dividing.
    type(s.esDeltaM, "");
    const QString error = errorOf([&] { s.excessSludge.pressCompute(); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QString::fromLatin1(kDivisionByZero));
    EXPECT_TRUE(error.contains(u("Δm"))) << error.toStdString();
    EXPECT_EQ(tv::testing::recordDifferences(before, projekt), QStringList());
    EXPECT_EQ(line(s.esG2), wynik("3.724"));
    // The three copies from the earlier press, into the fields evG2, msG2 and tsG2, keep 3.724.
    EXPECT_EQ(copyTargets(s.excessSludge), QStringList({u("3.724"), u("3.724"), u("3.724")}));
    // "Dalej >" raises the same way and stays on the step.
    form.flows.nhHourly.typeText(u("2"));
    s.showStep(kExcessSludgePanel);
    EXPECT_FALSE(errorOf([&] { s.excessSludge.pressNext(); }).isEmpty());
    EXPECT_TRUE(s.steps.isShown(kExcessSludgePanel));
}

// --- The variant and the way through the page ----------------------------------------------------

TEST_F(SludgeFixture, TheChosenModelDecidesTheList) {
    // None means the denitrification question is not asked for that flow.
    enum Answer { None, No, Yes };
    const struct {
        double qdsr;
        Answer answer;
        int model;
        bool tank; // the catalogue gives the model a sludge tank ZO
    } cases[] = {
        {0.9, None, 1, false}, {1.5, None, 2, false}, {2.5, None, 3, false}, {4, None, 4, false},
        {7, No, 5, false},     {7, Yes, 6, true},     {10, No, 7, false},    {10, Yes, 8, true},
        {15, No, 9, true},     {15, Yes, 10, true},   {20, Yes, 11, true},   {20, No, 12, true},
        {28, Yes, 13, true},   {0.9, None, 1, false},
    };
    const QString tankLast = u("   - Czas wypełniania zbiornika osadu ZO");
    const QString settlerLast = u("   - Czas wypełnienia komór OWs");
    for (const auto& c : cases) {
        // All four flow figures scale with Qdsr, so the plant chosen depends on Qdsr and on the
        // answer.
        setFlows({c.qdsr, 1.3 * c.qdsr, c.qdsr / 16, 2.6 * c.qdsr / 16});
        form.flows.selectPlant();
        if (c.answer != None)
            form.flows.chooseDenitrification(c.answer == Yes);
        // ASSERT stops the test at the first wrong model, because the later checks for that case
        // would be meaningless.
        ASSERT_EQ(d.NrZbiornika, c.model) << c.qdsr;
        EXPECT_EQ(s.tankVariant(), c.tank) << c.model;
        EXPECT_EQ(s.tankZoList.visible(), c.tank) << c.model;
        EXPECT_EQ(s.mixedSludgeList.visible(), !c.tank) << c.model;
        const StepList& list = s.variantList();
        // The last case goes back to model 1 after the tank models, so it checks that the settler
        // list comes back.
        EXPECT_EQ(&list, c.tank ? &s.tankZoList : &s.mixedSludgeList) << c.model;
        EXPECT_EQ(list.entry(list.count() - 1), c.tank ? tankLast : settlerLast) << c.model;
    }
}

TEST_F(SludgeFixture, NextLeadsThroughTheVariantToThePhosphorusPage) {
    const struct {
        int model;
        std::vector<int> panels; // shown after each "Dalej >", from G1 on
    } variants[] = {
        {1,
         {kRawSludgeVolumePanel, kExcessSludgePanel, kExcessSludgeVolumePanel, kMixedSludgePanel,
          kMixedSludgeVolumePanel, kSettlerFillPanel}},
        {11,
         {kRawSludgeVolumePanel, kExcessSludgePanel, kExcessSludgeVolumePanel,
          kThickenedSludgePanel, kTankFillPanel}},
    };
    for (const auto& v : variants) {
        // A fresh form for each variant keeps panel state from the previous variant out of the
        // walk.
        TMainForm f{QDate(2026, 12, 14)};
        f.projekt.Dobor_oczyszczalni.Q_d_sr = 20;
        f.projekt.Dobor_oczyszczalni.NrZbiornika = v.model;
        f.flows.seedLaterSteps(FlowsPage::SeedVariant::AfterSelect);
        f.sludge.showVariantList();
        // Nh and Δm are filled in advance, so "Dalej >" on the excess-sludge step can move on.
        f.flows.nhHourly.typeText(u("2"));
        SludgePage& page = f.sludge;
        page.deltaM().typeText(u("0.7"));
        f.openSludgePage(true);
        ASSERT_TRUE(page.steps.isShown(kRawSludgePanel));

        // The table is indexed by panel number, so every panel id on the page must be below 30.
        std::vector<CalcStep*> byPanel(30, nullptr);
        for (CalcStep* step : page.allSteps())
            byPanel[static_cast<size_t>(step->panel)] = step;
        int k = 0;
        for (int panel : v.panels) {
            // Each press goes to the step of the panel shown now, and the side list's selection
            // must follow one row per step.
            byPanel[static_cast<size_t>(page.steps.current())]->pressNext();
            EXPECT_EQ(page.steps.current(), panel) << v.model;
            EXPECT_EQ(page.variantList().selected(), ++k) << v.model;
        }
        // Leaving for the phosphorus page must scroll the window to its top, which this count
        // shows.
        const int scrolls = f.scrollTop.count();
        byPanel[static_cast<size_t>(page.steps.current())]->pressNext();
        EXPECT_EQ(f.pages.current(), kPhosphorusPage) << v.model;
        EXPECT_EQ(f.phosphorus.steps.current(), kDosePanel) << v.model;
        EXPECT_EQ(f.phosphorus.sideList.selected(), 0) << v.model;
        EXPECT_GT(f.scrollTop.count(), scrolls) << v.model;
    }
}

TEST_F(SludgeFixture, ExcessSludgeMovesOnWithNhAndAMassAboveZero) {
    useModel(1, {20, 26, 1.25, 3.25});
    s.showVariantList();
    const struct {
        const char* nh;
        const char* deltaM;
        int panel;
    } cases[] = {
        {"", "0.7", kExcessSludgePanel},
        {"2", "0", kExcessSludgePanel},
        {"2", "-0.7", kExcessSludgePanel},
        {"2", "0.7", kExcessSludgeVolumePanel},
    };
    // An empty Nh, or a Δm of zero or less, keeps the step on its panel; only the last case moves
    // on.
    for (const auto& c : cases) {
        s.showStep(kExcessSludgePanel);
        form.flows.nhHourly.typeText(u(c.nh));
        type(s.esDeltaM, c.deltaM);
        s.excessSludge.pressNext();
        // The press still computes G2 even when it does not move on.
        EXPECT_TRUE(s.excessSludge.computedNow()) << c.nh << " " << c.deltaM;
        EXPECT_EQ(s.steps.current(), c.panel) << c.nh << " " << c.deltaM;
    }
}

TEST_F(SludgeFixture, ResultsNotAboveZeroStay) {
    useModel(1, {20, 26, 1.25, 3.25});
    s.showVariantList();
    form.showPage(kSludgePage);
    // V1 below zero with more than 100 % of water.
    s.showStep(kRawSludgeVolumePanel);
    s.rvG1.field.setText(u("4.500"));
    // 100 − 101 = −1, so V1 = 4.5 / −10 = −0.450; that is not above zero, so the step stays.
    type(s.rvW1, "101");
    s.rawSludgeVolume.pressNext();
    EXPECT_EQ(line(s.rvV1), wynik("-0.450"));
    EXPECT_TRUE(s.steps.isShown(kRawSludgeVolumePanel));
    // A fill time of 0 stays on the page, and the window still scrolls to its top.
    s.showStep(kSettlerFillPanel);
    // 0 / 0.075 = 0 gives a fill time that is not above zero, so the page is not left.
    type(s.sfV0ows, "0");
    s.sfV1.field.setText(u("0.075"));
    const int scrolls = form.scrollTop.count();
    s.settlerFill.pressNext();
    EXPECT_EQ(line(s.sfTmax), wynik("0.000"));
    EXPECT_EQ(form.pages.current(), kSludgePage);
    EXPECT_TRUE(s.steps.isShown(kSettlerFillPanel));
    EXPECT_GT(form.scrollTop.count(), scrolls);
}

TEST_F(SludgeFixture, BackLeadsToTheStepBefore) {
    struct Case {
        int model;
        CalcStep* step;
        int panel;
    };
    const Case cases[] = {
        {1, &s.rawSludgeVolume, kRawSludgePanel},
        {1, &s.excessSludge, kRawSludgeVolumePanel},
        {1, &s.excessSludgeVolume, kExcessSludgePanel},
        {1, &s.mixedSludge, kExcessSludgeVolumePanel},
        {1, &s.mixedSludgeVolume, kMixedSludgePanel},
        {1, &s.settlerFill, kMixedSludgeVolumePanel},
        {11, &s.thickenedSludge, kExcessSludgeVolumePanel},
        {11, &s.tankFill, kThickenedSludgePanel},
    };
    for (const Case& c : cases) {
        // The model is set directly, and showVariantList rebuilds the list that "< Wstecz" walks.
        d.NrZbiornika = c.model;
        s.showVariantList();
        s.showStep(c.step->panel);
        c.step->pressBack();
        EXPECT_EQ(s.steps.current(), c.panel) << c.step->title.toStdString();
    }
    // The first step goes back to the secondary settler's solids load.
    form.showPage(kSludgePage);
    s.rawSludge.pressBack();
    EXPECT_EQ(form.pages.current(), kTechnologyPage);
    EXPECT_EQ(tech.secondarySettlerList.selected(), 3);
    EXPECT_TRUE(tech.steps.isShown(kSolidsLoadPanel));
}

TEST_F(SludgeFixture, GrowthFieldTakesDeltaXiWithTheChamberOrOpensTheTable) {
    useModel(11, {20, 26, 1.25, 3.25});
    StepInput& growth = s.esDeltaM;
    // Without the chamber the designer reads Δm from the table, which opens beside the field.
    type(growth, "0.5");
    growth.onEnter();
    EXPECT_EQ(growth.field.text(), u("0.5"));
    EXPECT_TRUE(s.growthTable.panel.visible());
    EXPECT_TRUE(s.growthTable.caption.visible());
    growth.onLeave();
    EXPECT_FALSE(s.growthTable.panel.visible());
    EXPECT_FALSE(s.growthTable.caption.visible());

    // With it, Δm is the reactor's ΔXi, over whatever was typed.
    d.KomoraDN = true;
    tech.reactor.esDeltaXi.field.typeText(u("0.8"));
    type(growth, "0.5");
    growth.onEnter();
    EXPECT_EQ(growth.field.text(), u("0.8"));
    EXPECT_FALSE(s.growthTable.panel.visible());
    s.excessSludge.pressCompute(); // 20 · 0.4 · 0.7 · 0.95 · 0.8
    EXPECT_EQ(line(s.esG2), wynik("4.256"));
}

TEST_F(SludgeFixture, AerationChamberShowsItsSludgeLoadBesideG2) {
    useModel(7, {20, 26, 1.25, 3.25}); // Vktcz 12 m3
    // Before the aeration chamber's load is computed, the label shows only its primed prefix.
    EXPECT_EQ(s.excessSludgeAsr.text(), u("A'.sr. = "));
    tech.aerationList.selectAndPerform(1);
    tech.slLsrd.field.setText(u("8.000"));
    tech.slLmaxd.field.setText(u("10.400"));
    tech.sludgeLoad.pressCompute(); // 8 / (12 · 3.5) = 0.190476
    // 8 / 42 ≈ 0.190476 is shown with three decimals, and the label loses its prime.
    EXPECT_EQ(s.excessSludgeAsr.text(), u("A.sr. = 0.190"));
}

// --- Phosphorus ----------------------------------------------------------------------------------

TEST_F(SludgeFixture, CoagulantDoseFromTheFormTexts) {
    // The dose step's "Dalej >" is hidden until a first compute, so the press does nothing.
    EXPECT_FALSE(ph.dose.nextButton.visible());
    ph.dose.pressNext(); // nothing computed yet
    EXPECT_TRUE(ph.steps.isShown(kDosePanel));

    // DPIX = (20 − 5) · 2.7 · (1 − 0.3) · 1.3 / 0.12
    ph.dose.pressCompute();
    EXPECT_EQ(line(ph.doseDPIX), wynik("307.125"));
    EXPECT_NEAR(uf.DPIX, 307.125, 1e-9);
    // The record stores the concentrations and kn as the form's texts, not as numbers.
    EXPECT_EQ(uf.Sps, u("20"));
    EXPECT_EQ(uf.Spo, u("5"));
    EXPECT_EQ(uf.kn, u("1.3"));
    EXPECT_EQ(ph.amountDPIX.field.text(), u("307.125"));
    EXPECT_TRUE(ph.dose.nextButton.visible());

    // "Dalej >" moves on by the dose computed last, without computing again.
    ph.Sps().setText(u("30"));
    ph.dose.pressNext();
    EXPECT_TRUE(ph.steps.isShown(kAmountPanel));
    EXPECT_EQ(ph.sideList.selected(), 1);
    EXPECT_NEAR(uf.DPIX, 307.125, 1e-9);
    EXPECT_EQ(line(ph.doseDPIX), wynik("307.125"));
    EXPECT_EQ(ph.amountDPIX.field.text(), u("307.125"));

    // A long dose is shown in full.
    ph.Sps().setText(u("2000000"));
    ph.dose.pressCompute(); // 1999995 · 1.89 · 1.3 / 0.12
    // The twelve-character dose is shown without being cut to 10 characters, both in the line and
    // in the amount step's field.
    EXPECT_EQ(line(ph.doseDPIX), wynik("40949897.625"));
    EXPECT_EQ(ph.amountDPIX.field.text(), u("40949897.625"));

    // No dose above zero (Spo above Sps): "Dalej >" stays.
    ph.sideList.selectAndPerform(0);
    ph.Sps().setText(u("5"));
    ph.Spo().setText(u("20"));
    ph.dose.pressCompute();
    EXPECT_EQ(line(ph.doseDPIX), wynik("-307.125"));
    ph.dose.pressNext();
    EXPECT_TRUE(ph.steps.isShown(kDosePanel));
}

TEST_F(SludgeFixture, CoagulantAmountAndSummaryRow) {
    const struct {
        int model;
        double qdsr;
        const char* qpix;
        const char* row;
    } cases[] = {
        {1, 10, "3071.250",
         "KLAROVIT KV-1     10.000    307.125    3071.250 g/d  nP1     Nastawa   325.600"},
        {13, 28, "8599.500",
         "KLAROVIT KV-200 DN     28.000    307.125    8599.500 g/d  nP1     Nastawa   116.286"},
        // No daily amount: no consumption time, and nothing raised.
        {1, 0, "0.000", "KLAROVIT KV-1     0.000    307.125    0.000 g/d  nP1     Nastawa   "},
        // No model: the name's cell is its five spaces.
        {-1, 10, "3071.250", "     10.000    307.125    3071.250 g/d  nP1     Nastawa   325.600"},
    };
    // The dose of 307.125 is computed once and the step moves on; each case then sets the model
    // and Qdsr directly.
    ph.dose.pressCompute();
    ph.dose.pressNext();
    for (const auto& c : cases) {
        d.NrZbiornika = c.model;
        d.Q_d_sr = c.qdsr;
        // An empty error shows that nothing was raised, even for Qdsr 0.
        EXPECT_EQ(errorOf([&] { ph.amount.pressCompute(); }), QString()) << c.row;
        EXPECT_EQ(line(ph.amountQPIX), wynik(c.qpix));
        // QPIX = DPIX · Qdsr, e.g. 307.125 · 10 = 3071.25.
        EXPECT_NEAR(uf.QPIX, 307.125 * c.qdsr, 1e-9);
        EXPECT_TRUE(ph.summaryHeader.visible());
        EXPECT_EQ(ph.summaryHeader.text(),
                  u("Oczyszczalnia | Qśr.d  | DPIX  | QPIX  | nP1  | Nastawa | Czas zużycia"));
        EXPECT_TRUE(ph.summaryRow.visible());
        EXPECT_EQ(ph.summaryRow.text(), u(c.row));
        EXPECT_TRUE(ph.closingPanel.visible());

        // The closing "Dalej >": the documents page.
        const int scrolls = form.scrollTop.count();
        // The closing "Dalej >" opens the documents page, hides the closing panel and scrolls to
        // the top.
        ph.leaveClosing();
        EXPECT_EQ(form.pages.current(), kDocumentsPage);
        EXPECT_FALSE(ph.closingPanel.visible());
        EXPECT_GT(form.scrollTop.count(), scrolls);
    }
    // Going back from the closing panel returns to the dose step, with the side list at row 0.
    ph.backFromClosing();
    EXPECT_TRUE(ph.steps.isShown(kDosePanel));
    EXPECT_EQ(ph.sideList.selected(), 0);
}

TEST_F(SludgeFixture, DoseBackShowsTheLastSludgeStepOfTheVariant) {
    const struct {
        int model;
        int panel;
        int row;
    } cases[] = {{1, kSettlerFillPanel, 6}, {5, kSettlerFillPanel, 6}, {11, kTankFillPanel, 5}};
    for (const auto& c : cases) {
        d.NrZbiornika = c.model;
        s.showVariantList();
        form.openPhosphorusPage();
        ph.dose.pressBack();
        EXPECT_EQ(form.pages.current(), kSludgePage);
        EXPECT_EQ(s.steps.current(), c.panel) << c.model;
        EXPECT_EQ(s.variantList().selected(), c.row) << c.model;
    }
}

TEST_F(SludgeFixture, PhosphorusRowSeedsTheDoseConcentrations) {
    EXPECT_EQ(ph.Sps().text(), u("20"));
    pollutants.leaveLoadsStep();
    // Four computes step the efficiency list down to the phosphorus row, and the ASSERT makes sure
    // of it before typing.
    for (int i = 0; i < 4; ++i)
        pollutants.efficiency.pressCompute();
    ASSERT_EQ(pollutants.efficiencyRows.selected(), static_cast<int>(Fosfor));
    pollutants.Spi.field.typeText(u("12"));
    pollutants.efficiency.pressCompute(); // 58 % asks for PIX
    // Computing alone does not touch Sps; the advice must be applied first.
    EXPECT_EQ(ph.Sps().text(), u("20"));
    pollutants.applyAdvice();
    // The applied advice writes Sps with three decimals and Spo with two.
    EXPECT_EQ(ph.Sps().text(), u("12.000"));
    EXPECT_EQ(ph.Spo().text(), u("5.00"));
    // (12 − 5) · 1.89 = 13.23, · 1.3 = 17.199, / 0.12 = 143.325.
    ph.dose.pressCompute(); // (12 − 5) · 1.89 · 1.3 / 0.12
    EXPECT_EQ(line(ph.doseDPIX), wynik("143.325"));
    EXPECT_EQ(uf.Sps, u("12.000"));

    // The start values.
    pollutants.efficiencyRows.selectAndPerform(Fosfor);
    pollutants.Spi.field.typeText(u("20"));
    // Once the advice has been applied, computing the row again writes Sps without another
    // applyAdvice.
    pollutants.efficiency.pressCompute();
    EXPECT_EQ(ph.Sps().text(), u("20.000"));
    EXPECT_EQ(ph.Spo().text(), u("5.00"));
}

} // namespace
