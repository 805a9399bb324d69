// "Przelicz wszystko": the whole design chain again from the fields as they stand, compared with
// the same design computed by hand; where the run starts, the waiting run of the denitrification
// question, the presets it writes, its errors, and the mark that results are out of date.
#include "fixture.h"

#include "core/numbers.h"

#include <functional>

using namespace tv;
using tv::testing::DesignBuilder;
using tv::testing::DesignFixture;
using tv::testing::kHouses;
using tv::testing::recordDifferences;
using tv::testing::u;

namespace {

QString line(const StepResult& result) {
    return result.line.text();
}

// What the window shows of the calculations: every step's fields and result lines, the side
// lists, the balance and the phosphorus summary.
QStringList screenTexts(TMainForm& f) {
    QStringList out;
    for (CalcStep* step : f.allSteps()) {
        for (const StepInput& in : step->inputs)
            out << step->title + QStringLiteral(" | ") + in.symbol.text() + QStringLiteral(": ") +
                       in.field.text();
        for (const StepResult& r : step->results)
            out << step->title + QStringLiteral(" | ") + r.lhs.text() + QStringLiteral(" ") +
                       r.line.text();
    }
    for (const StepList* list :
         {&f.flows.sideList, &f.pollutants.efficiencyRows, &f.technology.primarySettlerList,
          &f.technology.aerationList, &f.technology.secondarySettlerList, &f.sludge.mixedSludgeList,
          &f.sludge.tankZoList})
        out << list->entries();
    for (const Label& column : f.pollutants.balanceColumns)
        out << column.text();
    out << f.pollutants.balanceTypeLine.text() << f.phosphorus.summaryRow.text()
        << f.sludge.excessSludgeAsr.text();
    return out;
}

// The lines of `after` that differ from `before`, for a readable failure.
QStringList changedLines(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (qsizetype k = 0; k < std::max(before.size(), after.size()); ++k)
        if (before.value(k) != after.value(k))
            out << before.value(k) + QStringLiteral("  ->  ") + after.value(k);
    return out;
}

// Two whole designs as the designer runs them, through every page to the phosphorus amount,
// typing only what the program leaves to the designer.
class Recalculation : public DesignFixture {
protected:
    FlowsPage& flows = form.flows;
    SludgePage& s = form.sludge;
    PhosphorusPage& ph = form.phosphorus;
    BiologicalReactor& b = tech.reactor;
    GospodarkaOsadowa& g = projekt.Gospodarka_osadowa;
    UsuwanieFosforu& uf = projekt.Usuwanie_fosforu;

    void enterFlows(const char* qjui, const char* lui, const char* T) {
        DesignBuilder(form).category(kHouses, qjui, lui).t(T).typeFlows();
    }

    // The pollutants: the five rows with their advice, the balance, on to the primary settler.
    // `phosphorusLimit` is typed into the phosphorus row first when given.
    void computePollutants(const char* phosphorusLimit = nullptr) {
        pollutants.leaveLoadsStep();
        for (int i = 0; i < kPollutantCount; ++i) {
            if (i == Fosfor && phosphorusLimit)
                pollutants.Ski.field.typeText(u(phosphorusLimit));
            pollutants.efficiency.pressCompute();
        }
        if (pollutants.advicePanel.visible())
            pollutants.applyAdvice();
        pollutants.efficiency.pressNext();
        pollutants.leaveLoadBalance();
        ASSERT_TRUE(form.pages.isShown(kTechnologyPage));
        tech.flowTime.pressNext();
        tech.flowTime.pressNext();
        tech.hydraulicLoad.pressNext();
        tech.hydraulicLoad.pressNext();
    }

    void computeSecondarySettler() {
        tech.compressor.pressNext();
        tech.surfaceLoad.pressNext();
        tech.settlingTime.pressNext();
        tech.solidsLoad.pressNext();
        ASSERT_TRUE(form.pages.isShown(kSludgePage));
        ASSERT_TRUE(s.steps.isShown(kRawSludgePanel));
    }

    void computePhosphorus() {
        ASSERT_TRUE(form.pages.isShown(kPhosphorusPage));
        ph.dose.pressCompute();
        ph.dose.pressNext();
        ph.amount.pressCompute();
        ASSERT_TRUE(ph.closingPanel.visible());
    }

