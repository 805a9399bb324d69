// Fuzzing the RTF reader with the bytes of a file, the way a document of the resource folder is
// shown and read: into a document for the rich-text view, and into plain text. The reader is
// lenient and never raises: any exception, a crash or a sanitizer report is a fault.
#include "render/rtf_reader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

[[noreturn]] void fault(const char* what, const char* detail) {
    std::fprintf(stderr, "rtf_fuzz: %s: %s\n", what, detail);
    std::abort();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void read(const QByteArray& bytes) {
    QTextDocument document;
    tv::rtf::readInto(bytes, document);
    (void)tv::rtf::plainText(bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char* argv[] = {name, nullptr};
    // The application lives as long as the process; it is never destroyed.
    static const QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        read(bytes);
    } catch (const std::exception& e) {
        fault("exception", e.what());
    } catch (...) {
        fault("exception", "not derived from std::exception");
    }
    return 0;
}
