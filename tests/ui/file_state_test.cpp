// The window and its project file: the title names the file and marks a modified design, "Zapisz"
// writes onto the project's own file and confirms in the status bar, "Zapisz jako" asks, the menu
// lists the recent projects, documents made from stale results ask first, the status bar has one
// message area that follows every edit, and an unsaved design is kept in the recovery file and
// offered back.
#include "../docs/doc_designs.h"
#include "../docs/recording_office.h"
#include "project/project_file.h"
#include "project/project_writer.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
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
    int saveAsked = 0; // how often the save dialog was shown

    void SetUp() override {
        QSettings().remove(QStringLiteral("ostatnieProjekty"));
        WindowFixture::SetUp();
        window.setQuestion([this](const QString& text, QMessageBox::StandardButtons) {
            asked << text;
            return answer;
        });
        window.setFileDialogs([this] { return openPath; },
                              [this] {
                                  ++saveAsked;
                                  return savePath;
                              });
    }
    // The title as the window system gets it ("[*]" already turned into the mark or dropped).
    void TearDown() override {
        window.stopRecovery(); // before the folder goes
        WindowFixture::TearDown();
    }
    std::string title() const { return window.windowHandle()->title().toStdString(); }
    // The one message area of the status bar: the model's status line; the status bar's own
    // temporary message is never used.
    std::string statusMessage() {
        EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
        return find<QLabel>(QStringLiteral("status"))->text().toStdString();
    }
    QAction* action(const QString& text) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }
    // The entries of "Ostatnie projekty" as the menu shows them when it opens.
    QList<QAction*> recentEntries() {
        QMenu* menu = window.recentMenu();
        emit menu->aboutToShow();
        return menu->actions();
    }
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
    EXPECT_TRUE(QString::fromStdString(statusMessage())
                    .endsWith(QStringLiteral("    Zapisano projekt w pliku \"%1\".").arg(savePath)))
        << statusMessage();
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
    window.saveAsCommand();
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
    window.setDesktop([](const QString&) { return true; }, [](const QString&) { return false; },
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
    const std::string said = statusMessage();
    EXPECT_TRUE(QString::fromStdString(said).endsWith(
        QStringLiteral("Kopia niezapisanego projektu nie będzie zapisywana: \"%1\" nie jest "
                       "folderem.")
            .arg(folder)))
        << said;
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

// "Zapisz" (Ctrl+S, the menu, the start page's button) asks for a file only while the project
// belongs to none, then writes onto its file; "Zapisz jako" (Ctrl+Shift+S, the start page's
// button) always asks, and the project then belongs to the new file. A save that fails leaves
// the design unsaved with the Polish reason.
TEST_F(FileState, SaveWritesTheOwnFileAndSaveAsAsks) {
    ASSERT_NE(action(QStringLiteral("&Zapisz")), nullptr);
    ASSERT_NE(action(QStringLiteral("Zapisz &jako…")), nullptr);
    EXPECT_EQ(action(QStringLiteral("&Zapisz"))->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(action(QStringLiteral("Zapisz &jako…"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    const QString first = dir.filePath(QStringLiteral("pierwszy.xml"));
    savePath = first;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveAsked, 1); // a new project asks once
    EXPECT_TRUE(QFile::exists(first));

    const struct {
        const char* name;
        std::function<void()> save;
    } saves[] = {
        {"Ctrl+S", [&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }},
        {"Projekt > Zapisz", [&] { action(QStringLiteral("&Zapisz"))->trigger(); }},
        {"start page",
         [&] { QTest::mouseClick(find<QPushButton>(QStringLiteral("save")), Qt::LeftButton); }},
    };
    int n = 0;
    for (const auto& save : saves) {
        savePath = dir.filePath(QStringLiteral("nie-ten.xml")); // what a dialog would give
        const QByteArray text = QStringLiteral("Szkola %1").arg(++n).toLatin1();
        typeTopic(text.constData());
        ASSERT_FALSE(form.projekt.projektZapisany) << save.name;
        save.save();
        EXPECT_EQ(saveAsked, 1) << save.name;
        EXPECT_TRUE(form.projekt.projektZapisany) << save.name;
        EXPECT_TRUE(readAll(first).contains(text)) << save.name;
        EXPECT_EQ(title(), kCaption + " - pierwszy.xml") << save.name;
        EXPECT_TRUE(QString::fromStdString(statusMessage())
                        .endsWith(QStringLiteral("Zapisano projekt w pliku \"%1\".").arg(first)))
            << save.name << ": " << statusMessage();
        form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QString());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nie-ten.xml"))));

    // "Zapisz jako": the dialog each time; the project is the new file's from then on.
    const QString second = dir.filePath(QStringLiteral("drugi.xml"));
    savePath = second;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(saveAsked, 2);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(title(), kCaption + " - drugi.xml");
    const QString third = dir.filePath(QStringLiteral("trzeci.xml"));
    savePath = third;
    QTest::mouseClick(find<QPushButton>(QStringLiteral("saveAs")), Qt::LeftButton);
    EXPECT_EQ(saveAsked, 3);
    EXPECT_EQ(window.files().lastSaved(), third);
    savePath.clear(); // a cancelled dialog writes nothing
    action(QStringLiteral("Zapisz &jako…"))->trigger();
    EXPECT_EQ(saveAsked, 4);
    EXPECT_EQ(window.files().lastSaved(), third);

    // The own file's folder replaced by a file: the save fails, the design stays unsaved and
    // belongs to its file still.
    typeTopic("Po awarii");
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    savePath = QDir(folder).filePath(QStringLiteral("projekt.xml"));
    action(QStringLiteral("Zapisz &jako…"))->trigger();
    ASSERT_EQ(window.files().lastSaved(), savePath);
    typeTopic(" 2");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(errors.isEmpty());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveAsked, 5); // no dialog: the project has its file
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QDir::toNativeSeparators(savePath)))
        << errors.front().toStdString();
    EXPECT_FALSE(form.projekt.projektZapisany);
    EXPECT_EQ(title(), kCaption + " - projekt.xml*");
    errors.clear();
}

// "Ostatnie projekty" lists the projects saved and opened last, newest first and at most
// eight; a file gone since is shown greyed; an entry opens its project after the question about
// unsaved data, as "&Otwórz" does.
TEST_F(FileState, RecentProjectsAreListedAndOpenFromTheMenu) {
    EXPECT_EQ(recentEntries().size(), 1); // "(brak)"
    EXPECT_FALSE(recentEntries().front()->isEnabled());

    const QString a = dir.filePath(QStringLiteral("a.xml"));
    const QString b = dir.filePath(QStringLiteral("b.xml"));
    typeTopic("Projekt A");
    savePath = a;
    window.saveCommand();
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Projekt B"));
    savePath = b;
    window.saveAsCommand();
    EXPECT_EQ(ui::MainWindow::recentProjects(), (QStringList{b, a}));
    openPath = a;
    window.openCommand();
    EXPECT_EQ(ui::MainWindow::recentProjects(), (QStringList{a, b}));

    QList<QAction*> entries = recentEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->text().contains(QStringLiteral("a.xml")));
    EXPECT_TRUE(entries[1]->text().contains(QStringLiteral("b.xml")));

    // A changed design: the entry asks first; "Anuluj" keeps it, "Nie" opens the project.
    typeTopic(" zmieniony");
    answer = QMessageBox::Cancel;
    entries[1]->trigger();
    EXPECT_EQ(asked, QStringList{starttexts::kUnsavedQuestion});
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Projekt A zmieniony"));
    answer = QMessageBox::No;
    recentEntries()[1]->trigger();
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Projekt B"));
    EXPECT_EQ(window.files().lastSaved(), b);
    EXPECT_EQ(title(), kCaption + " - b.xml");
    EXPECT_EQ(ui::MainWindow::recentProjects(), (QStringList{b, a}));

    // A file removed since: greyed.
    ASSERT_TRUE(QFile::remove(a));
    entries = recentEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());

    // At most eight, the newest first.
    QStringList saved;
    for (int k = 0; k < 10; ++k) {
        savePath = dir.filePath(QStringLiteral("p%1.xml").arg(k));
        window.saveAsCommand();
        saved.prepend(savePath);
    }
    EXPECT_EQ(ui::MainWindow::recentProjects(), saved.mid(0, ui::kRecentProjects));
    EXPECT_EQ(recentEntries().size(), ui::kRecentProjects);
}