    // KLAROVIT KV-1 for 0.9 m3/d (150 dm3/d for 6 users), no chamber, the primary settler keeping
    // the mixed sludges; the designer reads Δm 0.7 from the table.
    void designSmallPlant(const char* phosphorusLimit = nullptr) {
        enterFlows("150", "6", "18");
        flows.accept(kPlantSelection);
        ASSERT_EQ(d.NrZbiornika, 1);
        flows.next(kPlantSelection);
        computePollutants(phosphorusLimit);
        for (CalcStep* step : {&tech.sludgeLoad, &tech.aerationTime, &tech.unitCapacity,
                               &tech.totalCapacity, &tech.airDemand})
            step->pressNext();
        computeSecondarySettler();

        s.rawSludge.pressNext();
        s.rawSludgeVolume.pressNext();
        StepInput& growth = s.esDeltaM;
        growth.onEnter();
        growth.field.typeText(QStringLiteral("0.7"));
        growth.onLeave();
        for (CalcStep* step : {&s.excessSludge, &s.excessSludgeVolume, &s.mixedSludge,
                               &s.mixedSludgeVolume, &s.settlerFill})
            step->pressNext();
        computePhosphorus();
    }

    // KLAROVIT KV-160 DN for 20 m3/d (160 dm3/d for 125 users) with the chamber: SeBZT5 25,
    // ΔXi 0.8, WOprzyjęty 12 and VD/VBB 0.3 typed; the sludge tank ZO.
    void designPlantWithChamber() {
        enterFlows("160", "125", "16");
        flows.accept(kPlantSelection);
        ASSERT_TRUE(flows.questionPanel.visible());
        flows.chooseDenitrification(true);
        ASSERT_EQ(d.NrZbiornika, 11);
        flows.next(kPlantSelection);
        computePollutants();
        ASSERT_TRUE(tech.steps.isShown(kNitrogenGroup));

        b.nsSeBZT5.field.typeText(QStringLiteral("25"));
        for (CalcStep* step : {&b.nitrogenInSludge, &b.nitrogenToDenitrify, &b.nitrogenToNitrify,
                               &b.removedBodLoad, &b.denitrificationPotential})
            step->pressCompute();
        b.esDeltaXi.field.typeText(QStringLiteral("0.8"));
        b.excessSludgeProduction.pressCompute();
        b.nitrogen.next();
        b.tvSludgeAge.field.typeText(QStringLiteral("12"));
        b.totalVolume.pressCompute();
        b.avShare.field.typeText(QStringLiteral("0.3"));
        for (CalcStep* step : {&b.anoxicVolume, &b.oxicVolume, &b.sludgeStock, &b.reactorBodLoad,
                               &b.sludgeLoad, &b.sludgeAge})
            step->pressCompute();
        b.volumes.next();
        for (CalcStep* step : {&b.oxygenDemand, &b.oxygenIndex, &b.airFlow})
            step->pressCompute();
        b.oxygen.next();
        b.sludgeAmount.pressCompute();
        b.aerationTimes.pressCompute();
        b.oxic.next();
        ASSERT_TRUE(tech.steps.isShown(kCompressorPanel));
        computeSecondarySettler();

        s.rawSludge.pressNext();
        s.rawSludgeVolume.pressNext();
        s.esDeltaM.onEnter();
        s.esDeltaM.onLeave();
        for (CalcStep* step :
             {&s.excessSludge, &s.excessSludgeVolume, &s.thickenedSludge, &s.tankFill})
            step->pressNext();
        computePhosphorus();
    }

    // The mean daily flow typed again and computed: the design is back at its first stage.
    void changeUsers(const char* lui) {
        form.showPage(kFlowsPage);
        flows.sideList.selectAndPerform(kMeanDaily);
        flows.categories.selectAndPerform(5);
        flows.LUi.typeText(u(lui));
        flows.next(kMeanDaily);
        ASSERT_EQ(projekt.Krok_obliczen, CalcStage::MeanDailyFlow);
    }

