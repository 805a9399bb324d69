#pragma once
// Form model primitives: the state of entry fields, captions, panels and side lists, kept below
// the widgets. A view binds one widget to one object and follows its changes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

namespace tv {

class Observable;

// The form objects of one model in the order of their construction. While a collection is
// open on this thread, every form object constructed joins it; two models built the same way
// list their objects in the same order, so the state of one can be put into the other.
class FormParts {
public:
    FormParts();
    ~FormParts();
    FormParts(const FormParts&) = delete;
    FormParts& operator=(const FormParts&) = delete;

    // Ends the collection (construction of the model is complete).
    void close();
    const std::vector<Observable*>& parts() const { return parts_; }
    static void join(Observable* part);

private:
    std::vector<Observable*> parts_;
    FormParts* outer_ = nullptr;
    bool open_ = true;
};

// Something one widget shows; the widget's binding is told of every change.
class Observable {
public:
    Observable() { FormParts::join(this); }
    virtual ~Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    void setView(std::function<void()> view) { view_ = std::move(view); }
    // How the view puts the keyboard focus on this object's widget (or the first field or button
    // inside it).
    void setFocusView(std::function<void()> focus) { focusView_ = std::move(focus); }
    // The model's choice of where the designer goes on: the keyboard focus moves to this object.
    void takeFocus() const {
        if (focusView_)
            focusView_();
    }
    // Takes the shown state of an object of the same kind (texts, visibility, entries, ...), not
    // its actions or rules, and tells the view; no change action runs.
    virtual void takeStateOf(const Observable& other) = 0;

protected:
    void notify() const {
        if (view_)
            view_();
    }

private:
    std::function<void()> view_;
    std::function<void()> focusView_;
};

// One entry field. Its change action runs whenever the text really changes, typed or set by the
// program, and never when the new text equals the old one.
class Field : public Observable {
public:
    explicit Field(QString text = {}) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    // The program's text: the zero guard applies at once.
    void setText(const QString& text);
    // What the designer types, the whole new text of one edit: the key filter applies, then the
    // change rule. The zero guard waits for settle(), so "0." on the way to "0.5" stays.
    void typeText(const QString& text);
    // The designer is done with the field: the zero guard applies to the current text.
    void settle();

    // A start value the program offers (a coefficient's usual value, a catalogue constant): it
    // is written unless the field holds the designer's own value, which a recalculation, a page
    // shown again or an opened project must not replace. An empty field always takes it.
    void preset(const QString& text);
    // The text holds the designer's value: typed, or read from the designer's project file.
    bool designerValue() const { return designerValue_; }
    void keepAsDesignerValue() { designerValue_ = true; }
    // The value goes back to being the program's (a new model brings its catalogue constants).
    void releaseDesignerValue() { designerValue_ = false; }
    // Another field's text, carrying whether it is the designer's value; a program value never
    // replaces the designer's value here.
    void mirror(const Field& from);

    // The value while the designer types: a comma counts as a decimal point, and a text that is
    // not (yet) a number gives the value of its leading number (0 when there is none).
    double value() const;   // the whole text
    double value10() const; // the first 10 characters

    // How a number is taken from a field when a step computes with it.
    struct NumberRule {
        QString field;            // the field's name in the message, e.g. "Nd"
        QString step;             // the step it belongs to, for the message (may be empty)
        bool first10 = false;     // only the first 10 characters count
        bool nonNegative = false; // a count or coefficient that cannot be negative
    };
    // The number the field holds; an empty text, a text that is not a number (or a negative one
    // where the rule forbids it) raises a DesignError naming the field and the step in Polish.
    // A text the zero guard emptied is the 0 it stood for.
    double number(const NumberRule& rule) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);

    void setOnChange(std::function<void()> action) { onChange_ = std::move(action); }
    // Runs after the designer typed into the field (not when the program sets its text).
    void setOnTyped(std::function<void()> action) { onTyped_ = std::move(action); }
    const std::function<void()>& onTyped() const { return onTyped_; }
    // The zero guard empties a text that reads as 0, before the change action runs: texts set by
    // the program at once, typed texts when the field is settled.
    void setZeroGuard(bool on) { zeroGuard_ = on; }
    // The key filter turns a typed comma into a point.
    void setKeyFilter(bool on) { keyFilter_ = on; }

