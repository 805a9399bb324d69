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
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

// Fixture that gives the window a recording office in place of a word processor and collects
// documentation messages, so a test can check what was typed, stored or shown without any office
// program running.
class DocumentsPage : public WindowFixture {
protected:
    // Borrowed pointer: the window owns the office after setOffice, so this stays usable only
    // while the fixture's window lives.
    docs::RecordingOffice* office = nullptr;
    // Every text the documentation reports through its message hook, in order; the generate test
    // expects exactly one entry and the save-as test none.
    QStringList messages;

    void SetUp() override {
        WindowFixture::SetUp();
        auto recording = std::make_unique<docs::RecordingOffice>();
        // The pointer is taken before the move, because the unique_ptr is empty once handed to the
        // window.
        office = recording.get();
        window.setOffice(std::move(recording));
        window.documentation().message = [this](const QString& m) { messages << m; };
    }
    void openDocumentsPage() {
        // Triggers every action whose text matches exactly, ampersand mnemonic included. If none
        // matches, nothing happens, and the later check of the current page is what fails.
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == QStringLiteral("&Generuj dokumentację"))
                a->trigger();
    }
};

TEST_F(DocumentsPage, MenuShowsThePageAndTheButtonFillsTheDocument) {
    // Plants a design so a model is chosen; without it the button ends in the error box, as the
    // no-model test shows.
    tv::testing::plantFor(form, "6", false);
    openDocumentsPage();
    EXPECT_EQ(form.pages.current(), int(kDocumentsPage));
    EXPECT_TRUE(office->calls.isEmpty()); // the menu only shows the page

    QProgressBar* bar = window.documentsView()->progressBar();
    // The spy is attached before the click, so it records every value the bar passes through
    // during generation, not only the last.
    QSignalSpy steps(bar, &QProgressBar::valueChanged);
    QTest::mouseClick(window.documentsView()->generateButton(), Qt::LeftButton);

    // Asserted rather than expected, since steps.last() on an empty spy would be invalid.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last().at(0).toInt(), 110);
    EXPECT_EQ(steps.size(), 11);
    // The bar is hidden again once generation ends.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(office->shown);
    EXPECT_EQ(office->typed.at(QStringLiteral("projektOczyszczalnia")),
              QStringLiteral("KLAROVIT KV-1"));
    EXPECT_EQ(messages, QStringList{docs::kGeneratedMessage});
}

TEST_F(DocumentsPage, SaveAsStoresTheDocumentWithoutShowingIt) {
    tv::testing::plantFor(form, "100", false);
    QString filter;
    // The dialog stub keeps the filter it was offered and returns a .docx path. The test creates
    // no file; the recording office only logs the store.
    window.setDocumentDialog([&](const QString& f) {
        filter = f;
        return QStringLiteral("/tmp/dokumentacja.docx");
    });
    openDocumentsPage();
    click(QStringLiteral("Zapisz dokumentację jako plik ..."));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.pdf")));
    // Only the last two calls are compared, so the filling calls before them may vary; store has
    // to come before close.
    EXPECT_EQ(office->calls.mid(office->calls.size() - 2),
              (QStringList{QStringLiteral("store"), QStringLiteral("close")}));
    EXPECT_FALSE(office->shown);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DocumentsPage, TheReportButtonWritesThePdfChosenInTheDialog) {
    tv::testing::plantFor(form, "6", false);
    QTemporaryDir dir;
    // The path lies in the temporary folder, which is deleted with dir at the end of the test.
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    window.setDocumentDialog([&](const QString&) { return pdf; });
    // Reaches the page directly rather than through the menu.
    form.showPage(kDocumentsPage);
    click(QStringLiteral("Zapisz raport obliczeń (PDF) ..."));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The PDF header bytes show a real PDF was written to the path the dialog returned.
    EXPECT_EQ(file.read(4), QByteArray("%PDF"));
}

