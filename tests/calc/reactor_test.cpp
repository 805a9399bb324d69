// The biological reactor of a plant with a denitrification chamber: the four groups of steps on
// the technological page, their presets, the copies between the steps, the record texts and the
// moves between the groups.
#include "fixture.h"

#include <vector>

using namespace tv;
using tv::testing::DesignFixture;
using tv::testing::u;

namespace {

// Builds the expected attribute list in the given order, since expectKept compares lists element
// by element and a swapped pair fails.
QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* t : list)
        out << u(t);
    return out;
}

// typeText stands for the designer typing: the tests show such a value survives entry where a
// preset would fill the field, and it fires a step's copies at once. setText, used further down,
// stands for a program value that presets replace.
void type(StepInput& in, const char* text) {
    in.field.typeText(u(text));
}

// A result line holds the "Wynik: " prefix followed by the formatted number, so the checks compare
// the whole string.
QString line(const StepResult& result) {
    return result.line.text();
}

// A kept StepTexts holds the result text and the input texts in the order of the step's inputs.
// The result text is streamed into the failure message so a failing case can be found.
void expectKept(const StepTexts& kept, const char* result,
                std::initializer_list<const char*> attributes) {
    EXPECT_EQ(kept.result, u(result));
    EXPECT_EQ(kept.attributes, texts(attributes)) << result;
}

// Model 11 (KLAROVIT KV-160 DN, Vktcz 12 m3) for Qd,śr 20 and Qd,max 26 m3/d, with the chamber.
// The start concentrations: Sj(BZT5) 0.4 and Sj(zawiesina) 0.37 kg/m3.
class Reactor : public DesignFixture {
protected:
    // Short aliases: reactor is the page's biological reactor, and r is the project record where
    // each step keeps its texts and some numeric values.
    BiologicalReactor& reactor = tech.reactor;
    KomoraTlenowaDN& r = t.komoraTlenowaDN;

    // Every Reactor test starts from model 11 with the chamber flag set. The flows 20 and 26 are
    // the ones the presets and worked numbers below rely on.
    void SetUp() override {
        useModel(11, {20, 26, 1.25, 3.25});
        d.KomoraDN = true;
        tech.showDeviceLists(true);
    }

    // Items 1 to 4 of the reactor list open the nitrogen, volumes, oxygen and oxic groups, and
    // item 5 opens the compressor. Selecting an item is what writes a group's presets.
    void enter(int item) { tech.reactorList.selectAndPerform(item); }
};

// --- Nitrogen balance ----------------------------------------------------------------------------

TEST_F(Reactor, NitrogenPresetsAreWrittenOnEveryEntry) {
    // Worked example for the second case: 0.8 · 0.33333 · 1000 = 266.664 and 0.7 · 0.25 · 1000 =
    // 175.000. 0.8 · 0.33333 = 0.266664 is shown as 0.267, and the one-decimal text is 266.7.
    const struct {
        double sjBod, sjSolids, qdsr;
        const char* sb;     // 0.8 · Sj(BZT5) · 1000
        const char* sbZO;   // 0.7 · Sj(zawiesina) · 1000
        const char* sbKg;   // 0.8 · Sj(BZT5)
        const char* sbOne;  // 0.8 · Sj(BZT5) · 1000, one decimal
        const char* qdText; // Qd,śr
    } cases[] = {
        {0.4, 0.37, 20, "320.000", "259.000", "0.320", "320.0", "20.000"},
        {0.33333, 0.25, 14.5, "266.664", "175.000", "0.267", "266.7", "14.500"},
    };
    // SeBZT5 and ΔXi are typed once before the loop, so both entries must leave them alone.
    BiologicalReactor& b = reactor;
    type(b.nsSeBZT5, "25");
    type(b.esDeltaXi, "0.8");
    // Each case changes the project data and then re-enters the group, so the presets are worked
    // out again from the current Sj and Qd,śr rather than from a stored value.
    for (const auto& c : cases) {
        z.pollutants[BZT5].Sj = c.sjBod;
        z.pollutants[Zawiesina].Sj = c.sjSolids;
        d.Q_d_sr = c.qdsr;
        // Whatever the designer typed over the presets goes.
        for (StepInput* in :
             {&b.nsSbBZT5, &b.ndSNog, &b.nnSNog, &b.rbSbBZT5, &b.dpSNDEN, &b.srSbZO})
            type(*in, "1");
        // Together the two batches put a typed value in every preset field checked below, which
        // proves that entering overwrites the designer's text there.
        for (StepInput* in :
             {&b.ndSNNorg, &b.nnSNNH4, &b.nnSNorg, &b.rbQdsr, &b.dpSbBZT5, &b.srSbBZT5})
            type(*in, "1");

        // The first entry writes the presets; it is not a second entry that could keep old texts.
        enter(1);
        ASSERT_TRUE(tech.steps.isShown(kNitrogenGroup));
        EXPECT_EQ(b.nsSbBZT5.field.text(), u(c.sb));
        EXPECT_EQ(b.srSbBZT5.field.text(), u(c.sb));
        EXPECT_EQ(b.srSbZO.field.text(), u(c.sbZO));
        // These four values come out the same for both cases, so they do not depend on Sj or
        // Qd,śr.
        EXPECT_EQ(b.ndSNog.field.text(), u("100.000"));
        EXPECT_EQ(b.nnSNog.field.text(), u("100.000"));
        EXPECT_EQ(b.ndSNNorg.field.text(), u("3.500"));
        EXPECT_EQ(b.nnSNNH4.field.text(), u("6.000"));
        EXPECT_EQ(b.nnSNorg.field.text(), u("3.500"));
        EXPECT_EQ(b.rbSbBZT5.field.text(), u(c.sbKg));
        EXPECT_EQ(b.rbQdsr.field.text(), u(c.qdText));
        EXPECT_EQ(b.dpSbBZT5.field.text(), u(c.sbOne));
        // SeBZT5 and ΔXi are the designer's.
        EXPECT_EQ(b.nsSeBZT5.field.text(), u("25"));
        EXPECT_EQ(b.esDeltaXi.field.text(), u("0.8"));
    }
}

