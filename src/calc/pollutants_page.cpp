/*
 * Runs three steps on projekt_.Zanieczyszczenia: raw-sewage loads, the required treatment
 * efficiency, and a load balance. Concentrations Sj are stored in kg/m3, shown as g/m3 in the
 * efficiency fields, and multiplied by the design flows for loads. The efficiency step works row
 * by row; computing a row that passes moves to the next row, and after phosphorus the next button
 * appears. A row over its limit opens advice: PIX for phosphorus, a denitrification chamber for
 * the others, or a unit-load correction. Entering and leaving the balance sets
 * projekt_.Krok_obliczen and seeds fields of other pages through targets.
 */
#include "calc/pollutants_page.h"

#include "core/design_constants.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

using namespace pollutanttexts;

namespace {

// Fixed texts and the efficiency limit of one pollutant, indexed by the same pollutant number as
// projekt_.Zanieczyszczenia.pollutants.
struct PollutantRow {
    const char* startText;
    const char* symbol;
    double limit; // %: a higher required efficiency asks for advice
    const char* prefix;
    int decimals; // of h in the row
};

// The order must match the pollutant indexes BZT5 … Fosfor, since kRows[i] is read with the
// record's index i.
const PollutantRow kRows[kPollutantCount] = {
    {" Zanieczyszczenia organiczne BZT5 <= 40   [mg O2/dm3] ", "BZT5", 95,
     "Zanieczyszczenia organiczne BZT5 = ", 3},
    {" Zanieczyszczenia organiczne ChZT <= 150 [mg O2/dm3] ", "ChZT", 85,
     "Zanieczyszczenia organiczne ChZT = ", 3},
    {" Zawiesina ogólna <= 50 [mg/dm3]", "Z.og.", 95, "Zawiesina ogólna = ", 3},
    {" Azot ogóln Nog. <= 30 [mg N/dm3]", "N.og.", 70, "Azot ogóln Nog. = ", 2},
    {" Fosfor ogólny Pog. <= 5 [mg P/dm3]  (1.5 [mg P/dm3])", "P.og.", 30,
     "Fosfor ogólny Pog. = ", 2},
};

const char* const kCorrectionPrompts[kPollutantCount] = {
    "   BZT5: S1 = ",         "   ChZT: S2 = ",          "   Zawiesina ogólna: S3 = ",
    "   Azost ogólny: S4 = ", "   Fosfor ogólny: S5 = ",
};
// Only four entries: phosphorus has no corrected line, and correctUnitLoad returns before reaching
// this table for it.
const char* const kCorrectedPrefixes[4] = {
    "1. BZT5: So = ",
    "2. ChZT: So = ",
    "3. Zawiesina ogólna: So = ",
    "4. Azost ogólny: So = ",
};
const char* const kCorrectedStart[4] = {
    "1. BZT5: So = 400 g O2/m3",
    "2. ChZT: So = 1000  g O2/m3",
    "3. Zawiesina ogólna: So = 370  g O2/m3",
    "4. Azost ogólny: So = 100  g O2/m3",
};

// Water use per population equivalent and day, m3.
constexpr double kWaterUse = 0.15;

// The starting entries of the efficiency list, in kRows order.
QStringList rowStartTexts() {
    QStringList rows;
    for (const PollutantRow& r : kRows)
        rows << QString::fromUtf8(r.startText);
    return rows;
}

// A null target means the field is not wired, and the text is dropped.
void seed(Field* target, const QString& text) {
    if (target)
        target->setText(text);
}

// A header followed by five numbered empty slots, one per pollutant, until the balance is
// generated.
QString balanceColumnStart(const QString& header) {
    return header + QStringLiteral("\n\n 1. \n 2. \n 3. \n 4. \n 5. ");
}

// The column order matches the flow index c of load(): mean daily, maximum daily, maximum hourly.
const QString kBalanceHeaders[3] = {QStringLiteral(" Łśr.d [kg /d]"),
                                    QStringLiteral("Łmax.d [kg /d]"),
                                    QStringLiteral("Łmax.h [kg /h]")};

} // namespace

