// Secondary settler: hydraulic surface load, flow time and surface load of suspended solids.
#include "calc/technology_page.h"
#include "core/errors.h"

namespace tv {

// Wires the three steps of the secondary settler list, at rows 1 to 3. Each step gets its legend
// lines and its displayed formula. It also gets an evaluate lambda that derives the result from
// the inputs, and a store lambda that copies inputs and result into the project's technology
// record. Finally, its forward and back navigation is set.
void TechnologyPage::declareSecondarySettler() {
    using namespace fx;
    // The store lambdas capture this reference, so each store writes straight into the live
    // project record.
    ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    const QString flowLegend =
        QStringLiteral("Qśr.h - średnigodzinowy przepływ obliczeniowy [ m3/h ]");

    // q = Qśr.h / Ap
    surfaceLoad.legend = {
        QStringLiteral("q - obciążenie powierzchni osadnika [ m3/m2* h ]"), flowLegend,
        QStringLiteral("Ap - Powierzchnia osadnika w planie ( w największym przekroju )")};
    surfaceLoad.formulas = {row({result(suQ), frac(input(suQsrh), input(suAp))})};
    surfaceLoad.evaluate = [this](const InputValues& in, ResultValues& out) {
        // q = Qśr.h / Ap; for example, 150 m3/h over 100 m2 gives 1.5 m3/m2·h.
        out[suQ] = divide(in[suQsrh], in[suAp]);
    };
    // All three steps write Q_h_sr_wt, and this step and solidsLoad both write Ap. The record
    // therefore keeps the values of whichever step stored last.
    surfaceLoad.store = [this, &t](const InputValues& in, const ResultValues& out) {
        t.Q_h_sr_wt = in[suQsrh];
        t.Ap = in[suAp];
        t.q = out[suQ];
    };
    surfaceLoad.entry = {&secondarySettlerList, 1,
                         QStringLiteral("  - Obciążenie hydrauliczne powierzchni osadnika = ")};
    surfaceLoad.advance = [this] { secondarySettlerList.selectAndPerform(kSettlingTimeRow); };
    surfaceLoad.back = [this] {
        // The step before this list depends on the plant. With a denitrification chamber it is the
        // reactor list's compressor row; otherwise it is the aeration list's compressor row.
        if (projekt_.Dobor_oczyszczalni.KomoraDN)
            reactorList.selectAndPerform(kReactorCompressorRow);
        else
            aerationList.selectAndPerform(kAerationCompressorRow);
    };

    // To = VOWt,cz / Qśr.h
    settlingTime.legend = {QStringLiteral("VOWt,cz - objętość części przepływowej osadnika"),
                           flowLegend};
    settlingTime.formulas = {row({result(stTo), frac(input(stVowtcz), input(stQsrh))})};
    settlingTime.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[stTo] = divide(in[stVowtcz], in[stQsrh]);
    };
    settlingTime.store = [this, &t](const InputValues& in, const ResultValues& out) {
        t.Vowtcz = in[stVowtcz];
        t.Q_h_sr_wt = in[stQsrh];
        t.To = out[stTo];
    };
    settlingTime.entry = {&secondarySettlerList, 2,
                          QStringLiteral("  - Czas przepływu przez osadniki = ")};
    // This step uses next rather than advance: it presses compute itself and moves on only on
    // success. The calculation stage is recorded whether or not the move happened.
    settlingTime.next = [this] {
        settlingTime.pressCompute();
        // For example, Vowtcz = 300 m3 and Qśr.h = 150 m3/h give To = 2 h, which is positive, so
        // the solids row opens. A result of zero or below keeps the designer here.
        if (settlingTime.computedNow() && settlingTime.lastResult(stTo) > 0)
            secondarySettlerList.selectAndPerform(kSolidsLoadRow);
        projekt_.Krok_obliczen = CalcStage::SettlingTime;
    };
    settlingTime.back = [this] { secondarySettlerList.selectAndPerform(kSurfaceLoadRow); };

    // Zd = Qśr.h · Z / Ap
    solidsLoad.legend = {
        QStringLiteral("Zd - dopuszczalne powierzchniowe obciążenie osadnika masą zawiesin "
                       "[ kg sm / m2*h ]"),
        flowLegend,
        QStringLiteral("Z - koncentracja osadu czynnego w komorze tlenowej [ kg sm/m3]")};
    solidsLoad.formulas = {
        row({result(soZd), frac(row({input(soQsrh), input(soZ)}), input(soAp))})};
    solidsLoad.evaluate = [this](const InputValues& in, ResultValues& out) {
        out[soZd] = divide(in[soQsrh] * in[soZ], in[soAp]);
    };
    solidsLoad.store = [this, &t](const InputValues& in, const ResultValues& out) {
        t.Q_h_sr_wt = in[soQsrh];
        t.Z_wt = in[soZ];
        t.Ap = in[soAp];
        t.Zd = out[soZd];
    };
    solidsLoad.entry = {
        &secondarySettlerList, 3,
        QStringLiteral("  - Obciążenie powierzchni osadników ładunkiem zawiesin = ")};
    solidsLoad.next = [this] { leaveSecondarySettler(); };
    solidsLoad.back = [this] { secondarySettlerList.selectAndPerform(kSettlingTimeRow); };

    // Of all seven inputs, only Z of the solids step can be typed. The others are read-only or
    // disabled, so their values have to arrive by other means.
    for (StepInput* in : {&suQsrh, &suAp, &stVowtcz, &stQsrh})
        in->field.setReadOnly(true);
    for (StepInput* in : {&soQsrh, &soAp})
        in->field.setEnabled(false);
}

// Clears the selection of the other three lists, so that only the secondary settler row stays
// highlighted.
void TechnologyPage::showSecondarySettlerStep() {
    primarySettlerList.select(-1);
    aerationList.select(-1);
    reactorList.select(-1);
    // The table is indexed by list row. Row 0 carries no step, so it shows no panel, as do any row
    // past the table and -1 for no selection.
    static const int kPanels[] = {-1, kSurfaceLoadPanel, kSettlingTimePanel, kSolidsLoadPanel};
    const int row = secondarySettlerList.selected();
    steps.show(row >= 0 && row <= kSolidsLoadRow ? kPanels[row] : -1);
}

// Computes Zd first and tells openSludgePage whether that produced a positive result; the sludge
// page opens either way and the window scrolls to its top.
void TechnologyPage::leaveSecondarySettler() {
    solidsLoad.pressCompute();
    const bool ok = solidsLoad.computedNow() && solidsLoad.lastResult(soZd) > 0;
    links_.openSludgePage(ok);
    links_.scrollToTop();
}

} // namespace tv