TEST_F(Reactor, NitrogenBalanceStepByStep) {
    BiologicalReactor& b = reactor;
    enter(1);
    // With nothing typed, step 1's SeBZT5 preset is 30.
    ASSERT_EQ(b.nsSeBZT5.field.text(), u("30"));
    type(b.srSbZO, "1"); // step 1 writes the solids again

    // SNzw = 0.04 · (320 − 30) = 11.6; step 6 with it: 259 / 320 = 0.809375.
    b.nitrogenInSludge.pressCompute();
    EXPECT_EQ(line(b.nsSNzw), u("Wynik: 11.600"));
    EXPECT_EQ(b.ndSNzw.field.text(), u("11.600"));
    EXPECT_EQ(b.nnSNzw.field.text(), u("11.600"));
    EXPECT_EQ(b.srSbZO.field.text(), u("259.000"));
    EXPECT_EQ(line(b.srRatio), u("Wynik: 0.809"));
    // Step 4's SeBZT5 follows step 1's 30 divided by 1000.
    EXPECT_EQ(b.rbSeBZT5.field.text(), u("0.030")); // SeBZT5 / 1000
    expectKept(r.SNzw, "11.600", {"320.000", "30"});
    // Besides the 10-character result, the record keeps a 15-character documentation text of the
    // same value.
    EXPECT_EQ(r.SNzw15, u("11.600"));
    expectKept(r.Iloraz, "0.809", {"259.000", "320.000"});

    // SNDEN = 100 − 3.5 − 11.6 = 84.9
    b.nitrogenToDenitrify.pressCompute();
    EXPECT_EQ(line(b.ndSNDEN), u("Wynik: 84.900"));
    EXPECT_EQ(b.dpSNDEN.field.text(), u("84.900"));
    expectKept(r.SNDEN, "84.900", {"100.000", "3.500", "11.600"});

    // SNNITR = 100 − 6 − 3.5 − 11.6 = 78.9
    b.nitrogenToNitrify.pressCompute();
    EXPECT_EQ(line(b.nnSNNITR), u("Wynik: 78.900"));
    expectKept(r.SNNITR, "78.900", {"100.000", "6.000", "3.500", "11.600"});
    // The unrounded SNNITR is kept as a number because the oxygen group's preset multiplies it by
    // Qd,śr.
    EXPECT_NEAR(r.SNNITRValue, 78.9, 1e-9);
    EXPECT_EQ(r.SNNITR15, u("78.900"));

    // Łus = (0.32 − 0.03) · 20 = 5.8
    b.removedBodLoad.pressCompute();
    EXPECT_EQ(line(b.rbLus), u("Wynik: 5.800"));
    EXPECT_EQ(b.esLus.field.text(), u("5.800"));
    expectKept(r.Lus, "5.800", {"0.320", "0.030", "20.000"});
    // LusValue is the number the oxygen group copies into its own Łus field on entry.
    EXPECT_NEAR(r.LusValue, 5.8, 1e-9);

    // Potential = 84.9 / 320 = 0.2653125
    b.denitrificationPotential.pressCompute();
    EXPECT_EQ(line(b.dpPotential), u("Wynik: 0.265"));
    expectKept(r.Potencjal_denitryfikacji, "0.265", {"84.900", "320.0"});
    // The scientific text keeps the unrounded quotient 0.2653125 in a fixed format with a leading
    // space.
    EXPECT_EQ(r.potencjalNaukowy, u(" 2.653125000000"));

    // ΔX = 0.8 · 5.8 = 4.64; only now the group may go on.
    EXPECT_FALSE(b.nitrogen.nextButton.visible());
    type(b.esDeltaXi, "0.8");
    b.excessSludgeProduction.pressCompute();
    EXPECT_EQ(line(b.esDeltaX), u("Wynik: 4.640"));
    expectKept(r.DeltaX, "4.640", {"0.8", "5.800"});
    EXPECT_TRUE(b.nitrogen.nextButton.visible());
    // ΔX goes on to the volumes.
    EXPECT_EQ(b.tvDeltaX.field.text(), u("4.640"));
    EXPECT_EQ(b.saDeltaX.field.text(), u("4.640"));
}

