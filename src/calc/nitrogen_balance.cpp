// Nitrogen balance and denitrification potential: nitrogen bound in the activated sludge, to
// denitrify and to nitrify, the BOD5 load removed, the potential, the solids to BOD5 ratio and the
// daily excess sludge.
#include "calc/biological_reactor.h"
#include "core/design_constants.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

void BiologicalReactor::declareNitrogenBalance() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. SNzw = 0.04 · (SbBZT5 − SeBZT5)
    CalcStep& s1 = nitrogenInSludge;
    nsSeBZT5.field.setText(QStringLiteral("30"));
    s1.legend = {QStringLiteral("SbBZT5 - BZT5 w ściekach dopływających do reaktora [g O2/m3]"),
                 QStringLiteral("SeBZT5 - BZT5 w ściekach oczyszczonych [g O2/m3]")};
    s1.formulas = {row({result(nsSNzw), num(QStringLiteral("0.04")), times(),
                        parens(row({input(nsSbBZT5), minus(), input(nsSeBZT5)}))})};
    s1.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[nsSNzw] = 0.04 * (in[nsSbBZT5] - in[nsSeBZT5]);
    };
    s1.after = [this, &r] {
        keep(r.SNzw, nitrogenInSludge, {&nsSbBZT5, &nsSeBZT5}, nsSNzw);
        r.SNzw15 = RtoStr(nitrogenInSludge.lastResult(nsSNzw)).left(15);
        // Step 6 runs with step 1: its solids field is written again first.
        srSbZO.field.setText(
            cut10(RtoStr(design::kSolidsShareAfterPrimarySettler *
                         projekt_.Zanieczyszczenia.pollutants[Zawiesina].Sj * 1000)));
        solidsRatio.run();
        copySeBZT5();
    };
    nsSeBZT5.field.setOnChange([this] { copySeBZT5(); });

    // 2. SNDEN = SNog − SN-Norg − SNzw
    CalcStep& s2 = nitrogenToDenitrify;
    s2.formulas = {
        row({result(ndSNDEN), input(ndSNog), minus(), input(ndSNNorg), minus(), input(ndSNzw)})};
    s2.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[ndSNDEN] = in[ndSNog] - in[ndSNNorg] - in[ndSNzw];
    };
    s2.after = [this, &r] {
        keep(r.SNDEN, nitrogenToDenitrify, {&ndSNog, &ndSNNorg, &ndSNzw}, ndSNDEN);
    };

    // 3. SNNITR = SNog − SN-NH4 − SNorg − SNzw
    CalcStep& s3 = nitrogenToNitrify;
    s3.formulas = {row({result(nnSNNITR), input(nnSNog), minus(), input(nnSNNH4), minus(),
                        input(nnSNorg), minus(), input(nnSNzw)})};
    s3.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[nnSNNITR] = in[nnSNog] - in[nnSNNH4] - in[nnSNorg] - in[nnSNzw];
    };
    s3.after = [this, &r] {
        keep(r.SNNITR, nitrogenToNitrify, {&nnSNog, &nnSNNH4, &nnSNorg, &nnSNzw}, nnSNNITR);
        r.SNNITRValue = nitrogenToNitrify.lastResult(nnSNNITR);
        r.SNNITR15 = RtoStr(r.SNNITRValue).left(15);
    };

    // 4. Łus = (SbBZT5 − SeBZT5) · Qdśr
    CalcStep& s4 = removedBodLoad;
    s4.formulas = {row({result(rbLus), parens(row({input(rbSbBZT5), minus(), input(rbSeBZT5)})),
                        times(), input(rbQdsr)})};
    s4.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[rbLus] = (in[rbSbBZT5] - in[rbSeBZT5]) * in[rbQdsr];
    };
    s4.after = [this, &r] {
        keep(r.Lus, removedBodLoad, {&rbSbBZT5, &rbSeBZT5, &rbQdsr}, rbLus);
        r.LusValue = removedBodLoad.lastResult(rbLus);
    };

    // 5. Potencjał denitryfikacji = SNDEN / SbBZT5
    CalcStep& s5 = denitrificationPotential;
    s5.formulas = {row({result(dpPotential), frac(input(dpSNDEN), input(dpSbBZT5))})};
    s5.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[dpPotential] = divide(in[dpSNDEN], in[dpSbBZT5]);
    };
    s5.after = [this, &r] {
        keep(r.Potencjal_denitryfikacji, denitrificationPotential, {&dpSNDEN, &dpSbBZT5},
             dpPotential);
        r.potencjalNaukowy =
            scientific23(denitrificationPotential.lastResult(dpPotential)).left(15);
    };

    // 6. Iloraz = Sb Z.O. / Sb BZT5, computed by step 1.
    CalcStep& s6 = solidsRatio;
    srSbZO.table = &atvTable_;
    s6.legend = {
        QStringLiteral("Dla obliczonej wartości ilorazu i przyjętego wieku osadu (tabela 2) "
                       "należy odczytać"),
        QStringLiteral("z tabeli 8 wytycznych ATV-A 131 jednostkową produkcję osadu "
                       "nadmiernego ΔXj i wpisać ją w kroku 7.")};
    s6.formulas = {row({result(srRatio), frac(input(srSbZO), input(srSbBZT5))})};
    s6.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[srRatio] = divide(in[srSbZO], in[srSbBZT5]);
    };
    s6.after = [this, &r] { keep(r.Iloraz, solidsRatio, {&srSbZO, &srSbBZT5}, srRatio); };
    s6.computeButton.setVisible(false);

    // 7. ΔX = ΔXi · Łus
    CalcStep& s7 = excessSludgeProduction;
    esDeltaXi.table = &atvTable_;
    esDeltaXi.field.setOnChange([this] {
        if (sludgeDeltaM)
            sludgeDeltaM->setText(esDeltaXi.field.text());
    });
    s7.formulas = {row({result(esDeltaX), input(esDeltaXi), times(), input(esLus)})};
    s7.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[esDeltaX] = in[esDeltaXi] * in[esLus];
    };
    s7.after = [this, &r] {
        keep(r.DeltaX, excessSludgeProduction, {&esDeltaXi, &esLus}, esDeltaX);
        nitrogen.nextButton.setVisible(true);
    };

    // Copies between the steps, and the fields that show constants only.
    s1.copies = {{nsSNzw, ndSNzw.field}, {nsSNzw, nnSNzw.field}};
    s2.copies = {{ndSNDEN, dpSNDEN.field}};
    s4.copies = {{rbLus, esLus.field}};
    for (StepInput* in : {&ndSNNorg, &nnSNNH4, &nnSNorg, &ndSNzw, &nnSNzw, &dpSNDEN, &dpSbBZT5})
        in->field.setReadOnly(true);
}

// SeBZT5 of step 1 in g/m3, as step 1 reads it (its first 10 characters), goes to step 4 in
// kg/m3; a text that is no number (yet) leaves step 4 empty, and the step that reads it names the
// field.
void BiologicalReactor::copySeBZT5() {
    const QString text = nsSeBZT5.field.text().left(10);
    const std::optional<double> v = readTypedNumber(text);
    rbSeBZT5.field.setText(v && !text.trimmed().isEmpty() ? RtoStr(*v / 1000) : QString());
}

} // namespace tv
