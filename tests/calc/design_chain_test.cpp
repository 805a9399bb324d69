// One whole design of a small plant without denitrification, as the designer runs it: the flows,
// the selection, the pollutants with their balance and the three devices up to the sludge page.
#include "fixture.h"

using namespace tv;
using tv::testing::DesignBuilder;
using tv::testing::DesignFixture;
using tv::testing::kHouses;
using tv::testing::u;

namespace {

// Builds each test's form through DesignFixture and drives it only through page widgets. Every
// step then reads the values the earlier steps left in the form and in the project record, so the
// calls in each test must stay in page order.
class DesignChain : public DesignFixture {
protected:
    // The base class is built before this member, so form already exists when the reference is
    // bound, and flows refers to that form's flows page for the whole test.
    FlowsPage& flows = form.flows;

    // The result lines of the step, one text for each of its results.
    void expectStep(const CalcStep& step, std::initializer_list<const char*> lines) {
        // Each result needs exactly one expected text, because the loop below advances line once
        // per result. An ASSERT here stops the walk before it runs past the list, though it
        // returns only from this helper.
        ASSERT_EQ(lines.size(), step.results.size()) << step.title.toStdString();
        const char* const* line = lines.begin();
        // Each result line must read "Wynik: " plus the expected text, so an empty string expects
        // exactly "Wynik: ", as for a row that is shown but not yet computed.
        for (const StepResult& result : step.results)
            EXPECT_EQ(result.line.text(), QStringLiteral("Wynik: ") + u(*line++))
                << step.title.toStdString();
    }
    // Compares the given rows with the list's entries in order from index 1; entries past the
    // given rows are not checked.
    void expectRows(const StepList& list, std::initializer_list<const char*> rows) {
        // Starts at 1 because entry 0 is checked on its own, as the BZT5 row is in both tests.
        int k = 1;
        for (const char* row : rows)
            EXPECT_EQ(list.entry(k++), u(row));
    }

    // With 150 and 6 the mean daily flow is 150 · 6 / 1000 = 0.9 m3/d, and t "18" is the divisor
    // for the mean hourly flow, 0.9 / 18 = 0.05.
    void enterFlows() { DesignBuilder(form).category(kHouses, "150", "6").t("18").typeFlows(); }
};

TEST_F(DesignChain, SmallPlantWithoutDenitrification) {
    enterFlows();
    // Qd,śr = 150 · 6 / 1000 = 0.9; Qd,max = 1.3 · 0.9 = 1.17; Qh,śr = 0.9 / 18 = 0.05;
    // Qh,max = 1.3 · 2 · 0.05 = 0.13.
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 0.9);
    // The daily maximum is the mean times 1.3, so 0.9 gives 1.17.
    EXPECT_DOUBLE_EQ(d.Q_d_max, 1.17);
    EXPECT_DOUBLE_EQ(d.Q_h_sr, 0.05);
    EXPECT_DOUBLE_EQ(d.Q_h_max, 0.13);
    // The side list shows the hourly maximum with three decimals, so 0.13 appears as 0.130.
    EXPECT_EQ(flows.sideList.entry(kMaxHourly), u("  Maksymalny godzinowy dopływ ścieków = 0.130"));

