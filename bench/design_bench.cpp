// One whole pass through the flow balance and the plant selection, as a designer makes it.
#include "bench_designs.h"
#include "calc/main_form.h"
#include "core/numbers.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void flowsAndSelection(benchmark::State& state) {
    for (auto _ : state) {
        tv::TMainForm form(QDate(2026, 12, 14));
        tv::testing::DesignBuilder(form)
            .category(0, "150", "40")
            .category(5, "150", "40")
            .category(7, "150", "40")
            .nd("1.5")
            .nh("2.2")
            .chamber(true)
            .toPollutants();
        benchmark::DoNotOptimize(form.projekt.Dobor_oczyszczalni.NrZbiornika);
    }
}
BENCHMARK(flowsAndSelection);

// The whole chain of a plant without denitrification: flows, selection, the five efficiencies with
// the PIX advice, the load balance, primary settler, aeration chamber, compressor and secondary
// settler, each step by its "Dalej >".
void wholeChainWithoutDenitrification(benchmark::State& state) {
    for (auto _ : state) {
        tv::TMainForm form(QDate(2026, 12, 14));
        tv::bench::designUpToTheSettler(form, "6", "18", false);

        tv::TechnologyPage& t = form.technology;
        for (tv::CalcStep* step :
             {&t.flowTime, &t.flowTime, &t.hydraulicLoad, &t.hydraulicLoad, &t.sludgeLoad,
              &t.aerationTime, &t.unitCapacity, &t.totalCapacity, &t.airDemand, &t.compressor,
              &t.surfaceLoad, &t.settlingTime, &t.solidsLoad})
            step->pressNext();
        benchmark::DoNotOptimize(form.projekt.Obliczenia_technologiczne.Zd);
    }
}
BENCHMARK(wholeChainWithoutDenitrification);

void wholeChainWithDenitrification(benchmark::State& state) {
    for (auto _ : state) {
        tv::TMainForm form(QDate(2026, 12, 14));
        tv::bench::designWithDenitrification(form);
        benchmark::DoNotOptimize(form.projekt.Usuwanie_fosforu.QPIX);
    }
}
BENCHMARK(wholeChainWithDenitrification);

// "Przelicz wszystko" of a whole design with a denitrification chamber.
void recalculateAllWithDenitrification(benchmark::State& state) {
    tv::TMainForm form(QDate(2026, 12, 14));
    tv::bench::designWithDenitrification(form);
    for (auto _ : state) {
        form.recalculateAll();
        benchmark::DoNotOptimize(form.projekt.Usuwanie_fosforu.QPIX);
    }
}
BENCHMARK(recalculateAllWithDenitrification);

void rtoStr(benchmark::State& state) {
    double x = 1.0625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::RtoStr(x));
        x += 0.001;
    }
}
BENCHMARK(rtoStr);

} // namespace

// With "--recalculate-once" the program makes the design and runs "Przelicz wszystko" once, for
// counting its instructions:
//   valgrind --tool=callgrind --collect-atstart=no
//            --toggle-collect='tv::TMainForm::recalculateAll()' design_bench --recalculate-once
int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--recalculate-once") {
        tv::TMainForm form(QDate(2026, 12, 14));
        tv::bench::designWithDenitrification(form);
        form.recalculateAll();
        return form.projekt.przeliczanie ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