    void typeLimit(int row, const char* text) {
        pollutants.efficiencyRows.selectAndPerform(row);
        pollutants.Ski.field.typeText(u(text));
    }
};

// --- The same design by hand and by the run ------------------------------------------------------

TEST_F(Recalculation, SmallPlantGivesTheHandResultsAgain) {
    designSmallPlant();
    EXPECT_EQ(s.excessSludgeAsr.text(), u("A.sr. = 0.094"));
    const TProjekt byHand = projekt;
    const QStringList shownByHand = screenTexts(form);

    // Inputs of several pages changed and changed back.
    s.rsHz.field.typeText(QStringLiteral("0.5"));
    s.rsHz.field.typeText(QStringLiteral("0.6"));
    s.deltaM().typeText(QStringLiteral("0.9"));
    s.deltaM().typeText(QStringLiteral("0.7"));
    typeLimit(Azot, "25");
    typeLimit(Azot, "30");
    tech.slZSr.field.typeText(QStringLiteral("3.0"));
    tech.slZSr.field.typeText(QStringLiteral("3.5"));
    s.sfV0ows.field.typeText(QStringLiteral("1"));
    s.sfV0ows.field.typeText(QStringLiteral("0.450"));

    form.recalculateAll();
    EXPECT_EQ(recordDifferences(byHand, projekt), QStringList());
    EXPECT_EQ(changedLines(shownByHand, screenTexts(form)), QStringList());
    EXPECT_FALSE(projekt.przeliczanie);

    // From the flows on: the users changed and changed back, each computed.
    changeUsers("5");
    changeUsers("6");
    form.recalculateAll();
    EXPECT_EQ(recordDifferences(byHand, projekt), QStringList());
    EXPECT_EQ(changedLines(shownByHand, screenTexts(form)), QStringList());
}

TEST_F(Recalculation, PlantWithChamberGivesTheHandResultsAgain) {
    designPlantWithChamber();
    const TProjekt byHand = projekt;
    const QStringList shownByHand = screenTexts(form);
    EXPECT_EQ(byHand.Obliczenia_technologiczne.komoraTlenowaDN.Qp.result, u("34.259"));
    EXPECT_EQ(s.deltaM().text(), u("0.8"));

    b.nsSeBZT5.field.typeText(QStringLiteral("30"));
    b.nsSeBZT5.field.typeText(QStringLiteral("25"));
    b.tvSludgeAge.field.typeText(QStringLiteral("10"));
    b.tvSludgeAge.field.typeText(QStringLiteral("12"));
    s.tsW22.field.typeText(QStringLiteral("95"));
    s.tsW22.field.typeText(QStringLiteral("97"));
    typeLimit(BZT5, "30");
    typeLimit(BZT5, "40");

    form.recalculateAll();
    EXPECT_EQ(recordDifferences(byHand, projekt), QStringList());
    EXPECT_EQ(changedLines(shownByHand, screenTexts(form)), QStringList());
    EXPECT_FALSE(projekt.przeliczanie);

    // From the flows on, carried to the end by the answer "Tak".
    changeUsers("150");
    changeUsers("125");
    form.recalculateAll();
    flows.chooseDenitrification(true);
    EXPECT_EQ(recordDifferences(byHand, projekt), QStringList());
    EXPECT_EQ(changedLines(shownByHand, screenTexts(form)), QStringList());
}

// --- Where the run starts ------------------------------------------------------------------------

TEST_F(Recalculation, AfterTheSelectionTheFlowsStayAsComputed) {
    designSmallPlant();
    ASSERT_GE(projekt.Krok_obliczen, CalcStage::ModelChosen);
    const TProjekt before = projekt;
    // Typed on the flows page but not computed there.
    form.showPage(kFlowsPage);
    flows.sideList.selectAndPerform(kMeanDaily);
    flows.categories.selectAndPerform(5);
    flows.LUi.typeText(QStringLiteral("60"));
    flows.sideList.selectAndPerform(kMaxHourly);
    flows.nhHourly.typeText(QStringLiteral("3"));

    form.recalculateAll();
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 0.9);
    EXPECT_DOUBLE_EQ(d.Q_h_max, 0.13);
    EXPECT_EQ(d.NrZbiornika, 1);
    EXPECT_EQ(flows.sideList.entry(kMaxHourly), u("  Maksymalny godzinowy dopływ ścieków = 0.130"));
    EXPECT_EQ(s.rawSludgeQdsr().text(), u("0.900"));
    EXPECT_DOUBLE_EQ(uf.QPIX, before.Usuwanie_fosforu.QPIX);
    EXPECT_FALSE(projekt.przeliczanie);
}