PollutantsPage::PollutantsPage(TProjekt& projekt, PollutantLinks& links)
    : sideList({QStringLiteral("   Ładunki zanieczyszczeń w ściekach surowych"),
                QStringLiteral("   Wymagany stopień oczyszczenia ścieków"),
                QStringLiteral("   Bilans ładunków zanieczyszczeń")}),
      pollutantList({QStringLiteral("  1.BZT5"), QStringLiteral("  2.ChZT"),
                     QStringLiteral("  3.Zawiesina ogólna"), QStringLiteral("  4.Azot ogólny"),
                     QStringLiteral("  5.Fosfor ogólny")}),
      flowChoice(
          {QStringLiteral("Q.śr.d."), QStringLiteral("Q.max.d."), QStringLiteral("Q.max.h.")}),
      loadLhs(QStringLiteral("Ł.sr.d. = ")), loadFlowSymbol(QStringLiteral("Q.sr.d")),
      loadResult(QStringLiteral("Wynik: ")),
      efficiency(kEfficiencyPanel, QStringLiteral("Wymagany stopień oczyszczenia ")),
      Spi(efficiency.keyedInput(QStringLiteral("Sp"), QStringLiteral("Spi"), QStringLiteral("g/m3"),
                                Read::Whole)),
      Ski(efficiency.keyedInput(QStringLiteral("Sk"), QStringLiteral("Ski"), QStringLiteral("g/m3"),
                                Read::Whole)),
      SpiCopy(efficiency.keyedInput(QStringLiteral("Sp_copy"), QStringLiteral("Spi"),
                                    QStringLiteral("g/m3"), Read::Whole)),
      hResult(efficiency.result(QString::fromUtf8(kRows[0].symbol), QString())),
      efficiencyRows(rowStartTexts()),
      adviceText(kAdviceFirst + QStringLiteral("\n\n") + kAdviceSteps),
      adviceCaption(kDenitrificationAdvice), correctionFormula(kCorrectionFormula),
      correctionEfficiency(QStringLiteral("Dla powyższych danych sprawnosc wynosi:    ")),
      correctionWarning(kCorrectionWarning, false),
      balanceTypeLine(QStringLiteral("Typ oczyszczalni")), projekt_(projekt), links_(links) {
    // select() only marks the choice without running selectLoadFlow, so the load flow field stays
    // empty until a flow is chosen.
    flowChoice.select(0);
    loadFlowChoice_ = 0; // the load at the mean daily flow shows from the first view on
    concentration.setReadOnly(true);
    loadFlow.setReadOnly(true);
    pollutantList.setAction([this](int i) { selectLoadPollutant(i); });
    flowChoice.setAction([this](int k) { selectLoadFlow(k); });
    sideList.setAction([this](int k) { selectPollutantsStep(k); });

    // h = (Spi - Ski) / Spi * 100 %
    efficiency.legend = QStringList{kEfficiencyIntro};
    // The result line carries its own "%".
    hResult.line.setText(QStringLiteral("  =  "));
    efficiency.formulas.push_back(fx::row(
        {fx::result(hResult), fx::text(QStringLiteral(":   ")), fx::sym(QStringLiteral("h")),
         fx::equals(),
         fx::frac(fx::row({fx::input(Spi), fx::minus(), fx::input(Ski)}), fx::input(SpiCopy)),
         fx::times(), fx::text(QStringLiteral("100 %"))}));
    // SpiCopy is the formula's denominator and mirrors Spi; editInitialConcentration and
    // showEfficiencyRow keep it in step.
    SpiCopy.field.setReadOnly(true);
    efficiency.computeCaption = QStringLiteral("Oblicz  >");
    efficiency.computeHint = QStringLiteral("Zatwierdza wprowadzone dane, oblicza i zamyka okno");
    efficiency.nextButton.setVisible(false);
    efficiency.compute = [this] { computeRequiredEfficiency(); };
    efficiency.next = [this] { leaveEfficiencyStep(); };
    efficiency.back = [this] { backFromEfficiency(); };
    // Each edit writes into the record at once, before any computation.
    Spi.field.setOnChange([this] { editInitialConcentration(); });
    Ski.field.setOnChange([this] { editAllowedConcentration(); });
    efficiencyRows.setAction([this](int) { showEfficiencyRow(); });

    // The correction recomputes on every keystroke of the entry.
    correctionEntry.setOnChange([this] { correctUnitLoad(); });
    for (size_t k = 0; k < correctedLines.size(); ++k)
        correctedLines[k].setText(QString::fromUtf8(kCorrectedStart[k]));

    for (int c = 0; c < 3; ++c)
        balanceColumns[static_cast<size_t>(c)].setText(balanceColumnStart(kBalanceHeaders[c]));
}