// Typing SeBZT5 copies it to step 4 at once, with no compute press. Only the first 10 characters
// are read: "12345678901" gives 1234567890 / 1000 = 1234567.890.
TEST_F(Reactor, TypedSeBZT5AndDeltaXiAreCopiedAtOnce) {
    BiologicalReactor& b = reactor;
    enter(1);
    // Step 4 takes the SeBZT5 that step 1 reads: the first 10 characters.
    const struct {
        const char* se;
        const char* kg; // SeBZT5 / 1000
    } cases[] = {
        {"45", "0.045"}, {"7", "0.007"}, {"1500", "1.500"}, {"12345678901", "1234567.890"}};
    for (const auto& c : cases) {
        type(b.nsSeBZT5, c.se);
        EXPECT_EQ(b.rbSeBZT5.field.text(), u(c.kg)) << c.se;
    }

    // The ΔXi copy goes only to the field that sludgeDeltaM points at, so here it reaches nothing.
    type(b.esDeltaXi, "0.7"); // no sludge field wired: nothing more
    // After the pointer is wired, the typed text itself is copied, "0.85", and not reformatted.
    Field deltaM;
    b.sludgeDeltaM = &deltaM;
    type(b.esDeltaXi, "0.85");
    EXPECT_EQ(deltaM.text(), u("0.85"));
}

TEST_F(Reactor, LongTextsAreCutAndReadByTenCharacters) {
    BiologicalReactor& b = reactor;
    enter(2);
    // EX = 411522.297 · 3 = 1234566.891: shown, kept and copied as its first 10 characters.
    type(b.ssTotal, "411522.297");
    b.sludgeStock.pressCompute();
    EXPECT_EQ(line(b.ssEX), u("Wynik: 1234566.89"));
    EXPECT_EQ(r.EX.result, u("1234566.89"));
    EXPECT_EQ(b.slEX.field.text(), u("1234566.89"));
    EXPECT_EQ(b.odEX.field.text(), u("1234566.89"));

    // Łus reads 12345.6789 from "12345.678901": (12345.6789 − 12345.6789) · 1000000 = 0 (the
    // whole text would give 1). The record keeps the texts as typed.
    enter(1);
    type(b.rbSbBZT5, "12345.678901");
    type(b.rbSeBZT5, "12345.6789");
    type(b.rbQdsr, "1000000");
    b.removedBodLoad.pressCompute();
    EXPECT_EQ(line(b.rbLus), u("Wynik: 0.000"));
    expectKept(r.Lus, "0.000", {"12345.678901", "12345.6789", "1000000"});

    // The documentation texts keep 15 characters of the full text.
    // SNzw = 0.04 · (1e15 − 0) = 40000000000000
    type(b.nsSbBZT5, "1e15");
    type(b.nsSeBZT5, "0");
    b.nitrogenInSludge.pressCompute();
    EXPECT_EQ(line(b.nsSNzw), u("Wynik: 4000000000"));
    EXPECT_EQ(r.SNzw.result, u("4000000000"));
    EXPECT_EQ(r.SNzw15, u("40000000000000."));
    // The copy to step 3 carries the cut 10-character text, not the full value.
    EXPECT_EQ(b.nnSNzw.field.text(), u("4000000000"));
    // SNNITR = 1e15 − 6 − 3.5 − 0 = 999999999999990.5
    type(b.nnSNog, "1e15");
    type(b.nnSNzw, "0");
    b.nitrogenToNitrify.pressCompute();
    EXPECT_EQ(line(b.nnSNNITR), u("Wynik: 9999999999"));
    EXPECT_EQ(r.SNNITR15, u("999999999999990"));
    // The numeric SNNITR keeps the full double, while the texts are cut to 15 and 10 characters.
    EXPECT_DOUBLE_EQ(r.SNNITRValue, 999999999999990.5);
}

