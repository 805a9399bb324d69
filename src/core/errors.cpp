/*
 * Builds the design error and the checked division that throws instead of yielding an infinity or
 * NaN.
 */
#include "core/errors.h"

#include <cmath>

namespace tv {

DesignError::DesignError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

double divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw DivisionError(QString::fromLatin1(kInvalidOperation));
        throw DivisionError(QString::fromLatin1(kDivisionByZero));
    }
    const double q = a / b;
    // Overflow to infinity from a finite dividend counts as division by zero.
    if (std::isinf(q) && std::isfinite(a))
        throw DivisionError(QString::fromLatin1(kDivisionByZero));
    return q;
}

} // namespace tv