// --- Loads in raw sewage ---------------------------------------------------------------------

void PollutantsPage::selectLoadPollutant(int i) {
    // An out-of-range index leaves the concentration, the selection and the load as they were.
    if (i < 0 || i >= kPollutantCount)
        return;
    // The concentration field shows Sj as stored in kg/m3, not the g/m3 used by the efficiency
    // step.
    concentration.setText(RtoStr(projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].Sj));
    loadPollutant_ = i;
    showLoad();
}

// The load of the pollutant and the flow that the formula line shows, from the record as the
// load balance takes it: kg/d for the daily flows, kg/h for the hourly one.
void PollutantsPage::showLoad() {
    // Until both a pollutant and a flow are chosen, the result shows only its prefix.
    if (loadPollutant_ < 0 || loadFlowChoice_ < 0) {
        loadResult.setText(QStringLiteral("Wynik: "));
        return;
    }
    // For example, Sj 0.4 kg/m3 at Q.śr.d. 1000 m3/d shows "Wynik: 400 kg/d".
    loadResult.setText(QStringLiteral("Wynik: ") + RtoStr(load(loadPollutant_, loadFlowChoice_)) +
                       (loadFlowChoice_ == 2 ? QStringLiteral(" kg/h") : QStringLiteral(" kg/d")));
}

// The load of pollutant i at flow c (0 Q.śr.d., 1 Q.max.d., 2 Q.max.h.): flow × Sj.
double PollutantsPage::load(int i, int c) const {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    // c must be 0 to 2 and i a valid pollutant index; every caller passes only such values.
    const double flows[3] = {d.Q_d_sr, d.Q_d_max, d.Q_h_max};
    return flows[c] * projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].Sj;
}

void PollutantsPage::selectLoadFlow(int k) {
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    // Any other k keeps the earlier choice and texts, but the load is still shown again.
    if (k >= 0 && k < 3)
        loadFlowChoice_ = k;
    switch (k) {
    case 0:
        loadFlow.setText(RtoStr(d.Q_d_sr));
        loadLhs.setText(QStringLiteral("Ł.sr.d. = "));
        loadFlowSymbol.setText(QStringLiteral("Q.sr.d"));
        break;
    case 1:
        loadFlow.setText(RtoStr(d.Q_d_max));
        loadLhs.setText(QStringLiteral("Ł.max.d. = "));
        loadFlowSymbol.setText(QStringLiteral("Q.max.d"));
        break;
    case 2:
        loadFlow.setText(RtoStr(d.Q_h_max));
        loadLhs.setText(QStringLiteral("Ł.max.h. = "));
        loadFlowSymbol.setText(QStringLiteral("Q.max.h"));
        break;
    default:
        break;
    }
    showLoad();
}

// selectAndPerform fills the concentration and load for BZT5 straight away.
void PollutantsPage::openLoadsStep() {
    sideList.select(0);
    steps.show(kLoadsPanel);
    pollutantList.selectAndPerform(0);
}

// Performing row 0 fills the Spi, Ski and result fields for BZT5 on arrival.
void PollutantsPage::leaveLoadsStep() {
    projekt_.Krok_obliczen = CalcStage::PollutantsLeft;
    sideList.select(1);
    steps.show(kEfficiencyPanel);
    efficiencyRows.selectAndPerform(0);
}

