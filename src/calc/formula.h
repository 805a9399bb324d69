#pragma once
// The description of a step's formula: a small tree that the window typesets with the entry
// fields in place and that reports draw with the field values. Products and sums are rows whose
// operators are text parts (" · ", " − ", " + ", " = ").

#include <QString>
#include <vector>

namespace tv {

struct Formula {
    enum class Kind {
        Row,      // parts side by side, on one baseline
        Text,     // plain text (operators, numbers, units)
        Symbol,   // a symbol with an optional subscript and superscript: t_{p,śr}, m^{3}
        Input,    // the entry field of a step input (its symbol and unit beside it); fx::input
        Result,   // the left-hand side of a step result (a caption the step may change)
        Fraction, // parts[0] over parts[1], with a bar between them
        Parens,   // parts[0] in round brackets as tall as their content
    };

    Kind kind = Kind::Row;
    QString text;   // Text; Symbol base
    QString sub;    // Symbol subscript
    QString sup;    // Symbol superscript
    int index = -1; // Input, Result: the place of the slot's field or result in its step
    std::vector<Formula> parts;
    // Input, Result of a step's formula: the StepInput or StepResult the slot stands for. The
    // step resolves `index` from it (CalcStep::resolveSlots), so a slot follows its input
    // wherever the input stands in the step's declaration.
    const void* source = nullptr;
};

// Builders that keep declarations short.
namespace fx {

inline Formula row(std::vector<Formula> parts) {
    return {Formula::Kind::Row, {}, {}, {}, -1, std::move(parts)};
}
inline Formula text(const QString& t) {
    return {Formula::Kind::Text, t, {}, {}, -1, {}};
}
inline Formula sym(const QString& base, const QString& sub = {}, const QString& sup = {}) {
    return {Formula::Kind::Symbol, base, sub, sup, -1, {}};
}
// The slots of a formula that is not a step's: the view or the report that draws it fills field
// slot `slot` and result slot `slot` from its own lists.
inline Formula fieldSlot(int slot) {
    return {Formula::Kind::Input, {}, {}, {}, slot, {}};
}
inline Formula resultSlot(int slot) {
    return {Formula::Kind::Result, {}, {}, {}, slot, {}};
}
inline Formula frac(Formula numerator, Formula denominator) {
    return {
        Formula::Kind::Fraction, {}, {}, {}, -1, {std::move(numerator), std::move(denominator)}};
}
inline Formula parens(Formula inner) {
    return {Formula::Kind::Parens, {}, {}, {}, -1, {std::move(inner)}};
}
inline Formula num(const QString& t) {
    return text(t);
}
inline const QString kTimes = QStringLiteral(" · ");
inline const QString kMinus = QStringLiteral(" − ");
inline const QString kPlus = QStringLiteral(" + ");
inline const QString kEquals = QStringLiteral(" = ");
inline Formula times() {
    return text(kTimes);
}
inline Formula minus() {
    return text(kMinus);
}
inline Formula plus() {
    return text(kPlus);
}
inline Formula equals() {
    return text(kEquals);
}

} // namespace fx

} // namespace tv
