#include "fixture.h"

#include <QDir>
#include <QFileInfo>

using namespace tv;
using tv::testing::DesignFixture;

namespace {

// Model 1: Vp 0.85, F 1.038, Vowtcz 0.6, Ap 0.502, Vktcz 1.1, H 1.18.

// --- Primary settler -----------------------------------------------------------------------------

TEST_F(DesignFixture, MeanFlowTimeWarnsBelowOneHour) {
    const struct {
        double qhsr;
        const char* tp; // 0.85 / Qh_sr
        bool warning;
    } cases[] = {
        {0.5, "1.700", false},
        {1, "0.850", true},
        {0.85, "1.000", false},
    };
    for (const auto& c : cases) {
        TMainForm fresh{QDate(2026, 12, 14)};
        DoborOczyszczalni& dd = fresh.projekt.Dobor_oczyszczalni;
        dd.NrZbiornika = 1;
        dd.Q_h_sr = c.qhsr;
        fresh.openTechnology();
        TechnologyPage& tp = fresh.technology;
        ASSERT_TRUE(tp.steps.isShown(kFlowTimePanel));
        EXPECT_EQ(tp.ftVp.field.text(), QStringLiteral("0.850"));
        tp.flowTime.pressCompute();
        EXPECT_EQ(tp.ftTp.line.text(), QStringLiteral("Wynik: ") + c.tp);
        EXPECT_EQ(tp.primarySettlerList.entry(1),
                  QStringLiteral("  - Średni czas przepływu przez osadnik = ") + c.tp);
        EXPECT_EQ(tp.ftSlowNote.label.visible(), c.warning) << c.qhsr;
        const ObliczeniaTechnologiczne& ot = fresh.projekt.Obliczenia_technologiczne;
        EXPECT_DOUBLE_EQ(ot.tp_sr, 0.85 / c.qhsr);
        EXPECT_DOUBLE_EQ(ot.Vp, 0.85);
        EXPECT_DOUBLE_EQ(ot.Q_h_sr, c.qhsr);
    }
}

TEST_F(DesignFixture, HydraulicLoadWarnsAboveThree) {
    const struct {
        double qhsr;
        const char* qF; // Qh_sr / 1.038
        bool warning;
    } cases[] = {
        {3.2, "3.083", true},
        {3.114, "3.000", false},
        {0.5, "0.482", false},
    };
    for (const auto& c : cases) {
        TMainForm fresh{QDate(2026, 12, 14)};
        fresh.projekt.Dobor_oczyszczalni.NrZbiornika = 1;
        fresh.projekt.Dobor_oczyszczalni.Q_h_sr = c.qhsr;
        TechnologyPage& tp = fresh.technology;
        tp.primarySettlerList.selectAndPerform(3);
        ASSERT_TRUE(tp.steps.isShown(kHydraulicLoadPanel));
        EXPECT_EQ(tp.hlF.field.text(), QStringLiteral("1.038"));
        tp.hydraulicLoad.pressCompute();
        EXPECT_EQ(tp.hlQf.line.text(), QStringLiteral("Wynik: ") + c.qF);
        EXPECT_EQ(tp.primarySettlerList.entry(3),
                  QStringLiteral(" - Średnie obciążenie hydrauliczne osadnika = ") + c.qF);
        EXPECT_EQ(tp.hlHighNote.label.visible(), c.warning) << c.qhsr;
        EXPECT_DOUBLE_EQ(fresh.projekt.Obliczenia_technologiczne.F, 1.038);
    }
}

TEST_F(DesignFixture, PrimarySettlerRowsInTurn) {
    useModel(1, {10, 13, 0.5, 1.7});
    form.openTechnology();
    tech.flowTime.pressNext(); // 0.85 / 0.5
    ASSERT_EQ(tech.primarySettlerList.selected(), 2);
    EXPECT_EQ(tech.ftQh.field.text(), QStringLiteral("1.700"));
    EXPECT_EQ(tech.ftVp.field.text(), QStringLiteral("0.850")); // the volume just read
    EXPECT_EQ(tech.ftTp.lhs.text(), QStringLiteral("tp_max ="));
    tech.flowTime.pressNext(); // 0.85 / 1.7
    EXPECT_EQ(tech.primarySettlerList.entry(2),
              QStringLiteral("  - Maksymalny czas przepływu przez osadnik = 0.500"));
    EXPECT_DOUBLE_EQ(t.tp_max, 0.5);
    EXPECT_DOUBLE_EQ(t.Q_h_max, 1.7);
    ASSERT_EQ(tech.primarySettlerList.selected(), 3);
    ASSERT_TRUE(tech.steps.isShown(kHydraulicLoadPanel));
    tech.hydraulicLoad.pressNext(); // 0.5 / 1.038
    ASSERT_EQ(tech.primarySettlerList.selected(), 4);
    EXPECT_EQ(tech.hlQf.lhs.text(), QStringLiteral("qF_max ="));
    tech.hydraulicLoad.pressNext(); // 1.7 / 1.038
    EXPECT_EQ(tech.primarySettlerList.entry(4),
              QStringLiteral(" - Maksymalne obciążenie hydrauliczne osadnika = 1.638"));
    EXPECT_DOUBLE_EQ(t.qF_sr, 0.5 / 1.038);
    EXPECT_DOUBLE_EQ(t.qF_max, 1.7 / 1.038);

    // Without the chamber DN: the aeration list at its first row.
    EXPECT_EQ(tech.primarySettlerList.selected(), -1);
    EXPECT_TRUE(tech.aerationList.visible());
    EXPECT_FALSE(tech.reactorList.visible());
    EXPECT_EQ(tech.aerationList.selected(), 1);
    EXPECT_TRUE(tech.steps.isShown(kSludgeLoadPanel));
}

// The flow time and the hydraulic load each serve two rows of the side list: entering a row shows
// that row's last result or an empty "Wynik: ", never the other row's, whichever way it is entered.
TEST_F(DesignFixture, SharedStepsShowTheResultOfTheRowEntered) {
    useModel(1, {10, 13, 0.5, 1.7});
    d.Q_h_sr = 0.5;
    const struct {
        CalcStep* step;
        StepResult* result;
        int first, second;
        const char* firstResult;  // 0.85 / 0.5 and 0.5 / 1.038
        const char* secondResult; // 0.85 / 1.7 and 1.7 / 1.038
    } cases[] = {
        {&tech.flowTime, &tech.ftTp, 1, 2, "Wynik: 1.700", "Wynik: 0.500"},
        {&tech.hydraulicLoad, &tech.hlQf, 3, 4, "Wynik: 0.482", "Wynik: 1.638"},
    };
    for (const auto& c : cases) {
        const auto line = [&c] { return c.result->line.text(); };
        tech.primarySettlerList.selectAndPerform(c.first);
        c.step->pressCompute();
        ASSERT_EQ(line(), QString::fromUtf8(c.firstResult)) << c.first;
        c.step->pressNext(); // computes again and enters the second row
        ASSERT_EQ(tech.primarySettlerList.selected(), c.second);
        EXPECT_EQ(line(), QStringLiteral("Wynik: ")) << c.second;
        c.step->pressCompute();
        EXPECT_EQ(line(), QString::fromUtf8(c.secondResult));
        c.step->pressBack();
        EXPECT_EQ(line(), QString::fromUtf8(c.firstResult)) << "back to " << c.first;
        tech.primarySettlerList.selectAndPerform(c.second);
        EXPECT_EQ(line(), QString::fromUtf8(c.secondResult)) << "side list to " << c.second;
    }
}

TEST_F(DesignFixture, WithTheChamberTheLastNextShowsTheReactorList) {
    setFlows({6, 9, 0.3, 0.6});
    form.flows.selectPlant();
    form.flows.chooseDenitrification(true); // KV-50 DN
    form.openTechnology();
    tech.primarySettlerList.selectAndPerform(4);
    tech.hydraulicLoad.pressNext();
    EXPECT_TRUE(tech.reactorList.visible());
    EXPECT_FALSE(tech.aerationList.visible());
    EXPECT_EQ(tech.reactorList.selected(), 1);
    EXPECT_TRUE(tech.steps.isShown(kReactorFirstPanel));
}

TEST_F(DesignFixture, MaxFlowTimeBeforeTheMeanOneReadsAZeroVolume) {
    useModel(1, {10, 13, 0.5, 1.7});
    tech.primarySettlerList.selectAndPerform(2);
    EXPECT_EQ(tech.ftVp.field.text(), QStringLiteral("0.000"));
    tech.flowTime.pressNext();
    EXPECT_EQ(tech.ftTp.line.text(), QStringLiteral("Wynik: 0.000"));
    EXPECT_EQ(tech.primarySettlerList.entry(2),
              QStringLiteral("  - Maksymalny czas przepływu przez osadnik = 0.000"));
    EXPECT_EQ(tech.primarySettlerList.selected(), 2);
}

TEST_F(DesignFixture, FlowTimeMovesOnOnlyOnATimeComputedByThisPress) {
    useModel(1, {10, 13, 0.5, 0});
    form.openTechnology();
    tech.flowTime.pressCompute();
    ASSERT_DOUBLE_EQ(t.tp_sr, 1.7);

    // A division error on the mean row leaves the earlier 1.7 h behind.
    tech.ftQh.field.setText(QStringLiteral("0"));
    EXPECT_TRUE(errorOf([this] {
                    tech.flowTime.pressNext();
                }).contains(QStringLiteral("Puste lub zerowe pole: „Qh_sr”")));
    EXPECT_EQ(tech.primarySettlerList.selected(), 1);
    EXPECT_DOUBLE_EQ(t.tp_sr, 1.7);

    // No maximum hourly inflow: "Oblicz" stores the volume and the inflow copy, no time.
    tech.primarySettlerList.selectAndPerform(1);
    tech.flowTime.pressNext();
    ASSERT_EQ(tech.primarySettlerList.selected(), 2);
    t.Vp = 0;
    t.Q_h_max = 5;
    t.tp_max = 9;
    tech.ftVp.field.setText(QStringLiteral("0.850"));
    tech.flowTime.pressCompute();
    EXPECT_DOUBLE_EQ(t.Vp, 0.85);
    EXPECT_DOUBLE_EQ(t.Q_h_max, 0);
    EXPECT_DOUBLE_EQ(t.tp_max, 9);
    // The step says why it computed nothing.
    EXPECT_TRUE(tech.ftNoMaxFlowNote.label.visible());
    EXPECT_TRUE(tech.ftNoMaxFlowNote.label.text().contains(QStringLiteral("Qh,max")));
    EXPECT_EQ(tech.ftTp.line.text(), QStringLiteral("Wynik: "));
    EXPECT_EQ(tech.primarySettlerList.entry(2),
              QStringLiteral("  - Maksymalny czas przepływu przez osadnik"));
    tech.flowTime.pressNext();
    EXPECT_EQ(tech.primarySettlerList.selected(), 2);
    EXPECT_TRUE(tech.steps.isShown(kFlowTimePanel));
}

TEST_F(DesignFixture, NoModelLeavesTheCatalogueFieldsEmpty) {
    ASSERT_EQ(d.NrZbiornika, -1);
    setFlows({0.9, 1.17, 0.5, 0.13});
    form.openTechnology();
    EXPECT_TRUE(tech.ftVp.field.text().isEmpty());
    EXPECT_EQ(tech.ftQh.field.text(), QStringLiteral("0.500"));
    tech.primarySettlerList.selectAndPerform(3);
    EXPECT_TRUE(tech.hlF.field.text().isEmpty());
    EXPECT_TRUE(errorOf([this] {
                    tech.hydraulicLoad.pressNext();
                }).startsWith(QStringLiteral("Pole „F” w kroku")));
    EXPECT_EQ(tech.primarySettlerList.selected(), 3);
}

// --- Aeration chamber ----------------------------------------------------------------------------

class AerationFixture : public DesignFixture {
protected:
    void SetUp() override {
        useModel(1, {10, 13, 0.5, 1.5});
        tech.aerationList.selectAndPerform(1);
    }
};

TEST_F(DesignFixture, SludgeLoadAndItsRange) {
    const struct {
        const char* lsrd;
        const char* lmaxd;
        const char* asr; // Ł.sr.d / (1.1 · 3.5)
        const char* amax;
        bool outOfRange;
    } cases[] = {
        {"0.4", "0.52", "0.104", "0.135", false},
        {"0.1", "0.13", "0.026", "0.034", true},
        {"0.5775", "0.6", "0.150", "0.156", false}, // exactly 0.15
        {"0.6", "0.7", "0.156", "0.182", true},
    };
    for (const auto& c : cases) {
        TMainForm fresh{QDate(2026, 12, 14)};
        fresh.projekt.Dobor_oczyszczalni.NrZbiornika = 1;
        fresh.flows.seedLaterSteps(FlowsPage::SeedVariant::AfterSelect);
        TechnologyPage& tp = fresh.technology;
        tp.aerationList.selectAndPerform(1);
        tp.slLsrd.field.setText(QString::fromLatin1(c.lsrd));
        tp.slLmaxd.field.setText(QString::fromLatin1(c.lmaxd));
        tp.sludgeLoad.pressCompute();
        EXPECT_EQ(tp.slAsr.line.text(), QStringLiteral("Wynik: ") + c.asr);
        EXPECT_EQ(tp.slAmax.line.text(), QStringLiteral("Wynik: ") + c.amax);
        EXPECT_EQ(tp.aerationList.entry(1),
                  QStringLiteral("  - Obciążenie osadu czynnego ładunkiem BZT5 = ") + c.asr);
        EXPECT_EQ(fresh.sludge.excessSludgeAsr.text(), QStringLiteral("A.sr. = ") + c.asr);
        EXPECT_EQ(tp.ucA.field.text(), QString::fromLatin1(c.asr));
        EXPECT_EQ(tp.slANote.label.visible(), c.outOfRange) << c.lsrd;
        EXPECT_FALSE(tp.slZNote.label.visible());
        EXPECT_EQ(tp.slZSr.field.readOnly(), !c.outOfRange) << c.lsrd;
        EXPECT_EQ(tp.slZMax.field.readOnly(), !c.outOfRange) << c.lsrd;
    }
}

TEST_F(AerationFixture, SludgeLoadRecordAndNext) {
    tech.slLsrd.field.setText(QStringLiteral("0.4"));
    tech.slLmaxd.field.setText(QStringLiteral("0.52"));
    tech.sludgeLoad.pressNext();
    const KomoraTlenowa& kt = t.komoraTlenowa;
    EXPECT_DOUBLE_EQ(kt.A_sr, 0.4 / 3.85);
    EXPECT_DOUBLE_EQ(kt.A_max, 0.52 / 3.85);
    EXPECT_DOUBLE_EQ(kt.LBZT5_sr, 0.4);
    EXPECT_DOUBLE_EQ(kt.LBZT5_max, 0.52);
    EXPECT_DOUBLE_EQ(kt.Vktcz, 1.1);
    EXPECT_DOUBLE_EQ(kt.Z, 3.5);
    EXPECT_EQ(tech.aerationList.selected(), 2);
    EXPECT_TRUE(tech.steps.isShown(kAerationTimePanel));
}

TEST_F(AerationFixture, TypedZIsCopiedAndChecked) {
    tech.slLsrd.field.setText(QStringLiteral("0.1"));
    tech.slLmaxd.field.setText(QStringLiteral("0.1"));
    tech.sludgeLoad.pressCompute();
    ASSERT_FALSE(tech.slZMax.field.readOnly());

    const struct {
        StepInput* typed;
        StepInput* other;
        const char* z;
        bool warning;
    } cases[] = {
        {&tech.slZMax, &tech.slZSr, "2", true},
        {&tech.slZSr, &tech.slZMax, "3", false},
        {&tech.slZSr, &tech.slZMax, "4.5", true},
        {&tech.slZMax, &tech.slZSr, "2.5", false},
    };
    for (const auto& c : cases) {
        c.typed->field.typeText(QString::fromLatin1(c.z));
        EXPECT_EQ(c.other->field.text(), QString::fromLatin1(c.z));
        EXPECT_EQ(tech.ucZ.field.text(), QString::fromLatin1(c.z));
        EXPECT_EQ(tech.slZNote.label.visible(), c.warning) << c.z;
    }
    // 0.1 / (1.1 · 2.5) = 0.036: still out of range.
    tech.sludgeLoad.pressCompute();
    EXPECT_EQ(tech.slAsr.line.text(), QStringLiteral("Wynik: 0.036"));
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.Z, 2.5);
}