    void takeStateOf(const Observable& other) override;

private:
    void assign(const QString& text, bool guarded);
    void emptyZero();

    QString text_;
    bool enabled_ = true;
    bool readOnly_ = false;
    bool visible_ = true;
    bool zeroGuard_ = false;
    bool keyFilter_ = false;
    bool designerValue_ = false;
    bool guardedZero_ = false; // the zero guard emptied the text
    std::function<void()> onChange_;
    std::function<void()> onTyped_;
};

// A caption or message.
class Label : public Observable {
public:
    explicit Label(QString text = {}, bool visible = true)
        : text_(std::move(text)), visible_(visible) {}

    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    void takeStateOf(const Observable& other) override;

private:
    QString text_;
    bool visible_;
};

// A panel, button or other element of which only the visibility changes.
class Panel : public Observable {
public:
    explicit Panel(bool visible = true) : visible_(visible) {}
    bool visible() const { return visible_; }
    void setVisible(bool on);
    void takeStateOf(const Observable& other) override;

private:
    bool visible_;
};

// A side list (or a list with tick boxes): entries, the selected entry and the action that
// selecting an entry performs.
class StepList : public Observable {
public:
    explicit StepList(QStringList entries = {}, bool checkable = false);

    int count() const { return static_cast<int>(entries_.size()); }
    const QString& entry(int k) const { return entries_[k]; }
    const QStringList& entries() const { return entries_; }
    void setEntry(int k, const QString& text);
    void append(const QString& text, bool checked = false);

    bool checkable() const { return checkable_; }
    bool isChecked(int k) const { return checks_[k]; }
    void setChecked(int k, bool on);

    int selected() const { return selected_; } // -1 when nothing is selected
    void select(int k);                        // selection only
    void selectAndPerform(int k);              // selection, then the entry's action
    void setAction(std::function<void(int)> action) { action_ = std::move(action); }

    bool visible() const { return visible_; }
    void setVisible(bool on);
    void takeStateOf(const Observable& other) override;

private:
    QStringList entries_;
    QVector<bool> checks_;
    bool checkable_;
    int selected_ = -1;
    bool visible_ = true;
    std::function<void(int)> action_;
};

// A calendar date picked in a date field.
class DateValue : public Observable {
public:
    QDate date() const { return date_; }
    void setDate(QDate date) {
        if (date != date_) {
            date_ = date;
            notify();
            if (onChange_)
                onChange_();
        }
    }
    void setOnChange(std::function<void()> action) { onChange_ = std::move(action); }
    void takeStateOf(const Observable& other) override {
        date_ = static_cast<const DateValue&>(other).date_;
        notify();
    }

private:
    QDate date_;
    std::function<void()> onChange_;
};

// A one-off request to the view, such as scrolling the window back to its top.
class Trigger : public Observable {
public:
    void fire() {
        ++count_;
        notify();
    }
    int count() const { return count_; }
    void takeStateOf(const Observable&) override {} // a request, not a state

private:
    int count_ = 0;
};

// The step panels of a page: exactly one is visible, or none.
class StepSwitch : public Observable {
public:
    explicit StepSwitch(QVector<int> panels) : panels_(std::move(panels)) {}

    int current() const { return current_; } // -1 when no panel is shown
    bool isShown(int panel) const { return current_ == panel; }
    // Hides every panel and shows panel n; a number that names no panel hides them all.
    void show(int n);
    void takeStateOf(const Observable& other) override;

private:
    QVector<int> panels_;
    int current_ = -1;
};

// A reference table that opens beside a field while it is being typed, with its caption.
struct HelpTable {
    explicit HelpTable(const char* caption, const char* page)
        : panel(false), caption(QString::fromUtf8(caption), false), page(QString::fromUtf8(page)) {}
    Panel panel;
    Label caption;
    QString page;                      // resource path of the table
    std::function<void(bool)> onShown; // what else the page does when the table opens or closes
    void setShown(bool on) {
        panel.setVisible(on);
        caption.setVisible(on);
        if (onShown)
            onShown(on);
    }
};

} // namespace tv
