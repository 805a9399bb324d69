/*
 * Connects the page models (fields, labels, step lists, step switches, panels, dates) to Qt
 * widgets in both directions. Each bind installs a show closure as the model's view and runs it
 * once, so the widget starts in the model's state. It then routes widget signals and filtered
 * events back into the model through guarded calls. Focus requests go through focusFirstInput and
 * firstInput, which pick the widget itself or its first editable line edit or tab-focusable
 * button. unbindOnDestroy clears a model's view closures when its widget is destroyed, so that
 * widget is no longer reached through them.
 */
#include "ui/binding.h"

#include "ui/error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>

namespace tv::ui {

namespace {

// Stops the model from calling into a widget that no longer exists.
template <class Model> void unbindOnDestroy(Model& model, QObject* widget) {
    // The lambda holds the model by reference, so the model must outlive the widget; both the view
    // and the focus view are cleared.
    QObject::connect(widget, &QObject::destroyed, [&model] {
        model.setView(nullptr);
        model.setFocusView(nullptr);
    });
}

// Filters every event of its target through one handler. It is created as a child of the target,
// so Qt deletes it together with the target.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    EventHook(QObject* target, Handler handler) : QObject(target), handler_(std::move(handler)) {
        target->installEventFilter(this);
    }
    // A true result swallows the event; false lets the widget handle it as usual.
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
    Handler handler_;
};

void showFieldState(const Field& field, QWidget* widget) {
    widget->setEnabled(field.enabled());
    widget->setVisible(field.visible());
}

bool isEnter(const QKeyEvent* key) {
    // The keypad flag is masked out, so keypad Enter with no other modifier matches, while
    // Shift+Enter or Ctrl+Enter do not.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Brings the top of `panel` (its heading) into the view of the scroll area it lies in.
void bringTopIntoView(QWidget* panel) {
    QScrollArea* area = nullptr;
    // Walks up to the nearest scroll area; a panel outside any scroll area is left alone.
    for (QWidget* w = panel->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area || !area->widget())
        return;
    // The panel shown just now has its place only once the pending layouts are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = area->verticalScrollBar();
    // The panel's top in the scrolled content's coordinates, the same scale as the scroll bar
    // value.
    const int top = panel->mapTo(area->widget(), QPoint(0, 0)).y();
    // About three text lines: with a font height of 16 px the top must leave 48 px visible below
    // it, or the view scrolls to put the panel's top at the viewport's top.
    const int headingRoom = 3 * panel->fontMetrics().height();
    // Scrolls only when the top lies above the view or the heading would be cut at the bottom; a
    // fully visible heading keeps the scroll position.
    if (top < bar->value() || top + headingRoom > bar->value() + area->viewport()->height())
        bar->setValue(top);
}

// A read-only field has the window's background, as a caption has, instead of the white of a
// field that takes typing.
void showReadOnly(bool readOnly, QWidget* widget) {
    // The application palette for this widget is used, not the widget's own, so every call
    // compares against the unchanged colors.
    const QPalette normal = QApplication::palette(widget);
    const QColor base = normal.color(readOnly ? QPalette::Window : QPalette::Base);
    // Returns early when the base already matches, so an unchanged state does not set the palette
    // again.
    if (widget->palette().color(QPalette::Base) == base)
        return;
    QPalette palette = widget->palette();
    // Only the active and inactive groups change; the disabled group keeps its colors.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base,
                         normal.color(group, readOnly ? QPalette::Window : QPalette::Base));
    widget->setPalette(palette);
}

} // namespace

// Searches line edits first, then buttons, each in findChildren order. isVisibleTo judges
// visibility relative to the panel, so this works while the panel is hidden. Returns null when
// nothing takes input.
QWidget* firstInput(QWidget* panel) {
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(panel) && edit->isEnabled() && !edit->isReadOnly())
            return edit;
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(panel) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
            return b;
    return nullptr;
}