TEST_F(AerationFixture, AerationTimesDivideByTheRecordFlows) {
    tech.aerationList.selectAndPerform(2);
    tech.atQdmax.field.setText(QStringLiteral("26")); // the field does not count for Tmin
    tech.aerationTime.pressNext();
    // Tśr = 1.1 · 24 / 10, Tmin = 1.1 · 24 / 13.
    EXPECT_EQ(tech.atTsr.line.text(), QStringLiteral("Wynik: 2.640"));
    EXPECT_EQ(tech.atTmin.line.text(), QStringLiteral("Wynik: 2.031"));
    EXPECT_EQ(tech.aerationList.entry(2),
              QStringLiteral("  - Średni czas napowietrzania ścieków w komorze tlenowej = 2.640"));
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.Tsr, 26.4 / 10);
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.Tmin, 26.4 / 13);
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.Vktcz_Tsr, 1.1);
    EXPECT_EQ(tech.aerationList.selected(), 3);
}

TEST_F(AerationFixture, OxygenationCapacityAndAirDemand) {
    tech.aerationList.selectAndPerform(3);
    tech.ucA.field.setText(QStringLiteral("0.104"));
    // OCśr,h = 2.2 · 0.104 · 3.5 · 1.3 / 24 = 0.0434
    tech.unitCapacity.pressNext();
    EXPECT_EQ(tech.ucOC.line.text(), QStringLiteral("Wynik: 0.043"));
    EXPECT_EQ(tech.aerationList.entry(3),
              QStringLiteral("  - Godzinowa wydajność urządzeń napowietrzających = 0.043"));
    EXPECT_EQ(tech.tcOCsh.field.text(), QStringLiteral("0.043"));
    EXPECT_EQ(tech.tcV.field.text(), QStringLiteral("1.100"));
    EXPECT_NEAR(t.komoraTlenowa.OCsr_h, 1.04104 / 24, 1e-12);
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.k, 2.2);
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.Nh, 1.3);
    ASSERT_EQ(tech.aerationList.selected(), 4);

    // OC'śr,h = 0.043 · 1.1 = 0.0473
    tech.totalCapacity.pressNext();
    EXPECT_EQ(tech.tcOC.line.text(), QStringLiteral("Wynik: 0.047"));
    EXPECT_EQ(tech.adOC.field.text(), QStringLiteral("0.047"));
    EXPECT_NEAR(t.komoraTlenowa.OCsr_h_pr, 0.0473, 1e-12);
    ASSERT_EQ(tech.aerationList.selected(), 5);

    // Qp = 1000 · 0.047 / (3.5 · 1.18) = 11.3801
    EXPECT_EQ(tech.adH.field.text(), QStringLiteral("1.180"));
    tech.airDemand.pressCompute();
    EXPECT_EQ(tech.adQp.line.text(), QStringLiteral("Wynik: 11.380"));
    EXPECT_EQ(tech.aerationList.entry(5),
              QStringLiteral("  - Obliczenie wymaganej ilości powietrza = 11.380"));
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.K, 3.5);
    EXPECT_DOUBLE_EQ(t.komoraTlenowa.H, 1.18);
    tech.adK.field.typeText(QStringLiteral("4"));
    EXPECT_EQ(tech.adQp.line.text(), QStringLiteral("Wynik: "));

    tech.airDemand.pressNext();
    EXPECT_EQ(tech.aerationList.selected(), 6);
    EXPECT_TRUE(tech.steps.isShown(kCompressorPanel));
}

