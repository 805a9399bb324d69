#include "ui/documents_page_view.h"

#include "core/errors.h"
#include "ui/binding.h"
#include "ui/error_box.h"
#include "ui/html_view.h"
#include "ui/page_kit.h"
#include "ui/wmf_view.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

QPushButton* actionButton(const QString& text, const std::function<void()>& action, QWidget* parent,
                          const QString& hint = {}) {
    QPushButton* b = button(text, hint, parent);
    QObject::connect(b, &QPushButton::clicked, b, [action] { action(); });
    return b;
}

// A page of the resource folder in the browser, or the error page naming what was asked for.
void follow(Label& page, const Field& name, HtmlView* view) {
    tv::ui::follow(page, view, [&page, &name, view] {
        if (page.text().isEmpty())
            view->showMissing(name.text());
        else
            view->showPage(page.text());
    });
}

} // namespace

DocumentsPageView::DocumentsPageView(TMainForm& form, docs::DocumentationPage& page,
                                     docs::ResourceViewers& viewers, DocumentsActions actions,
                                     const Scale& scale, QWidget* parent)
    : QWidget(parent), viewers_(viewers) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    stack_ = new QStackedWidget(this);
    const char* const captions[] = {"   Dokumentacja   ", "          Instrukcje         ",
                                    "        Rysunki         ", "          Tabele          "};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(captions[k]), this);
        b->setFlat(true);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        connect(b, &QPushButton::clicked, this, [this, k] { showSubPage(k); });
        subPageButtons_ << b;
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addLayout(bar);
    stack_->addWidget(documentationPage(page, actions, scale));
    stack_->addWidget(instructionsPage(viewers, actions));
    stack_->addWidget(drawingsPage(form, viewers, actions));
    stack_->addWidget(tablesPage(viewers, actions));
    layout->addWidget(stack_, 1);
    showSubPage(kDocumentationSubPage);
}

void DocumentsPageView::showEvent(QShowEvent* event) {
    viewers_.followModel();
    QWidget::showEvent(event);
}

void DocumentsPageView::showSubPage(int k) {
    stack_->setCurrentIndex(k);
    subPageButtons_[k]->setChecked(true);
}

QWidget* DocumentsPageView::documentationPage(docs::DocumentationPage& page,
                                              const DocumentsActions& actions, const Scale& scale) {
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(heading(QStringLiteral("Dokumentacja techniczna"), scale, widget));
    layout->addWidget(new QLabel(
        QStringLiteral("Dokumentacja powstaje w edytorze tekstu LibreOffice Writer z szablonu "
                       "dobranego modelu oczyszczalni."),
        widget));
    auto* row = new QHBoxLayout;
    generate_ =
        actionButton(QStringLiteral("Generuj dokumentację techniczną"), actions.generate, widget,
                     QStringLiteral("Tworzy dokument w edytorze tekstu i wpisuje do niego "
                                    "wyniki projektu"));
    row->addWidget(generate_);
    row->addWidget(actionButton(QStringLiteral("Zapisz dokumentację jako plik ..."), actions.saveAs,
                                widget,
                                QStringLiteral("Zapisuje dokumentację bez otwierania edytora: "
                                               "ODT, DOCX lub PDF")));
    row->addStretch();
    layout->addLayout(row);

    auto* status = new QLabel(widget);
    bind(page.status, status);
    layout->addWidget(status);
    progress_ = new QProgressBar(widget);
    progress_->setRange(0, docs::DocumentationPage::kProgressMax);
    progress_->setMaximumWidth(scale.px(400));
    bind(page.progressBar, progress_);
    page.onProgress = [this, &page] {
        progress_->setValue(page.progress);
        progress_->repaint(); // the run does not return to the event loop until it ends
    };
    layout->addWidget(progress_);
    auto* instruction = new QHBoxLayout;
    instruction->addWidget(
        actionButton(QStringLiteral("Otówrz instukcję monatażu dla wybranego modelu"),
                     actions.modelInstruction, widget));
    instruction->addStretch();
    layout->addLayout(instruction);

    layout->addSpacing(scale.px(16));
    layout->addWidget(heading(QStringLiteral("Raport obliczeń"), scale, widget));
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(
        actionButton(QStringLiteral("Zapisz raport obliczeń (PDF) ..."), actions.reportPdf, widget,
                     QStringLiteral("Wszystkie kroki obliczeń ze wzorami, danymi i "
                                    "wynikami")));
    reportRow->addWidget(
        actionButton(QStringLiteral("Drukuj raport obliczeń ..."), actions.reportPrint, widget));
    reportRow->addStretch();
    layout->addLayout(reportRow);
    layout->addStretch();
    return widget;
}