TEST_F(DocumentsPage, WithNoModelTheErrorBoxSaysSoAndNoOfficeIsAsked) {
    // No design is planted here, so no model is chosen.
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
    // Counts how often the print dialog stub runs. The stub points the printer at a PDF file and
    // returns true, as an accepted dialog would.
    int dialogs = 0;
    // Three desktop callbacks; in this test only the third, which receives the printer, is
    // exercised.
    window.setDesktop([](const QString&) { return true; }, [](const QString&) { return false; },
                      [&](QPrinter& printer) {
                          ++dialogs;
                          printer.setOutputFormat(QPrinter::PdfFormat);
                          printer.setOutputFileName(pdf);
                          return true;
                      });
    form.showPage(kDocumentsPage);
    // The caption is given with its surrounding spaces, exactly as the button carries it.
    click(QStringLiteral("          Tabele          "));
    auto* list = find<QComboBox>(QStringLiteral("tableList"));
    list->setCurrentIndex(3);
    EXPECT_TRUE(window.documentsView()->tablesView()->page().endsWith(
        QStringLiteral("Tabele/Przyrost masy osadu czynnego.htm")));
    // The chosen table page is printed through the stub, so the PDF below comes from the view's
    // own printing.
    click(QStringLiteral("Drukuj"));
    EXPECT_EQ(dialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("%PDF"));

    // A name that leaves the folder shows the error page, and "Drukuj" says there is nothing.
    list->setEditText(QStringLiteral("../Tabele/zuzycie"));
    // The view's page is empty after the rejected name, which is what makes "Drukuj" report that
    // nothing is loaded.
    EXPECT_TRUE(window.documentsView()->tablesView()->page().isEmpty());
    EXPECT_TRUE(window.documentsView()->tablesView()->toPlainText().contains(
        QStringLiteral("Nie można wyświetlić strony")));
    click(QStringLiteral("Drukuj"));
    // Still one: with no table loaded, the print dialog is never opened.
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nie wczytano żadnej tabeli")));
    errors.clear();
}

TEST_F(DocumentsPage, DrawingsShowTheChosenPictureAndTheCalculatorSaysWhenNoneIsInstalled) {
    // Collects the paths handed to the desktop's open callback, which reports success for each.
    QStringList opened;
    window.setDesktop(
        [&](const QString& p) {
            opened << p;
            return true;
        },
        [](const QString&) { return false; }, [](QPrinter&) { return false; });
    form.showPage(kDocumentsPage);
    click(QStringLiteral("        Rysunki         "));
    auto* list = find<QComboBox>(QStringLiteral("drawingList"));
    // No drawing is selected before the designer picks one.
    EXPECT_EQ(list->currentIndex(), -1);
    const int k = list->findText(QStringLiteral("KLAROVIT KV-1 – schemat technologiczny"));
    // The tooltip role of an entry carries its file name, without the folder.
    EXPECT_EQ(list->itemData(k, Qt::ToolTipRole).toString(), QStringLiteral("KLAROVITKV-1.wmf"));
    list->setCurrentIndex(k);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user selection, so
    // the signal is emitted by hand to run the page's handler.
    emit list->activated(k);
    EXPECT_TRUE(window.documentsView()->drawingView()->fileName().endsWith(
        QStringLiteral("WMF/KLAROVITKV-1.wmf")));
    auto* as = find<QComboBox>(QStringLiteral("openAs"));
    as->setCurrentIndex(1);
    // Same reason: the format choice takes effect only through activated.
    emit as->activated(1);
    click(QStringLiteral("Otwórz"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("WMF/KLAROVITKV-1.wmf")));

    // With the second desktop callback returning false, the calculator action ends in exactly one
    // error box.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Kalkulator"))
            a->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nie znaleziono kalkulatora")));
    errors.clear();
}

