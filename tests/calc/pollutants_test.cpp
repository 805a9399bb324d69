/*
 * Drives the pollutants page of a fresh main form through its steps (loads, efficiency rows,
 * advice, correction and load balance) and checks the texts, visibility and project values each
 * action leaves. Tests use DesignFixture or its EfficiencyFixture subclass, whose helpers press
 * the efficiency step's compute button once per row. A passing press moves the selection to the
 * next row, so the order of presses decides which pollutant a press computes. Some tests build
 * extra TMainForm objects to run the same scenario on other plant sizes without touching the
 * fixture's form.
 */
#include "fixture.h"

using namespace tv;
using namespace tv::pollutanttexts;
using tv::testing::DesignFixture;

namespace {

const QString kBodStart = QStringLiteral(" Zanieczyszczenia organiczne BZT5 <= 40   [mg O2/dm3] ");
// Caption of the advice button when the remedy offered is the denitrification chamber. Several
// tests compare it.
const QString kBodDenitrification = QStringLiteral("Zastoduj komorę denitryfikacji");

// Adds helpers that press through the efficiency rows in their fixed order.
class EfficiencyFixture : public DesignFixture {
protected:
    // The "Oblicz  >" presses of the first four rows with the start values.
    void computeFirstFourRows() {
        // leaveLoadsStep must come first: it shows the efficiency panel with the BOD5 row
        // selected. Four passing presses then compute BOD5, COD, solids and nitrogen, leaving
        // phosphorus selected.
        pollutants.leaveLoadsStep();
        for (int i = 0; i < 4; ++i)
            pollutants.efficiency.pressCompute();
    }
    void computeAllRowsWithPix() {
        computeFirstFourRows();
        // The fifth press computes phosphorus. At the start values that row is 75 % against 30 %,
        // so the PIX advice opens and applyAdvice then applies PIX.
        pollutants.efficiency.pressCompute();
        pollutants.applyAdvice();
    }
    // Row i chosen again and its Spi typed.
    void typeSpi(int i, const char* text) {
        // selectAndPerform selects the row and runs its action, which loads the row into Spi and
        // Ski before the text is typed.
        pollutants.efficiencyRows.selectAndPerform(i);
        pollutants.Spi.field.typeText(QString::fromLatin1(text));
    }
};

TEST_F(EfficiencyFixture, StartValuesGiveTheRowsAndPhosphorusAsksForPix) {
    pollutants.leaveLoadsStep();
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::PollutantsLeft);
    EXPECT_TRUE(pollutants.steps.isShown(kEfficiencyPanel));
    // Start values of the BOD5 row: Spi shows three decimals and Ski two.
    EXPECT_EQ(pollutants.Spi.field.text(), QStringLiteral("400.000"));
    EXPECT_EQ(pollutants.Ski.field.text(), QStringLiteral("40.00"));
    // No efficiency shows before the row is computed.
    EXPECT_EQ(pollutants.hResult.line.text(), QStringLiteral("  =  "));

