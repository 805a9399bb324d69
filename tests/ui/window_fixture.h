#pragma once
// A started main window over its model on the offscreen platform, and helpers that act as the
// designer with mouse and keyboard.

#include "calc/main_form.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tv::testing {

class WindowFixture : public ::testing::Test {
protected:
    // The window at a screen's size, scaled as the program scales it there.
    explicit WindowFixture(QSize screen = QSize(1024, 768))
        : screen_(screen), window{form, ui::Resources(QStringLiteral(TV_RESOURCE_DIR)),
                                  ui::Scale::forScreen(screen.width(), screen.height())} {}

    QSize screen_;
    TMainForm form{QDate(2026, 12, 14)};
    ui::MainWindow window;

    QStringList errors; // what the error box would have shown

    void SetUp() override {
        ui::setErrorReporter([this](const QString& e) { errors << e; });
        window.resize(screen_);
        window.show();
        window.activateWindow(); // focus events need the active window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        ui::setErrorReporter({});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    template <class W> W* find(const QString& name) {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Clicks the button with this text that is visible now.
    void click(const QString& text) {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no visible button " << text.toStdString();
    }
    void type(const QString& name, const char* text) {
        QLineEdit* edit = find<QLineEdit>(name);
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static QString focusName() { return focus() ? focus()->objectName() : QString(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = focus() ? focus() : &window;
        QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    }
    // Types into the focused widget; Polish letters go as the text of key events.
    void typeText(const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, focus(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    // Selects the whole text of the focused line edit and types `text` over it.
    void typeOver(const QString& text) {
        key(Qt::Key_A, Qt::ControlModifier);
        typeText(text);
    }
    // A click on the tick box of entry k, or on its text.
    void clickEntry(const QString& list, int k, bool onBox) {
        auto* w = find<QListWidget>(list);
        const QRect r = w->visualItemRect(w->item(k));
        const QPoint at(onBox ? r.left() + 6 : r.left() + r.width() / 2, r.center().y());
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace tv::testing
