#include "ui/documents_page_view.h"

#include "ui/binding.h"
#include "ui/page_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::ui {

DocumentsPageView::DocumentsPageView(docs::DocumentationPage& page, DocumentsActions actions,
                                     const Scale& scale, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);

    // The sub-pages; the documentation is the one this version has.
    auto* bar = new QHBoxLayout;
    for (const char* caption : {"   Dokumentacja   ", "          Instrukcje         ",
                                "        Rysunki         ", "          Tabele          "}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setFlat(true);
        b->setCheckable(true);
        const bool documentation = caption[3] == 'D';
        b->setChecked(documentation);
        b->setEnabled(documentation);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addLayout(bar);

    layout->addWidget(heading(QStringLiteral("Dokumentacja techniczna"), scale, this));
    layout->addWidget(new QLabel(
        QStringLiteral("Dokumentacja powstaje w edytorze tekstu LibreOffice Writer z szablonu "
                       "dobranego modelu oczyszczalni."),
        this));
    auto* row = new QHBoxLayout;
    generate_ = button(QStringLiteral("Generuj dokumentację techniczną"),
                       QStringLiteral("Tworzy dokument w edytorze tekstu i wpisuje do niego "
                                      "wyniki projektu"),
                       this);
    connect(generate_, &QPushButton::clicked, this, [a = actions.generate] { a(); });
    row->addWidget(generate_);
    auto* saveAs = button(QStringLiteral("Zapisz dokumentację jako plik ..."),
                          QStringLiteral("Zapisuje dokumentację bez otwierania edytora: ODT, "
                                         "DOCX lub PDF"),
                          this);
    connect(saveAs, &QPushButton::clicked, this, [a = actions.saveAs] { a(); });
    row->addWidget(saveAs);
    row->addStretch();
    layout->addLayout(row);

    auto* status = new QLabel(this);
    bind(page.status, status);
    layout->addWidget(status);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, docs::DocumentationPage::kProgressMax);
    progress_->setMaximumWidth(scale.px(400));
    bind(page.progressBar, progress_);
    page.onProgress = [this, &page] {
        progress_->setValue(page.progress);
        progress_->repaint(); // the run does not return to the event loop until it ends
    };
    layout->addWidget(progress_);

    layout->addSpacing(scale.px(16));
    layout->addWidget(heading(QStringLiteral("Raport obliczeń"), scale, this));
    auto* reportRow = new QHBoxLayout;
    auto* pdf =
        button(QStringLiteral("Zapisz raport obliczeń (PDF) ..."),
               QStringLiteral("Wszystkie kroki obliczeń ze wzorami, danymi i wynikami"), this);
    connect(pdf, &QPushButton::clicked, this, [a = actions.reportPdf] { a(); });
    auto* print = button(QStringLiteral("Drukuj raport obliczeń ..."), QString(), this);
    connect(print, &QPushButton::clicked, this, [a = actions.reportPrint] { a(); });
    reportRow->addWidget(pdf);
    reportRow->addWidget(print);
    reportRow->addStretch();
    layout->addLayout(reportRow);

    layout->addStretch();
}

} // namespace tv::ui
