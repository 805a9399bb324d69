#include "core/errors.h"

#include <cmath>

namespace tv {

DesignError::DesignError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

double divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw DesignError(QString::fromLatin1(kInvalidOperation));
        throw DesignError(QString::fromLatin1(kDivisionByZero));
    }
    return a / b;
}

} // namespace tv