    // h = (Sp - Sk) / Sp * 100: 360/400, 850/1000, 320/370, 70/100; COD and nitrogen equal
    // their limits of 85 and 70 % and so pass.
    const struct {
        const char* row;
        double h;
    } rows[] = {
        {"Zanieczyszczenia organiczne BZT5 = 90.000%", 90},
        {"Zanieczyszczenia organiczne ChZT = 85.000%", 85},
        {"Zawiesina ogólna = 86.486%", 32000.0 / 370},
        {"Azot ogóln Nog. = 70.00%", 70},
    };
    // Each press computes the selected row and then moves on, so the selection is asserted before
    // every press. Solids give (370 - 50) / 370 · 100 = 86.486…, written as 32000.0 / 370 so that
    // it matches the stored double within 1e-9.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(pollutants.efficiencyRows.selected(), i);
        pollutants.efficiency.pressCompute();
        EXPECT_EQ(pollutants.efficiencyRows.entry(i), QString::fromUtf8(rows[i].row));
        // A tolerance is used because h is computed in floating point.
        EXPECT_NEAR(z.pollutants[static_cast<size_t>(i)].h, rows[i].h, 1e-9);
        EXPECT_FALSE(pollutants.advicePanel.visible()) << i;
    }
    EXPECT_DOUBLE_EQ(z.pollutants[Zawiesina].Sp, 370);
    EXPECT_DOUBLE_EQ(z.pollutants[Zawiesina].Sk, 50);

    // Phosphorus: 15/20 = 75 % > 30 %.
    ASSERT_EQ(pollutants.efficiencyRows.selected(), int(Fosfor));
    // The entry is kept from before the press to prove that the failing press rewrites it.
    const QString phosphorusStart = pollutants.efficiencyRows.entry(Fosfor);
    pollutants.efficiency.pressCompute();
    EXPECT_TRUE(pollutants.advicePanel.visible());
    // The PIX advice offers its own button but not the correction button.
    EXPECT_TRUE(pollutants.adviceButton.visible());
    EXPECT_EQ(pollutants.adviceCaption.text(), QStringLiteral("Proszę zastosowac PIX"));
    EXPECT_FALSE(pollutants.correctionButton.visible());
    // The row keeps its trace: the computed efficiency, marked as over the limit.
    EXPECT_NE(pollutants.efficiencyRows.entry(Fosfor), phosphorusStart);
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor),
              QStringLiteral("Fosfor ogólny Pog. = 75.00%   !!! ponad 30 %"));
    EXPECT_EQ(pollutants.hResult.line.text(), QStringLiteral("  =  75.00%"));
    // Next and the phosphorus tab stay hidden while the row is over its limit.
    EXPECT_FALSE(pollutants.efficiency.nextButton.visible());
    EXPECT_FALSE(form.phosphorusTab.visible());

    // Applying PIX sets zastosowanoPIX, shows the phosphorus tab, closes the advice and drops the
    // over-limit marker from the row. The chamber flag stays false.
    pollutants.applyAdvice();
    EXPECT_TRUE(z.zastosowanoPIX);
    EXPECT_TRUE(form.phosphorusTab.visible());
    EXPECT_FALSE(pollutants.advicePanel.visible());
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor),
              QStringLiteral("Fosfor ogólny Pog. = 75.00%"));
    EXPECT_EQ(pollutants.hResult.line.text(), QStringLiteral("  =  75.00%"));
    EXPECT_TRUE(pollutants.efficiency.nextButton.visible());
    EXPECT_FALSE(d.KomoraDN);

    // 1.5 g/m3 allowed: 18.5/20 = 92.5 %.
    pollutants.Ski.field.typeText(QStringLiteral("1.5"));
    // With PIX applied the row passes at 92.50 % and shows no over-limit marker.
    pollutants.efficiency.pressCompute();
    EXPECT_EQ(pollutants.efficiencyRows.entry(Fosfor),
              QStringLiteral("Fosfor ogólny Pog. = 92.50%"));
    EXPECT_DOUBLE_EQ(z.pollutants[Fosfor].Sk, 1.5);
}