// "Otwórz" of the drawings is disabled until a format is chosen in "Otwórz jako", and its hint
// says so; a desktop with no program for the file gets a Polish message on the page (no error
// box) and "Otwórz folder", which hands the desktop the drawing's folder.
TEST_F(DocumentsPage, OpeningADrawingNeverFailsSilently) {
    QStringList asked;
    // The desktop stub reports canOpen, so the same stub first fails and later succeeds within one
    // test.
    bool canOpen = false;
    window.setDesktop(
        [&](const QString& p) {
            asked << p;
            return canOpen;
        },
        [](const QString&) { return false; }, [](QPrinter&) { return false; });
    form.showPage(kDocumentsPage);
    click(QStringLiteral("        Rysunki         "));
    auto* list = find<QComboBox>(QStringLiteral("drawingList"));
    const int k = list->findText(QStringLiteral("KLAROVIT KV-1 – schemat technologiczny"));
    list->setCurrentIndex(k);
    emit list->activated(k);

    auto* open = find<QPushButton>(QStringLiteral("openDrawing"));
    auto* as = find<QComboBox>(QStringLiteral("openAs"));
    EXPECT_EQ(as->currentIndex(), -1);
    EXPECT_FALSE(open->isEnabled());
    EXPECT_TRUE(open->toolTip().contains(QStringLiteral("„Otwórz jako”")))
        << open->toolTip().toStdString();
    // A click on a disabled button does nothing, so the desktop is never asked.
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(asked.isEmpty());

    as->setCurrentIndex(1);
    emit as->activated(1);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(open->toolTip().contains(QStringLiteral("Otwórz jako")));

    auto* message = find<QLabel>(QStringLiteral("noViewer"));
    auto* folder = find<QPushButton>(QStringLiteral("openDrawingFolder"));
    // The message and the folder button stay hidden until an open fails.
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(folder->isVisible());
    // canOpen is false, so this open fails and shows the message on the page instead of an error
    // box.
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(
        message->text().contains(QStringLiteral("nie ma programu do otwierania plików WMF")))
        << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("KLAROVITKV-1.wmf")));
    EXPECT_TRUE(folder->isVisible());
    EXPECT_TRUE(errors.isEmpty());

    // Set before the folder click, so the folder opens and the following open of the drawing
    // succeeds and hides both widgets again.
    canOpen = true;
    QTest::mouseClick(folder, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2);
    // The second request is the drawing's folder, not the file itself.
    EXPECT_TRUE(asked[1].endsWith(QStringLiteral("Rysunki/WMF"))) << asked[1].toStdString();
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(folder->isVisible());
}

