// The window and its project file: the title names the file and marks a modified design, "Zapisz"
// confirms in the status bar and keeps the page, the project's own file is replaced without a
// question, documents made from stale results ask first, and an unsaved design is kept in the
// recovery file and offered back.
#include "../docs/doc_designs.h"
#include "../docs/recording_office.h"
#include "project/project_file.h"
#include "project/project_writer.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <memory>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window whose questions are recorded and answered with `answer`.
class FileState : public WindowFixture {
protected:
    QTemporaryDir dir;
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString savePath;
    QString openPath;

    void SetUp() override {
        WindowFixture::SetUp();
        window.setQuestion([this](const QString& text, QMessageBox::StandardButtons) {
            asked << text;
            return answer;
        });
        window.setFileDialogs([this] { return openPath; }, [this] { return savePath; });
    }
    // The title as the window system gets it ("[*]" already turned into the mark or dropped).
    void TearDown() override {
        window.stopRecovery(); // before the folder goes
        WindowFixture::TearDown();
    }
    std::string title() const { return window.windowHandle()->title().toStdString(); }
    std::string statusMessage() const { return window.statusBar()->currentMessage().toStdString(); }
    void typeTopic(const char* text) { type(QStringLiteral("Temat projektu"), text); }
};

const std::string kCaption =
    ui::kWindowCaption.toStdString(); // "    T O R V A N E S K I     -     Projektowanie ..."

TEST_F(FileState, TitleNamesTheFileAndMarksAModifiedDesign) {
    EXPECT_EQ(title(), kCaption);
    typeTopic("Szkola");
    EXPECT_EQ(title(), kCaption + "*");

    // "&Zapisz" from the flows page: the start page with its page "Zapisz", which stays in front
    // after the save; the status bar confirms.
    form.showPage(kFlowsPage);
    savePath = dir.filePath(QStringLiteral("szkoła.xml"));
    window.saveCommand();
    EXPECT_EQ(title(), kCaption + " - szkoła.xml");
    EXPECT_EQ(statusMessage(),
              QStringLiteral("Zapisano projekt w pliku \"%1\".").arg(savePath).toStdString());
    EXPECT_EQ(form.pages.current(), int(kStartPage));
    EXPECT_EQ(form.start.projectTabs.current(), int(kZapiszTab));
    EXPECT_TRUE(form.projekt.projektZapisany);

    typeTopic(" nr 2");
    EXPECT_EQ(title(), kCaption + " - szkoła.xml*");
    EXPECT_FALSE(form.projekt.projektZapisany);

    // "&Nowy": a new project belongs to no file.
    window.newCommand();
    EXPECT_EQ(title(), kCaption);
    EXPECT_TRUE(window.files().lastSaved().isEmpty());
}

// An opened project is its file's: saved, unmarked, and saved onto that file without the
// "already exists" question; another existing file is still asked about.
TEST_F(FileState, OpenedFileIsReplacedWithoutAQuestion) {
    openPath = dir.filePath(QStringLiteral("oczyszczalnia.xml"));
    {
        TMainForm other(QDate(2026, 12, 14));
        project::ProjectFiles files(other);
        other.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Stary"));
        files.save(openPath);
    }
    const QString otherPath = dir.filePath(QStringLiteral("inny.xml"));
    QFile::copy(openPath, otherPath);

    window.openCommand();
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Stary"));
    EXPECT_TRUE(form.projekt.projektZapisany);
    EXPECT_EQ(title(), kCaption + " - oczyszczalnia.xml");

    typeTopic(" i nowy");
    savePath = openPath;
    window.saveCommand();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readAll(openPath), window.files().currentBytes());
    EXPECT_TRUE(readAll(openPath).contains("Stary i nowy"));

    answer = QMessageBox::No;
    const QByteArray before = readAll(otherPath);
    savePath = otherPath;
    window.saveCommand();
    EXPECT_EQ(
        asked,
        QStringList{QStringLiteral("Plik \"%1\" już istnieje. Czy go zastąpić?").arg(otherPath)});
    EXPECT_EQ(readAll(otherPath), before);
    EXPECT_EQ(window.files().lastSaved(), openPath);
}