// One message area: the status line of the model, over which nothing is drawn. After F9 it
// says the project was recomputed; typing into a field then marks the results out of date and
// drops that message; computing the step again keeps the mark, and only a complete "Przelicz
// wszystko" clears it. The report saved as PDF is confirmed there too.
TEST_F(FileState, StatusBarFollowsEveryEditAfterAComputedResult) {
    const auto visibleLabels = [this] {
        int n = 0;
        for (QLabel* l : window.statusBar()->findChildren<QLabel*>())
            n += l->isVisible() ? 1 : 0;
        return n;
    };
    tv::testing::plantFor(form, "6", false);
    QTest::keyClick(&window, Qt::Key_F9);
    std::string status = statusMessage();
    EXPECT_NE(status.find(kRecalculated.toStdString()), std::string::npos) << status;
    EXPECT_EQ(status.find(kOutOfDate.toStdString()), std::string::npos) << status;

    // Z of the secondary settler typed anew in its field.
    form.pages.show(kTechnologyPage);
    form.technology.secondarySettlerList.selectAndPerform(3);
    auto* z = find<QLineEdit>(QStringLiteral("in100_1"));
    z->setFocus();
    typeOver(QStringLiteral("3.1"));
    status = statusMessage();
    EXPECT_NE(status.find(kOutOfDate.toStdString()), std::string::npos) << status;
    EXPECT_EQ(status.find(kRecalculated.toStdString()), std::string::npos) << status;

    // "Oblicz" of the step: the later steps still hold the old results.
    form.technology.surfaceLoad.pressCompute();
    status = statusMessage();
    EXPECT_NE(status.find(kOutOfDate.toStdString()), std::string::npos) << status;
    action(QStringLiteral("&Przelicz wszystko"))->trigger();
    ASSERT_EQ(statusMessage().find(kOutOfDate.toStdString()), std::string::npos);
    form.pages.show(kTechnologyPage);
    form.technology.secondarySettlerList.selectAndPerform(3);
    z->setFocus();
    typeOver(QStringLiteral("3.2"));

    status = statusMessage();
    EXPECT_NE(status.find(kOutOfDate.toStdString()), std::string::npos) << status;

    // Saved while out of date: both in the one area, nothing drawn over it.
    savePath = dir.filePath(QStringLiteral("stan.xml"));
    window.saveCommand();
    status = statusMessage();
    EXPECT_NE(status.find(kOutOfDate.toStdString()), std::string::npos) << status;
    EXPECT_NE(status.find("Zapisano projekt"), std::string::npos) << status;
    EXPECT_EQ(visibleLabels(), 1);

    action(QStringLiteral("&Przelicz wszystko"))->trigger();
    status = statusMessage();
    EXPECT_EQ(status.find(kOutOfDate.toStdString()), std::string::npos) << status;
    EXPECT_NE(status.find(kRecalculated.toStdString()), std::string::npos) << status;

    // The report as PDF.
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    window.setDocumentDialog([&pdf](const QString&) { return pdf; });
    window.saveReportPdf();
    ASSERT_TRUE(QFile::exists(pdf));
    status = statusMessage();
    EXPECT_TRUE(QString::fromStdString(status).endsWith(
        QStringLiteral("Zapisano raport obliczeń w pliku \"%1\".").arg(pdf)))
        << status;
    EXPECT_EQ(visibleLabels(), 1);
}