// The advice keeps its first sentence first, then names every pollutant over its limit with the
// computed and the allowed efficiency, and says what lets the row pass: "Oblicz  >" keeps the row
// until then.
TEST_F(EfficiencyFixture, AdviceNamesThePollutantsOverTheirLimitsAndWhatLetsTheRowPass) {
    // The advice must open with this exact sentence, and the names of the pollutants over their
    // limits follow it directly.
    const QString first =
        QStringLiteral("Jedna z powyższych wartości nie spełnia koniecznych warunków.\n"
                       "Ponad dopuszczalny stopień oczyszczenia: ");
    const struct {
        // qdsr 0.9 selects a model of 4 or below; qdsr 6 selects a model above 4, which gets the
        // answer "Nie" below.
        double qdsr;      // 0.9: KV-1; 6: KV-50, which has a variant with the chamber
        const char* bod;  // Spi of BOD5 typed after the five rows, empty: none
        const char* over; // the pollutants named
        const char* pass; // what the advice says lets the row pass
    } cases[] = {
        {0.9, "", "P.og. 75.00 % (dopuszczalne 30 %)",
         "„Oblicz  >” nie przejdzie dalej, dopóki nie zostanie zastosowany PIX:\nproszę nacisnąć "
         "„Proszę zastosowac PIX”."},
        {6, "1000", "BZT5 96.00 % (dopuszczalne 95 %), P.og. 75.00 % (dopuszczalne 30 %)",
         "„Oblicz  >” nie przejdzie dalej bez komory denitryfikacji:\nproszę nacisnąć „Zastoduj "
         "komorę denitryfikacji” albo „Przejdź do korekcji danych”."},
        {0.9, "1000", "BZT5 96.00 % (dopuszczalne 95 %), P.og. 75.00 % (dopuszczalne 30 %)",
         "„Oblicz  >” nie przejdzie dalej: dobranej oczyszczalni nie można wyposażyć w komorę "
         "denitryfikacji;\nproszę nacisnąć „Przejdź do korekcji danych”."},
    };
    for (const auto& c : cases) {
        // A fresh form for each case, so the advice and the selection of one case do not carry
        // into the next.
        TMainForm fresh{QDate(2026, 12, 14)};
        fresh.projekt.Dobor_oczyszczalni.Q_d_sr = c.qdsr;
        fresh.flows.selectPlant();
        // The same rule as selectPlant: only models above 4 are asked about the chamber.
        if (fresh.projekt.Dobor_oczyszczalni.NrZbiornika > 4)
            fresh.flows.chooseDenitrification(false);
        PollutantsPage& p = fresh.pollutants;
        p.leaveLoadsStep();
        // All five rows are pressed. Phosphorus stays at 75 %, so every case's advice names P.og.
        for (int i = 0; i < kPollutantCount; ++i)
            p.efficiency.pressCompute();
        // An empty bod text has a null first character, and the BOD5 row is then not retyped.
        if (*c.bod) {
            // 1000 typed for BOD5 gives (1000 - 40) / 1000 = 96 % against its 95 % limit.
            p.efficiencyRows.selectAndPerform(BZT5);
            p.Spi.field.typeText(QString::fromLatin1(c.bod));
            p.efficiency.pressCompute();
        }
        // The expected advice is the first sentence, the names, ".\n\n", kAdviceSteps, a blank
        // line, and then the text that depends on the case.
        const QString expected = first + QString::fromUtf8(c.over) + QStringLiteral(".\n\n") +
                                 kAdviceSteps + QStringLiteral("\n\n") + QString::fromUtf8(c.pass);
        ASSERT_TRUE(p.advicePanel.visible()) << c.over;
        EXPECT_EQ(p.adviceText.text(), expected);
        // A second press keeps the row and the advice still says why.
        const int row = p.efficiencyRows.selected();
        p.efficiency.pressCompute();
        EXPECT_EQ(p.efficiencyRows.selected(), row);
        EXPECT_TRUE(p.advicePanel.visible());
        EXPECT_EQ(p.adviceText.text(), expected);
    }
}

// The loads step shows the load of the chosen pollutant at the chosen flow, as the balance
// computes it: kg/d for the daily flows, kg/h for the hourly one.
TEST_F(DesignFixture, LoadsStepShowsTheLoadOfTheChosenPollutantAndFlow) {
    // Loads are Q · Sj. The mean daily 0.9 m3/d with BOD5 at 0.4 kg/m3 gives 0.360 kg/d.
    setFlows({0.9, 1.17, 0.05, 0.13});
    pollutants.openLoadsStep();
    // The mean daily flow is chosen from the start: its load shows on the first view.
    EXPECT_EQ(pollutants.loadResult.text(), QStringLiteral("Wynik: 0.360 kg/d"));
    // Each case traced: COD 1.17 · 1.0 = 1.170 kg/d, nitrogen at the hourly 0.13 · 0.1 = 0.013
    // kg/h, and solids 0.9 · 0.37 = 0.333 kg/d.
    const struct {
        int pollutant, flow;
        const char* load;
    } cases[] = {
        {BZT5, 0, "Wynik: 0.360 kg/d"},
        {CHZT, 1, "Wynik: 1.170 kg/d"},
        {Azot, 2, "Wynik: 0.013 kg/h"},
        {Zawiesina, 0, "Wynik: 0.333 kg/d"},
    };
    for (const auto& c : cases) {
        pollutants.flowChoice.selectAndPerform(c.flow);
        pollutants.pollutantList.selectAndPerform(c.pollutant);
        EXPECT_EQ(pollutants.loadResult.text(), QString::fromLatin1(c.load));
    }
    // A concentration changed on the efficiency step shows at the next choice.
    z.pollutants[Zawiesina].Sj = 0.5;
    // The new solids concentration at the hourly flow gives 0.13 · 0.5 = 0.065 kg/h.
    pollutants.flowChoice.selectAndPerform(2);
    EXPECT_EQ(pollutants.loadResult.text(), QStringLiteral("Wynik: 0.065 kg/h"));
}

