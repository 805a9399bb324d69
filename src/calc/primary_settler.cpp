// Primary settler: flow times at the mean and maximum hourly inflow, hydraulic surface loads.
#include "calc/technology_page.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {

// Prefixes of the four entries of primarySettlerList; the computing methods append the formatted
// result to them, and showStoredPrimarySettler pairs each prefix with its stored value.
const QString kTpSrRow = QStringLiteral("  - Średni czas przepływu przez osadnik = ");
const QString kTpMaxRow = QStringLiteral("  - Maksymalny czas przepływu przez osadnik = ");
const QString kQfSrRow = QStringLiteral(" - Średnie obciążenie hydrauliczne osadnika = ");
const QString kQfMaxRow = QStringLiteral(" - Maksymalne obciążenie hydrauliczne osadnika = ");
const QString kCorrection = QStringLiteral("Przejdź do korekcji danych");

// Every number this file writes into a field, list entry or stored result line is formatted here,
// through RtoStr and then cut10, so all of them read alike.
QString cutText(double v) {
    return cut10(RtoStr(v));
}

} // namespace

void TechnologyPage::declarePrimarySettler() {
    // One flowTime step serves both the mean and the maximum row, tp = Vp / Qh;
    // showPrimarySettlerStep changes its symbols and left-hand side for the chosen row.
    flowTime.legend = {QStringLiteral("tp_sr - sredni czas przepływu przez osadnik"),
                       QStringLiteral("Vp - objętość części przepływowej osadnika  [m3]:"),
                       QStringLiteral("Qh_sr, Qh_min - godzinowy sredni i minimalny przepływ "
                                      "ścieków [m3/h]")};
    flowTime.formulas.push_back(
        fx::row({fx::result(ftTp), fx::frac(fx::input(ftVp), fx::input(ftQh))}));
    // The slow-flow note offers a return to the flow data; backToFlows also hides both notes
    // before leaving.
    ftSlowNote.actionCaption = kCorrection;
    ftSlowNote.action = [this] { backToFlows(); };
    flowTime.compute = [this] { computeFlowTime(); };
    flowTime.next = [this] { nextFlowTime(); };
    // From the maximum row the step goes back to the mean row; from the mean row, or any other
    // selection, it leaves the page for the load balance.
    flowTime.back = [this] {
        if (primarySettlerList.selected() == kMaxFlowTimeRow)
            primarySettlerList.selectAndPerform(kMeanFlowTimeRow);
        else
            links_.backToBalance();
    };

    hydraulicLoad.legend = {
        QStringLiteral("qF - obciążenie hydrauliczne osadnika  [m/h]"),
        QStringLiteral("Qh - godzinowy przepływ ścieków przez osadnik  [m3/h],"),
        QStringLiteral("F - powierzchnia osadnika w planie  [m2],")};
    hydraulicLoad.formulas.push_back(
        fx::row({fx::result(hlQf), fx::frac(fx::input(hlQh), fx::input(hlF))}));
    hlHighNote.actionCaption = kCorrection;
    hlHighNote.action = [this] { backToFlows(); };
    hydraulicLoad.compute = [this] { computeHydraulicLoad(); };
    hydraulicLoad.next = [this] { nextHydraulicLoad(); };
    // From the maximum row it goes back to the mean row; from the mean row it goes back to the
    // last flow-time row, the maximum flow time.
    hydraulicLoad.back = [this] {
        primarySettlerList.selectAndPerform(primarySettlerList.selected() == kMaxHydraulicLoadRow
                                                ? kMeanHydraulicLoadRow
                                                : kMaxFlowTimeRow);
    };

    // These four inputs are filled by the code from the design, the catalogue model or the stored
    // Vp, so they cannot be typed or focused.
    for (StepInput* in : {&ftVp, &ftQh, &hlQh, &hlF}) {
        in->field.setReadOnly(true);
        in->field.setEnabled(false);
    }
}

