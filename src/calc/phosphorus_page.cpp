#include "calc/phosphorus_page.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

PhosphorusPage::PhosphorusPage(TProjekt& projekt, const Catalogue& catalogue,
                               PhosphorusLinks& links)
    : sideList({QStringLiteral(" - Usuwanie fosforu ze ścieków"),
                QStringLiteral(" - Obliczanie wymaganej dawki koagulantu")}),
      dose(kDosePanel, QStringLiteral("Usuwanie fosforu ze ścieków")),
      amount(kAmountPanel, QStringLiteral("Obliczanie wymaganej dawki koagulantu")),
      summaryHeader(QString(), false), summaryRow(QString(), false), projekt_(projekt),
      catalogue_(catalogue), links_(links) {
    using namespace fx;
    sideList.setAction([this](int k) { steps.show(k == 0 ? kDosePanel : kAmountPanel); });

    // DPIX = (Sps − Spo) · 2.7 · (1 − 0.3) · kn / 0.12
    const QString gP = QStringLiteral("g P/m3");
    dose.input(QStringLiteral("Sps"), gP, Read::Whole).field.setText(QStringLiteral("20"));
    dose.input(QStringLiteral("Spo"), gP, Read::Whole).field.setText(QStringLiteral("5"));
    dose.input(QStringLiteral("kn"), QString(), Read::Whole).field.setText(QStringLiteral("1.3"));
    for (StepInput& in : dose.inputs)
        in.field.setReadOnly(true);
    dose.legend = {
        QStringLiteral("2.7 gFe/gPus. - jednostkowa dawka Fe potrzebna na usunięcie 1 g fosforu"),
        QStringLiteral("0.3 - redukcja fosforu na drodze biologicznej (30%)"),
        QStringLiteral("Sps - średnie stężenie fosforu w ściekach surowych [gP/m3]; "),
        QStringLiteral("SPo - dopuszczalne stężenie fosforu w odpływie  [gP/m3]; zwykle SPo= 5 "
                       "gP/m3")};
    dose.result(QStringLiteral("DPIX ="), QStringLiteral("g PIX /m3 ścieków"), Shown::Full);
    dose.formulas = {row(
        {result(0), parens(row({input(0), minus(), input(1)})), times(),
         frac(row({num(QStringLiteral("2.7")), times(),
                   parens(row({num(QStringLiteral("1")), minus(), num(QStringLiteral("0.3"))}))}),
              num(QStringLiteral("0.12"))),
         times(), input(2)})};
    dose.compute = [this] { computeCoagulantDose(); };
    dose.nextButton.setVisible(false);
    // "Dalej >" moves on by the dose computed last, without computing again.
    dose.next = [this] {
        if (projekt_.Usuwanie_fosforu.DPIX > 0)
            sideList.selectAndPerform(1);
    };
    dose.back = [this] { links_.backToSludge(); };

    // QPIX = DPIX · Qśr.d
    amountDPIX_ = &amount.input(QStringLiteral("DPIX"), QStringLiteral("g PIX/m3")).field;
    amountDPIX_->setReadOnly(true);
    amount.input(QStringLiteral("Qsr,d"), QStringLiteral("m3/d")).field.setReadOnly(true);
    amount.result(QStringLiteral("QPIX ="), QStringLiteral("g PIX/d"), Shown::Full);
    amount.formulas = {row({result(0), input(0), times(), input(1)})};
    amount.computeHint = QStringLiteral("Zatwierdza wprowadzone dane, oblicza i zamyka okno");
    amount.compute = [this] { computeCoagulantAmount(); };
    amount.nextButton.setVisible(false);
    amount.back = [this] { sideList.selectAndPerform(0); };
}

void PhosphorusPage::computeCoagulantDose() {
    UsuwanieFosforu& u = projekt_.Usuwanie_fosforu;
    const double Sps = dose.inputs[0].value();
    const double Spo = dose.inputs[1].value();
    const double kn = dose.inputs[2].value();
    u.Sps = dose.inputs[0].field.text();
    u.Spo = dose.inputs[1].field.text();
    u.kn = dose.inputs[2].field.text();
    u.DPIX = (Sps - Spo) * 1.89 * kn / 0.12;
    dose.showResult(0, u.DPIX);
    dose.nextButton.setVisible(true);
    amount.inputs[0].field.setText(RtoStr(u.DPIX));
    dose.markComputed({u.DPIX});
}

// The amount (g/d) and the consumption time of 1000 kg of coagulant are computed before anything
// is shown; with no daily amount the row leaves the consumption time empty. The row gives the
// amount with its unit.
void PhosphorusPage::computeCoagulantAmount() {
    UsuwanieFosforu& u = projekt_.Usuwanie_fosforu;
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    const double QPIX = u.DPIX * d.Q_d_sr;
    const QString days = QPIX != 0 ? RtoStr(1000 / QPIX * 1000) : QString();
    u.QPIX = QPIX;
    amount.showResult(0, QPIX);
    const QString name = d.NrZbiornika >= 1 && d.NrZbiornika <= kModelCount
                             ? catalogue_.model(d.NrZbiornika).nazwa
                             : QString();
    const QString spaces4 = QStringLiteral("    ");
    summaryHeader.setText(kSummaryHeader);
    summaryHeader.setVisible(true);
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
    for (CalcStep* step : {&dose, &amount}) {
        const CalcStep never(step->panel, step->title);
        step->takeStateOf(never);
        for (StepResult& r : step->results)
            r.line.setText(QStringLiteral("Wynik: "));
    }
    dose.nextButton.setVisible(false);
    amountDPIX_->setText(QString());
    for (Label* label : {&summaryHeader, &summaryRow}) {
        label->setText(QString());
        label->setVisible(false);
    }
    closingPanel.setVisible(false);
}

void PhosphorusPage::leaveClosing() {
    links_.openDocuments();
    closingPanel.setVisible(false);
    links_.scrollToTop();
}

void PhosphorusPage::backFromClosing() {
    sideList.selectAndPerform(0);
}

} // namespace tv