// The designer clicks through to a KLAROVIT KV-50 DN and then to the documents page: its drawings
// and its instruction are the model's; the page follows "&Nowy" and the opening of the project.
TEST_F(DocumentsPage, DrawingsAndInstructionFollowTheChosenModel) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kv50dn.xml"));
    // Both dialogs return the same path, so the save at the end writes the file that openCommand
    // later reads back.
    window.setFileDialogs([&] { return path; }, [&] { return path; });
    // Every question is answered "No", so "&Nowy" discards the saved design without asking for a
    // file.
    window.setQuestion(
        [](const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; });
    // Text of the first label in the documents view starting with prefix, or an empty string when
    // none does.
    const auto sheetLine = [this](const QString& prefix) {
        for (QLabel* l : window.documentsView()->findChildren<QLabel*>())
            if (l->text().startsWith(prefix))
                return l->text();
        return QString();
    };
    auto trigger = [this](const QString& text) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == text)
                a->trigger();
    };

    // Walks the calculation steps with typed values and lets the program choose a model; this
    // assertion stops the test if the choice left no model number.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("goToCalculations")), Qt::LeftButton);
    clickEntry(QStringLiteral("categories"), 0, true);
    clickEntry(QStringLiteral("categories"), 0, false);
    type(QStringLiteral("qjui"), "150");
    type(QStringLiteral("LUi"), "45");
    click(QStringLiteral("Oblicz"));
    click(QStringLiteral("Dalej >"));
    type(QStringLiteral("ndDaily"), "1.5");
    click(QStringLiteral("Dalej >"));
    type(QStringLiteral("T"), "16");
    click(QStringLiteral("Dalej >"));
    type(QStringLiteral("nhHourly"), "2");
    click(QStringLiteral("Dalej >"));
    click(QStringLiteral("Dobierz"));
    click(QStringLiteral("Tak"));
    ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 6);

    // Reaches the page through its tab, as a user would, rather than through showPage.
    QTest::mouseClick(window.pageTab(kDocumentsPage), Qt::LeftButton);
    click(QStringLiteral("        Rysunki         "));
    auto* drawings = find<QComboBox>(QStringLiteral("drawingList"));
    EXPECT_EQ(drawings->currentText(),
              QStringLiteral("KLAROVIT KV-50 DN – schemat technologiczny"));
    WmfView* drawing = window.documentsView()->drawingView();
    EXPECT_TRUE(drawing->fileName().endsWith(QStringLiteral("WMF/KLAROVITKV-50DN.wmf")));
    // The WMF file was actually loaded, not only named.
    EXPECT_FALSE(drawing->picture().isNull());
    EXPECT_EQ(sheetLine(QStringLiteral("Przepustowość")),
              QStringLiteral("Przepustowość:  6.000-9.000 m³/d"));
    EXPECT_EQ(sheetLine(QStringLiteral("Ilość pomp elektrycznych")),
              QStringLiteral("Ilość pomp elektrycznych:  6 szt. / 2.40 kW"));
    click(QStringLiteral("          Instrukcje         "));
    auto* instructions = find<QComboBox>(QStringLiteral("instructionList"));
    EXPECT_EQ(instructions->currentText(), QStringLiteral("INSTRUKCJA dla KLAROVIT KV-50DN"));
    EXPECT_TRUE(window.documentsView()->instructionsView()->page().endsWith(
        QStringLiteral("Instrukcje/html/INSTRUKCJA dla KLAROVIT KV-50DN.htm")));

    // The designer's own choice stays while the model does.
    click(QStringLiteral("        Rysunki         "));
    const int section = drawings->findText(QStringLiteral("KLAROVIT KV-50 DN – przekrój pionowy"));
    ASSERT_GE(section, 0);
    drawings->setCurrentIndex(section);
    emit drawings->activated(section);
    EXPECT_TRUE(drawing->fileName().endsWith(QStringLiteral("WMF/PROFKV-50DN.wmf")));
    // The first save of this project asks for a file and writes to path; the designer's drawing
    // choice survives the save.
    window.saveCommand();
    EXPECT_EQ(drawings->currentIndex(), section);

    // "&Nowy": nothing chosen, the first model's sheet and instruction.
    trigger(QStringLiteral("&Nowy"));
    form.showPage(kDocumentsPage);
    // After "&Nowy" no drawing is chosen and the view shows no file.
    EXPECT_EQ(drawings->currentIndex(), -1);
    EXPECT_TRUE(drawing->fileName().isEmpty());
    EXPECT_EQ(sheetLine(QStringLiteral("Przepustowość")),
              QStringLiteral("Przepustowość:  0.400-1.000 m³/d"));
    EXPECT_EQ(instructions->currentText(), QStringLiteral("INSTRUKCJA dla KLAROVIT KV-1"));

    // Opening the saved project brings its model's drawing and instruction back.
    window.openCommand();
    // Reading back the file saved above restores the model number and, with it, the model's
    // drawing and instruction.
    ASSERT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 6);
    EXPECT_EQ(drawings->currentText(),
              QStringLiteral("KLAROVIT KV-50 DN – schemat technologiczny"));
    EXPECT_TRUE(drawing->fileName().endsWith(QStringLiteral("WMF/KLAROVITKV-50DN.wmf")));
    EXPECT_EQ(instructions->currentText(), QStringLiteral("INSTRUKCJA dla KLAROVIT KV-50DN"));
}

} // namespace