void focusFirstInput(QWidget* panel) {
    // A hidden panel cannot take focus, so the request is dropped.
    if (!panel->isVisible())
        return;
    // A widget that takes tab focus itself, such as a list or a line edit, keeps the focus; only
    // containers pass it on to their first input.
    if ((panel->focusPolicy() & Qt::TabFocus) && panel->isEnabled()) {
        panel->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* first = firstInput(panel))
        first->setFocus(Qt::OtherFocusReason);
}

void bind(Field& field, QLineEdit* edit) {
    const auto show = [&field, edit] {
        // Rewrites only on a difference, so the designer's own typing coming back from the model
        // leaves the cursor alone.
        if (edit->text() != field.text()) {
            const int cursor = edit->cursorPosition();
            const int fromEnd = static_cast<int>(edit->text().size()) - cursor;
            edit->setText(field.text());
            // The cursor keeps its distance from the end: with cursor 2 in "1234", a new text
            // "12345" puts it at 3; a shorter text clamps it at 0.
            edit->setCursorPosition(std::max(0, static_cast<int>(field.text().size()) - fromEnd));
        }
        edit->setReadOnly(field.readOnly());
        showReadOnly(field.readOnly(), edit);
        showFieldState(field, edit);
    };
    show();
    field.setView(show);
    field.setFocusView([edit] { focusFirstInput(edit); });
    unbindOnDestroy(field, edit);
    // textEdited fires only on user edits, not on setText from show, so no signal blocker is
    // needed here.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&field](const QString& text) { guarded([&] { field.typeText(text); }); });
    // A guarded field shows a value that reads as 0 empty once the designer leaves it.
    new EventHook(edit, [&field](QEvent* event) {
        if (event->type() == QEvent::FocusOut)
            guarded([&] { field.settle(); });
        return false;
    });
}

void bind(Field& field, QPlainTextEdit* edit) {
    const auto show = [&field, edit] {
        if (edit->toPlainText() != field.text()) {
            // textChanged also fires on setPlainText, so it is blocked to keep the model's text
            // from coming back as typing.
            const QSignalBlocker block(edit);
            edit->setPlainText(field.text());
        }
        edit->setReadOnly(field.readOnly());
        showReadOnly(field.readOnly(), edit);
        showFieldState(field, edit);
    };
    show();
    field.setView(show);
    field.setFocusView([edit] { focusFirstInput(edit); });
    unbindOnDestroy(field, edit);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [&field, edit] { guarded([&] { field.typeText(edit->toPlainText()); }); });
    // Tab goes on to the next field, as in a one-line field; Ctrl+Tab types a tab.
    edit->setTabChangesFocus(true);
    // The key press is checked before the edit sees it, so plain Tab still changes focus.
    new EventHook(edit, [edit](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        if (!edit->isReadOnly())
            edit->insertPlainText(QStringLiteral("\t"));
        // The key is consumed even in a read-only edit, so Ctrl+Tab neither types nor goes on.
        return true;
    });
}

void bind(Label& label, QLabel* widget) {
    const auto show = [&label, widget] {
        widget->setText(label.text());
        widget->setVisible(label.visible());
    };
    show();
    label.setView(show);
    unbindOnDestroy(label, widget);
}

void bind(Field& field, QComboBox* combo) {
    // Made editable so that setEditText and editTextChanged apply; this binding shows only the
    // text, not the enabled or visible state.
    combo->setEditable(true);
    const auto show = [&field, combo] {
        if (combo->currentText() != field.text()) {
            const QSignalBlocker block(combo);
            combo->setEditText(field.text());
        }
    };
    show();
    field.setView(show);
    unbindOnDestroy(field, combo);
    QObject::connect(combo, &QComboBox::editTextChanged, combo,
                     [&field](const QString& text) { guarded([&] { field.typeText(text); }); });
}

