// The window driven by the keyboard alone: Tab, Enter and Esc where a designer expects them, the
// focus after each action, and the place of the step shown after "Dalej >".
#include "../project/designs.h"
#include "calc/main_form.h"
#include "ui/binding.h"
#include "ui/rtf_view.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

using namespace tv;
using tv::testing::WindowFixture;

namespace {

class Keyboard : public WindowFixture {
protected:
    int quits = 0;

    void SetUp() override {
        WindowFixture::SetUp();
        window.setQuitHandler([this] { ++quits; });
    }
    // Tab until the field or button called `name` has the focus.
    bool tabTo(const QString& name) {
        for (int k = 0; k < 120; ++k) {
            if (focusName() == name && focus()->isVisible())
                return true;
            key(Qt::Key_Tab);
        }
        ADD_FAILURE() << "Tab does not reach " << name.toStdString() << ", stays on "
                      << focusName().toStdString() << " "
                      << (focus() ? focus()->metaObject()->className() : "none") << " "
                      << (focus() && focus()->parentWidget()
                              ? focus()->parentWidget()->objectName().toStdString()
                              : std::string());
        return false;
    }
};

// The widgets of a page in the order Tab visits them: the visible ones that take the focus.
QList<QWidget*> tabChain(QWidget* page) {
    QList<QWidget*> chain;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            chain << w;
    return chain;
}

} // namespace

// A multi-line field hands Tab on like any other; Ctrl+Tab types a tab into it.
TEST_F(Keyboard, TabLeavesAMultiLineField) {
    auto* inwestor = find<QPlainTextEdit>(QStringLiteral("Inwestor"));
    inwestor->setFocus();
    typeText(QStringLiteral("Gmina"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("Etap"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), inwestor);
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    typeText(QStringLiteral("Ł"));
    EXPECT_EQ(form.projekt.Informacje_ogolne.Inwestor, QStringLiteral("Gmina\tŁ"));
    EXPECT_EQ(focus(), inwestor);
}

// Tab follows the reading order: each next widget stands to the right of the one before, or
// below it; never above it and to its left.
TEST_F(Keyboard, TabOrderFollowsTheReadingOrder) {
    struct Case {
        const char* what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"project information", [] {}},
        {"exit panel", [this] { form.start.startMenu.selectAndPerform(kWyjscie); }},
        {"mean daily flow",
         [this] {
             form.goToCalculations();
             form.flows.clickCategoryBox(5);
             form.flows.categories.selectAndPerform(5);
         }},
        {"required efficiency",
         [this] {
             form.pages.show(kPollutantsPage);
             form.pollutants.sideList.selectAndPerform(1);
         }},
        {"primary settler", [this] { form.changePage(kTechnologyPage); }},
    };
    for (const Case& c : cases) {
        c.show();
        QWidget* page = window.findChild<QStackedWidget*>()->currentWidget();
        const QList<QWidget*> chain = tabChain(page);
        ASSERT_GT(chain.size(), 2) << c.what;
        for (qsizetype k = 1; k < chain.size(); ++k) {
            const QRect a(chain[k - 1]->mapTo(page, QPoint(0, 0)), chain[k - 1]->size());
            const QRect b(chain[k]->mapTo(page, QPoint(0, 0)), chain[k]->size());
            const bool right = b.left() >= a.right() - 2;
            const bool below = b.top() >= a.top() + 2;
            const bool sameRowRight = std::abs(b.top() - a.top()) < 2 && b.left() > a.left();
            EXPECT_TRUE(right || below || sameRowRight)
                << c.what << ": " << chain[k - 1]->objectName().toStdString() << " "
                << chain[k - 1]->metaObject()->className() << " before "
                << chain[k]->objectName().toStdString() << " "
                << chain[k]->metaObject()->className();
        }
    }
    // The date is reached between "Asystent" and "Uwagi".
    form.showProjectTab(kInformacjaTab);
    find<QLineEdit>(QStringLiteral("Asystent"))->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("Data"));
    // Read as Polish dates are, whatever the system's language.
    EXPECT_EQ(find<QDateEdit>(QStringLiteral("Data"))->text(),
              form.start.data.date().toString(QStringLiteral("dd.MM.yyyy")));
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("Uwagi"));
}

