// Decimal text: the shortest text of a double, reading it back exactly, and the same results
// under a locale whose decimal mark is a comma.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <locale.h>  // Required for: newlocale, uselocale, freelocale
#include <unistd.h>  // Required for: getpid
#endif

#include "tests/engine/CaseTables.h"

#include "engine/base/Decimal.h"
#include "engine/particles/ParticleDescription.h"

namespace engine {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class DecimalFormat : public ::testing::TestWithParam<FormatCase> {};

// The texts are the C++ library's shortest round-trip form (std::to_chars), taken from it
// once: plain or exponent notation, whichever is shorter, plain on a tie.
TEST_P(DecimalFormat, WritesTheShortestTextThatReadsBack) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatDecimal(c.value), c.text);
    if (std::optional<double> back = parseDecimal(c.text)) {
        EXPECT_TRUE(sameBits(*back, c.value)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalFormat,
    ::testing::Values(
        FormatCase{"Zero", 0.0, "0"},
        FormatCase{"NegativeZero", -0.0, "-0"},
        FormatCase{"One", 1.0, "1"},
        FormatCase{"MinusOne", -1.0, "-1"},
        FormatCase{"Half", 0.5, "0.5"},
        FormatCase{"OneTenth", 0.1, "0.1"},
        FormatCase{"OneAndAHalf", 1.5, "1.5"},
        FormatCase{"Hundred", 100.0, "100"},
        FormatCase{"TieGoesPlain", 10000.0, "10000"},
        FormatCase{"MillionGoesExponent", 1e6, "1e+06"},
        FormatCase{"MinusMillion", -1e6, "-1e+06"},
        FormatCase{"SevenDigits", 1234567.0, "1234567"},
        FormatCase{"TenThousandth", 1e-4, "1e-04"},
        FormatCase{"HundredThousandth", 1e-5, "1e-05"},
        FormatCase{"TenMillionth", 1e-7, "1e-07"},
        FormatCase{"FractionPlain", 123456.789, "123456.789"},
        FormatCase{"BlendHalf", 770.5, "770.5"},
        FormatCase{"ThreePointTwoBillion", 3.2e9, "3.2e+09"},
        FormatCase{"Twelve", 123456789012.0, "123456789012"},
        FormatCase{"Trillion", 1e12, "1e+12"},
        FormatCase{"Huge", 1e20, "1e+20"},
        FormatCase{"WholeNumberWithExactDigits", 969728693705784320.0, "969728693705784320"},
        FormatCase{"LongerWholeNumber", 3.2569379839610365e+21, "3256937983961036488704"},
        FormatCase{"SmallestDouble", 4.9406564584124654e-324, "5e-324"},
        FormatCase{"LargestDouble", 1.7976931348623157e308, "1.7976931348623157e+308"},
        FormatCase{"NotQuiteThreeTenths", 0.30000000000000004, "0.30000000000000004"},
        FormatCase{"FloatOneTenth", static_cast<double>(0.1f), "0.10000000149011612"},
        FormatCase{"Infinity", std::numeric_limits<double>::infinity(), "inf"},
        FormatCase{"MinusInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
        FormatCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    CaseName());

// A small generator of its own, so the numbers do not depend on the standard library.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

TEST(DecimalRoundTrip, EveryFiniteDoubleReadsBackBitForBit) {
    std::uint64_t state = 12345;
    int checked = 0;
    while (checked < 10000) {
        std::uint64_t bits = splitMix(state);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (v != v || v - v != 0) continue;  // NaN or infinity
        std::string text = formatDecimal(v);
        std::optional<double> back = parseDecimal(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_TRUE(sameBits(*back, v)) << text;
        ++checked;
    }
}

TEST(DecimalRoundTrip, EveryFloatReadsBackThroughADouble) {
    std::uint64_t state = 777;
    for (int i = 0; i < 10000; ++i) {
        auto bits = static_cast<std::uint32_t>(splitMix(state));
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        if (f != f || f - f != 0) continue;
        std::optional<double> back = parseDecimal(formatDecimal(f));
        ASSERT_TRUE(back.has_value());
        float g = static_cast<float>(*back);
        ASSERT_EQ(std::memcmp(&f, &g, sizeof f), 0) << formatDecimal(f);
    }
}

// A thousand digits: only the first few hundred can decide the rounding, the rest must still
// count as "something follows" (the halfway point between 1 and the next double, then a 1).
TEST(DecimalParse, DigitsFarPastTheHalfwayPointStillRoundUp) {
    std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_TRUE(sameBits(*parseDecimal(halfway), 1.0));  // ties to even
    std::string above = halfway + std::string(1000, '0') + "1";
    EXPECT_TRUE(sameBits(*parseDecimal(above), 1.0000000000000002));
    std::string below = "1.00000000000000011102230246251565404236316680908203124" + std::string(1000, '9');
    EXPECT_TRUE(sameBits(*parseDecimal(below), 1.0));
}

#if defined(__GLIBC__)
// A locale like many a desktop's or a JVM's: decimal comma, dot for thousands. Made in a
// folder of the test's own (glibc's localedef compiles it in milliseconds), so the test needs
// no locale installed on the machine.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("comma-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "comma.src") << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                             "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                             "grouping 3;3\nEND LC_NUMERIC\n";
        std::string command = "localedef -c -i '" + (dir_ / "comma.src").string() + "' -f ANSI_X3.4-1968 '" +
                              (dir_ / "comma").string() + "' >/dev/null 2>&1";
        std::system(command.c_str());  // warns of the categories it leaves out, hence -c
        ::setenv("LOCPATH", dir_.c_str(), 1);
        comma_ = ::newlocale(LC_ALL_MASK, "comma", nullptr);
        ::unsetenv("LOCPATH");
        ASSERT_NE(comma_, nullptr) << "localedef could not make a comma locale in " << dir_;
        previous_ = ::uselocale(comma_);
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5") << "the locale is not in effect";
    }
    void TearDown() override {
        if (previous_) ::uselocale(previous_);
        if (comma_) ::freelocale(comma_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    locale_t comma_ = nullptr;
    locale_t previous_ = nullptr;
};

TEST_F(CommaLocale, NumbersReadAndWriteAsInTheCLocale) {
    EXPECT_TRUE(sameBits(*parseDecimal("0.5"), 0.5));
    EXPECT_TRUE(sameBits(*parseDecimal("-1.25e3"), -1250.0));
    EXPECT_FALSE(parseDecimal("0,5").has_value());
    EXPECT_EQ(formatDecimal(0.5), "0.5");
    EXPECT_EQ(formatDecimal(123456.789), "123456.789");
    EXPECT_EQ(formatDecimal(3.2e9), "3.2e+09");
    EXPECT_EQ(formatDecimal(1.7976931348623157e308), "1.7976931348623157e+308");
}

TEST_F(CommaLocale, ParticleFileReadsTheSame) {
    ParticleParseResult r = parseParticleDescription(
        "<plist><dict><key>speed</key><real>2.5</real><key>angle</key><real>-1.5e7</real></dict></plist>");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.description->speed, 2.5f);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], "angle: -1.5e+07 is outside -1e+06..1e+06; clamped to -1e+06");
}
#endif

}  // namespace
}  // namespace engine
