/*
 * Implements the calculation step: declaring its inputs and results, running the common pattern
 * and handling the button presses. Each input and result is appended to a deque and tagged with
 * its owning step and its index, and InputValues and ResultValues check that tag, so `evaluate`
 * reaches each value through the object it declared. `run` reads the inputs, evaluates, rejects
 * non-finite results, stores them, shows the texts, writes the side-list entry and the copies, and
 * only then records `last_` and `texts_`. `pressCompute` turns a DivisionError into a DesignError,
 * and `pressNext` computes before it advances. `enterRow` and `setRowLines` keep each row's result
 * lines apart in `rowLines_`.
 */
#include "calc/step.h"

#include "core/errors.h"
#include "core/numbers.h"

#include <cmath>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tv {

// Cut10 passes the full RtoStr text through cut10, while the two Decimals cases format a fixed
// number of places. The empty return after the switch is reached only for a value outside the
// enum.
QString resultText(double value, Shown shown) {
    switch (shown) {
    case Shown::Cut10:
        return cut10(RtoStr(value));
    case Shown::Full:
        return RtoStr(value);
    case Shown::Decimals2:
        return formatFixed(value, 2);
    case Shown::Decimals5:
        return formatFixed(value, 5);
    }
    return {};
}

CalcStep::CalcStep(int panelNumber, QString heading)
    : panel(panelNumber), title(std::move(heading)) {}

// `readInputs` stores values in declaration order, so `index_` picks the value read from this
// input. The owner check rejects an input of another step even when its index happens to be in
// range.
double InputValues::operator[](const StepInput& input) const {
    if (input.owner_ != step_ || input.index_ >= values_.size())
        throw std::logic_error("an input of another step was read");
    return values_[input.index_];
}

// Every slot starts as NaN, so a result that `evaluate` never sets fails the finite check in
// `run`.
ResultValues::ResultValues(const CalcStep& step)
    : step_(&step), values_(step.results.size(), std::numeric_limits<double>::quiet_NaN()) {}

size_t ResultValues::slot(const StepResult& result) const {
    if (result.owner_ != step_ || result.index_ >= values_.size())
        throw std::logic_error("a result of another step was set");
    return result.index_;
}

double& ResultValues::operator[](const StepResult& result) {
    return values_[slot(result)];
}

double ResultValues::operator[](const StepResult& result) const {
    return values_[slot(result)];
}

// The key is the trimmed symbol, so `input("Vp ", ...)` has the key "Vp" while its caption still
// shows "Vp ".
StepInput& CalcStep::input(const QString& symbol, const QString& unit, Read read) {
    return keyedInput(symbol.trimmed(), symbol, unit, read);
}

StepInput& CalcStep::keyedInput(const QString& key, const QString& symbol, const QString& unit,
                                Read read) {
    // A duplicate key throws before anything is added, so the step is left unchanged.
    for (const StepInput& other : inputs)
        if (other.key == key)
            throw std::logic_error("two inputs of a step share the key " + key.toStdString());
#ifdef TV_INPUTS_DECLARED_IN_REVERSE
    // A build for the test that every reader of the inputs goes by key or member: each step's
    // inputs stand in the reverse order of their declaration.
    StepInput& in = inputs.emplace_front(key, symbol, unit, read);
    // `emplace_front` moves every earlier input back one place, so all indices are renumbered. For
    // example, after declaring A and then B, B has index 0 and A has index 1.
    for (size_t k = 0; k < inputs.size(); ++k)
        inputs[k].index_ = k;
#else
    // Appending to a deque keeps references to earlier inputs valid, which the references returned
    // by the declaration helpers rely on.
    StepInput& in = inputs.emplace_back(key, symbol, unit, read);
    in.index_ = inputs.size() - 1;
#endif
    in.owner_ = this;
    in.step = title;
    // Typing marks the results out of date only once a computation has been stored (`last_` is not
    // empty). The mark then stays until `markComputed` or `clearOutOfDate` is called.
    in.field.setOnTyped([this] { outOfDate_ = outOfDate_ || !last_.empty(); });
    return in;
}

