#pragma once
// The main window: caption, menu, page tabs, the pages, and the help panel.

#include "calc/main_form.h"
#include "docs/documentation.h"
#include "docs/resource_viewers.h"
#include "docs/word_processor.h"
#include "project/project_file.h"
#include "project/recovery.h"
#include "ui/error_box.h"
#include "ui/resources.h"
#include "ui/scaling.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

class QAbstractButton;
class QMenu;
class QPrinter;
class QScrollArea;
class QStackedWidget;
class QTimer;

namespace tv {
class TMainForm;
class RtfView;
} // namespace tv

namespace tv::ui {

class FlowsPageView;
class TechnologyPageView;
class DocumentsPageView;

inline const QString kWindowCaption =
    QStringLiteral("    T O R V A N E S K I     -     Projektowanie oczyszczalnie ścieków");
inline const QString kStaleResultsQuestion =
    QStringLiteral("Wyniki wymagają przeliczenia. Czy przed utworzeniem dokumentu wykonać "
                   "\"Przelicz wszystko\"?");
// How many projects the menu "Ostatnie projekty" lists.
inline constexpr int kRecentProjects = 8;

class MainWindow : public QMainWindow {
public:
    MainWindow(TMainForm& form, Resources resources, Scale scale, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What ending the program does (by default the event loop ends with exit code 0).
    void setQuitHandler(std::function<void()> handler) { quit_ = std::move(handler); }
    // The file dialogs (standard Qt dialogs by default; an empty path means cancelled).
    void setFileDialogs(std::function<QString()> openPath, std::function<QString()> savePath) {
        askOpenPath_ = std::move(openPath);
        askSavePath_ = std::move(savePath);
    }

    // The questions the window asks (a message box with "Tak", "Nie" and, where given,
    // "Anuluj" by default), answered with one of `buttons`.
    using Question = std::function<QMessageBox::StandardButton(
        const QString& text, QMessageBox::StandardButtons buttons)>;
    void setQuestion(Question ask) { ask_ = std::move(ask); }

    // The recovery file in `folder`: a design left by a program that did not end normally is
    // offered back, and an unsaved design is written there every `intervalMs` milliseconds when
    // it changed. A normal end of the program removes the file. Nothing happens while another
    // running program holds the folder's file.
    void startRecovery(const QString& folder, int intervalMs);
    // The same in the user's data folder (QStandardPaths::AppLocalDataLocation), every minute, or
    // every TORVANESKI_AUTOSAVE_MS milliseconds when that is set (for tests).
    void startRecovery();
    // One round of the timer: the unsaved design written, or the file removed when the design
    // is saved.
    void autosave();
    project::RecoveryFile* recovery() { return recovery_.get(); }
    // The normal end: the recovery file removed and its folder given free.
    void stopRecovery();

    // The word processor the documentation goes to (LibreOffice Writer, reached on first use),
    // and the dialog that asks where to store the documentation or the report as a file.
    void setOffice(std::unique_ptr<docs::WordProcessor> office) { office_ = std::move(office); }
    void setDocumentDialog(std::function<QString(const QString& filter)> ask) {
        askDocumentPath_ = std::move(ask);
    }
    docs::DocumentationPage& documentation() { return documentation_; }
    docs::ResourceViewers& viewers() { return viewers_; }
    // What the desktop is asked for: a file opened in its program, a program started, a print
    // dialog (false when cancelled).
    void setDesktop(docs::DesktopOpener open, docs::ProgramStarter start,
                    std::function<bool(QPrinter&)> printDialog) {
        open_ = std::move(open);
        start_ = std::move(start);
        printDialog_ = std::move(printDialog);
    }
    // The viewers of the documents page.
    void printTable();
    void printInstruction();
    void openModelInstruction();
    void openDrawing();
    void openDrawingFolder();
    void openCalculator();
    // The buttons of the documentation sub-page.
    void generateDocumentation();
    void saveDocumentationAs();
    void saveReportPdf();
    void printReport();

    // "&Nowy": a new project that belongs to no file.
    void newCommand();
    // Asks about unsaved data ("Tak" saves first); false when the designer keeps the design
    // ("Anuluj", or a save that did not happen).
    bool mayLeaveDesign();
    // "&Otwórz", "&Zapisz", "Zapisz &jako…" and the buttons of the start page's "Otwórz" and
    // "Zapisz" pages. "Zapisz" writes onto the project's own file (saved or opened last) without
    // a question; a project that belongs to no file asks for one, as "Zapisz jako" always does.
    void openCommand();
    void saveCommand();
    void saveAsCommand();
    void browseForProject();
    void saveProject();
    void saveProjectAs();
    project::ProjectFiles& files() { return files_; }
    // The projects opened or saved last, newest first (kept in the program's settings), and
    // opening one of them from the menu (asking about unsaved data first, as "&Otwórz" does).
    static QStringList recentProjects();
    void openRecent(const QString& path);
    QMenu* recentMenu() const { return recentMenu_; }

    QAbstractButton* pageTab(int page) const;
    // The help panel and its view, built on first use.
    void ensureHelpPanel();
    QWidget* helpPanel() {
        ensureHelpPanel();
        return helpPanel_;
    }
    RtfView* helpView() {
        ensureHelpPanel();
        return helpView_;
    }
    // The views of a page, built on first use.
    void ensurePage(int page);
    FlowsPageView* flowsView() {
        ensurePage(kFlowsPage);
        return flowsView_;
    }
    DocumentsPageView* documentsView() {
        ensurePage(kDocumentsPage);
        return documentsView_;
    }
    TechnologyPageView* technologyView() {
        ensurePage(kTechnologyPage);
        return technologyView_;
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Esc that no field or panel took closes the help.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window with unsaved data asks, as "&Wyjście" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    QWidget* buildTabs();
    QWidget* buildHelpPanel(QWidget* parent);
    docs::WordProcessor& office();
    docs::DocumentationInput documentationInput() const;
    void placeHelpPanel();
    // After each action: whether the design still matches its file, the status line, the title.
    void followFileState();
    // After each action: a focus that went off the shown page (its widget hidden with a step or a
    // page) goes to the page's first field, else its first button.
    void keepFocusOnPage();
    // The caption, the project's file name and the mark of a modified design.
    void updateTitle();
    // Writes the project to `path` and confirms in the status bar.
    void saveTo(const QString& path);
    // The file the design belongs to now goes first in the list of recent projects.
    void rememberRecent();
    // The entries of "Ostatnie projekty", built anew each time the menu opens.
    void fillRecentMenu();
    // Before the documentation or the report is made from results that are out of date: asks
    // whether to run "Przelicz wszystko" first; false when the designer cancels, or when the run
    // waits for an answer on the flows page.
    bool resultsReadyForDocument();

    TMainForm& form_;
    Resources resources_;
    Scale scale_;
    std::function<void()> quit_;
    std::function<QString()> askOpenPath_;
    std::function<QString()> askSavePath_;
    project::ProjectFiles files_;
    std::function<QString(const QString&)> askDocumentPath_;
    std::unique_ptr<docs::WordProcessor> office_;
    docs::DocumentationPage documentation_;
    docs::ResourceViewers viewers_;
    docs::DesktopOpener open_;
    docs::ProgramStarter start_;
    std::function<bool(QPrinter&)> printDialog_;
    Question ask_;
    std::unique_ptr<project::RecoveryFile> recovery_;
    QTimer* autosaveTimer_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QList<QAbstractButton*> tabs_;
    QWidget* helpPanel_ = nullptr;
    RtfView* helpView_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    FlowsPageView* flowsView_ = nullptr;
    TechnologyPageView* technologyView_ = nullptr;
    DocumentsPageView* documentsView_ = nullptr;
};

} // namespace tv::ui
