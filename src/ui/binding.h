#pragma once
// Binds widgets to their model objects once: what the designer does goes into the model (through
// the error guard), and every change of the model shows in the widget.

#include "core/form.h"

#include <QObject>
#include <functional>
#include <map>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace tv::ui {

void bind(Field& field, QLineEdit* edit);
void bind(Field& field, QPlainTextEdit* edit);
void bind(Label& label, QLabel* widget);
void bind(Panel& panel, QWidget* widget);
void bind(DateValue& date, QDateEdit* edit);
// Step panels: each number's widget is shown only while the switch shows that number.
void bind(StepSwitch& steps, const std::map<int, QWidget*>& panels);
// Tabs: the switch's number is the tab index; the designer's choice of a tab shows it.
void bind(StepSwitch& tabs, QTabWidget* widget);
// A list: choosing an entry with the mouse or the keyboard selects and performs it. In a list
// with tick boxes a click on a box runs `onBoxClick`, the space key `onSpace`.
void bind(StepList& list, QListWidget* widget, std::function<void(int)> onBoxClick = {},
          std::function<void()> onSpace = {});
// A list the designer may also type into: its text is the field's; each edit changes the field.
void bind(Field& field, QComboBox* combo);
// A drop-down list: the entries are the list's, choosing one selects and performs it.
void bind(StepList& list, QComboBox* combo);
// Any other view of a model object: `show` runs now (unless told not to) and at every change,
// as long as `owner` exists.
void follow(Observable& model, QObject* owner, std::function<void()> show, bool runNow = true);
// A button runs its action through the error guard; Enter on the focused button presses it.
void onClick(QAbstractButton* button, std::function<void()> action);

// The first field of a panel that the designer can type into, else its first enabled button.
QWidget* firstInput(QWidget* panel);
// The keyboard focus to `panel` itself when it takes focus, else to its first input.
void focusFirstInput(QWidget* panel);

// Focus and mouse events of a widget, for panels that open while a field is being typed.
struct FocusActions {
    std::function<void()> focusIn;
    std::function<void()> focusOut;
    std::function<void()> mousePress;
};
void onFocus(QWidget* widget, FocusActions actions);

} // namespace tv::ui