// Enter presses the focused button, whatever Enter does elsewhere on the step; in a field of a
// step it still runs "Oblicz".
TEST_F(Keyboard, EnterPressesTheFocusedButton) {
    form.goToCalculations();
    form.flows.clickCategoryBox(5);
    form.flows.categories.selectAndPerform(5);
    form.flows.qjui.typeText(QStringLiteral("150"));
    form.flows.LUi.typeText(QStringLiteral("6"));

    find<QPushButton>(QStringLiteral("next0"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(form.flows.steps.isShown(kMaxDaily)) << "\"Dalej >\" on the mean daily flow";
    find<QLineEdit>(QStringLiteral("ndDaily"))->setFocus();
    typeText(QStringLiteral("1.3"));
    key(Qt::Key_Return); // "Akceptuj" of the step
    EXPECT_TRUE(form.flows.steps.isShown(kMaxDaily));
    EXPECT_DOUBLE_EQ(form.projekt.Dobor_oczyszczalni.Q_d_max, 1.17);
    form.flows.next(kMaxDaily);
    form.flows.T.typeText(QStringLiteral("18"));
    form.flows.next(kMeanHourly);
    form.flows.nhHourly.typeText(QStringLiteral("2"));
    form.flows.next(kMaxHourly);
    find<QPushButton>(QStringLiteral("dobierz"))->setFocus();
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.projekt.Dobor_oczyszczalni.NrZbiornika, 1) << "\"Dobierz\"";

    // A calculation step: Enter on "Dalej >" goes on, Enter in a field computes.
    form.flows.continueCalculations();
    form.pollutants.leaveLoadsStep();
    form.changePage(kTechnologyPage);
    form.technology.primarySettlerList.selectAndPerform(1);
    auto* step = find<QWidget>(QStringLiteral("step4"));
    const auto result = [step] {
        for (QLabel* l : step->findChildren<QLabel*>())
            if (l->isVisible() && l->text().startsWith(QStringLiteral("Wynik:")))
                return l->text();
        return QString();
    };
    QWidget* field = tv::ui::firstInput(step);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(result(), QStringLiteral("Wynik: 17.000"));
    EXPECT_EQ(form.technology.primarySettlerList.selected(), 1);
    find<QPushButton>(QStringLiteral("next4"))->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form.technology.primarySettlerList.selected(), 2);
}

// After an action the focus goes where the designer goes on, never to the help button.
TEST_F(Keyboard, FocusAfterAnAction) {
    struct Case {
        const char* what;
        std::function<void()> before; // the model brought to the action
        const char* button;           // pressed with Enter
        const char* focusAfter;
    };
    const auto flowsFor = [this](double meanDaily) {
        DoborOczyszczalni& d = form.projekt.Dobor_oczyszczalni;
        d.Q_d_sr = meanDaily;
        d.Q_d_max = 1.3 * meanDaily;
        d.Q_h_sr = meanDaily / 16;
        d.Q_h_max = 3 * meanDaily / 16;
        form.pages.show(kFlowsPage);
        form.flows.sideList.selectAndPerform(kPlantSelection);
    };
    const Case cases[] = {
        {"\"Przejdź do obliczeń\"", [] {}, "goToCalculations", "categories"},
        {"\"Dalsze obliczenia\"",
         [&] {
             flowsFor(0.9);
             form.flows.selectPlant();
         },
         "continue", "flowChoice0"},
        {"\"Dobierz\" for a small plant", [&] { flowsFor(0.9); }, "dobierz", "continue"},
        {"\"Dobierz\" asks about the chamber", [&] { flowsFor(20); }, "dobierz", "tak"},
        {"\"Tak\" for the chamber",
         [&] {
             flowsFor(20);
             form.flows.selectPlant();
         },
         "tak", "continue"},
        {"\"Nie\" for the chamber",
         [&] {
             flowsFor(20);
             form.flows.selectPlant();
         },
         "nie", "continue"},
        {"\"Oblicz\" that opens the PIX advice",
         [&] {
             flowsFor(0.9);
             form.flows.selectPlant();
             form.flows.continueCalculations();
             form.pollutants.leaveLoadsStep();
             for (int k = 0; k < 4; ++k)
                 form.pollutants.efficiency.pressCompute();
             ASSERT_FALSE(form.pollutants.pixAdviceShown());
         },
         "compute57", "applyAdvice"},
        {"\"Proszę zastosowac PIX\"",
         [&] {
             flowsFor(0.9);
             form.flows.selectPlant();
             form.flows.continueCalculations();
             form.pollutants.leaveLoadsStep();
             for (int k = 0; k < 5; ++k)
                 form.pollutants.efficiency.pressCompute();
             ASSERT_TRUE(form.pollutants.pixAdviceShown());
         },
         "applyAdvice", "next57"},
        {"\"Nie\" of the exit question", [&] { form.start.startMenu.selectAndPerform(kWyjscie); },
         "exitNie", "Temat projektu"},
    };
    for (const Case& c : cases) {
        form.showPage(kStartPage);
        form.start.showProjectPanel(kInformacjaTab);
        c.before();
        auto* b = find<QAbstractButton>(QString::fromUtf8(c.button));
        ASSERT_TRUE(b->isVisible()) << c.what;
        b->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.focusAfter)) << c.what;
        EXPECT_NE(focusName(), QStringLiteral("helpButton")) << c.what;
    }
}

