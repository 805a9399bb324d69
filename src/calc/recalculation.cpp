// "Przelicz wszystko": the operations of the designer's "Oblicz", "Dalej >" and list choices,
// performed in the order of the design's data. Every step reads its fields as they stand.
#include "calc/main_form.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {

// Sewage of the ticked categories, dm3/d: what the flows would be computed from.
double tickedSewage(const DoborOczyszczalni& d) {
    double total = 0;
    for (const TObiekt& o : d.obiekty)
        if (o.wybrany)
            total += o.qjui * o.LUi;
    return total;
}

// A flow step whose "Dalej >" does not move on computed no flow: a time or a coefficient of 0
// means it was not given yet, and the run stops there naming the fields that hold no number.
void requireFlow(const FlowsPage& flows, const DoborOczyszczalni& d, FlowStep step) {
    struct Named {
        const Field* field;
        const char* name;
    };
    std::vector<Named> fields;
    double flow = 1;
    switch (step) {
    case kMaxDaily:
        flow = d.Q_d_max;
        fields = {{&flows.ndDaily, "Nd"}, {&flows.qdsrDaily, "Qd.śr."}};
        break;
    case kMeanHourly:
        flow = d.T;
        fields = {{&flows.T, "T"}, {&flows.qdsrHourly, "Qd,śr."}};
        break;
    case kMaxHourly:
        flow = d.Q_h_max;
        fields = {{&flows.ndHourly, "Nd"}, {&flows.nhHourly, "Nh"}, {&flows.qhsrHourly, "Qh,śr."}};
        break;
    default:
        return;
    }
    if (flow > 0)
        return;
    QStringList zero;
    for (const Named& f : fields)
        if (readTypedNumber(f.field->text()).value_or(0) == 0)
            zero << QStringLiteral("„%1”").arg(QString::fromUtf8(f.name));
    throw DesignError(
        zero.isEmpty()
            ? QStringLiteral("Krok nie daje wyniku większego od zera. Proszę sprawdzić dane kroku.")
            : QStringLiteral("Krok nie daje wyniku większego od zera. Puste lub zerowe pole: %1.")
                  .arg(zero.join(u", ")));
}

} // namespace

void TMainForm::runOperation(const QString& name, const std::function<void()>& operation) {
    try {
        operation();
    } catch (const DivisionError&) {
        throw DesignError(QStringLiteral("„Przelicz wszystko” zatrzymano w kroku „%1”: dzielenie "
                                         "przez zero lub przez liczbę bliską zera. Proszę "
                                         "sprawdzić dane tego kroku.")
                              .arg(name.trimmed()));
    } catch (const DesignError& e) {
        throw DesignError(QStringLiteral("„Przelicz wszystko” zatrzymano w kroku „%1”.\n%2")
                              .arg(name.trimmed(), e.message()));
    }
}

void TMainForm::recalculateAll() {
    DoborOczyszczalni& d = projekt.Dobor_oczyszczalni;
    const CalcStage stage = projekt.Krok_obliczen;
    const bool fromFlows = stage < CalcStage::ModelChosen;
    if (fromFlows ? tickedSewage(d) <= 0 : d.Q_d_sr <= 0)
        throw DesignError(kNothingToRecalculate);

    // What an error puts back: the stage, the model and the page shown.
    const int model = d.NrZbiornika;
    const bool chamber = d.KomoraDN;
    const bool tank = d.ZbiornikOsaduZO;
    const int page = pages.current();
    projekt.przeliczanie = true;
    runMessage_.clear();
    try {
        if (fromFlows) {
            showPage(kFlowsPage);
            const QString labels[] = {flowtexts::kMeanDailyLabel, flowtexts::kMaxDailyLabel,
                                      flowtexts::kMeanHourlyLabel, flowtexts::kMaxHourlyLabel};
            for (FlowStep step : {kMeanDaily, kMaxDaily, kMeanHourly, kMaxHourly})
                runOperation(labels[step], [this, &d, step] {
                    flows.sideList.selectAndPerform(step);
                    flows.next(step);
                    requireFlow(flows, d, step);
                });
            runOperation(QStringLiteral("Dobierz model oczyszczalni"),
                         [this] { flows.selectPlant(); });
            // No model serves the flows: the run cannot go on with any model's constants.
            if (flows.selectionResult.text() == flowtexts::kNoTank || d.NrZbiornika < 1)
                throw DesignError(flowtexts::kNoTank);
            if (projekt.Krok_obliczen <= CalcStage::Selecting && flows.questionPanel.visible())
                return; // the denitrification answer carries the run on
        }
        recalculateLaterSteps();
    } catch (...) {
        projekt.przeliczanie = false;
        projekt.Krok_obliczen = stage;
        d.NrZbiornika = model;
        d.KomoraDN = chamber;
        d.ZbiornikOsaduZO = tank;
        pages.show(page);
        throw;
    }
    for (CalcStep* step : allSteps())
        step->clearOutOfDate();
    openedResults_ = false;
    typedAfterResult_ = false;
    ranThrough_ = true;
    projekt.przeliczanie = false;

    // A pollutant over its limit does not stop the run, but it is not passed over either.
    runMessage_ = kRecalculated;
    const std::vector<int> over = pollutants.pollutantsOverLimit();
    if (!over.empty()) {
        QStringList names;
        for (int i : over)
            names << pollutants.overLimitText(i);
        runMessage_ += QStringLiteral(" Ponad dopuszczalny stopień oczyszczenia: ") +
                       names.join(QStringLiteral(", ")) + QStringLiteral(".");
        showPage(kPollutantsPage);
        pollutants.showAdviceFor(over.front());
    }
    refreshStatus();
}

