// Reading particle description files: every key, value-type leniency, broken input, clamped
// values and the embedded picture.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/CaseTables.h"

#include "engine/base/Files.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleTextureData.h"

namespace engine {
namespace {

// The build may say where test data lives; otherwise it sits next to this file's folder.
std::string fixturePath(const char* name) {
#ifdef BRIDE_TEST_DATA
    // The macro has to expand to something a path can be built from, such as a quoted string. The
    // fixtures are then looked for in its "particles" folder.
    return (std::filesystem::path(BRIDE_TEST_DATA) / "particles" / name).string();
#else
    // Two parent steps from this source file's own path leave the folder above its own, so
    // tests/engine/particles_parser.cpp leads to tests/data/particles. If the compiler was given a
    // relative path, `__FILE__` is relative too, and the fixture is found only from a matching
    // working directory.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "particles" / name)
        .string();
#endif
}

// Wraps the inside of a dict into a whole document, so that a case need only spell out its keys.
// The body goes in unescaped: it has to be well-formed XML by itself. Cases about the document's
// outer shape write their full text instead.
std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
           "</dict></plist>";
}

// A literal passed here is measured up to its first zero byte, so expected data with a zero in it
// has to be written as a list, as the Zlib case below does. A char above 0x7f keeps its bit
// pattern: '\x89' becomes 0x89 whether char is signed or not.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

using Field = double (*)(const ParticleDescription&);

// ---------------------------------------------------------------------------------------------
// Every key of the format, read from one fixture whose values are all different.

struct KeyCase {
    // Labels a failed comparison, and lets the defaults test pick out emissionRate.
    const char* key;
    // Each reader widens its member to double, so floats, integers, a bool, an enum and an
    // optional can share one table.
    Field field;
    // Written as a double but compared after narrowing to float. The same value has to stand in
    // every_key.plist.
    double expected;
};

// Two tests walk this table: one against the fixture, one against a default description. A new key
// needs a row here and a value in the fixture, or neither test looks at it. The -99 in the
// emissionRate row stands for "not present", which a real rate cannot be mistaken for, since
// negative rates are clamped to 0.
const KeyCase kEveryKey[] = {
    {"maxParticles", [](const ParticleDescription& d) -> double { return d.maxParticles; }, 123},
    {"duration", [](const ParticleDescription& d) -> double { return d.duration; }, 2.5},
    {"particleLifespan", [](const ParticleDescription& d) -> double { return d.lifespan; }, 1.25},
    {"particleLifespanVariance", [](const ParticleDescription& d) -> double { return d.lifespanVariance; }, 0.125},
    {"emissionRate", [](const ParticleDescription& d) -> double { return d.emissionRate.value_or(-99); }, 45.5},
    {"angle", [](const ParticleDescription& d) -> double { return d.angle; }, 33},
    {"angleVariance", [](const ParticleDescription& d) -> double { return d.angleVariance; }, 7},
    {"emitterType", [](const ParticleDescription& d) -> double { return static_cast<int>(d.mode); }, 1},
    {"sourcePositionx", [](const ParticleDescription& d) -> double { return d.sourcePosition.x; }, 160},
    {"sourcePositiony", [](const ParticleDescription& d) -> double { return d.sourcePosition.y; }, 240},
    {"sourcePositionVariancex", [](const ParticleDescription& d) -> double { return d.sourcePositionVariance.x; }, 11},
    {"sourcePositionVariancey", [](const ParticleDescription& d) -> double { return d.sourcePositionVariance.y; }, 12},
    {"startParticleSize", [](const ParticleDescription& d) -> double { return d.startSize; }, 21},
    {"startParticleSizeVariance", [](const ParticleDescription& d) -> double { return d.startSizeVariance; }, 2.5},
    {"finishParticleSize", [](const ParticleDescription& d) -> double { return d.finishSize; }, 31},
    {"finishParticleSizeVariance", [](const ParticleDescription& d) -> double { return d.finishSizeVariance; }, 3.5},
    {"rotationStart", [](const ParticleDescription& d) -> double { return d.rotationStart; }, 41},
    {"rotationStartVariance", [](const ParticleDescription& d) -> double { return d.rotationStartVariance; }, 4.5},
    {"rotationEnd", [](const ParticleDescription& d) -> double { return d.rotationEnd; }, 51},
    {"rotationEndVariance", [](const ParticleDescription& d) -> double { return d.rotationEndVariance; }, 5.5},
    {"startColorRed", [](const ParticleDescription& d) -> double { return d.startColor.r; }, 0.11},
    {"startColorGreen", [](const ParticleDescription& d) -> double { return d.startColor.g; }, 0.12},
    {"startColorBlue", [](const ParticleDescription& d) -> double { return d.startColor.b; }, 0.13},
    {"startColorAlpha", [](const ParticleDescription& d) -> double { return d.startColor.a; }, 0.14},
    {"startColorVarianceRed", [](const ParticleDescription& d) -> double { return d.startColorVariance.r; }, 0.21},
    {"startColorVarianceGreen", [](const ParticleDescription& d) -> double { return d.startColorVariance.g; }, 0.22},
    {"startColorVarianceBlue", [](const ParticleDescription& d) -> double { return d.startColorVariance.b; }, 0.23},
    {"startColorVarianceAlpha", [](const ParticleDescription& d) -> double { return d.startColorVariance.a; }, 0.24},
    {"finishColorRed", [](const ParticleDescription& d) -> double { return d.finishColor.r; }, 0.31},
    {"finishColorGreen", [](const ParticleDescription& d) -> double { return d.finishColor.g; }, 0.32},
    {"finishColorBlue", [](const ParticleDescription& d) -> double { return d.finishColor.b; }, 0.33},
    {"finishColorAlpha", [](const ParticleDescription& d) -> double { return d.finishColor.a; }, 0.34},
    {"finishColorVarianceRed", [](const ParticleDescription& d) -> double { return d.finishColorVariance.r; }, 0.41},
    {"finishColorVarianceGreen", [](const ParticleDescription& d) -> double { return d.finishColorVariance.g; }, 0.42},
    {"finishColorVarianceBlue", [](const ParticleDescription& d) -> double { return d.finishColorVariance.b; }, 0.43},
    {"finishColorVarianceAlpha", [](const ParticleDescription& d) -> double { return d.finishColorVariance.a; }, 0.44},
    {"blendFuncSource", [](const ParticleDescription& d) -> double { return d.blendSource; }, 1},
    {"blendFuncDestination", [](const ParticleDescription& d) -> double { return d.blendDestination; }, 771},
    {"gravityx", [](const ParticleDescription& d) -> double { return d.gravity.x; }, 61},
    {"gravityy", [](const ParticleDescription& d) -> double { return d.gravity.y; }, -62},
    {"speed", [](const ParticleDescription& d) -> double { return d.speed; }, 71},
    {"speedVariance", [](const ParticleDescription& d) -> double { return d.speedVariance; }, 7.5},
    {"radialAcceleration", [](const ParticleDescription& d) -> double { return d.radialAcceleration; }, 81},
    {"radialAccelVariance", [](const ParticleDescription& d) -> double { return d.radialAccelerationVariance; }, 8.5},
    {"tangentialAcceleration", [](const ParticleDescription& d) -> double { return d.tangentialAcceleration; }, 91},
    {"tangentialAccelVariance", [](const ParticleDescription& d) -> double { return d.tangentialAccelerationVariance; }, 9.5},
    {"rotationIsDir", [](const ParticleDescription& d) -> double { return d.rotationIsDir; }, 1},
    {"maxRadius", [](const ParticleDescription& d) -> double { return d.maxRadius; }, 101},
    {"maxRadiusVariance", [](const ParticleDescription& d) -> double { return d.maxRadiusVariance; }, 10.5},
    {"minRadius", [](const ParticleDescription& d) -> double { return d.minRadius; }, 13},
    {"minRadiusVariance", [](const ParticleDescription& d) -> double { return d.minRadiusVariance; }, 1.5},
    {"rotatePerSecond", [](const ParticleDescription& d) -> double { return d.rotatePerSecond; }, 121},
    {"rotatePerSecondVariance", [](const ParticleDescription& d) -> double { return d.rotatePerSecondVariance; }, 12.5},
    {"yCoordFlipped", [](const ParticleDescription& d) -> double { return d.yCoordFlipped; }, -1},
};

// Reads the fixture under the parser's own size limit and parses it. A failed read is reported but
// does not stop here, because the ASSERT macros need a function returning void; the caller's
// ASSERT on the result ends the test.
ParticleParseResult parseFixture(const char* name) {
    FileBytes file = FileSystem::readFile(fixturePath(name), ParticleLimits::kMaxInputBytes);
    EXPECT_TRUE(file.ok()) << name << ": " << file.error;
    // The view borrows the file's bytes, which are gone once this function returns, so the result
    // must hold its own copies of all it keeps.
    return parseParticleDescription(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

TEST(ParticleParserFixture, ReadsEveryKeyOfTheFormat) {
    ParticleParseResult r = parseFixture("every_key.plist");
    // This has to be an ASSERT: the description is dereferenced below, and a failed parse leaves
    // it without a value.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.code, PlistError::None);
    EXPECT_TRUE(r.error.empty());
    // The unknown keys carry values that would not parse: being ignored, they must not warn.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const ParticleDescription& d = *r.description;
    for (const KeyCase& c : kEveryKey) {
        // Both sides are narrowed first. A float holding 0.11 and the double 0.11 differ after
        // widening, so comparing them as doubles would fail on a correct parse.
        EXPECT_FLOAT_EQ(static_cast<float>(c.field(d)), static_cast<float>(c.expected)) << c.key;
    }
    EXPECT_EQ(d.textureFileName, "sparkle_fixture.png");
    // The PNG signature followed by a plain word is no picture that could be drawn. The parser has
    // to hand the decoded bytes over without judging them as an image.
    EXPECT_EQ(d.textureImageData, bytes("\x89PNG\r\n\x1a\nfixture"));
}

// An empty dict is a valid file. Each key left out must leave its member as a freshly constructed
// description has it, with no zeroing or other fallback on the way.
TEST(ParticleParserFixture, MissingKeysKeepTheDefaults) {
    ParticleParseResult r = parseParticleDescription(plist(""));
    ASSERT_TRUE(r) << r.error;
    const ParticleDescription defaults;
    for (const KeyCase& c : kEveryKey) {
        // The reader would turn a missing rate into -99 on both sides, which says little. That the
        // optional is empty is checked directly after the loop.
        if (std::string_view(c.key) == "emissionRate") continue;
        EXPECT_EQ(c.field(*r.description), c.field(defaults)) << c.key;
    }
    EXPECT_FALSE(r.description->emissionRate.has_value());
    EXPECT_TRUE(r.description->textureImageData.empty());
    // The loop compares the parser with the struct's own defaults, so it cannot notice a default
    // that changes. These two are therefore pinned as numbers; they are also what an unlisted
    // blend factor falls back to in the clamp cases.
    EXPECT_EQ(r.description->blendSource, 770u);
    EXPECT_EQ(r.description->blendDestination, 771u);
}

// ---------------------------------------------------------------------------------------------
// Value types: the format lets integers and reals stand in for each other.

struct ValueCase {
    const char* name;
    // The inside of the dict, with tags, so a case can choose the value's type or put several keys
    // in a row.
    std::string body;
    Field field;
    double expected;
};

class ParticleParserValues : public ::testing::TestWithParam<ValueCase> {};

// Accepting another value type has to be silent: a warning fails the case even when the number is
// right. Values that are changed on reading, and so warn, belong in the clamp table.
TEST_P(ParticleParserValues, ReadsWithoutWarning) {
    const ValueCase& c = GetParam();
    ParticleParseResult r = parseParticleDescription(plist(c.body));
    ASSERT_TRUE(r) << r.error;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // A float member is widened to double before this comparison, so expected values have to be
    // exact in a float. 2.5, -0.25 and 150 are; 0.1 would fail here although it was read
    // correctly.
    EXPECT_DOUBLE_EQ(c.field(*r.description), c.expected);
}

// Named readers rather than lambdas, because the value cases and the clamp cases further down
// share them.
double maxParticles(const ParticleDescription& d) { return d.maxParticles; }
double speed(const ParticleDescription& d) { return d.speed; }
double rotationIsDir(const ParticleDescription& d) { return d.rotationIsDir ? 1 : 0; }
double mode(const ParticleDescription& d) { return static_cast<int>(d.mode); }
double blendSource(const ParticleDescription& d) { return d.blendSource; }
double duration(const ParticleDescription& d) { return d.duration; }
double finishSize(const ParticleDescription& d) { return d.finishSize; }
// As in the key table, -99 means that the file gave no rate.
double emissionRate(const ParticleDescription& d) { return d.emissionRate.value_or(-99); }
double yFlip(const ParticleDescription& d) { return d.yCoordFlipped; }

// Several rows mark one side of a line whose other side is tested elsewhere. A real 12.7 for an
// integer key is cut to 12 quietly, but 770.5 as a blend factor warns. An empty integer reads as
// 0, but garbage rejects the file. A duration or finish size of -1 is kept as a special value,
// while -5 and -7 are clamped. The unknown key carries a dict, which must be stepped over whole so
// that the speed after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Types, ParticleParserValues,
    ::testing::Values(
        ValueCase{"RealForInteger", "<key>maxParticles</key><real>12.0</real>", maxParticles, 12},
        ValueCase{"RealForIntegerTruncates", "<key>maxParticles</key><real>12.7</real>", maxParticles, 12},
        ValueCase{"EmptyInteger", "<key>maxParticles</key><integer></integer>", maxParticles, 0},
        ValueCase{"IntegerForReal", "<key>speed</key><integer>42</integer>", speed, 42},
        ValueCase{"EmptyIntegerForReal", "<key>speed</key><integer/>", speed, 0},
        ValueCase{"SpacesAroundNumber", "<key>speed</key><real>\n  2.5 \t</real>", speed, 2.5},
        ValueCase{"LeadingPlus", "<key>speed</key><real>+3</real>", speed, 3},
        ValueCase{"Exponent", "<key>speed</key><real>1.5e2</real>", speed, 150},
        ValueCase{"NegativeReal", "<key>speed</key><real>-0.25</real>", speed, -0.25},
        ValueCase{"True", "<key>rotationIsDir</key><true/>", rotationIsDir, 1},
        ValueCase{"False", "<key>rotationIsDir</key><false/>", rotationIsDir, 0},
        ValueCase{"IntegerForBool", "<key>rotationIsDir</key><integer>1</integer>", rotationIsDir, 1},
        ValueCase{"RealModeRadius", "<key>emitterType</key><real>1.0</real>", mode, 1},
        ValueCase{"RealBlendFactor", "<key>blendFuncSource</key><real>770</real>", blendSource, 770},
        ValueCase{"BlendZero", "<key>blendFuncSource</key><integer>0</integer>", blendSource, 0},
        ValueCase{"BlendDstColor", "<key>blendFuncSource</key><integer>774</integer>", blendSource, 774},
        ValueCase{"DurationForever", "<key>duration</key><real>-1</real>", duration, -1},
        ValueCase{"FinishSizeSameAsStart", "<key>finishParticleSize</key><real>-1</real>", finishSize, -1},
        ValueCase{"EmissionRatePresent", "<key>emissionRate</key><integer>30</integer>", emissionRate, 30},
        ValueCase{"YFlipPositive", "<key>yCoordFlipped</key><integer>1</integer>", yFlip, 1},
        ValueCase{"UnknownKeyIgnored", "<key>someEditorSetting</key><dict/><key>speed</key><real>9</real>", speed, 9}),
    CaseName());

// A repeated key is not an error: the values are applied in file order, so 1 is replaced by 2, and
// a single warning tells of it.
TEST(ParticleParserValuesExtra, DuplicateKeyWarnsAndLastWins) {
    ParticleParseResult r = parseParticleDescription(plist("<key>speed</key><real>1</real><key>speed</key><real>2</real>"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_FLOAT_EQ(r.description->speed, 2.0f);
    ASSERT_EQ(r.warnings.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a "starts with" test;
    // find would search the whole text. The later warning and error checks use the same form.
    EXPECT_EQ(r.warnings[0].rfind("speed", 0), 0u) << r.warnings[0];
}

// With two key elements in a row, the parser must neither take the second key as the value of the
// first nor fall out of step. speed keeps its default of 0, and angle still gets its 5.
TEST(ParticleParserValuesExtra, KeyWithoutValueWarnsAndIsSkipped) {
    ParticleParseResult r = parseParticleDescription(plist("<key>speed</key><key>angle</key><real>5</real>"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_FLOAT_EQ(r.description->speed, 0.0f);
    EXPECT_FLOAT_EQ(r.description->angle, 5.0f);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind("speed", 0), 0u) << r.warnings[0];
}

// ---------------------------------------------------------------------------------------------
// Broken input: rejected with a stable code and a message, never a crash.

struct BrokenCase {
    const char* name;
    // A std::string and not a char pointer, because the Binary case has a zero byte in the middle.
    // It is built with an explicit length of 11: eight characters, the zero and two more bytes.
    std::string text;
    PlistError code;
};

class ParticleParserBroken : public ::testing::TestWithParam<BrokenCase> {};

// A rejected file gives no description at all, not even the keys read before the fault. The code
// is for programs to compare; the message only has to be there, its wording is not pinned here.
TEST_P(ParticleParserBroken, IsRejectedWithAReason) {
    const BrokenCase& c = GetParam();
    ParticleParseResult r = parseParticleDescription(c.text);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.description.has_value());
    EXPECT_EQ(r.code, c.code) << toString(r.code) << ": " << r.error;
    EXPECT_FALSE(r.error.empty());
}

// The codes follow how far the reading got: no content, not well-formed XML, XML of another kind,
// a plist whose root is no dict, and last a value that cannot be used. Type leniency ends at
// strings: 5 inside a string element is refused for a number key. A value that is not finite, or
// overflows to that, rejects the file, whereas a finite one out of range is only clamped.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ParticleParserBroken,
    ::testing::Values(
        BrokenCase{"Empty", "", PlistError::EmptyInput},
        BrokenCase{"OnlyWhitespace", " \n\t ", PlistError::EmptyInput},
        BrokenCase{"PlainText", "hello, particles", PlistError::NotXml},
        BrokenCase{"Json", "{\"maxParticles\": 5}", PlistError::NotXml},
        BrokenCase{"Binary", std::string("bplist00\0\x01\x02", 11), PlistError::NotXml},
        BrokenCase{"TruncatedAfterValue", "<plist><dict><key>maxParticles</key><integer>5</integer>", PlistError::NotXml},
        BrokenCase{"TruncatedInsideTag", "<plist><dict><key>maxPar", PlistError::NotXml},
        BrokenCase{"MismatchedTags", "<plist><dict></plist></dict>", PlistError::NotXml},
        BrokenCase{"XmlButNotPlist", "<html><body/></html>", PlistError::NotPlist},
        BrokenCase{"RootIsArray", "<plist version=\"1.0\"><array/></plist>", PlistError::RootNotDict},
        BrokenCase{"RootIsMissing", "<plist version=\"1.0\"></plist>", PlistError::RootNotDict},
        BrokenCase{"NaNLife", plist("<key>particleLifespan</key><real>nan</real>"), PlistError::BadValue},
        BrokenCase{"InfSpeed", plist("<key>speed</key><real>inf</real>"), PlistError::BadValue},
        BrokenCase{"MinusInfGravity", plist("<key>gravityy</key><real>-infinity</real>"), PlistError::BadValue},
        BrokenCase{"OverflowingReal", plist("<key>angle</key><real>1e999</real>"), PlistError::BadValue},
        BrokenCase{"NaNMaxParticles", plist("<key>maxParticles</key><integer>NaN</integer>"), PlistError::BadValue},
        BrokenCase{"GarbageNumber", plist("<key>duration</key><real>12abc</real>"), PlistError::BadValue},
        BrokenCase{"StringForNumber", plist("<key>maxParticles</key><string>5</string>"), PlistError::BadValue},
        BrokenCase{"DictForNumber", plist("<key>angle</key><dict/>"), PlistError::BadValue},
        BrokenCase{"NumberForFileName", plist("<key>textureFileName</key><integer>3</integer>"), PlistError::BadValue},
        BrokenCase{"NaNRate", plist("<key>emissionRate</key><real>nan</real>"), PlistError::BadValue},
        BrokenCase{"NaNDuration", plist("<key>duration</key><real>NaN</real>"), PlistError::BadValue},
        BrokenCase{"CorruptBase64", plist("<key>textureImageData</key><string>!!!!</string>"), PlistError::BadTextureData},
        BrokenCase{"CorruptGzip", plist("<key>textureImageData</key><string>H4sIAAAAAAACA8tIMpzJVyhILCrJTM5JLQYAEWUmTQ8AAAA=</string>"), PlistError::BadTextureData}),
    CaseName());

TEST(ParticleParserLimits, OversizedInputIsRejectedBeforeParsing) {
    // Blanks are chosen on purpose: whitespace alone normally gives EmptyInput, so getting
    // InputTooLarge shows that the size is checked before the content. One byte over the limit is
    // enough to be refused.
    std::string huge(ParticleLimits::kMaxInputBytes + 1, ' ');
    ParticleParseResult r = parseParticleDescription(huge);
    EXPECT_EQ(r.code, PlistError::InputTooLarge);
}

// ---------------------------------------------------------------------------------------------
// Number text: what reads as a number, to which float, and what rejects the file. The value
// goes through the nearest double to the float, as it always has (the double rounding case
// pins that path).

struct NumberCase {
    const char* name;
    const char* text;
    float expected;  // compared bit for bit
};

class ParticleParserNumbers : public ::testing::TestWithParam<NumberCase> {};

// The texts are read through speed because its bounds, -1e6 to 1e6, are wide. A text outside them
// would warn and belongs in the huge number cases.
TEST_P(ParticleParserNumbers, ReadAsTheNearestValue) {
    const NumberCase& c = GetParam();
    ParticleParseResult r = parseParticleDescription(plist(std::string("<key>speed</key><real>") + c.text + "</real>"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    float got = r.description->speed;
    // Comparing with == would let -0 pass as 0; only the bits show that the sign was kept.
    EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0) << c.text << " read as " << got;
}

// DoubleRounding is a hair above 1 + 2^-24, the midpoint between 1 and the next float. The nearest
// double is that midpoint exactly, and the tie then goes to the even neighbour, 1. Reading
// straight to float would round up instead. SubnormalDouble is nonzero as a double and becomes 0
// only on narrowing, so it is accepted, unlike a text that is already zero as a double. A true
// zero may carry an exponent of any size tried here.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParticleParserNumbers,
    ::testing::Values(
        NumberCase{"Integer", "42", 42.0f},
        NumberCase{"LeadingPlus", "+2.5", 2.5f},
        NumberCase{"LeadingPoint", ".5", 0.5f},
        NumberCase{"NegativeLeadingPoint", "-.25", -0.25f},
        NumberCase{"TrailingPoint", "5.", 5.0f},
        NumberCase{"LeadingZeros", "000123.500", 123.5f},
        NumberCase{"CapitalExponent", "1E3", 1000.0f},
        NumberCase{"ExponentPlus", "1e+2", 100.0f},
        NumberCase{"ExponentMinus", "25e-2", 0.25f},
        NumberCase{"PlusPointExponent", "+.5e1", 5.0f},
        NumberCase{"ExponentLeadingZeros", "1e0003", 1000.0f},
        NumberCase{"NegativeZero", "-0", -0.0f},
        NumberCase{"ZeroWithHugeExponent", "0e999999", 0.0f},
        NumberCase{"OneTenth", "0.1", static_cast<float>(0.1)},
        NumberCase{"NotQuiteThreeTenths", "0.30000000000000004", static_cast<float>(0.30000000000000004)},
        NumberCase{"DoubleRounding", "1.000000059604644775390625000001", 1.0f},
        NumberCase{"ManyDigits", "3.14159265358979323846264338327950288419716939937510582097494459", 3.14159265f},
        NumberCase{"SubnormalDouble", "1e-320", 0.0f},
        NumberCase{"DigitsShiftedByExponent", "0.00000000000000000000000000000000000000000000000000001e53", 1.0f}),
    CaseName());

struct HugeCase {
    const char* name;
    const char* text;
    double expected;  // clamped
};

class ParticleParserHugeNumbers : public ::testing::TestWithParam<HugeCase> {};

// Any finite double is a number, however large, so the file is kept and the value moved to the
// nearer bound. Only the value's size is at fault, hence one warning and no error.
TEST_P(ParticleParserHugeNumbers, AreClampedByTheBoundsWithAWarning) {
    const HugeCase& c = GetParam();
    ParticleParseResult r = parseParticleDescription(plist(std::string("<key>speed</key><real>") + c.text + "</real>"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.description->speed, static_cast<float>(c.expected));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind("speed: ", 0), 0u) << r.warnings[0];
}

// 3.5e38 is too large for a float and 1.7976931348623157e308 is the largest double, yet both are
// finite doubles and get clamped. The next step up, 1.8e308, overflows and rejects the file in the
// table further below. The thirty nines are negative, so they end at the lower bound.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParticleParserHugeNumbers,
    ::testing::Values(
        HugeCase{"JustOver", "1000000.5", ParticleLimits::kMaxMagnitude},
        HugeCase{"PlusHuge", "+1e300", ParticleLimits::kMaxMagnitude},
        HugeCase{"NearDoubleMax", "1.7976931348623157e308", ParticleLimits::kMaxMagnitude},
        HugeCase{"ThirtyDigits", "-999999999999999999999999999999", -ParticleLimits::kMaxMagnitude},
        HugeCase{"BeyondFloat", "3.5e38", ParticleLimits::kMaxMagnitude}),
    CaseName());

// The warning says the value as it was read and the bounds, in the shortest text that reads
// back as the same number.
TEST(ParticleParserHugeNumbers, WarningQuotesTheShortestText) {
    // Two keys with different bounds, to show that each warning quotes its own range and that
    // warnings come in file order.
    ParticleParseResult r = parseParticleDescription(plist("<key>speed</key><real>-1.0e20</real>"
                                                           "<key>startParticleSize</key><real>10000.5</real>"));
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.warnings.size(), 2u);
    // The full text is pinned, so a change of wording or number format has to be made here too.
    // 1e+06 is shorter than 1000000 and wins; 10000 and 1e+04 are equally long, and the plain form
    // is used.
    EXPECT_EQ(r.warnings[0], "speed: -1e+20 is outside -1e+06..1e+06; clamped to -1e+06");
    EXPECT_EQ(r.warnings[1], "startParticleSize: 10000.5 is outside 0..10000; clamped to 10000");
}

struct NotANumberCase {
    const char* name;
    const char* text;
};

class ParticleParserNotANumber : public ::testing::TestWithParam<NotANumberCase> {};

// One bad number rejects the whole file instead of being skipped with a warning. The error starts
// with the key, so that a person can find the place in the file.
TEST_P(ParticleParserNotANumber, RejectsTheFileNamingTheKey) {
    const NotANumberCase& c = GetParam();
    ParticleParseResult r = parseParticleDescription(plist(std::string("<key>speed</key><real>") + c.text + "</real>"));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.code, PlistError::BadValue) << r.error;
    EXPECT_EQ(r.error.rfind("speed: ", 0), 0u) << r.error;
}

// Infinities, NaN and hex forms are listed because the C library's strtod accepts them; the format
// does not. Overflow and underflow are both refused: 2.4e-324 is below half the smallest double,
// about 4.9e-324, so it would turn into zero although the text is not zero. The other rows are
// malformed: no digits, a missing or broken exponent, doubled signs or points, trailing
// characters, and digits that are not ASCII.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParticleParserNotANumber,
    ::testing::Values(
        NotANumberCase{"Inf", "inf"},
        NotANumberCase{"PlusInf", "+inf"},
        NotANumberCase{"MinusInf", "-inf"},
        NotANumberCase{"Infinity", "Infinity"},
        NotANumberCase{"InfThenGarbage", "infx"},
        NotANumberCase{"NaN", "nan"},
        NotANumberCase{"NaNWithPayload", "nan(12)"},
        NotANumberCase{"PlusNaN", "+NaN"},
        NotANumberCase{"OverflowsADouble", "1.8e308"},
        NotANumberCase{"NegativeOverflow", "-1e999"},
        NotANumberCase{"HugeExponent", "1e99999999999999999999"},
        NotANumberCase{"UnderflowsToZero", "1e-999"},
        NotANumberCase{"BelowHalfTheSmallestDouble", "2.4e-324"},
        NotANumberCase{"PointAlone", "."},
        NotANumberCase{"SignAlone", "-"},
        NotANumberCase{"SignAndPoint", "+."},
        NotANumberCase{"ExponentAlone", "e5"},
        NotANumberCase{"PointExponent", ".e1"},
        NotANumberCase{"ExponentWithoutDigits", "5e"},
        NotANumberCase{"ExponentSignWithoutDigits", "5e+"},
        NotANumberCase{"FractionalExponent", "1e5.5"},
        NotANumberCase{"TwoPoints", "1.2.3"},
        NotANumberCase{"TwoSigns", "+-5"},
        NotANumberCase{"DoublePlus", "++5"},
        NotANumberCase{"DecimalComma", "1,5"},
        NotANumberCase{"InnerSpace", "1 5"},
        NotANumberCase{"Hex", "0x10"},
        NotANumberCase{"HexFloat", "0x1p3"},
        NotANumberCase{"Separator", "1_000"},
        NotANumberCase{"FloatSuffix", "5f"},
        NotANumberCase{"FullwidthDigit", "\xEF\xBC\x95"},
        NotANumberCase{"ArabicIndicDigit", "\xD9\xA5"}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Absurd but finite values: clamped, with one warning that names the key.

struct ClampCase {
    const char* name;
    // Used twice: to build the document and as the expected start of the warning.
    const char* key;
    // Includes the type tags, so a case can choose between integer and real.
    const char* value;
    Field field;
    double expected;
};

class ParticleParserClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ParticleParserClamp, ClampsAndWarnsByKey) {
    const ClampCase& c = GetParam();
    ParticleParseResult r =
        parseParticleDescription(plist(std::string("<key>") + c.key + "</key>" + c.value));
    ASSERT_TRUE(r) << r.error;
    // The expected value has to be exact in the member's own type, since a float is widened to
    // double before comparing.
    EXPECT_DOUBLE_EQ(c.field(*r.description), c.expected);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind(c.key, 0), 0u) << r.warnings[0];
}