void PollutantsPage::selectPollutantsStep(int k) {
    switch (k) {
    case 0:
        steps.show(kLoadsPanel);
        pollutantList.select(0); // the concentration field keeps its text
        break;
    case 1:
        steps.show(kEfficiencyPanel);
        efficiencyRows.selectAndPerform(0);
        break;
    case 2:
        steps.show(kBalancePanel); // the balance as last generated
        break;
    default:
        break;
    }
}

// --- Required efficiency ---------------------------------------------------------------------

void PollutantsPage::showEfficiencyRow() {
    const int i = row();
    if (i < 0 || i >= kPollutantCount)
        return;
    const Zanieczyszczenie& p = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
    hResult.lhs.setText(QString::fromUtf8(kRows[i].symbol));
    // Ski shows the allowed concentration with two decimals; Spi shows Sj converted back to g/m3.
    Ski.field.setText(formatFixed(p.dopuszczalneSk, 2));
    Spi.field.setText(RtoStr(1000 * p.Sj));
    SpiCopy.field.setText(Spi.field.text());
    // A row not yet computed shows no efficiency: "= 0.00%" would read as a result.
    hResult.line.setText(p.Sp != 0
                             ? QStringLiteral("  =  ") + formatFixed(p.h, 2) + QStringLiteral("%")
                             : QStringLiteral("  =  "));
}

void PollutantsPage::editInitialConcentration() {
    // The copy is made before the row check, so the formula mirrors Spi even with no row selected.
    SpiCopy.field.setText(Spi.field.text());
    const int i = row();
    if (i < 0 || i >= kPollutantCount)
        return;
    const double v = Spi.field.value();
    // Stored back in kg/m3: 400 g/m3 becomes 0.4.
    projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].Sj = v / 1000;
    // A BZT5 edit seeds two fields elsewhere, one in g/m3 and one divided by 1000; a
    // suspended-solids edit seeds a third field. Both use the share left after the primary
    // settler.
    if (i == BZT5) {
        seed(targets.nitrogenSbBZT5, RtoStr(design::kBodShareAfterPrimarySettler * v));
        seed(targets.reactorLoadSbBZT5, RtoStr(design::kBodShareAfterPrimarySettler * v / 1000));
    } else if (i == Zawiesina) {
        seed(targets.ratioSbZO, RtoStr(design::kSolidsShareAfterPrimarySettler * v));
    }
}

// Only the record changes here; the row's efficiency is not recomputed.
void PollutantsPage::editAllowedConcentration() {
    const int i = row();
    if (i >= 0 && i < kPollutantCount)
        projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].dopuszczalneSk =
            Ski.field.value();
}

void PollutantsPage::computeRequiredEfficiency() {
    const int i = row();
    if (i < 0 || i >= kPollutantCount)
        return;
    Zanieczyszczenie& p = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
    // The typed concentrations must be numbers (their live reading takes a leading number).
    Spi.value();
    Ski.value();
    // Sp comes from the record, which editInitialConcentration has already updated from the field.
    const double Sp = 1000 * p.Sj;
    double h = 0;
    try {
        // For example, Sp 400 and Sk 40 give 90 %. ChZT at Sp 1000 and Sk 150 gives exactly 85 %,
        // which is not over its limit because the test is strictly greater.
        h = divide(Sp - p.dopuszczalneSk, Sp) * 100; // raises before anything changes
    } catch (const DivisionError&) {
        // A zero Sp becomes a design error with the step's message, and the record keeps its
        // earlier values.
        throw DesignError(efficiency.divisionMessage());
    }
    p.Sp = Sp;
    p.Sk = p.dopuszczalneSk;
    p.h = h;
    efficiency.markComputed({h});
    // The correction button appears after any successful computation; openAdvice hides it again
    // for phosphorus.
    correctionButton.setVisible(true);

    if (overLimit(i)) {
        // The row keeps its trace: the computed efficiency, marked as over the limit, which the
        // formula's result shows too.
        showStoredEfficiency(i);
        hResult.line.setText(QStringLiteral("  =  ") + formatFixed(h, 2) + QStringLiteral("%"));
        openAdvice(i);
        // The advice is the way on: the designer follows it from the keyboard with Enter.
        if (adviceButton.visible())
            adviceButton.takeFocus();
        return;
    }
    // The row passes: an advice still open from an earlier press no longer applies.
    advicePanel.setVisible(false);
    showStoredEfficiency(i);
    // A passing row moves on by performing the next row, which refreshes the fields for it.
    if (i < Fosfor) {
        efficiencyRows.selectAndPerform(i + 1);
        return;
    }
    // Phosphorus is the last row: it shows its fields again, reveals the next button and hands its
    // concentrations to the phosphorus page's fields.
    showEfficiencyRow();
    efficiency.nextButton.setVisible(true);
    seed(targets.phosphorusSps, Spi.field.text());
    // The phosphorus after dosing starts at the allowed concentration; a target the designer
    // typed stays.
    if (targets.phosphorusSpo)
        targets.phosphorusSpo->preset(Ski.field.text());
}