TEST_F(EfficiencyFixture, DenitrificationAdvicePicksTheModelWithTheChamber) {
    // qdsr 6 selects model 5, asserted below, and selectPlant answers "Nie" to the chamber.
    selectPlant({6, 9, 0.3, 0.6}); // KV-50, answer "Nie"
    ASSERT_EQ(d.NrZbiornika, 5);
    pollutants.leaveLoadsStep();
    // No reselection is needed: leaving the loads step leaves the BOD5 row selected.
    pollutants.Spi.field.typeText(QStringLiteral("1000")); // 960/1000 = 96 % > 95 %
    pollutants.efficiency.pressCompute();
    EXPECT_TRUE(pollutants.advicePanel.visible());
    EXPECT_TRUE(pollutants.adviceButton.visible());
    EXPECT_TRUE(pollutants.correctionButton.visible());
    EXPECT_EQ(pollutants.adviceCaption.text(), kBodDenitrification);
    EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5),
              QStringLiteral("Zanieczyszczenia organiczne BZT5 = 96.000%   !!! ponad 95 %"));
    EXPECT_EQ(pollutants.efficiencyRows.selected(), int(BZT5));

    // The chamber advice moves the plant to model 6 with KomoraDN set. The technology page shows
    // the reactor list instead of the aeration list, the sludge page shows its tank list, and the
    // flows page names the DN model.
    pollutants.applyAdvice();
    EXPECT_TRUE(d.KomoraDN);
    EXPECT_EQ(d.NrZbiornika, 6);
    EXPECT_FALSE(tech.aerationList.visible());
    EXPECT_TRUE(tech.reactorList.visible());
    EXPECT_TRUE(form.sludge.tankZoList.visible());
    EXPECT_EQ(form.flows.selectionResult.text(),
              QStringLiteral("Dobrany model to: KLAROVIT KV-50 DN"));
    EXPECT_FALSE(pollutants.advicePanel.visible());
    EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5),
              QStringLiteral("Zanieczyszczenia organiczne BZT5 = 96.000%"));
    // The row loses its marker and the selection moves on to COD. PIX is untouched.
    EXPECT_EQ(pollutants.efficiencyRows.selected(), int(CHZT));
    EXPECT_FALSE(z.zastosowanoPIX);
}

TEST_F(EfficiencyFixture, SmallPlantsAreOnlyOfferedTheCorrection) {
    // Each of these mean daily flows selects a model of 4 or below, and the assertion below checks
    // it.
    for (const double qdsr : {0.9, 1.5, 2.5, 4.0}) { // models 1 to 4
        TMainForm fresh{QDate(2026, 12, 14)};
        fresh.projekt.Dobor_oczyszczalni.Q_d_sr = qdsr;
        fresh.flows.selectPlant();
        const int model = fresh.projekt.Dobor_oczyszczalni.NrZbiornika;
        ASSERT_LE(model, 4);
        PollutantsPage& p = fresh.pollutants;
        p.leaveLoadsStep();
        // BOD5 at 1000 gives 96 %, over its limit. These plants get the advice with only the
        // correction button.
        p.Spi.field.typeText(QStringLiteral("1000"));
        p.efficiency.pressCompute();
        EXPECT_TRUE(p.advicePanel.visible()) << qdsr;
        EXPECT_FALSE(p.adviceButton.visible()) << qdsr;
        EXPECT_TRUE(p.correctionButton.visible()) << qdsr;

        // Pressing apply with no advice button changes neither the chamber flag nor the model, and
        // the row keeps its marker.
        p.applyAdvice(); // nothing to apply
        EXPECT_FALSE(fresh.projekt.Dobor_oczyszczalni.KomoraDN) << qdsr;
        EXPECT_EQ(fresh.projekt.Dobor_oczyszczalni.NrZbiornika, model);
        EXPECT_TRUE(p.efficiencyRows.entry(BZT5).endsWith(QStringLiteral("!!! ponad 95 %")))
            << qdsr;
    }
}

