// The viewers of the documents page on the model: which page, template or file each entry,
// model and choice leads to, with a recording office and a recording desktop.
#include "calc/main_form.h"
#include "core/errors.h"
#include "doc_designs.h"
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
    // Builds the resource folder that the viewers read. It creates the WMF and DWG drawing folders
    // and, for each entry of kDrawings, an empty WMF file plus a DWG twin. For example,
    // "KLAROVITKV-3B.wmf" gives "KLAROVITKV-3B.dwg".
    void SetUp() override {
        // A fatal failure in SetUp stops the fixture there, and the test body does not run against
        // a folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        QDir root(dir.path());
        // mkpath also creates the missing parent folders "7 Dokumenty" and "Rysunki", so the two
        // calls need no order.
        root.mkpath(QStringLiteral("7 Dokumenty/Rysunki/WMF"));
        root.mkpath(QStringLiteral("7 Dokumenty/Rysunki/DWG"));
        for (const QString& name : ResourceViewers::kDrawings) {
            // Opening a temporary QFile for writing creates the file empty. The temporary is
            // destroyed at the end of the statement, which closes the file again.
            QFile(root.filePath(QStringLiteral("7 Dokumenty/Rysunki/WMF/") + name))
                .open(QIODevice::WriteOnly);
            // chopped(4) drops the ".wmf" extension that every kDrawings entry carries (checked by
            // the catalogue-order test) before ".dwg" is appended.
            QFile(root.filePath(QStringLiteral("7 Dokumenty/Rysunki/DWG/") + name.chopped(4) +
                                QStringLiteral(".dwg")))
                .open(QIODevice::WriteOnly);
        }
    }
    // Gives the absolute path that a relative resource path has under the temporary folder; the
    // tests build their expected values from it.
    QString in(const char* path) const {
        return QDir(dir.path()).filePath(QString::fromUtf8(path));
    }

    // Members are built in the order they are declared. The folder must exist before `viewers`
    // reads its path, and `form` must exist before `viewers` binds to it.
    QTemporaryDir dir;
    TMainForm form{QDate(2026, 12, 14)};
    // Binds the viewers to `form` and to the temporary folder. The folder's files are only created
    // later, in SetUp, after the fixture members are built.
    ResourceViewers viewers{form, dir.path()};
    // Tests reassign this to a fresh RecordingOffice for each case, so calls recorded by an
    // earlier case cannot satisfy a later expectation.
    RecordingOffice office;
};

// A typed list text may only name a page file directly in its own folder. Anything with a path
// separator, a "..", a drive or no text gives an empty page.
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
    // Before anything is typed, the table page already names a default file inside the table
    // folder.
    EXPECT_EQ(viewers.tablePage.text(), in("7 Dokumenty/Tabele/Bilans ścieków.htm"));
    for (const Case& c : tables) {
        SCOPED_TRACE(c.typed);
        // Typing updates the page at once, so the check straight after it sees the new page.
        viewers.tableText.typeText(QString::fromUtf8(c.typed));
        // An empty expected string starts with its terminating zero, so `*c.page` is false and the
        // page must be an empty QString.
        EXPECT_EQ(viewers.tablePage.text(), *c.page ? in(c.page) : QString());
    }
    EXPECT_EQ(viewers.instructionPage.text(),
              in("7 Dokumenty/Instrukcje/html/INSTRUKCJA dla KLAROVIT KV-1.htm"));
    // The instruction list follows the same rule: a leading "../" gives no page.
    viewers.instructionText.typeText(QStringLiteral("../INSTRUKCJA"));
    EXPECT_EQ(viewers.instructionPage.text(), QString());
    // At most the first 100 characters name the page.
    viewers.tableText.typeText(QString(120, QLatin1Char('x')));
    EXPECT_EQ(viewers.tablePage.text(),
              in("7 Dokumenty/Tabele/") + QString(100, QLatin1Char('x')) + QStringLiteral(".htm"));
}