// Esc on either question of the exit panel is "Anuluj": the start page as it was, nothing of
// the design changed, the program still running; from the menu command the page it left comes
// back.
TEST_F(Keyboard, EscapeCancelsTheExitQuestions) {
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Osiedle"));
    const QByteArray design = window.files().currentBytes();
    struct Case {
        const char* what;
        std::function<void()> ask;
        int page;  // shown again after Esc
        int entry; // start-menu entry chosen again
    };
    const Case cases[] = {
        {"exit question from the start menu",
         [this] {
             form.start.startMenu.selectAndPerform(kOFirmie);
             form.start.startMenu.selectAndPerform(kWyjscie);
         },
         kStartPage, kOFirmie},
        {"\"&Wyjście\" from the flows page",
         [this] {
             form.start.startMenu.selectAndPerform(kProjekty);
             form.goToCalculations();
             key(Qt::Key_Q, Qt::ControlModifier);
         },
         kFlowsPage, kProjekty},
    };
    for (const Case& c : cases) {
        c.ask();
        ASSERT_TRUE(form.start.exitPanel.visible()) << c.what;
        ASSERT_TRUE(focus() && focus()->isVisible()) << c.what;
        key(Qt::Key_Escape);
        EXPECT_FALSE(form.start.exitPanel.visible()) << c.what;
        EXPECT_EQ(form.pages.current(), c.page) << c.what;
        EXPECT_EQ(form.start.startMenu.selected(), c.entry) << c.what;
        EXPECT_EQ(form.start.projectPanel.visible(), c.entry == kProjekty) << c.what;
        EXPECT_EQ(form.start.projectTabs.current(), kInformacjaTab) << c.what;
        EXPECT_EQ(quits, 0) << c.what;
        EXPECT_EQ(window.files().currentBytes(), design) << c.what;
        EXPECT_TRUE(focus() && focus()->isVisible()) << c.what;
    }
    // The "Anuluj" button does the same.
    form.showPage(kStartPage);
    form.start.startMenu.selectAndPerform(kWyjscie);
    key(Qt::Key_Tab); // from the start menu to the question's buttons
    ASSERT_TRUE(tabTo(QStringLiteral("exitAnuluj")));
    key(Qt::Key_Return);
    EXPECT_TRUE(form.start.projectPanel.visible());
    EXPECT_EQ(quits, 0);
}