    // Model 1 is chosen with no denitrification question, and the stage stays Selecting until
    // "Dalsze obliczenia" is pressed.
    flows.accept(kPlantSelection); // "Dobierz": 0.9 < 1.0 m3/d
    EXPECT_EQ(d.NrZbiornika, 1);
    EXPECT_EQ(flows.selectionResult.text(), u("Dobrany model to: KLAROVIT KV-1"));
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Selecting);
    flows.next(kPlantSelection); // "Dalsze obliczenia"
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::ModelChosen);
    ASSERT_TRUE(form.pages.isShown(kPollutantsPage));
    // The BZT5 concentration of 400 g/m3 is shown in kg/m3 as 0.400.
    EXPECT_EQ(pollutants.concentration.text(), u("0.400"));

    // --- Required efficiency: (400 - 40)/400, (1000 - 150)/1000, (370 - 50)/370, (100 - 30)/100
    // and, once PIX is applied, (20 - 5)/20.
    pollutants.leaveLoadsStep();
    // One press per pollutant row; after the last press the advice panel must be visible before
    // applyAdvice can be called.
    for (int i = 0; i < kPollutantCount; ++i)
        pollutants.efficiency.pressCompute();
    ASSERT_TRUE(pollutants.advicePanel.visible());
    // Applying the advice sets zastosowanoPIX, and that brings phosphorus's required outflow to 5,
    // giving the fifth record row.
    pollutants.applyAdvice();
    // ChZT gives (1000 − 150)/1000 = 85.000% and suspension gives 320/370 = 86.486%. The nitrogen
    // and phosphorus rows carry two decimals, not three.
    expectRows(pollutants.efficiencyRows,
               {"Zanieczyszczenia organiczne ChZT = 85.000%", "Zawiesina ogólna = 86.486%",
                "Azot ogóln Nog. = 70.00%", "Fosfor ogólny Pog. = 75.00%"});
    EXPECT_EQ(pollutants.efficiencyRows.entry(0), u("Zanieczyszczenia organiczne BZT5 = 90.000%"));
    // The expected record per pollutant, in the order BZT5, ChZT, suspension, nitrogen,
    // phosphorus; h is the required efficiency in percent.
    const struct {
        double Sp, Sk, h;
    } record[] = {
        {400, 40, 90}, {1000, 150, 85}, {370, 50, 32000.0 / 370}, {100, 30, 70}, {20, 5, 75}};
    // record has five rows, so kPollutantCount may not exceed five for this loop to stay inside
    // it.
    for (int i = 0; i < kPollutantCount; ++i) {
        // Converts the int index to the unsigned index type of the pollutants container.
        const Zanieczyszczenie& p = z.pollutants[static_cast<size_t>(i)];
        EXPECT_NEAR(p.Sp, record[i].Sp, 1e-9) << i;
        EXPECT_NEAR(p.Sk, record[i].Sk, 1e-9) << i;
        EXPECT_NEAR(p.h, record[i].h, 1e-9) << i;
    }
    EXPECT_TRUE(z.zastosowanoPIX);
    // Model 1 was selected without the question, so no denitrification chamber is set.
    EXPECT_FALSE(d.KomoraDN);

    // --- Load balance: 0.9, 1.17 and 0.13 times 0.4, 1.0, 0.37, 0.1, 0.02 kg/m3.
    pollutants.efficiency.pressNext();
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::PollutantsLeft);
    // Each load is flow times concentration to three decimals, e.g. 0.9 · 0.37 = 0.333, and 0.13 ·
    // 0.02 = 0.0026 shows as 0.003.
    EXPECT_EQ(pollutants.balanceColumns[0].text(),
              u(" Łśr.d [kg /d]\n\n 1. 0.360\n 2. 0.900\n 3. 0.333\n 4. 0.090\n 5. 0.018"));
    EXPECT_EQ(pollutants.balanceColumns[1].text(),
              u("Łmax.d [kg /d]\n\n 1. 0.468\n 2. 1.170\n 3. 0.433\n 4. 0.117\n 5. 0.023"));
    EXPECT_EQ(pollutants.balanceColumns[2].text(),
              u("Łmax.h [kg /h]\n\n 1. 0.052\n 2. 0.130\n 3. 0.048\n 4. 0.013\n 5. 0.003"));
    EXPECT_EQ(pollutants.balanceTypeLine.text(), u("   TYP OCZYSZCZALNI: KLAROVIT KV-1"));
    pollutants.leaveLoadBalance();
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::BalanceLeft);
    ASSERT_TRUE(form.pages.isShown(kTechnologyPage));

    // --- Primary settler: tp_sr = 0.85/0.05, tp_max = 0.85/0.13, qF = 0.05/1.038 and
    // 0.13/1.038.
    // Each row shows its own result: the maximum row starts with an empty "Wynik: ".
    tech.flowTime.pressCompute();
    expectStep(tech.flowTime, {"17.000"});
    tech.flowTime.pressNext();
    expectStep(tech.flowTime, {""});
    tech.flowTime.pressNext();
    expectStep(tech.flowTime, {"6.538"});
    tech.hydraulicLoad.pressCompute();
    // 0.05 / 1.038 = 0.04817 shows as 0.048; the maximum is 0.13 / 1.038 = 0.125.
    expectStep(tech.hydraulicLoad, {"0.048"});
    tech.hydraulicLoad.pressNext();
    expectStep(tech.hydraulicLoad, {""});
    tech.hydraulicLoad.pressNext();
    expectStep(tech.hydraulicLoad, {"0.125"});
    expectRows(tech.primarySettlerList, {"  - Średni czas przepływu przez osadnik = 17.000",
                                         "  - Maksymalny czas przepływu przez osadnik = 6.538",
                                         " - Średnie obciążenie hydrauliczne osadnika = 0.048",
                                         " - Maksymalne obciążenie hydrauliczne osadnika = 0.125"});
    // For these results neither primary-settler note is shown.
    EXPECT_FALSE(tech.ftSlowNote.label.visible());
    EXPECT_FALSE(tech.hlHighNote.label.visible());
    ASSERT_TRUE(tech.steps.isShown(kSludgeLoadPanel));

    // --- Aeration chamber: A' = 0.36 and 0.468 over 1.1 · 3.5; T = 1.1 · 24 over 0.9 and
    // 1.17; OCśr,h = 2.2 · 0.094 · 3.5 · 1.3 / 24 = 0.0392; OC' = 0.039 · 1.1 = 0.0429;
    // Qp = 1000 · 0.043 / (3.5 · 1.18) = 10.4116.
    EXPECT_EQ(tech.slLsrd.field.text(), u("0.360"));
    EXPECT_EQ(tech.slLmaxd.field.text(), u("0.468"));
    tech.sludgeLoad.pressNext();
    // 0.36 / 3.85 = 0.0935 shows as 0.094 and 0.468 / 3.85 = 0.1216 as 0.122, where 3.85 = 1.1 ·
    // 3.5.
    expectStep(tech.sludgeLoad, {"0.094", "0.122"});
    EXPECT_FALSE(tech.slANote.label.visible());
    // The sludge page's excess-sludge field already carries the mean A from this step.
    EXPECT_EQ(form.sludge.excessSludgeAsr.text(), u("A.sr. = 0.094"));
    tech.aerationTime.pressNext();
    // 26.4 / 0.9 = 29.333 and 26.4 / 1.17 = 22.564, with 26.4 = 1.1 · 24.
    expectStep(tech.aerationTime, {"29.333", "22.564"});
    tech.unitCapacity.pressNext();
    // Reads the shown A 0.094, not 0.0935: 2.2 · 0.094 · 3.5 · 1.3 / 24 = 0.039206, shown as
    // 0.039.
    expectStep(tech.unitCapacity, {"0.039"});
    tech.totalCapacity.pressNext();
    expectStep(tech.totalCapacity, {"0.043"});
    tech.airDemand.pressNext();
    // Each step reads the previous result as shown, so 0.039 · 1.1 = 0.0429 becomes 0.043, and Qp
    // = 43 / 4.13 = 10.4116.
    expectStep(tech.airDemand, {"10.412"});
    // The aeration time row lists only the mean value, 29.333, not the minimum.
    expectRows(tech.aerationList,
               {"  - Obciążenie osadu czynnego ładunkiem BZT5 = 0.094",
                "  - Średni czas napowietrzania ścieków w komorze tlenowej = 29.333",
                "  - Godzinowa wydajność urządzeń napowietrzających = 0.039",
                "  - Całkowita godzinowa wydajność urządzeń napowietrzających = 0.043",
                "  - Obliczenie wymaganej ilości powietrza = 10.412"});
    ASSERT_TRUE(tech.steps.isShown(kCompressorPanel));
    // Model 1's compressor sheet is shown.
    EXPECT_EQ(tech.compressorSheet.text(),
              u("Zasoby/4 Technologia oczyszczania/Sprezarka/Kv1.rtf"));
    // Moving on from the compressor panel opens the secondary-settler steps.
    tech.compressor.pressNext();

    // --- Secondary settler: q = 0.05/0.502, To = 0.6/0.05, Zd = 0.05 · 3.5 / 0.502.
    tech.surfaceLoad.pressNext();
    // 0.05 / 0.502 = 0.0996 shows as 0.100.
    expectStep(tech.surfaceLoad, {"0.100"});
    tech.settlingTime.pressNext();
    expectStep(tech.settlingTime, {"12.000"});
    // The stage is checked between the settling-time step and the solids-load step.
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::SettlingTime);
    tech.solidsLoad.pressNext();
    // Zd = 0.05 · 3.5 / 0.502 = 0.3486, shown as 0.349.
    expectStep(tech.solidsLoad, {"0.349"});
    expectRows(tech.secondarySettlerList,
               {"  - Obciążenie hydrauliczne powierzchni osadnika = 0.100",
                "  - Czas przepływu przez osadniki = 12.000",
                "  - Obciążenie powierzchni osadników ładunkiem zawiesin = 0.349"});
    // After the last secondary-settler step the sludge page opens with its first list entry
    // selected.
    EXPECT_TRUE(form.pages.isShown(kSludgePage));
    EXPECT_EQ(form.sludge.mixedSludgeList.selected(), 0);
    EXPECT_TRUE(form.sludge.steps.isShown(13));

    // --- The record, with the inputs each step read.
    EXPECT_DOUBLE_EQ(t.tp_sr, 0.85 / 0.05);
    EXPECT_DOUBLE_EQ(t.tp_max, 0.85 / 0.13);
    EXPECT_DOUBLE_EQ(t.qF_sr, 0.05 / 1.038);
    EXPECT_DOUBLE_EQ(t.qF_max, 0.13 / 1.038);
    EXPECT_DOUBLE_EQ(t.Vp, 0.85);
    EXPECT_DOUBLE_EQ(t.Q_h_sr, 0.05);
    EXPECT_DOUBLE_EQ(t.Q_h_max, 0.13);
    EXPECT_DOUBLE_EQ(t.F, 1.038);
    const KomoraTlenowa& kt = t.komoraTlenowa;
    EXPECT_DOUBLE_EQ(kt.LBZT5_sr, 0.36);
    EXPECT_DOUBLE_EQ(kt.LBZT5_max, 0.468);
    EXPECT_DOUBLE_EQ(kt.Vktcz, 1.1);
    EXPECT_DOUBLE_EQ(kt.Z, 3.5);
    // A_sr is stored unrounded as 0.36 / 3.85, while OCsr_h below is built from the rounded 0.094.
    EXPECT_DOUBLE_EQ(kt.A_sr, 0.36 / 3.85);
    EXPECT_DOUBLE_EQ(kt.A_max, 0.468 / 3.85);
    EXPECT_DOUBLE_EQ(kt.Tsr, 26.4 / 0.9);
    EXPECT_DOUBLE_EQ(kt.Tmin, 26.4 / 1.17);
    EXPECT_DOUBLE_EQ(kt.Vktcz_Tsr, 1.1);
    EXPECT_DOUBLE_EQ(kt.OCsr_h, 2.2 * 0.094 * 3.5 * 1.3 / 24);
    EXPECT_DOUBLE_EQ(kt.k, 2.2);
    EXPECT_DOUBLE_EQ(kt.Z_OCsr_h, 3.5);
    EXPECT_DOUBLE_EQ(kt.Nh, 1.3);
    // The unit capacity is stored as the rounded 0.039, which is what the total-capacity step
    // used.
    EXPECT_DOUBLE_EQ(kt.OCsh, 0.039);
    EXPECT_DOUBLE_EQ(kt.V, 1.1);
    EXPECT_DOUBLE_EQ(kt.OCsr_h_pr, 0.039 * 1.1);
    EXPECT_DOUBLE_EQ(kt.K, 3.5);
    EXPECT_DOUBLE_EQ(kt.H, 1.18);
    // 43 / 4.13 is the same as 1000 · 0.043 / (3.5 · 1.18), built from the rounded OC'.
    EXPECT_DOUBLE_EQ(kt.Qp, 43 / 4.13);
    EXPECT_DOUBLE_EQ(t.q, 0.05 / 0.502);
    EXPECT_DOUBLE_EQ(t.To, 12);
    EXPECT_DOUBLE_EQ(t.Zd, 0.175 / 0.502);
    EXPECT_DOUBLE_EQ(t.Q_h_sr_wt, 0.05);
    EXPECT_DOUBLE_EQ(t.Ap, 0.502);
    EXPECT_DOUBLE_EQ(t.Vowtcz, 0.6);
    EXPECT_DOUBLE_EQ(t.Z_wt, 3.5);
}

