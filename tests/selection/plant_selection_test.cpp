/*
 * Checks how "Dobierz" (selectPlant) picks a model from the mean daily flow Q_d_sr, and how the
 * answer to the denitrification question settles the choice. kCases pin, at each flow bound, the
 * model, the DN chamber and tank ZO flags, whether the question or the continue button shows, and
 * the result text. The other tests cover a failed answer that keeps the model, a new selection
 * that undoes what an earlier answer set, the fields seeded on other pages, and a recalculation
 * run that the answer carries on or ends.
 */
#include "core/errors.h"
#include "fixture.h"

#include <vector>

using namespace tv;
using tv::testing::FlowsFixture;

namespace {

// None leaves the question unanswered; only its visibility is then checked.
enum class Answer { None, Tak, Nie };

// One selection per row: the flow and answer in, the expected state out. A model of -1 means no
// model was chosen.
struct Case {
    double qdsr;
    Answer answer;
    int model;
    bool komoraDN;
    bool zbiornikZO;
    bool question;
    bool continueShown; // "Dalsze obliczenia"
    const char* result;
};

// clang-format off
const Case kCases[] = {
    {0.9,   Answer::None, 1,  false, false, false, true,  "Dobrany model to: KLAROVIT KV-1"},
    {1.0,   Answer::None, 2,  false, false, false, true,  "Dobrany model to: KLAROVIT KV-2"},
    {4.99,  Answer::None, 4,  false, false, false, true,  "Dobrany model to: KLAROVIT KV-4"},
    {5.0,   Answer::None, 5,  false, false, true,  false, "Dobrany model to: KLAROVIT KV-50"},
    {20,    Answer::None, 11, false, false, true,  false, "Dobrany model to: KLAROVIT KV-160 DN"},
    {20,    Answer::Tak,  11, true,  false, false, true,  "Dobrany model to: KLAROVIT KV-160 DN"},
    {20,    Answer::Nie,  12, false, true,  false, true,  "Dobrany model to: KLAROVIT KV-150"},
    {8.9,   Answer::Tak,  6,  true,  false, false, true,  "Dobrany model to: KLAROVIT KV-50 DN"},
    {17.9,  Answer::Tak,  10, true,  false, false, true,  "Dobrany model to: KLAROVIT KV-110 DN"},
    {18,    Answer::Tak,  11, true,  false, false, true,  "Dobrany model to: KLAROVIT KV-160 DN"},
    {31.99, Answer::Tak,  13, true,  false, false, true,  "Dobrany model to: KLAROVIT KV-200 DN"},
    {15,    Answer::Nie,  9,  false, true,  false, true,  "Dobrany model to: KLAROVIT KV-100"},
    {6,     Answer::Nie,  5,  false, false, false, true,  "Dobrany model to: KLAROVIT KV-50"},
    {25,    Answer::Nie,  11, false, false, false, true,  "Nie udalo się dobrac odpowiedniego typu oczyszczalni."},
    {32,    Answer::None, -1, false, false, false, false, "Nie udalo się dobrac odpowiedniego zbiornika. Zmień dane."},
};
// clang-format on

} // namespace

// From the rows: below 5.0 m3/d models 1, 2 and 4 are chosen outright with continue shown. From
// 5.0 the question shows and continue waits. "Tak" picks a DN model: 8.9 → 6, 17.9 → 10, 18 → 11,
// 31.99 → 13. "Nie" picks one without DN: 15 → 9 and 20 → 12, both with tank ZO, and 6 → 5 without
// it. At 25 no such model exists, so 11 stays and the failure text shows. At 32 no tank is found
// at all.
TEST_F(FlowsFixture, ModelScanAtEachBound) {
    for (const Case& c : kCases) {
        // A fresh form per row keeps earlier answers from carrying over.
        TMainForm fresh{QDate(2026, 12, 14)};
        DoborOczyszczalni& dd = fresh.projekt.Dobor_oczyszczalni;
        dd.Q_d_sr = c.qdsr;
        fresh.flows.selectPlant();
        // Dobierz moves the stage to Selecting whatever it finds, including no model.
        EXPECT_EQ(fresh.projekt.Krok_obliczen, CalcStage::Selecting);
        if (c.answer == Answer::None)
            EXPECT_EQ(fresh.flows.questionPanel.visible(), c.question) << c.qdsr;
        else
            fresh.flows.chooseDenitrification(c.answer == Answer::Tak);
        EXPECT_EQ(dd.NrZbiornika, c.model) << c.qdsr;
        EXPECT_EQ(dd.KomoraDN, c.komoraDN) << c.qdsr;
        EXPECT_EQ(dd.ZbiornikOsaduZO, c.zbiornikZO) << c.qdsr;
        EXPECT_EQ(fresh.flows.continueButton.visible(), c.continueShown) << c.qdsr;
        EXPECT_EQ(fresh.flows.selectionResult.text(), QString::fromUtf8(c.result)) << c.qdsr;
    }
}