TEST_F(DesignFixture, TotalCapacityVolumeFollowsTheModel) {
    const struct {
        int model;
        const char* volume;
    } cases[] = {{1, "1.100"}, {7, "12.000"}, {13, "17.000"}};
    for (StepInput* in : {&tech.ucK, &tech.ucA, &tech.ucZ, &tech.ucNh})
        in->field.setText(QStringLiteral("1"));
    for (const auto& c : cases) {
        d.NrZbiornika = c.model;
        tech.unitCapacity.pressCompute();
        EXPECT_EQ(tech.tcV.field.text(), QString::fromLatin1(c.volume)) << c.model;
    }
    d.NrZbiornika = -1; // no model: the field keeps its text
    tech.unitCapacity.pressCompute();
    EXPECT_EQ(tech.tcV.field.text(), QStringLiteral("17.000"));
}

TEST_F(DesignFixture, CompressorSheetOfTheModel) {
    const QString dir = QStringLiteral("Zasoby/4 Technologia oczyszczania/Sprezarka/");
    const struct {
        int model;
        const char* sheet;
    } cases[] = {{1, "Kv1.rtf"}, {3, "Kv2.rtf"}, {6, "Kv-50.rtf"}, {13, "Kv-200.rtf"}};
    for (const auto& c : cases) {
        d.NrZbiornika = c.model;
        const int loads = tech.compressorLoad.count();
        tech.aerationList.selectAndPerform(6);
        EXPECT_TRUE(tech.steps.isShown(kCompressorPanel));
        EXPECT_EQ(tech.compressorSheet.text(), dir + c.sheet);
        EXPECT_EQ(tech.compressorLoad.count(), loads + 1);
    }
    d.NrZbiornika = -1;
    const int loads = tech.compressorLoad.count();
    tech.aerationList.selectAndPerform(6);
    EXPECT_EQ(tech.compressorSheet.text(), dir + QStringLiteral("Kv-200.rtf"));
    EXPECT_EQ(tech.compressorLoad.count(), loads);

    tech.compressor.pressNext();
    EXPECT_EQ(tech.secondarySettlerList.selected(), 1);
    EXPECT_TRUE(tech.steps.isShown(kSurfaceLoadPanel));
}

