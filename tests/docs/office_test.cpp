// The documentation typed into a real LibreOffice: the office the test fixture started (headless,
// its own profile and pipe), the shipped templates, and the documents stored and read back.
#include "../project/small_file_system.h"
#include "core/errors.h"
#include "core/version.h"
#include "doc_designs.h"
#include "docs/documentation.h"
#include "docs/libreoffice_writer.h"
#include "docs/resource_viewers.h"
#include "office_probe.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tv::docs {
namespace {

using testing::DocDesign;

OfficeSettings testOffice(const QString& pipe, const QString& dir) {
    OfficeSettings s;
    s.pipeName = pipe;
    s.profileDir = dir + QStringLiteral("/profile");
    s.headless = true;
    return s;
}

// Kept to the end of the process: the UNO bridge it holds must not be torn down by the static
// destructors, which run after the bridge's own environment has gone.
LibreOfficeWriter& sharedOffice() {
    static auto* office = [] {
        OfficeSettings s =
            testOffice(QStringLiteral(TV_OFFICE_PIPE), QStringLiteral(TV_OFFICE_DIR));
        s.startOffice = false; // the fixture's office, never one of its own
        return new LibreOfficeWriter(s);
    }();
    return *office;
}

// What the office stored, opened again in the same office on a connection of its own; kept to
// the end of the process for the same reason.
testing::OfficeProbe& storedDocuments() {
    static auto* probe = new testing::OfficeProbe(QStringLiteral(TV_OFFICE_PIPE));
    return *probe;
}

DocumentationInput shippedResources() {
    DocumentationInput input;
    input.resourceDir = QStringLiteral(TV_RESOURCE_DIR);
    input.today = QDate(2026, 12, 14);
    input.locale = QLocale(QLocale::Polish, QLocale::Poland);
    return input;
}

// The first paragraph of what is typed at a bookmark: what the stored document shows after it.
QString firstParagraph(const QStringList& texts) {
    const QString all = texts.join(QString());
    return all.left(all.indexOf(QLatin1Char('\r')));
}

class StoredDocumentation : public ::testing::TestWithParam<DocDesign> {};

TEST_P(StoredDocumentation, HoldsEachValueAfterItsBookmark) {
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, GetParam());
    const DocumentationInput input = shippedResources();
    QTemporaryDir dir;
    const QString odt = dir.filePath(QStringLiteral("dokumentacja.odt"));
    DocumentationPage page;
    page.generateInto(form, sharedOffice(), input, odt);
    EXPECT_EQ(page.progress, form.projekt.Dobor_oczyszczalni.KomoraDN ? 120 : 110);

