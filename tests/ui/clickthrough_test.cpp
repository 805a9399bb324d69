/*
 * Click-through tests of the main window on WindowFixture, driving the real widgets by mouse
 * clicks and typed keys. They check the start-up caption and project panel, the about page with
 * its version filled in, the help button toggling its panel, and the flows from the start page to
 * the chosen plant model and its drawing. Each test reads both the widgets and the model in
 * form.projekt. The exit test replaces the window's quit and question handlers, so it can answer
 * the unsaved-data question and count quits without a dialog or a real exit.
 */
#include "core/version.h"
#include "ui/flows_page_view.h"
#include "ui/html_view.h"
#include "ui/wmf_view.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QWindow>

using namespace tv;
using tv::testing::WindowFixture;

TEST_F(WindowFixture, StartUpShowsTheProjectPanelWithTodaysDate) {
    // The caption alone: no file yet, nothing modified, no program name appended.
    EXPECT_EQ(
        window.windowHandle()->title(),
        QStringLiteral("    T O R V A N E S K I     -     Projektowanie oczyszczalnie ścieków"));
    auto* tabs = find<QTabWidget>(QStringLiteral("projectTabs"));
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("   Informacja o projekcie   "));
    EXPECT_EQ(form.projekt.Informacje_ogolne.Data, QDate(2026, 12, 14));
    EXPECT_TRUE(window.pageTab(kStartPage)->isChecked());
}

// The program page names the running program's version where the shipped page says %WERSJA%.
TEST_F(WindowFixture, AboutShowsTheProgramPageWithItsVersion) {
    // The action is found by its menu text; if several match, the last one is kept.
    QAction* about = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&O programie ..."))
            about = a;
    ASSERT_NE(about, nullptr);
    about->trigger();
    QCoreApplication::processEvents(); // a view made for a shown panel is shown by the next event
    // The page checked is that of the last visible HtmlView among the window's children.
    const ui::HtmlView* shown = nullptr;
    for (const ui::HtmlView* view : window.findChildren<ui::HtmlView*>())
        if (view->isVisible())
            shown = view;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->page().endsWith(QStringLiteral("Torvaneski-o-programie.htm")));
    const QString text = shown->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Wersja ") + QString::fromLatin1(kProgramVersion)))
        << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%WERSJA%")));
}

TEST_F(WindowFixture, HelpButtonShowsAndHidesTheHelpPanel) {
    auto* help = find<QAbstractButton>(QStringLiteral("helpButton"));
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(window.helpPanel()->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_FALSE(window.helpPanel()->isVisible());
}

TEST_F(WindowFixture, FromStartThroughTheFlowsToTheChosenModel) {
    QTest::mouseClick(find<QPushButton>(QStringLiteral("goToCalculations")), Qt::LeftButton);
    EXPECT_TRUE(window.pageTab(kFlowsPage)->isChecked());

    const struct {
        int k;
        const char *qjui, *lui;
    } categories[] = {{0, "150", "40"}, {5, "100", "10"}};
    for (const auto& c : categories) {
        // A click on the box ticks the row, and a click on its text selects it so its qjui and LUi
        // can be typed.
        clickEntry(QStringLiteral("categories"), c.k, true);
        clickEntry(QStringLiteral("categories"), c.k, false);
        type(QStringLiteral("qjui"), c.qjui);
        type(QStringLiteral("LUi"), c.lui);
    }
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("sum"))->text(), QStringLiteral("7000.00"));
    click(QStringLiteral("Oblicz"));
    click(QStringLiteral("Dalej >"));
    // Nd is typed with a comma and read as 1.5.
    type(QStringLiteral("ndDaily"), "1,5");
    click(QStringLiteral("Dalej >"));
    type(QStringLiteral("T"), "16");
    click(QStringLiteral("Dalej >"));
    type(QStringLiteral("nhHourly"), "2");
    click(QStringLiteral("Dalej >"));

    auto* result = find<QLabel>(QStringLiteral("selectionResult"));
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->text(),
              QStringLiteral("Czy dobrac oczyszczalnie na podstawie wprowadzonych danych?"));
    // Qh,śr passes on as its 10-character text 0.438.
    EXPECT_DOUBLE_EQ(form.projekt.Dobor_oczyszczalni.Q_h_max, 0.438 * 1.5 * 2);

    click(QStringLiteral("Dobierz"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("tak"))->isVisible());
    // "Tak" answers the denitrification-chamber question, so the model chosen is the DN one.
    click(QStringLiteral("Tak"));
    EXPECT_EQ(result->text(), QStringLiteral("Dobrany model to: KLAROVIT KV-50 DN"));
    WmfView* drawing = window.flowsView()->drawingView();
    EXPECT_TRUE(drawing->isVisible());
    EXPECT_TRUE(drawing->fileName().endsWith(QStringLiteral("Rysunki/WMF/KLAROVITKV-50DN.wmf")));
    EXPECT_FALSE(drawing->picture().isNull());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("continue"))->isVisible());
}

// The exit panel's "Tak" asks about unsaved data in the window's one question box: "Anuluj"
// keeps the program and the design, "Nie" ends it, and a design as saved ends without a question.
TEST_F(WindowFixture, ExitPanelAsksAboutUnsavedDataInTheQuestionBox) {
    int quits = 0;
    // The quit handler only counts, so the test keeps running after "Nie".
    window.setQuitHandler([&] { ++quits; });
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Each question text is recorded and answered with the button under test; no dialog opens.
    window.setQuestion([&](const QString& text, QMessageBox::StandardButtons) {
        asked << text;
        return answer;
    });
    // A typed project topic makes the design differ from the saved one, so leaving asks the
    // question.
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Osiedle"));
    // Cancel is tried first, so the program is still running for the No round.
    for (QMessageBox::StandardButton a : {QMessageBox::Cancel, QMessageBox::No}) {
        answer = a;
        asked.clear();
        clickEntry(QStringLiteral("startMenu"), kWyjscie, false);
        click(QStringLiteral("Tak"));
        EXPECT_EQ(asked, QStringList(starttexts::kUnsavedQuestion));
        // After the Cancel round quits is still 0; the No round raises it to 1.
        EXPECT_EQ(quits, a == QMessageBox::No ? 1 : 0);
    }
    // The topic survives both rounds, because the quit handler does not end the program.
    EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Osiedle"));
}
