// The documentation typed into a real LibreOffice: the office the test fixture started (headless,
// its own profile and pipe), the shipped templates, and the documents stored and read back.
#include "core/errors.h"
#include "doc_designs.h"
#include "docs/documentation.h"
#include "docs/libreoffice_writer.h"
#include "docs/resource_viewers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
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
    const QStringList after = sharedOffice().textAfterBookmarks(odt, names);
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

TEST(OfficeDocuments, StoresPdfAndDocx) {
    TMainForm form(QDate(2026, 12, 14));
    testing::makeDesign(form, DocDesign::Kv160DnWithPix);
    QTemporaryDir dir;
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
    }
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

} // namespace
} // namespace tv::docs