    QStringList names;
    QStringList expected;
    for (const Visit& v : documentationRun(form, input))
        if (!v.progress()) {
            names << v.bookmark;
            expected << firstParagraph(v.texts);
        }
    EXPECT_EQ(storedDocuments().userProperty(odt, QStringLiteral("Program")),
              QStringLiteral("Torvaneski ") + QString::fromLatin1(kProgramVersion));
    const QStringList after = storedDocuments().textAfterBookmarks(odt, names);
    ASSERT_EQ(after.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_TRUE(after[i].startsWith(expected[i]))
            << names[i].toStdString() << ": \"" << after[i].toStdString() << "\" expected \""
            << expected[i].toStdString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Designs, StoredDocumentation,
                         ::testing::Values(DocDesign::Kv1WithoutPix, DocDesign::Kv100WithPix,
                                           DocDesign::Kv160DnWithPix));

TEST(OfficeTemplates, EachHoldsExactlyTheBookmarksItsRunsNeed) {
    LibreOfficeWriter& office = sharedOffice();
    for (bool pix : {false, true})
        for (int model = 1; model <= kModelCount; ++model) {
            const QString name = templateName(model, pix);
            SCOPED_TRACE(name.toStdString());
            office.createDocumentFromTemplate(
                QStringLiteral(TV_RESOURCE_DIR "/8 Dokumentacja/") + name, false);
            QStringList present = office.bookmarkNames();
            office.closeDocument();
            QStringList wanted = templateBookmarks(model, pix) + templateMarkers(model, pix);
            present.sort();
            wanted.sort();
            EXPECT_EQ(present, wanted);
        }
}

// The text of a stored document as the office writes it out: the body's paragraphs and headings,
// the entries of the contents, the tables cell by cell and the bookmarks' names.
struct StoredText {
    QStringList paragraphs; // every paragraph and heading of the body, table cells included
    QStringList headings;
    QStringList contents;
    std::vector<std::vector<QStringList>> tables; // rows of cells
    QStringList bookmarks;
};

StoredText readStoredText(const QByteArray& flatXml) {
    StoredText out;
    QXmlStreamReader xml(flatXml);
    bool inBody = false;
    int inContents = 0;
    int paragraphDepth = 0;
    QString paragraph;
    QString cell;
    std::vector<QStringList>* table = nullptr;
    const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QStringLiteral("body"))
                inBody = true;
            if (!inBody)
                continue;
            if (xml.namespaceUri() == text) {
                if (name == QStringLiteral("table-of-content"))
                    ++inContents;
                else if (name == QStringLiteral("p") || name == QStringLiteral("h")) {
                    if (paragraphDepth++ == 0)
                        paragraph.clear();
                } else if (name == QStringLiteral("s"))
                    paragraph +=
                        QString(qMax(1, xml.attributes().value(text, QStringLiteral("c")).toInt()),
                                QLatin1Char(' '));
                else if (name == QStringLiteral("tab"))
                    paragraph += QLatin1Char('\t');
                else if (name == QStringLiteral("line-break"))
                    paragraph += QLatin1Char('\n');
                else if (name == QStringLiteral("bookmark") ||
                         name == QStringLiteral("bookmark-start"))
                    out.bookmarks
                        << xml.attributes().value(text, QStringLiteral("name")).toString();
            } else if (xml.namespaceUri() == tableNs) {
                if (name == QStringLiteral("table")) {
                    out.tables.emplace_back();
                    table = &out.tables.back();
                } else if (name == QStringLiteral("table-row") && table)
                    table->emplace_back();
                else if (name == QStringLiteral("table-cell"))
                    cell.clear();
            }
        } else if (xml.isCharacters() && paragraphDepth > 0) {
            paragraph += xml.text();
        } else if (xml.isEndElement() && inBody) {
            if (xml.namespaceUri() == text) {
                if (name == QStringLiteral("table-of-content"))
                    --inContents;
                else if ((name == QStringLiteral("p") || name == QStringLiteral("h")) &&
                         --paragraphDepth == 0) {
                    if (inContents)
                        out.contents << paragraph;
                    else {
                        out.paragraphs << paragraph;
                        if (name == QStringLiteral("h"))
                            out.headings << paragraph;
                    }
                    cell += (cell.isEmpty() ? QString() : QStringLiteral("\n")) + paragraph;
                }
            } else if (xml.namespaceUri() == tableNs) {
                if (name == QStringLiteral("table-cell") && table && !table->empty())
                    table->back() << cell;
                else if (name == QStringLiteral("table"))
                    table = nullptr;
            }
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << "flat XML: " << xml.errorString().toStdString();
    return out;
}

// The marks of a value left out: a unit or an end of sentence right after "=" or after a colon,
// a word followed by a lone full stop, empty brackets, two operators with nothing between them,
// and numbers that are not numbers.
const QRegularExpression
    kGap(QStringLiteral(R"(=\s*(h|d|kg|g|m|%)([\s³²/.,;)]|$)|:\s*[.,;]|\w\s+\.(\s|$)|\(\s*\))"
                        R"(|[·−+/]\s+[·−+/=)]|\b(nan|inf)\b)"),
         QRegularExpression::CaseInsensitiveOption);

// Texts only one chamber choice prints: headings and sentences of the sections of either choice.
struct VariantText {
    bool dn;
    const char* text;
    bool heading;
};
const VariantText kVariantTexts[] = {
    {true, "Reaktor biologiczny z komorą denitryfikacji", true},
    {true, "komora denitryfikacji (KD)", false},
    {true, "reaktora biologicznego z komorą denitryfikacji i osadnika wtórnego", false},
    {true, "Dmuchawa dostarcza powietrze do dyfuzorów komory nitryfikacji", false},
    {false, "Komora napowietrzania", true},
    {false, "komora napowietrzania (KN)", false},
    {false, "komory napowietrzania z osadem czynnym i osadnika wtórnego", false},
    {false, "Dmuchawa dostarcza powietrze do dyfuzorów komory napowietrzania", false},
};

