// Decimal: numbers read from and written as decimal text, alike on every host and locale.
//
// Usage:
//   std::optional<double> v = parseDecimal("+1.5e2");   // 150; nullopt for anything else
//   std::string s = formatDecimal(1e6);                 // "1e+06", reads back as exactly 1e6
//
// parseDecimal takes the whole text as one number: an optional sign, digits with at most one
// '.' (".5" and "5." are numbers, "." is not), then optionally e or E, a sign and at least one
// digit. No spaces, hex, digit separators, "inf" or "nan". The result is the double nearest
// to the exact decimal value (ties to even); a value too large for a double, or non-zero but
// too small to be anything but 0, is refused rather than turned into inf or 0.
//
// formatDecimal writes the fewest significant digits that read back as the same double, in
// plain or exponent notation, whichever is shorter (plain on a tie): 10000, 1e+06, 0.5,
// 1e-05, 3.2e+09, -0, inf, nan.
//
// Both give the same result whatever the process locale is (a host such as a JVM may set
// one with a decimal comma) and need no floating-point std::from_chars/std::to_chars, which
// some standard libraries (emscripten's, Android's) do not provide. They rely only on a
// correctly rounding strtod and printf, which glibc, musl and bionic all have.
//
// Does not: read or write float directly (go through double), group digits, or accept
// text with surrounding spaces (trim it first).
#pragma once

#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

namespace engine {

std::optional<double> parseDecimal(std::string_view text);

std::string formatDecimal(double value);

}  // namespace engine