TEST_F(EfficiencyFixture, AdviceAfterPixOffersTheChamberNotPixAgain) {
    selectPlant({6, 9, 0.3, 0.6});
    // All five rows are computed and PIX is applied, so a later BOD5 failure must not offer PIX
    // again.
    computeAllRowsWithPix();
    ASSERT_TRUE(z.zastosowanoPIX);

    typeSpi(BZT5, "1000");
    pollutants.efficiency.pressCompute();
    // The caption now names the chamber, because PIX is already applied and the plant can take a
    // chamber.
    EXPECT_EQ(pollutants.adviceCaption.text(), kBodDenitrification);
    EXPECT_TRUE(pollutants.adviceButton.visible());
    EXPECT_TRUE(pollutants.correctionButton.visible());
    pollutants.applyAdvice();
    EXPECT_TRUE(d.KomoraDN);
    EXPECT_EQ(d.NrZbiornika, 6);
    EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5),
              QStringLiteral("Zanieczyszczenia organiczne BZT5 = 96.000%"));

    // The same on a small plant: no button, and pressing where it was applies nothing.
    TMainForm small{QDate(2026, 12, 14)};
    // The mean daily 0.9 m3/d selects a model of 4 or below, and the small plant is never asked
    // about the chamber.
    small.projekt.Dobor_oczyszczalni.Q_d_sr = 0.9;
    small.flows.selectPlant();
    PollutantsPage& p = small.pollutants;
    p.leaveLoadsStep();
    // Five presses open the PIX advice on phosphorus, and applyAdvice applies it. BOD5 is then
    // retyped over its limit.
    for (int i = 0; i < 5; ++i)
        p.efficiency.pressCompute();
    p.applyAdvice();
    p.efficiencyRows.selectAndPerform(BZT5);
    p.Spi.field.typeText(QStringLiteral("1000"));
    p.efficiency.pressCompute();
    // The caption still names the chamber, but without its button; only the correction is offered.
    EXPECT_EQ(p.adviceCaption.text(), kBodDenitrification);
    EXPECT_FALSE(p.adviceButton.visible());
    EXPECT_TRUE(p.correctionButton.visible());
}

TEST_F(EfficiencyFixture, ZeroOrEmptySpiRaisesAndKeepsTheRow) {
    // Leaves BOD5 computed at 90 % so that the checks below can prove a failed press changes
    // nothing.
    computeFirstFourRows();
    const QString row = QStringLiteral("Zanieczyszczenia organiczne BZT5 = 90.000%");
    ASSERT_EQ(pollutants.efficiencyRows.entry(BZT5), row);

    // c.message is only printed in the failure output. The check accepts either wording as long as
    // it names the field "„Spi”".
    const struct {
        const char* spi;
        const char* ski;
        const char* message;
    } cases[] = {
        {"0", "40", kDivisionByZero},
        {"", "40", kDivisionByZero},
        {"0", "0", kInvalidOperation},
    };
    for (const auto& c : cases) {
        typeSpi(BZT5, c.spi);
        pollutants.Ski.field.typeText(QString::fromLatin1(c.ski));
        // errorOf catches the DesignError thrown by the press. The lambda captures this to reach
        // the page.
        const QString message = errorOf([this] { pollutants.efficiency.pressCompute(); });
        EXPECT_TRUE((message.contains(QStringLiteral("dzielenie przez zero")) ||
                     message.contains(QStringLiteral("jest puste"))) &&
                    message.contains(QStringLiteral("„Spi”")))
            << message.toStdString() << " / " << c.message;
        // A failed press leaves the row text, the selection, Sp, Sk and h as they were, and
        // computedNow stays false.
        EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5), row);
        EXPECT_EQ(pollutants.efficiencyRows.selected(), int(BZT5));
        EXPECT_DOUBLE_EQ(z.pollutants[BZT5].Sp, 400);
        EXPECT_DOUBLE_EQ(z.pollutants[BZT5].Sk, 40);
        EXPECT_DOUBLE_EQ(z.pollutants[BZT5].h, 90);
        EXPECT_FALSE(pollutants.efficiency.computedNow());
    }
}

TEST_F(EfficiencyFixture, BodAndSolidsConcentrationsSeedLaterFields) {
    // Local fields stand in for the later pages' targets. The page holds raw pointers to them,
    // which stay valid only for this test.
    Field nitrogen, reactor, ratio;
    pollutants.targets.nitrogenSbBZT5 = &nitrogen;
    pollutants.targets.reactorLoadSbBZT5 = &reactor;
    pollutants.targets.ratioSbZO = &ratio;

    // Seeded from the BOD5 Spi of 400: the nitrogen field gets 0.8 · 400 = 320 and the reactor
    // field the same value divided by 1000. The solids ratio stays empty until the solids row is
    // selected.
    pollutants.leaveLoadsStep(); // BOD5 row with 400
    EXPECT_EQ(nitrogen.text(), QStringLiteral("320.000"));
    EXPECT_EQ(reactor.text(), QStringLiteral("0.320"));
    EXPECT_TRUE(ratio.text().isEmpty());

    // Typing stores Sj in kg/m3 at once: 450 g/m3 becomes 0.45. Both seeds follow: 0.8 · 450 = 360
    // and 0.360.
    pollutants.Spi.field.typeText(QStringLiteral("450")); // 0.8 * 450 = 360
    EXPECT_EQ(nitrogen.text(), QStringLiteral("360.000"));
    EXPECT_EQ(reactor.text(), QStringLiteral("0.360"));
    EXPECT_DOUBLE_EQ(z.pollutants[BZT5].Sj, 0.45);

    pollutants.efficiencyRows.selectAndPerform(Zawiesina); // 0.7 * 370 = 259
    EXPECT_EQ(ratio.text(), QStringLiteral("259.000"));
    // Retyping COD changes its Sj to 1.2 and leaves the seeded fields unchanged.
    typeSpi(CHZT, "1200"); // other rows seed nothing
    EXPECT_EQ(nitrogen.text(), QStringLiteral("360.000"));
    EXPECT_EQ(ratio.text(), QStringLiteral("259.000"));
    EXPECT_DOUBLE_EQ(z.pollutants[CHZT].Sj, 1.2);
}