// Every combination of model, chamber and coagulant that the pages can reach, generated into the
// office and stored: no sentence misses its value, no cell of a table of values is empty, and
// the text, the contents and the bookmarks are those of the chamber the design has.
TEST(OfficeCombinations, EveryReachableDesignIsCompleteAndHasOnlyItsChamber) {
    const DocumentationInput input = shippedResources();
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    int made = 0;
    for (int model = 1; model <= kModelCount; ++model)
        for (bool dn : {false, true})
            for (bool pix : {false, true}) {
                TMainForm form(QDate(2026, 12, 14));
                if (!testing::designFor(form, model, dn, pix))
                    continue;
                const QString what =
                    QStringLiteral("%1 %2 %3")
                        .arg(templateName(model, pix),
                             dn ? QStringLiteral("z komorą DN") : QStringLiteral("bez komory DN"),
                             pix ? QStringLiteral("z PIX") : QStringLiteral("bez PIX"));
                SCOPED_TRACE(what.toStdString());
                const DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
                ASSERT_EQ(d.NrZbiornika, model);
                ASSERT_EQ(d.KomoraDN, dn);
                ++made;

                const QString odt = dir.filePath(QStringLiteral("d%1.odt").arg(made));
                DocumentationPage page;
                page.generateInto(form, sharedOffice(), input, odt);
                // TV_KEEP_COMBINATIONS names a folder that keeps every document, for looking at.
                if (qEnvironmentVariableIsSet("TV_KEEP_COMBINATIONS"))
                    QFile::copy(
                        odt,
                        QDir(qEnvironmentVariable("TV_KEEP_COMBINATIONS"))
                            .filePath(
                                QStringLiteral("%1-%2.odt")
                                    .arg(QFileInfo(templateName(model, pix)).completeBaseName(),
                                         dn ? QStringLiteral("DN") : QStringLiteral("bezDN"))));
                const StoredText doc = readStoredText(storedDocuments().flatXml(odt));
                ASSERT_GT(doc.paragraphs.size(), 100);

                for (const QString& p : doc.paragraphs) {
                    const QRegularExpressionMatch gap = kGap.match(p);
                    EXPECT_FALSE(gap.hasMatch())
                        << "\"" << gap.captured().toStdString() << "\" in: " << p.toStdString();
                }
                for (const auto& table : doc.tables) {
                    // The signature table leaves room for the names and signatures by hand.
                    if (!table.empty() && table.front().contains(QStringLiteral("Podpis")))
                        continue;
                    for (const QStringList& row : table)
                        for (const QString& c : row)
                            EXPECT_FALSE(c.trimmed().isEmpty())
                                << "empty cell in the row: " << row.join(u" | ").toStdString();
                }

                // The warning of a blower that gives less air than the design needs, above the
                // sheet.
                const QString warning = form.technology.blowerWarningText();
                EXPECT_EQ(doc.paragraphs.filter(QStringLiteral("UWAGA: ")).size(),
                          warning.isEmpty() ? 0 : 1);
                if (!warning.isEmpty()) {
                    EXPECT_EQ(doc.paragraphs.filter(QStringLiteral("UWAGA: ") + warning).size(), 1);
                }
                // The compressor sheet is the office's own table, not lines of tab-separated text.
                const auto sheetTable =
                    std::find_if(doc.tables.begin(), doc.tables.end(), [](const auto& table) {
                        return !table.empty() && !table.front().isEmpty() &&
                               table.front().front() == QStringLiteral("Dane techniczne");
                    });
                EXPECT_NE(sheetTable, doc.tables.end());
                EXPECT_EQ(doc.paragraphs.filter(QStringLiteral("Dane techniczne\t")).size(), 0);

                const auto holds = [&](const VariantText& v) {
                    const QString t = QString::fromUtf8(v.text);
                    if (v.heading)
                        return doc.headings.contains(t);
                    for (const QString& p : doc.paragraphs)
                        if (p.contains(t))
                            return true;
                    return false;
                };
                for (const VariantText& v : kVariantTexts)
                    EXPECT_EQ(holds(v), v.dn == dn) << v.text;
                for (const VariantText& v : kVariantTexts) {
                    if (v.heading) {
                        EXPECT_EQ(doc.contents.filter(QString::fromUtf8(v.text)).size() == 1,
                                  v.dn == dn)
                            << "contents: " << v.text;
                    }
                }
                for (const QString& b : doc.bookmarks)
                    EXPECT_FALSE(sectionRemoved(b, dn)) << b.toStdString();
                EXPECT_EQ(doc.paragraphs.filter(QStringLiteral("wariant")).size(), 0);
            }
    // The model pairs that only exist one way: 13 models, 5 of them also with the chamber and
    // 2 DN models also without it, each with and without the coagulant.
    EXPECT_EQ(made, 30);
    std::printf("%d designs generated, stored and read back in %lld ms\n", made,
                static_cast<long long>(timer.elapsed()));
}