// Phosphorus is lifted by the PIX flag, and the other four rows by the single KomoraDN flag. For
// example, BZT5 at 96 % is over its limit of 95 unless KomoraDN is set.
bool PollutantsPage::overLimit(int i) const {
    const double h = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].h;
    const bool lifted = i == Fosfor ? projekt_.Zanieczyszczenia.zastosowanoPIX
                                    : projekt_.Dobor_oczyszczalni.KomoraDN;
    return h > kRows[i].limit && !lifted;
}

void PollutantsPage::showStoredEfficiency(int i) {
    const PollutantRow& r = kRows[i];
    const double h = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].h;
    // Rows with three decimals use RtoStr; the nitrogen and phosphorus rows use two fixed
    // decimals.
    const QString value = r.decimals == 3 ? RtoStr(h) : formatFixed(h, 2);
    QString text = QString::fromUtf8(r.prefix) + value + QStringLiteral("%");
    // For example, a BZT5 row over its limit ends with "   !!! ponad 95 %".
    if (overLimit(i))
        text += QStringLiteral("   !!! ponad %1 %").arg(r.limit);
    efficiencyRows.setEntry(i, text);
}

std::vector<int> PollutantsPage::pollutantsOverLimit() const {
    std::vector<int> over;
    for (int i = 0; i < kPollutantCount; ++i)
        if (projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].Sp != 0 && overLimit(i))
            over.push_back(i);
    return over;
}

QString PollutantsPage::overLimitText(int i) const {
    const double h = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)].h;
    // For example, "BZT5 96.00 % (dopuszczalne 95 %)".
    return QStringLiteral("%1 %2 % (dopuszczalne %3 %)")
        .arg(QString::fromUtf8(kRows[i].symbol), formatFixed(h, 2))
        .arg(kRows[i].limit);
}

void PollutantsPage::showAdviceFor(int i) {
    sideList.select(1);
    steps.show(kEfficiencyPanel);
    // select() does not run the row action, so the fields are refreshed explicitly before the
    // advice opens.
    efficiencyRows.select(i);
    showEfficiencyRow();
    openAdvice(i);
}