TEST_F(EfficiencyFixture, CorrectionOfTheUnitLoad) {
    pollutants.leaveLoadsStep();
    // The correction panel opens on the selected row, BOD5 here.
    pollutants.openCorrection();
    EXPECT_TRUE(pollutants.steps.isShown(kCorrectionPanel));
    EXPECT_EQ(pollutants.correctionPrompt.text(), QStringLiteral("   BZT5: S1 = "));

    // Zero and a negative load both show the warning and hide the accept button.
    for (const char* bad : {"0", "-60"}) {
        pollutants.correctionEntry.typeText(QString::fromLatin1(bad));
        EXPECT_TRUE(pollutants.correctionWarning.visible()) << bad;
        EXPECT_FALSE(pollutants.acceptCorrectionButton.visible()) << bad;
    }

    // 60 g/MR·d / 0.15 m3/d = 400 g/m3; (400 - 40) / 400 = 90 %.
    pollutants.correctionEntry.typeText(QStringLiteral("60"));
    // 60 / 0.15 = 400 g/m3, which is stored as Sj = 0.4 kg/m3.
    EXPECT_DOUBLE_EQ(z.pollutants[BZT5].Sj, 0.4);
    EXPECT_EQ(pollutants.correctionFormula.text(), QStringLiteral("* 0.15 m3/d = 400.000"));
    EXPECT_EQ(pollutants.correctionEfficiency.text(),
              QStringLiteral("Dla powyższych danych sprawnosc wynosi: 90.00 %"));
    EXPECT_EQ(pollutants.correctedLines[0].text(), QStringLiteral("1. BZT5: So = 400.000 g O2/m3"));
    EXPECT_TRUE(pollutants.acceptCorrectionButton.visible());
    EXPECT_FALSE(pollutants.correctionWarning.visible());

    // 150 g/MR·d gives 1000 g/m3 and 96 %: above the limit again.
    pollutants.correctionEntry.typeText(QStringLiteral("150"));
    // 150 / 0.15 = 1000 g/m3, and (1000 - 40) / 1000 = 96 % is over the limit.
    EXPECT_EQ(pollutants.correctionFormula.text(), QStringLiteral("* 0.15 m3/d = 1000.000"));
    EXPECT_TRUE(pollutants.correctionWarning.visible());
    EXPECT_FALSE(pollutants.acceptCorrectionButton.visible());

    // 63 / 0.15 = 420 g/m3, and (420 - 40) / 420 = 90.476 %. Accepting returns to the efficiency
    // panel, rewrites the row and moves the selection to COD.
    pollutants.correctionEntry.typeText(QStringLiteral("63")); // 420 g/m3, 90.48 %
    pollutants.acceptCorrection();
    EXPECT_TRUE(pollutants.steps.isShown(kEfficiencyPanel));
    EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5),
              QStringLiteral("Zanieczyszczenia organiczne BZT5 = 90.476%"));
    EXPECT_EQ(pollutants.efficiencyRows.selected(), int(CHZT));
}

