// The documentation of a plant with the denitrification chamber and PIX dosing typed into its
// template (one of the largest, with every bookmark) in a LibreOffice that already runs, beside
// the office merely loading and storing that template (the yardstick: goal within 2×). The cold
// start of the office is measured once and reported as a counter.
#include "bench_designs.h"
#include "docs/documentation.h"
#include "docs/libreoffice_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Office {
    QTemporaryDir dir;
    tv::docs::LibreOfficeWriter* writer = nullptr;
    double coldStartMs = 0;

    Office() {
        tv::docs::OfficeSettings s;
        s.pipeName = QStringLiteral("torvaneski_bench_%1").arg(QCoreApplication::applicationPid());
        s.profileDir = dir.filePath(QStringLiteral("profile"));
        s.headless = true;
        // Kept to the end of the process, as the UNO bridge outlives the static destructors.
        writer = new tv::docs::LibreOfficeWriter(s);
        QElapsedTimer t;
        t.start();
        writer->connect();
        coldStartMs = static_cast<double>(t.elapsed());
    }
};

Office& office() {
    static Office o;
    return o;
}

tv::docs::DocumentationInput resources() {
    tv::docs::DocumentationInput input;
    input.resourceDir = QStringLiteral(TV_RESOURCE_DIR);
    return input;
}

void generateDocumentation(benchmark::State& state) {
    Office& o = office();
    tv::TMainForm form(QDate(2026, 12, 14));
    tv::bench::designWithDenitrification(form);
    form.projekt.Zanieczyszczenia.zastosowanoPIX = true;
    const QString target = o.dir.filePath(QStringLiteral("dokumentacja.odt"));
    tv::docs::DocumentationPage page;
    for (auto _ : state)
        page.generateInto(form, *o.writer, resources(), target);
    state.counters["cold_start_ms"] = o.coldStartMs;
    state.SetLabel(
        tv::docs::templateName(form.projekt.Dobor_oczyszczalni.NrZbiornika, true).toStdString());
}
BENCHMARK(generateDocumentation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void loadAndStoreTemplate(benchmark::State& state) {
    Office& o = office();
    tv::TMainForm form(QDate(2026, 12, 14));
    tv::bench::designWithDenitrification(form);
    const QString path =
        QDir(resources().resourceDir)
            .filePath(QStringLiteral("8 Dokumentacja/") +
                      tv::docs::templateName(form.projekt.Dobor_oczyszczalni.NrZbiornika, true));
    const QString target = o.dir.filePath(QStringLiteral("szablon.odt"));
    for (auto _ : state) {
        o.writer->createDocumentFromTemplate(path, false);
        o.writer->store(target, tv::docs::StoreFormat::Odt);
        o.writer->closeDocument();
    }
}
BENCHMARK(loadAndStoreTemplate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    office().writer->terminateOffice();
    return 0;
}