void TechnologyPage::showPrimarySettlerStep() {
    // Clearing the reactor list leaves the settler row as the only selected entry.
    reactorList.select(-1);
    const DoborOczyszczalni& d = projekt_.Dobor_oczyszczalni;
    const TParametryZbiornika* model = chosenModel();
    // Without a chosen model the catalogue fields stay empty.
    const auto catalogue = [model](double TParametryZbiornika::*value) {
        return model ? cutText(model->*value) : QString();
    };
    // Every entry hides the no-maximum-flow note; only computeFlowTime shows it again, and only on
    // the maximum row.
    ftNoMaxFlowNote.label.setVisible(false);
    switch (primarySettlerList.selected()) {
    case kMeanFlowTimeRow:
        ftQh.field.setText(cutText(d.Q_h_sr));
        ftVp.field.preset(catalogue(&TParametryZbiornika::Vp));
        ftQh.symbol.setText(QStringLiteral("Qh_sr"));
        ftTp.lhs.setText(QStringLiteral("tp_sr = "));
        flowTime.enterRow(1);
        steps.show(kFlowTimePanel);
        break;
    case kMaxFlowTimeRow:
        ftQh.field.setText(cutText(d.Q_h_max));
        // The maximum row reuses the Vp stored by the mean row instead of the catalogue, so a Vp
        // accepted there carries over.
        ftVp.field.setText(cutText(projekt_.Obliczenia_technologiczne.Vp));
        ftQh.symbol.setText(QStringLiteral("Qh_max"));
        ftTp.lhs.setText(QStringLiteral("tp_max ="));
        flowTime.enterRow(2);
        steps.show(kFlowTimePanel);
        break;
    case kMeanHydraulicLoadRow:
        hlQh.field.setText(cutText(d.Q_h_sr));
        hlF.field.preset(catalogue(&TParametryZbiornika::F));
        hlQh.symbol.setText(QStringLiteral("Qh_sr"));
        hlQf.lhs.setText(QStringLiteral("qF_sr ="));
        hydraulicLoad.enterRow(3);
        steps.show(kHydraulicLoadPanel);
        break;
    case kMaxHydraulicLoadRow:
        hlQh.field.setText(cutText(d.Q_h_max));
        hlF.field.preset(catalogue(&TParametryZbiornika::F));
        hlQh.symbol.setText(QStringLiteral("Qh_max"));
        hlQf.lhs.setText(QStringLiteral("qF_max ="));
        hydraulicLoad.enterRow(4);
        steps.show(kHydraulicLoadPanel);
        break;
    // With no row selected, no panel is shown.
    default:
        steps.show(-1);
        break;
    }
}

void TechnologyPage::computeFlowTime() {
    ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    const double Vp = ftVp.value();
    const double Qh = ftQh.value();
    switch (primarySettlerList.selected()) {
    case kMeanFlowTimeRow: {
        const double tp = divide(Vp, Qh);
        t.Vp = Vp;
        t.Q_h_sr = Qh;
        t.tp_sr = tp;
        const QString text = flowTime.showResult(ftTp, tp);
        // A time under one shows the slow-flow note, for example Vp = 300 and Qh = 400 give tp =
        // 0.75. This line only shows the note; backToFlows hides it.
        if (tp < 1)
            ftSlowNote.label.setVisible(true);
        primarySettlerList.setEntry(kMeanFlowTimeRow, kTpSrRow + text);
        flowTime.markComputed({tp});
        break;
    }
    case kMaxFlowTimeRow:
        t.Vp = Vp;
        t.Q_h_max = Qh;
        // When the selection has no maximum hourly flow, the note is shown and the time, the entry
        // and the computed mark stay untouched. Vp and Q_h_max are still written to the record.
        ftNoMaxFlowNote.label.setVisible(projekt_.Dobor_oczyszczalni.Q_h_max <= 0);
        if (projekt_.Dobor_oczyszczalni.Q_h_max > 0) {
            t.tp_max = divide(Vp, Qh);
            primarySettlerList.setEntry(kMaxFlowTimeRow,
                                        kTpMaxRow + flowTime.showResult(ftTp, t.tp_max));
            flowTime.markComputed({t.tp_max});
        }
        break;
    default:
        break;
    }
}