// "<  Wstecz" leaves the correction with nothing of it kept: the row's concentration, its
// efficiency and the corrected line are what they were when the panel was opened.
TEST_F(EfficiencyFixture, BackFromTheCorrectionKeepsTheRowAsItWas) {
    pollutants.leaveLoadsStep();
    pollutants.Spi.field.typeText(QStringLiteral("1000"));
    pollutants.efficiency.pressCompute(); // 96 % > 95 %: the advice
    // The pollutant record is copied before the correction, to be compared whole after "Wstecz".
    const Zanieczyszczenie before = z.pollutants[BZT5];
    const QString line = pollutants.correctedLines[BZT5].text();
    pollutants.openCorrection();
    pollutants.correctionEntry.typeText(QStringLiteral("60"));
    // Typing in the correction already writes Sj, so going back must restore it.
    ASSERT_DOUBLE_EQ(z.pollutants[BZT5].Sj, 0.4);

    pollutants.backFromCorrection();
    EXPECT_TRUE(pollutants.steps.isShown(kEfficiencyPanel));
    // Compared with the record's own operator==, which covers every field at once.
    EXPECT_TRUE(z.pollutants[BZT5] == before);
    EXPECT_EQ(pollutants.correctedLines[BZT5].text(), line);
    EXPECT_EQ(pollutants.Spi.field.text(), QStringLiteral("1000.000"));
    EXPECT_EQ(pollutants.efficiencyRows.selected(), int(BZT5));

    // Phosphorus has no corrected line; its row comes back the same way.
    pollutants.efficiencyRows.selectAndPerform(Fosfor);
    const Zanieczyszczenie phosphorus = z.pollutants[Fosfor];
    // A snapshot of every corrected line, since phosphorus has none of its own that could be
    // compared.
    const QStringList lines = [this] {
        QStringList texts;
        for (const Label& l : pollutants.correctedLines)
            texts << l.text();
        return texts;
    }();
    pollutants.openCorrection();
    pollutants.correctionEntry.typeText(QStringLiteral("2"));
    pollutants.backFromCorrection();
    EXPECT_TRUE(z.pollutants[Fosfor] == phosphorus);
    // Each line index is checked; the size_t index is cast to qsizetype for QStringList.
    for (size_t k = 0; k < pollutants.correctedLines.size(); ++k)
        EXPECT_EQ(pollutants.correctedLines[k].text(), lines[static_cast<qsizetype>(k)]);
}

TEST_F(DesignFixture, LoadsStepShowsTheChosenFlowAndConcentration) {
    // BOD5 starts at 0.4 kg/m3, so the mean daily load is 10.5 · 0.4 = 4.200 kg/d.
    setFlows({10.5, 13, 0.4375, 1.256});
    form.openPollutantsPage();
    EXPECT_TRUE(pollutants.steps.isShown(kLoadsPanel));
    EXPECT_EQ(pollutants.concentration.text(), QStringLiteral("0.400"));
    // The first view already shows the load at the mean daily flow.
    EXPECT_EQ(pollutants.loadResult.text(), QStringLiteral("Wynik: 4.200 kg/d"));

    const struct {
        int choice;
        const char* flow;
        const char* lhs;
        const char* symbol;
    } flows[] = {
        // The flows with three decimals, as the flows page and the seeds write them.
        {2, "1.256", "Ł.max.h. = ", "Q.max.h"},
        {1, "13.000", "Ł.max.d. = ", "Q.max.d"},
        {0, "10.500", "Ł.sr.d. = ", "Q.sr.d"},
    };
    for (const auto& f : flows) {
        pollutants.flowChoice.selectAndPerform(f.choice);
        EXPECT_EQ(pollutants.loadFlow.text(), QString::fromUtf8(f.flow));
        EXPECT_EQ(pollutants.loadLhs.text(), QString::fromUtf8(f.lhs));
        EXPECT_EQ(pollutants.loadFlowSymbol.text(), QString::fromUtf8(f.symbol));
    }

    // The flow loop ended on choice 0, so nitrogen's load is at the mean daily flow: 10.5 · 0.1 =
    // 1.050 kg/d.
    pollutants.pollutantList.selectAndPerform(Azot);
    EXPECT_EQ(pollutants.concentration.text(), QStringLiteral("0.100"));
    EXPECT_EQ(pollutants.loadResult.text(), QStringLiteral("Wynik: 1.050 kg/d"));

    pollutants.leaveLoadsStep();
    pollutants.Spi.field.typeText(QStringLiteral("450"));
    // Going back keeps the Spi of 450 typed on the efficiency step, which the loads step shows as
    // 0.450 kg/m3.
    pollutants.backFromEfficiency();
    EXPECT_TRUE(pollutants.steps.isShown(kLoadsPanel));
    pollutants.pollutantList.selectAndPerform(BZT5);
    EXPECT_EQ(pollutants.concentration.text(), QStringLiteral("0.450"));
}