// Matching of entries is exact. "KV-200dn" maps to "Inskv-200DN.dot" while "KV-200DN" matches
// nothing, and a lower-case "instrukcja" matches nothing either.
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
        // Resets the recorded calls, templates and shown flag before each case.
        office = RecordingOffice();
        viewers.instructionText.typeText(QString::fromUtf8(c.entry));
        if (*c.dot) {
            // A known entry opens its template from "Instrukcje/Dot", shows the window maximised
            // and ends with the print preview as the last recorded call.
            viewers.printInstruction(office);
            EXPECT_EQ(office.created,
                      QStringList{in("7 Dokumenty/Instrukcje/Dot/") + QString::fromUtf8(c.dot)});
            EXPECT_TRUE(office.shown);
            EXPECT_EQ(office.calls.last(), QStringLiteral("preview"));
        } else {
            // An unknown entry throws before the office is touched. The empty call list shows that
            // not even connect was recorded.
            EXPECT_THROW(viewers.printInstruction(office), DesignError);
            EXPECT_TRUE(office.calls.isEmpty());
        }
    }
    // Every entry of the list prints.
    for (const QString& entry : ResourceViewers::kInstructions)
        EXPECT_FALSE(ResourceViewers::instructionTemplate(entry).isEmpty()) << entry.toStdString();
}

// The template follows the chosen model number, not the order of the names. Model 11 gives
// "Inskv-160DN.dot" while model 12 gives "Inskv-150.dot".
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
        // Opening a model's instruction shows the document but, unlike printing, records no
        // preview.
        EXPECT_FALSE(office.calls.contains(QStringLiteral("preview")));
    }
    office = RecordingOffice();
    // -1 means that no model is chosen. The call then throws, and no office call is made.
    form.projekt.Dobor_oczyszczalni.NrZbiornika = -1;
    EXPECT_THROW(viewers.openModelInstruction(office), DesignError);
    EXPECT_TRUE(office.calls.isEmpty());
}