StepResult& CalcStep::result(const QString& lhs, const QString& unit, Shown shown) {
    StepResult& r = results.emplace_back(lhs, unit, shown);
    r.owner_ = this;
    r.index_ = results.size() - 1;
    return r;
}

namespace {

// One template serves both the const and the non-const `in`. It returns the first input with the
// key; `keyedInput` keeps keys unique.
template <class Step> auto& inputOfKey(Step& step, const QString& key) {
    for (auto& i : step.inputs)
        if (i.key == key)
            return i;
    throw std::logic_error("the step has no input " + key.toStdString());
}

} // namespace

StepInput& CalcStep::in(const QString& key) {
    return inputOfKey(*this, key);
}

const StepInput& CalcStep::in(const QString& key) const {
    return inputOfKey(*this, key);
}

size_t CalcStep::indexOf(const StepInput& input) const {
    if (input.owner_ != this)
        throw std::logic_error("an input of another step");
    return input.index_;
}

size_t CalcStep::indexOf(const StepResult& result) const {
    if (result.owner_ != this)
        throw std::logic_error("a result of another step");
    return result.index_;
}

// The function recurses into `parts`, so slots nested inside a formula are resolved too. A formula
// with no `source` keeps the index it already has.
Formula CalcStep::resolveSlots(Formula formula) const {
    if (formula.source && formula.kind == Formula::Kind::Input)
        formula.index = static_cast<int>(indexOf(*static_cast<const StepInput*>(formula.source)));
    else if (formula.source && formula.kind == Formula::Kind::Result)
        formula.index = static_cast<int>(indexOf(*static_cast<const StepResult*>(formula.source)));
    for (Formula& part : formula.parts)
        part = resolveSlots(std::move(part));
    return formula;
}

double CalcStep::lastResult(const StepResult& result) const {
    const size_t k = indexOf(result);
    // Before any complete computation `last_` is empty, so every result reads 0.0.
    return k < last_.size() ? last_[k] : 0.0;
}

QString CalcStep::lastText(const StepResult& result) const {
    // QStringList::value gives an empty string for an index past the end, as before the first run.
    return texts_.value(static_cast<qsizetype>(indexOf(result)));
}

StepNote& CalcStep::note(const QString& text) {
    return notes.emplace_back(text);
}

InputValues CalcStep::readInputs() const {
    std::vector<double> in;
    in.reserve(inputs.size());
    for (const StepInput& i : inputs)
        in.push_back(i.value());
    return InputValues(*this, std::move(in));
}

QString CalcStep::showResult(const StepResult& result, double value) {
    // The parameter is const, so the mutable result is found again by its index.
    StepResult& r = results[indexOf(result)];
    const QString text = resultText(value, r.shown);
    r.line.setText(QStringLiteral("Wynik: ") + text);
    return text;
}

QStringList CalcStep::shownLines() const {
    QStringList lines;
    for (const StepResult& r : results)
        lines << r.line.text();
    return lines;
}

void CalcStep::showLines(const QStringList& lines) {
    for (size_t k = 0; k < results.size(); ++k)
        results[k].line.setText(static_cast<qsizetype>(k) < lines.size()
                                    ? lines[static_cast<qsizetype>(k)]
                                    : QStringLiteral("Wynik: "));
}

void CalcStep::enterRow(int row) {
    // Re-entering the shown row does nothing, so its lines are not put away and reloaded. With
    // `row_` at -1, nothing is saved the first time.
    if (row == row_)
        return;
    if (row_ >= 0)
        rowLines_[row_] = shownLines();
    row_ = row;
    const auto kept = rowLines_.find(row);
    showLines(kept != rowLines_.end() ? kept->second : QStringList());
}

void CalcStep::setRowLines(int row, const QStringList& lines) {
    // The lines of the shown row go straight to the screen; the lines of any other row wait in
    // `rowLines_` for `enterRow`.
    if (row == row_)
        showLines(lines);
    else
        rowLines_[row] = lines;
}