void bind(StepList& list, QComboBox* combo) {
    const auto show = [&list, combo] {
        const QSignalBlocker block(combo);
        // The items are rebuilt only when the count differs; the index and visibility are set
        // every time.
        if (combo->count() != list.count()) {
            combo->clear();
            combo->addItems(list.entries());
        }
        combo->setCurrentIndex(list.selected());
        combo->setVisible(list.visible());
    };
    show();
    list.setView(show);
    unbindOnDestroy(list, combo);
    // activated fires on user choices only, so setCurrentIndex in show does not call back.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [&list](int k) { guarded([&] { list.selectAndPerform(k); }); });
}

void bind(Panel& panel, QWidget* widget) {
    const auto show = [&panel, widget] { widget->setVisible(panel.visible()); };
    show();
    panel.setView(show);
    panel.setFocusView([widget] { focusFirstInput(widget); });
    unbindOnDestroy(panel, widget);
}

void bind(DateValue& date, QDateEdit* edit) {
    const auto show = [&date, edit] {
        if (edit->date() != date.date()) {
            const QSignalBlocker block(edit);
            edit->setDate(date.date());
        }
    };
    show();
    date.setView(show);
    unbindOnDestroy(date, edit);
    QObject::connect(edit, &QDateEdit::dateChanged, edit,
                     [&date](QDate d) { guarded([&] { date.setDate(d); }); });
}

void bind(StepSwitch& steps, const std::map<int, QWidget*>& panels) {
    // The panel map is copied into the closures by value, so the caller's map need not outlive the
    // binding.
    const auto show = [&steps, panels] {
        // The focus follows the step when it was on the step that is left (after "Dalej >").
        bool focusInPanels = false;
        const QWidget* focus = QApplication::focusWidget();
        for (const auto& [number, widget] : panels)
            focusInPanels = focusInPanels || (focus && widget->isAncestorOf(focus));
        for (const auto& [number, widget] : panels)
            widget->setVisible(steps.isShown(number));
        const auto shown = panels.find(steps.current());
        // Focus moves only when it was inside one of the step panels, so a step change made
        // elsewhere does not pull the focus away.
        if (focusInPanels && shown != panels.end()) {
            bringTopIntoView(shown->second);
            if (QWidget* first = firstInput(shown->second))
                first->setFocus(Qt::OtherFocusReason);
        }
    };
    show();
    steps.setView(show);
    // An explicit focus request always scrolls to the current step and focuses it, wherever the
    // focus was.
    steps.setFocusView([&steps, panels] {
        const auto shown = panels.find(steps.current());
        if (shown != panels.end()) {
            bringTopIntoView(shown->second);
            focusFirstInput(shown->second);
        }
    });
    // Only the first panel's destruction clears the views; an empty map installs no such hook.
    if (!panels.empty())
        unbindOnDestroy(steps, panels.begin()->second);
}

void bind(StepSwitch& tabs, QTabWidget* widget) {
    const auto show = [&tabs, widget] {
        // Blocked so that a model-driven tab change does not come back through currentChanged into
        // tabs.show.
        const QSignalBlocker block(widget);
        widget->setCurrentIndex(tabs.current());
    };
    show();
    tabs.setView(show);
    tabs.setFocusView([widget] {
        if (QWidget* page = widget->currentWidget())
            focusFirstInput(page);
    });
    unbindOnDestroy(tabs, widget);
    QObject::connect(widget, &QTabWidget::currentChanged, widget,
                     [&tabs](int index) { guarded([&] { tabs.show(index); }); });
}

