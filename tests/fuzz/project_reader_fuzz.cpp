// Fuzzing the project file reader with the bytes of a file, the way opening reads them: the
// element tree and its check, then opening into a fresh window model, and for a file that is
// opened, saving the model again and opening what was saved. A DesignError is a file refused as
// it should be; any other exception, a crash or a sanitizer report is a fault.
#include "calc/main_form.h"
#include "core/errors.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const QDate kToday(2026, 12, 14);
const QString kPath = QStringLiteral("/tmp/projekt.xml");

[[noreturn]] void fault(const char* what, const char* detail) {
    std::fprintf(stderr, "project_reader_fuzz: %s: %s\n", what, detail);
    std::abort();
}

// True when the reader accepts the file; false when it is refused with a DesignError.
bool opens(tv::TMainForm& form, const QByteArray& bytes) {
    try {
        tv::project::openProjectBytes(form, bytes, kPath, kToday);
        return true;
    } catch (const tv::DesignError&) {
        return false;
    }
}

void readAndOpen(const QByteArray& bytes) {
    bool treeAccepted = false;
    try {
        const tv::project::Document document = tv::project::parseDocument(bytes);
        tv::project::checkProjectTree(document.root, document.lines);
        treeAccepted = true;
    } catch (const tv::DesignError&) {
    }

    tv::TMainForm form(kToday);
    if (!opens(form, bytes))
        return;
    if (!treeAccepted)
        fault("opened", "a file whose tree the check refuses");

    // What the window saves after opening a file opens again. (Saving it once more need not give
    // the same bytes: opening restores only part of the results.)
    const QByteArray saved = tv::project::projectFileBytes(form, kPath, QLocale::c());
    tv::TMainForm again(kToday);
    if (!opens(again, saved))
        fault("refused", "the file saved right after opening");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(tv::project::kMaxProjectFileSize))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        readAndOpen(bytes);
    } catch (const std::exception& e) {
        fault("exception", e.what());
    } catch (...) {
        fault("exception", "not derived from std::exception");
    }
    return 0;
}