// Every question about unsaved data is the one box, asked before any file dialog; "Tak" saves the
// design and then does what was asked: the program ends, a new project starts, the other project
// opens.
TEST_F(FileState, YesSavesAndThenDoesWhatWasAsked) {
    int quits = 0;
    window.setQuitHandler([&quits] { ++quits; });
    QStringList order; // the questions and dialogs in the order they come
    window.setQuestion([&order](const QString& text, QMessageBox::StandardButtons) {
        order << text;
        return QMessageBox::Yes;
    });
    const QString own = dir.filePath(QStringLiteral("osiedle.xml"));
    const QString other = dir.filePath(QStringLiteral("inny.xml"));
    Field& topic = form.start.infoField(&InformacjeOgolne::Temat_projektu);
    topic.setText(QStringLiteral("Inny"));
    {
        QFile file(other); // another project, written without making it the window's own file
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(project::projectFileBytes(form, other));
    }
    window.setFileDialogs(
        [&order, &other] {
            order << QStringLiteral("otwórz");
            return other;
        },
        [&order, &own] {
            order << QStringLiteral("zapisz");
            return own;
        });
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::function<bool()> done;
        QStringList order; // the questions and dialogs, the unsaved-data question first
    };
    const QString question = starttexts::kUnsavedQuestion;
    const Case cases[] = {
        {"Wyjscie Tak",
         [this] {
             form.start.startMenu.selectAndPerform(kWyjscie);
             form.start.exitYes();
         },
         [&quits] { return quits == 1; },
         {question, QStringLiteral("zapisz")}},
        {"Nowy",
         [this] { action(QStringLiteral("&Nowy"))->trigger(); },
         [&topic] { return topic.text().isEmpty(); },
         {question}},
        // A new project has no file yet: its file is asked for (and replacing it agreed to).
        {"Otworz",
         [this] { action(QStringLiteral("&Otwórz"))->trigger(); },
         [&topic] { return topic.text() == QStringLiteral("Inny"); },
         {question, QStringLiteral("zapisz"),
          QStringLiteral("Plik \"%1\" już istnieje. Czy go zastąpić?")
              .arg(QDir::toNativeSeparators(own)),
          QStringLiteral("otwórz")}},
    };
    for (const Case& c : cases) {
        topic.setText(QString::fromUtf8(c.what));
        order.clear();
        c.ask();
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_TRUE(c.done()) << c.what;
        // The design asked about is in its own file.
        QFile saved(own);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_TRUE(saved.readAll().contains(c.what)) << c.what;
    }
}

} // namespace