// Moves on only when this press computed a time greater than 0.
void TechnologyPage::nextFlowTime() {
    // The step advances only when this press computed a positive time. The mean row then leads to
    // the maximum row, and the maximum row leads to the mean hydraulic load.
    flowTime.pressCompute();
    const bool moved = flowTime.computedNow() && flowTime.lastResult(ftTp) > 0;
    if (!moved)
        return;
    if (primarySettlerList.selected() == kMeanFlowTimeRow)
        primarySettlerList.selectAndPerform(kMaxFlowTimeRow);
    else if (primarySettlerList.selected() == kMaxFlowTimeRow)
        primarySettlerList.selectAndPerform(kMeanHydraulicLoadRow);
}

void TechnologyPage::computeHydraulicLoad() {
    ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    const double Qh = hlQh.value();
    const double F = hlF.value();
    switch (primarySettlerList.selected()) {
    case kMeanHydraulicLoadRow: {
        const double qF = divide(Qh, F);
        t.Q_h_sr = Qh;
        t.F = F;
        t.qF_sr = qF;
        const QString text = hydraulicLoad.showResult(hlQf, qF);
        // A load over 3 shows the high-load note, for example Qh = 150 and F = 40 give qF = 3.75.
        if (qF > 3)
            hlHighNote.label.setVisible(true);
        primarySettlerList.setEntry(kMeanHydraulicLoadRow, kQfSrRow + text);
        hydraulicLoad.markComputed({qF});
        break;
    }
    case kMaxHydraulicLoadRow: {
        const double qF = divide(Qh, F);
        t.Q_h_max = Qh;
        t.F = F;
        t.qF_max = qF;
        primarySettlerList.setEntry(kMaxHydraulicLoadRow,
                                    kQfMaxRow + hydraulicLoad.showResult(hlQf, qF));
        hydraulicLoad.markComputed({qF});
        break;
    }
    default:
        break;
    }
}

void TechnologyPage::nextHydraulicLoad() {
    hydraulicLoad.pressCompute();
    if (!hydraulicLoad.computedNow() || hydraulicLoad.lastResult(hlQf) <= 0)
        return;
    if (primarySettlerList.selected() == kMeanHydraulicLoadRow) {
        primarySettlerList.selectAndPerform(kMaxHydraulicLoadRow);
        return;
    }
    if (primarySettlerList.selected() != kMaxHydraulicLoadRow)
        return;
    // After the maximum load the route depends on the denitrification chamber. With it, the
    // reactor list opens at its biological devices row; without it, the aeration list opens at its
    // BOD sludge load row.
    const bool withDN = projekt_.Dobor_oczyszczalni.KomoraDN;
    showDeviceLists(withDN);
    primarySettlerList.select(-1);
    if (withDN)
        reactorList.selectAndPerform(kBiologicalDevicesRow);
    else
        aerationList.selectAndPerform(kBodSludgeLoadRow);
}

void TechnologyPage::showStoredPrimarySettler() {
    const ObliczeniaTechnologiczne& t = projekt_.Obliczenia_technologiczne;
    const std::pair<const QString*, double> rows[] = {
        {&kTpSrRow, t.tp_sr}, {&kTpMaxRow, t.tp_max}, {&kQfSrRow, t.qF_sr}, {&kQfMaxRow, t.qF_max}};
    // The counter runs 1 to 4 in the order of rows. A stored value of 0 counts as not computed, so
    // its entry and step line stay as they are. Rows 1 and 2 belong to flowTime, rows 3 and 4 to
    // hydraulicLoad.
    int row = 1;
    for (const auto& [text, value] : rows) {
        if (value != 0) {
            primarySettlerList.setEntry(row, *text + cutText(value));
            // Entering the row shows its stored result.
            (row <= 2 ? flowTime : hydraulicLoad)
                .setRowLines(row, {QStringLiteral("Wynik: ") + cutText(value)});
        }
        ++row;
    }
}

void TechnologyPage::backToFlows() {
    // Both notes are hidden before control passes on, so neither is still showing when the user
    // comes back.
    ftSlowNote.label.setVisible(false);
    hlHighNote.label.setVisible(false);
    links_.correctFlowData();
}

} // namespace tv