// The advice button does what the advice shown now offers: PIX for phosphorus, otherwise the
// denitrification chamber, and that only where a model with one fits.
// The advice names the pollutants over their limits and says what lets the row pass, since
// "Oblicz  >" keeps the row until then.
void PollutantsPage::openAdvice(int i) {
    advicePanel.setVisible(true);
    QString pass;
    if (i == Fosfor) {
        advice_ = Advice::Pix;
        adviceCaption.setText(kPixAdvice);
        adviceButton.setVisible(true);
        // For phosphorus only the PIX path is offered, so the correction button is hidden.
        correctionButton.setVisible(false);
        pass = QStringLiteral("„%1” nie przejdzie dalej, dopóki nie zostanie zastosowany PIX:\n"
                              "proszę nacisnąć „%2”.")
                   .arg(efficiency.computeCaption, kPixAdvice);
    } else {
        advice_ = Advice::Denitrification;
        adviceCaption.setText(kDenitrificationAdvice);
        const bool offered = links_.denitrificationOffered();
        // Without a model that can take a chamber, the advice button is hidden and only the
        // correction remains.
        adviceButton.setVisible(offered);
        pass = offered
                   ? QStringLiteral("„%1” nie przejdzie dalej bez komory denitryfikacji:\n"
                                    "proszę nacisnąć „%2” albo „%3”.")
                         .arg(efficiency.computeCaption, kDenitrificationAdvice, kCorrectionButton)
                   : QStringLiteral("„%1” nie przejdzie dalej: dobranej oczyszczalni nie "
                                    "można wyposażyć w komorę denitryfikacji;\n"
                                    "proszę nacisnąć „%2”.")
                         .arg(efficiency.computeCaption, kCorrectionButton);
    }
    QStringList over;
    // The text names every computed row over its limit, not just row i.
    for (int k : pollutantsOverLimit())
        over << overLimitText(k);
    adviceText.setText(kAdviceFirst + QStringLiteral("\n") + kAdviceOver +
                       over.join(QStringLiteral(", ")) + QStringLiteral(".\n\n") + kAdviceSteps +
                       QStringLiteral("\n\n") + pass);
}

void PollutantsPage::applyAdvice() {
    // The button is hidden where no advice can be followed: nothing happens.
    if (!advicePanel.visible() || !adviceButton.visible())
        return;
    // advice_ is set by the last openAdvice call, so the button follows the advice on screen.
    if (advice_ == Advice::Pix)
        applyPixAdvice();
    else
        applyDenitrificationAdvice();
    // The advice is gone with its button: "Dalej >" once every pollutant is computed, else
    // "Oblicz" for the next one.
    if (efficiency.nextButton.visible())
        efficiency.nextButton.takeFocus();
    else
        efficiency.computeButton.takeFocus();
}

void PollutantsPage::applyDenitrificationAdvice() {
    if (!links_.denitrificationOffered())
        return;
    // The chamber model is chosen and the flag set before recomputing, so overLimit no longer
    // holds for the four non-phosphorus rows.
    links_.chooseDenitrificationModel();
    projekt_.Dobor_oczyszczalni.KomoraDN = true;
    advicePanel.setVisible(false);
    computeRequiredEfficiency();
}

void PollutantsPage::applyPixAdvice() {
    // The flag lifts the phosphorus limit, so the recomputation lets the row pass.
    projekt_.Zanieczyszczenia.zastosowanoPIX = true;
    links_.showPhosphorusTab();
    advicePanel.setVisible(false);
    computeRequiredEfficiency();
}

void PollutantsPage::openCorrection() {
    const int i = row();
    steps.show(kCorrectionPanel);
    // Reset first, so with no valid row backFromCorrection restores nothing.
    correctionRow_ = -1;
    if (i >= 0 && i < kPollutantCount) {
        correctionPrompt.setText(QString::fromUtf8(kCorrectionPrompts[i]));
        correctionRow_ = i;
        // A snapshot of the record and the corrected line, which backFromCorrection puts back.
        beforeCorrection_ = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
        // Phosphorus has no corrected line.
        correctedLineBefore_ = static_cast<size_t>(i) < correctedLines.size()
                                   ? correctedLines[static_cast<size_t>(i)].text()
                                   : QString();
    }
}

void PollutantsPage::backFromCorrection() {
    // The entry changes the row's concentration as it is typed: the row gets back what it had.
    if (correctionRow_ >= 0) {
        const auto i = static_cast<size_t>(correctionRow_);
        // The whole record entry is restored, undoing the Sj, Sp, Sk and h written while typing.
        projekt_.Zanieczyszczenia.pollutants[i] = beforeCorrection_;
        if (i < correctedLines.size())
            correctedLines[i].setText(correctedLineBefore_);
    }
    correctionRow_ = -1;
    steps.show(kEfficiencyPanel);
    showEfficiencyRow();
}

