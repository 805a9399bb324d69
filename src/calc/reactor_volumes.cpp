// Reactor volumes and sludge age of the multi-phase reactor: the anoxic and oxic volumes from the
// excess sludge production, the sludge stock, the BOD5 load and sludge load, the sludge age.
#include "calc/biological_reactor.h"
#include "core/errors.h"

namespace tv {

void BiologicalReactor::declareReactorVolumes() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. VKD+KN = WOprzyjęty · ΔX / X
    CalcStep& s1 = totalVolume;
    tvSludgeAge.table = &atvTable_;
    s1.formulas = {row(
        {result(tvVolume), frac(row({input(tvSludgeAge), times(), input(tvDeltaX)}), input(tvX))})};
    s1.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[tvVolume] = divide(in[tvSludgeAge] * in[tvDeltaX], in[tvX]);
    };
    s1.after = [this, &r] {
        keep(r.Vkd_kn, totalVolume, {&tvSludgeAge, &tvDeltaX, &tvX}, tvVolume);
    };

    // 2. VKD = VD/VBB · VKD+KN
    CalcStep& s2 = anoxicVolume;
    avShare.table = &atvTable_;
    s2.formulas = {row({result(avVKD), input(avShare), times(), input(avTotal)})};
    s2.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[avVKD] = in[avShare] * in[avTotal];
    };
    s2.after = [this, &r] { keep(r.VKD, anoxicVolume, {&avShare, &avTotal}, avVKD); };

    // 3. VKN = (1 − VD/VBB) · VKD+KN
    CalcStep& s3 = oxicVolume;
    ovShare.table = &atvTable_;
    s3.formulas = {
        row({result(ovVKN), parens(row({num(QStringLiteral("1")), minus(), input(ovShare)})),
             times(), input(ovTotal)})};
    s3.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[ovVKN] = (1 - in[ovShare]) * in[ovTotal];
    };
    s3.after = [this, &r] { keep(r.VKN, oxicVolume, {&ovShare, &ovTotal}, ovVKN); };

    // The share and the total volume typed on step 2 go on to step 3 (not back).
    avShare.field.setOnChange([this] { ovShare.field.mirror(avShare.field); });
    avTotal.field.setOnChange([this] { ovTotal.field.mirror(avTotal.field); });

    // 4. EX = VKD+KN · X
    CalcStep& s4 = sludgeStock;
    s4.formulas = {row({result(ssEX), input(ssTotal), times(), input(ssX)})};
    s4.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[ssEX] = in[ssTotal] * in[ssX];
    };
    s4.after = [this, &r] { keep(r.EX, sludgeStock, {&ssTotal, &ssX}, ssEX); };

    // 5. ŁbBZT5 = Qdśr · SbBZT5
    CalcStep& s5 = reactorBodLoad;
    s5.formulas = {row({result(rlLbBZT5), input(rlQdsr), times(), input(rlSbBZT5)})};
    s5.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[rlLbBZT5] = in[rlQdsr] * in[rlSbBZT5];
    };
    s5.after = [this, &r] { keep(r.LbBZT5, reactorBodLoad, {&rlQdsr, &rlSbBZT5}, rlLbBZT5); };

    // 6. A = ŁbBZT5 / EX
    CalcStep& s6 = sludgeLoad;
    s6.formulas = {row({result(slA), frac(input(slLbBZT5), input(slEX))})};
    s6.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[slA] = divide(in[slLbBZT5], in[slEX]);
    };
    s6.after = [this, &r] { keep(r.A, sludgeLoad, {&slLbBZT5, &slEX}, slA); };

    // 7. WO = VKN · X / ΔX
    CalcStep& s7 = sludgeAge;
    s7.formulas = {
        row({result(saWO), frac(row({input(saVKN), times(), input(saX)}), input(saDeltaX))})};
    s7.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[saWO] = divide(in[saVKN] * in[saX], in[saDeltaX]);
    };
    s7.after = [this, &r] {
        keep(r.WO, sludgeAge, {&saVKN, &saX, &saDeltaX}, saWO);
        volumes.nextButton.setVisible(true);
    };

    s1.copies = {{tvVolume, avTotal.field}, {tvVolume, ovTotal.field}, {tvVolume, ssTotal.field}};
    s3.copies = {{ovVKN, saVKN.field}};
    s4.copies = {{ssEX, slEX.field}};
    s5.copies = {{rlLbBZT5, slLbBZT5.field}};
}

// The copies from one group into the fields of a later group.
void BiologicalReactor::linkGroups() {
    for (Field* to : {&tvDeltaX.field, &saDeltaX.field})
        excessSludgeProduction.copies.push_back({esDeltaX, *to});
    oxicVolume.copies.push_back({ovVKN, smVKN.field});
    sludgeStock.copies.push_back({ssEX, odEX.field});
    reactorBodLoad.copies.push_back({rlLbBZT5, oiLbBZT5.field});
}

} // namespace tv
