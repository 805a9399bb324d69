/*
 * Runs a two-step PIX coagulant calculation for phosphorus removal. The dose step reads the
 * read-only Sps, Spo and kn fields and computes DPIX. It stores DPIX and the three field texts in
 * projekt_.Usuwanie_fosforu. The amount step multiplies the stored DPIX by the record's mean daily
 * flow to get QPIX, then fills the summary labels and reveals the closing panel. The side list,
 * each step's back and next actions and backFromClosing move between the steps, links_ reaches the
 * sludge and documents pages, and clearDose returns both steps and the summary to their uncomputed
 * look.
 */
#include "calc/phosphorus_page.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {
const QString kGP = QStringLiteral("g P/m3");
} // namespace

PhosphorusPage::PhosphorusPage(TProjekt& projekt, const Catalogue& catalogue,
                               PhosphorusLinks& links)
    : sideList({QStringLiteral(" - Usuwanie fosforu ze ścieków"),
                QStringLiteral(" - Obliczanie wymaganej dawki koagulantu")}),
      dose(kDosePanel, QStringLiteral("Usuwanie fosforu ze ścieków")),
      doseSps(dose.input(QStringLiteral("Sps"), kGP, Read::Whole)),
      doseSpo(dose.input(QStringLiteral("Spo"), kGP, Read::Whole)),
      doseKn(dose.input(QStringLiteral("kn"), QString(), Read::Whole)),
      doseDPIX(
          dose.result(QStringLiteral("DPIX ="), QStringLiteral("g PIX /m3 ścieków"), Shown::Full)),
      amount(kAmountPanel, QStringLiteral("Obliczanie wymaganej dawki koagulantu")),
      amountDPIX(amount.input(QStringLiteral("DPIX"), QStringLiteral("g PIX/m3"))),
      amountQsrd(amount.keyedInput(QStringLiteral("Q_d_sr"), QStringLiteral("Qsr,d"),
                                   QStringLiteral("m3/d"))),
      amountQPIX(amount.result(QStringLiteral("QPIX ="), QStringLiteral("g PIX/d"), Shown::Full)),
      summaryHeader(QString(), false), summaryRow(QString(), false), projekt_(projekt),
      catalogue_(catalogue), links_(links) {
    using namespace fx;
    // Index 0 of the side list opens the dose panel; any other index opens the amount panel.
    sideList.setAction([this](int k) { steps.show(k == 0 ? kDosePanel : kAmountPanel); });

    // DPIX = (Sps − Spo) · 2.7 · (1 − 0.3) · kn / 0.12
    doseSps.field.setText(QStringLiteral("20"));
    doseSpo.field.setText(QStringLiteral("5"));
    doseKn.field.setText(QStringLiteral("1.3"));
    // Every dose input is read-only, so the formula always works on the texts set here or placed
    // into the fields from outside.
    for (StepInput& in : dose.inputs)
        in.field.setReadOnly(true);
    dose.legend = {
        QStringLiteral("2.7 gFe/gPus. - jednostkowa dawka Fe potrzebna na usunięcie 1 g fosforu"),
        QStringLiteral("0.3 - redukcja fosforu na drodze biologicznej (30%)"),
        QStringLiteral("Sps - średnie stężenie fosforu w ściekach surowych [gP/m3]; "),
        QStringLiteral("SPo - dopuszczalne stężenie fosforu w odpływie  [gP/m3]; zwykle SPo= 5 "
                       "gP/m3")};
    dose.formulas = {row(
        {result(doseDPIX), parens(row({input(doseSps), minus(), input(doseSpo)})), times(),
         frac(row({num(QStringLiteral("2.7")), times(),
                   parens(row({num(QStringLiteral("1")), minus(), num(QStringLiteral("0.3"))}))}),
              num(QStringLiteral("0.12"))),
         times(), input(doseKn)})};
    dose.compute = [this] { computeCoagulantDose(); };
    dose.nextButton.setVisible(false);
    // "Dalej >" moves on by the dose computed last, without computing again.
    dose.next = [this] {
        // A dose that is zero or negative (Sps not above Spo) keeps the page on the dose step.
        if (projekt_.Usuwanie_fosforu.DPIX > 0)
            sideList.selectAndPerform(1);
    };
    dose.back = [this] { links_.backToSludge(); };

    // QPIX = DPIX · Qśr.d
    amountDPIX.field.setReadOnly(true);
    // Both amount inputs only display values, and computeCoagulantAmount reads the record rather
    // than these fields.
    amountQsrd.field.setReadOnly(true);
    amount.formulas = {row({result(amountQPIX), input(amountDPIX), times(), input(amountQsrd)})};
    amount.computeHint = QStringLiteral("Zatwierdza wprowadzone dane, oblicza i zamyka okno");
    amount.compute = [this] { computeCoagulantAmount(); };
    amount.nextButton.setVisible(false);
    amount.back = [this] { sideList.selectAndPerform(0); };
}