void bind(StepList& list, QListWidget* widget, std::function<void(int)> onBoxClick,
          std::function<void()> onSpace) {
    const auto show = [&list, widget] {
        const QSignalBlocker block(widget);
        // Surplus items are dropped from the end, and missing ones are added empty; existing items
        // are reused and get new text only when it differs.
        while (widget->count() > list.count())
            delete widget->takeItem(widget->count() - 1);
        for (int k = 0; k < list.count(); ++k) {
            if (k >= widget->count())
                widget->addItem(QString());
            QListWidgetItem* item = widget->item(k);
            if (item->text() != list.entry(k))
                item->setText(list.entry(k));
            if (list.checkable()) {
                // The model decides every tick: the box is drawn, but Qt does not toggle it.
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                item->setData(Qt::CheckStateRole, list.isChecked(k) ? Qt::Checked : Qt::Unchecked);
            }
        }
        widget->setCurrentRow(list.selected());
        widget->setVisible(list.visible());
    };
    show();
    list.setView(show);
    list.setFocusView([widget] { focusFirstInput(widget); });
    unbindOnDestroy(list, widget);

    // Mouse: a press on a tick box is a box click; a press elsewhere chooses the entry.
    new EventHook(widget->viewport(), [&list, widget, onBoxClick](QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint pos = mouse->position().toPoint();
        QListWidgetItem* item = widget->itemAt(pos);
        // A press below the last entry is swallowed, and the selection stays.
        if (!item)
            return true;
        const int row = widget->row(item);
        // The box zone is the indicator width plus 8 px from the item's left edge: with a 13 px
        // indicator, a press 15 px in is a box click.
        const int box = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
        widget->setFocus(Qt::MouseFocusReason);
        if (list.checkable() && onBoxClick && pos.x() - widget->visualItemRect(item).left() < box)
            guarded([&] { onBoxClick(row); });
        else
            guarded([&] { list.selectAndPerform(row); });
        // Every left press is consumed, so Qt's own selection never changes the current row apart
        // from the model.
        return true;
    });
    // Keyboard: moving the selection chooses the entry; space toggles a tick box.
    new EventHook(widget, [&list, onSpace](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Starts from the model's selection, not the widget's current row.
        int row = list.selected();
        switch (key->key()) {
        case Qt::Key_Space:
            if (onSpace)
                guarded(onSpace);
            return true;
        case Qt::Key_Up:
            row = std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            // Down on the last entry stays put; on an empty list this gives -1, which the row >= 0
            // test below skips.
            row = std::min(list.count() - 1, row + 1);
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = list.count() - 1;
            break;
        default:
            return false;
        }
        if (row != list.selected() && row >= 0)
            guarded([&] { list.selectAndPerform(row); });
        // The four keys are consumed even without a change, so Qt never moves the row itself;
        // other keys go to Qt.
        return true;
    });
}

// Ties any observable to an owner object's lifetime; only the view, not a focus view, is cleared
// on destruction.
void follow(Observable& model, QObject* owner, std::function<void()> show, bool runNow) {
    if (runNow)
        show();
    model.setView(std::move(show));
    QObject::connect(owner, &QObject::destroyed, [&model] { model.setView(nullptr); });
}

void onClick(QAbstractButton* button, std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [action = std::move(action)] { guarded(action); });
    // Enter on the focused button presses it, before any Enter shortcut of the step around it.
    new EventHook(button, [button](QEvent* event) {
        // Accepting the ShortcutOverride keeps an enclosing shortcut from taking Enter; the click
        // comes with the KeyPress that follows.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (!isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        event->accept();
        // A disabled button still swallows Enter but does not click.
        if (event->type() == QEvent::KeyPress && button->isEnabled())
            button->click();
        return true;
    });
}

void onFocus(QWidget* widget, FocusActions actions) {
    // Runs only the actions that are set and always returns false, so the widget still gets its
    // focus and mouse events.
    new EventHook(widget, [actions = std::move(actions)](QEvent* event) {
        const auto run = [](const std::function<void()>& f) {
            if (f)
                guarded(f);
        };
        switch (event->type()) {
        case QEvent::FocusIn:
            run(actions.focusIn);
            break;
        case QEvent::FocusOut:
            run(actions.focusOut);
            break;
        case QEvent::MouseButtonPress:
            run(actions.mousePress);
            break;
        default:
            break;
        }
        return false;
    });
}

} // namespace tv::ui