// Every question about unsaved data is the one message box (a new project, closing the window,
// the exit panel's "Tak", opening another project before its file is chosen); Esc is "Anuluj":
// the design stays as it is, the window open and no file dialog shown.
TEST_F(Keyboard, EscapeCancelsTheUnsavedQuestionBoxes) {
    int dialogs = 0;
    window.setFileDialogs(
        [&dialogs] {
            ++dialogs;
            return QString();
        },
        [&dialogs] {
            ++dialogs;
            return QString();
        });
    form.start.infoField(&InformacjeOgolne::Temat_projektu).setText(QStringLiteral("Osiedle"));
    const QByteArray design = window.files().currentBytes();
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"\"&Nowy\" (Ctrl+N)", [this] { key(Qt::Key_N, Qt::ControlModifier); }},
        {"closing the window", [this] { window.close(); }},
        {"\"Tak\" of the exit question",
         [this] {
             form.start.startMenu.selectAndPerform(kWyjscie);
             find<QAbstractButton>(QStringLiteral("exitTak"))->click();
         }},
        {"\"&Otwórz\", before the file is chosen",
         [this] {
             for (QAction* a : window.findChildren<QAction*>())
                 if (a->text() == QStringLiteral("&Otwórz"))
                     a->trigger();
         }},
    };
    for (const Case& c : cases) {
        QString asked;
        // Esc to the question once it is shown (its own event loop runs this).
        QTimer::singleShot(0, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        c.ask();
        EXPECT_EQ(asked, starttexts::kUnsavedQuestion) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
        EXPECT_EQ(window.files().currentBytes(), design) << c.what;
        EXPECT_EQ(form.projekt.Informacje_ogolne.Temat_projektu, QStringLiteral("Osiedle"))
            << c.what;
        EXPECT_EQ(quits, 0) << c.what;
        EXPECT_EQ(dialogs, 0) << c.what;
    }
}

// After "Dalej >" the heading of the step shown next is in view, also after a long step at the
// bottom of the window.
TEST_F(Keyboard, TheNextStepsHeadingIsInView) {
    tv::testing::denitrificationPlantPastThePollutants(form);
    form.technology.reactorList.selectAndPerform(1);
    auto* group = find<QWidget>(QStringLiteral("group202"));
    ASSERT_TRUE(group->isVisible());
    BiologicalReactor& r = form.technology.reactor;
    r.esDeltaXi.field.setText(QStringLiteral("0.8"));
    for (CalcStep& step : r.nitrogen.steps)
        step.pressCompute();
    auto* scroll = find<QScrollArea>(QStringLiteral("pageScroll"));
    auto* next = find<QPushButton>(QStringLiteral("next202"));
    ASSERT_TRUE(next->isVisible());
    next->setFocus();
    QApplication::processEvents(); // the page laid out as the designer sees it
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0) << "the page must be taller than the window";
    key(Qt::Key_Return);
    auto* shown = find<QWidget>(QStringLiteral("group203"));
    ASSERT_TRUE(shown->isVisible());
    const int top = shown->mapTo(scroll->widget(), QPoint(0, 0)).y();
    const int value = scroll->verticalScrollBar()->value();
    EXPECT_GE(top, value);
    EXPECT_LT(top + 40, value + scroll->viewport()->height());
    EXPECT_TRUE(focus() && shown->isAncestorOf(focus()));
}

// F1 shows the help of the page under a plain title, the flows page's text says a decimal may be
// typed with a comma, and Esc closes the panel, from a field of the page as from the help text;
// on the start page too, where Esc also answers the exit question.
TEST_F(Keyboard, EscapeClosesTheHelp) {
    key(Qt::Key_F1);
    ASSERT_TRUE(form.helpPanel.visible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(form.helpPanel.visible()) << "on the start page";

    form.goToCalculations();
    for (QWidget* from :
         {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(window.helpView())}) {
        key(Qt::Key_F1);
        ASSERT_TRUE(form.helpPanel.visible());
        QWidget* panel = window.helpPanel();
        ASSERT_TRUE(panel->isVisible());
        QStringList titles;
        for (QLabel* l : panel->findChildren<QLabel*>())
            titles << l->text();
        EXPECT_TRUE(titles.contains(QStringLiteral("Pomoc"))) << titles.join(u'|').toStdString();
        const QString text = window.helpView()->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("z kropką albo z przecinkiem")))
            << text.toStdString();
        if (from)
            from->setFocus();
        else
            ASSERT_TRUE(focus() && !panel->isAncestorOf(focus()));
        key(Qt::Key_Escape);
        EXPECT_FALSE(form.helpPanel.visible());
        EXPECT_FALSE(panel->isVisible());
    }
}