// Step 1 runs step 6 after it has kept its own result: a zero Sb BZT5 stops the run there.
TEST_F(DesignFixture, RatioOfZeroBodStopsStepOneAfterItsBalance) {
    const struct {
        double sjSolids;
        const char* sbZO;
        const char* message;
    } cases[] = {
        {0.37, "259.000", kDivisionByZero},
        {0, "0.000", kInvalidOperation},
    };
    for (const auto& c : cases) {
        // A form without the fixture's model, so Sj values set here are the only ones in play.
        TMainForm fresh{QDate(2026, 12, 14)};
        BiologicalReactor& b = fresh.technology.reactor;
        const KomoraTlenowaDN& kept = fresh.projekt.Obliczenia_technologiczne.komoraTlenowaDN;
        fresh.projekt.Zanieczyszczenia.pollutants[BZT5].Sj = 0;
        fresh.projekt.Zanieczyszczenia.pollutants[Zawiesina].Sj = c.sjSolids;
        fresh.technology.reactorList.selectAndPerform(1);
        // 0.8 · 0 · 1000 gives the zero preset that the ratio step later divides by.
        ASSERT_EQ(b.srSbBZT5.field.text(), u("0.000"));
        type(b.srSbZO, "1");

        // SNzw = 0.04 · (0 − 30) = −1.2, then sbZO / 0.
        EXPECT_TRUE(reportsDivision(errorOf([&b] { b.nitrogenInSludge.pressCompute(); })))
            << c.message;
        EXPECT_EQ(line(b.nsSNzw), u("Wynik: -1.200"));
        expectKept(kept.SNzw, "-1.200", {"0.000", "30"});
        EXPECT_EQ(b.ndSNzw.field.text(), u("-1.200"));
        EXPECT_EQ(b.srSbZO.field.text(), u(c.sbZO));
        EXPECT_EQ(line(b.srRatio), u("Wynik: "));
        expectKept(kept.Iloraz, "", {});
    }
}

// --- Reactor volumes -----------------------------------------------------------------------------

// Entering the group writes the start value of X where the designer has not typed one, and the
// copies of the flow and the BOD every time.
TEST_F(Reactor, VolumePresetsAreWrittenOnEveryEntry) {
    // ssX is typed (designer) and keeps "4". saX gets a program value and tvX is blank, so both
    // receive the 3.0 start value. The flow and BOD copies are rewritten even though they were
    // typed.
    BiologicalReactor& b = reactor;
    const struct {
        double sjBod, qdsr;
        const char* sb; // Sj(BZT5), kg/m3, without the 0.8 of the primary settler
        const char* qdText;
    } cases[] = {{0.4, 20, "0.400", "20.000"}, {0.33333, 14.5, "0.333", "14.500"}};
    for (const auto& c : cases) {
        z.pollutants[BZT5].Sj = c.sjBod;
        d.Q_d_sr = c.qdsr;
        for (StepInput* x : {&b.ssX, &b.rlQdsr, &b.rlSbBZT5})
            type(*x, "4");
        b.saX.field.setText(u("4"));
        b.tvX.field.setText(u(""));
        enter(2);
        ASSERT_TRUE(tech.steps.isShown(kVolumesGroup));
        EXPECT_EQ(b.tvX.field.text(), u("3.0"));
        EXPECT_EQ(b.ssX.field.text(), u("4")); // the designer's
        EXPECT_EQ(b.saX.field.text(), u("3.0"));
        EXPECT_EQ(b.rlQdsr.field.text(), u(c.qdText));
        // The BOD copy here is Sj itself to three decimals: 0.33333 is shown as 0.333.
        EXPECT_EQ(b.rlSbBZT5.field.text(), u(c.sb));
    }
}

// Step 6 of the nitrogen group is pressed with typed ΔXi 10 and Łus 5, and its result 50 reaches
// the volumes group.
TEST_F(Reactor, VolumesAndSludgeAgeStepByStep) {
    BiologicalReactor& b = reactor;
    // ΔX of the nitrogen balance: 10 · 5 = 50.
    enter(1);
    type(b.esDeltaXi, "10");
    type(b.esLus, "5");
    b.excessSludgeProduction.pressCompute();
    enter(2);
    ASSERT_EQ(b.tvDeltaX.field.text(), u("50.000"));
    ASSERT_EQ(b.saDeltaX.field.text(), u("50.000"));

    // VKD+KN = 12 · 50 / 3 = 200
    type(b.tvSludgeAge, "12");
    // Inputs in record order are sludge age 12, ΔX 50 and the X preset 3.0: 12 · 50 / 3 = 200.
    b.totalVolume.pressCompute();
    EXPECT_EQ(line(b.tvVolume), u("Wynik: 200.000"));
    // The total volume feeds the anoxic and oxic volume steps and the sludge stock step.
    for (const StepInput* in : {&b.avTotal, &b.ovTotal})
        EXPECT_EQ(in->field.text(), u("200.000")) << in->step.toStdString();
    EXPECT_EQ(b.ssTotal.field.text(), u("200.000"));
    expectKept(r.Vkd_kn, "200.000", {"12", "50.000", "3.0"});

    // VKD = 0.3 · 200 = 60, VKN = 0.7 · 200 = 140
    type(b.avShare, "0.3");
    // A share typed in step 2 is copied into step 3 at once.
    EXPECT_EQ(b.ovShare.field.text(), u("0.3"));
    b.anoxicVolume.pressCompute();
    EXPECT_EQ(line(b.avVKD), u("Wynik: 60.000"));
    expectKept(r.VKD, "60.000", {"0.3", "200.000"});
    // The oxic step uses the complementary share: (1 − 0.3) · 200 = 140. Its record keeps the same
    // two inputs as VKD.
    b.oxicVolume.pressCompute();
    EXPECT_EQ(line(b.ovVKN), u("Wynik: 140.000"));
    // VKN is copied to the sludge-age step of this group and to the sludge-amount step of the oxic
    // group.
    EXPECT_EQ(b.saVKN.field.text(), u("140.000"));
    EXPECT_EQ(b.smVKN.field.text(), u("140.000"));
    expectKept(r.VKN, "140.000", {"0.3", "200.000"});

    // EX = 200 · 3 = 600
    b.sludgeStock.pressCompute();
    EXPECT_EQ(line(b.ssEX), u("Wynik: 600.000"));
    EXPECT_EQ(b.slEX.field.text(), u("600.000"));
    EXPECT_EQ(b.odEX.field.text(), u("600.000"));
    expectKept(r.EX, "600.000", {"200.000", "3.0"});

    // ŁbBZT5 = 20 · 0.4 = 8
    b.reactorBodLoad.pressCompute();
    EXPECT_EQ(line(b.rlLbBZT5), u("Wynik: 8.000"));
    EXPECT_EQ(b.slLbBZT5.field.text(), u("8.000"));
    EXPECT_EQ(b.oiLbBZT5.field.text(), u("8.000"));
    expectKept(r.LbBZT5, "8.000", {"20.000", "0.400"});

    // A = 8 / 600 = 0.0133
    b.sludgeLoad.pressCompute();
    EXPECT_EQ(line(b.slA), u("Wynik: 0.013"));
    expectKept(r.A, "0.013", {"8.000", "600.000"});

    // WO = 140 · 3 / 50 = 8.4
    EXPECT_FALSE(b.volumes.nextButton.visible());
    b.sludgeAge.pressCompute();
    EXPECT_EQ(line(b.saWO), u("Wynik: 8.400"));
    // Inputs in record order are VKN, X and ΔX.
    expectKept(r.WO, "8.400", {"140.000", "3.0", "50.000"});
    EXPECT_TRUE(b.volumes.nextButton.visible());
}

