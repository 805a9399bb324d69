// Start-up to the shown window: the model, the main window with all its pages, and the first
// paint, on the offscreen platform.
#include "calc/main_form.h"
#include "ui/main_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString resourceDir() {
    return QStringLiteral(TV_RESOURCE_DIR);
}

void startUpToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        tv::TMainForm form;
        tv::ui::MainWindow window(form, tv::ui::Resources(resourceDir()), tv::ui::Scale(1280));
        window.resize(1280, 1024);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(startUpToShownWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
