// The window's layout at the screen sizes the program is used at: a reference table opens in the
// page's left column without moving the step beside it, no page is wider than the window, and a
// table's columns fit its box with every word whole.
#include "../project/designs.h"
#include "calc/main_form.h"
#include "ui/documents_page_view.h"
#include "ui/error_box.h"
#include "ui/formula_view.h"
#include "ui/main_window.h"
#include "ui/page_kit.h"
#include "ui/reference_table.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace tv;

namespace {

struct ScreenSize {
    int width, height;
};

std::string sizeName(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A started window at a screen size over a design whose flows are set and whose plant is chosen,
// with or without the denitrification chamber.
class Window {
public:
    Window(ScreenSize size, bool denitrification)
        : scale_(ui::Scale::forScreen(size.width, size.height)),
          window_(form_, ui::Resources(QStringLiteral(TV_RESOURCE_DIR)), scale_) {
        ui::setErrorReporter([this](const QString& e) { errors_ << e; });
        window_.resize(size.width, size.height);
        window_.show();
        window_.activateWindow(); // focus events need the active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        tv::testing::plantForFlows(form_, 20, 26, 1.25, 3.75, denitrification);
        form_.flows.continueCalculations();
        settle();
    }
    ~Window() {
        ui::setErrorReporter({});
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join(QLatin1Char('\n')).toStdString();
    }

    TMainForm& form() { return form_; }
    ui::MainWindow& window() { return window_; }
    const ui::Scale& scale() const { return scale_; }
    void settle() {
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
    }
    // The scroll area that shows the pages.
    QScrollArea* pageScroll() {
        for (QScrollArea* area : window_.findChildren<QScrollArea*>())
            if (qobject_cast<QStackedWidget*>(area->widget()))
                return area;
        ADD_FAILURE() << "no scroll area of the pages";
        return nullptr;
    }

private:
    QStringList errors_;
    TMainForm form_{QDate(2026, 12, 14)};
    ui::Scale scale_;
    ui::MainWindow window_;
};

bool inSideColumn(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("sideColumn"))
            return true;
    return false;
}

// Where each visible button, field and formula of the window outside the left column lies.
std::map<const QWidget*, QPoint> formPlaces(QWidget& window) {
    std::map<const QWidget*, QPoint> places;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool formPart = qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                              dynamic_cast<ui::FormulaView*>(w);
        if (formPart && w->isVisible() && !inSideColumn(w))
            places[w] = w->mapTo(&window, QPoint(0, 0));
    }
    return places;
}

// The places of the widgets that are shown in both.
void expectSamePlaces(const std::map<const QWidget*, QPoint>& before,
                      const std::map<const QWidget*, QPoint>& after) {
    int compared = 0;
    for (const auto& [w, at] : before) {
        const auto it = after.find(w);
        if (it == after.end())
            continue;
        ++compared;
        EXPECT_EQ(it->second, at)
            << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
            << (qobject_cast<const QPushButton*>(w)
                    ? qobject_cast<const QPushButton*>(w)->text().toStdString()
                    : std::string());
    }
    EXPECT_GE(compared, 4); // the step's own fields and buttons were there to compare
}

// A page's step with a field that opens a reference table.
struct TableCase {
    const char* name;
    bool denitrification;
    std::function<void(TMainForm&)> show; // shows the step
    std::function<HelpTable&(TMainForm&)> table;
    QString field; // the field's object name; empty: the first visible field that opens `table`
};

const char* const kTableProperty = "referenceTable";

QLineEdit* tableField(QWidget& window, const TableCase& c, HelpTable& table) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isVisible())
            continue;
        if (c.field.isEmpty() ? edit->property(kTableProperty).value<void*>() == &table
                              : edit->objectName() == c.field)
            return edit;
    }
    return nullptr;
}

