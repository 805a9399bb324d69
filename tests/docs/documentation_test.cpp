// The documentation run against a word processor that records what it is asked to do.
#include "core/errors.h"
#include "core/numbers.h"
#include "core/version.h"
#include "doc_designs.h"
#include "docs/documentation.h"
#include "recording_office.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace tv::docs {
namespace {

using testing::DocDesign;

// A resource folder whose templates are empty files: the recording office never reads them.
class DocumentationRun : public ::testing::Test {
protected:
    // This builds a resource folder laid out like the shipped one. It holds an empty file for each
    // template name, because the run checks only that the template file exists. The real
    // compressor sheets are copied in. The fixture's members are then filled in and the page's
    // callbacks are wired up.
    void SetUp() override {
        // When a fatal assertion fails in SetUp, the test body is skipped.
        ASSERT_TRUE(dir.isValid());
        // QFile::open does not create directories, so the template folder must exist before the
        // files are made.
        QDir(dir.path()).mkpath(QStringLiteral("8 Dokumentacja"));
        for (const QString& name : allTemplateNames()) {
            QFile f(QDir(dir.path()).filePath(QStringLiteral("8 Dokumentacja/") + name));
            // Opening a file for writing creates it empty. It is closed when f goes out of scope
            // at the end of the loop step.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The compressor sheets come from the shipped folder.
        QDir(dir.path()).mkpath(QStringLiteral("4 Technologia oczyszczania/Sprezarka"));
        // These are real copies, so the test can check that the inserted sheet is a file. The
        // compressor test can also delete one copy without touching the shipped folder.
        for (const QString& sheet :
             QDir(QStringLiteral(TV_RESOURCE_DIR "/4 Technologia oczyszczania/Sprezarka"))
                 .entryList(QDir::Files))
            QFile::copy(
                QStringLiteral(TV_RESOURCE_DIR "/4 Technologia oczyszczania/Sprezarka/") + sheet,
                QDir(dir.path())
                    .filePath(QStringLiteral("4 Technologia oczyszczania/Sprezarka/") + sheet));
        input.resourceDir = dir.path();
        input.today = QDate(2026, 12, 14);
        input.locale = QLocale(QLocale::Polish, QLocale::Poland);
        // Every progress update is recorded, so a test can compare the last value seen with the
        // expected final progress.
        page.onProgress = [this] { progressSeen.push_back(page.progress); };
        // The messages shown to the designer are collected here; a successful run must show
        // exactly one.
        page.message = [this](const QString& m) { messages << m; };
    }

    // The folder and everything in it are deleted when the fixture is destroyed.
    QTemporaryDir dir;
    DocumentationInput input;
    DocumentationPage page;
    // This records every request instead of driving an office. Tests that generate more than once
    // reset it by assigning a fresh RecordingOffice.
    RecordingOffice office;
    std::vector<int> progressSeen;
    QStringList messages;
};

// Each row describes one design run and what the recorded office must show after it.
struct DesignCase {
    DocDesign design;
    const char* templateFile;
    // The final progress value is 110 for the designs without the denitrification chamber and 120
    // for the one with it.
    int endProgress;
    // Bookmarks with the text the run must type there.
    std::vector<std::pair<const char*, const char*>> values;
    // Bookmarks the run must not visit.
    std::vector<const char*> untouched;
    // The compressor sheet inserted, and sections that must go and that must stay.
    const char* sheet;
    // These are sections of the chamber the design does not have; the run must remove them.
    std::vector<const char*> removed;
    std::vector<const char*> kept;
};

// gtest prints parameters with this function in failure messages, and the template file name is
// enough to tell the rows apart.
void PrintTo(const DesignCase& c, std::ostream* os) {
    *os << c.templateFile;
}

class DesignRuns : public DocumentationRun, public ::testing::WithParamInterface<DesignCase> {};

// One generation is checked several ways: the template, the typed values, that each visited
// bookmark is typed exactly once, the inserted sheet, the order of the final calls, and the page's
// final state.
TEST_P(DesignRuns, FillsEveryBookmarkOfItsRunAndLeavesTheOthers) {
    const DesignCase& c = GetParam();
    TMainForm form(QDate(2026, 12, 14));
    makeDesign(form, c.design);
    page.generate(form, office, input);

    // Only the file name is compared, because templatePath lies inside the fixture's temporary
    // folder.
    EXPECT_EQ(QFileInfo(office.templatePath).fileName(), QString::fromLatin1(c.templateFile));
    for (const auto& [bookmark, text] : c.values) {
        const auto it = office.typed.find(QString::fromLatin1(bookmark));
        // ASSERT stops the test here so that it->second is never read from the end iterator.
        ASSERT_NE(it, office.typed.end()) << bookmark;
        EXPECT_EQ(it->second, QString::fromUtf8(text)) << bookmark;
    }
    for (const char* bookmark : c.untouched)
        EXPECT_EQ(office.typed.count(QString::fromLatin1(bookmark)), 0u) << bookmark;
    // The whole run and the completions are visited, once each, and nothing else.
    std::vector<Visit> run = documentationRun(form, input);
    for (Visit& v : completionRun(form, input))
        run.push_back(std::move(v));
    // The run also lists progress steps, which type nothing, so only bookmark visits are counted.
    size_t visited = 0;
    for (const Visit& v : run)
        if (!v.progress()) {
            ++visited;
            EXPECT_EQ(office.typed.count(v.bookmark), 1u) << v.bookmark.toStdString();
        }
    // This equality means nothing outside the run was typed. It also means the run must not list a
    // bookmark twice, since a repeated bookmark would push visited above the number of typed
    // entries.
    EXPECT_EQ(office.typed.size(), visited);

    // The model's compressor sheet goes in as a document at its bookmark.
    ASSERT_EQ(office.inserted.size(), 1u);
    // Exactly one sheet was inserted, so begin() is that sheet.
    EXPECT_EQ(office.inserted.begin()->first, QStringLiteral("technologia_kom_nap_sprezarka"));
    EXPECT_EQ(QFileInfo(office.inserted.begin()->second).fileName(), QString::fromLatin1(c.sheet));
    EXPECT_TRUE(QFileInfo(office.inserted.begin()->second).isFile());
    // The other chamber's sections go once everything is typed, then the contents are updated,
    // and the selection is left at the first bookmark.
    for (const char* name : c.removed)
        EXPECT_TRUE(office.removed.contains(QString::fromLatin1(name))) << name;
    for (const char* name : c.kept)
        EXPECT_FALSE(office.removed.contains(QString::fromLatin1(name))) << name;
    // Each remove call must record a section not recorded before; removing the same section twice
    // would make the two counts differ.
    EXPECT_EQ(office.removed.size(), office.calls.count(QStringLiteral("remove")));
    // Everything after the last type call is taken. For KV-100, with three sections to remove, the
    // tail must be remove, remove, remove, index, goto. With nothing removed, as for KV-1, it is
    // just index, goto.
    const QStringList tail = office.calls.mid(office.calls.lastIndexOf(QStringLiteral("type")) + 1);
    EXPECT_EQ(tail, (QStringList(office.removed.size(), QStringLiteral("remove")) +
                     QStringList{QStringLiteral("index"), QStringLiteral("goto")}));

    EXPECT_EQ(page.progress, c.endProgress);
    EXPECT_EQ(progressSeen.back(), c.endProgress);
    // The selection is left at the first bookmark of the run.
    EXPECT_EQ(office.at, QStringLiteral("projektDla"));
    EXPECT_TRUE(office.shown);
    EXPECT_FALSE(page.progressBar.visible());
    EXPECT_EQ(page.status.text(), kGenerated);
    EXPECT_EQ(messages, QStringList{kGeneratedMessage});
    // The generator recorded in the document is the program's name followed by kProgramVersion.
    EXPECT_EQ(office.generator,
              QStringLiteral("Torvaneski ") + QString::fromLatin1(kProgramVersion));
    // Nothing is typed before the template and its bookmarks were checked.
    EXPECT_EQ(
        office.calls.mid(0, 3),
        (QStringList{QStringLiteral("connect"), QStringLiteral("create"), QStringLiteral("goto")}));
}

// Worked values for 6 inhabitants at 150 dm3/d: Qdśr = 6 × 150 = 900 dm3/d, printed as 0.900 m3/d.
// For 100 inhabitants it is 15.000. The BOD5 load 0.360 matches 0.9 m3/d × 400 g/m3 = 360 g/d.
// Each \r in a value starts a new paragraph.
INSTANTIATE_TEST_SUITE_P(
    Models, DesignRuns,
    ::testing::Values(DesignCase{DocDesign::Kv1WithoutPix,
                                 "program1kv1.dot",
                                 110,
                                 {{"projektOczyszczalnia", "KLAROVIT KV-1"},
                                  {"projektDla", "Osiedle Łąkowe"},
                                  {"projektData", "14.12.2026"},
                                  {"projektInwestor", "Gmina Żółkiewka\nul. Świętej Jadwigi 5"},
                                  // Words where the project holds a text, and where not.
                                  {"lokalizacja_dzialka", "Osiedle Łąkowe"},
                                  {"charakt_obiekt", "Budynki 1–4"},
                                  {"projektGmina", "nie podano"},
                                  {"bilans_wskazniki", "Nh = 2\rNd = 1.3\r"},
                                  {"bilans_wspolczynniki", "Nd = 1.3\r"},
                                  {"bilans_qdsr", "0.900"},
                                  {"bilans_qdmax", "1.170"},
                                  {"scieki_So_BZT5", "400"},
                                  {"scieki_Lsrd_bzt5", "0.360"},
                                  {"uzup_opracowal", "nie podano"}},
                                 {"biologiczna_sbzt5", "gospodarka_G1", "PIX_dpix",
                                  "PIX_tabela_nP1", "uzup_snno3"},
                                 "Kv1.rtf",
                                 {},
                                 {}},
                      DesignCase{DocDesign::Kv100WithPix,
                                 "program22kv100.dot",
                                 110,
                                 {{"projektOczyszczalnia", "KLAROVIT KV-100"},
                                  {"bilans_qdsr", "15.000"},
                                  {"PIX_tabela_nP1", "np1"},
                                  {"PIX_tabela_nastawa", "Nastawa"},
                                  {"PIX_tabela_typocz", "KLAROVIT KV-100"}},
                                 {"biologiczna_sbzt5", "technologia_GO_G1", "uzup_sbzog"},
                                 "Kv-100.rtf",
                                 {"sekcja_DN_reaktor", "sekcja_DN_tytul", "sekcja_DN_pix"},
                                 {"sekcja_bezDN_komora", "sekcja_bezDN_tytul"}},
                      DesignCase{DocDesign::Kv160DnWithPix,
                                 "program33kv160DN.dot",
                                 120,
                                 {{"projektOczyszczalnia", "KLAROVIT KV-160 DN"},
                                  {"bilans_qdsr", "20.000"},
                                  {"biologiczna_snno3", ""},
                                  {"biologiczna_sbzog", ""},
                                  {"biologiczna_O2_na_h", ""},
                                  {"biologiczna_VKDKN_wo", "12"},
                                  {"biologiczna_deltax_deltaxi", "0.8"},
                                  {"PIX_tabela_nP1", "np1"},
                                  // The values the table leaves empty, beside its bookmarks.
                                  {"uzup_opracowal", "mgr inż. Paweł Gęś"},
                                  {"uzup_snno3", "20.500"},
                                  {"uzup_sbpog", "20.000"}},
                                 {"technologia_kom_nap_Qp", "technologia_GO_G1"},
                                 "Kv-160.rtf",
                                 {"sekcja_bezDN_komora", "sekcja_bezDN_ciag", "sekcja_bezDN_pix"},
                                 {"sekcja_DN_reaktor", "sekcja_DN_ciag"}}));

TEST_F(DocumentationRun, ValuesComeFromTheRecordAndTheFieldsAsTheyStandNow) {
    TMainForm form(QDate(2026, 12, 14));
    makeDesign(form, DocDesign::Kv160DnWithPix);
    const TProjekt& p = form.projekt;
    // A field edited after its step ran goes in with the edited text.
    form.technology.reactor.tvSludgeAge.field.setText(QStringLiteral("14"));
    page.generate(form, office, input);

    // at() throws when the bookmark was never typed, and gtest reports that as a failure of this
    // test.
    const auto typed = [this](const char* b) { return office.typed.at(QString::fromLatin1(b)); };
    const KomoraTlenowaDN& dn = p.Obliczenia_technologiczne.komoraTlenowaDN;
    EXPECT_EQ(typed("biologiczna_VKDKN_wo"), QStringLiteral("14"));
    EXPECT_EQ(typed("biologiczna_Snzw"), dn.SNzw15);
    EXPECT_EQ(typed("biologiczna_SNNITR"), dn.SNNITR15);
    EXPECT_EQ(typed("biologiczna_potencjal"), dn.potencjalNaukowy);
    EXPECT_EQ(typed("biologiczna_potencjal_stosunek2"), dn.Potencjal_denitryfikacji.result);
    EXPECT_EQ(typed("biologiczna_QP"), dn.Qp.result);
    // This makes sure the equality above is not two empty strings matching.
    EXPECT_FALSE(dn.Qp.result.isEmpty());
    EXPECT_EQ(typed("gospodarka_G2"), RtoStr(p.Gospodarka_osadowa.G2));
    // The value is formatted by RtoStr from the same product, so it must match exactly, digit for
    // digit.
    EXPECT_EQ(typed("ladunki_tabela1_lmaxh3"),
              RtoStr(p.Dobor_oczyszczalni.Q_h_max * p.Zanieczyszczenia.pollutants[Zawiesina].Sj));
    EXPECT_EQ(typed("wniosek_SkPog"), RtoStr(p.Zanieczyszczenia.pollutants[Fosfor].Sk));
    EXPECT_EQ(typed("PIX_tabela_czas"), RtoStr(1000 / p.Usuwanie_fosforu.QPIX * 1000));
    // The reactor's influent solids and hourly oxygen demand as their fields stand.
    EXPECT_EQ(typed("uzup_sbzog"), form.technology.reactor.srSbZO.field.text());
    EXPECT_EQ(typed("uzup_O2_na_h"), form.technology.reactor.afOCsh.field.text());
    EXPECT_FALSE(typed("uzup_O2_na_h").isEmpty());
    // The blower of the sheet covers the air this design needs: no warning above the sheet.
    EXPECT_EQ(typed("technologia_kom_nap_sprezarka"), QString());
}

// The blower of the sheet gives less air than the design needs: the warning, with both
// figures, stands above the sheet, typed as a warning. Without the sheet in the resource folder,
// the place says so.
TEST_F(DocumentationRun, CompressorPlaceTellsTheWarningAndAMissingSheet) {
    TMainForm form(QDate(2026, 12, 14));
    makeDesign(form, DocDesign::Kv100WithPix); // aeration chamber at K = 3.5
    const QString warning = form.technology.blowerWarningText();
    // This case needs a design that actually warns; otherwise the check below would only compare
    // empty strings.
    ASSERT_FALSE(warning.isEmpty());
    page.generate(form, office, input);
    // The warning goes in with a prefix and a trailing \r, so the sheet that follows starts on a
    // paragraph of its own.
    EXPECT_EQ(office.warnings.at(QStringLiteral("technologia_kom_nap_sprezarka")),
              QStringLiteral("UWAGA: ") + warning + QLatin1Char('\r'));
    EXPECT_EQ(office.typed.at(QStringLiteral("technologia_kom_nap_sprezarka")),
              office.warnings.at(QStringLiteral("technologia_kom_nap_sprezarka")));
    // A warning does not replace the sheet: it is still inserted at the same bookmark.
    EXPECT_EQ(office.inserted.count(QStringLiteral("technologia_kom_nap_sprezarka")), 1u);

    // The recorder is reset so that only the second run's requests are checked.
    office = RecordingOffice();
    // Only the fixture's copy of the sheet is deleted, so the run finds no sheet for this model.
    QFile::remove(QDir(dir.path())
                      .filePath(QStringLiteral("4 Technologia oczyszczania/Sprezarka/Kv-100.rtf")));
    page.generate(form, office, input);
    EXPECT_TRUE(office.inserted.empty());
    // The missing-sheet text takes the sheet's place and is typed at the end of what goes there.
    EXPECT_TRUE(office.typed.at(QStringLiteral("technologia_kom_nap_sprezarka"))
                    .endsWith(QStringLiteral("brak karty sprężarki (dmuchawy) tego modelu w "
                                             "folderze zasobów programu")));
}

// Each refusal must throw DesignError before anything is typed. The recorded calls show how far
// the run got: not even a connection for the first two cases, and create followed by close when a
// bookmark is missing.
TEST_F(DocumentationRun, RefusalsComeBeforeAnythingIsTyped) {
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> change;
        const char* message; // part of the Polish message
        QStringList calls;   // what the office was asked
    };
    const std::vector<Case> cases = {
        {"no model", [](TMainForm&) {}, "Nie dobrano modelu oczyszczalni", {}},
        {"missing template",
         [this](TMainForm& f) {
             // plantFor leaves the coagulant on, so the template the run looks for is the KV-1 one
             // with the coagulant, and that file is deleted.
             testing::plantFor(f, "6", false);
             QFile::remove(
                 QDir(dir.path())
                     .filePath(QStringLiteral("8 Dokumentacja/") + templateName(1, true)));
         },
         "program11kv1.dot",
         {}},
        {"missing bookmark",
         [this](TMainForm& f) {
             testing::plantFor(f, "6", false);
             f.projekt.Zanieczyszczenia.zastosowanoPIX = false;
             // The recorder reports this bookmark as absent from the template, so the document is
             // created and then closed again before anything is typed.
             office.missing = {QStringLiteral("scieki_h_pog")};
         },
         "nie zawiera zakładki \"scieki_h_pog\"",
         {QStringLiteral("connect"), QStringLiteral("create"), QStringLiteral("close")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        office = RecordingOffice();
        TMainForm form(QDate(2026, 12, 14));
        // The first case leaves the form as constructed, with no model chosen.
        c.change(form);
        try {
            page.generate(form, office, input);
            ADD_FAILURE() << "no error";
        } catch (const DesignError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << e.message().toStdString();
        }
        // The recorded calls are compared exactly, so any extra request to the office fails the
        // case.
        EXPECT_EQ(office.calls, c.calls);
        EXPECT_TRUE(office.typed.empty());
    }
}

// Template names depend on the model and on whether the coagulant is used; a model number out of
// range gives an empty name.
TEST(DocumentationTemplates, NamesFollowTheModelAndTheCoagulant) {
    EXPECT_EQ(templateName(6, true), QStringLiteral("program33kv50DN.dot"));
    EXPECT_EQ(templateName(6, false), QStringLiteral("program3kv50DN.dot"));
    EXPECT_EQ(templateName(12, true), QStringLiteral("program22kv150.dot"));
    EXPECT_EQ(templateName(-1, false), QString());
    // The 26 names make two per model, one with and one without the coagulant, for the 13 models.
    EXPECT_EQ(allTemplateNames().size(), 26);
    // removeDuplicates returns how many entries it dropped, so 0 means every name is distinct.
    EXPECT_EQ(allTemplateNames().removeDuplicates(), 0);
}

TEST(DocumentationTemplates, BookmarkSetsFollowWhatEachModelCanReach) {
    struct Case {
        int model;
        bool pix;
        std::vector<const char*> holds;
        std::vector<const char*> lacks;
    };
    const Case cases[] = {
        // Model 5 without the chamber: aeration rows and the settler's sludge rows.
        {5,
         false,
         {"technologia_kom_nap_Qp", "technologia_GO_tmax", "biologiczna_QP"},
         {"gospodarka_G1", "PIX_dpix"}},
        // Models 1-4 are never designed with the chamber.
        {1,
         true,
         {"technologia_kom_nap_Qp", "technologia_GO_G1", "PIX_tabela_czas"},
         {"biologiczna_sbzt5", "gospodarka_tmax"}},
        // Model 9: aeration and the sludge tank; the reactor with the chamber is also reachable.
        {9,
         false,
         {"technologia_kom_nap_Asrpr", "gospodarka_tmax", "biologiczna_sbzt5"},
         {"technologia_GO_G1", "PIX_qpix"}},
        {11,
         true,
         {"biologiczna_O2_na_h", "gospodarka_V22", "technologia_kom_nap_Qp", "PIX_qpix"},
         {"technologia_GO_V3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each case checks bookmarks that must be present and bookmarks that must be absent for
        // the given model and coagulant choice.
        const QStringList names = templateBookmarks(c.model, c.pix);
        for (const char* b : c.holds)
            EXPECT_TRUE(names.contains(QString::fromLatin1(b))) << b;
        for (const char* b : c.lacks)
            EXPECT_FALSE(names.contains(QString::fromLatin1(b))) << b;
        // A copy is made because names is const and removeDuplicates changes the list.
        EXPECT_EQ(QStringList(names).removeDuplicates(), 0);
    }
}

} // namespace
} // namespace tv::docs