// The entry is a unit load per population equivalent and day (g/MR·d); divided by the water use
// of 0.15 m3/d it gives the concentration of the raw sewage (60 g/MR·d -> 400 g/m3).
void PollutantsPage::correctUnitLoad() {
    const double v = correctionEntry.value();
    // A zero or negative entry shows the warning, hides the accept button and leaves the record
    // unchanged.
    if (v <= 0) {
        correctionWarning.setVisible(true);
        acceptCorrectionButton.setVisible(false);
        return;
    }
    const int i = row();
    if (i < 0 || i >= kPollutantCount)
        return;
    Zanieczyszczenie& p = projekt_.Zanieczyszczenia.pollutants[static_cast<size_t>(i)];
    // For example, 60 g/MR·d gives Sj 0.4 kg/m3 and Sp 400 g/m3.
    p.Sj = v / kWaterUse / 1000;
    p.Sp = 1000 * p.Sj;
    correctionFormula.setText(kCorrectionFormula + RtoStr(p.Sp));
    p.Sk = Ski.field.value();
    // Sp is positive here because v is, so the division cannot be by zero.
    p.h = divide(p.Sp - p.Sk, p.Sp) * 100;
    correctionEfficiency.setText(kCorrectionEfficiency + formatFixed(p.h, 2) +
                                 QStringLiteral(" %"));
    // For phosphorus the record and efficiency are updated, but the warning and accept button keep
    // their state and there is no corrected line.
    if (i == Fosfor)
        return;
    // For example, BZT5 corrected to Sp 400 with Sk 40 gives 90 %, which is within 95, so it can
    // be accepted.
    if (p.h > kRows[i].limit) {
        correctionWarning.setVisible(true);
        acceptCorrectionButton.setVisible(false);
    } else {
        acceptCorrectionButton.setVisible(true);
        correctionWarning.setVisible(false);
        correctedLines[static_cast<size_t>(i)].setText(QString::fromUtf8(kCorrectedPrefixes[i]) +
                                                       cut10(RtoStr(p.Sp)) +
                                                       QStringLiteral(" g O2/m3"));
    }
}

void PollutantsPage::acceptCorrection() {
    // Clearing the row index keeps the corrected values, since backFromCorrection will no longer
    // restore the snapshot.
    correctionRow_ = -1;
    steps.show(kEfficiencyPanel);
    advicePanel.setVisible(false);
    // The corrected concentration shows in the Spi field before the row is computed again.
    showEfficiencyRow();
    computeRequiredEfficiency();
}

void PollutantsPage::leaveEfficiencyStep() {
    projekt_.Krok_obliczen = CalcStage::PollutantsLeft;
    sideList.select(2);
    steps.show(kBalancePanel);
    generateLoadBalance();
}

void PollutantsPage::backFromEfficiency() {
    sideList.select(0);
    selectPollutantsStep(0);
}

// --- Load balance ----------------------------------------------------------------------------

void PollutantsPage::generateLoadBalance() {
    // leaveLoadsStep sets the stage, shows the efficiency step and performs row 0; the next two
    // lines then return the list and panel to the balance.
    leaveLoadsStep();
    sideList.select(2);
    steps.show(kBalancePanel);
    for (int c = 0; c < 3; ++c) {
        QString text = kBalanceHeaders[c] + QStringLiteral("\n");
        for (int i = 0; i < kPollutantCount; ++i) {
            const QString shown = RtoStr(load(i, c));
            text += QStringLiteral("\n ") + ItoStr(i + 1) + QStringLiteral(". ") + shown;
            // The BZT5 loads at the mean and maximum daily flows are passed on as the same text
            // the column shows.
            if (i == BZT5 && c == 0)
                seed(targets.sludgeLoadLsrd, shown);
            if (i == BZT5 && c == 1)
                seed(targets.sludgeLoadLmaxd, shown);
        }
        balanceColumns[static_cast<size_t>(c)].setText(text);
    }
}

void PollutantsPage::leaveLoadBalance() {
    // Marks the balance as left before opening the technology page.
    projekt_.Krok_obliczen = CalcStage::BalanceLeft;
    links_.openTechnology();
}

void PollutantsPage::backFromBalance() {
    sideList.select(1);
    selectPollutantsStep(1);
}

} // namespace tv