TEST_F(Recalculation, BeforeTheAnswerTheRunWaitsForIt) {
    designPlantWithChamber();
    const TProjekt before = projekt;
    changeUsers("150"); // 24 m3/d: still model 11 with the chamber

    form.recalculateAll();
    EXPECT_TRUE(projekt.przeliczanie);
    EXPECT_TRUE(flows.questionPanel.visible());
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Selecting);
    EXPECT_DOUBLE_EQ(d.Q_d_sr, 24);
    EXPECT_DOUBLE_EQ(d.Q_d_max, 31.2);
    EXPECT_DOUBLE_EQ(d.Q_h_sr, 1.5);
    EXPECT_DOUBLE_EQ(d.Q_h_max, 3.9);
    // Nothing after the selection is computed yet.
    EXPECT_DOUBLE_EQ(uf.QPIX, before.Usuwanie_fosforu.QPIX);
    EXPECT_EQ(t.komoraTlenowaDN.Lus.result, u("5.900"));

    flows.chooseDenitrification(true); // "Tak"
    EXPECT_EQ(d.NrZbiornika, 11);
    EXPECT_FALSE(projekt.przeliczanie);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Start);
    // (0.32 − 0.025) · 24; QPIX = 307.125 · 24
    EXPECT_EQ(t.komoraTlenowaDN.Lus.result, u("7.080"));
    EXPECT_NEAR(uf.QPIX, 307.125 * 24, 1e-9);
    EXPECT_EQ(line(ph.amountQPIX), u("Wynik: 7371.000"));
    EXPECT_TRUE(ph.summaryRow.text().startsWith(u("KLAROVIT KV-160 DN     24.000    307.125")));
    EXPECT_TRUE(ph.closingPanel.visible());
    EXPECT_FALSE(form.resultsOutOfDate());
    // The record differs only where the flow does.
    const QStringList differences = recordDifferences(before, projekt);
    EXPECT_TRUE(differences.join(u("\n")).contains(u("Dobor_oczyszczalni.Q_d_sr: 20 -> 24")));
}

TEST_F(Recalculation, BeforeTheSelectionASmallPlantRunsToTheEnd) {
    // Back at the fifth stage by pressing only "Dobierz" after typing the users, or at the first
    // by computing the mean daily flow again; model 1 either way, with no question.
    const struct {
        const char* users;
        bool computeFlow;
        CalcStage stage;
        double qdsr;
        const char* qdsrText;
    } ways[] = {{"5", false, CalcStage::Selecting, 0.75, "0.750"},
                {"4", true, CalcStage::MeanDailyFlow, 0.6, "0.600"}};
    designSmallPlant();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.users);
        form.showPage(kFlowsPage);
        flows.sideList.selectAndPerform(kMeanDaily);
        flows.categories.selectAndPerform(5);
        flows.LUi.typeText(u(way.users));
        if (way.computeFlow)
            flows.next(kMeanDaily);
        else
            flows.accept(kPlantSelection);
        ASSERT_EQ(projekt.Krok_obliczen, way.stage);

        form.recalculateAll();
        EXPECT_FALSE(projekt.przeliczanie);
        EXPECT_FALSE(flows.questionPanel.visible());
        EXPECT_EQ(d.NrZbiornika, 1);
        EXPECT_DOUBLE_EQ(d.Q_d_sr, way.qdsr);
        EXPECT_EQ(s.rawSludgeQdsr().text(), u(way.qdsrText));
        EXPECT_DOUBLE_EQ(g.Qdsr, way.qdsr);
        EXPECT_NEAR(uf.QPIX, uf.DPIX * way.qdsr, 1e-9);
        EXPECT_EQ(ph.summaryRow.text().left(23),
                  u("KLAROVIT KV-1     ") + QString::fromLatin1(way.qdsrText));
        EXPECT_TRUE(ph.closingPanel.visible());
    }
}

// --- What the run writes -------------------------------------------------------------------------

