#include "ui/main_window.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "ui/binding.h"
#include "ui/document_zoom.h"
#include "ui/error_box.h"
#include "ui/flows_page_view.h"
#include "ui/page_kit.h"
#include "ui/pollutants_page_view.h"
#include "ui/rtf_view.h"
#include "ui/sludge_page_view.h"
#include "ui/start_page_view.h"
#include "ui/technology_page_view.h"

#include "docs/libreoffice_writer.h"
#include "report/calculation_report.h"
#include "ui/documents_page_view.h"
#include "ui/html_view.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

const char* const kPageNames[kPageCount] = {
    "    Start     ",     "Dobór oczyszczalni", " Zanieczyszczenia ", "Obliczenia technologiczne",
    "Gospodarka osadowa", "Usuwanie fosforu",   "Dokumenty",
};

} // namespace

MainWindow::MainWindow(TMainForm& form, Resources resources, Scale scale, QWidget* parent)
    : QMainWindow(parent), form_(form), resources_(std::move(resources)), scale_(scale),
      quit_([] { QCoreApplication::exit(0); }), files_(form), viewers_(form, resources_.dir()) {
    open_ = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    start_ = [](const QString& program) {
        const QString exe = QStandardPaths::findExecutable(program);
        return !exe.isEmpty() && QProcess::startDetached(exe, {});
    };
    printDialog_ = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    askOpenPath_ = [this] {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("XML files (*.xml)"));
        dialog.setDefaultSuffix(QStringLiteral("xml"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    askSavePath_ = [this] {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("XML files (*.xml)"));
        dialog.setDefaultSuffix(QStringLiteral("xml"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, not for our own file
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    askDocumentPath_ = [this](const QString& filter) {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        // The extension follows the chosen filter when none is typed.
        const auto suffix = [&dialog] {
            const QString f = dialog.selectedNameFilter();
            const qsizetype dot = f.indexOf(QStringLiteral("*."));
            dialog.setDefaultSuffix(f.mid(dot + 2, f.indexOf(QLatin1Char(')'), dot) - dot - 2));
        };
        suffix();
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, suffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ask_ = [this](const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(QMessageBox::Question, kApplicationTitle, text, buttons, this);
        const std::pair<QMessageBox::StandardButton, const char*> names[] = {
            {QMessageBox::Yes, "Tak"}, {QMessageBox::No, "Nie"}, {QMessageBox::Cancel, "Anuluj"}};
        for (const auto& [which, name] : names)
            if (QAbstractButton* b = box.button(which))
                b->setText(QString::fromUtf8(name));
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    documentation_.message = [this](const QString& text) {
        QMessageBox::information(this, kApplicationTitle, text);
    };
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(scale_.pt(8));
    // Menus, dialogs and message boxes are windows of their own: they take the application's font.
    QApplication::setFont(base);
    setFont(base);
    setDocumentFontScale(scale_.factor());
    setErrorParent(this);
    buildMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(scale_.px(4), scale_.px(4), scale_.px(4), scale_.px(4));
    layout->addWidget(buildTabs());

    // Each page's views are built when the page is first shown: the models hold the state, so a
    // view built later shows the same as one built at start.
    pages_ = new QStackedWidget;
    for (int page = 0; page < kPageCount; ++page) {
        auto* holder = new QWidget;
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        pages_->addWidget(holder);
    }

    scroll_ = new QScrollArea(central);
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setFocusPolicy(Qt::NoFocus); // the focus is on the page's fields, never the frame
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A click on the window's scroll bars or on a page's background leaves the focus where it
    // is: an open reference table stays open while the designer scrolls.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(pages_);
    layout->addWidget(scroll_, 1);
    setCentralWidget(central);
    // The help panel is built the first time it is shown.
    follow(form_.helpPanel, this, [this] {
        if (form_.helpPanel.visible())
            ensureHelpPanel();
        if (helpPanel_)
            helpPanel_->setVisible(form_.helpPanel.visible());
    });
    follow(
        form_.helpLoad, this,
        [this] {
            ensureHelpPanel();
            helpPanel_->raise();
            helpView_->loadFile(resources_.path(form_.helpText.text()));
        },
        false);

    follow(form_.pages, pages_, [this] {
        const int page = form_.pages.current();
        if (page >= 0) {
            ensurePage(page);
            pages_->setCurrentIndex(page);
        }
        for (int k = 0; k < tabs_.size(); ++k)
            tabs_[k]->setChecked(k == page);
    });
    follow(
        form_.scrollTop, scroll_,
        [this] {
            scroll_->verticalScrollBar()->setValue(0);
            scroll_->horizontalScrollBar()->setValue(0);
        },
        false);
    // The exit panel's "Tak" ends the program the way closing the window does: unsaved data is
    // asked about in the one question box first.
    follow(
        form_.start.quit, this,
        [this] {
            if (mayLeaveDesign())
                quit_();
        },
        false);

    auto* status = new QLabel(statusBar());
    status->setObjectName(QStringLiteral("status"));
    bind(form_.status, status);
    statusBar()->addWidget(status, 1);
    setAfterAction([this] {
        followFileState();
        keepFocusOnPage();
    });
    // The design as the window starts is the new project's.
    files_.startNew();
    updateTitle();
}

void MainWindow::followFileState() {
    files_.noteChanges();
    form_.refreshStatus();
    viewers_.followModel();
    updateTitle();
    // A design that matches its file needs no copy.
    if (recovery_ && !files_.modified())
        recovery_->remove();
}

void MainWindow::keepFocusOnPage() {
    if (!isActiveWindow())
        return;
    QWidget* page = pages_->currentWidget();
    QWidget* focus = QApplication::focusWidget();
    const bool onPage = focus && focus->isVisible() && page && page->isAncestorOf(focus);
    const bool inHelp = focus && helpPanel_ && helpPanel_->isAncestorOf(focus);
    // A dialog or another window keeps its focus.
    if (onPage || inHelp || (focus && focus->window() != this))
        return;
    if (page)
        if (QWidget* first = firstInput(page))
            first->setFocus(Qt::OtherFocusReason);
}

void MainWindow::updateTitle() {
    const QString& file = files_.lastSaved();
    QString title = kWindowCaption;
    if (!file.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(file).fileName();
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowFilePath(file);
    setWindowModified(files_.modified());
}

void MainWindow::startRecovery(const QString& folder, int intervalMs) {
    recovery_ = std::make_unique<project::RecoveryFile>(folder);
    if (!recovery_->acquire()) {
        form_.showMessage(recovery_->problem());
        recovery_.reset();
        return;
    }
    if (recovery_->exists()) {
        if (ask_(recovery_->offerText(), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            guarded([this] {
                files_.restore(recovery_->path(), recovery_->originalFile());
                form_.showProjectTab(kInformacjaTab);
            });
        } else {
            recovery_->remove();
        }
        followFileState();
    }
    if (!autosaveTimer_) {
        autosaveTimer_ = new QTimer(this);
        connect(autosaveTimer_, &QTimer::timeout, this, [this] { autosave(); });
    }
    autosaveTimer_->start(intervalMs);
}

void MainWindow::startRecovery() {
    bool given = false;
    const int interval = qEnvironmentVariableIntValue("TORVANESKI_AUTOSAVE_MS", &given);
    startRecovery(project::recoveryFolder(), given && interval > 0 ? interval : 60 * 1000);
}

void MainWindow::stopRecovery() {
    if (autosaveTimer_)
        autosaveTimer_->stop();
    if (recovery_)
        recovery_->remove();
    recovery_.reset();
}

void MainWindow::autosave() {
    if (!recovery_)
        return;
    const QByteArray bytes = files_.currentBytes();
    if (bytes == files_.baseline()) {
        recovery_->remove();
        return;
    }
    try {
        recovery_->write(bytes);
    } catch (const DesignError& e) {
        // Not worth a message box every minute: the status bar tells.
        form_.showMessage(e.message());
    }
}

void MainWindow::buildMenu() {
    const auto add = [this](QMenu* menu, const QString& text, QKeySequence key,
                            std::function<void()> action) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [action] { guarded(action); });
        return a;
    };
    QMenu* projekt = menuBar()->addMenu(QStringLiteral("&Projekt"));
    add(projekt, QStringLiteral("&Nowy"), QKeySequence::New, [this] { newCommand(); });
    add(projekt, QStringLiteral("&Otwórz"), QKeySequence::Open, [this] { openCommand(); });
    add(projekt, QStringLiteral("&Zapisz"), QKeySequence::Save, [this] { saveCommand(); });
    // Ctrl+Shift+S where the platform names no key for "save as".
    const QKeySequence saveAs = QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty()
                                    ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
                                    : QKeySequence(QKeySequence::SaveAs);
    add(projekt, QStringLiteral("Zapisz &jako…"), saveAs, [this] { saveAsCommand(); });
    recentMenu_ = projekt->addMenu(QStringLiteral("Ostatnie p&rojekty"));
    recentMenu_->setObjectName(QStringLiteral("recentProjects"));
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    fillRecentMenu();
    projekt->addSeparator();
    // Ctrl+Q where the platform names no key for quitting.
    const QKeySequence quit = QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                                  ? QKeySequence(Qt::CTRL | Qt::Key_Q)
                                  : QKeySequence(QKeySequence::Quit);
    add(projekt, QStringLiteral("&Wyjście"), quit, [this] { form_.exitCommand(); });
    QMenu* obliczenia = menuBar()->addMenu(QStringLiteral("&Obliczenia"));
    add(obliczenia, QStringLiteral("&Przelicz wszystko"), QKeySequence(Qt::Key_F9),
        [this] { form_.recalculateAll(); });
    add(obliczenia, QStringLiteral("&Kalkulator"), {}, [this] { openCalculator(); });
    QMenu* dokumentacja = menuBar()->addMenu(QStringLiteral("&Dokumentacja"));
    add(dokumentacja, QStringLiteral("&Generuj dokumentację"), {}, [this] {
        form_.showPage(kDocumentsPage);
        documentsView()->showSubPage(kDocumentationSubPage);
    });
    QMenu* pomoc = menuBar()->addMenu(QStringLiteral("&Pomoc"));
    add(pomoc, QStringLiteral("&Pomoc"), QKeySequence::HelpContents,
        [this] { form_.toggleHelp(); });
    add(pomoc, QStringLiteral("&O programie ..."), {}, [this] { form_.about(); });
}

QWidget* MainWindow::buildTabs() {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(scale_.px(2));
    auto* group = new QButtonGroup(bar);
    group->setExclusive(true);
    const int perRow = 4;
    for (int page = 0; page < kPageCount; ++page) {
        auto* tab = new QToolButton(bar);
        tab->setText(QString::fromUtf8(kPageNames[page]));
        tab->setAutoRaise(true); // flat, highlighted under the mouse
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus); // the keyboard stays on the step
        tab->setMinimumWidth(scale_.px(170));
        tab->setMinimumHeight(scale_.px(24));
        group->addButton(tab, page);
        onClick(tab, [this, page] { form_.changePage(page); });
        grid->addWidget(tab, page / perRow, page % perRow);
        tabs_.append(tab);
    }
    bind(form_.phosphorusTab, tabs_[kPhosphorusPage]);
    layout->addLayout(grid);
    layout->addStretch();

    auto* help = new QToolButton(bar);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setText(QStringLiteral("?"));
    help->setToolTip(QStringLiteral("Wyswietla pomoc do programu"));
    help->setCursor(Qt::WhatsThisCursor);
    help->setFocusPolicy(Qt::NoFocus); // F1 is its key; Tab and the focus stay on the page
    help->setMinimumSize(scale_.px(28), scale_.px(28));
    onClick(help, [this] { form_.toggleHelp(); });
    layout->addWidget(help, 0, Qt::AlignTop);
    return bar;
}

void MainWindow::ensureHelpPanel() {
    if (helpPanel_)
        return;
    helpPanel_ = buildHelpPanel(centralWidget());
    placeHelpPanel();
}

QWidget* MainWindow::buildHelpPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("helpPanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("Pomoc"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* tabs = new QTabWidget(panel);
    helpView_ = new RtfView(tabs);
    helpView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tabs->addTab(helpView_, QStringLiteral("     Pomoc      "));
    layout->addWidget(tabs, 1);
    QPushButton* close = button(QStringLiteral("Zamknij"), {}, panel);
    onClick(close, [this] { form_.closeHelp(); });
    layout->addWidget(close, 0, Qt::AlignRight);
    return panel;
}

void MainWindow::placeHelpPanel() {
    if (!helpPanel_ || !centralWidget())
        return;
    const QRect area = centralWidget()->rect();
    const int width = std::min(area.width(), scale_.px(480));
    helpPanel_->setGeometry(area.right() - width - scale_.px(8), scale_.px(40), width,
                            std::max(scale_.px(200), area.height() - scale_.px(60)));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        form_.helpPanel.visible()) {
        form_.closeHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeHelpPanel();
}

// The widgets' own destruction still sends focus events: the hook must not reach this window then.
MainWindow::~MainWindow() {
    setAfterAction({});
    // The program ends normally: what was not saved was given up.
    stopRecovery();
    // The documents page shows models this window owns: its widgets go before those models.
    delete documentsView_;
}

void MainWindow::ensurePage(int page) {
    QWidget* holder = pages_->widget(page);
    if (!holder || !holder->layout()->isEmpty())
        return;
    QWidget* view = nullptr;
    switch (page) {
    case kStartPage:
        view =
            new StartPageView(form_.start, resources_, scale_,
                              {[this] { form_.goToCalculations(); }, [this] { browseForProject(); },
                               [this] { saveProject(); }, [this] { saveProjectAs(); }});
        break;
    case kFlowsPage:
        view = flowsView_ = new FlowsPageView(form_.flows, resources_, scale_);
        break;
    case kPollutantsPage:
        view = new PollutantsPageView(form_.pollutants, scale_);
        break;
    case kTechnologyPage:
        view = technologyView_ = new TechnologyPageView(form_.technology, resources_, scale_);
        break;
    case kSludgePage:
        view = new SludgePageView(form_.sludge, resources_, scale_);
        break;
    case kPhosphorusPage:
        view = new PhosphorusPageView(form_.phosphorus, scale_);
        break;
    case kDocumentsPage:
        view = documentsView_ = new DocumentsPageView(
            form_, documentation_, viewers_,
            {[this] { generateDocumentation(); }, [this] { saveDocumentationAs(); },
             [this] { saveReportPdf(); }, [this] { printReport(); },
             [this] { openModelInstruction(); }, [this] { printInstruction(); },
             [this] { printTable(); }, [this] { openDrawing(); }, [this] { openDrawingFolder(); }},
            scale_);
        break;
    default:
        return;
    }
    holder->layout()->addWidget(view);
}

bool MainWindow::mayLeaveDesign() {
    // Nothing to lose: the design is as saved, as opened, or as the new project started.
    files_.noteChanges();
    if (form_.projekt.projektZapisany || !files_.modified())
        return true;
    switch (ask_(starttexts::kUnsavedQuestion,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        guarded([this] { saveCommand(); });
        return form_.projekt.projektZapisany; // a cancelled or failed save keeps the design
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::browseForProject() {
    // Another project takes the window's place: the design shown is saved or let go first,
    // before the file is chosen.
    if (!mayLeaveDesign())
        return;
    const QString path = askOpenPath_();
    files_.browse(path);
    if (!path.isEmpty())
        rememberRecent();
    followFileState();
}

void MainWindow::newCommand() {
    if (!mayLeaveDesign())
        return;
    form_.newProject();
    files_.startNew();
    followFileState();
}

void MainWindow::openCommand() {
    browseForProject();
    form_.showProjectTab(kOtworzTab);
}

void MainWindow::saveProject() {
    // The project's own file (saved or opened last) is replaced without a question.
    if (files_.lastSaved().isEmpty())
        saveProjectAs();
    else
        saveTo(files_.lastSaved());
}

void MainWindow::saveProjectAs() {
    const QString path = askSavePath_();
    if (path.isEmpty())
        return;
    // Another existing file is replaced only when the designer agrees; the own file needs no
    // question.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(path) && absolute != files_.lastSaved() &&
        ask_(QStringLiteral("Plik \"%1\" już istnieje. Czy go zastąpić?")
                 .arg(QDir::toNativeSeparators(path)),
             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    saveTo(path);
}

void MainWindow::saveTo(const QString& path) {
    files_.save(path); // a failure raises, and the design stays unsaved
    if (recovery_)
        recovery_->remove();
    rememberRecent();
    updateTitle();
    form_.showMessage(QStringLiteral("Zapisano projekt w pliku \"%1\".")
                          .arg(QDir::toNativeSeparators(files_.lastSaved())));
}

void MainWindow::saveCommand() {
    form_.showProjectTab(kZapiszTab);
    saveProject();
}

void MainWindow::saveAsCommand() {
    form_.showProjectTab(kZapiszTab);
    saveProjectAs();
}

namespace {
const QString kRecentKey = QStringLiteral("ostatnieProjekty");
} // namespace

QStringList MainWindow::recentProjects() {
    return QSettings().value(kRecentKey).toStringList();
}

void MainWindow::rememberRecent() {
    const QString path = files_.lastSaved();
    if (path.isEmpty())
        return;
    QStringList list = recentProjects();
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentProjects)
        list.removeLast();
    QSettings settings;
    settings.setValue(kRecentKey, list);
    settings.sync();
    fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
    if (!recentMenu_)
        return;
    recentMenu_->clear();
    const QStringList list = recentProjects();
    int number = 0;
    for (const QString& path : list) {
        ++number;
        const QString name = QFileInfo(path).fileName();
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1  %2    (%3)")
                                                .arg(number)
                                                .arg(name, QDir::toNativeSeparators(path)));
        a->setData(path);
        // A file gone since stays listed, greyed, until newer projects push it out.
        a->setEnabled(QFileInfo(path).isFile());
        connect(a, &QAction::triggered, this, [this, path] { guarded([&] { openRecent(path); }); });
    }
    if (list.isEmpty())
        recentMenu_->addAction(QStringLiteral("(brak)"))->setEnabled(false);
}

void MainWindow::openRecent(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw DesignError(QStringLiteral("Nie ma już pliku projektu \"%1\".")
                              .arg(QDir::toNativeSeparators(path)));
    // Another project takes the window's place: the design shown is saved or let go first.
    if (!mayLeaveDesign())
        return;
    files_.browse(path);
    form_.showProjectTab(kOtworzTab);
    rememberRecent();
    followFileState();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayLeaveDesign())
        event->accept();
    else
        event->ignore();
}

QAbstractButton* MainWindow::pageTab(int page) const {
    return tabs_.value(page);
}

docs::WordProcessor& MainWindow::office() {
    if (!office_)
        office_ = std::make_unique<docs::LibreOfficeWriter>();
    return *office_;
}

docs::DocumentationInput MainWindow::documentationInput() const {
    docs::DocumentationInput input;
    input.resourceDir = resources_.dir();
    return input;
}

bool MainWindow::resultsReadyForDocument() {
    if (!form_.resultsOutOfDate())
        return true;
    switch (ask_(kStaleResultsQuestion, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        form_.recalculateAll();
        // A run that waits for the chamber answer on the flows page has not finished yet.
        return !form_.projekt.przeliczanie;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::generateDocumentation() {
    guarded([this] {
        if (!resultsReadyForDocument())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            documentation_.generate(form_, office(), documentationInput());
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    });
}

void MainWindow::saveDocumentationAs() {
    bool ready = false;
    guarded([this, &ready] { ready = resultsReadyForDocument(); });
    if (!ready)
        return;
    const QString path = askDocumentPath_(
        QStringLiteral("Dokument ODF (*.odt);;Dokument Word (*.docx);;Dokument PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    guarded([this, &path] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            documentation_.generateInto(form_, office(), documentationInput(), path);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    });
}

void MainWindow::printTable() {
    HtmlView* view = documentsView()->tablesView();
    if (view->page().isEmpty()) {
        reportError(QStringLiteral("Nie wczytano żadnej tabeli do wydruku. Proszę wybrać tabelę "
                                   "z listy."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (printDialog_(printer))
        view->document()->print(&printer);
}

void MainWindow::printInstruction() {
    guarded([this] { viewers_.printInstruction(office()); });
}

void MainWindow::openModelInstruction() {
    guarded([this] { viewers_.openModelInstruction(office()); });
}

void MainWindow::openDrawing() {
    guarded([this] { viewers_.openDrawingFile(open_); });
}

void MainWindow::openDrawingFolder() {
    guarded([this] { viewers_.openDrawingFolder(open_); });
}

void MainWindow::openCalculator() {
    guarded([this] { docs::ResourceViewers::openCalculator(start_); });
}

void MainWindow::saveReportPdf() {
    bool ready = false;
    guarded([this, &ready] { ready = resultsReadyForDocument(); });
    if (!ready)
        return;
    const QString path = askDocumentPath_(QStringLiteral("Dokument PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    guarded([this, &path] {
        report::writeReportPdf(form_, path);
        form_.showMessage(QStringLiteral("Zapisano raport obliczeń w pliku \"%1\".")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    });
}

void MainWindow::printReport() {
    bool ready = false;
    guarded([this, &ready] { ready = resultsReadyForDocument(); });
    if (!ready)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (printDialog_(printer))
        guarded([this, &printer] { report::printReport(form_, printer); });
}

} // namespace tv::ui