// --- Secondary settler ---------------------------------------------------------------------------

TEST_F(DesignFixture, SecondarySettlerOfModelOne) {
    useModel(1, {10, 13, 0.5, 1.5});
    tech.secondarySettlerList.selectAndPerform(1);
    tech.surfaceLoad.pressNext(); // q = 0.5 / 0.502
    EXPECT_EQ(tech.suQ.line.text(), QStringLiteral("Wynik: 0.996"));
    EXPECT_EQ(tech.secondarySettlerList.entry(1),
              QStringLiteral("  - Obciążenie hydrauliczne powierzchni osadnika = 0.996"));
    ASSERT_EQ(tech.secondarySettlerList.selected(), 2);
    tech.settlingTime.pressNext(); // To = 0.6 / 0.5
    EXPECT_EQ(tech.stTo.line.text(), QStringLiteral("Wynik: 1.200"));
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::SettlingTime);
    ASSERT_EQ(tech.secondarySettlerList.selected(), 3);
    tech.solidsLoad.pressCompute(); // Zd = 0.5 · 3.5 / 0.502
    EXPECT_EQ(tech.soZd.line.text(), QStringLiteral("Wynik: 3.486"));

    tech.soZ.field.typeText(QStringLiteral("3")); // 0.5 · 3 / 0.502
    tech.solidsLoad.pressCompute();
    EXPECT_EQ(tech.soZd.line.text(), QStringLiteral("Wynik: 2.988"));
    EXPECT_EQ(tech.secondarySettlerList.entry(3),
              QStringLiteral("  - Obciążenie powierzchni osadników ładunkiem zawiesin = 2.988"));
    EXPECT_EQ(tech.slZSr.field.text(), QStringLiteral("3.5"));
    EXPECT_EQ(tech.ucZ.field.text(), QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(t.q, 0.5 / 0.502);
    EXPECT_DOUBLE_EQ(t.To, 1.2);
    EXPECT_DOUBLE_EQ(t.Zd, 1.5 / 0.502);
    EXPECT_DOUBLE_EQ(t.Z_wt, 3);
    EXPECT_DOUBLE_EQ(t.Ap, 0.502);
    EXPECT_DOUBLE_EQ(t.Vowtcz, 0.6);
    EXPECT_DOUBLE_EQ(t.Q_h_sr_wt, 0.5);
}

