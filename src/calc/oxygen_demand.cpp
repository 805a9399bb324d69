// Oxygen demand (Eckenfelder), the oxygen index, the air flow to the diffusers, and the oxic
// chamber: the amount of sludge and the aeration times.
#include "calc/biological_reactor.h"
#include "calc/blower_sheets.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

void BiologicalReactor::declareOxygenDemand() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. O2 = 1.25 · (0.5 · Łus + 0.1 · X + 4.6 · SNNITR − 2.3 · SN-NO3), all terms in kg/d: the
    // oxygen of the nitrate reduced is regained, so its term is subtracted.
    CalcStep& s1 = oxygenDemand;
    s1.legend = {QStringLiteral("1.25 - współczynnik bezpieczeństwa"),
                 QStringLiteral("0.5 Łus - tlen na usunięcie BZT5 [kg O2/d]"),
                 QStringLiteral("0.1 X - tlen na samoutlenianie biomasy [kg O2/d]"),
                 QStringLiteral("4.6 SNNITR - tlen na nitryfikację [kg O2/d]"),
                 QStringLiteral("2.3 SN-NO3 - tlen odzyskany w redukcji azotanów [kg O2/d]")};
    s1.formulas = {row({result(odO2), num(QStringLiteral("1.25")), times(),
                        parens(row({num(QStringLiteral("0.5")), times(), input(odLus), plus(),
                                    num(QStringLiteral("0.1")), times(), input(odEX), plus(),
                                    num(QStringLiteral("4.6")), times(), input(odSNNITR), minus(),
                                    num(QStringLiteral("2.3")), times(), input(odSNNO3)}))})};
    s1.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[odO2] =
            1.25 * (0.5 * in[odLus] + 0.1 * in[odEX] + 4.6 * in[odSNNITR] - 2.3 * in[odSNNO3]);
    };
    s1.after = [this, &r] {
        keep(r.O2, oxygenDemand, {&odLus, &odEX, &odSNNITR, &odSNNO3}, odO2);
        copyOxygenDemand();
    };

    // 2. Zapotrzebowanie tlenu = OC / ŁbBZT5
    CalcStep& s2 = oxygenIndex;
    s2.formulas = {row({result(oiIndex), frac(input(oiOC), input(oiLbBZT5))})};
    s2.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[oiIndex] = divide(in[oiOC], in[oiLbBZT5]);
    };
    s2.after = [this, &r] { keep(r.ZapTlenu, oxygenIndex, {&oiOC, &oiLbBZT5}, oiIndex); };
    s1.copies = {{odO2, oiOC.field}};
    oiOC.field.setOnChange([this] { copyOxygenDemand(); });

    // 3. Qp = OCsh / (K · H) · 1000, with OCsh the hourly demand in kg O2/h.
    CalcStep& s3 = airFlow;
    afK.field.setText(QStringLiteral("12.6"));
    afK.hint = oxygenUtilisationHint();
    afH.field.setText(QStringLiteral("1.8"));
    s3.legend = {
        QStringLiteral("Qp - wymagana ilość powietrza doprowadzana do dyfuzora umieszczonego na "),
        QStringLiteral("        głębokości H w [ m3/h ]"),
        QStringLiteral("OC- całkowita godzinowa wydajność urządzeń napowietrzających "),
        QStringLiteral("        w [ kg O2/h ]"),
        QStringLiteral("K' - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla czystej "
                       "wody)"),
        QStringLiteral("K - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla ścieków)"),
        QStringLiteral("H - głębokość osadzenia dyfuzora napowietrzającego [ m ]")};
    s3.formulas = {row({result(afQp), frac(input(afOCsh), row({input(afK), times(), input(afH)})),
                        times(), num(QStringLiteral("1000"))})};
    s3.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[afQp] = divide(in[afOCsh], in[afK] * in[afH]) * 1000;
    };
    s3.after = [this, &r] {
        keep(r.Qp, airFlow, {&afOCsh, &afK, &afH}, afQp);
        const int n = projekt_.chosenModel();
        const QString warning =
            n != 0 ? blowerWarning(n, catalogue_.model(n).nazwa, airFlow.lastResult(afQp))
                   : QString();
        afBlowerNote.label.setText(warning);
        afBlowerNote.label.setVisible(!warning.isEmpty());
        oxygen.nextButton.setVisible(true);
    };
}

// The air-flow step takes the hourly oxygen demand: the daily OC divided by 24.
void BiologicalReactor::copyOxygenDemand() {
    afOCsh.field.setText(cut10(RtoStr(oiOC.field.value10() / 24)));
}

void BiologicalReactor::declareOxicChamber() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. Ilość osadu = VKN · X
    CalcStep& s1 = sludgeAmount;
    s1.formulas = {row({result(smAmount), input(smVKN), times(), input(smX)})};
    s1.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[smAmount] = in[smVKN] * in[smX];
    };
    s1.after = [this, &r] { keep(r.IlocsOsadu, sludgeAmount, {&smVKN, &smX}, smAmount); };

    // 2. Tśr = Vktcz / Qsrd · 24 and Tmin = Vktcz / Qmaxd · 24, one "Oblicz" for both.
    CalcStep& s2 = aerationTimes;
    s2.formulas = {row({result(atTsr), frac(input(atVktczSr), input(atQsrd)), times(),
                        num(QStringLiteral("24"))}),
                   row({result(atTmin), frac(input(atVktczMin), input(atQmaxd)), times(),
                        num(QStringLiteral("24"))})};
    s2.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[atTsr] = divide(in[atVktczSr], in[atQsrd]) * 24;
        out[atTmin] = divide(in[atVktczMin], in[atQmaxd]) * 24;
    };
    s2.after = [this, &r] {
        keep(r.Tsr, aerationTimes, {&atVktczSr, &atQsrd}, atTsr);
        keep(r.Tmin, aerationTimes, {&atVktczMin, &atQmaxd}, atTmin);
        oxic.nextButton.setVisible(true);
    };
}

} // namespace tv
