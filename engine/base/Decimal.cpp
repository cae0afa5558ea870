#include "engine/base/Decimal.h"

#include <cmath>    // Required for: std::isfinite, std::isinf, std::isnan, std::signbit
#include <cstdio>   // Required for: std::snprintf
#include <cstdlib>  // Required for: std::strtod

namespace engine {
namespace {

// No halfway point between two doubles has more than 767 significant digits, so the digits
// past these only matter as "something non-zero follows" (one sticky digit stands for them).
constexpr std::size_t kMaxDigits = 800;
// Exponents are summed with the point's shift; saturating keeps the sum far from overflow
// and still far beyond any double.
constexpr long long kExponentCap = 1'000'000'000LL;
// Decimal exponents (of the leading digit) outside these cannot be a finite non-zero double:
// DBL_MAX is about 1.8e308, and anything under 2.5e-324 rounds to 0.
constexpr long long kHighestLead = 308;
constexpr long long kLowestLead = -324;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with its point moved out: |value| = digits x 10^exponent.
struct Scaled {
    std::string digits;  // no leading zeros; empty means zero
    long long exponent = 0;
    bool dropped = false;  // non-zero digits beyond kMaxDigits were left out

    void add(char c, bool afterPoint) {
        if (digits.empty() && c == '0') {
            if (afterPoint) --exponent;
            return;
        }
        if (digits.size() < kMaxDigits) {
            digits += c;
            if (afterPoint) --exponent;
            return;
        }
        if (c != '0') dropped = true;
        if (!afterPoint) ++exponent;
    }
};

// strtod sees only digits, 'e' and '-': text no locale reads differently. Returns 0 when
// the value is not a finite non-zero double.
double toDouble(Scaled s) {
    if (s.digits.empty()) return 0.0;
    if (s.dropped) {
        s.digits += '1';
        --s.exponent;
    }
    long long lead = s.exponent + static_cast<long long>(s.digits.size()) - 1;
    if (lead > kHighestLead || lead < kLowestLead) return 0.0;
    std::string text = s.digits + 'e' + std::to_string(s.exponent);
    double v = std::strtod(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

// Reads "[+-]digits[.digits]" or "[+-].digits"; returns the position after it, or npos.
std::size_t readSignificand(std::string_view t, Scaled& s, bool& negative) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool anyDigit = false;
    for (; i < t.size() && isDigit(t[i]); ++i, anyDigit = true) s.add(t[i], false);
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i, anyDigit = true) s.add(t[i], true);
    }
    return anyDigit ? i : std::string_view::npos;
}

// Reads "[eE][+-]digits" from i to the end; false when anything else is there.
bool readExponent(std::string_view t, std::size_t i, long long& exponent) {
    exponent = 0;
    if (i == t.size()) return true;
    if (t[i] != 'e' && t[i] != 'E') return false;
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return false;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) return false;
        if (exponent < kExponentCap) exponent = exponent * 10 + (t[i] - '0');
    }
    if (negative) exponent = -exponent;
    return true;
}

// printf's "%.*e" of v, taken apart without assuming which decimal mark the locale uses.
void scientificDigits(double v, int precision, std::string& digits, long long& exponent) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, v);
    digits.clear();
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    exponent = 0;
    if (*p == 'e') std::sscanf(p + 1, "%lld", &exponent);
}

// A whole number is written with all its exact digits, as printf's "%.0f" does: the shortest
// digits padded with zeros would name another number.
std::string plainNotation(double magnitude, const std::string& digits, long long exponent) {
    const auto n = static_cast<long long>(digits.size());
    if (exponent >= n - 1) {
        char buffer[320];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        return buffer;
    }
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    auto point = static_cast<std::size_t>(exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
}

std::string exponentNotation(const std::string& digits, long long exponent) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    long long magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    Scaled s;
    bool negative = false;
    std::size_t end = readSignificand(text, s, negative);
    if (end == std::string_view::npos) return std::nullopt;
    long long exponent = 0;
    if (!readExponent(text, end, exponent)) return std::nullopt;
    if (s.digits.empty()) return negative ? -0.0 : 0.0;
    s.exponent += exponent;
    double v = toDouble(s);
    if (v == 0.0) return std::nullopt;  // out of range: too large, or too small to be non-zero
    return negative ? -v : v;
}

std::string formatDecimal(double value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0) return sign + "0";

    const double magnitude = std::fabs(value);
    std::string digits;
    long long exponent = 0;
    // Seventeen significant digits always read back exactly; fewer often do.
    for (int precision = 0; precision <= 16; ++precision) {
        scientificDigits(magnitude, precision, digits, exponent);
        Scaled s{digits, exponent - static_cast<long long>(digits.size()) + 1, false};
        if (toDouble(s) == magnitude) break;
    }
    std::string plain = plainNotation(magnitude, digits, exponent);
    std::string scientific = exponentNotation(digits, exponent);
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace engine
