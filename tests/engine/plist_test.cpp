// The plist front end both file readers share: what it refuses (the same code and text from
// the atlas reader and the particle reader), and the walk over a dict's pairs, whose broken
// pairs the atlas reader refuses and the particle reader skips.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Plist.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/particles/ParticleDescription.h"

namespace engine {
namespace {

// One malformed input with the refusal it must earn. The same text goes to PlistDocument and to
// both readers, so a reader that judged its input by rules of its own would show up here.
struct FrontCase {
    const char* name;
    std::string text;
    PlistError code;
    // Held to a prefix because these cases do not pin down what follows "not XML: ".
    const char* message;  // the start of the error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FrontCase. A failed case then prints its name instead of its raw bytes.
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class PlistFrontEnd : public ::testing::TestWithParam<FrontCase> {};

TEST_P(PlistFrontEnd, RefusesAlikeInBothReaders) {
    const FrontCase& c = GetParam();
    // The longest case, the plist with a comment inside, is 33 bytes, so a bound of 64 lets each
    // text through to the check it is meant for.
    PlistDocument document(c.text, 64);
    EXPECT_EQ(document.code(), c.code) << toString(document.code()) << ": " << document.error();
    // With position 0, rfind can match at the start alone, which makes this a prefix test; the
    // same words further in give npos and fail.
    EXPECT_EQ(document.error().rfind(c.message, 0), 0u) << document.error();
    EXPECT_FALSE(document.root());

    // The readers' own bounds are larger; the cases stay well under them.
    AtlasParseResult atlas = parseAtlasPlist(c.text);
    ParticleParseResult particles = parseParticleDescription(c.text);
    EXPECT_EQ(atlas.code, c.code) << atlas.error;
    EXPECT_EQ(particles.code, c.code) << particles.error;
    // A size refusal quotes the bound it was measured against, 64 here and larger in the readers,
    // so its wording may differ. Other refusals must match to the letter.
    if (c.code != PlistError::InputTooLarge) {
        EXPECT_EQ(atlas.error, document.error());
        EXPECT_EQ(particles.error, document.error());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlistFrontEnd,
    ::testing::Values(FrontCase{"Empty", "", PlistError::EmptyInput, "input is empty"},
                      FrontCase{"WhiteSpace", " \r\n\t", PlistError::EmptyInput, "input is empty"},
                      FrontCase{"Cut", "<plist><dict>", PlistError::NotXml, "not XML: "},
                      FrontCase{"Html", "<html/>", PlistError::NotPlist, "not a plist: root element is <html>"},
                      FrontCase{"Array", "<plist><array/></plist>", PlistError::RootNotDict,
                                "plist root is <array>, expected <dict>"},
                      FrontCase{"Nothing", "<plist> <!-- no dict --> </plist>", PlistError::RootNotDict,
                                "plist root is <nothing>, expected <dict>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlistFrontEnd, TheSizeBoundIsTheCallersAndTheDictIsTheFirstElement) {
    const std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n  <dict/>\n</plist>";
    // The bound is inclusive: a text of exactly that many bytes passes, and lowering the bound by
    // one, as below, refuses it.
    PlistDocument fits(text, text.size());
    ASSERT_TRUE(fits.ok()) << fits.error();
    EXPECT_STREQ(fits.root().name(), "dict");
    EXPECT_TRUE(fits.error().empty());

    PlistDocument over(text, text.size() - 1);
    EXPECT_EQ(over.code(), PlistError::InputTooLarge);
    EXPECT_EQ(over.error(), "input is " + std::to_string(text.size()) + " bytes, more than " +
                                std::to_string(text.size() - 1));
}

// What a walk saw: "key=element" for a pair, "!stray:<element>" or "!novalue:key" for a flaw.
std::vector<std::string> walk(const std::string& dictBody, bool skipFlaws, bool stopAtSecondPair = false) {
    PlistDocument document("<plist><dict>" + dictBody + "</dict></plist>", 4096);
    EXPECT_TRUE(document.ok()) << document.error();
    std::vector<std::string> seen;
    int pairs = 0;
    bool whole = forEachPlistEntry(
        document.root(),
        [&](std::string_view key, pugi::xml_node value) {
            seen.push_back(std::string(key) + "=" + value.name());
            // The pair is recorded before this decides, so the second one still appears in the
            // result. The count moves only when stopAtSecondPair is set, since && stops at a false
            // left side.
            return !(stopAtSecondPair && ++pairs == 2);
        },
        [&](const PlistFlaw& flaw) {
            // Which field names the culprit depends on the kind: a stray value is known by its
            // node, a key without a value by its key.
            if (flaw.kind == PlistFlaw::Kind::ValueWithoutKey) seen.push_back(std::string("!stray:") + flaw.node.name());
            else seen.push_back("!novalue:" + std::string(flaw.key));
            return skipFlaws;
        });
    // The walk returns false when either callback asked it to stop, so the last entry tells a full
    // walk from one cut short.
    seen.push_back(whole ? "whole" : "stopped");
    return seen;
}

TEST(PlistDictWalk, GivesPairsInOrderWithKeysTrimmedPastTextAndComments) {
    EXPECT_EQ(walk("\n <key> a </key> <!-- note --> <integer>1</integer>\n <key>b</key><dict/>", true),
              (std::vector<std::string>{"a=integer", "b=dict", "whole"}));
}

TEST(PlistDictWalk, ABrokenPairIsSkippedOrStopsTheWalkAsTheCallerSays) {
    // Three flaws around one good pair: a string before any key, a followed by another key, and c
    // at the end of the dict. Key b must not be taken as the value of a, or its own pair b=real
    // would be lost.
    const std::string body = "<string>stray</string><key>a</key><key>b</key><real>2</real><key>c</key>";
    EXPECT_EQ(walk(body, true), (std::vector<std::string>{"!stray:string", "!novalue:a", "b=real", "!novalue:c", "whole"}));
    EXPECT_EQ(walk(body, false), (std::vector<std::string>{"!stray:string", "stopped"}));
    // Here the pair callback ends the walk, with no flaw involved: c is well formed but is not
    // reported.
    EXPECT_EQ(walk("<key>a</key><true/><key>b</key><false/><key>c</key><true/>", true, true),
              (std::vector<std::string>{"a=true", "b=false", "stopped"}));
}

TEST(PlistDictWalk, TheParticleReaderSkipsABrokenPairWithAWarningAndReadsTheRest) {
    ParticleParseResult r = parseParticleDescription(
        "<plist><dict><real>3</real><key>maxParticles</key><key>duration</key><real>2</real>"
        "<key>angle</key></dict></plist>");
    ASSERT_TRUE(r) << r.error;
    // Neither number may land here: the 3 stands before any key, and maxParticles is followed by
    // another key, so the 2 belongs to duration.
    EXPECT_EQ(r.description->maxParticles, 0);
    EXPECT_FLOAT_EQ(r.description->duration, 2.0f);
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"<real> without a <key> before it; ignored",
                                                     "maxParticles: has no value; ignored", "angle: has no value; ignored"}));
}

}  // namespace
}  // namespace engine