TEST_F(FlowsFixture, FailedAnswerKeepsTheSelectedModel) {
    // At 25 m3/d, model 11 is picked and "Nie" finds no model without DN. Model 11 is kept, and
    // later fields are still seeded from it ("12.000").
    d.Q_d_sr = 25;
    page.selectPlant();
    EXPECT_EQ(d.NrZbiornika, 11);
    page.chooseDenitrification(false);
    EXPECT_EQ(d.NrZbiornika, 11);
    EXPECT_EQ(page.selectionResult.text(),
              QStringLiteral("Nie udalo się dobrac odpowiedniego typu oczyszczalni."));
    // The remaining steps still run with the kept model.
    EXPECT_EQ(form.technology.slVknSr.field.text(), QStringLiteral("12.000"));
}

TEST_F(FlowsFixture, NewSelectionResetsTheSludgeTankFlag) {
    // "Nie" at 15 sets the tank ZO flag. A new selection at 6 answered "Nie" gives model 5, and
    // the flag is cleared.
    d.Q_d_sr = 15;
    page.selectPlant();
    page.chooseDenitrification(false);
    EXPECT_TRUE(d.ZbiornikOsaduZO);
    d.Q_d_sr = 6;
    page.selectPlant();
    page.chooseDenitrification(false);
    EXPECT_EQ(d.NrZbiornika, 5);
    EXPECT_FALSE(d.ZbiornikOsaduZO);
}

TEST_F(FlowsFixture, ContinueIsOfferedOnlyWhenTheSelectionIsComplete) {
    // 0.9 m3/d picks model 1 with continue shown at once. At 6 the question replaces it, and "Nie"
    // brings it back. Selecting again asks again. Going back to 0.9 closes the open question.
    d.Q_d_sr = 0.9;
    page.selectPlant();
    EXPECT_EQ(d.NrZbiornika, 1);
    EXPECT_TRUE(page.continueButton.visible());

    d.Q_d_sr = 6;
    page.selectPlant(); // the small plant's button does not stay
    EXPECT_EQ(d.NrZbiornika, 5);
    EXPECT_TRUE(page.questionPanel.visible());
    EXPECT_FALSE(page.continueButton.visible());

    page.chooseDenitrification(false);
    EXPECT_FALSE(page.questionPanel.visible());
    EXPECT_TRUE(page.continueButton.visible());

    page.selectPlant(); // asks again
    EXPECT_FALSE(page.continueButton.visible());
    d.Q_d_sr = 0.9;
    page.selectPlant(); // the open question goes with the selection that asked it
    EXPECT_FALSE(page.questionPanel.visible());
    EXPECT_TRUE(page.continueButton.visible());
}

// Whatever the previous answer showed or set, a new "Dobierz" of a small plant starts clean.
TEST_F(FlowsFixture, NewSelectionUndoesThePreviousAnswer) {
    const struct {
        double qdsr;
        bool withDN;
    } previous[] = {{15, false}, {20, true}};
    // Rows set up either the tank ZO flag ("Nie" at 15) or the DN state ("Tak" at 20) before a
    // small plant is selected.
    for (const auto& c : previous) {
        TMainForm fresh{QDate(2026, 12, 14)};
        DoborOczyszczalni& dd = fresh.projekt.Dobor_oczyszczalni;
        dd.Q_d_sr = c.qdsr;
        fresh.flows.selectPlant();
        fresh.flows.chooseDenitrification(c.withDN);
        // "Nie" at 15 gives the tank ZO; "Tak" swaps the aeration list for the tank list.
        ASSERT_TRUE(c.withDN ? fresh.sludge.tankZoList.visible() : dd.ZbiornikOsaduZO) << c.qdsr;

        // 2.5 m3/d picks model 3 without a question. Both flags clear, the aeration list returns
        // and the tank list hides.
        dd.Q_d_sr = 2.5;
        fresh.flows.selectPlant();
        EXPECT_EQ(dd.NrZbiornika, 3) << c.qdsr;
        EXPECT_FALSE(dd.ZbiornikOsaduZO) << c.qdsr;
        EXPECT_FALSE(dd.KomoraDN) << c.qdsr;
        EXPECT_TRUE(fresh.technology.aerationList.visible()) << c.qdsr;
        EXPECT_FALSE(fresh.sludge.tankZoList.visible()) << c.qdsr;

        // Continuing afterwards shows the mixed sludge list, so the earlier answer's tank list
        // does not come back.
        fresh.flows.continueCalculations();
        EXPECT_TRUE(fresh.sludge.mixedSludgeList.visible()) << c.qdsr;
        EXPECT_FALSE(fresh.sludge.tankZoList.visible()) << c.qdsr;
    }
}