TEST_F(Recalculation, WithoutTheChamberTheReactorIsLeftAlone) {
    designSmallPlant();
    b.nsSeBZT5.field.typeText(QStringLiteral("25"));
    b.ndSNog.field.typeText(QStringLiteral("90"));
    b.tvSludgeAge.field.typeText(QStringLiteral("12"));
    b.ssX.field.typeText(QStringLiteral("4.0"));
    b.atQsrd.field.typeText(QStringLiteral("7"));
    std::vector<CalcStep*> reactorSteps;
    for (StepGroup* group : {&b.nitrogen, &b.volumes, &b.oxygen, &b.oxic})
        for (CalcStep& step : group->steps)
            reactorSteps.push_back(&step);
    QStringList before;
    for (const CalcStep* step : reactorSteps) {
        for (const StepInput& in : step->inputs)
            before << in.field.text();
        for (const StepResult& r : step->results)
            before << r.line.text();
    }

    form.recalculateAll();
    QStringList after;
    for (const CalcStep* step : reactorSteps) {
        for (const StepInput& in : step->inputs)
            after << in.field.text();
        for (const StepResult& r : step->results)
            after << r.line.text();
    }
    EXPECT_EQ(changedLines(before, after), QStringList());
    EXPECT_EQ(t.komoraTlenowaDN.Vkd_kn.result, QString());
}

// The run writes what follows from earlier results (SbBZT5 from the raw BOD, the flow, Δm from
// ΔXi) and keeps the coefficients the designer typed (X, hz, W2).
TEST_F(Recalculation, CopiesOfResultsAreWrittenAndTypedCoefficientsStay) {
    designPlantWithChamber();
    b.nsSbBZT5.field.typeText(QStringLiteral("999")); // SbBZT5
    b.tvX.field.typeText(QStringLiteral("4.0"));      // X
    b.atQsrd.field.typeText(QStringLiteral("30"));    // Qd,śr
    s.rsHz.field.typeText(QStringLiteral("0.5"));     // hz
    s.evW2.field.typeText(QStringLiteral("99.0"));    // W2
    s.deltaM().typeText(QStringLiteral("0.2"));       // Δm, from ΔXi

    form.recalculateAll();
    EXPECT_EQ(b.nsSbBZT5.field.text(), u("320.000"));
    EXPECT_EQ(b.tvX.field.text(), u("4.0"));
    EXPECT_EQ(b.atQsrd.field.text(), u("20.000"));
    EXPECT_EQ(s.rsHz.field.text(), u("0.5"));
    EXPECT_EQ(s.evW2.field.text(), u("99.0"));
    EXPECT_EQ(s.deltaM().text(), u("0.8"));
    EXPECT_DOUBLE_EQ(projekt.Gospodarka_osadowa.W2, 99.0);
}

TEST_F(Recalculation, PixOnlyWhereThePhosphorusRowAsksForIt) {
    designSmallPlant("15"); // (20 − 15) / 20 = 25 %: no PIX
    ASSERT_FALSE(z.zastosowanoPIX);
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor), u("Fosfor ogólny Pog. = 25.00%"));
    form.recalculateAll();
    EXPECT_FALSE(z.zastosowanoPIX);
    EXPECT_FALSE(form.phosphorusTab.visible());
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor), u("Fosfor ogólny Pog. = 25.00%"));

    typeLimit(Fosfor, "5"); // 75 %
    form.recalculateAll();
    EXPECT_TRUE(z.zastosowanoPIX);
    EXPECT_TRUE(form.phosphorusTab.visible());
    EXPECT_FALSE(pollutants.advicePanel.visible());
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor), u("Fosfor ogólny Pog. = 75.00%"));
    EXPECT_DOUBLE_EQ(z.pollutants[Fosfor].h, 75);
}

TEST_F(Recalculation, EveryEfficiencyRowIsComputedAgain) {
    designSmallPlant();
    pollutants.efficiencyRows.selectAndPerform(BZT5);
    pollutants.Spi.field.typeText(QStringLiteral("500"));
    const struct {
        Pollutant row;
        const char* limit;
        const char* text;
        double h;
    } cases[] = {
        {BZT5, "30", "Zanieczyszczenia organiczne BZT5 = 94.000%", 94},
        {CHZT, "200", "Zanieczyszczenia organiczne ChZT = 80.000%", 80},
        {Zawiesina, "40", "Zawiesina ogólna = 89.189%", 33000.0 / 370},
        {Azot, "35", "Azot ogóln Nog. = 65.00%", 65},
        {Fosfor, "8", "Fosfor ogólny Pog. = 60.00%", 60},
    };
    for (const auto& c : cases)
        typeLimit(c.row, c.limit);
    form.recalculateAll();
    for (const auto& c : cases) {
        EXPECT_EQ(pollutants.efficiencyRows.entry(c.row), u(c.text));
        EXPECT_NEAR(z.pollutants[c.row].h, c.h, 1e-9) << c.text;
    }
    // The balance and the phosphorus follow: 0.9 · 0.5 kg/d of BZT5; (20 − 8) · 1.89 · 1.3 / 0.12.
    EXPECT_TRUE(pollutants.balanceColumns[0].text().contains(u(" 1. 0.450\n")));
    // The loads step is passed as "Dalsze obliczenia" opens it, with BZT5 chosen.
    EXPECT_EQ(pollutants.concentration.text(), u("0.500"));
    EXPECT_EQ(line(ph.doseDPIX), u("Wynik: 245.700"));
}

