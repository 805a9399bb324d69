// Reactor volumes and sludge age of the multi-phase reactor: the anoxic and oxic volumes from the
// excess sludge production, the sludge stock, the BOD5 load and sludge load, the sludge age.
#include "calc/biological_reactor.h"
#include "core/errors.h"

namespace tv {

namespace {
const QString kM3 = QStringLiteral("m3");
const QString kX = QStringLiteral("kg s.m./m3");
const QString kDeltaX = QStringLiteral("kg s.m./d");
} // namespace

void BiologicalReactor::declareReactorVolumes() {
    using namespace fx;
    KomoraTlenowaDN& r = record_;

    // 1. VKD+KN = WOprzyjęty · ΔX / X
    CalcStep& s1 = totalVolume;
    s1.input(QStringLiteral("WOprzyjęty"), QStringLiteral("d")).table = &atvTable_;
    s1.input(QStringLiteral("ΔX"), kDeltaX);
    s1.input(QStringLiteral("X"), kX);
    s1.result(QStringLiteral("VKD+KN ="), kM3);
    s1.formulas = {row({result(0), frac(row({input(0), times(), input(1)}), input(2))})};
    s1.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0] * in[1], in[2])};
    };
    s1.after = [this, &r] { keep(r.Vkd_kn, totalVolume, {0, 1, 2}); };

    // 2. VKD = VD/VBB · VKD+KN
    CalcStep& s2 = anoxicVolume;
    s2.input(QStringLiteral("VD/VBB"), QString()).table = &atvTable_;
    s2.input(QStringLiteral("VKD+KN"), kM3);
    s2.result(QStringLiteral("VKD ="), kM3);
    s2.formulas = {row({result(0), input(0), times(), input(1)})};
    s2.evaluate = [](const std::vector<double>& in) { return std::vector<double>{in[0] * in[1]}; };
    s2.after = [this, &r] { keep(r.VKD, anoxicVolume, {0, 1}); };

    // 3. VKN = (1 − VD/VBB) · VKD+KN
    CalcStep& s3 = oxicVolume;
    s3.input(QStringLiteral("VD/VBB"), QString()).table = &atvTable_;
    s3.input(QStringLiteral("VKD+KN"), kM3);
    s3.result(QStringLiteral("VKN ="), kM3);
    s3.formulas = {row({result(0), parens(row({num(QStringLiteral("1")), minus(), input(0)})),
                        times(), input(1)})};
    s3.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{(1 - in[0]) * in[1]};
    };
    s3.after = [this, &r] { keep(r.VKN, oxicVolume, {0, 1}); };

    // The share and the total volume typed on step 2 go on to step 3 (not back).
    for (int k : {0, 1})
        s2.inputs[static_cast<size_t>(k)].field.setOnChange([this, k] {
            oxicVolume.inputs[static_cast<size_t>(k)].field.mirror(
                anoxicVolume.inputs[static_cast<size_t>(k)].field);
        });

    // 4. EX = VKD+KN · X
    CalcStep& s4 = sludgeStock;
    s4.input(QStringLiteral("VKD+KN"), kM3);
    s4.input(QStringLiteral("X"), kX);
    s4.result(QStringLiteral("EX ="), QStringLiteral("kg s.m."));
    s4.formulas = {row({result(0), input(0), times(), input(1)})};
    s4.evaluate = [](const std::vector<double>& in) { return std::vector<double>{in[0] * in[1]}; };
    s4.after = [this, &r] { keep(r.EX, sludgeStock, {0, 1}); };

    // 5. ŁbBZT5 = Qdśr · SbBZT5
    CalcStep& s5 = reactorBodLoad;
    s5.input(QStringLiteral("Qdśr"), QStringLiteral("m3/d"));
    s5.input(QStringLiteral("SbBZT5"), QStringLiteral("kg/m3"));
    s5.result(QStringLiteral("ŁbBZT5 ="), QStringLiteral("kg BZT5/d"));
    s5.formulas = {row({result(0), input(0), times(), input(1)})};
    s5.evaluate = [](const std::vector<double>& in) { return std::vector<double>{in[0] * in[1]}; };
    s5.after = [this, &r] { keep(r.LbBZT5, reactorBodLoad, {0, 1}); };

    // 6. A = ŁbBZT5 / EX
    CalcStep& s6 = sludgeLoad;
    s6.input(QStringLiteral("ŁbBZT5"), QStringLiteral("kg BZT5/d"));
    s6.input(QStringLiteral("EX"), QStringLiteral("kg s.m."));
    s6.result(QStringLiteral("A ="), QStringLiteral("kg BZT5/kg s.m.·d"));
    s6.formulas = {row({result(0), frac(input(0), input(1))})};
    s6.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0], in[1])};
    };
    s6.after = [this, &r] { keep(r.A, sludgeLoad, {0, 1}); };

    // 7. WO = VKN · X / ΔX
    CalcStep& s7 = sludgeAge;
    s7.input(QStringLiteral("VKN"), kM3);
    s7.input(QStringLiteral("X"), kX);
    s7.input(QStringLiteral("ΔX"), kDeltaX);
    s7.result(QStringLiteral("WO ="), QStringLiteral("[ dni ]"));
    s7.formulas = {row({result(0), frac(row({input(0), times(), input(1)}), input(2))})};
    s7.evaluate = [](const std::vector<double>& in) {
        return std::vector<double>{divide(in[0] * in[1], in[2])};
    };
    s7.after = [this, &r] {
        keep(r.WO, sludgeAge, {0, 1, 2});
        volumes.nextButton.setVisible(true);
    };

    s1.copies = {{0, &s2.inputs[1].field}, {0, &s3.inputs[1].field}, {0, &s4.inputs[0].field}};
    s3.copies = {{0, &s7.inputs[0].field}};
    s4.copies = {{0, &s6.inputs[1].field}};
    s5.copies = {{0, &s6.inputs[0].field}};
}

// The copies from one group into the fields of a later group.
void BiologicalReactor::linkGroups() {
    for (Field* to : {&totalVolume.inputs[1].field, &sludgeAge.inputs[2].field})
        excessSludgeProduction.copies.push_back({0, to});
    oxicVolume.copies.push_back({0, &sludgeAmount.inputs[0].field});
    sludgeStock.copies.push_back({0, &oxygenDemand.inputs[1].field});
    reactorBodLoad.copies.push_back({0, &oxygenIndex.inputs[1].field});
}

} // namespace tv