// --- Load balance ------------------------------------------------------------------------------

TEST_F(DesignFixture, LoadBalanceOfTheStartConcentrations) {
    // The columns are the mean daily, maximum daily and maximum hourly loads. BOD5 gives 10 · 0.4
    // = 4.000, 13 · 0.4 = 5.200 and 1.5 · 0.4 = 0.600.
    setFlows({10, 13, 0.5, 1.5});
    pollutants.leaveLoadsStep();
    pollutants.leaveEfficiencyStep();
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::PollutantsLeft);
    EXPECT_TRUE(pollutants.steps.isShown(kBalancePanel));
    EXPECT_EQ(pollutants.sideList.selected(), 2);

    // Ł = Q · Sj with Sj 0.4, 1.0, 0.37, 0.1, 0.02 kg/m3.
    EXPECT_EQ(pollutants.balanceColumns[0].text(),
              QStringLiteral(" Łśr.d [kg /d]\n\n 1. 4.000\n 2. 10.000\n 3. 3.700\n 4. 1.000\n"
                             " 5. 0.200"));
    EXPECT_EQ(pollutants.balanceColumns[1].text(),
              QStringLiteral("Łmax.d [kg /d]\n\n 1. 5.200\n 2. 13.000\n 3. 4.810\n 4. 1.300\n"
                             " 5. 0.260"));
    EXPECT_EQ(pollutants.balanceColumns[2].text(),
              QStringLiteral("Łmax.h [kg /h]\n\n 1. 0.600\n 2. 1.500\n 3. 0.555\n 4. 0.150\n"
                             " 5. 0.030"));
    // The BOD5 daily loads are copied to the technology page's fields.
    EXPECT_EQ(tech.slLsrd.field.text(), QStringLiteral("4.000"));
    EXPECT_EQ(tech.slLmaxd.field.text(), QStringLiteral("5.200"));

    // Leaving the balance sets the stage to BalanceLeft and opens the technology page on its
    // flow-time panel, with the primary settler list at entry 1.
    pollutants.leaveLoadBalance();
    EXPECT_EQ(projekt.Krok_obliczen, CalcStage::BalanceLeft);
    EXPECT_TRUE(form.pages.isShown(kTechnologyPage));
    EXPECT_EQ(tech.primarySettlerList.selected(), 1);
    EXPECT_TRUE(tech.steps.isShown(kFlowTimePanel));
}

TEST_F(DesignFixture, LoadOfAMillionIsWrittenInFull) {
    setFlows({1000, 1300, 50, 100});
    pollutants.leaveLoadsStep();
    // 1000 m3/d · 1000 kg/m3 = 1000000 kg/d, and the maximum daily 1300 · 1000 = 1300000 kg/d.
    // Both must be written in fixed notation with three decimals.
    pollutants.Spi.field.typeText(QStringLiteral("1000000")); // Sj 1000 kg/m3
    pollutants.leaveEfficiencyStep();
    EXPECT_TRUE(pollutants.balanceColumns[0].text().startsWith(
        QStringLiteral(" Łśr.d [kg /d]\n\n 1. 1000000.000\n")));
    EXPECT_EQ(tech.slLsrd.field.text(), QStringLiteral("1000000.000"));
    EXPECT_EQ(tech.slLmaxd.field.text(), QStringLiteral("1300000.000"));
}

} // namespace

// An advice left open from an earlier press closes when the row then passes, so its button cannot
// apply a chamber to a row that no longer asks for one.
TEST_F(EfficiencyFixture, AdviceClosesWhenTheRowPassesWithoutIt) {
    // Model 5, with the chamber still off.
    selectPlant({6, 9, 0.3, 0.6});
    pollutants.leaveLoadsStep();
    typeSpi(BZT5, "1000");
    pollutants.efficiency.pressCompute();
    ASSERT_TRUE(pollutants.advicePanel.visible());

    // Spi of 400 gives 90 %, under the limit. The press must close the advice without applying the
    // chamber, so the model stays 5.
    pollutants.Spi.field.typeText(QStringLiteral("400"));
    pollutants.efficiency.pressCompute();
    EXPECT_FALSE(pollutants.advicePanel.visible());
    EXPECT_EQ(pollutants.efficiencyRows.entry(BZT5),
              QStringLiteral("Zanieczyszczenia organiczne BZT5 = 90.000%"));
    EXPECT_FALSE(d.KomoraDN);
    EXPECT_EQ(d.NrZbiornika, 5);
}