// --- Errors --------------------------------------------------------------------------------------

TEST_F(Recalculation, AnErrorEndsTheRunAndKeepsTheLastPhosphorus) {
    designSmallPlant();
    const UsuwanieFosforu phosphorusBefore = uf;
    const QString doseLine = line(ph.doseDPIX);
    const QString summary = ph.summaryRow.text();
    // No daily flow for the raw sludge: V1 = 0, and the settler's fill time divides by it.
    s.rawSludgeQdsr().typeText(QStringLiteral("0"));
    typeLimit(Fosfor, "2"); // would change the dose

    const QString message = errorOf([&] { form.recalculateAll(); });
    EXPECT_TRUE(message.contains(QStringLiteral("zatrzymano w kroku")) &&
                message.contains(QStringLiteral("dzielenie przez zero")))
        << message.toStdString();
    EXPECT_FALSE(projekt.przeliczanie);
    EXPECT_EQ(s.sfV1.field.text(), u("0.000"));
    EXPECT_EQ(uf.DPIX, phosphorusBefore.DPIX);
    EXPECT_EQ(uf.QPIX, phosphorusBefore.QPIX);
    EXPECT_EQ(uf.Spo, phosphorusBefore.Spo);
    EXPECT_EQ(line(ph.doseDPIX), doseLine);
    EXPECT_EQ(ph.summaryRow.text(), summary);

    // A later selection answered "Tak" does not belong to the run: it starts none.
    changeUsers("125");
    flows.accept(kPlantSelection);
    ASSERT_TRUE(flows.questionPanel.visible());
    flows.chooseDenitrification(true);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Selecting);
    EXPECT_EQ(uf.QPIX, phosphorusBefore.QPIX);
    EXPECT_FALSE(projekt.przeliczanie);
}

TEST_F(Recalculation, AnErrorAfterTheAnswerEndsTheWaitingRun) {
    designPlantWithChamber();
    const double qpix = uf.QPIX;
    changeUsers("150");
    // ΔX = 0: the sludge age divides by it.
    b.esDeltaXi.field.typeText(QStringLiteral("0"));
    form.recalculateAll();
    ASSERT_TRUE(projekt.przeliczanie);

    EXPECT_TRUE(errorOf([&] {
                    flows.chooseDenitrification(true);
                }).contains(QStringLiteral("dzielenie przez zero")));
    EXPECT_FALSE(projekt.przeliczanie);
    EXPECT_EQ(uf.QPIX, qpix);

    // The next answer starts nothing.
    flows.accept(kPlantSelection);
    b.esDeltaXi.field.typeText(QStringLiteral("0.8"));
    flows.chooseDenitrification(true);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Selecting);
    EXPECT_EQ(uf.QPIX, qpix);
}

// --- Results out of date -------------------------------------------------------------------------

