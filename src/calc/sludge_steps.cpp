// The steps of the sludge page: masses, volumes and fill times.
#include "calc/sludge_page.h"
#include "core/design_constants.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {

// The volume of a sludge of `mass` kg of dry solids a day at a water content in percent: the
// factor 10 · (100 − W) turns kg/d into m3/d at a density of 1000 kg/m3.
double sludgeVolume(double mass, double waterContent) {
    // For example, G1 = 100 kg/d at W1 = 94 % gives 100 / (10 · 6) ≈ 1.67 m3/d.
    return divide(mass, 10 * (100 - waterContent));
}

// V = G / (10 · (100 − W))
Formula volumeFormula(const StepInput& mass, const StepInput& water, const StepResult& volume) {
    using namespace fx;
    // Builds the displayed formula shared by the V1, V2, V22 and V3 steps. Its shape must stay in
    // step with sludgeVolume, which does the actual arithmetic.
    return row({result(volume),
                frac(input(mass),
                     row({num(QStringLiteral("10")), times(),
                          parens(row({num(QStringLiteral("100")), minus(), input(water)}))}))});
}

} // namespace

// Sets up every sludge step: its legend, displayed formula, evaluation, and storage into the
// project's sludge record. It also sets the navigation between panels and the copies of each
// result into the fields of later steps. It is called once, from the constructor.
void SludgePage::declareSteps() {
    using namespace fx;
    GospodarkaOsadowa& g = projekt_.Gospodarka_osadowa;
    // Returns a callback that goes through showStep, so moving forward or back selects the row of
    // the current variant's list. A panel that is not in that list makes the move do nothing.
    const auto moveTo = [this](int panel) { return [this, panel] { showStep(panel); }; };

    // G1 = Qdśr · Sz · hz
    rawSludge.legend = {
        QStringLiteral("Sz - średnie stężenie zawiesin w ściekach dopływających "
                       "[kg /m3] - przyjęto Sz = 0.375 kg /m3."),
        QStringLiteral(
            "hz  - efekt zatrzymania zawiesin w osadniku wstępnym - przyjęto hz = 0.6 ")};
    rawSludge.formulas = {
        row({result(rsG1), input(rsQdsr), times(), input(rsSz), times(), input(rsHz)})};
    rawSludge.evaluate = [this](const InputValues& in, ResultValues& out) {
        // For example, 1000 m3/d · 0.375 kg/m3 · 0.6 gives 225 kg/d.
        out[rsG1] = in[rsQdsr] * in[rsSz] * in[rsHz];
    };
    // G1 is also stored by rawSludgeVolume and mixedSludge, and Qdsr by excessSludge. The record
    // keeps whichever step stored last.
    rawSludge.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.Qdsr = in[rsQdsr];
        g.Sz = in[rsSz];
        g.hz = in[rsHz];
        g.G1 = out[rsG1];
    };
    rawSludge.advance = moveTo(kRawSludgeVolumePanel);
    // The first step's back leaves the page for the secondary settler's solids load.
    rawSludge.back = [this] { links_.backToSecondarySettler(); };

    // V1 = G1 / (10 · (100 − W1))
    rvG1.field.setReadOnly(true);
    rawSludgeVolume.legend = {QStringLiteral("W1 - uwodnienie osadu [%].   Przyjęto W1 = 94 %")};
    rawSludgeVolume.formulas = {volumeFormula(rvG1, rvW1, rvV1)};
    rawSludgeVolume.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[rvV1] = sludgeVolume(in[rvG1], in[rvW1]);
    };
    rawSludgeVolume.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.G1 = in[rvG1];
        g.W1 = in[rvW1];
        g.V1 = out[rvV1];
    };
    rawSludgeVolume.advance = moveTo(kExcessSludgePanel);
    rawSludgeVolume.back = moveTo(kRawSludgePanel);

    // G2 = Qdśr · Sbzt5 · (1 − hm) · hb · Δm
    esQdsr.field.setReadOnly(true);
    esDeltaM.onEnter = [this] { enterDeltaM(); };
    esDeltaM.onLeave = [this] { leaveDeltaM(); };
    excessSludge.legend = {
        QStringLiteral("Dla oczyszczalni nie posiadającej komory denitryfikacji proszę dobrać "),
        QStringLiteral("wartość zmiennej delta m dla Aśr. "),
        QStringLiteral("W przeciwnym razie wartość delta m zostanie uzupełniona "),
        QStringLiteral("automatycznie.")};
    excessSludge.formulas = {row({result(esG2), input(esQdsr), times(), input(esSbzt5), times(),
                                  parens(row({num(QStringLiteral("1")), minus(), input(esHm)})),
                                  times(), input(esHb), times(), input(esDeltaM)})};
    excessSludge.evaluate = [this](const InputValues& in, ResultValues& out) {
        // An empty Δm field stops the calculation with a message. The check is made on the field's
        // text, before any number is read from it.
        if (esDeltaM.field.text().trimmed().isEmpty())
            throw DesignError(QStringLiteral(
                "Nie podano przyrostu masy osadu czynnego Δm: proszę wpisać jego wartość."));
        // For example, 1000 · 0.4 · (1 − 0.3) · 0.95 · 0.5 gives 133 kg/d.
        out[esG2] = in[esQdsr] * in[esSbzt5] * (1 - in[esHm]) * in[esHb] * in[esDeltaM];
    };
    excessSludge.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.Qdsr = in[esQdsr];
        g.Sbzt5 = in[esSbzt5];
        g.hm = in[esHm];
        g.hb = in[esHb];
        g.Delta_m = in[esDeltaM];
        g.G2 = out[esG2];
    };
    // Moving on requires a computation just done, a positive Nh typed on the flows page, and a
    // positive G2.
    excessSludge.mayAdvance = [this] {
        return excessSludge.computedNow() && links_.flowsNh() > 0 &&
               excessSludge.lastResult(esG2) > 0;
    };
    excessSludge.advance = moveTo(kExcessSludgeVolumePanel);
    excessSludge.back = moveTo(kRawSludgeVolumePanel);

    // V2 = G2 / (10 · (100 − W2))
    evG2.field.setReadOnly(true);
    excessSludgeVolume.legend = {QStringLiteral(
        "W2 - uwodnienie osadu w komorze napowietrzania  [%]. Przyjęto W2 = 99.6 %.")};
    excessSludgeVolume.formulas = {volumeFormula(evG2, evW2, evV2)};
    excessSludgeVolume.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[evV2] = sludgeVolume(in[evG2], in[evW2]);
    };
    excessSludgeVolume.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.G2 = in[evG2];
        g.W2 = in[evW2];
        g.V2 = out[evV2];
    };
    // After V2 the variants split: the tank goes on to the thickened sludge, and the settler to
    // the mixed sludges.
    excessSludgeVolume.advance = [this] {
        showStep(tankVariant() ? kThickenedSludgePanel : kMixedSludgePanel);
    };
    excessSludgeVolume.back = moveTo(kExcessSludgePanel);

    // V22 = G2 / (10 · (100 − W22)), both fields read whole, five decimals.
    tsG2.field.setReadOnly(true);
    // W22 starts from a design constant set once here, not by resetSludgeDefaults.
    tsW22.field.setText(design::kThickenedSludgeWater);
    thickenedSludge.legend = {QStringLiteral("W2 - uwodnienie osadu [%].   Przyjęto W22 = 97 %.")};
    thickenedSludge.formulas = {volumeFormula(tsG2, tsW22, tsV22)};
    thickenedSludge.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[tsV22] = sludgeVolume(in[tsG2], in[tsW22]);
    };
    thickenedSludge.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.G2 = in[tsG2];
        g.W22 = in[tsW22];
        g.V22 = out[tsV22];
    };
    thickenedSludge.advance = moveTo(kTankFillPanel);
    thickenedSludge.back = moveTo(kExcessSludgeVolumePanel);

    // G3 = G1 + G2
    msG2.field.setReadOnly(true);
    mixedSludge.formulas = {row({result(msG3), input(msG1), plus(), input(msG2)})};
    mixedSludge.evaluate = [this](const InputValues& in, ResultValues& out) {
        // For example, 225 + 133 gives G3 = 358 kg/d.
        out[msG3] = in[msG1] + in[msG2];
    };
    mixedSludge.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.G1 = in[msG1];
        g.G2 = in[msG2];
        g.G3 = out[msG3];
    };
    mixedSludge.advance = moveTo(kMixedSludgeVolumePanel);
    mixedSludge.back = moveTo(kExcessSludgeVolumePanel);

    // V3 = G3 / (10 · (100 − W3))
    mvG3.field.setReadOnly(true);
    mixedSludgeVolume.legend = {
        QStringLiteral("W3 - średnie uwodnienie osadów mieszanych [ % ]. Przyjęto W3 = 95.5 %.")};
    mixedSludgeVolume.formulas = {volumeFormula(mvG3, mvW3, mvV3)};
    mixedSludgeVolume.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[mvV3] = sludgeVolume(in[mvG3], in[mvW3]);
    };
    mixedSludgeVolume.store = [this, &g](const InputValues& in, const ResultValues& out) {
        g.G3 = in[mvG3];
        g.W3 = in[mvW3];
        g.V3 = out[mvV3];
    };
    mixedSludgeVolume.advance = moveTo(kSettlerFillPanel);
    mixedSludgeVolume.back = moveTo(kMixedSludgePanel);

    // tmax = V0 / V, for the primary settler and for the tank ZO
    const auto fillTime = [this, &g](CalcStep& step, StepInput& space, StepInput& sludge,
                                     StepResult& tmax, const QString& legendLine,
                                     double GospodarkaOsadowa::*spaceMember,
                                     double GospodarkaOsadowa::*sludgeMember) {
        sludge.field.setReadOnly(true);
        step.legend = {legendLine};
        step.formulas = {row({result(tmax), frac(input(space), input(sludge))})};
        step.evaluate = [&space, &sludge, &tmax](const InputValues& in, ResultValues& out) {
            // For example, a space of 50 m3 and 2 m3/d of sludge give tmax = 25 d.
            out[tmax] = divide(in[space], in[sludge]);
        };
        step.store = [&g, &space, &sludge, &tmax, spaceMember,
                      sludgeMember](const InputValues& in, const ResultValues& out) {
            g.*spaceMember = in[space];
            g.*sludgeMember = in[sludge];
            g.tmax = out[tmax];
        };
        // Whether it moved on or not, the window goes back to its top.
        step.next = [this, &step, &tmax] {
            // The step presses compute itself and opens the phosphorus page only when tmax is
            // positive.
            step.pressCompute();
            if (step.computedNow() && step.lastResult(tmax) > 0)
                links_.openPhosphorusPage();
            links_.scrollToTop();
        };
    };
    // The settler's fill time divides by V1, the raw sludge volume copied from rawSludgeVolume,
    // and not by V3.
    fillTime(settlerFill, sfV0ows, sfV1, sfTmax,
             QStringLiteral("tmax - max. czas wypełniania komór OWs osadem [ d ]"),
             &GospodarkaOsadowa::V0ows, &GospodarkaOsadowa::V1);
    settlerFill.back = moveTo(kMixedSludgeVolumePanel);
    fillTime(tankFill, tfV0zo, tfV22, tfTmax,
             QStringLiteral("tmax - max. czas wypełniania zbiornika ZO osadem [d]"),
             &GospodarkaOsadowa::V0zo, &GospodarkaOsadowa::V22);
    tankFill.back = moveTo(kThickenedSludgePanel);

    // Copies of the results into the later steps' fields.
    rawSludge.copies = {{rsG1, rvG1.field}, {rsG1, msG1.field}};
    rawSludgeVolume.copies = {{rvV1, sfV1.field}};
    excessSludge.copies = {{esG2, evG2.field}, {esG2, msG2.field}, {esG2, tsG2.field}};
    // tfV22 receives V2 from this step and V22 from thickenedSludge. Run in order in the tank
    // variant, the later V22 overwrites V2.
    excessSludgeVolume.copies = {{evV2, tfV22.field}};
    thickenedSludge.copies = {{tsV22, tfV22.field}};
    mixedSludge.copies = {{msG3, mvG3.field}};
}

} // namespace tv
