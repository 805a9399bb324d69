/*
 * Keeps the state of the form's fields, labels, panels, step lists and step switch, and tells
 * their observers of every change through notify(). A FormParts opened on a thread collects each
 * part that joins while it is innermost; nested ones chain through outer_ and must close in
 * reverse order. takeStateOf copies one part's state into another of the same type. Field
 * separates program-set from designer-typed text, can replace a text reading as zero with an empty
 * one, and reads its number with Polish error messages.
 */
#include "core/form.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace tv {

namespace {
// The innermost open FormParts on this thread, or null when none is open.
thread_local FormParts* collecting = nullptr;
} // namespace

FormParts::FormParts() : outer_(collecting) {
    collecting = this;
}

FormParts::~FormParts() {
    close();
}

// Restores the outer collector only when this one is innermost. A second close, e.g. the
// destructor's after an explicit close, does nothing.
void FormParts::close() {
    if (open_ && collecting == this)
        collecting = outer_;
    open_ = false;
}

// A part made while no FormParts is open joins nothing.
void FormParts::join(Observable* part) {
    if (collecting)
        collecting->parts_.push_back(part);
}

// The static_cast requires `other` to be a Field. Observers are notified once even if nothing
// changed, and the change action is not run.
void Field::takeStateOf(const Observable& other) {
    const auto& o = static_cast<const Field&>(other);
    text_ = o.text_;
    enabled_ = o.enabled_;
    readOnly_ = o.readOnly_;
    visible_ = o.visible_;
    designerValue_ = o.designerValue_;
    guardedZero_ = o.guardedZero_;
    notify();
}

void Label::takeStateOf(const Observable& other) {
    const auto& o = static_cast<const Label&>(other);
    text_ = o.text_;
    visible_ = o.visible_;
    notify();
}

void Panel::takeStateOf(const Observable& other) {
    visible_ = static_cast<const Panel&>(other).visible_;
    notify();
}

void StepList::takeStateOf(const Observable& other) {
    const auto& o = static_cast<const StepList&>(other);
    entries_ = o.entries_;
    checks_ = o.checks_;
    selected_ = o.selected_;
    visible_ = o.visible_;
    notify();
}

void StepSwitch::takeStateOf(const Observable& other) {
    current_ = static_cast<const StepSwitch&>(other).current_;
    notify();
}

// An unchanged text does nothing at all. Observers see the new text before the zero check, so a
// guarded "0" is shown, then emptied; the change action then runs only for the empty text.
void Field::assign(const QString& text, bool guarded) {
    if (text == text_)
        return;
    text_ = text;
    guardedZero_ = false;
    notify();
    if (guarded && zeroGuard_ && !text_.isEmpty() && readsAsZero(text_)) {
        emptyZero();
        return;
    }
    if (onChange_)
        onChange_();
}

void Field::setText(const QString& text) {
    assign(text, true);
}

// A value the designer typed survives, unless its field is blank.
void Field::preset(const QString& text) {
    if (!designerValue_ || text_.trimmed().isEmpty())
        setText(text);
}

// A program value never overwrites a designer value; otherwise both the text and its origin are
// copied.
void Field::mirror(const Field& from) {
    if (designerValue_ && !from.designerValue_)
        return;
    designerValue_ = from.designerValue_;
    setText(from.text_);
}

// Unguarded, so a typed "0" stays until settle(). onTyped runs only when the text actually
// changed.
void Field::typeText(const QString& text) {
    const QString before = text_;
    designerValue_ = true;
    assign(keyFilter_ ? commaToPoint(text) : text, false);
    if (text_ != before && onTyped_)
        onTyped_();
}

void Field::settle() {
    if (zeroGuard_ && !text_.isEmpty() && readsAsZero(text_))
        emptyZero();
}

void Field::emptyZero() {
    assign(QString(), false); // runs the change action for the emptied text
    // Set after assign(), because assign() clears the flag.
    guardedZero_ = true;
}

double Field::value() const {
    return readReal(commaToPoint(text_));
}

double Field::value10() const {
    return readReal10(commaToPoint(text_));
}

double Field::number(const NumberRule& rule) const {
    // With first10, only the first ten characters are read; the messages still quote the whole
    // text.
    const QString text = rule.first10 ? text_.left(10) : text_;
    const std::optional<double> v = readTypedNumber(text);
    const QString where = rule.step.trimmed().isEmpty()
                              ? QStringLiteral("Pole „%1”").arg(rule.field.trimmed())
                              : QStringLiteral("Pole „%1” w kroku „%2”")
                                    .arg(rule.field.trimmed(), rule.step.trimmed());
    // A field emptied from zero skips the emptiness message and goes on to the number check.
    if (text.trimmed().isEmpty() && !guardedZero_)
        throw DesignError(
            QStringLiteral("%1 jest puste. Proszę wpisać liczbę, np. 2.5 albo 2,5.").arg(where));
    if (!v)
        throw DesignError(QStringLiteral("%1 zawiera „%2”, a to nie jest liczba. Proszę wpisać "
                                         "liczbę, np. 2.5 albo 2,5.")
                              .arg(where, text_));
    if (rule.nonNegative && *v < 0)
        throw DesignError(
            QStringLiteral("%1 zawiera %2, a ta wartość nie może być ujemna.").arg(where, text_));
    return *v;
}

void Field::setEnabled(bool on) {
    if (enabled_ != on) {
        enabled_ = on;
        notify();
    }
}

void Field::setReadOnly(bool on) {
    if (readOnly_ != on) {
        readOnly_ = on;
        notify();
    }
}

void Field::setVisible(bool on) {
    if (visible_ != on) {
        visible_ = on;
        notify();
    }
}

void Label::setText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        notify();
    }
}

void Label::setVisible(bool on) {
    if (visible_ != on) {
        visible_ = on;
        notify();
    }
}

void Panel::setVisible(bool on) {
    if (visible_ != on) {
        visible_ = on;
        notify();
    }
}

StepList::StepList(QStringList entries, bool checkable)
    : entries_(std::move(entries)), checks_(entries_.size(), false), checkable_(checkable) {}

// `k` is not range-checked; it must index an existing entry.
void StepList::setEntry(int k, const QString& text) {
    if (entries_[k] != text) {
        entries_[k] = text;
        notify();
    }
}

void StepList::append(const QString& text, bool checked) {
    entries_.append(text);
    checks_.append(checked);
    notify();
}

void StepList::setChecked(int k, bool on) {
    if (checks_[k] != on) {
        checks_[k] = on;
        notify();
    }
}

void StepList::select(int k) {
    if (selected_ != k) {
        selected_ = k;
        notify();
    }
}

// The action runs even when `k` was already selected, though observers are then not notified.
void StepList::selectAndPerform(int k) {
    select(k);
    if (action_)
        action_(k);
}

void StepList::setVisible(bool on) {
    if (visible_ != on) {
        visible_ = on;
        notify();
    }
}

void StepSwitch::show(int n) {
    // A number outside the switch's panels shows none: current becomes -1.
    const int next = panels_.contains(n) ? n : -1;
    if (next != current_) {
        current_ = next;
        notify();
    }
}

} // namespace tv
