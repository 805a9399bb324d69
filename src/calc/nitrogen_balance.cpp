// Nitrogen balance and denitrification potential: nitrogen bound in the activated sludge, to
// denitrify and to nitrify, the BOD5 load removed, the potential, the solids to BOD5 ratio and the
// daily excess sludge.
#include "calc/biological_reactor.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {
const QString kGN = QStringLiteral("g N/m3");
const QString kGO2 = QStringLiteral("g O2/m3");
} // namespace

void BiologicalReactor::declareNitrogenBalance() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. SNzw = 0.04 · (SbBZT5 − SeBZT5)
    CalcStep& s1 = nitrogenInSludge;
    s1.input(QStringLiteral("SbBZT5"), kGO2);
    StepInput& seBZT5 = s1.input(QStringLiteral("SeBZT5"), kGO2);
    seBZT5_ = &seBZT5.field;
    seBZT5.field.setText(QStringLiteral("30"));
    s1.legend = {QStringLiteral("SbBZT5 - BZT5 w ściekach dopływających do reaktora [g O2/m3]"),
                 QStringLiteral("SeBZT5 - BZT5 w ściekach oczyszczonych [g O2/m3]")};
    s1.result(QStringLiteral("SNzw ="), kGN);
    s1.formulas = {row({result(0), num(QStringLiteral("0.04")), times(),
                        parens(row({input(0), minus(), input(1)}))})};
    s1.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{0.04 * (in[0] - in[1])};
    };
    s1.after = [this, &r] {
        keep(r.SNzw, nitrogenInSludge, {0, 1});
        r.SNzw15 = RtoStr(nitrogenInSludge.lastResults().front()).left(15);
        // Step 6 runs with step 1: its solids field is written again first.
        solidsRatio.inputs[0].field.setText(
            cut10(RtoStr(0.7 * projekt_.Zanieczyszczenia.pollutants[Zawiesina].Sj * 1000)));
        solidsRatio.run();
        copySeBZT5();
    };
    seBZT5.field.setOnChange([this] { copySeBZT5(); });

    // 2. SNDEN = SNog − SN-Norg − SNzw
    CalcStep& s2 = nitrogenToDenitrify;
    s2.input(QStringLiteral("SNog"), kGN);
    s2.input(QStringLiteral("SN-Norg"), kGN);
    s2.input(QStringLiteral("SNzw"), kGN);
    s2.result(QStringLiteral("SNDEN ="), kGN);
    s2.formulas = {row({result(0), input(0), minus(), input(1), minus(), input(2)})};
    s2.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{in[0] - in[1] - in[2]};
    };
    s2.after = [this, &r] { keep(r.SNDEN, nitrogenToDenitrify, {0, 1, 2}); };

    // 3. SNNITR = SNog − SN-NH4 − SNorg − SNzw
    CalcStep& s3 = nitrogenToNitrify;
    s3.input(QStringLiteral("SNog"), kGN);
    s3.input(QStringLiteral("SN-NH4"), kGN);
    s3.input(QStringLiteral("SNorg"), kGN);
    s3.input(QStringLiteral("SNzw"), kGN);
    s3.result(QStringLiteral("SNNITR ="), kGN);
    s3.formulas = {
        row({result(0), input(0), minus(), input(1), minus(), input(2), minus(), input(3)})};
    s3.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{in[0] - in[1] - in[2] - in[3]};
    };
    s3.after = [this, &r] {
        keep(r.SNNITR, nitrogenToNitrify, {0, 1, 2, 3});
        r.SNNITRValue = nitrogenToNitrify.lastResults().front();
        r.SNNITR15 = RtoStr(r.SNNITRValue).left(15);
    };

    // 4. Łus = (SbBZT5 − SeBZT5) · Qdśr
    CalcStep& s4 = removedBodLoad;
    s4.input(QStringLiteral("SbBZT5"), QStringLiteral("kg/m3"));
    removedSeBZT5_ = &s4.input(QStringLiteral("SeBZT5"), QStringLiteral("kg/m3")).field;
    s4.input(QStringLiteral("Qdśr"), QStringLiteral("m3/d"));
    s4.result(QStringLiteral("Łus ="), QStringLiteral("kg BZT5/d"));
    s4.formulas = {row({result(0), parens(row({input(0), minus(), input(1)})), times(), input(2)})};
    s4.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{(in[0] - in[1]) * in[2]};
    };
    s4.after = [this, &r] {
        keep(r.Lus, removedBodLoad, {0, 1, 2});
        r.LusValue = removedBodLoad.lastResults().front();
    };

    // 5. Potencjał denitryfikacji = SNDEN / SbBZT5
    CalcStep& s5 = denitrificationPotential;
    s5.input(QStringLiteral("SNDEN"), kGN);
    s5.input(QStringLiteral("SbBZT5"), QStringLiteral("g/m3"));
    s5.result(QStringLiteral("Potencjał denitryfikacji ="), QStringLiteral("g N/g BZT5"));
    s5.formulas = {row({result(0), frac(input(0), input(1))})};
    s5.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1])};
    };
    s5.after = [this, &r] {
        keep(r.Potencjal_denitryfikacji, denitrificationPotential, {0, 1});
        r.potencjalNaukowy = scientific23(denitrificationPotential.lastResults().front()).left(15);
    };

    // 6. Iloraz = Sb Z.O. / Sb BZT5, computed by step 1.
    CalcStep& s6 = solidsRatio;
    StepInput& sbZO = s6.input(QStringLiteral("Sb Z.O."), QStringLiteral("g/m3"));
    sbZO.table = &atvTable_;
    s6.input(QStringLiteral("Sb BZT5"), QStringLiteral("g/m3"));
    s6.legend = {
        QStringLiteral("Dla obliczonej wartości ilorazu i przyjętego wieku osadu (tabela 2) "
                       "należy odczytać"),
        QStringLiteral("z tabeli 8 wytycznych ATV-A 131 jednostkową produkcję osadu "
                       "nadmiernego ΔXj i wpisać ją w kroku 7.")};
    s6.result(QStringLiteral("Iloraz ="), QString());
    s6.formulas = {row({result(0), frac(input(0), input(1))})};
    s6.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1])};
    };
    s6.after = [this, &r] { keep(r.Iloraz, solidsRatio, {0, 1}); };
    s6.computeButton.setVisible(false);

    // 7. ΔX = ΔXi · Łus
    CalcStep& s7 = excessSludgeProduction;
    StepInput& deltaXi = s7.input(QStringLiteral("ΔXi"), QStringLiteral("kg s.m./kg BZT5"));
    deltaXi.table = &atvTable_;
    deltaXi.field.setOnChange([this] {
        if (sludgeDeltaM)
            sludgeDeltaM->setText(excessSludgeProduction.inputs[0].field.text());
    });
    s7.input(QStringLiteral("Łus"), QStringLiteral("kg BZT5/d"));
    s7.result(QStringLiteral("ΔX ="), QStringLiteral("kg s.m./d"));
    s7.formulas = {row({result(0), input(0), times(), input(1)})};
    s7.evaluate = [](const std::vector<double>& in) { return std::vector<double>{in[0] * in[1]}; };
    s7.after = [this, &r] {
        keep(r.DeltaX, excessSludgeProduction, {0, 1});
        nitrogen.nextButton.setVisible(true);
    };

    // Copies between the steps, and the fields that show constants only.
    s1.copies = {{0, &s2.inputs[2].field}, {0, &s3.inputs[3].field}};
    s2.copies = {{0, &s5.inputs[0].field}};
    s4.copies = {{0, &s7.inputs[1].field}};
    for (Field* f :
         {&s2.inputs[1].field, &s3.inputs[1].field, &s3.inputs[2].field, &s2.inputs[2].field,
          &s3.inputs[3].field, &s5.inputs[0].field, &s5.inputs[1].field})
        f->setReadOnly(true);
}

// SeBZT5 of step 1 in g/m3, as step 1 reads it (its first 10 characters), goes to step 4 in
// kg/m3; a text that is no number (yet) leaves step 4 empty, and the step that reads it names the
// field.
void BiologicalReactor::copySeBZT5() {
    const QString text = seBZT5_->text().left(10);
    const std::optional<double> v = readTypedNumber(text);
    removedSeBZT5_->setText(v && !text.trimmed().isEmpty() ? RtoStr(*v / 1000) : QString());
}

} // namespace tv