const std::vector<TableCase>& tableCases() {
    static const std::vector<TableCase> cases{
        {"qjui", false,
         [](TMainForm& f) {
             f.showPage(kFlowsPage);
             f.flows.sideList.selectAndPerform(0);
             f.flows.clickCategoryBox(5);
             f.flows.categories.selectAndPerform(5);
         },
         [](TMainForm& f) -> HelpTable& { return f.flows.qjuiTable; }, QStringLiteral("qjui")},
        {"Nd", false,
         [](TMainForm& f) {
             f.showPage(kFlowsPage);
             f.flows.sideList.selectAndPerform(1);
         },
         [](TMainForm& f) -> HelpTable& { return f.flows.ndTable; }, QStringLiteral("ndDaily")},
        {"Nh", false,
         [](TMainForm& f) {
             f.showPage(kFlowsPage);
             f.flows.sideList.selectAndPerform(3);
         },
         [](TMainForm& f) -> HelpTable& { return f.flows.ndNhTable; }, QStringLiteral("nhHourly")},
        {"delta m", false,
         [](TMainForm& f) {
             f.showPage(kSludgePage);
             f.sludge.steps.show(kExcessSludgePanel);
         },
         [](TMainForm& f) -> HelpTable& { return f.sludge.growthTable; }, QStringLiteral("in16_4")},
        {"reactor nitrogen",
         true,
         [](TMainForm& f) {
             f.showPage(kTechnologyPage);
             f.technology.reactorList.selectAndPerform(1);
         },
         [](TMainForm& f) -> HelpTable& { return f.technology.atvTable; },
         {}},
        {"reactor volumes",
         true,
         [](TMainForm& f) {
             f.showPage(kTechnologyPage);
             f.technology.reactorList.selectAndPerform(2);
         },
         [](TMainForm& f) -> HelpTable& { return f.technology.atvTable; },
         {}},
    };
    return cases;
}

// The open table's view (two tables may show the same page).
QTextBrowser* tableView(QWidget& window, const HelpTable& table) {
    const QString name = QStringLiteral("table_") + QFileInfo(table.page).baseName();
    for (const QWidget* panel : window.findChildren<QWidget*>(name))
        if (panel->isVisible())
            return panel->findChild<QTextBrowser*>();
    return nullptr;
}

} // namespace

// A click into a field that opens a table, and leaving it, move nothing of the form: the first
// click on "Dalej >" or "Oblicz" after the table closes lands on the button.
TEST(WindowLayout, ReferenceTableOpensAndClosesWithoutMovingTheForm) {
    for (const ScreenSize size : {ScreenSize{1280, 1024}, ScreenSize{1024, 768}}) {
        for (const bool dn : {false, true}) {
            Window w(size, dn);
            for (const TableCase& c : tableCases()) {
                if (c.denitrification != dn)
                    continue;
                SCOPED_TRACE(sizeName(size) + " " + c.name);
                c.show(w.form());
                w.settle();
                HelpTable& table = c.table(w.form());
                QLineEdit* field = tableField(w.window(), c, table);
                ASSERT_NE(field, nullptr);
                QPushButton* elsewhere = nullptr; // a button of the step that opens no table
                for (QPushButton* b : w.window().findChildren<QPushButton*>())
                    if (b->isVisible() && (b->text() == QLatin1String("Dalej >") ||
                                           b->text() == QLatin1String("Oblicz")))
                        elsewhere = b;
                ASSERT_NE(elsewhere, nullptr);
                w.pageScroll()->ensureWidgetVisible(field);
                elsewhere->setFocus(Qt::OtherFocusReason);
                w.settle();
                ASSERT_FALSE(table.panel.visible());
                const auto closed = formPlaces(w.window());

                QTest::mouseClick(field, Qt::LeftButton);
                w.settle();
                ASSERT_TRUE(table.panel.visible());
                const auto open = formPlaces(w.window());
                expectSamePlaces(closed, open);

                // The table's own scroll bar is read without closing it.
                QTextBrowser* view = tableView(w.window(), table);
                ASSERT_NE(view, nullptr);
                EXPECT_TRUE(view->isVisible());
                QTest::mouseClick(view->verticalScrollBar(), Qt::LeftButton, {},
                                  view->verticalScrollBar()->rect().bottomLeft() + QPoint(2, -2));
                w.settle();
                EXPECT_TRUE(table.panel.visible());

                elsewhere->setFocus(Qt::MouseFocusReason);
                w.settle();
                EXPECT_FALSE(table.panel.visible());
                expectSamePlaces(open, formPlaces(w.window()));

                // Nor is it closed by scrolling the window with its scroll bar.
                QScrollBar* windowBar = w.pageScroll()->verticalScrollBar();
                if (windowBar->isVisible()) {
                    QTest::mouseClick(field, Qt::LeftButton);
                    QTest::mouseClick(windowBar, Qt::LeftButton, {},
                                      windowBar->rect().bottomLeft() + QPoint(2, -2));
                    w.settle();
                    EXPECT_TRUE(table.panel.visible());
                    EXPECT_TRUE(view->visibleRegion().boundingRect() == view->rect())
                        << "the table lies in the window's view as it scrolls";
                    elsewhere->setFocus(Qt::MouseFocusReason);
                    w.settle();
                }
            }
        }
    }
}