// selections lists each "Dobierz" in order, so a flow can follow an earlier choice. A DN model
// fits at 6 and 31, not for models 1 and 4. At 40 after 20, model 11 is kept but no DN model takes
// 40.
TEST_F(FlowsFixture, DenitrificationModelFitsTheFlowAndTheSelectedModel) {
    const struct {
        std::vector<double> selections; // Qd,śr of each "Dobierz", in order
        int model;
        bool fits;
    } cases[] = {
        {{0.9}, 1, false}, // models 1..4 have no variant with a chamber DN
        {{4.99}, 4, false}, {{6}, 5, true},
        {{31}, 13, true},   {{20, 40}, 11, false}, // model 11 kept, but no DN model takes 40
    };
    for (const auto& c : cases) {
        TMainForm fresh{QDate(2026, 12, 14)};
        for (double q : c.selections) {
            fresh.projekt.Dobor_oczyszczalni.Q_d_sr = q;
            fresh.flows.selectPlant();
        }
        // q only labels failure messages.
        const double q = c.selections.back();
        EXPECT_EQ(fresh.projekt.Dobor_oczyszczalni.NrZbiornika, c.model) << q;
        EXPECT_EQ(fresh.flows.denitrificationModelFits(), c.fits) << q;
    }
}

TEST_F(FlowsFixture, NoModelEverChosenSeedsNothing) {
    // 40 m3/d is above every model: no model, no question, no continue, and no field seeded.
    d.Q_d_sr = 40;
    page.selectPlant();
    EXPECT_EQ(d.NrZbiornika, -1);
    EXPECT_FALSE(page.questionPanel.visible());
    EXPECT_FALSE(page.continueButton.visible());
    EXPECT_TRUE(form.technology.slZSr.field.text().isEmpty());
    EXPECT_TRUE(form.technology.ftVp.field.text().isEmpty());
}

TEST_F(FlowsFixture, TooLargeFlowAfterAModelKeepsItAndAsksAgain) {
    // 40 m3/d after a "Tak" keeps model 11, clears the DN chamber flag and asks again.
    d.Q_d_sr = 20;
    page.selectPlant();
    page.chooseDenitrification(true);
    d.Q_d_sr = 40;
    page.selectPlant();
    EXPECT_EQ(d.NrZbiornika, 11);
    EXPECT_FALSE(d.KomoraDN);
    EXPECT_TRUE(page.questionPanel.visible());
    EXPECT_FALSE(page.continueButton.visible());
}

