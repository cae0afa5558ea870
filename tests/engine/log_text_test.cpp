// Text from files in log lines: one line, no terminal escapes, a name and not a file's worth.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "tests/engine/CaseTables.h"
#include "tests/engine/LogLines.h"

namespace engine {
namespace {

struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

class LogTextQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(LogTextQuotes, ClipsAndEscapes) { EXPECT_EQ(quotedForLog(GetParam().text, 8), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Names, LogTextQuotes,
    ::testing::Values(QuoteCase{"Plain", "a.plist", "\"a.plist\""},
                      QuoteCase{"AtTheLimit", "12345678", "\"12345678\""},
                      QuoteCase{"OverTheLimit", "123456789", "\"12345678\" (cut; 9 bytes)"},
                      QuoteCase{"TerminalEscapes", "\x1b[2J\x07", "\"?[2J?\""},
                      QuoteCase{"LineBreakAndDelete", "a\r\nb\x7f", "\"a??b?\""},
                      QuoteCase{"TabKept", "a\tb", "\"a\tb\""},
                      // "é" is two bytes; a cut between them would leave half a character.
                      QuoteCase{"UTF8NotCutInHalf", "1234567\xC3\xA9", "\"1234567\" (cut; 9 bytes)"},
                      QuoteCase{"UTF8Whole", "123456\xC3\xA9", "\"123456\xC3\xA9\""}),
    CaseName());

TEST(LogText, EveryDebugLineReachesTheSinksAsOneLineWithoutEscapes) {
    LogLines log;
    logDebug("picture %s not loaded", "a\nb\x1b[0m");
    logDebugLine("plain\tline");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "picture a?b?[0m not loaded");
    EXPECT_EQ(log.lines[1], "plain\tline");
}

}  // namespace
}  // namespace engine
