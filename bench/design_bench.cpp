// One whole pass through the flow balance and the plant selection, as a designer makes it.
#include "calc/main_form.h"
#include "core/numbers.h"

#include <benchmark/benchmark.h>

namespace {

void flowsAndSelection(benchmark::State& state) {
    for (auto _ : state) {
        tv::TMainForm form(QDate(2026, 12, 14));
        tv::FlowsPage& page = form.flows;
        for (int k : {0, 5, 7}) {
            page.clickCategoryBox(k);
            page.categories.selectAndPerform(k);
            page.qjui.typeText(QStringLiteral("150"));
            page.LUi.typeText(QStringLiteral("40"));
        }
        page.next(tv::kMeanDaily);
        page.ndDaily.typeText(QStringLiteral("1.5"));
        page.next(tv::kMaxDaily);
        page.T.typeText(QStringLiteral("16"));
        page.next(tv::kMeanHourly);
        page.nhHourly.typeText(QStringLiteral("2.2"));
        page.next(tv::kMaxHourly);
        page.selectPlant();
        page.chooseDenitrification(true);
        page.continueCalculations();
        benchmark::DoNotOptimize(form.projekt.Dobor_oczyszczalni.NrZbiornika);
    }
}
BENCHMARK(flowsAndSelection);

void rtoStr(benchmark::State& state) {
    double x = 1.0625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::RtoStr(x));
        x += 0.001;
    }
}
BENCHMARK(rtoStr);

} // namespace

BENCHMARK_MAIN();