void TMainForm::resumeRecalculation() {
    recalculateAll();
}

void TMainForm::recalculateLaterSteps() {
    const auto next = [this](CalcStep& step) {
        runOperation(step.title, [&step] { step.pressNext(); });
    };
    runOperation(QStringLiteral("Dalsze obliczenia"), [this] { flows.continueCalculations(); });
    runOperation(QStringLiteral("Ładunki zanieczyszczeń w ściekach surowych"),
                 [this] { pollutants.leaveLoadsStep(); });
    // PIX follows the phosphorus: an earlier acceptance is taken again only where the row still
    // asks for it.
    bool& pix = projekt.Zanieczyszczenia.zastosowanoPIX;
    const bool pixBefore = pix;
    pix = false;
    try {
        for (int i = 0; i < kPollutantCount; ++i)
            runOperation(pollutants.efficiency.title, [this, i] {
                pollutants.efficiencyRows.selectAndPerform(i);
                pollutants.computeRequiredEfficiency();
            });
    } catch (...) {
        pix = pixBefore;
        throw;
    }
    if (pollutants.pixAdviceShown())
        runOperation(pollutants.efficiency.title, [this] { pollutants.applyPixAdvice(); });
    runOperation(QStringLiteral("Bilans ładunków zanieczyszczeń"), [this] {
        pollutants.leaveEfficiencyStep();
        pollutants.leaveLoadBalance();
    });

    TechnologyPage& t = technology;
    runOperation(t.flowTime.title, [&t] {
        t.nextFlowTime();
        t.nextFlowTime();
    });
    runOperation(t.hydraulicLoad.title, [&t] {
        t.nextHydraulicLoad();
        t.nextHydraulicLoad();
    });
    if (projekt.Dobor_oczyszczalni.KomoraDN) {
        runOperation(QStringLiteral("Reaktor biologiczny"), [&t] { t.reactor.computeAll(); });
    } else {
        for (CalcStep* step : {&t.sludgeLoad, &t.aerationTime, &t.unitCapacity, &t.totalCapacity,
                               &t.airDemand, &t.compressor})
            next(*step);
    }
    for (CalcStep* step : {&t.surfaceLoad, &t.settlingTime, &t.solidsLoad})
        next(*step);

    SludgePage& s = sludge;
    next(s.rawSludge);
    next(s.rawSludgeVolume);
    s.enterDeltaM();
    s.leaveDeltaM();
    next(s.excessSludge);
    next(s.excessSludgeVolume);
    if (s.tankVariant()) {
        next(s.thickenedSludge);
        next(s.tankFill);
    } else {
        for (CalcStep* step : {&s.mixedSludge, &s.mixedSludgeVolume, &s.settlerFill})
            next(*step);
    }

    // The coagulant dose belongs to a design that doses PIX; without it nothing is written.
    if (projekt.Zanieczyszczenia.zastosowanoPIX) {
        runOperation(phosphorus.dose.title, [this] {
            phosphorus.dose.pressCompute();
            phosphorus.dose.pressNext();
        });
        runOperation(phosphorus.amount.title, [this] { phosphorus.amount.pressCompute(); });
    } else {
        // A dose of an earlier run stays neither in the record nor in the file.
        phosphorus.clearDose();
        phosphorusTab.setVisible(false);
    }
}

} // namespace tv