TEST_F(DesignFixture, ZeroSettlingTimeStaysButCountsTheStep) {
    useModel(1, {10, 13, 0.5, 1.5});
    tech.secondarySettlerList.selectAndPerform(2);
    tech.stVowtcz.field.setText(QStringLiteral("0"));
    tech.settlingTime.pressNext();
    EXPECT_EQ(tech.stTo.line.text(), QStringLiteral("Wynik: 0.000"));
    EXPECT_EQ(tech.secondarySettlerList.selected(), 2);
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::SettlingTime);
}

TEST_F(DesignFixture, LeavingTheSecondarySettlerOpensTheSludgePage) {
    const struct {
        const char* z;
        bool stepSelected;
    } cases[] = {{"3.5", true}, {"0", false}};
    for (const auto& c : cases) {
        TMainForm fresh{QDate(2026, 12, 14)};
        fresh.projekt.Dobor_oczyszczalni.NrZbiornika = 1;
        fresh.projekt.Dobor_oczyszczalni.Q_h_sr = 0.5;
        fresh.flows.seedLaterSteps(FlowsPage::SeedVariant::AfterSelect);
        fresh.sludge.mixedSludgeList.select(-1);
        fresh.sludge.steps.show(-1);
        TechnologyPage& tp = fresh.technology;
        tp.secondarySettlerList.selectAndPerform(3);
        tp.soZ.field.setText(QString::fromLatin1(c.z));
        const int scrolls = fresh.scrollTop.count();
        tp.solidsLoad.pressNext();
        EXPECT_EQ(fresh.pages.current(), int(kSludgePage)) << c.z;
        EXPECT_EQ(fresh.sludge.mixedSludgeList.selected(), c.stepSelected ? 0 : -1) << c.z;
        EXPECT_EQ(fresh.sludge.steps.current(), c.stepSelected ? 13 : -1) << c.z;
        EXPECT_GT(fresh.scrollTop.count(), scrolls);
    }
}

} // namespace

// Every page, sheet and table the calculation pages name ships in the resource folder.
TEST(ResourceFolder, HoldsEveryFileTheCalculationPagesName) {
    TMainForm form{QDate(2026, 12, 14)};
    QStringList named{form.technology.atvTable.page, form.sludge.growthTable.page};
    for (int n = 1; n <= kModelCount; ++n)
        named << compressorSheetPath(n);
    const QDir resources(QStringLiteral(TV_RESOURCE_DIR));
    for (const QString& path : named) {
        ASSERT_TRUE(path.startsWith(QStringLiteral("Zasoby/"))) << path.toStdString();
        EXPECT_TRUE(QFileInfo(resources.filePath(path.mid(7))).isFile()) << path.toStdString();
    }
}