// Every installation instruction opens as a document in its print preview.
TEST(OfficeTemplates, InstructionsOpenInPrintPreview) {
    LibreOfficeWriter& office = sharedOffice();
    TMainForm form(QDate(2026, 12, 14));
    ResourceViewers viewers(form, QStringLiteral(TV_RESOURCE_DIR));
    for (const QString& entry : ResourceViewers::kInstructions) {
        SCOPED_TRACE(entry.toStdString());
        viewers.instructionText.setText(entry);
        viewers.printInstruction(office);
        office.closeDocument();
    }
}

QStringList allEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The PDF replaces an older file, which keeps its permissions; the DOCX goes through a link to
// the file it points to, and the link stays.
TEST(OfficeDocuments, StoresPdfAndDocx) {
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, DocDesign::Kv160DnWithPix);
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("dokumentacja.pdf"));
    const QString linked = dir.filePath(QStringLiteral("stara.docx"));
    for (const QString& file : {older, linked}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stara");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0640), 0);
    ASSERT_EQ(
        ::symlink("stara.docx",
                  QFile::encodeName(dir.filePath(QStringLiteral("dokumentacja.docx"))).constData()),
        0);
    for (const char* file : {"dokumentacja.pdf", "dokumentacja.docx"}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        DocumentationPage page;
        page.generateInto(form, sharedOffice(), shippedResources(), path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray head = f.read(4);
        EXPECT_EQ(head, path.endsWith(QStringLiteral(".pdf")) ? QByteArray("%PDF")
                                                              : QByteArray("PK\x03\x04"))
            << file;
        // The program and its version in the document's properties: a PDF has only keywords.
        const QString program =
            QStringLiteral("Torvaneski ") + QString::fromLatin1(kProgramVersion);
        if (path.endsWith(QStringLiteral(".docx"))) {
            EXPECT_EQ(storedDocuments().userProperty(path, QStringLiteral("Program")), program);
        } else {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            ASSERT_TRUE(info.waitForFinished(30000));
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QStringLiteral("Keywords:        ") + program));
        }
    }
    EXPECT_EQ(QFileInfo(older).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                  QFileDevice::ReadGroup);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("dokumentacja.docx"))).symLinkTarget(), linked);
    EXPECT_EQ(allEntries(dir.path()),
              (QStringList{QStringLiteral("dokumentacja.docx"), QStringLiteral("dokumentacja.pdf"),
                           QStringLiteral("stara.docx")}));
    if (qEnvironmentVariableIsSet("TV_KEEP_DOCUMENTS")) {
        DocumentationPage page;
        page.generateInto(form, sharedOffice(), shippedResources(),
                          qEnvironmentVariable("TV_KEEP_DOCUMENTS"));
    }
}

// An office closed between two runs: the second run reaches a new one.
TEST(OfficeConnection, ReconnectsWhenTheOfficeWasClosed) {
    QTemporaryDir dir;
    const OfficeSettings own = testOffice(QStringLiteral(TV_OFFICE_PIPE "_second"), dir.path());
    LibreOfficeWriter office(own);
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, DocDesign::Kv1WithoutPix);
    QElapsedTimer cold;
    cold.start();
    office.connect();
    std::printf("cold start of the office: %lld ms\n", static_cast<long long>(cold.elapsed()));
    DocumentationPage page;
    page.generateInto(form, office, shippedResources(), dir.filePath(QStringLiteral("a.odt")));

    LibreOfficeWriter closer(own);
    closer.connect();
    closer.terminateOffice();
    // The office is gone once its pipe is.
    const QString socket = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(own.pipeName);
    for (int i = 0; i < 200 && QFile::exists(socket); ++i)
        QThread::msleep(50);

    page.generateInto(form, office, shippedResources(), dir.filePath(QStringLiteral("b.odt")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.odt"))));
    office.terminateOffice();
}

// An office that ends while it starts (a broken installation, a full disk) is reported as such
// soon after it ended, not as an office that does not answer at the end of the time limit.
TEST(OfficeConnection, AnOfficeThatEndsAtItsStartIsReported) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("soffice"));
    QFile script(broken);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'soffice: cannot start' >&2\nexit 1\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    OfficeSettings settings = testOffice(QStringLiteral(TV_OFFICE_PIPE "_broken"), dir.path());
    settings.soffice = broken;
    settings.startTimeoutMs = 10 * 60 * 1000;
    LibreOfficeWriter office(settings);
    try {
        office.connect();
        ADD_FAILURE() << "an office that ended was reached";
    } catch (const DesignError& e) {
        EXPECT_EQ(e.message().toStdString(),
                  QStringLiteral("Edytor tekstu LibreOffice zakończył działanie zaraz po "
                                 "uruchomieniu (\"%1\"). Proszę sprawdzić instalację pakietu "
                                 "libreoffice-writer i wolne miejsce na dysku.")
                      .arg(broken)
                      .toStdString());
    }
}

