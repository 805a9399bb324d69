/*
 * Tests, run on WindowFixture, of how the widgets and the design model are bound together. Keys
 * typed into a field pass a filter that turns "1,5" into "1.5", and a field left holding 0 is
 * emptied. Values written to the model show at once in their widgets. A click on a category's box
 * ticks it, and a click on its text only selects it. An error thrown inside ui::guarded ends in
 * the standard error box. The last test checks the scale factor taken from the screen size and
 * needs no window.
 */
#include "core/errors.h"
#include "ui/binding.h"
#include "ui/error_box.h"
#include "ui/scaling.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

using namespace tv;
using tv::testing::WindowFixture;

TEST_F(WindowFixture, TypingGoesThroughTheKeyFilterAndZeroGuard) {
    form.goToCalculations();
    form.flows.sideList.selectAndPerform(kMeanHourly);
    // The comma typed as the decimal separator reaches both the line edit and the model's field as
    // a point.
    type(QStringLiteral("T"), "1,5");
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("T"))->text(), QStringLiteral("1.5"));
    EXPECT_EQ(form.flows.T.text(), QStringLiteral("1.5"));

    form.flows.sideList.selectAndPerform(kMeanDaily);
    // A click on the box ticks row 0 and a click on its text selects it, so its qjui and LUi
    // fields are shown.
    clickEntry(QStringLiteral("categories"), 0, true);
    clickEntry(QStringLiteral("categories"), 0, false);
    // "0.5" typed key by key stays as typed; a 0 is emptied once the field is left.
    type(QStringLiteral("qjui"), "0.5");
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("qjui"))->text(), QStringLiteral("0.5"));
    find<QLineEdit>(QStringLiteral("qjui"))->clear();
    type(QStringLiteral("qjui"), "0");
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("qjui"))->text(), QStringLiteral("0"));
    // Moving the focus to LUi is what leaves qjui and lets the zero guard empty it.
    find<QLineEdit>(QStringLiteral("LUi"))->setFocus();
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("qjui"))->text().isEmpty());
}

TEST_F(WindowFixture, ModelChangesShowInTheWidgets) {
    form.goToCalculations();
    form.flows.sideList.selectAndPerform(kMeanHourly);
    auto* message = find<QLabel>(QStringLiteral("invalidValues"));
    EXPECT_FALSE(message->isVisible());
    // T is set to 0 through the model, so the invalid-values message comes only from "Dalej >".
    // Writing 12 afterwards hides it with no further click.
    form.flows.T.setText(QStringLiteral("0"));
    click(QStringLiteral("Dalej >"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Proszę wprowadzić poprawne wartości!"));
    form.flows.T.setText(QStringLiteral("12"));
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("T"))->text(), QStringLiteral("12"));
}

TEST_F(WindowFixture, TickBoxAndEntryClicksOfTheCategoryList) {
    form.goToCalculations();
    clickEntry(QStringLiteral("categories"), 2, true);
    EXPECT_TRUE(form.flows.categories.isChecked(2));
    EXPECT_EQ(form.flows.categories.selected(), 2);
    EXPECT_EQ(form.flows.countLine.text(), QStringLiteral("Ilosc obiektów: 1"));
    EXPECT_EQ(find<QListWidget>(QStringLiteral("categories"))->item(2)->checkState(), Qt::Checked);
    // The ticked category's values show at once.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("qjui"))->isVisible());
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("LUi"))->isVisible());

    clickEntry(QStringLiteral("categories"), 2, false);
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("qjui"))->isVisible());
    EXPECT_TRUE(form.flows.categories.isChecked(2)); // a click on the text leaves the box

    // Space on the list toggles the box of the selected entry, so row 2 is unticked again.
    QTest::keyClick(find<QListWidget>(QStringLiteral("categories")), Qt::Key_Space);
    EXPECT_FALSE(form.flows.categories.isChecked(2));
}

TEST_F(WindowFixture, ErrorsEndTheEventInTheStandardErrorBox) {
    // With the real box the test would block, so the single-shot timer answers it. It fires once
    // the modal box's own event loop is running, records the box's title and text, and accepts it.
    ui::setErrorReporter({}); // the real error box
    QString title, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    int before = 0, after = 0;
    ui::guarded([&] {
        before = 1;
        // The division raises the error that guarded catches, so the lambda stops here.
        divide(1, 0);
        after = 1;
    });
    EXPECT_EQ(text, QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(title, ui::kApplicationTitle);
    EXPECT_EQ(before, 1); // what ran before the error stays
    EXPECT_EQ(after, 0);
}

TEST_F(WindowFixture, MissingHelpTextShowsItsErrorNamingTheFile) {
    ui::guarded([&] {
        // The file does not exist, and its error reaches the fixture's errors list.
        form.helpText.setText(QStringLiteral("Zasoby/9 Pomoc/brak.rtf"));
        form.helpLoad.fire();
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("brak.rtf")));
    errors.clear();
}

TEST(Scale, SmallerOfWidthAndHeightRatio) {
    // Scale(1280) gives the factor 1280 / 1024 = 1.25, so 100 px becomes 125 and 8 pt becomes 10.
    // For Scale(1366), 30 · 1366 / 1024 = 40.02, which is truncated to 40.
    EXPECT_EQ(ui::Scale(1280).px(100), 125);
    EXPECT_EQ(ui::Scale(1024).px(50), 50);
    EXPECT_EQ(ui::Scale(1366).px(30), 40); // truncated
    EXPECT_DOUBLE_EQ(ui::Scale(1280).pt(8), 10);

    // forScreen takes the smaller of width / 1024 and height / 768. For 1280×1024 that is
    // min(1.25, 1.333) = 1.25. For 1920×1080 it is min(1.875, 1.406), which gives 140.6, truncated
    // to 140. For 1366×768 it is min(1.334, 1) = 1.
    const struct {
        int width, height, px100;
    } screens[] = {
        {1280, 1024, 125}, // width decides
        {1920, 1080, 140}, // height decides: 1080 / 768
        {1024, 768, 100},
        {1366, 768, 100},
    };
    for (const auto& s : screens)
        EXPECT_EQ(ui::Scale::forScreen(s.width, s.height).px(100), s.px100)
            << s.width << "x" << s.height;
}
