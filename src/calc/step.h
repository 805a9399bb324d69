#pragma once
// The calculation step: one panel of a page with a heading, legend lines, a typeset formula with
// its entry fields, result lines, warnings and the buttons "Oblicz", "Dalej >" and "<  Wstecz".
// A step is declared once in its page model; one generic view draws any declaration.
//
// Most steps follow one pattern, which `run` performs: read the inputs, compute the results (a
// division by zero raises before anything is stored), store them in the record, show
// "Wynik: " + the result text, write the side-list entry and copy the result text into the
// fields of later steps. Steps with rules of their own set `compute` instead.

#include "calc/formula.h"
#include "core/form.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace tv {

// How an input is read from its field.
enum class Read { First10, Whole };
// How a result is turned into text.
enum class Shown { Cut10, Full, Decimals2, Decimals5 };

QString resultText(double value, Shown shown);

class CalcStep;

struct StepInput {
    StepInput(QString keyText, QString symbolText, QString unitText, Read readRule)
        : key(std::move(keyText)), symbol(std::move(symbolText)), unit(std::move(unitText)),
          read(readRule) {}
    // The input's stable name within its step: the file's attribute name where the file keeps
    // the input, else its symbol. Documents, the file and the tests reach the input by it.
    const QString key;
    Field field;
    Label symbol; // caption beside the field, e.g. "Qh_sr"
    QString unit; // shown beside the field
    QString hint; // tooltip
    Read read;
    QString step;               // title of the step the input belongs to, for messages
    HelpTable* table = nullptr; // a reference table shown while the field has the focus
    // What entering and leaving the field do, for fields with rules of their own.
    std::function<void()> onEnter;
    std::function<void()> onLeave;
    // The number of the field as the step reads it; a text that is not a number raises a Polish
    // error naming the field and the step.
    double value() const {
        return field.number({symbol.text(), step, read == Read::First10, false});
    }
    // The place among the step's inputs, where its formula slot and its read value stand.
    size_t declaredAt() const { return index_; }

private:
    friend class CalcStep;
    friend class InputValues;
    const CalcStep* owner_ = nullptr;
    size_t index_ = 0; // place among the step's inputs: the formula's slot and the read value
};

struct StepResult {
    StepResult(QString lhsText, QString unitText, Shown shownRule)
        : lhs(std::move(lhsText)), line(QStringLiteral("Wynik: ")), unit(std::move(unitText)),
          shown(shownRule) {}
    Label lhs;  // left-hand side of the formula, e.g. "tp_sr   ="
    Label line; // "Wynik: " + the result text
    QString unit;
    Shown shown;
    size_t declaredAt() const { return index_; }

private:
    friend class CalcStep;
    friend class ResultValues;
    const CalcStep* owner_ = nullptr;
    size_t index_ = 0;
};

// The numbers read from a step's inputs, reached by the input they were read from.
class InputValues {
public:
    InputValues(const CalcStep& step, std::vector<double> values)
        : step_(&step), values_(std::move(values)) {}
    // Raises std::logic_error for an input of another step.
    double operator[](const StepInput& input) const;
    const std::vector<double>& inOrder() const { return values_; }

private:
    const CalcStep* step_;
    std::vector<double> values_;
};

// The numbers a step computes, set and read by the result they belong to. A result left unset
// is NaN and stops the step.
class ResultValues {
public:
    explicit ResultValues(const CalcStep& step);
    double& operator[](const StepResult& result);
    double operator[](const StepResult& result) const;
    const std::vector<double>& inOrder() const { return values_; }

private:
    size_t slot(const StepResult& result) const;
    const CalcStep* step_;
    std::vector<double> values_;
};

// A side-list entry that takes the result text: prefix + text.
struct ListEntry {
    StepList* list = nullptr;
    int row = -1;
    QString prefix;
};

// A warning of the step, hidden until a rule shows it; some carry a button that leads back.
struct StepNote {
    explicit StepNote(QString text) : label(std::move(text), false) {}
    Label label;
    QString actionCaption; // empty: no button
    std::function<void()> action;
};

// A copy of a result text into the entry field of a later step.
struct Copy {
    Copy(const StepResult& from, Field& into) : result(&from), to(&into) {}
    const StepResult* result;
    Field* to;
};

namespace fx {
// The formula slots of a declared input's field and of a result's left-hand side.
inline Formula input(const StepInput& in) {
    return {Formula::Kind::Input, {}, {}, {}, static_cast<int>(in.declaredAt()), {}, &in};
}
inline Formula result(const StepResult& r) {
    return {Formula::Kind::Result, {}, {}, {}, static_cast<int>(r.declaredAt()), {}, &r};
}
} // namespace fx

class CalcStep {
public:
    CalcStep(int panel, QString title);
    CalcStep(const CalcStep&) = delete;
    CalcStep& operator=(const CalcStep&) = delete;

    const int panel;               // number in the page's step switch
    const QString title;           // heading
    bool grouped = false;          // one of several numbered steps on a group's panel
    QStringList legend;            // caption lines beside the formula, as the panel shows them
    std::vector<Formula> formulas; // one per formula line
    std::deque<StepInput> inputs;
    std::deque<StepResult> results;
    std::deque<StepNote> notes; // warnings, drawn in red beside the fields
    Panel computeButton{true};  // "Oblicz"
    Panel nextButton{true};     // "Dalej >"
    Panel backButton{true};     // "<  Wstecz"
    QString computeCaption = QStringLiteral("Oblicz");
    QString computeHint;

