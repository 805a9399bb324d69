#pragma once
// Reaching a step's input field by the symbol it shows, as the designer finds it on the panel.

#include "calc/step.h"

#include <stdexcept>
#include <string>

namespace tv::testing {

// The input of `step` shown with `symbol` (the first such one).
inline Field& inputOf(CalcStep& step, const char* symbol) {
    for (StepInput& in : step.inputs)
        if (in.symbol.text().trimmed() == QString::fromUtf8(symbol))
            return in.field;
    throw std::logic_error(std::string("no input ") + symbol + " in " + step.title.toStdString());
}

} // namespace tv::testing