// `computedNow_` feeds the default test in `pressNext`.
void CalcStep::markComputed(std::vector<double> values) {
    last_ = std::move(values);
    computedNow_ = true;
    outOfDate_ = false;
}

QString CalcStep::divisionMessage() const {
    QStringList zero;
    // A field shown twice in the formula (its read-only copy has the same name) is named once.
    for (const StepInput& i : inputs) {
        const QString name = QStringLiteral("„%1”").arg(i.symbol.text().trimmed());
        // Only fields whose value is below 1e-300 in magnitude are named. Names are built from the
        // trimmed symbol, so two fields with the same caption appear once.
        if (std::abs(i.field.value()) < 1e-300 && !zero.contains(name))
            zero << name;
    }
    QString text = QStringLiteral("Krok „%1”: dzielenie przez zero lub przez liczbę bliską zera.")
                       .arg(title.trimmed());
    if (!zero.isEmpty())
        text += QStringLiteral(" Puste lub zerowe pole: %1.").arg(zero.join(QStringLiteral(", ")));
    else
        text += QStringLiteral(" Proszę sprawdzić dane kroku i kroków poprzednich.");
    return text;
}

// Evaluation and the finite check come before `store`, so a failing step leaves the record, the
// result lines, the list entry and the copies as they were.
QStringList CalcStep::run() {
    const InputValues in = readInputs();
    ResultValues out(*this);
    evaluate(in, out); // raises before anything is stored
    // For example, a result left unset (NaN) or an infinite quotient stops the step here.
    for (double v : out.inOrder())
        if (!std::isfinite(v))
            throw DesignError(QStringLiteral("Krok „%1”: wynik nie jest skończoną liczbą. Proszę "
                                             "sprawdzić dane kroku.")
                                  .arg(title.trimmed()));
    if (store)
        store(in, out);
    QStringList texts;
    for (const StepResult& r : results)
        texts << showResult(r, out[r]);
    // The list entry always takes the text of the first result.
    if (entry.list && !texts.isEmpty())
        entry.list->setEntry(entry.row, entry.prefix + texts.front());
    // Each copy takes the text just shown for its result, found by that result's index.
    for (const Copy& c : copies)
        c.to->setText(texts[static_cast<qsizetype>(indexOf(*c.result))]);
    texts_ = texts;
    // This is reached only after everything is shown, so `computedNow_` is true only when `run`
    // finished.
    markComputed(out.inOrder());
    if (after)
        after();
    return texts;
}

void CalcStep::pressCompute() {
    // The flag is reset first, so a press that throws, or a custom `compute` that never calls
    // `markComputed`, leaves it false.
    computedNow_ = false;
    try {
        if (compute)
            compute();
        else if (evaluate)
            run();
    } catch (const DivisionError&) {
        // Only division errors are reworded here; any other exception passes through unchanged.
        throw DesignError(divisionMessage());
    }
}

void CalcStep::pressNext() {
    if (next) {
        next();
        return;
    }
    pressCompute();
    // By default the step advances only if this press computed, and every last value is above 0.
    // For example, `last_` = {1.2, 0} does not advance. An exception from `pressCompute` leaves
    // `pressNext` before this line.
    const bool ok = mayAdvance ? mayAdvance()
                               : computedNow_ && std::all_of(last_.begin(), last_.end(),
                                                             [](double v) { return v > 0; });
    if (ok && advance)
        advance();
}

CalcStep& StepGroup::step(const QString& stepTitle) {
    // Grouped steps take panel 0 and hide their own "Dalej >" and "<  Wstecz", because the group
    // supplies its own.
    CalcStep& s = steps.emplace_back(0, stepTitle);
    s.grouped = true;
    s.nextButton.setVisible(false);
    s.backButton.setVisible(false);
    return s;
}

void CalcStep::pressBack() {
    // With no `back` set, the press does nothing.
    if (back)
        back();
}

} // namespace tv
