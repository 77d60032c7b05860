// The checker's numeric model in types. Every named or stored value is a
// Stored (a double); every operation on it runs in x87 80-bit extended
// precision, because a Stored converts implicitly to extended and to nothing
// else; an extended becomes a Stored only through rounded(). The compiler
// thus refuses both mistakes the model forbids: a formula evaluated in double
// precision (there are no plain doubles to combine) and a value rounded
// without saying so (no implicit conversion back; -Wfloat-conversion rejects
// narrowing to a plain double).
#pragma once

#include <cfloat>

namespace arc {

static_assert(LDBL_MANT_DIG == 64,
              "the checker's verdicts need long double in the x87 80-bit extended format: build with GCC "
              "or clang (MinGW-w64 GCC on Windows); MSVC and clang-cl make long double a 64-bit double");

// The arithmetic type of every formula.
using extended = long double;

// A value as the checker stores it: an IEEE double, used only as an extended.
class Stored {
public:
    constexpr Stored() = default;
    // A double, or a whole number, is stored as it is (both exactly).
    constexpr Stored(double v) : value_(v) {}  // NOLINT(google-explicit-constructor)
    constexpr Stored(int v) : value_(v) {}     // NOLINT(google-explicit-constructor)
    // An extended must be rounded on purpose: rounded(e).
    Stored(extended) = delete;

    // Every use in a formula widens the double, exactly.
    constexpr operator extended() const { return value_; }  // NOLINT(google-explicit-constructor)
    // The stored double itself, for output and for code outside the model.
    constexpr double value() const { return value_; }

private:
    double value_ = 0;
};

// The one rounding of the model: an extended to the nearest double, ties to even.
constexpr Stored rounded(extended e) { return Stored(static_cast<double>(e)); }

}  // namespace arc
