// The viewers of the documents page on the model: which page, template or file each entry,
// model and choice leads to, with a recording office and a recording desktop.
#include "calc/main_form.h"
#include "core/errors.h"
#include "docs/resource_viewers.h"
#include "recording_office.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv::docs {
namespace {

// A resource folder with the drawing files and nothing else.
class Viewers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir root(dir.path());
        root.mkpath(QStringLiteral("7 Dokumenty/Rysunki/WMF"));
        root.mkpath(QStringLiteral("7 Dokumenty/Rysunki/DWG"));
        for (const QString& name : ResourceViewers::kDrawings) {
            QFile(root.filePath(QStringLiteral("7 Dokumenty/Rysunki/WMF/") + name))
                .open(QIODevice::WriteOnly);
            QFile(root.filePath(QStringLiteral("7 Dokumenty/Rysunki/DWG/") + name.chopped(4) +
                                QStringLiteral(".dwg")))
                .open(QIODevice::WriteOnly);
        }
    }
    QString in(const char* path) const {
        return QDir(dir.path()).filePath(QString::fromUtf8(path));
    }

    QTemporaryDir dir;
    TMainForm form{QDate(2026, 12, 14)};
    ResourceViewers viewers{form, dir.path()};
    RecordingOffice office;
};

TEST_F(Viewers, TheListTextNamesThePageOfItsFolderOnly) {
    struct Case {
        const char* typed;
        const char* page; // empty: no page of the folder can be named by it
    };
    const Case tables[] = {
        {"Przyrost masy osadu czynnego", "7 Dokumenty/Tabele/Przyrost masy osadu czynnego.htm"},
        {"abc", "7 Dokumenty/Tabele/abc.htm"},
        {"../../../etc/passwd", ""},
        {"..", ""},
        {"Tabele/zuzycie", ""},
        {"C:\\zuzycie", ""},
        {"", ""},
    };
    EXPECT_EQ(viewers.tablePage.text(), in("7 Dokumenty/Tabele/Bilans ścieków.htm"));
    for (const Case& c : tables) {
        SCOPED_TRACE(c.typed);
        viewers.tableText.typeText(QString::fromUtf8(c.typed));
        EXPECT_EQ(viewers.tablePage.text(), *c.page ? in(c.page) : QString());
    }
    EXPECT_EQ(viewers.instructionPage.text(),
              in("7 Dokumenty/Instrukcje/html/INSTRUKCJA dla KLAROVIT KV-1.htm"));
    viewers.instructionText.typeText(QStringLiteral("../INSTRUKCJA"));
    EXPECT_EQ(viewers.instructionPage.text(), QString());
    // At most the first 100 characters name the page.
    viewers.tableText.typeText(QString(120, QLatin1Char('x')));
    EXPECT_EQ(viewers.tablePage.text(),
              in("7 Dokumenty/Tabele/") + QString(100, QLatin1Char('x')) + QStringLiteral(".htm"));
}