// The same way for 20 m3/d: the selection asks about the denitrification chamber, the answer "Tak"
// gives KLAROVIT KV-160 DN, and the biological reactor's four groups take the aeration chamber's
// place.
TEST_F(DesignChain, PlantWithDenitrificationChamber) {
    // No t() is given here, so the mean hourly flow uses the divisor 16: 20 / 16 = 1.25.
    DesignBuilder(form).category(kHouses, "160", "125").typeFlows();
    // Qd,śr = 160 · 125 / 1000 = 20; Qd,max = 1.3 · 20 = 26; Qh,śr = 20 / 16 = 1.25;
    // Qh,max = 1.3 · 2 · 1.25 = 3.25.
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 20);
    EXPECT_DOUBLE_EQ(d.Q_d_max, 26);
    EXPECT_DOUBLE_EQ(d.Q_h_sr, 1.25);
    EXPECT_DOUBLE_EQ(d.Q_h_max, 3.25);

    // 20 m3/d lies within model 11's 26, so the denitrification question appears instead of a
    // direct choice.
    flows.accept(kPlantSelection); // "Dobierz": 20 < 26 m3/d of model 11
    ASSERT_TRUE(flows.questionPanel.visible());
    // The answer "Tak" sets both the model number and KomoraDN.
    flows.chooseDenitrification(true); // "Tak"
    EXPECT_EQ(d.NrZbiornika, 11);
    EXPECT_TRUE(d.KomoraDN);
    EXPECT_EQ(flows.selectionResult.text(), u("Dobrany model to: KLAROVIT KV-160 DN"));
    flows.next(kPlantSelection); // "Dalsze obliczenia"
    ASSERT_TRUE(form.pages.isShown(kPollutantsPage));

    // Required efficiency: with the chamber only phosphorus asks for advice (PIX).
    pollutants.leaveLoadsStep();
    for (int i = 0; i < kPollutantCount; ++i)
        pollutants.efficiency.pressCompute();
    ASSERT_TRUE(pollutants.advicePanel.visible());
    pollutants.applyAdvice();
    EXPECT_TRUE(z.zastosowanoPIX);
    EXPECT_EQ(pollutants.efficiencyRows.entry(0), u("Zanieczyszczenia organiczne BZT5 = 90.000%"));

    // Load balance: 20, 26 and 3.25 times 0.4, 1.0, 0.37, 0.1, 0.02 kg/m3.
    pollutants.efficiency.pressNext();
    // The loads are 20 times each concentration, e.g. 20 · 0.37 = 7.400.
    EXPECT_EQ(pollutants.balanceColumns[0].text(),
              u(" Łśr.d [kg /d]\n\n 1. 8.000\n 2. 20.000\n 3. 7.400\n 4. 2.000\n 5. 0.400"));
    EXPECT_EQ(pollutants.balanceColumns[1].text(),
              u("Łmax.d [kg /d]\n\n 1. 10.400\n 2. 26.000\n 3. 9.620\n 4. 2.600\n 5. 0.520"));
    EXPECT_EQ(pollutants.balanceTypeLine.text(), u("   TYP OCZYSZCZALNI: KLAROVIT KV-160 DN"));
    pollutants.leaveLoadBalance();
    ASSERT_TRUE(form.pages.isShown(kTechnologyPage));

    // Primary settler of model 11 (Vp 4.0, F 4.52): tp = 4 / 1.25 and 4 / 3.25,
    // qF = 1.25 / 4.52 and 3.25 / 4.52.
    // Each row shows its own result: the maximum row starts with an empty "Wynik: ".
    tech.flowTime.pressCompute();
    // 4 / 1.25 = 3.200 for the mean row and 4 / 3.25 = 1.231 for the maximum row.
    expectStep(tech.flowTime, {"3.200"});
    tech.flowTime.pressNext();
    expectStep(tech.flowTime, {""});
    tech.flowTime.pressNext();
    expectStep(tech.flowTime, {"1.231"});
    tech.hydraulicLoad.pressCompute();
    // 1.25 / 4.52 = 0.2765 shows as 0.277; 3.25 / 4.52 = 0.719.
    expectStep(tech.hydraulicLoad, {"0.277"});
    tech.hydraulicLoad.pressNext();
    expectStep(tech.hydraulicLoad, {""});
    tech.hydraulicLoad.pressNext();
    expectStep(tech.hydraulicLoad, {"0.719"});
    // With the chamber, the reactor list replaces the aeration list, and its group steps start at
    // the nitrogen group.
    EXPECT_TRUE(tech.reactorList.visible());
    EXPECT_FALSE(tech.aerationList.visible());
    ASSERT_EQ(tech.reactorList.selected(), 1);
    ASSERT_TRUE(tech.steps.isShown(kNitrogenGroup));

    // --- Nitrogen balance, SbBZT5 = 0.8 · 400 = 320, SeBZT5 25.
    BiologicalReactor& b = tech.reactor;
    const KomoraTlenowaDN& r = t.komoraTlenowaDN;
    // SeBZT5 must be typed before the compute, because the sludge nitrogen is computed as 0.04 ·
    // (320 − SeBZT5).
    b.nsSeBZT5.field.typeText(QStringLiteral("25"));
    b.nitrogenInSludge.pressCompute(); // 0.04 · (320 − 25) = 11.8
    expectStep(b.nitrogenInSludge, {"11.800"});
    // The solids ratio already shows a result without its own press.
    expectStep(b.solidsRatio, {"0.809"}); // 0.7 · 370 / 320 = 0.809375
    b.nitrogenToDenitrify.pressCompute(); // 100 − 3.5 − 11.8
    expectStep(b.nitrogenToDenitrify, {"84.700"});
    b.nitrogenToNitrify.pressCompute(); // 100 − 6 − 3.5 − 11.8
    expectStep(b.nitrogenToNitrify, {"78.700"});
    b.removedBodLoad.pressCompute(); // (0.32 − 0.025) · 20
    expectStep(b.removedBodLoad, {"5.900"});
    b.denitrificationPotential.pressCompute(); // 84.7 / 320.0 = 0.2646875
    expectStep(b.denitrificationPotential, {"0.265"});
    EXPECT_EQ(r.potencjalNaukowy, u(" 2.646875000000"));
    b.esDeltaXi.field.typeText(QStringLiteral("0.8"));
    b.excessSludgeProduction.pressCompute(); // 0.8 · 5.9
    expectStep(b.excessSludgeProduction, {"4.720"});
    // The group's next button must be visible before next() moves on to the volumes group.
    ASSERT_TRUE(b.nitrogen.nextButton.visible());
    b.nitrogen.next();
    ASSERT_TRUE(tech.steps.isShown(kVolumesGroup));

    // --- Volumes, WOprzyjęty 12, ΔX 4.72, X 3.0, VD/VBB 0.3.
    b.tvSludgeAge.field.typeText(QStringLiteral("12"));
    b.totalVolume.pressCompute(); // 12 · 4.72 / 3
    expectStep(b.totalVolume, {"18.880"});
    b.avShare.field.typeText(QStringLiteral("0.3"));
    b.anoxicVolume.pressCompute(); // 0.3 · 18.88
    expectStep(b.anoxicVolume, {"5.664"});
    b.oxicVolume.pressCompute(); // 0.7 · 18.88
    expectStep(b.oxicVolume, {"13.216"});
    b.sludgeStock.pressCompute(); // 18.88 · 3
    expectStep(b.sludgeStock, {"56.640"});
    b.reactorBodLoad.pressCompute(); // 20 · 0.4
    expectStep(b.reactorBodLoad, {"8.000"});
    b.sludgeLoad.pressCompute(); // 8 / 56.64 = 0.14124
    expectStep(b.sludgeLoad, {"0.141"});
    b.sludgeAge.pressCompute(); // 13.216 · 3 / 4.72
    expectStep(b.sludgeAge, {"8.400"});
    ASSERT_TRUE(b.volumes.nextButton.visible());
    b.volumes.next();
    ASSERT_TRUE(tech.steps.isShown(kOxygenGroup));

    // --- Oxygen: Łus 5.9 kg/d, X 56.64 kg, SNNITR 78.7 · 20 / 1000 = 1.574 kg N/d,
    // SN-NO3 20.5 · 20 / 1000 = 0.41 kg N/d.
    EXPECT_EQ(b.odLus.field.text(), u("5.900"));
    EXPECT_EQ(b.odEX.field.text(), u("56.640"));
    EXPECT_EQ(b.odSNNITR.field.text(), u("1.574"));
    EXPECT_EQ(b.odSNNO3.field.text(), u("0.410"));
    // O2 = 1.25 · (2.95 + 5.664 + 7.2404 − 0.943) = 18.63925 kg O2/d
    b.oxygenDemand.pressCompute();
    expectStep(b.oxygenDemand, {"18.639"});
    // The air-flow input is filled from the oxygen demand: 18.639 / 24 = 0.77663, shown as 0.777.
    EXPECT_EQ(b.afOCsh.field.text(), u("0.777")); // 18.639 / 24 kg O2/h
    b.oxygenIndex.pressCompute();                 // 18.639 / 8 = 2.329875
    expectStep(b.oxygenIndex, {"2.330"});
    // Uses the shown 0.777 and the chamber's K 12.6: 0.777 / (12.6 · 1.8) · 1000 = 34.2593.
    b.airFlow.pressCompute(); // 0.777 / (12.6 · 1.8) · 1000 = 34.2593 m3/h
    expectStep(b.airFlow, {"34.259"});
    ASSERT_TRUE(b.oxygen.nextButton.visible());
    b.oxygen.next();
    ASSERT_TRUE(tech.steps.isShown(kOxicGroup));

    // --- Oxic chamber: VKN 13.216, X 3.0; Vktcz 12 over 20 and 26 m3/d.
    b.sludgeAmount.pressCompute(); // 13.216 · 3
    expectStep(b.sludgeAmount, {"39.648"});
    b.aerationTimes.pressCompute(); // 12 / 20 · 24 and 12 / 26 · 24
    expectStep(b.aerationTimes, {"14.400", "11.077"});
    ASSERT_TRUE(b.oxic.nextButton.visible());
    b.oxic.next();
    ASSERT_TRUE(tech.steps.isShown(kCompressorPanel));
    // Model 11's compressor sheet is shown.
    EXPECT_EQ(tech.compressorSheet.text(),
              u("Zasoby/4 Technologia oczyszczania/Sprezarka/Kv-160.rtf"));
    tech.compressor.pressNext();

    // --- Secondary settler of model 11 (Ap 1.508, VOWt,cz 5.4): q = 1.25 / 1.508,
    // To = 5.4 / 1.25, Zd = 1.25 · 3.5 / 1.508.
    tech.surfaceLoad.pressNext();
    // 1.25 / 1.508 = 0.8289, 5.4 / 1.25 = 4.32 and 1.25 · 3.5 / 1.508 = 2.901.
    expectStep(tech.surfaceLoad, {"0.829"});
    tech.settlingTime.pressNext();
    expectStep(tech.settlingTime, {"4.320"});
    tech.solidsLoad.pressNext();
    expectStep(tech.solidsLoad, {"2.901"});
    EXPECT_TRUE(form.pages.isShown(kSludgePage));

    // --- The record of the reactor.
    EXPECT_EQ(r.SNzw.result, u("11.800"));
    EXPECT_EQ(r.SNNITR15, u("78.700"));
    EXPECT_NEAR(r.LusValue, 5.9, 1e-9);
    // The typed inputs stay as typed ("12", "3.0"), while computed inputs carry three decimals
    // ("4.720").
    EXPECT_EQ(r.Vkd_kn.attributes, QStringList({u("12"), u("4.720"), u("3.0")}));
    EXPECT_EQ(r.O2.attributes, QStringList({u("5.900"), u("56.640"), u("1.574"), u("0.410")}));
    EXPECT_EQ(r.Qp.result, u("34.259"));
    EXPECT_EQ(r.Tmin.attributes, QStringList({u("12.000"), u("26.000")}));
}

} // namespace