TEST_F(FlowsFixture, DobierzSeedsSmallModelsAtOnceWithFlowsCutToTenCharacters) {
    // Model 1 needs no answer, so Dobierz seeds every field at once. Flows are cut to ten
    // characters: Q_h_sr 1234567.891 shows as "1234567.89", while smaller flows keep three
    // decimals ("0.900", "1.350", "2.500").
    d.Q_d_sr = 0.9;
    d.Q_d_max = 1.35;
    d.Q_h_sr = 1234567.891;
    d.Q_h_max = 2.5;
    page.selectPlant();
    const TechnologyPage& t = form.technology;
    SludgePage& s = form.sludge;
    EXPECT_EQ(form.pollutants.balanceTypeLine.text(),
              QStringLiteral("   TYP OCZYSZCZALNI: KLAROVIT KV-1"));
    EXPECT_EQ(page.drawing.text(),
              QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-1.wmf"));
    EXPECT_TRUE(page.drawingPanel.visible());
    EXPECT_TRUE(page.continueButton.visible());

    // seeds holds references, so each check reads the live field.
    const struct {
        const Field& field;
        const char* text;
    } seeds[] = {
        {t.ftVp.field, "0.850"},
        {t.ftQh.field, "1234567.89"},
        {t.soQsrh.field, "1234567.89"},
        {t.stQsrh.field, "1234567.89"},
        {t.suQsrh.field, "1234567.89"},
        {t.hlQh.field, "2.500"},
        {t.atQdmax.field, "1.350"},
        {t.atQdsr.field, "0.900"},
        {s.rawSludgeQdsr(), "0.900"},
        {s.excessSludgeQsrd(), "0.900"},
        {t.slLsrd.field, "0"},
        {t.slZSr.field, "3.5"},
        {t.soZ.field, "3.5"},
        {t.ucZ.field, "3.5"},
        {t.ucNh.field, "1.3"},
        {t.ucK.field, "2.2"},
        {t.adK.field, "3.5"},
        {t.stVowtcz.field, "0.600"},
        {t.suAp.field, "0.502"},
        {t.soAp.field, "0.502"},
        {t.slVknSr.field, "1.100"},
        {t.slVknMax.field, "1.100"},
        {t.atVknSr.field, "1.100"},
        {t.atVknMin.field, "1.100"},
        {t.adH.field, "1.180"},
        {s.tankFillV0zo(), "0.000"},
        {s.settlerFillV0ows(), "0.450"},
    };
    for (const auto& seed : seeds)
        EXPECT_EQ(seed.field.text(), QString::fromLatin1(seed.text)) << seed.text;
}

TEST_F(FlowsFixture, AnswerSeedsTheChosenModelWithUncutFlows) {
    // At 20 m3/d some fields already take model 11's values ("4.000") while others wait for the
    // answer, and the drawing stays hidden.
    d.Q_d_sr = 20;
    d.Q_h_sr = 1234567.891;
    page.selectPlant();
    EXPECT_EQ(form.technology.ftVp.field.text(), QStringLiteral("4.000")); // from model 11
    EXPECT_TRUE(form.technology.slZSr.field.text().isEmpty());             // waits for the answer
    EXPECT_FALSE(page.drawingPanel.visible());

    // "Nie" picks model 12 and seeds flows uncut: "1234567.891" keeps all eleven characters,
    // unlike the direct seeding of a small model.
    page.chooseDenitrification(false);
    EXPECT_EQ(form.technology.ftQh.field.text(), QStringLiteral("1234567.891"));
    EXPECT_EQ(form.technology.slVknSr.field.text(), QStringLiteral("22.000")); // model 12
    EXPECT_EQ(form.sludge.tankFillV0zo().text(), QStringLiteral("7.000"));
    EXPECT_EQ(form.sludge.settlerFillV0ows().text(), QStringLiteral("5.000"));
    EXPECT_EQ(page.drawing.text(),
              QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-150.wmf"));
    EXPECT_TRUE(form.technology.aerationList.visible());
    EXPECT_TRUE(form.sludge.tankZoList.visible()); // KV-150 keeps its sludge in a tank ZO

    // "Tak" switches to the KV-160 DN drawing, hides the aeration list and keeps the tank list
    // shown.
    page.chooseDenitrification(true);
    EXPECT_EQ(page.drawing.text(),
              QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/KLAROVITKV-160DN.wmf"));
    EXPECT_TRUE(page.drawingPanel.visible());
    EXPECT_FALSE(form.technology.aerationList.visible());
    EXPECT_TRUE(form.sludge.tankZoList.visible());
}

// The answer carries a waiting run on; an error in it ends the run for good.
TEST_F(FlowsFixture, AnswerDuringARecalculationGoesOnWithTheRun) {
    // With przeliczanie set, the answer carries the run on. No flows were entered, so T is 0 and a
    // DesignError is thrown, after which przeliczanie is false.
    d.Q_d_sr = 20;
    page.selectPlant();
    form.projekt.przeliczanie = true;
    EXPECT_THROW(page.chooseDenitrification(true), DesignError); // no flows: T is 0
    EXPECT_FALSE(form.projekt.przeliczanie);
}