namespace {

// The lines of the table's page that begin inside a word: "Jednostk|a".
QStringList wordsBrokenInside(const QTextDocument& document) {
    QStringList broken;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int k = 1; layout && k < layout->lineCount(); ++k) {
            const int at = layout->lineAt(k).textStart();
            if (at > 0 && at < text.size() && text.at(at - 1).isLetterOrNumber() &&
                text.at(at).isLetterOrNumber())
                broken << text.mid(std::max(0, at - 12), 24);
        }
    }
    return broken;
}

// Each page as the designer reaches it.
struct PageCase {
    const char* name;
    std::function<void(TMainForm&, ui::MainWindow&)> show;
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = [] {
        std::vector<PageCase> c{
            {"start", [](TMainForm& f, ui::MainWindow&) { f.showPage(kStartPage); }},
            {"pollutants", [](TMainForm& f, ui::MainWindow&) { f.showPage(kPollutantsPage); }},
            {"technology", [](TMainForm& f, ui::MainWindow&) { f.showPage(kTechnologyPage); }},
            {"compressor",
             [](TMainForm& f, ui::MainWindow&) {
                 f.showPage(kTechnologyPage);
                 f.technology.steps.show(kCompressorPanel);
             }},
            {"sludge", [](TMainForm& f, ui::MainWindow&) { f.showPage(kSludgePage); }},
            {"phosphorus", [](TMainForm& f, ui::MainWindow&) { f.showPage(kPhosphorusPage); }},
        };
        for (int step = 0; step < 5; ++step)
            c.push_back({"flows step", [step](TMainForm& f, ui::MainWindow&) {
                             f.showPage(kFlowsPage);
                             f.flows.sideList.selectAndPerform(step);
                         }});
        for (int sub : {ui::kDocumentationSubPage, ui::kInstructionsSubPage, ui::kDrawingsSubPage,
                        ui::kTablesSubPage})
            c.push_back({"documents", [sub](TMainForm& f, ui::MainWindow& w) {
                             f.showPage(kDocumentsPage);
                             w.documentsView()->showSubPage(sub);
                         }});
        return c;
    }();
    return cases;
}

} // namespace

// No page, and no page with a reference table open, is wider than the window: the window never
// shows a horizontal scroll bar. An open table's columns fit its box with every word whole.
TEST(WindowLayout, NothingRunsOffTheWindow) {
    for (const ScreenSize size :
         {ScreenSize{1024, 768}, ScreenSize{1280, 1024}, ScreenSize{1920, 1080}}) {
        for (const bool dn : {false, true}) {
            Window w(size, dn);
            QScrollBar* sideways = w.pageScroll()->horizontalScrollBar();
            for (const PageCase& c : pageCases()) {
                SCOPED_TRACE(sizeName(size) + " " + c.name);
                c.show(w.form(), w.window());
                w.settle();
                EXPECT_FALSE(sideways->isVisible());
            }
            for (const TableCase& c : tableCases()) {
                if (c.denitrification != dn)
                    continue;
                SCOPED_TRACE(sizeName(size) + " table " + c.name);
                c.show(w.form());
                HelpTable& table = c.table(w.form());
                table.setShown(true);
                w.settle();
                EXPECT_FALSE(sideways->isVisible());
                QTextBrowser* view = tableView(w.window(), table);
                ASSERT_NE(view, nullptr);
                EXPECT_TRUE(view->isVisible());
                // Inside the window and on the left of the step.
                const QRect box(view->mapTo(&w.window(), QPoint(0, 0)), view->size());
                EXPECT_TRUE(w.window().rect().contains(box));
                EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "a column is cut";
                const QStringList broken = wordsBrokenInside(*view->document());
                EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral(" | ")).toStdString();
                table.setShown(false);
            }
        }
    }
}

// The fraction of the mean hourly inflow is as wide as "T" with its field: the formula takes no
// more than its texts and fields, and the T field stands beside its symbol.
TEST(WindowLayout, MeanHourlyFormulaIsDrawnToItsContent) {
    for (const ScreenSize size : {ScreenSize{1024, 768}, ScreenSize{1920, 1080}}) {
        SCOPED_TRACE(sizeName(size));
        Window w(size, false);
        w.form().showPage(kFlowsPage);
        w.form().flows.sideList.selectAndPerform(2);
        w.settle();
        auto* formula = w.window().findChild<ui::FormulaView*>(QStringLiteral("meanHourlyFormula"));
        ASSERT_NE(formula, nullptr);
        ASSERT_TRUE(formula->isVisible());
        auto* t = w.window().findChild<QLineEdit*>(QStringLiteral("T"));
        const QFontMetrics fm(formula->font());
        const int texts = fm.horizontalAdvance(QStringLiteral("Qh, śr. = T  * Qd, śr. "));
        EXPECT_LE(formula->width(), texts + 2 * ui::fieldWidth(w.scale()) + fm.height());
        // Right after "Qh, śr. = T ".
        const int symbolEnd = fm.horizontalAdvance(QStringLiteral("Qh, śr. = T "));
        EXPECT_LE(t->x(), symbolEnd + fm.height());
        EXPECT_EQ(t->parentWidget(), formula);
    }
}