// `openAs` selects 0 for DWG and 1 for WMF. With no drawing chosen, the desktop is handed the
// format's folder itself.
TEST_F(Viewers, OpeningADrawingHandsTheDesktopAnAbsolutePathInTheResourceFolder) {
    struct Case {
        const char* drawing; // nullptr: none chosen
        int openAs;          // 0 DWG, 1 WMF
        const char* opened;
    };
    const Case cases[] = {
        {"KLAROVITKV-3B.wmf", 0, "7 Dokumenty/Rysunki/DWG/KLAROVITKV-3B.dwg"},
        {"KLAROVITKV-3B.wmf", 1, "7 Dokumenty/Rysunki/WMF/KLAROVITKV-3B.wmf"},
        {"PROFKV-80DN.wmf", 1, "7 Dokumenty/Rysunki/WMF/PROFKV-80DN.wmf"},
        {nullptr, 1, "7 Dokumenty/Rysunki/WMF/"},
        {nullptr, 0, "7 Dokumenty/Rysunki/DWG/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Each case gets a fresh ResourceViewers, so the cases without a drawing really start with
        // none selected.
        ResourceViewers v(form, dir.path());
        if (c.drawing)
            v.drawings.selectAndPerform(static_cast<int>(
                ResourceViewers::kDrawings.indexOf(QString::fromLatin1(c.drawing))));
        v.openAs.selectAndPerform(c.openAs);
        QStringList opened;
        // The lambda stands in for the desktop. It records each path it is asked to open, and
        // returning true reports that the path opened.
        v.openDrawingFile([&](const QString& path) {
            opened << path;
            return true;
        });
        ASSERT_EQ(opened.size(), 1);
        // cleanPath lets a folder expected with a trailing slash compare equal to the same folder
        // without one.
        EXPECT_EQ(QDir::cleanPath(opened[0]), QDir::cleanPath(in(c.opened)));
        EXPECT_TRUE(QDir::isAbsolutePath(opened[0]));
        // The shown drawing path is always the WMF file, even when the drawing is opened as DWG.
        if (c.drawing) {
            EXPECT_EQ(v.drawingPath.text(),
                      in("7 Dokumenty/Rysunki/WMF/") + QString::fromLatin1(c.drawing));
        }
    }
    // A file the folder lacks is named in an error; the desktop is not asked.
    QFile::remove(in("7 Dokumenty/Rysunki/DWG/PROFKV-1.dwg"));
    viewers.drawings.selectAndPerform(
        static_cast<int>(ResourceViewers::kDrawings.indexOf(QStringLiteral("PROFKV-1.wmf"))));
    viewers.openAs.selectAndPerform(0);
    bool asked = false;
    const auto ask = [&](const QString&) {
        asked = true;
        return true;
    };
    // The missing file is found before the desktop would be asked, so the callback never runs.
    EXPECT_THROW(viewers.openDrawingFile(ask), DesignError);
    EXPECT_FALSE(asked);
}

// "Otwórz" needs a format: with nothing chosen in "Otwórz jako" it refuses in Polish, and the
// refusal (the button's hint) goes once a format is chosen.
TEST_F(Viewers, OpeningADrawingWithNoFormatChosenRefusesAndSaysWhy) {
    // A drawing is chosen but no format is, which sets the refusal text shown as the button's
    // hint.
    viewers.drawings.selectAndPerform(0);
    EXPECT_EQ(viewers.openRefusal.text(), viewers.openDrawingRefusal());
    EXPECT_TRUE(viewers.openRefusal.text().contains(QStringLiteral("„Otwórz jako”")));
    bool asked = false;
    // try/catch is used instead of EXPECT_THROW so the thrown message can be compared with the
    // hint.
    try {
        // `asked = true` both records the call and returns true as the desktop's answer.
        viewers.openDrawingFile([&](const QString&) { return asked = true; });
        ADD_FAILURE() << "no refusal";
    } catch (const DesignError& e) {
        EXPECT_EQ(e.message(), viewers.openRefusal.text());
    }
    EXPECT_FALSE(asked);
    // Choosing WMF is enough to clear the refusal.
    viewers.openAs.selectAndPerform(1);
    EXPECT_TRUE(viewers.openRefusal.text().isEmpty());
}

// A desktop with no program for the file: the page says so, naming the format and the file,
// and offers the file's folder; a file that opens later takes the message away.
TEST_F(Viewers, ADrawingNoProgramOpensIsSaidAndItsFolderOffered) {
    struct Case {
        int openAs;
        const char* format;
        const char* file;
        const char* folder;
    };
    const Case cases[] = {
        {1, "WMF", "KLAROVITKV-1.wmf", "7 Dokumenty/Rysunki/WMF"},
        {0, "DWG", "KLAROVITKV-1.dwg", "7 Dokumenty/Rysunki/DWG"},
    };
    // The drawing is selected once for both cases; only the format changes between them.
    viewers.drawings.selectAndPerform(
        static_cast<int>(ResourceViewers::kDrawings.indexOf(QStringLiteral("KLAROVITKV-1.wmf"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        viewers.openAs.selectAndPerform(c.openAs);
        QStringList asked;
        bool canOpen = false;
        const auto desktop = [&](const QString& path) {
            asked << path;
            return canOpen;
        };
        // In the second case the message is already hidden, because the first case ended with a
        // file that did open at its last step.
        EXPECT_FALSE(viewers.noViewer.visible());
        // A desktop that fails does not throw here. The page shows the message and the folder
        // offer instead.
        viewers.openDrawingFile(desktop);
        EXPECT_TRUE(viewers.noViewer.visible());
        EXPECT_TRUE(viewers.openFolderOffer.visible());
        const QString& message = viewers.noViewer.text();
        EXPECT_TRUE(message.contains(QStringLiteral("nie ma programu do otwierania plików ") +
                                     QLatin1String(c.format)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("folder"))) << message.toStdString();

        // "Otwórz folder" hands the desktop the file's folder; with no program for folders
        // either, the error names the folder.
        asked.clear();
        // The throwing call still asks the desktop, so it becomes asked[0]. The later successful
        // call is asked[1], which is why the size must be 2.
        EXPECT_THROW(viewers.openDrawingFolder(desktop), DesignError);
        canOpen = true;
        viewers.openDrawingFolder(desktop);
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(QDir::cleanPath(asked[1]), QDir::cleanPath(in(c.folder)));

        // canOpen is still true, so this time the file opens and both the message and the folder
        // offer disappear.
        viewers.openDrawingFile(desktop);
        EXPECT_FALSE(viewers.noViewer.visible());
        EXPECT_FALSE(viewers.openFolderOffer.visible());
    }
}

TEST_F(Viewers, AModelsDrawingShowsItsDataSheet) {
    viewers.drawings.selectAndPerform(static_cast<int>(
        ResourceViewers::kDrawings.indexOf(QStringLiteral("KLAROVITKV-160DN.wmf"))));
    EXPECT_EQ(form.modelSheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  120-170"));
}

// The drawing, sheet and instruction shown for a model; the state of start-up when `drawing` is
// null.
void expectPageOf(const ResourceViewers& viewers, const TMainForm& form, const char* drawing,
                  const char* instruction, const char* population, const char* airlift) {
    // An ASSERT inside this void helper returns only from the helper, so a missing selection skips
    // the index into kDrawings.
    if (drawing) {
        ASSERT_GE(viewers.drawings.selected(), 0);
        EXPECT_EQ(ResourceViewers::kDrawings[viewers.drawings.selected()],
                  QString::fromLatin1(drawing));
        EXPECT_TRUE(viewers.drawingPath.text().endsWith(QStringLiteral("Rysunki/WMF/") +
                                                        QString::fromLatin1(drawing)))
            << viewers.drawingPath.text().toStdString();
    } else {
        // -1 is the list's "nothing selected" value.
        EXPECT_EQ(viewers.drawings.selected(), -1);
        EXPECT_TRUE(viewers.drawingPath.text().isEmpty());
    }
    EXPECT_EQ(viewers.instructionText.text(), QString::fromLatin1(instruction));
    EXPECT_TRUE(viewers.instructionPage.text().endsWith(QStringLiteral("Instrukcje/html/") +
                                                        QString::fromLatin1(instruction) +
                                                        QStringLiteral(".htm")));
    EXPECT_EQ(form.modelSheet.lines[0].text(), QString::fromUtf8(population));
    EXPECT_EQ(form.modelSheet.lines[7].text(), QString::fromUtf8(airlift));
}

// Model 13 is checked with and without the chamber answer, and both give the same drawing,
// instruction and sheet.
TEST_F(Viewers, ThePagePreselectsTheChosenModelsDrawingSheetAndInstruction) {
    struct Case {
        int model;
        bool dn; // the chamber answered for models 5 to 13
        const char* drawing;
        const char* instruction;
        const char* population;
        const char* airlift;
    };
    const Case cases[] = {
        {1, false, "KLAROVITKV-1.wmf", "INSTRUKCJA dla KLAROVIT KV-1", "Liczba mieszkańców:  3-7",
         "Ilość pomp mamutowych:  2 szt. / 0.02 kW"},
        {4, false, "KLAROVITKV-4.wmf", "INSTRUKCJA dla KLAROVIT KV-4", "Liczba mieszkańców:  25-30",
         "Ilość pomp mamutowych:  1 szt. / 0.01 kW"},
        {5, false, "KLAROVITKV-50.wmf", "INSTRUKCJA dla KLAROVIT KV-50",
         "Liczba mieszkańców:  40-60", "Ilość pomp mamutowych:  1 szt. / 0.01 kW"},
        {6, true, "KLAROVITKV-50DN.wmf", "INSTRUKCJA dla KLAROVIT KV-50DN",
         "Liczba mieszkańców:  40-60", "Ilość pomp mamutowych:  -"},
        {11, false, "KLAROVITKV-160DN.wmf", "INSTRUKCJA dla KLAROVIT KV-160DN",
         "Liczba mieszkańców:  120-170", "Ilość pomp mamutowych:  -"},
        {12, false, "KLAROVITKV-150.wmf", "INSTRUKCJA dla KLAROVIT KV-150",
         "Liczba mieszkańców:  130-160", "Ilość pomp mamutowych:  -"},
        {13, true, "KLAROVITKV-200DN.wmf", "INSTRUKCJA dla KLAROVIT KV-200dn",
         "Liczba mieszkańców:  170-210", "Ilość pomp mamutowych:  -"},
        {13, false, "KLAROVITKV-200DN.wmf", "INSTRUKCJA dla KLAROVIT KV-200dn",
         "Liczba mieszkańców:  170-210", "Ilość pomp mamutowych:  -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << (c.dn ? " DN" : ""));
        // A new form and page for each case, so the start-up state can be checked before the model
        // is set.
        TMainForm design(QDate(2026, 12, 14));
        ResourceViewers page(design, dir.path());
        // Nothing chosen while no model is.
        expectPageOf(page, design, nullptr, "INSTRUKCJA dla KLAROVIT KV-1",
                     "Liczba mieszkańców:  3-7", "Ilość pomp mamutowych:  2 szt. / 0.02 kW");
        // designFor returns false when the model and chamber cannot be set up, and the case then
        // stops.
        ASSERT_TRUE(tv::testing::designFor(design, c.model, c.dn, false));
        ASSERT_EQ(design.projekt.Dobor_oczyszczalni.NrZbiornika, c.model);
        ASSERT_EQ(design.projekt.Dobor_oczyszczalni.KomoraDN, c.dn);
        // The page changes only when followModel is called; setting the model alone does not
        // update it.
        page.followModel();
        expectPageOf(page, design, c.drawing, c.instruction, c.population, c.airlift);
        // The list names the drawing by its model.
        EXPECT_TRUE(page.drawings.entry(page.drawings.selected())
                        .startsWith(design.catalogue.model(c.model).nazwa + QStringLiteral(" – ")));
    }
}

TEST_F(Viewers, TheDrawingListNamesTheModelsInCatalogueOrder) {
    // Every drawing of the folder once, under a caption that begins with a model's name; the
    // models' own drawings (the one each model preselects) in catalogue order.
    QStringList files = ResourceViewers::kDrawings;
    files.sort();
    QStringList expected;
    for (const char* name :
         {"KLAROVITKV-1",     "KLAROVITKV-100",  "KLAROVITKV-110DN", "KLAROVITKV-150",
          "KLAROVITKV-160DN", "KLAROVITKV-2",    "KLAROVITKV-200DN", "KLAROVITKV-3",
          "KLAROVITKV-3B",    "KLAROVITKV-4",    "KLAROVITKV-50",    "KLAROVITKV-50DN",
          "KLAROVITKV-80",    "KLAROVITKV-80DN", "PROFKV-1",         "PROFKV-100",
          "PROFKV-110DN",     "PROFKV-150",      "PROFKV-160DN",     "PROFKV-2",
          "PROFKV-200DN",     "PROFKV-3",        "PROFKV-4",         "PROFKV-50",
          "PROFKV-50DN",      "PROFKV-80",       "PROFKV-80DN",      "SCHEMATKV-1",
          "SCHEMATKV-3",      "SCHEMATKV-4"})
        expected << QString::fromLatin1(name) + QStringLiteral(".wmf");
    EXPECT_EQ(files, expected);
    // Captions run parallel to the drawings, one caption per file at the same index.
    ASSERT_EQ(ResourceViewers::kDrawingCaptions.size(), ResourceViewers::kDrawings.size());
    EXPECT_EQ(viewers.drawings.entries(), ResourceViewers::kDrawingCaptions);

    // Each model's entry must lie after the previous model's, which puts the list in catalogue
    // order.
    int last = -1;
    for (int n = 1; n <= kModelCount; ++n) {
        const int k = ResourceViewers::modelDrawingEntry(n);
        SCOPED_TRACE(form.catalogue.model(n).nazwa.toStdString());
        ASSERT_GT(k, last);
        last = k;
        EXPECT_EQ(ResourceViewers::kDrawingCaptions[k],
                  form.catalogue.model(n).nazwa + QStringLiteral(" – schemat technologiczny"));
        // modelDrawingPath is relative and starts at "Zasoby/", unlike the absolute paths the
        // viewers use.
        EXPECT_EQ(QStringLiteral("Zasoby/7 Dokumenty/Rysunki/WMF/") + ResourceViewers::kDrawings[k],
                  modelDrawingPath(n));
        // The model's section follows its scheme under the same name.
        EXPECT_EQ(ResourceViewers::kDrawingCaptions[k + 1],
                  form.catalogue.model(n).nazwa + QStringLiteral(" – przekrój pionowy"));
        // The name is replaced in a copy; for example, "KLAROVITKV-80DN.wmf" becomes
        // "PROFKV-80DN.wmf".
        EXPECT_EQ(ResourceViewers::kDrawings[k + 1],
                  QString(ResourceViewers::kDrawings[k])
                      .replace(QStringLiteral("KLAROVITKV-"), QStringLiteral("PROFKV-")));
    }
    // Model 0 is not a model and has no entry.
    EXPECT_EQ(ResourceViewers::modelDrawingEntry(0), -1);
    // A family's flow scheme names its models; choosing it keeps the sheet shown.
    const int family =
        static_cast<int>(ResourceViewers::kDrawings.indexOf(QStringLiteral("SCHEMATKV-4.wmf")));
    EXPECT_EQ(ResourceViewers::kDrawingCaptions[family],
              QStringLiteral("KLAROVIT KV-4, KV-50, KV-80 – schemat przepływu"));
    // Model 12's scheme sets its sheet (130-160). The family scheme chosen next leaves that sheet
    // in place.
    viewers.drawings.selectAndPerform(ResourceViewers::modelDrawingEntry(12));
    viewers.drawings.selectAndPerform(family);
    EXPECT_EQ(form.modelSheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  130-160"));
    // A model's section shows that model's sheet.
    viewers.drawings.selectAndPerform(
        static_cast<int>(ResourceViewers::kDrawings.indexOf(QStringLiteral("PROFKV-80DN.wmf"))));
    EXPECT_EQ(form.modelSheet.lines[8].text(),
              QStringLiteral("Ilość pomp elektrycznych:  6 szt. / 2.40 kW"));
    EXPECT_EQ(form.modelSheet.lines[0].text(), QStringLiteral("Liczba mieszkańców:  60-90"));
}

// The page follows each change of the model and a reset; between changes the designer's own
// choice stays.
TEST_F(Viewers, ThePageFollowsAChangeOfModelAndAReset) {
    // The return value is not checked here; the next expectations fail if the model was not set.
    tv::testing::designFor(form, 6, true, false);
    viewers.followModel();
    expectPageOf(viewers, form, "KLAROVITKV-50DN.wmf", "INSTRUKCJA dla KLAROVIT KV-50DN",
                 "Liczba mieszkańców:  40-60", "Ilość pomp mamutowych:  -");

    const int section =
        static_cast<int>(ResourceViewers::kDrawings.indexOf(QStringLiteral("SCHEMATKV-1.wmf")));
    viewers.drawings.selectAndPerform(section);
    viewers.instructionText.typeText(QStringLiteral("INSTRUKCJA dla KLAROVIT KV-PIX"));
    // The model has not changed since the last follow, so the scheme and instruction typed by the
    // designer are kept.
    viewers.followModel(); // the same model: the designer's choice stays
    EXPECT_EQ(viewers.drawings.selected(), section);
    EXPECT_EQ(viewers.instructionText.text(), QStringLiteral("INSTRUKCJA dla KLAROVIT KV-PIX"));

    // "Dobierz" again, answered without the chamber: KLAROVIT KV-50.
    form.flows.selectPlant();
    form.flows.chooseDenitrification(false);
    ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 5);
    viewers.followModel();
    expectPageOf(viewers, form, "KLAROVITKV-50.wmf", "INSTRUKCJA dla KLAROVIT KV-50",
                 "Liczba mieszkańców:  40-60", "Ilość pomp mamutowych:  1 szt. / 0.01 kW");

    // A reset clears the model, and the following call returns the page to its start-up state.
    form.resetToStart(QDate(2026, 12, 14));
    viewers.followModel();
    expectPageOf(viewers, form, nullptr, "INSTRUKCJA dla KLAROVIT KV-1", "Liczba mieszkańców:  3-7",
                 "Ilość pomp mamutowych:  2 szt. / 0.02 kW");

    // A model chosen while the sheet shows another: the sheet follows the model again.
    tv::testing::designFor(form, 2, false, false);
    viewers.drawings.selectAndPerform(ResourceViewers::modelDrawingEntry(13));
    viewers.followModel();
    expectPageOf(viewers, form, "KLAROVITKV-2.wmf", "INSTRUKCJA dla KLAROVIT KV-2",
                 "Liczba mieszkańców:  8-12", "Ilość pomp mamutowych:  2 szt. / 0.02 kW");
}

// Candidates are tried in kCalculators order until one starts. "galculator" succeeds as the third,
// so exactly the first three are tried.
TEST(Calculator, TheFirstInstalledCalculatorStarts) {
    QStringList tried;
    ResourceViewers::openCalculator([&](const QString& p) {
        tried << p;
        return p == QStringLiteral("galculator");
    });
    EXPECT_EQ(tried, kCalculators.mid(0, 3));
    // When no candidate starts, openCalculator throws a DesignError.
    EXPECT_THROW(ResourceViewers::openCalculator([](const QString&) { return false; }),
                 DesignError);
}

} // namespace
} // namespace tv::docs