TEST_F(Recalculation, TypingAfterAComputationMarksTheResultsOutOfDate) {
    designSmallPlant();
    form.refreshStatus();
    EXPECT_FALSE(form.resultsOutOfDate());
    EXPECT_FALSE(form.status.text().contains(kOutOfDate));

    // The program's texts do not count.
    s.rsHz.field.setText(QStringLiteral("0.5"));
    tech.slZSr.field.setText(QStringLiteral("3.0"));
    EXPECT_FALSE(form.resultsOutOfDate());

    const struct {
        const char* name;
        CalcStep* step;
        Field* field;
        const char* text;
    } cases[] = {
        {"hz", &s.rawSludge, &s.rsHz.field, "0.55"},
        {"Z", &tech.sludgeLoad, &tech.slZSr.field, "3.2"},
        {"Ski", &pollutants.efficiency, &pollutants.Ski.field, "6"},
        {"VoOWs", &s.settlerFill, &s.sfV0ows.field, "0.5"},
    };
    for (const auto& c : cases) {
        if (c.step == &pollutants.efficiency)
            pollutants.efficiencyRows.selectAndPerform(Fosfor);
        if (c.step == &tech.sludgeLoad)
            tech.aerationList.selectAndPerform(1);
        c.field->typeText(u(c.text));
        EXPECT_TRUE(form.resultsOutOfDate()) << c.name;
        form.refreshStatus();
        EXPECT_TRUE(form.status.text().endsWith(QStringLiteral("    ") + kOutOfDate)) << c.name;
        // Computing the step again does not clear it: the later steps still hold results of the
        // old value. Only a complete run does.
        c.step->pressCompute();
        EXPECT_TRUE(form.resultsOutOfDate()) << c.name;
        form.recalculateAll();
        EXPECT_FALSE(form.resultsOutOfDate()) << c.name;
        EXPECT_FALSE(form.status.text().contains(kOutOfDate)) << c.name;
    }

    // The run's message goes with the next edit.
    form.recalculateAll();
    ASSERT_TRUE(form.status.text().endsWith(QStringLiteral("    ") + kRecalculated));
    s.rsHz.field.typeText(QStringLiteral("0.65"));
    form.refreshStatus();
    EXPECT_TRUE(form.status.text().endsWith(QStringLiteral("    ") + kOutOfDate))
        << form.status.text().toStdString();

    // So does the whole run.
    s.rsHz.field.typeText(QStringLiteral("0.6"));
    s.deltaM().typeText(QStringLiteral("0.8"));
    ASSERT_TRUE(form.resultsOutOfDate());
    form.recalculateAll();
    EXPECT_FALSE(form.resultsOutOfDate());
    form.refreshStatus();
    EXPECT_FALSE(form.status.text().contains(kOutOfDate));

    // A step never computed is not out of date.
    b.tvSludgeAge.field.typeText(QStringLiteral("12"));
    EXPECT_FALSE(form.resultsOutOfDate());

    // The run clears the mark of a step it no longer computes: G3 of the settler, when the plant
    // chosen anew keeps its sludge in a tank (18.75 m3/d, "Nie": KLAROVIT KV-100).
    const QString g3 = line(s.msG3);
    s.msG1.field.typeText(QStringLiteral("1"));
    ASSERT_TRUE(form.resultsOutOfDate());
    changeUsers("125");
    form.recalculateAll();
    ASSERT_TRUE(projekt.przeliczanie);
    EXPECT_TRUE(form.resultsOutOfDate()); // nothing computed yet
    flows.chooseDenitrification(false);
    ASSERT_EQ(d.NrZbiornika, 9);
    ASSERT_TRUE(s.tankVariant());
    EXPECT_EQ(line(s.msG3), g3); // as computed for the first plant
    EXPECT_FALSE(form.resultsOutOfDate());
}

// --- Numbers as typed, a new project, a run that cannot go on ---------------------------------

// A decimal comma is a decimal point in every kind of field; a text that is not a number, a
// negative count or coefficient and a result that no double holds are refused in Polish, naming
// the field, and store nothing.
TEST_F(Recalculation, NumbersAreReadAsTyped) {
    designSmallPlant();
    struct Case {
        const char* kind;
        Field* field;
        std::function<void()> run;
        const char* typed;
        const char* error; // a part of the message; nullptr: accepted
        std::function<QString()> stored;
        const char* expected;
    };
    const auto T = [this] { return RtoStr(d.T); };
    const auto Z = [this] { return RtoStr(projekt.Obliczenia_technologiczne.Z_wt); };
    const auto X = [this] {
        return projekt.Obliczenia_technologiczne.komoraTlenowaDN.EX.attributes.value(1);
    };
    const auto meanHourly = [this] { flows.accept(kMeanHourly); };
    const auto solidsLoad = [this] { tech.solidsLoad.pressCompute(); };
    const auto stock = [this] { b.sludgeStock.pressCompute(); };
    tv::testing::inputOf(b.sludgeStock, "VKD+KN").setText(u("10"));
    const Case cases[] = {
        {"flows", &flows.T, meanHourly, "1,5", nullptr, T, "1.500"},
        {"flows", &flows.T, meanHourly, "abc", "Pole „T”", T, "1.500"},
        {"flows", &flows.T, meanHourly, "0.30.3", "nie jest liczba", T, "1.500"},
        {"flows", &flows.T, meanHourly, "-4", "nie może być ujemna", T, "1.500"},
        {"flows", &flows.T, meanHourly, "1e-320", "zbyt bliski zera", T, "1.500"},
        {"step input", &tech.soZ.field, solidsLoad, "3,8", nullptr, Z, "3.800"},
        {"step input", &tech.soZ.field, solidsLoad, "94,5x", "w kroku", Z, "3.800"},
        {"reactor text", &b.ssX.field, stock, "3,5", nullptr, X, "3,5"},
        {"reactor text", &b.ssX.field, stock, "trzy", "nie jest liczba", X, "3,5"},
    };
    for (const Case& c : cases) {
        c.field->typeText(u(c.typed));
        const QString error = errorOf(c.run);
        if (c.error)
            EXPECT_TRUE(error.contains(u(c.error)))
                << c.kind << " " << c.typed << ": " << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << c.kind << " " << c.typed << ": " << error.toStdString();
        EXPECT_EQ(c.stored(), u(c.expected)) << c.kind << " " << c.typed;
    }
}

