// Start-up to the shown and painted window, measured two ways on the offscreen platform:
// - in the process: the model, the main window with its first page, the first paint;
// - as a whole program start, from launching the process to the painted window and exit, beside
//   a bare QMainWindow built as a program of its own that links Qt Widgets alone (the yardstick
//   for the goal of 1.5×). Each started program reports its resident memory and processor time
//   once its window is shown and idle; the counters give the means.
#include "bare_window.h"
#include "calc/main_form.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

QString resourceDir() {
    return QStringLiteral(TV_RESOURCE_DIR);
}

template <class Idle> void withProgramWindow(Idle idle) {
    tv::TMainForm form;
    tv::ui::MainWindow window(form, tv::ui::Resources(resourceDir()),
                              tv::ui::Scale::forScreen(1280, 1024));
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    const QPixmap painted = window.grab();
    idle(painted);
}

void startUpToShownWindow(benchmark::State& state) {
    for (auto _ : state)
        withProgramWindow([](const QPixmap& painted) { benchmark::DoNotOptimize(painted); });
}
BENCHMARK(startUpToShownWindow)->Unit(benchmark::kMillisecond);

void bareMainWindow(benchmark::State& state) {
    for (auto _ : state)
        startup::withBareWindow([](const QPixmap& painted) { benchmark::DoNotOptimize(painted); });
}
BENCHMARK(bareMainWindow)->Unit(benchmark::kMillisecond);

// Starts a program, waits for it to end and adds what it reported to the counters.
void programStart(benchmark::State& state, const QString& program, const QStringList& arguments) {
    double residentMb = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(program, arguments);
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("the started program did not end well");
            return;
        }
        const QList<QByteArray> report = child.readAllStandardOutput().trimmed().split(' ');
        residentMb += report.value(0).toDouble() / 1024.0;
        cpuMs += report.value(1).toDouble();
    }
    state.counters["idle_MB"] = benchmark::Counter(residentMb, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void programStartOfProgram(benchmark::State& state) {
    programStart(state, QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
}
BENCHMARK(programStartOfProgram)->Name("programStart/program")->Unit(benchmark::kMillisecond);

void programStartOfBareWindow(benchmark::State& state) {
    const QString bare = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("startup_bare_window"));
    programStart(state, bare, {});
}
BENCHMARK(programStartOfBareWindow)
    ->Name("programStart/bareQMainWindow")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        withProgramWindow([](const QPixmap&) { startup::reportIdleState(); });
        return 0;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
