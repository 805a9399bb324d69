#pragma once
// LibreOffice Writer as the word processor, driven over UNO through a named pipe. The program
// reaches an office that already listens on the pipe, or starts one (invisible, no start
// centre) and waits for it. An office closed by the designer between two runs is noticed by the
// next run, which connects again once.

#include "docs/word_processor.h"

#include <memory>

namespace tv::docs {

struct OfficeSettings {
    // The pipe the office listens on.
    QString pipeName = QStringLiteral("torvaneski_office");
    // The office program.
    QString soffice = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    // A profile folder of its own (empty: the user's own profile, so a running office is shared).
    QString profileDir;
    // An office started for tests never shows a window.
    bool headless = false;
    // Whether an office is started when none listens on the pipe (an office another program
    // runs, such as the tests' shared one, is only reached).
    bool startOffice = true;
    // How long a started office may take to answer, in milliseconds.
    int startTimeoutMs = 60000;
};

class LibreOfficeWriter : public WordProcessor {
public:
    explicit LibreOfficeWriter(OfficeSettings settings = {});
    ~LibreOfficeWriter() override;
    LibreOfficeWriter(const LibreOfficeWriter&) = delete;
    LibreOfficeWriter& operator=(const LibreOfficeWriter&) = delete;

    void connect() override;
    void createDocumentFromTemplate(const QString& path, bool visible) override;
    QStringList bookmarkNames() override;
    void goToBookmark(const QString& name) override;
    void typeAtSelection(const QString& text) override;
    void typeWarningAtSelection(const QString& text) override;
    void insertDocument(const QString& path) override;
    void removeSection(const QString& name) override;
    void updateIndexes() override;
    void showMaximized() override;
    void showPrintPreview() override;
    void setGenerator(const QString& program) override;
    void store(const QString& path, StoreFormat format) override;
    void closeDocument() override;

    // Ends the office this object reached or started (tests, benchmarks and the batch), and
    // waits until an office it started has ended, so that its profile folder can be removed.
    void terminateOffice();

private:
    struct Uno;
    std::unique_ptr<Uno> uno_;
    OfficeSettings settings_;
};

} // namespace tv::docs
