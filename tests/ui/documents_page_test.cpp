// The documents page: the menu command shows it, and its button types the project into the
// word processor (a recording one here) while the progress bar moves to its end.
#include "../docs/doc_designs.h"
#include "../docs/recording_office.h"
#include "ui/documents_page_view.h"
#include "ui/html_view.h"
#include "ui/wmf_view.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

class DocumentsPage : public WindowFixture {
protected:
    docs::RecordingOffice* office = nullptr;
    QStringList messages;

    void SetUp() override {
        WindowFixture::SetUp();
        auto recording = std::make_unique<docs::RecordingOffice>();
        office = recording.get();
        window.setOffice(std::move(recording));
        window.documentation().message = [this](const QString& m) { messages << m; };
    }
    void openDocumentsPage() {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == QStringLiteral("&Generuj dokumentację"))
                a->trigger();
    }
};

TEST_F(DocumentsPage, MenuShowsThePageAndTheButtonFillsTheDocument) {
    tv::testing::plantFor(form, "6", false);
    openDocumentsPage();
    EXPECT_EQ(form.pages.current(), int(kDocumentsPage));
    EXPECT_TRUE(office->calls.isEmpty()); // the menu only shows the page

    QProgressBar* bar = window.documentsView()->progressBar();
    QSignalSpy steps(bar, &QProgressBar::valueChanged);
    QTest::mouseClick(window.documentsView()->generateButton(), Qt::LeftButton);

    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last().at(0).toInt(), 110);
    EXPECT_EQ(steps.size(), 11);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(office->shown);
    EXPECT_EQ(office->typed.at(QStringLiteral("projektOczyszczalnia")),
              QStringLiteral("KLAROVIT KV-1"));
    EXPECT_EQ(messages, QStringList{docs::kGeneratedMessage});
}

TEST_F(DocumentsPage, SaveAsStoresTheDocumentWithoutShowingIt) {
    tv::testing::plantFor(form, "100", false);
    QString filter;
    window.setDocumentDialog([&](const QString& f) {
        filter = f;
        return QStringLiteral("/tmp/dokumentacja.docx");
    });
    openDocumentsPage();
    click(QStringLiteral("Zapisz dokumentację jako plik ..."));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.pdf")));
    EXPECT_EQ(office->calls.mid(office->calls.size() - 2),
              (QStringList{QStringLiteral("store"), QStringLiteral("close")}));
    EXPECT_FALSE(office->shown);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DocumentsPage, TheReportButtonWritesThePdfChosenInTheDialog) {
    tv::testing::plantFor(form, "6", false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    window.setDocumentDialog([&](const QString&) { return pdf; });
    form.showPage(kDocumentsPage);
    click(QStringLiteral("Zapisz raport obliczeń (PDF) ..."));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("%PDF"));
}

TEST_F(DocumentsPage, WithNoModelTheErrorBoxSaysSoAndNoOfficeIsAsked) {
    openDocumentsPage();
    QTest::mouseClick(window.documentsView()->generateButton(), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nie dobrano modelu oczyszczalni")));
    EXPECT_TRUE(office->calls.isEmpty());
    errors.clear();
}

TEST_F(DocumentsPage, TablesShowAndPrintTheChosenPage) {
    QTemporaryDir dir;
    // TV_KEEP_TABLE_PDF keeps the printed table for looking at.
    const QString pdf = qEnvironmentVariableIsSet("TV_KEEP_TABLE_PDF")
                            ? qEnvironmentVariable("TV_KEEP_TABLE_PDF")
                            : dir.filePath(QStringLiteral("tabela.pdf"));
    int dialogs = 0;
    window.setDesktop([](const QString&) {}, [](const QString&) { return false; },
                      [&](QPrinter& printer) {
                          ++dialogs;
                          printer.setOutputFormat(QPrinter::PdfFormat);
                          printer.setOutputFileName(pdf);
                          return true;
                      });
    form.showPage(kDocumentsPage);
    click(QStringLiteral("          Tabele          "));
    auto* list = find<QComboBox>(QStringLiteral("tableList"));
    list->setCurrentIndex(3);
    EXPECT_TRUE(window.documentsView()->tablesView()->page().endsWith(
        QStringLiteral("Tabele/Przyrost masy osadu czynnego.htm")));
    click(QStringLiteral("Drukuj"));
    EXPECT_EQ(dialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("%PDF"));

    // A name that leaves the folder shows the error page, and "Drukuj" says there is nothing.
    list->setEditText(QStringLiteral("../Tabele/zuzycie"));
    EXPECT_TRUE(window.documentsView()->tablesView()->page().isEmpty());
    EXPECT_TRUE(window.documentsView()->tablesView()->toPlainText().contains(
        QStringLiteral("Nie można wyświetlić strony")));
    click(QStringLiteral("Drukuj"));
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nie wczytano żadnej tabeli")));
    errors.clear();
}

TEST_F(DocumentsPage, DrawingsShowTheChosenPictureAndTheCalculatorSaysWhenNoneIsInstalled) {
    QStringList opened;
    window.setDesktop([&](const QString& p) { opened << p; }, [](const QString&) { return false; },
                      [](QPrinter&) { return false; });
    form.showPage(kDocumentsPage);
    click(QStringLiteral("        Rysunki         "));
    auto* list = find<QComboBox>(QStringLiteral("drawingList"));
    EXPECT_EQ(list->currentIndex(), -1);
    const int k = list->findText(QStringLiteral("KLAROVITKV-1.wmf"));
    list->setCurrentIndex(k);
    emit list->activated(k);
    EXPECT_TRUE(window.documentsView()->drawingView()->fileName().endsWith(
        QStringLiteral("WMF/KLAROVITKV-1.wmf")));
    click(QStringLiteral("Otwórz"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("WMF/KLAROVITKV-1.wmf")));

    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Kalkulator"))
            a->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nie znaleziono kalkulatora")));
    errors.clear();
}

} // namespace