// A store onto a full disk: the old document stays as it was, nothing of the office or of the
// program is left beside it, and the reason is the disk's, in Polish.
TEST(OfficeDocuments, AFullDiskKeepsTheOldDocumentAndSaysWhy) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("dysk"));
    tv::testing::SmallFileSystem disk(folder, 256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, DocDesign::Kv1WithoutPix);
    const QString path = folder + QStringLiteral("/dokumentacja.odt");
    const QByteArray old("poprzednia dokumentacja");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // Room for the office to begin, not to end.
    ASSERT_TRUE(disk.fill(8192));
    const QStringList listing = allEntries(folder);
    DocumentationPage page;
    QString message;
    try {
        page.generateInto(form, sharedOffice(), shippedResources(), path);
        ADD_FAILURE() << "stored onto a full disk";
    } catch (const DesignError& e) {
        message = e.message();
    }
    EXPECT_EQ(message.toStdString(),
              QStringLiteral("Nie można zapisać dokumentu \"%1\": brak miejsca na dysku.")
                  .arg(path)
                  .toStdString());
    EXPECT_EQ(allEntries(folder), listing);
    EXPECT_EQ(contentOf(path), old);
}

// Kills the office that listens on `pipe` as soon as anything appears in the folder the program
// stores into beside the output (".torvaneski-zapis-..." in `folder`): the office dies while it
// stores.
class KillWhileStoring {
public:
    KillWhileStoring(const QString& folder, const QString& pipe)
        : folder_(folder), pipe_("name=" + pipe.toUtf8() + ";") {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE);
        thread_ = std::thread([this] { run(); });
    }
    ~KillWhileStoring() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    KillWhileStoring(const KillWhileStoring&) = delete;
    KillWhileStoring& operator=(const KillWhileStoring&) = delete;
    bool killed() const { return killed_; }

private:
    void run() {
        QString scratch;
        while (!stop_ && !killed_) {
            pollfd wait{fd_, POLLIN, 0};
            ::poll(&wait, 1, 100);
            char events[4096];
            while (::read(fd_, events, sizeof events) > 0) {
            }
            if (scratch.isEmpty()) {
                for (const QString& name : allEntries(folder_))
                    if (name.startsWith(QStringLiteral(".torvaneski-zapis-"))) {
                        scratch = folder_ + QLatin1Char('/') + name;
                        ::inotify_add_watch(fd_, QFile::encodeName(scratch).constData(), IN_CREATE);
                    }
            }
            if (!scratch.isEmpty() && !allEntries(scratch).isEmpty()) {
                killOffice();
                killed_ = true;
            }
        }
    }
    // The processes of the office this test started, by their ids.
    void killOffice() {
        QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (processes.hasNext()) {
            const QString pid = QFileInfo(processes.next()).fileName();
            bool number = false;
            const int id = pid.toInt(&number);
            if (number && contentOf(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(pipe_))
                ::kill(id, SIGKILL);
        }
    }

    QString folder_;
    QByteArray pipe_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> killed_{false};
    std::thread thread_;
};

// An office killed while it stores: the old document stays, no lock file or temporary file of
// the office is left beside it, and the designer reads what happened in Polish.
TEST(OfficeDocuments, AnOfficeKilledWhileStoringLeavesTheOldDocument) {
    QTemporaryDir dir;
    const QString pipe = QStringLiteral(TV_OFFICE_PIPE "_killed");
    const OfficeSettings own = testOffice(pipe, dir.path());
    LibreOfficeWriter office(own);
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, DocDesign::Kv100WithPix);
    office.connect();
    const QString folder = dir.filePath(QStringLiteral("wynik"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/dokumentacja.odt");
    const QByteArray old("poprzednia dokumentacja");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QString message;
    {
        KillWhileStoring killer(folder, pipe);
        try {
            DocumentationPage page;
            page.generateInto(form, office, shippedResources(), path);
            ADD_FAILURE() << "the store went through";
        } catch (const DesignError& e) {
            message = e.message();
        }
        EXPECT_TRUE(killer.killed());
    }
    EXPECT_EQ(message.toStdString(),
              QStringLiteral("Nie można zapisać dokumentu \"%1\": edytor tekstu LibreOffice "
                             "przestał działać podczas zapisu.")
                  .arg(path)
                  .toStdString());
    EXPECT_EQ(allEntries(folder), QStringList{QStringLiteral("dokumentacja.odt")});
    EXPECT_EQ(contentOf(path), old);
    office.terminateOffice();
    QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(pipe));
}

} // namespace
} // namespace tv::docs