QWidget* DocumentsPageView::instructionsPage(docs::ResourceViewers& viewers,
                                             const DocumentsActions& actions) {
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    auto* row = new QHBoxLayout;
    auto* list = new QComboBox(widget);
    list->setObjectName(QStringLiteral("instructionList"));
    list->addItems(docs::ResourceViewers::kInstructions);
    list->setMinimumContentsLength(36);
    bind(viewers.instructionText, list);
    row->addWidget(list);
    row->addWidget(actionButton(QStringLiteral("Drukuj"), actions.printInstruction, widget));
    row->addStretch();
    layout->addLayout(row);
    instructions_ = new HtmlView(widget);
    follow(viewers.instructionPage, viewers.instructionText, instructions_);
    layout->addWidget(instructions_, 1);
    return widget;
}

QWidget* DocumentsPageView::drawingsPage(TMainForm& form, docs::ResourceViewers& viewers,
                                         const DocumentsActions& actions) {
    auto* widget = new QWidget(this);
    auto* layout = new QHBoxLayout(widget);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Wybierz rysunek"), widget));
    auto* list = new QComboBox(widget);
    list->setObjectName(QStringLiteral("drawingList"));
    bind(viewers.drawings, list);
    // The list names the drawings by their models; the hint names the file.
    for (int k = 0; k < list->count() && k < docs::ResourceViewers::kDrawings.size(); ++k)
        list->setItemData(k, docs::ResourceViewers::kDrawings[k], Qt::ToolTipRole);
    side->addWidget(list);
    side->addWidget(new QLabel(QStringLiteral("Otwórz jako"), widget));
    auto* as = new QComboBox(widget);
    as->setObjectName(QStringLiteral("openAs"));
    bind(viewers.openAs, as);
    side->addWidget(as);
    QPushButton* open = actionButton(QStringLiteral("Otwórz"), actions.openDrawing, widget);
    open->setObjectName(QStringLiteral("openDrawing"));
    side->addWidget(open);
    // "Otwórz" can do nothing until a format is chosen: disabled, and its hint says why.
    tv::ui::follow(viewers.openRefusal, open, [open, &viewers] {
        const QString& refusal = viewers.openRefusal.text();
        open->setEnabled(refusal.isEmpty());
        open->setToolTip(refusal.isEmpty() ? QStringLiteral("Otwiera rysunek w programie systemu")
                                           : refusal);
    });
    auto* noViewer = new QLabel(widget);
    noViewer->setObjectName(QStringLiteral("noViewer"));
    noViewer->setWordWrap(true);
    noViewer->setStyleSheet(QStringLiteral("color: #a00000;"));
    bind(viewers.noViewer, noViewer);
    side->addWidget(noViewer);
    QPushButton* folder = actionButton(QStringLiteral("Otwórz folder"), actions.openDrawingFolder,
                                       widget, QStringLiteral("Otwiera folder z plikiem rysunku"));
    folder->setObjectName(QStringLiteral("openDrawingFolder"));
    bind(viewers.openFolderOffer, folder);
    side->addWidget(folder);
    auto* sheet = new QFrame(widget);
    sheet->setFrameShape(QFrame::StyledPanel);
    auto* sheetLayout = new QVBoxLayout(sheet);
    for (Label& line : form.modelSheet.lines) {
        auto* l = new QLabel(sheet);
        bind(line, l);
        sheetLayout->addWidget(l);
    }
    side->addSpacing(12);
    side->addWidget(sheet);
    side->addStretch();
    layout->addLayout(side);

    auto* area = new QScrollArea(widget);
    area->setWidgetResizable(true);
    drawing_ = new WmfView(area);
    area->setWidget(drawing_);
    tv::ui::follow(viewers.drawingPath, drawing_, [this, &viewers] {
        if (viewers.drawingPath.text().isEmpty())
            drawing_->clear();
        else
            guarded([&] { drawing_->loadFile(viewers.drawingPath.text()); });
    });
    layout->addWidget(area, 1);
    return widget;
}

QWidget* DocumentsPageView::tablesPage(docs::ResourceViewers& viewers,
                                       const DocumentsActions& actions) {
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Wybierz tabelę"), widget));
    auto* list = new QComboBox(widget);
    list->setObjectName(QStringLiteral("tableList"));
    list->addItems(docs::ResourceViewers::kTables);
    list->setMinimumContentsLength(30);
    bind(viewers.tableText, list);
    row->addWidget(list);
    row->addWidget(actionButton(QStringLiteral("Drukuj"), actions.printTable, widget));
    row->addStretch();
    layout->addLayout(row);
    tables_ = new HtmlView(widget);
    follow(viewers.tablePage, viewers.tableText, tables_);
    layout->addWidget(tables_, 1);
    return widget;
}

} // namespace tv::ui
