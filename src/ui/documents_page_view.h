#pragma once
// The page "Dokumenty": its sub-page buttons and the sub-page "   Dokumentacja   " with the
// generation of the technical documentation with its label and progress bar, and the
// calculation report.

#include "calc/main_form.h"
#include "docs/documentation.h"
#include "ui/scaling.h"

#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;

namespace tv::ui {

struct DocumentsActions {
    std::function<void()> generate; // "Generuj dokumentację techniczną"
    std::function<void()> saveAs;   // the documentation stored as a file, without the office
    std::function<void()> reportPdf;
    std::function<void()> reportPrint;
};

class DocumentsPageView : public QWidget {
public:
    DocumentsPageView(docs::DocumentationPage& page, DocumentsActions actions, const Scale& scale,
                      QWidget* parent = nullptr);

    QPushButton* generateButton() const { return generate_; }
    QProgressBar* progressBar() const { return progress_; }

private:
    QPushButton* generate_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

} // namespace tv::ui