// Each way to a document from results typed over since the last run asks first: "Tak" runs
// "Przelicz wszystko" and goes on, "Nie" goes on with the results as they are, "Anuluj" stops.
TEST_F(FileState, DocumentsFromStaleResultsAskFirst) {
    auto recording = std::make_unique<docs::RecordingOffice>();
    docs::RecordingOffice* office = recording.get();
    window.setOffice(std::move(recording));
    window.documentation().message = [](const QString&) {};
    bool wentOn = false;
    window.setDocumentDialog([&](const QString&) {
        wentOn = true;
        return QString(); // the dialog cancelled: nothing written
    });
    window.setDesktop([](const QString&) {}, [](const QString&) { return false; },
                      [&](QPrinter&) {
                          wentOn = true;
                          return false;
                      });
    tv::testing::plantFor(form, "6", false);
    form.recalculateAll();
    ASSERT_FALSE(form.resultsOutOfDate());

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"report as PDF", [&] { window.saveReportPdf(); }},
        {"report printed", [&] { window.printReport(); }},
        {"documentation as a file", [&] { window.saveDocumentationAs(); }},
        {"documentation in the office",
         [&] {
             const qsizetype before = office->calls.size();
             window.generateDocumentation();
             wentOn = office->calls.size() > before;
         }},
    };
    int typed = 0;
    for (const Action& action : actions) {
        for (QMessageBox::StandardButton a :
             {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
            const std::string name = std::string(action.name) + " / " + std::to_string(int(a));
            form.sludge.deltaM().typeText(QStringLiteral("0.%1").arg(71 + typed++));
            ASSERT_TRUE(form.resultsOutOfDate()) << name;
            asked.clear();
            wentOn = false;
            answer = a;
            action.run();
            EXPECT_EQ(asked, QStringList{ui::kStaleResultsQuestion}) << name;
            EXPECT_EQ(wentOn, a != QMessageBox::Cancel) << name;
            EXPECT_EQ(form.resultsOutOfDate(), a != QMessageBox::Yes) << name;
            // The status bar says so too (TV_SCREENSHOTS keeps a picture of the window).
            EXPECT_EQ(find<QLabel>(QStringLiteral("status"))->text().endsWith(kOutOfDate),
                      a != QMessageBox::Yes)
                << name;
            if (typed == 1 && qEnvironmentVariableIsSet("TV_SCREENSHOTS"))
                window.grab().save(QDir(qEnvironmentVariable("TV_SCREENSHOTS"))
                                       .filePath(QStringLiteral("stale-status.png")));
        }
    }

    // Results up to date: no question.
    asked.clear();
    window.saveReportPdf();
    EXPECT_TRUE(asked.isEmpty());
}

// The unsaved design goes to the recovery file only when it differs from its file and from what
// was written last; a save removes it, and so does the end of the window.
TEST_F(FileState, RecoveryFileHoldsTheUnsavedDesignUntilSaved) {
    const QString folder = dir.filePath(QStringLiteral("dane"));
    window.startRecovery(folder, 3600 * 1000);
    ASSERT_NE(window.recovery(), nullptr);
    const QString recovery = window.recovery()->path();
    EXPECT_TRUE(asked.isEmpty()); // nothing to offer

    window.autosave();
    EXPECT_FALSE(QFile::exists(recovery)); // the new project as it started

    typeTopic("Szkola");
    window.autosave();
    EXPECT_EQ(readAll(recovery), window.files().currentBytes());
    const QDateTime written = QFileInfo(recovery).lastModified();

    // Another program meanwhile can take neither the file nor its design.
    project::RecoveryFile other(folder);
    EXPECT_FALSE(other.acquire());
    EXPECT_FALSE(other.exists());

    savePath = dir.filePath(QStringLiteral("szkola.xml"));
    window.saveCommand();
    EXPECT_FALSE(QFile::exists(recovery));
    window.autosave();
    EXPECT_FALSE(QFile::exists(recovery));
    EXPECT_GE(QFileInfo(savePath).lastModified(), written);

    typeTopic(" 2");
    window.autosave();
    EXPECT_TRUE(QFile::exists(recovery));
    EXPECT_TRUE(readAll(recovery).contains(
        ("<Plik>" + QFileInfo(savePath).absoluteFilePath() + "</Plik>").toLatin1()));
}

