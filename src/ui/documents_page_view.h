#pragma once
// The page "Dokumenty": four sub-pages chosen by buttons. "   Dokumentacja   " generates the
// technical documentation (label and progress bar), opens the chosen model's installation
// instruction and makes the calculation report; "          Instrukcje         " and
// "          Tabele          " show a page of the resource folder with "Drukuj";
// "        Rysunki         " shows a drawing and opens it in the desktop's program.

#include "calc/main_form.h"
#include "docs/documentation.h"
#include "docs/resource_viewers.h"
#include "ui/scaling.h"

#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tv {
class WmfView;
}

namespace tv::ui {

class HtmlView;

struct DocumentsActions {
    std::function<void()> generate; // "Generuj dokumentację techniczną"
    std::function<void()> saveAs;   // the documentation stored as a file, without the office
    std::function<void()> reportPdf;
    std::function<void()> reportPrint;
    std::function<void()> modelInstruction;
    std::function<void()> printInstruction;
    std::function<void()> printTable;
    std::function<void()> openDrawing;
    std::function<void()> openDrawingFolder; // "Otwórz folder" when no program opens the drawing
};

enum DocumentsSubPage {
    kDocumentationSubPage = 0,
    kInstructionsSubPage,
    kDrawingsSubPage,
    kTablesSubPage
};

class DocumentsPageView : public QWidget {
public:
    DocumentsPageView(TMainForm& form, docs::DocumentationPage& page,
                      docs::ResourceViewers& viewers, DocumentsActions actions, const Scale& scale,
                      QWidget* parent = nullptr);

    void showSubPage(int k);
    QPushButton* generateButton() const { return generate_; }
    QProgressBar* progressBar() const { return progress_; }
    HtmlView* tablesView() const { return tables_; }
    HtmlView* instructionsView() const { return instructions_; }
    WmfView* drawingView() const { return drawing_; }

protected:
    // The drawings and the instruction follow a model chosen while the page was hidden.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* documentationPage(docs::DocumentationPage& page, const DocumentsActions& actions,
                               const Scale& scale);
    QWidget* instructionsPage(docs::ResourceViewers& viewers, const DocumentsActions& actions);
    QWidget* drawingsPage(TMainForm& form, docs::ResourceViewers& viewers,
                          const DocumentsActions& actions);
    QWidget* tablesPage(docs::ResourceViewers& viewers, const DocumentsActions& actions);

    docs::ResourceViewers& viewers_;
    QStackedWidget* stack_ = nullptr;
    QList<QPushButton*> subPageButtons_;
    QPushButton* generate_ = nullptr;
    QProgressBar* progress_ = nullptr;
    HtmlView* tables_ = nullptr;
    HtmlView* instructions_ = nullptr;
    WmfView* drawing_ = nullptr;
};

} // namespace tv::ui
