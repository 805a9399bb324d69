#include "calc/step.h"

#include "core/errors.h"
#include "core/numbers.h"

#include <cmath>

#include <algorithm>

namespace tv {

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

StepInput& CalcStep::input(const QString& symbol, const QString& unit, Read read) {
    StepInput& in = inputs.emplace_back(symbol, unit, read);
    in.step = title;
    in.field.setOnTyped([this] { outOfDate_ = outOfDate_ || !last_.empty(); });
    return in;
}

StepResult& CalcStep::result(const QString& lhs, const QString& unit, Shown shown) {
    return results.emplace_back(lhs, unit, shown);
}

StepNote& CalcStep::note(const QString& text) {
    return notes.emplace_back(text);
}

std::vector<double> CalcStep::readInputs() const {
    std::vector<double> in;
    in.reserve(inputs.size());
    for (const StepInput& i : inputs)
        in.push_back(i.value());
    return in;
}

QString CalcStep::showResult(int k, double value) {
    StepResult& r = results[static_cast<size_t>(k)];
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
    if (row == row_)
        return;
    if (row_ >= 0)
        rowLines_[row_] = shownLines();
    row_ = row;
    const auto kept = rowLines_.find(row);
    showLines(kept != rowLines_.end() ? kept->second : QStringList());
}

void CalcStep::setRowLines(int row, const QStringList& lines) {
    if (row == row_)
        showLines(lines);
    else
        rowLines_[row] = lines;
}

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

QStringList CalcStep::run() {
    const std::vector<double> in = readInputs();
    const std::vector<double> out = evaluate(in); // raises before anything is stored
    for (double v : out)
        if (!std::isfinite(v))
            throw DesignError(QStringLiteral("Krok „%1”: wynik nie jest skończoną liczbą. Proszę "
                                             "sprawdzić dane kroku.")
                                  .arg(title.trimmed()));
    if (store)
        store(in, out);
    QStringList texts;
    for (size_t k = 0; k < out.size(); ++k)
        texts << showResult(static_cast<int>(k), out[k]);
    if (entry.list && !texts.isEmpty())
        entry.list->setEntry(entry.row, entry.prefix + texts.front());
    for (const Copy& c : copies)
        c.to->setText(texts[c.result]);
    texts_ = texts;
    markComputed(out);
    if (after)
        after();
    return texts;
}

void CalcStep::pressCompute() {
    computedNow_ = false;
    try {
        if (compute)
            compute();
        else if (evaluate)
            run();
    } catch (const DivisionError&) {
        throw DesignError(divisionMessage());
    }
}

void CalcStep::pressNext() {
    if (next) {
        next();
        return;
    }
    pressCompute();
    const bool ok = mayAdvance ? mayAdvance()
                               : computedNow_ && std::all_of(last_.begin(), last_.end(),
                                                             [](double v) { return v > 0; });
    if (ok && advance)
        advance();
}

CalcStep& StepGroup::step(const QString& stepTitle) {
    CalcStep& s = steps.emplace_back(0, stepTitle);
    s.grouped = true;
    s.nextButton.setVisible(false);
    s.backButton.setVisible(false);
    return s;
}

void CalcStep::pressBack() {
    if (back)
        back();
}

} // namespace tv