// Copies run one way only: a text typed into step 3 does not flow back into step 2.
TEST_F(Reactor, ShareAndTotalVolumeGoFromStepTwoToStepThreeOnly) {
    BiologicalReactor& b = reactor;
    enter(2);
    const struct {
        StepInput* two;
        StepInput* three;
    } pairs[] = {{&b.avShare, &b.ovShare}, {&b.avTotal, &b.ovTotal}};
    for (const auto& p : pairs) {
        type(*p.two, "0.45");
        EXPECT_EQ(p.three->field.text(), u("0.45")) << p.two->key.toStdString();
        type(*p.three, "0.6");
        EXPECT_EQ(p.two->field.text(), u("0.45")) << p.two->key.toStdString();
    }
}

// No range check is made on the share, and a negative sludge age still counts as a result that
// shows the next button.
TEST_F(Reactor, ShareAboveOneGivesNegativeVolumes) {
    BiologicalReactor& b = reactor;
    enter(2);
    // VKN = (1 − 1.2) · 200 = −40; WO = −40 · 3 / 50 = −2.4.
    type(b.ovShare, "1.2");
    type(b.ovTotal, "200");
    b.oxicVolume.pressCompute();
    EXPECT_EQ(line(b.ovVKN), u("Wynik: -40.000"));
    type(b.saDeltaX, "50");
    // The sludge age uses the −40 copied from the oxic step and the group's X preset 3.0.
    b.sludgeAge.pressCompute();
    EXPECT_EQ(line(b.saWO), u("Wynik: -2.400"));
    EXPECT_TRUE(b.volumes.nextButton.visible());
}

// --- Oxygen and air ------------------------------------------------------------------------------

TEST_F(Reactor, OxygenPresetsAreDailyLoads) {
    // Worked example for the second case: 78.7 · 14 / 1000 = 1.1018 → 1.102 and 20.5 · 14 / 1000 =
    // 0.287. The typed 9s show these presets replace designer text.
    BiologicalReactor& b = reactor;
    const struct {
        double qdsr, lus, snnitr;
        const char* lusText;
        const char* snnitrLoad; // SNNITR · Qd,śr / 1000, kg N/d
        const char* no3Load;    // 20.5 · Qd,śr / 1000, kg N/d
    } cases[] = {
        {20, 100, 78.9, "100.000", "1.578", "0.410"},
        {14, 5.8, 78.7, "5.800", "1.102", "0.287"},
    };
    for (const auto& c : cases) {
        d.Q_d_sr = c.qdsr;
        r.LusValue = c.lus;
        r.SNNITRValue = c.snnitr;
        for (StepInput* in : {&b.odLus, &b.odSNNITR, &b.odSNNO3})
            type(*in, "9");
        enter(3);
        ASSERT_TRUE(tech.steps.isShown(kOxygenGroup));
        EXPECT_EQ(b.odLus.field.text(), u(c.lusText));
        EXPECT_EQ(b.odSNNITR.field.text(), u(c.snnitrLoad));
        EXPECT_EQ(b.odSNNO3.field.text(), u(c.no3Load));
    }
}