TEST_F(Viewers, PrintingAnInstructionOpensItsTemplateInPrintPreview) {
    struct Case {
        const char* entry;
        const char* dot; // empty: no entry of that name, nothing is opened
    };
    const Case cases[] = {
        {"INSTRUKCJA dla KLAROVIT KV-1", "Inskv-1.dot"},
        {"INSTRUKCJA dla KLAROVIT KV-200dn", "Inskv-200DN.dot"},
        {"INSTRUKCJA dla KLAROVIT KV-200DN", ""},
        {"INSTRUKCJA dla KLAROVIT KV-PIX", "Inskv-PIX.dot"},
        {"INSTRUKCJA dla KLAROVIT KV-80DN", "Inskv-80DN.dot"},
        {"instrukcja dla KLAROVIT KV-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        office = RecordingOffice();
        viewers.instructionText.typeText(QString::fromUtf8(c.entry));
        if (*c.dot) {
            viewers.printInstruction(office);
            EXPECT_EQ(office.created,
                      QStringList{in("7 Dokumenty/Instrukcje/Dot/") + QString::fromUtf8(c.dot)});
            EXPECT_TRUE(office.shown);
            EXPECT_EQ(office.calls.last(), QStringLiteral("preview"));
        } else {
            EXPECT_THROW(viewers.printInstruction(office), DesignError);
            EXPECT_TRUE(office.calls.isEmpty());
        }
    }
    // Every entry of the list prints.
    for (const QString& entry : ResourceViewers::kInstructions)
        EXPECT_FALSE(ResourceViewers::instructionTemplate(entry).isEmpty()) << entry.toStdString();
}

TEST_F(Viewers, TheChosenModelsInstruction) {
    const std::pair<int, const char*> cases[] = {
        {11, "Inskv-160DN.dot"}, {12, "Inskv-150.dot"}, {6, "Inskv-50DN.dot"}, {1, "Inskv-1.dot"}};
    for (const auto& [model, dot] : cases) {
        office = RecordingOffice();
        form.projekt.Dobor_oczyszczalni.NrZbiornika = model;
        viewers.openModelInstruction(office);
        EXPECT_EQ(office.created,
                  QStringList{in("7 Dokumenty/Instrukcje/Dot/") + QString::fromLatin1(dot)});
        EXPECT_TRUE(office.shown);
        EXPECT_FALSE(office.calls.contains(QStringLiteral("preview")));
    }
    office = RecordingOffice();
    form.projekt.Dobor_oczyszczalni.NrZbiornika = -1;
    EXPECT_THROW(viewers.openModelInstruction(office), DesignError);
    EXPECT_TRUE(office.calls.isEmpty());
}

TEST_F(Viewers, OpeningADrawingHandsTheDesktopAnAbsolutePathInTheResourceFolder) {
    struct Case {
        const char* drawing; // nullptr: none chosen
        int openAs;          // -1 none, 0 DWG, 1 WMF
        const char* opened;
    };
    const Case cases[] = {
        {"KLAROVITKV-3B.wmf", 0, "7 Dokumenty/Rysunki/DWG/KLAROVITKV-3B.dwg"},
        {"KLAROVITKV-3B.wmf", 1, "7 Dokumenty/Rysunki/WMF/KLAROVITKV-3B.wmf"},
        {"PROFKV-80DN.wmf", -1, "7 Dokumenty/Rysunki/WMF/PROFKV-80DN.wmf"},
        {nullptr, 1, "7 Dokumenty/Rysunki/WMF/"},
        {nullptr, 0, "7 Dokumenty/Rysunki/DWG/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        ResourceViewers v(form, dir.path());
        if (c.drawing)
            v.drawings.selectAndPerform(static_cast<int>(
                ResourceViewers::kDrawings.indexOf(QString::fromLatin1(c.drawing))));
        if (c.openAs >= 0)
            v.openAs.selectAndPerform(c.openAs);
        QStringList opened;
        v.openDrawingFile([&](const QString& path) { opened << path; });
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(QDir::cleanPath(opened[0]), QDir::cleanPath(in(c.opened)));
        EXPECT_TRUE(QDir::isAbsolutePath(opened[0]));
        if (c.drawing) {
            EXPECT_EQ(v.drawingPath.text(),
                      in("7 Dokumenty/Rysunki/WMF/") + QString::fromLatin1(c.drawing));
        }
    }
    // A file the folder lacks is named in an error; the desktop is not asked.
    QFile::remove(in("7 Dokumenty/Rysunki/DWG/PROFKV-1.dwg"));
    viewers.drawings.selectAndPerform(0);
    viewers.openAs.selectAndPerform(0);
    bool asked = false;
    EXPECT_THROW(viewers.openDrawingFile([&](const QString&) { asked = true; }), DesignError);
    EXPECT_FALSE(asked);
}

TEST_F(Viewers, AModelsDrawingShowsItsDataSheet) {
    viewers.drawings.selectAndPerform(static_cast<int>(
        ResourceViewers::kDrawings.indexOf(QStringLiteral("KLAROVITKV-160DN.wmf"))));
    EXPECT_EQ(form.modelSheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  120-170"));
}

TEST(Calculator, TheFirstInstalledCalculatorStarts) {
    QStringList tried;
    ResourceViewers::openCalculator([&](const QString& p) {
        tried << p;
        return p == QStringLiteral("galculator");
    });
    EXPECT_EQ(tried, kCalculators.mid(0, 3));
    EXPECT_THROW(ResourceViewers::openCalculator([](const QString&) { return false; }),
                 DesignError);
}

} // namespace
} // namespace tv::docs