// "&Nowy" leaves nothing of the design before: the window is as freshly started.
TEST_F(Recalculation, NewProjectStartsFromTheStartState) {
    designPlantWithChamber();
    form.newProject(QDate(2026, 12, 14));
    TMainForm fresh(QDate(2026, 12, 14));
    fresh.showProjectTab(kInformacjaTab);
    EXPECT_EQ(projekt.Dobor_oczyszczalni.NrZbiornika, -1);
    EXPECT_FALSE(projekt.Dobor_oczyszczalni.KomoraDN);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Start);
    EXPECT_EQ(tv::testing::recordDifferences(fresh.projekt, projekt), QStringList());
    EXPECT_EQ(b.nsSeBZT5.field.text(), fresh.technology.reactor.nsSeBZT5.field.text());
    EXPECT_EQ(flows.categories.entries(), fresh.flows.categories.entries());
    EXPECT_EQ(line(s.rsG1), line(fresh.sludge.rsG1));
    EXPECT_TRUE(b.nitrogenInSludge.lastResults().empty());
}

// With nothing to compute the run refuses in Polish and changes nothing; an error puts back the
// stage, the model and the page, and names the step.
TEST_F(Recalculation, ARunThatCannotGoOnChangesNothing) {
    EXPECT_EQ(errorOf([this] { form.recalculateAll(); }), kNothingToRecalculate);
    EXPECT_EQ(d.NrZbiornika, -1);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::Start);
    EXPECT_FALSE(projekt.przeliczanie);

    designSmallPlant();
    form.showPage(kTechnologyPage);
    const CalcStage stage = projekt.Krok_obliczen;
    tech.soAp.field.typeText(u("0"));
    tech.suAp.field.typeText(u("0"));
    const QString error = errorOf([this] { form.recalculateAll(); });
    EXPECT_TRUE(error.contains(u("zatrzymano w kroku")) && error.contains(u("„Ap”")))
        << error.toStdString();
    EXPECT_EQ(projekt.Krok_obliczen, stage);
    EXPECT_EQ(d.NrZbiornika, 1);
    EXPECT_TRUE(form.pages.isShown(kTechnologyPage));
    EXPECT_FALSE(projekt.przeliczanie);
}

// A pollutant over its limit does not stop the run and keeps its trace: its row, its advice and
// the status bar name it; a finished run says so.
TEST_F(Recalculation, APollutantOverItsLimitIsNamed) {
    designSmallPlant();
    typeLimit(BZT5, "10"); // 97.5 % > 95 %
    form.recalculateAll();
    EXPECT_FALSE(projekt.przeliczanie);
    EXPECT_TRUE(pollutants.efficiencyRows.entry(BZT5).endsWith(u("!!! ponad 95 %")));
    EXPECT_TRUE(form.pages.isShown(kPollutantsPage));
    EXPECT_TRUE(pollutants.advicePanel.visible());
    EXPECT_EQ(pollutants.efficiencyRows.selected(), int(BZT5));
    form.refreshStatus();
    EXPECT_TRUE(form.status.text().contains(kRecalculated)) << form.status.text().toStdString();
    EXPECT_TRUE(form.status.text().contains(u("BZT5 97.50 % (dopuszczalne 95 %)")))
        << form.status.text().toStdString();
}

} // namespace