TEST_F(Reactor, OxygenDemandAndAirFlow) {
    BiologicalReactor& b = reactor;
    // The numeric values the nitrogen group would keep are set directly, so the oxygen presets are
    // 100.000, 1.578 and 0.410.
    r.LusValue = 100;
    r.SNNITRValue = 78.9;
    enter(3);
    type(b.odEX, "600");

    // O2 = 1.25 · (0.5 · 100 + 0.1 · 600 + 4.6 · 1.578 − 2.3 · 0.41) = 1.25 · 116.3158 = 145.39475
    b.oxygenDemand.pressCompute();
    EXPECT_EQ(line(b.odO2), u("Wynik: 145.395"));
    // The demand is copied to the oxygen index step, and divided by 24 into the air-flow step.
    EXPECT_EQ(b.oiOC.field.text(), u("145.395"));
    EXPECT_EQ(b.afOCsh.field.text(), u("6.058")); // 145.395 / 24 = 6.058125 kg O2/h
    expectKept(r.O2, "145.395", {"100.000", "600", "1.578", "0.410"});

    // Zapotrzebowanie = 145.395 / 8 = 18.174375
    type(b.oiLbBZT5, "8");
    // The typed ŁbBZT5 of 8 replaces the preset before the division.
    b.oxygenIndex.pressCompute();
    EXPECT_EQ(line(b.oiIndex), u("Wynik: 18.174"));
    expectKept(r.ZapTlenu, "18.174", {"145.395", "8"});

    // Qp = 6.058 / (12.6 · 1.8) · 1000 = 267.1076 m3/h
    EXPECT_FALSE(b.oxygen.nextButton.visible());
    // The step divides the hourly demand by the product of its two other inputs, 12.6 and 1.8, and
    // multiplies by 1000. Its result shows the oxygen group's next button.
    b.airFlow.pressCompute();
    EXPECT_EQ(line(b.afQp), u("Wynik: 267.108"));
    expectKept(r.Qp, "267.108", {"6.058", "12.6", "1.8"});
    EXPECT_TRUE(b.oxygen.nextButton.visible());

    // OC typed by hand: the hourly demand follows, as a text of at most 10 characters
    // (30000000 / 24 = 1250000).
    const struct {
        const char* oc;
        const char* ocsh; // OC / 24
    } typed[] = {{"48", "2.000"}, {"100", "4.167"}, {"30000000", "1250000.00"}};
    for (const auto& c : typed) {
        type(b.oiOC, c.oc);
        EXPECT_EQ(b.afOCsh.field.text(), u(c.ocsh)) << c.oc;
    }
}

// --- Oxic chamber --------------------------------------------------------------------------------

TEST_F(Reactor, OxicChamberPresetsAndAerationTimes) {
    // Model 6 gives 7 / 14 · 24 = 12 and 7 / 21 · 24 = 8. Model 11 gives 12 / 20 · 24 = 14.4 and
    // 12 / 26 · 24 = 11.0769 → 11.077.
    BiologicalReactor& b = reactor;
    const struct {
        int model;
        double qdsr, qdmax;
        const char* vktcz; // of the catalogue
        const char* qsr;
        const char* qmax;
        const char* tsr;  // Vktcz / Qśr.d · 24
        const char* tmin; // Vktcz / Qmax.d · 24
    } cases[] = {
        {6, 14, 21, "7.000", "14.000", "21.000", "12.000", "8.000"},
        {11, 20, 26, "12.000", "20.000", "26.000", "14.400", "11.077"},
    };
    // Hidden before any compute in the oxic group.
    EXPECT_FALSE(b.oxic.nextButton.visible());
    for (const auto& c : cases) {
        // Switching the model discards the volume typed under the previous one.
        useModel(c.model, {c.qdsr, c.qdmax, 1, 2});
        // A volume typed over the previous model's goes with that model; the flows are copies.
        for (StepInput* in : {&b.atQsrd, &b.atQmaxd})
            type(*in, "5");
        enter(4);
        ASSERT_TRUE(tech.steps.isShown(kOxicGroup));
        EXPECT_EQ(b.smX.field.text(), u("3.0"));
        EXPECT_EQ(b.atVktczSr.field.text(), u(c.vktcz));
        EXPECT_EQ(b.atQsrd.field.text(), u(c.qsr));
        EXPECT_EQ(b.atVktczMin.field.text(), u(c.vktcz));
        EXPECT_EQ(b.atQmaxd.field.text(), u(c.qmax));

        // One press computes both aeration times.
        b.aerationTimes.pressCompute();
        EXPECT_EQ(line(b.atTsr), u("Wynik: ") + c.tsr);
        EXPECT_EQ(line(b.atTmin), u("Wynik: ") + c.tmin);
        expectKept(r.Tsr, c.tsr, {c.vktcz, c.qsr});
        expectKept(r.Tmin, c.tmin, {c.vktcz, c.qmax});

        // Within the model, the designer's volume and X stay on entering again.
        type(b.atVktczSr, "5");
        // X typed by the designer, to be checked after a second entry within the same model.
        type(b.smX, "3.5");
        enter(4);
        EXPECT_EQ(b.atVktczSr.field.text(), u("5"));
        EXPECT_EQ(b.smX.field.text(), u("3.5"));
        // The minimum-time volume was never typed, so it still takes the catalogue value.
        EXPECT_EQ(b.atVktczMin.field.text(), u(c.vktcz));
        // Releasing X lets the next case's entry write the 3.0 preset again.
        b.smX.field.releaseDesignerValue();
        enter(4);
    }
    // The aeration-times result alone has shown the button; the sludge amount has not been
    // computed yet.
    EXPECT_TRUE(b.oxic.nextButton.visible());

    // Ilość osadu = 140 · 3 = 420
    type(b.smVKN, "140");
    // 140 · 3.0, with the X preset 3.0 left after the release.
    b.sludgeAmount.pressCompute();
    EXPECT_EQ(line(b.smAmount), u("Wynik: 420.000"));
    expectKept(r.IlocsOsadu, "420.000", {"140", "3.0"});

    // No model chosen: the volumes stay as they are, and so does the designer's X.
    d.NrZbiornika = -1;
    type(b.atVktczSr, "9");
    type(b.atVktczMin, "9");
    type(b.smX, "4");
    enter(4);
    EXPECT_EQ(b.atVktczSr.field.text(), u("9"));
    EXPECT_EQ(b.atVktczMin.field.text(), u("9"));
    EXPECT_EQ(b.smX.field.text(), u("4"));
}