// A field that takes no typing looks so on every page: it has the window's background, and a
// field that takes typing has the white of an entry field.
TEST(WindowLayout, ReadOnlyFieldsLookReadOnly) {
    for (const bool dn : {false, true}) {
        Window w({1024, 768}, dn);
        const QPalette normal = QApplication::palette();
        int readOnly = 0;
        for (const PageCase& c : pageCases()) {
            SCOPED_TRACE(c.name);
            c.show(w.form(), w.window());
            w.settle();
            for (QLineEdit* edit : w.window().findChildren<QLineEdit*>()) {
                if (!edit->isVisible() || !edit->isEnabled())
                    continue;
                readOnly += edit->isReadOnly();
                EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base),
                          normal.color(QPalette::Active,
                                       edit->isReadOnly() ? QPalette::Window : QPalette::Base))
                    << edit->objectName().toStdString() << " " << edit->text().toStdString();
            }
        }
        EXPECT_GT(readOnly, 0);
    }
}

// A side-list entry that wraps indents its later lines past its leading blanks.
TEST(WindowLayout, SideListEntriesIndentTheirWrappedLines) {
    const ui::Scale scale(1024);
    std::unique_ptr<QListWidget> list(ui::sideList(50, scale));
    list->setFixedWidth(scale.px(ui::kSideColumnWidth) / 2);
    // Letters without accents, whose marks would stand apart from their line.
    list->addItem(QStringLiteral("  - Maksymalny czas przeplywu przez osadnik = 6.538"));
    list->show();
    QApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const QRect entry = list->visualItemRect(list->item(0));
    // The leftmost dark pixel of each run of rows with ink: one run per line of text.
    std::vector<int> lineLefts;
    bool inLine = false;
    for (int y = entry.top(); y <= entry.bottom(); ++y) {
        int left = -1;
        for (int x = entry.left(); x <= entry.right() && left < 0; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                left = x;
        if (left >= 0 && !inLine)
            lineLefts.push_back(left);
        else if (left >= 0)
            lineLefts.back() = std::min(lineLefts.back(), left);
        inLine = left >= 0;
    }
    ASSERT_GE(lineLefts.size(), 2u) << "the entry wraps";
    // Unindented, a later line would begin left of the first line's "-", at the leading blanks.
    for (std::size_t k = 1; k < lineLefts.size(); ++k)
        EXPECT_GT(lineLefts[k], lineLefts[0] + 2) << "line " << k;
}

// The compressor sheet fills the height the page leaves it, down to the step's buttons, which
// stay in the window's view.
TEST(WindowLayout, CompressorSheetTakesThePagesHeight) {
    for (const ScreenSize size : {ScreenSize{1280, 1024}, ScreenSize{1920, 1080}}) {
        SCOPED_TRACE(sizeName(size));
        Window w(size, false);
        w.form().showPage(kTechnologyPage);
        w.form().technology.steps.show(kCompressorPanel);
        w.settle();
        auto* sheet = w.window().findChild<QWidget*>(QStringLiteral("compressorSheet"));
        ASSERT_NE(sheet, nullptr);
        auto* next =
            w.window().findChild<QPushButton*>(QStringLiteral("next%1").arg(int(kCompressorPanel)));
        ASSERT_NE(next, nullptr);
        const QWidget* viewport = w.pageScroll()->viewport();
        const QRect view(viewport->mapTo(&w.window(), QPoint(0, 0)), viewport->size());
        const QRect button(next->mapTo(&w.window(), QPoint(0, 0)), next->size());
        EXPECT_TRUE(view.contains(button));
        const int sheetBottom = sheet->mapTo(&w.window(), QPoint(0, sheet->height())).y();
        EXPECT_GT(sheet->height(), view.height() / 2);
        EXPECT_LT(button.top() - sheetBottom, 4 * next->height()) << "room left under the sheet";
    }
}