// A recovery folder the window cannot use is said once in the status bar, not kept silent.
TEST_F(FileState, ARecoveryFolderThatCannotBeUsedIsSaidInTheStatusBar) {
    const QString folder = dir.filePath(QStringLiteral("dane"));
    QFile inTheWay(folder);
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    window.startRecovery(folder, 3600 * 1000);
    EXPECT_EQ(window.recovery(), nullptr);
    EXPECT_EQ(statusMessage(),
              QStringLiteral("Kopia niezapisanego projektu nie będzie zapisywana: \"%1\" nie jest "
                             "folderem.")
                  .arg(folder)
                  .toStdString());
}

// The window's normal end removes the recovery file and lets the folder go.
TEST_F(FileState, ANormalEndRemovesTheRecoveryFile) {
    const QString folder = dir.filePath(QStringLiteral("dane"));
    QString recovery;
    {
        TMainForm otherForm(QDate(2026, 12, 14));
        ui::MainWindow other(otherForm, ui::Resources(QStringLiteral(TV_RESOURCE_DIR)),
                             ui::Scale(1024));
        other.startRecovery(folder, 3600 * 1000);
        ASSERT_NE(other.recovery(), nullptr);
        recovery = other.recovery()->path();
        otherForm.start.infoField(&InformacjeOgolne::Tom).setText(QStringLiteral("II"));
        other.autosave();
        EXPECT_TRUE(QFile::exists(recovery));
    }
    EXPECT_FALSE(QFile::exists(recovery));
    project::RecoveryFile next(folder);
    EXPECT_TRUE(next.acquire());
}

// A recovery file left behind (the program was killed) is offered at the next start: "Tak"
// brings the design back as modified and unsaved, tied to its original file; "Nie" removes it.
TEST_F(FileState, ALeftRecoveryFileIsOfferedBack) {
    const QString folder = dir.filePath(QStringLiteral("dane"));
    const QString original = dir.filePath(QStringLiteral("łąka.xml"));
    QDir().mkpath(folder);
    const QString recovery = QDir(folder).filePath(QStringLiteral("odzysk.xml"));
    TMainForm left(QDate(2026, 12, 14));
    left.start.infoField(&InformacjeOgolne::Temat_projektu)
        .setText(QStringLiteral("Oczyszczalnia na łące"));
    QFile file(recovery);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(project::projectFileBytes(left, original));
    file.close();
    const QString when =
        QFileInfo(recovery).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    window.startRecovery(folder, 3600 * 1000);
    EXPECT_EQ(
        asked,
        QStringList{QStringLiteral("Przywrócić niezapisany projekt z %1 (łąka.xml)?").arg(when)});
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu,
              QStringLiteral("Oczyszczalnia na łące"));
    EXPECT_FALSE(form.projekt.projektZapisany);
    EXPECT_EQ(window.files().lastSaved(), original);
    EXPECT_EQ(title(), kCaption + " - łąka.xml*");
    EXPECT_TRUE(QFile::exists(recovery)); // until saved or the program ends normally
}

TEST_F(FileState, ARecoveryFileNotTakenBackIsRemoved) {
    const QString folder = dir.filePath(QStringLiteral("dane"));
    QDir().mkpath(folder);
    const QString recovery = QDir(folder).filePath(QStringLiteral("odzysk.xml"));
    TMainForm left(QDate(2026, 12, 14));
    left.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Porzucony"));
    QFile file(recovery);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(project::projectFileBytes(left, QString()));
    file.close();

    const QString offer =
        QStringLiteral("Przywrócić niezapisany projekt z %1?")
            .arg(QFileInfo(recovery).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));

    answer = QMessageBox::No;
    window.startRecovery(folder, 3600 * 1000);
    EXPECT_EQ(asked, QStringList{offer});
    EXPECT_FALSE(QFile::exists(recovery));
    EXPECT_TRUE(form.projekt.Informacje_ogolne.Temat_projektu.isEmpty());
    EXPECT_EQ(title(), kCaption);
}

} // namespace