double lifespan(const ParticleDescription& d) { return d.lifespan; }
double startRed(const ParticleDescription& d) { return d.startColor.r; }
double startSize(const ParticleDescription& d) { return d.startSize; }
double blendDestination(const ParticleDescription& d) { return d.blendDestination; }

// Two kinds of repair are mixed here. A quantity goes to its nearest bound, but a choice that is
// not on the list falls back to its default: 770 and 771 for blending, 0 for the mode, 1 for the
// flip. HugeIntegerParticles does not fit into 64 bits and must still end at the upper bound, not
// wrap round. A duration of -5 becomes -1, not 0. For FractionalBlend, cutting 770.5 would also
// give 770, so it is the required warning that shows the value was refused.
INSTANTIATE_TEST_SUITE_P(
    Values, ParticleParserClamp,
    ::testing::Values(
        ClampCase{"MillionParticles", "maxParticles", "<integer>1000000</integer>", maxParticles, ParticleLimits::kMaxParticles},
        ClampCase{"NegativeParticles", "maxParticles", "<integer>-5</integer>", maxParticles, 0},
        ClampCase{"HugeIntegerParticles", "maxParticles", "<integer>99999999999999999999</integer>", maxParticles, ParticleLimits::kMaxParticles},
        ClampCase{"NegativeLife", "particleLifespan", "<real>-1</real>", lifespan, 0},
        ClampCase{"CenturyLife", "particleLifespan", "<real>3.2e9</real>", lifespan, ParticleLimits::kMaxLifespan},
        ClampCase{"HugeDuration", "duration", "<real>1e9</real>", duration, ParticleLimits::kMaxDuration},
        ClampCase{"OddNegativeDuration", "duration", "<real>-5</real>", duration, -1},
        ClampCase{"AbsurdRate", "emissionRate", "<real>1e12</real>", emissionRate, ParticleLimits::kMaxEmissionRate},
        ClampCase{"NegativeRate", "emissionRate", "<real>-3</real>", emissionRate, 0},
        ClampCase{"ColourAboveOne", "startColorRed", "<real>1.5</real>", startRed, 1},
        ClampCase{"NegativeFinishSize", "finishParticleSize", "<real>-7</real>", finishSize, 0},
        ClampCase{"HugeStartSize", "startParticleSize", "<real>1e7</real>", startSize, ParticleLimits::kMaxParticleSize},
        ClampCase{"HugeSpeed", "speed", "<real>-1e20</real>", speed, -ParticleLimits::kMaxMagnitude},
        ClampCase{"UnknownBlendSource", "blendFuncSource", "<integer>5</integer>", blendSource, 770},
        ClampCase{"SaturateIsNotListed", "blendFuncDestination", "<integer>776</integer>", blendDestination, 771},
        ClampCase{"FractionalBlend", "blendFuncSource", "<real>770.5</real>", blendSource, 770},
        ClampCase{"NegativeBlend", "blendFuncDestination", "<integer>-1</integer>", blendDestination, 771},
        ClampCase{"UnknownMode", "emitterType", "<integer>2</integer>", mode, 0},
        ClampCase{"ZeroYFlip", "yCoordFlipped", "<integer>0</integer>", yFlip, 1}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Embedded picture data. Expected texts were made with the gzip, base64 and Python zlib tools,
// not with this code.

struct TextureCase {
    const char* name;
    const char* base64;
    // A byte vector and not text, since decoded data may contain zeros.
    std::vector<std::uint8_t> expected;
};

class ParticleTextureDecode : public ::testing::TestWithParam<TextureCase> {};

TEST_P(ParticleTextureDecode, GivesTheExactBytes) {
    const TextureCase& c = GetParam();
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(decodeParticleTextureData(c.base64, out, error)) << error;
    EXPECT_EQ(out, c.expected);
}

// The decoded bytes decide what happens next: gzip and zlib data are unpacked, other data is
// returned as it is. Line breaks and blanks inside the base64 are skipped, and the padding may be
// missing: eleven symbols carry 66 bits, which is eight bytes and two spare bits. An empty text
// succeeds with no bytes; it is not an error.
INSTANTIATE_TEST_SUITE_P(
    Good, ParticleTextureDecode,
    ::testing::Values(
        TextureCase{"Gzip", "H4sIAAAAAAAAA0tMSgYAwkEkNQMAAAA=", bytes("abc")},
        TextureCase{"GzipWrappedLines", "H4sIAAAAAAAA\nA0tMSgYAwk\r\n  EkNQMAAAA=\n", bytes("abc")},
        TextureCase{"Zlib", "eJxjYGT69x8AAwoCAQ==", {0, 1, 2, 254, 255}},
        TextureCase{"PlainPngSignature", "iVBORw0KGgo=", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        TextureCase{"PlainWithoutPadding", "iVBORw0KGgo", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        TextureCase{"PlainOnePadChar", "aGk=", bytes("hi")},
        TextureCase{"PlainTwoPadChars", "aA==", bytes("h")},
        TextureCase{"Empty", "", {}}),
    CaseName());

struct BadTextureCase {
    const char* name;
    const char* base64;
};

class ParticleTextureReject : public ::testing::TestWithParam<BadTextureCase> {};

TEST_P(ParticleTextureReject, FailsWithAReasonAndNoBytes) {
    // Starts out filled, so that finding it empty afterwards proves the decoder clears it on
    // failure and leaves neither old nor half-decoded bytes.
    std::vector<std::uint8_t> out{1, 2, 3};
    std::string error;
    EXPECT_FALSE(decodeParticleTextureData(GetParam().base64, out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
}

// One symbol carries six bits, less than a byte, so "a===" and the fifth symbol of "aGkhI" cannot
// be completed and are refused, while merely missing padding is accepted above. Only the standard
// alphabet counts, not the URL variant with its underscore. A gzip stream that is damaged or ends
// early must fail as a whole, even if some output was already produced.
INSTANTIATE_TEST_SUITE_P(
    Bad, ParticleTextureReject,
    ::testing::Values(
        BadTextureCase{"InvalidCharacter", "iVBO*w0KGgo="},
        BadTextureCase{"UrlSafeAlphabet", "iVBORw0KGgo_"},
        BadTextureCase{"DataAfterPadding", "aGk=aGk"},
        BadTextureCase{"PaddingTooEarly", "a==="},
        BadTextureCase{"SingleLeftoverSymbol", "aGkhI"},
        BadTextureCase{"CorruptGzipBody", "H4sIAAAAAAACA8tIMpzJVyhILCrJTM5JLQYAEWUmTQ8AAAA="},
        BadTextureCase{"TruncatedGzip", "H4sIAAAAAAACA8tIzcnJVyhILCrJTM5JLQYAEWU="},
        BadTextureCase{"GzipHeaderOnly", "H4sIAAAAAAAA"}),
    CaseName());

// gzip of 1000 zero bytes: the output limit is exact, one byte less is refused.
TEST(ParticleTextureLimit, OutputIsBounded) {
    const char* thousandZeros = "H4sIAAAAAAACA2NgGAWjYBQMdwAAgBcLBugDAAA=";
    std::vector<std::uint8_t> out;
    std::string error;
    // A limit equal to the output size still passes, so the check must refuse only what goes
    // beyond it.
    EXPECT_TRUE(decodeParticleTextureData(thousandZeros, out, error, 1000)) << error;
    EXPECT_EQ(out, std::vector<std::uint8_t>(1000, 0));
    // The vector still holds the thousand bytes of the call before, so this also checks that a
    // refused call empties it.
    EXPECT_FALSE(decodeParticleTextureData(thousandZeros, out, error, 999));
    EXPECT_TRUE(out.empty());
    // The limit holds for data that is not compressed too: these eight signature bytes decode in
    // the table above, but not with room for seven.
    EXPECT_FALSE(decodeParticleTextureData("iVBORw0KGgo=", out, error, 7));
}

TEST(ParticleTextureLimit, EmptyStringInFileMeansNoPicture) {
    // The blanks are skipped like any whitespace in base64, which leaves an empty text. That
    // counts as having no embedded picture and must not reject the file with BadTextureData.
    ParticleParseResult r = parseParticleDescription(plist("<key>textureImageData</key><string>  </string>"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.description->textureImageData.empty());
}

}  // namespace
}  // namespace engine