    // Declaration helpers; the returned references stay valid for the step's life. An input's
    // key is its symbol, trimmed, unless given; keys are unique within a step.
    StepInput& input(const QString& symbol, const QString& unit, Read read = Read::First10);
    StepInput& keyedInput(const QString& key, const QString& symbol, const QString& unit,
                          Read read = Read::First10);
    StepResult& result(const QString& lhs, const QString& unit, Shown shown = Shown::Cut10);
    StepNote& note(const QString& text);

    // --- The common pattern ----------------------------------------------------------------
    // The computation: read inputs in, every result set in out. Divisions go through divide().
    std::function<void(const InputValues& in, ResultValues& out)> evaluate;
    // Writes the read inputs and the results into the record.
    std::function<void(const InputValues& in, const ResultValues& out)> store;
    ListEntry entry; // takes the text of result 0
    std::vector<Copy> copies;
    std::function<void()> after; // anything else the step does once its results are shown

    // --- Actions of the buttons ------------------------------------------------------------
    std::function<void()> compute; // "Oblicz"; by default `run`
    // "Dalej >": by default computes, then calls `advance` when `mayAdvance` holds (by default:
    // this press computed every result and each is greater than 0).
    std::function<bool()> mayAdvance;
    std::function<void()> advance;
    std::function<void()> next;
    std::function<void()> back; // "<  Wstecz"

    void pressCompute();
    void pressNext();
    void pressBack();

    // The common pattern; returns the result texts.
    QStringList run();
    // The values of the last complete computation, and whether the last press completed one.
    const std::vector<double>& lastResults() const { return last_; }
    const QStringList& lastTexts() const { return texts_; }
    // The step's main result: its first, whose text the side-list entry takes.
    const StepResult& mainResult() const { return results.front(); }
    // The value and the text of one result from the last complete computation (0 and empty
    // before any).
    double lastResult(const StepResult& result) const;
    QString lastText(const StepResult& result) const;
    // The input of the given key; raises std::logic_error when the step has none.
    StepInput& in(const QString& key);
    const StepInput& in(const QString& key) const;
    // The place of an input or result of this step in its declaration, for views that lay the
    // formula's slots out; raises std::logic_error for another step's.
    size_t indexOf(const StepInput& input) const;
    size_t indexOf(const StepResult& result) const;
    // The formula with the index of every slot taken from the input or result it stands for.
    Formula resolveSlots(Formula formula) const;
    bool computedNow() const { return computedNow_; }
    // An input was typed after the step was last computed: its results are out of date.
    bool outOfDate() const { return outOfDate_; }
    void clearOutOfDate() { outOfDate_ = false; }
    // A step with its own `compute` reports the values it computed.
    void markComputed(std::vector<double> values);
    // Shows the result ("Wynik: " + text) and returns its text.
    QString showResult(const StepResult& result, double value);
    InputValues readInputs() const;
    // The Polish message of a division error of this step: the step and its empty or zero
    // fields.
    QString divisionMessage() const;
    // A step that several rows of its side list show (the same formula for another flow)
    // keeps the result lines of each row apart: entering a row puts away the lines of the row
    // shown so far and shows the lines that row showed last, or empty "Wynik: " lines when it
    // has shown none. The result lines then never show another row's result.
    void enterRow(int row);
    // Sets the result lines a row shows when it is entered next (a stored design's results).
    void setRowLines(int row, const QStringList& lines);
    // The last results and their marks from a step declared the same way.
    void takeStateOf(const CalcStep& other) {
        last_ = other.last_;
        texts_ = other.texts_;
        computedNow_ = other.computedNow_;
        outOfDate_ = other.outOfDate_;
        row_ = other.row_;
        rowLines_ = other.rowLines_;
    }

private:
    QStringList shownLines() const;
    void showLines(const QStringList& lines);

    std::vector<double> last_;
    QStringList texts_;
    bool computedNow_ = false;
    bool outOfDate_ = false;
    int row_ = -1;                        // the row shown, -1 before any
    std::map<int, QStringList> rowLines_; // the result lines each row showed when it was left
};

// The steps of a page's const list, for the page's own non-const list: the page owns them.
inline std::vector<CalcStep*> mutableSteps(const std::vector<const CalcStep*>& steps) {
    std::vector<CalcStep*> out;
    out.reserve(steps.size());
    for (const CalcStep* s : steps)
        out.push_back(const_cast<CalcStep*>(s));
    return out;
}

// Several numbered steps on one panel, each with its own "Oblicz", and the group's "Dalej >"
// (hidden until the group's last step has run) and "<<<  Wstecz".
class StepGroup {
public:
    StepGroup(int panelNumber, QString heading) : panel(panelNumber), title(std::move(heading)) {}
    StepGroup(const StepGroup&) = delete;
    StepGroup& operator=(const StepGroup&) = delete;

    const int panel;
    const QString title;
    std::deque<CalcStep> steps;
    Panel nextButton{false};
    std::function<void()> next;
    std::function<void()> back;

    // A step of the group: no "Dalej >" or "<  Wstecz" of its own.
    CalcStep& step(const QString& title);
    // The designer's "Dalej >": nothing while the button is hidden (the group's last step has
    // not run). "Przelicz wszystko" calls `next` itself.
    void pressNext() {
        if (nextButton.visible() && next)
            next();
    }
};

} // namespace tv