// --- Division by zero ----------------------------------------------------------------------------

TEST_F(DesignFixture, ReactorDivisionByZeroKeepsNothingOfTheStep) {
    const struct {
        const char* name;
        int item;  // reactor list item of the group
        int index; // of the step in its group
        // A pointer to the record member the step writes, so one loop can check every step's kept
        // texts.
        StepTexts KomoraTlenowaDN::*kept;
        // Texts for each input in panel order: valid gives a result, and zero gives either x / 0
        // or 0 / 0.
        std::vector<const char*> valid;
        std::vector<const char*> zero;
        const char* message;
    } cases[] = {
        {"VKD+KN, X 0",
         2,
         0,
         &KomoraTlenowaDN::Vkd_kn,
         {"12", "50", "3.0"},
         {"12", "50", "0"},
         kDivisionByZero},
        {"VKD+KN, 0/0",
         2,
         0,
         &KomoraTlenowaDN::Vkd_kn,
         {"12", "50", "3.0"},
         {"0", "50", "0"},
         kInvalidOperation},
        {"A, EX 0", 2, 5, &KomoraTlenowaDN::A, {"8", "600"}, {"8", "0"}, kDivisionByZero},
        {"WO, ΔX 0",
         2,
         6,
         &KomoraTlenowaDN::WO,
         {"140", "3.0", "50"},
         {"140", "3.0", "0"},
         kDivisionByZero},
        {"WO, 0/0",
         2,
         6,
         &KomoraTlenowaDN::WO,
         {"140", "3.0", "50"},
         {"0", "3.0", "0"},
         kInvalidOperation},
        {"ZapTlenu, ŁbBZT5 0",
         3,
         1,
         &KomoraTlenowaDN::ZapTlenu,
         {"145.395", "8"},
         {"145.395", "0"},
         kDivisionByZero},
        {"Qp, K 0",
         3,
         2,
         &KomoraTlenowaDN::Qp,
         {"6.058", "12.6", "1.8"},
         {"6.058", "0", "1.8"},
         kDivisionByZero},
        {"Qp, 0/0",
         3,
         2,
         &KomoraTlenowaDN::Qp,
         {"6.058", "12.6", "1.8"},
         {"0", "12.6", "0"},
         kInvalidOperation},
        {"Tśr, Qśr.d 0",
         4,
         1,
         &KomoraTlenowaDN::Tsr,
         {"7", "14", "7", "21"},
         {"7", "0", "7", "21"},
         kDivisionByZero},
        {"Tmin, 0/0",
         4,
         1,
         &KomoraTlenowaDN::Tmin,
         {"7", "14", "7", "21"},
         {"7", "14", "0", "0"},
         kInvalidOperation},
        {"potential, SBZT5 0",
         1,
         4,
         &KomoraTlenowaDN::Potencjal_denitryfikacji,
         {"84.900", "320.0"},
         {"84.900", "0"},
         kDivisionByZero},
        {"potential, 0/0",
         1,
         4,
         &KomoraTlenowaDN::Potencjal_denitryfikacji,
         {"84.900", "320.0"},
         {"0", "0"},
         kInvalidOperation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh form so no earlier result or record is there.
        TMainForm fresh{QDate(2026, 12, 14)};
        TechnologyPage& tp = fresh.technology;
        tp.reactorList.selectAndPerform(c.item);
        // Groups sit on consecutive panels from kReactorFirstPanel, so item 1 is the first reactor
        // group.
        StepGroup& group = *tp.reactor.group(kReactorFirstPanel + c.item - 1);
        CalcStep& step = group.steps[static_cast<size_t>(c.index)];
        StepTexts& kept = fresh.projekt.Obliczenia_technologiczne.komoraTlenowaDN.*c.kept;
        // Types the texts into the step's inputs, one for each in their order on the panel.
        const auto fill = [&step](const std::vector<const char*>& texts) {
            ASSERT_EQ(texts.size(), step.inputs.size());
            auto text = texts.begin();
            for (StepInput& in : step.inputs)
                type(in, *text++);
        };
        // Everything the step could change on screen: its result lines and the fields its copies
        // write to.
        const auto shown = [&step] {
            QStringList lines;
            for (const StepResult& res : step.results)
                lines << res.line.text();
            for (const Copy& copy : step.copies)
                lines << copy.to->text();
            return lines;
        };

        // Before any result: nothing shown, nothing kept, no way on.
        fill(c.zero);
        QStringList before = shown();
        EXPECT_TRUE(reportsDivision(errorOf([&step] { step.pressCompute(); }))) << c.message;
        EXPECT_EQ(shown(), before);
        expectKept(kept, "", {});
        EXPECT_FALSE(group.nextButton.visible());

        // After a result: the result stays.
        fill(c.valid);
        step.pressCompute();
        // The record is copied by value so a later write to kept cannot change what it is compared
        // with.
        const StepTexts earlier = kept;
        ASSERT_FALSE(earlier.result.isEmpty());
        before = shown();
        fill(c.zero);
        EXPECT_TRUE(reportsDivision(errorOf([&step] { step.pressCompute(); }))) << c.message;
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(kept.result, earlier.result);
        EXPECT_EQ(kept.attributes, earlier.attributes);
    }
}

// --- Navigation ----------------------------------------------------------------------------------

TEST_F(Reactor, BackLeadsToTheGroupBefore) {
    // Back from the first reactor group returns to row 4 of the primary settler list; back from
    // the others returns to the previous reactor row and its panel.
    const struct {
        int item;
        StepList* list;
        int row;
        int panel;
    } cases[] = {
        {1, &tech.primarySettlerList, 4, kHydraulicLoadPanel},
        {2, &tech.reactorList, 1, kNitrogenGroup},
        {3, &tech.reactorList, 2, kVolumesGroup},
        {4, &tech.reactorList, 3, kOxygenGroup},
    };
    for (const auto& c : cases) {
        enter(c.item);
        reactor.group(kReactorFirstPanel + c.item - 1)->back();
        EXPECT_EQ(c.list->selected(), c.row) << c.item;
        EXPECT_TRUE(tech.steps.isShown(c.panel)) << c.item;
    }
    // Leaving the reactor list through back from the nitrogen group leaves no reactor row
    // selected.
    enter(1);
    reactor.nitrogen.back();
    EXPECT_EQ(tech.reactorList.selected(), -1);
}

TEST_F(Reactor, NextEntersTheFollowingGroupWithItsPresets) {
    BiologicalReactor& b = reactor;
    const struct {
        int item;
        int panel;
        StepInput* preset; // a field of the group entered
        const char* text;
    } cases[] = {
        {1, kVolumesGroup, &b.tvX, "3.0"},
        {2, kOxygenGroup, &b.odSNNO3, "0.410"}, // 20.5 · 20 / 1000
        {3, kOxicGroup, &b.smX, "3.0"},
    };
    for (const auto& c : cases) {
        enter(c.item);
        // setText marks a program value, which the entered group's preset overwrites.
        c.preset->field.setText(u("7")); // a program value: the preset replaces it
        b.group(kReactorFirstPanel + c.item - 1)->next();
        EXPECT_EQ(tech.reactorList.selected(), c.item + 1);
        EXPECT_TRUE(tech.steps.isShown(c.panel)) << c.item;
        EXPECT_EQ(c.preset->field.text(), u(c.text)) << c.item;
    }

    // The oxic chamber leads to the compressor of the model, and the compressor back to it.
    enter(4);
    // Next from the oxic group opens the compressor sheet file chosen by the model.
    b.oxic.next();
    EXPECT_EQ(tech.reactorList.selected(), 5);
    EXPECT_TRUE(tech.steps.isShown(kCompressorPanel));
    EXPECT_EQ(tech.compressorSheet.text(),
              u("Zasoby/4 Technologia oczyszczania/Sprezarka/Kv-160.rtf"));
    b.smX.field.setText(u("7"));
    // Back from the compressor re-enters the oxic group, so the program value 7 is replaced by the
    // X preset again.
    tech.compressor.pressBack();
    EXPECT_EQ(tech.reactorList.selected(), 4);
    EXPECT_TRUE(tech.steps.isShown(kOxicGroup));
    EXPECT_EQ(b.smX.field.text(), u("3.0"));
}

} // namespace