void PhosphorusPage::computeCoagulantDose() {
    UsuwanieFosforu& u = projekt_.Usuwanie_fosforu;
    const double Sps = doseSps.value();
    const double Spo = doseSpo.value();
    const double kn = doseKn.value();
    u.Sps = doseSps.field.text();
    u.Spo = doseSpo.field.text();
    u.kn = doseKn.field.text();
    // The factor 1.89 is 2.7 · (1 − 0.3) folded into one number. With the defaults 20, 5 and 1.3:
    // (20 − 5) · 1.89 · 1.3 / 0.12 = 307.125 g PIX/m3.
    u.DPIX = (Sps - Spo) * 1.89 * kn / 0.12;
    dose.showResult(doseDPIX, u.DPIX);
    dose.nextButton.setVisible(true);
    // The dose is copied as text into the amount step's DPIX input, so that step displays the
    // value it will use.
    amountDPIX.field.setText(RtoStr(u.DPIX));
    dose.markComputed({u.DPIX});
}

// The amount (g/d) and the consumption time of 1000 kg of coagulant are computed before anything
// is shown; with no daily amount the row leaves the consumption time empty. The row gives the
// amount with its unit.
void PhosphorusPage::computeCoagulantAmount() {
    UsuwanieFosforu& u = projekt_.Usuwanie_fosforu;
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    // Uses the stored dose and the design's mean daily flow, so a dose must be computed first. For
    // example, 307.125 g/m3 at 1000 m3/d gives 307125 g/d.
    const double QPIX = u.DPIX * d.Q_d_sr;
    // 1000 kg is 1,000,000 g, so this is the number of days one 1000 kg delivery lasts. At 307125
    // g/d it is about 3.26 days; a zero amount would divide by zero, so the text stays empty.
    const QString days = QPIX != 0 ? RtoStr(1000 / QPIX * 1000) : QString();
    u.QPIX = QPIX;
    amount.showResult(amountQPIX, QPIX);
    const QString name =
        projekt_.chosenModel() != 0 ? catalogue_.model(d.NrZbiornika).nazwa : QString();
    const QString spaces4 = QStringLiteral("    ");
    summaryHeader.setText(kSummaryHeader);
    summaryHeader.setVisible(true);
    // The name gets five spaces and is cut at 25 characters before the flow, dose, amount and
    // consumption time are appended with their separators.
    summaryRow.setText((name + QStringLiteral("     ")).left(25) + RtoStr(d.Q_d_sr) + spaces4 +
                       RtoStr(u.DPIX) + spaces4 + RtoStr(QPIX) + QStringLiteral(" g/d") +
                       QStringLiteral("  nP1     Nastawa   ") + days);
    summaryRow.setVisible(true);
    closingPanel.setVisible(true);
    amount.markComputed({QPIX});
}

void PhosphorusPage::clearDose() {
    UsuwanieFosforu& u = projekt_.Usuwanie_fosforu;
    u.DPIX = 0;
    u.QPIX = 0;
    // Each step takes the state of a freshly built step with the same panel and title, and its
    // result lines go back to the bare "Wynik: " prefix.
    for (CalcStep* step : {&dose, &amount}) {
        const CalcStep never(step->panel, step->title);
        step->takeStateOf(never);
        for (StepResult& r : step->results)
            r.line.setText(QStringLiteral("Wynik: "));
    }
    dose.nextButton.setVisible(false);
    amountDPIX.field.setText(QString());
    for (Label* label : {&summaryHeader, &summaryRow}) {
        label->setText(QString());
        label->setVisible(false);
    }
    closingPanel.setVisible(false);
}

// Opens the documents page first, then hides the closing message and scrolls the view to its top.
void PhosphorusPage::leaveClosing() {
    links_.openDocuments();
    closingPanel.setVisible(false);
    links_.scrollToTop();
}

void PhosphorusPage::backFromClosing() {
    sideList.selectAndPerform(0);
}

} // namespace tv
