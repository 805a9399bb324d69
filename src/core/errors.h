#pragma once
// Run-time errors that end the current user action and are shown in the standard error box.

#include <QString>
#include <stdexcept>

namespace tv {

class DesignError : public std::runtime_error {
public:
    explicit DesignError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The error of divide(): a zero divisor, or a quotient too large for a double.
class DivisionError : public DesignError {
public:
    using DesignError::DesignError;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";

// a / b; a zero divisor raises "Floating point division by zero", or, when the dividend is zero
// too (0/0), "Invalid floating point operation"; a quotient too large for a double (a divisor
// close to zero) raises the first of the two. All as DivisionError.
double divide(double a, double b);

} // namespace tv
