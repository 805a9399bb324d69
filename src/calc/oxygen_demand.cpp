// Oxygen demand (Eckenfelder), the oxygen index, the air flow to the diffusers, and the oxic
// chamber: the amount of sludge and the aeration times.
#include "calc/biological_reactor.h"
#include "calc/blower_sheets.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {
const QString kKgO2d = QStringLiteral("kg O2/d");
const QString kKgNd = QStringLiteral("kg N/d");
} // namespace

void BiologicalReactor::declareOxygenDemand() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. O2 = 1.25 · (0.5 · Łus + 0.1 · X + 4.6 · SNNITR − 2.3 · SN-NO3), all terms in kg/d: the
    // oxygen of the nitrate reduced is regained, so its term is subtracted.
    CalcStep& s1 = oxygenDemand;
    s1.input(QStringLiteral("Łus"), QStringLiteral("kg BZT5/d"));
    s1.input(QStringLiteral("X"), QStringLiteral("kg s.m."));
    s1.input(QStringLiteral("SNNITR"), kKgNd);
    s1.input(QStringLiteral("SN-NO3"), kKgNd);
    s1.legend = {QStringLiteral("1.25 - współczynnik bezpieczeństwa"),
                 QStringLiteral("0.5 Łus - tlen na usunięcie BZT5 [kg O2/d]"),
                 QStringLiteral("0.1 X - tlen na samoutlenianie biomasy [kg O2/d]"),
                 QStringLiteral("4.6 SNNITR - tlen na nitryfikację [kg O2/d]"),
                 QStringLiteral("2.3 SN-NO3 - tlen odzyskany w redukcji azotanów [kg O2/d]")};
    s1.result(QStringLiteral("O2 ="), kKgO2d);
    s1.formulas = {row({result(0), num(QStringLiteral("1.25")), times(),
                        parens(row({num(QStringLiteral("0.5")), times(), input(0), plus(),
                                    num(QStringLiteral("0.1")), times(), input(1), plus(),
                                    num(QStringLiteral("4.6")), times(), input(2), minus(),
                                    num(QStringLiteral("2.3")), times(), input(3)}))})};
    s1.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{1.25 * (0.5 * in[0] + 0.1 * in[1] + 4.6 * in[2] - 2.3 * in[3])};
    };
    s1.after = [this, &r] {
        keep(r.O2, oxygenDemand, {0, 1, 2, 3});
        copyOxygenDemand();
    };

    // 2. Zapotrzebowanie tlenu = OC / ŁbBZT5
    CalcStep& s2 = oxygenIndex;
    StepInput& oc = s2.input(QStringLiteral("OC"), kKgO2d);
    s2.input(QStringLiteral("ŁbBZT5"), QStringLiteral("kg BZT5/d"));
    s2.result(QStringLiteral("Zapotrzebowanie tlenu ="), QStringLiteral("kg O2/kg BZT5"));
    s2.formulas = {row({result(0), frac(input(0), input(1))})};
    s2.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1])};
    };
    s2.after = [this, &r] { keep(r.ZapTlenu, oxygenIndex, {0, 1}); };
    s1.copies = {{0, &oc.field}};
    oc.field.setOnChange([this] { copyOxygenDemand(); });

    // 3. Qp = OCsh / (K · H) · 1000, with OCsh the hourly demand in kg O2/h.
    CalcStep& s3 = airFlow;
    s3.input(QStringLiteral("OCsh"), QStringLiteral("kg O2/h"));
    StepInput& k = s3.input(QStringLiteral("K"), QStringLiteral("g O2/m3·m"));
    k.field.setText(QStringLiteral("12.6"));
    k.hint = oxygenUtilisationHint();
    s3.input(QStringLiteral("H"), QStringLiteral("m")).field.setText(QStringLiteral("1.8"));
    s3.legend = {
        QStringLiteral("Qp - wymagana ilość powietrza doprowadzana do dyfuzora umieszczonego na "),
        QStringLiteral("        głębokości H w [ m3/h ]"),
        QStringLiteral("OC- całkowita godzinowa wydajność urządzeń napowietrzających "),
        QStringLiteral("        w [ kg O2/h ]"),
        QStringLiteral("K' - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla czystej "
                       "wody)"),
        QStringLiteral("K - wskaźnik wykorzystania tlenu z powietrza [ g O2/m3* m ] (dla ścieków)"),
        QStringLiteral("H - głębokość osadzenia dyfuzora napowietrzającego [ m ]")};
    s3.result(QStringLiteral("Qp ="), QStringLiteral("m3/h"));
    s3.formulas = {row({result(0), frac(input(0), row({input(1), times(), input(2)})), times(),
                        num(QStringLiteral("1000"))})};
    s3.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1] * in[2]) * 1000};
    };
    s3.note(QString()); // the blower of the chosen model gives less air than Qp
    s3.after = [this, &r] {
        keep(r.Qp, airFlow, {0, 1, 2});
        const int n = projekt_.Dobor_oczyszczalni.NrZbiornika;
        const QString warning =
            n >= 1 && n <= kModelCount
                ? blowerWarning(n, catalogue_.model(n).nazwa, airFlow.lastResults().front())
                : QString();
        airFlow.notes[0].label.setText(warning);
        airFlow.notes[0].label.setVisible(!warning.isEmpty());
        oxygen.nextButton.setVisible(true);
    };
}

// The air-flow step takes the hourly oxygen demand: the daily OC divided by 24.
void BiologicalReactor::copyOxygenDemand() {
    airFlow.inputs[0].field.setText(cut10(RtoStr(oxygenIndex.inputs[0].field.value10() / 24)));
}

void BiologicalReactor::declareOxicChamber() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. Ilość osadu = VKN · X
    CalcStep& s1 = sludgeAmount;
    s1.input(QStringLiteral("VKN"), QStringLiteral("m3"));
    oxicX_ = &s1.input(QStringLiteral("X"), QStringLiteral("kg s.m./m3")).field;
    s1.result(QStringLiteral("Ilość osadu ="), QStringLiteral("kg s.m."));
    s1.formulas = {row({result(0), input(0), times(), input(1)})};
    s1.evaluate = [](const std::vector<double>& in) { return std::vector<double>{in[0] * in[1]}; };
    s1.after = [this, &r] { keep(r.IlocsOsadu, sludgeAmount, {0, 1}); };

    // 2. Tśr = Vktcz / Qsrd · 24 and Tmin = Vktcz / Qmaxd · 24, one "Oblicz" for both.
    CalcStep& s2 = aerationTimes;
    oxicVktczSr_ = &s2.input(QStringLiteral("Vktcz"), QStringLiteral("m3")).field;
    s2.input(QStringLiteral("Qśr.d"), QStringLiteral("m3/d"));
    oxicVktczMin_ = &s2.input(QStringLiteral("Vktcz"), QStringLiteral("m3")).field;
    s2.input(QStringLiteral("Qmax.d"), QStringLiteral("m3/d"));
    s2.result(QStringLiteral("Tśr ="), QStringLiteral("h"));
    s2.result(QStringLiteral("Tmin ="), QStringLiteral("h"));
    s2.formulas = {row({result(0), frac(input(0), input(1)), times(), num(QStringLiteral("24"))}),
                   row({result(1), frac(input(2), input(3)), times(), num(QStringLiteral("24"))})};
    s2.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1]) * 24, divide(in[2], in[3]) * 24};
    };
    s2.after = [this, &r] {
        keep(r.Tsr, aerationTimes, {0, 1}, 0);
        keep(r.Tmin, aerationTimes, {2, 3}, 1);
        oxic.nextButton.setVisible(true);
    };
}

} // namespace tv
