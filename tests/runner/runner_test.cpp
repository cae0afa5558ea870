// The headless runner's interface is a contract that tools and tests rely on: its script
// grammar, its refusal of bad lines, and the files it leaves in the out folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/runner/DefaultTour.h"
#include "apps/runner/Script.h"

namespace {

struct BadLine {
    const char* name;
    std::string script;
    const char* expected;  // part of the message
};

// GoogleTest finds this overload through the type's namespace and calls it when it prints a
// parameter. The cut at 100 characters keeps a ten-megabyte row from flooding the test output.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.script.substr(0, 100); }

// A line of 10 MB, as a file that is no script (or a script gone wrong) may hold.
std::string tenMegabytes(const std::string& start) { return start + std::string(10u << 20, 'x') + "\n"; }

// The script's text with every character that is not a letter or digit as '_'.
class RunnerScriptRejects : public ::testing::TestWithParam<BadLine> {};

// A file that is missing or cannot be opened gives an empty string and no error. A search for text
// then fails as it should, but two missing files would compare equal, so a caller that compares
// two files must first check that one is not empty.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

TEST_P(RunnerScriptRejects, NamesTheLineAndRunsNothing) {
    runner::ParsedScript parsed = runner::parseScript(GetParam().script);
    EXPECT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.commands.empty());
    EXPECT_NE(parsed.error.find(GetParam().expected), std::string::npos) << parsed.error.substr(0, 400);
    // One readable line whatever the file holds: a clipped quote, no terminal escapes.
    EXPECT_LE(parsed.error.size(), 2 * runner::kMaxQuotedBytes + 120) << parsed.error.substr(0, 400);
    // The cast matters because iscntrl is undefined for a negative char, which a byte such as 0xEF
    // becomes where char is signed. A newline counts as a control character, so this also holds
    // the message to one line; tab is the one exception.
    for (char ch : parsed.error) EXPECT_FALSE(std::iscntrl(static_cast<unsigned char>(ch)) && ch != '\t') << int(ch);
    EXPECT_FALSE(runner::checkScript(GetParam().script).ok());
}

INSTANTIATE_TEST_SUITE_P(BadLines, RunnerScriptRejects,
                         ::testing::Values(BadLine{"unknownVerb", "wait 1\nfly 3 4\n", "line 2: unknown command \"fly\""},
                                           BadLine{"tapMissingY", "tap 10\n", "line 1: tap needs two numbers"},
                                           BadLine{"waitNotANumber", "# fine\n\nwait soon\n", "line 3: wait needs seconds"},
                                           BadLine{"waitNegative", "wait -1\n", "line 1"},
                                           BadLine{"waitTooLong", "wait 1e9\n", "line 1"},
                                           BadLine{"tapExtraWord", "tap 1 2 3\n", "unexpected \"3\""},
                                           BadLine{"keyUnknown", "key warp\n", "key needs a key name"},
                                           BadLine{"screenshotClimbsOut", "screenshot ../escape.png\n", "inside the out folder"},
                                           BadLine{"dumpAbsolute", "dump /etc/passwd\n", "inside the out folder"},
                                           BadLine{"saveStateClimbsOut", "save-state ../../state.rec\n", "inside the out folder"},
                                           BadLine{"saveStateNoFile", "save-state\n", "save-state needs a file name"},
                                           BadLine{"screenshotNoFile", "screenshot\n", "needs a file name"},
                                           BadLine{"memoryNoLabel", "memory\n", "line 1: memory needs a label"},
                                           BadLine{"memoryLabelWithSlash", "memory a/b\n", "memory needs a label"},
                                           BadLine{"memoryLabelJson", "memory {\"x\":1}\n", "memory needs a label"},
                                           BadLine{"memoryExtraWord", "memory start now\n", "unexpected \"now\""},
                                           BadLine{"waitHex", "wait 0x10\n", "line 1: wait needs seconds"},
                                           BadLine{"waitInfinite", "wait inf\n", "line 1: wait needs seconds"},
                                           BadLine{"tapHex", "tap 0x10 5\n", "line 1: tap needs two numbers"},
                                           BadLine{"moveNotANumber", "move 1,5 2\n", "line 1: move needs two numbers"},
                                           BadLine{"screenNoSize", "# screen big\nwait 1\n", "line 1: \"# screen\" needs WxH"},
                                           BadLine{"screenZero", "wait 1\n# screen 0x960\n", "line 2: \"# screen\" needs WxH"},
                                           BadLine{"screenWordAfter", "# screen 540x960 tall\n", "line 1: \"# screen\""},
                                           BadLine{"screenTooTall", "# screen 540x99999999999\n", "line 1: \"# screen\""},
                                           BadLine{"screenSigned", "# screen +540x960\n", "line 1: \"# screen\""},
                                           BadLine{"screenHex", "# screen 0x10x0x20\n", "line 1: \"# screen\""},
                                           BadLine{"screenAfterACommand", "tap 1 2  # screen 540\n", "line 1: \"# screen\""},
                                           BadLine{"laterScreenBad", "# screen 540x960\n# screen 1x\n", "line 2"},
                                           BadLine{"byteOrderMarkInside", "wait 1\n\xEF\xBB\xBFwait 1\n", "line 2: unknown command"},
                                           BadLine{"terminalEscapes", "fly \x1b[2J\x1b]0;title\x07\n", "unknown command \"fly\""},
                                           BadLine{"longVerb", tenMegabytes("fly"), "line 1: unknown command \"flyxxx"},
                                           BadLine{"longExtraWord", tenMegabytes("tap 1 2 "), "line 1: unexpected \"xxx"},
                                           BadLine{"longComment", "wait 1\nwait x " + tenMegabytes("# "), "line 2: wait needs"},
                                           BadLine{"longScreen", tenMegabytes("# screen 540x960"), "line 1: \"# screen\""},
                                           BadLine{"loseContextWithWord", "lose-context 2\n", "unexpected \"2\" after lose-context"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording names the screen it was made on; the runner takes it as its default.
TEST(RunnerScript, ReadsTheScreenARecordingWasMadeOn) {
    // A width and height of 0 stand for a script that names no screen.
    struct Case {
        const char* text;
        int width, height;
    };
    // An editor's byte-order mark and CR LF line ends change nothing.
    for (const Case& c : {Case{"# screen 540x960\nwait 1\n", 540, 960}, Case{"wait 1  # screen 800x600\n", 800, 600},
                          Case{"# screen 540x960\n# screen 1x1\n", 540, 960}, Case{"# screens are nice\n", 0, 0},
                          Case{"# screenshots next\n# on screen: the title\n", 0, 0}, Case{"#screen 8192x1\t\n", 8192, 1},
                          Case{"\xEF\xBB\xBF# screen 540x960\n", 540, 960}, Case{"# screen 540x960\r\nwait 1\r\n", 540, 960}}) {
        // The first "# screen" wins, so 540x960 followed by 1x1 gives 540x960. The space after the
        // hash may be left out and a tab may follow the size. The word must be exactly "screen":
        // "# screens" and "# screenshots" are ordinary comments, giving 0x0 and no error.
        runner::ParsedScript parsed = runner::parseScript(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.screenWidth, c.width) << c.text;
        EXPECT_EQ(parsed.screenHeight, c.height) << c.text;
    }
}

// The number forms covered are an exponent, a leading plus or minus, and a dot with no digit after
// it or before it ("3." and ".5"). Hexadecimal and "inf" are refused in the table above.
TEST(RunnerScript, ReadsDecimalNumbersAsRecordingsWriteThemAndSkipsAByteOrderMark) {
    runner::ParsedScript parsed =
        runner::parseScript("\xEF\xBB\xBFwait 0.016667\r\ntap 1e-05 -0\nmove +540.5 3.\nwait .5\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The checks below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(parsed.commands.size(), 4u);
    EXPECT_EQ(parsed.commands[0].kind, runner::Command::Kind::Wait);
    // Seconds are compared at double precision and coordinates at float precision.
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 0.016667);
    EXPECT_FLOAT_EQ(parsed.commands[1].x, 1e-05f);
    EXPECT_FLOAT_EQ(parsed.commands[2].x, 540.5f);
    EXPECT_FLOAT_EQ(parsed.commands[2].y, 3.0f);
    EXPECT_DOUBLE_EQ(parsed.commands[3].seconds, 0.5);
}

// The reader a run plays from gives the commands parseScript keeps, and stops at a bad line.
TEST(RunnerScript, TheStreamingReaderGivesTheSameCommandsAndStopsAtABadLine) {
    // The bad line comes straight after the tour, so the tour's text has to end with a newline;
    // otherwise "fly" would join its last line. The "wait 1" after it is a good command that must
    // not be reached.
    const std::string text = std::string(runner::kDefaultTour) + "fly\nwait 1\n";
    runner::ParsedScript whole = runner::parseScript(runner::kDefaultTour);
    ASSERT_TRUE(whole.ok()) << whole.error;
    runner::ScriptReader reader(text);
    std::size_t read = 0;
    // An empty optional ends the loop, and error() then says why the reader stopped.
    while (std::optional<runner::Command> c = reader.next()) {
        // This stops the test before a reader that gives too many commands runs past the end of
        // the list. The count after the loop catches the opposite case, a reader that stops early.
        ASSERT_LT(read, whole.commands.size());
        EXPECT_EQ(c->kind, whole.commands[read].kind);
        EXPECT_EQ(c->line, whole.commands[read].line);
        EXPECT_EQ(c->file, whole.commands[read].file);
        ++read;
    }
    EXPECT_EQ(read, whole.commands.size());
    EXPECT_NE(reader.error().find("unknown command \"fly\""), std::string::npos) << reader.error();
    // Asking again after the error must not resume at the "wait 1" that follows the bad line.
    EXPECT_FALSE(reader.next());
}

TEST(RunnerScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    runner::ParsedScript parsed = runner::parseScript(
        "# a tour\nwait 0.5  # half a second\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\n\nkey back\nkeydown 35\nkeyup escape\n"
        "background\nforeground\nscreenshot a/b.png\ndump d.json\nmemory after-tour_1.5\nlose-context\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    using K = runner::Command::Kind;
    std::vector<K> kinds;
    for (auto& c : parsed.commands) kinds.push_back(c.kind);
    // Comparing the whole list checks the number and the order of the commands at once, and shows
    // that comments and blank lines add none.
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::Down, K::Move, K::Up, K::Key, K::KeyDown, K::KeyUp,
                                     K::Background, K::Foreground, K::Screenshot, K::Dump, K::Memory,
                                     K::LoseContext}));
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 0.5);
    EXPECT_EQ(parsed.commands[1].line, 3);
    EXPECT_EQ(parsed.commands[5].key, engine::KeyCode::Back);
    // A key can be given as a number or a name: "keydown 35" gives Enter, while "back" and
    // "escape" both give Back.
    EXPECT_EQ(parsed.commands[6].key, engine::KeyCode::Enter);
    EXPECT_EQ(parsed.commands[7].key, engine::KeyCode::Back);
    // A label may hold letters, digits, a dash, an underscore and a dot; the table of bad lines
    // shows a slash and JSON text refused.
    EXPECT_EQ(parsed.commands[12].label, "after-tour_1.5");
}

TEST(RunnerBinary, ABadLineStopsTheRunWithNonZeroExitAndTheLineNamed) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the runner opens it.
    std::ofstream(dir / "bad.txt") << "wait 0.1\nscreenshot ok.png\njump\n";
    // The command goes through the shell, so each path is in single quotes in case it holds a
    // space. The runner's stderr goes to a file because std::system gives back nothing but a
    // status.
    std::string command = std::string("'") + BRIDE_RUNNER + "' --headless --screen 576x1024 --script '" +
                          (dir / "bad.txt").string() + "' --out '" + (dir / "out").string() + "' 2>'" +
                          (dir / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_NE(slurp(dir / "err.txt").find("line 3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "ok.png"));  // checked before anything ran
    std::filesystem::remove_all(dir);
}

TEST(RunnerBinary, LeavesTheRecordsAndTheDumpOfTheRunningScene) {
    auto dir = std::filesystem::temp_directory_path() / ("runner-out-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "s.txt") << "wait 0.2\ntap 100 100\nkey back\nscreenshot t.png\ndump t.json\n";
    std::string command = std::string("'") + BRIDE_RUNNER + "' --headless --screen 576x1024 --script '" +
                          (dir / "s.txt").string() + "' --out '" + (dir / "out").string() + "'";
    // The checks below read what the run leaves behind, so a failed run ends the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto out = dir / "out";
    for (const char* f : {"log.txt", "syslog.txt", "audio.jsonl", "host.jsonl", "t.png", "t.json"})
        EXPECT_TRUE(std::filesystem::exists(out / f)) << f;
    EXPECT_TRUE(std::filesystem::is_directory(out / "writable"));
    // This file and audio.jsonl are compared whole, so one extra record fails the test: the tap
    // and the key in the script must start no further sound.
    EXPECT_EQ(slurp(out / "syslog.txt"), "main: bride_entry_hook\n");
    EXPECT_EQ(slurp(out / "audio.jsonl"), "{\"frame\":0,\"t\":0,\"op\":\"playMusic\",\"file\":\"BG.mp3\",\"loop\":true}\n");
    std::string host = slurp(out / "host.jsonl");
    EXPECT_NE(host.find("\"call\":\"BackButtonClicked\",\"args\":[]"), std::string::npos) << host;
    // The script taps at y = 100 from the top; the game logs y from the bottom, and 1024 - 100 =
    // 924.
    EXPECT_NE(slurp(out / "log.txt").find("x==>100.000000,y==>924.000000"), std::string::npos);
    std::string dump = slurp(out / "t.json");
    // The fields are searched for one by one, so the dump may gain fields or change their order.
    // The last one stops at the opening bracket and leaves the action inside "repeatForever" open.
    for (const char* field : {"\"frame\":", "\"visibleSize\":[576,1024]", "\"state\":{\"MUSIC\":1,\"SELECTED_CHAR\":1",
                              "\"class\":\"HelloWorld\"", "\"transition\":false", "\"name\":\"playButton\"",
                              "\"kind\":\"sprite\"", "\"picture\":\"mainscreen_play_btn.png\"", "\"box\":[",
                              "\"arrival\":", "\"opacity\":255", "\"actions\":[\"repeatForever("})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
    std::filesystem::remove_all(dir);
}

namespace {

// A scratch folder for one runner test, removed when the test ends.
struct RunnerDir {
    explicit RunnerDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // Process ids are reused, so a folder left by an earlier process may have this very name.
        // It is emptied first, or old output could pass for this run's.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The destructor also runs when a failed ASSERT returns early from the test.
    ~RunnerDir() { std::filesystem::remove_all(path); }
    // The runner's exit status on `script` (a path), its stderr in err.txt.
    int run(const std::filesystem::path& script) const {
        std::string command = std::string("'") + BRIDE_RUNNER + "' --screen 576x1024 --script '" + script.string() +
                              "' --out '" + (path / "out").string() + "' 2>'" + (path / "err.txt").string() + "'";
        // This is the raw wait status, not the exit code: on Linux an exit code of 2 arrives as
        // 512. Callers compare it with 0 or take it apart with WIFEXITED and WEXITSTATUS.
        return std::system(command.c_str());
    }
    std::filesystem::path path;
};

}  // namespace

// A row carries a function and not a text because what is wrong may be the kind of file, such as a
// fifo, and not its content.
struct BadScriptFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // puts the bad thing at the path
    const char* expected;                                     // part of the message
};

// Without this overload GoogleTest would print the object as raw bytes.
void PrintTo(const BadScriptFile& c, std::ostream* os) { *os << c.name; }

class RunnerBinaryRefuses : public ::testing::TestWithParam<BadScriptFile> {};

// Binary mode writes the bytes exactly as given, with no line-end translation. The stream closes
// within the statement, so the file is ready when the runner starts.
void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each row puts its bad file at script.txt in a fresh folder and starts the real runner on it.
// Exit code, stderr and the out folder are then checked together, as a calling tool would see
// them.
TEST_P(RunnerBinaryRefuses, WithExitTwoAOneLineMessageAndNothingRun) {
    RunnerDir dir(std::string("runner-refuses-") + GetParam().name);
    GetParam().make(dir.path / "script.txt");
    int status = dir.run(dir.path / "script.txt");
    // WEXITSTATUS has a meaning only after a normal exit, so this must hold first.
    ASSERT_TRUE(WIFEXITED(status));
    // The exact code tells a refusal from other failures, such as the shell's 127 for a program it
    // cannot find.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string err = slurp(dir.path / "err.txt");
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err.substr(0, 400);
    EXPECT_LE(err.size(), 400u) << err.substr(0, 400);
    // Exactly one newline means one line of message, even where the bad line itself is ten
    // megabytes long.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 400);
    // A run that goes through leaves log.txt, so its absence shows that the refusal came before
    // the game's records were begun.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out" / "log.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, RunnerBinaryRefuses,
    ::testing::Values(
        BadScriptFile{"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        BadScriptFile{"tenMegabyteLine", [](const auto& p) { writeFile(p, "wait 1\ntap 5 " + tenMegabytes("")); },
                      "line 2: tap needs two numbers"},
        BadScriptFile{"screenWithSpaces", [](const auto& p) { writeFile(p, "# screen 540 x 960\nwait 0.1\n"); },
                      "line 1: \"# screen\" needs WxH"},
        BadScriptFile{"hexWait", [](const auto& p) { writeFile(p, "\xEF\xBB\xBFwait 0.1\nwait 0x10\n"); },
                      "line 2: wait needs seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerBinary, AFolderGivenAsTheScriptIsNamedAsAFolder) {
    RunnerDir dir("runner-folder");
    std::filesystem::create_directories(dir.path / "scripts");
    int status = dir.run(dir.path / "scripts");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string err = slurp(dir.path / "err.txt");
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    // The message must name the real cause and not blame the size.
    EXPECT_EQ(err.find("too large"), std::string::npos) << err;
}

// The context goes and comes back between two frames: the frame count stands still and the
// picture drawn on the new context is the one drawn before.
TEST(RunnerBinary, LoseContextTakesNoGameTimeAndDrawsTheSameFrame) {
    RunnerDir dir("runner-lose-context");
    // The second lose-context follows the first with no wait between them, so the context goes
    // twice within the same game time.
    std::ofstream(dir.path / "l.txt") << "wait 0.1\nscreenshot before.png\nlose-context\nlose-context\n"
                                         "screenshot after.png\ndump d.json\n";
    ASSERT_EQ(dir.run(dir.path / "l.txt"), 0) << slurp(dir.path / "err.txt");
    std::string before = slurp(dir.path / "out" / "before.png");
    // Two missing files would both read as empty and compare equal below, so the first picture has
    // to be there.
    EXPECT_FALSE(before.empty());
    // A plain comparison inside EXPECT_TRUE keeps PNG bytes out of the test output on a failure,
    // where EXPECT_EQ would print both files.
    EXPECT_TRUE(slurp(dir.path / "out" / "after.png") == before);
    // rfind with position 0 tests for a prefix. The wait of 0.1 seconds is six frames, and neither
    // the lost contexts nor the captures add one. The comma in the prefix keeps frame 60 from
    // matching.
    EXPECT_EQ(slurp(dir.path / "out" / "d.json").rfind("{\"frame\":6,", 0), 0u);
}

TEST(RunnerBinary, PlaysAScriptOfManyMegabytes) {
    RunnerDir dir("runner-long");
    {
        // A long soak's size, past any 1 MiB limit; comments cost no frame, so this stays quick.
        std::ofstream script(dir.path / "long.txt");
        // Each line is about 60 bytes, so the file comes to about 3.6 MB.
        for (int i = 0; i < 60000; ++i) script << "# event " << i << " of a long soak: the line is read, nothing runs\n";
        script << "wait 0.1\nscreenshot last.png\n";
    }
    // The inner block has closed the stream by now, so the size is that of the full file. The
    // check guards the test's own premise: were the comment lines shortened, it would fail here
    // and not quietly test a small script.
    ASSERT_GT(std::filesystem::file_size(dir.path / "long.txt"), 2u << 20);
    EXPECT_EQ(dir.run(dir.path / "long.txt"), 0) << slurp(dir.path / "err.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "out" / "last.png"));
}

TEST(RunnerBinary, MemoryLinesGiveResidentAndPeakMemoryWithTheirFrame) {
    RunnerDir dir("runner-memory");
    std::filesystem::create_directories(dir.path / "out");
    // A record from an earlier run is planted where the runner will write its own. It must be gone
    // afterwards, while both lines of the new run are kept.
    std::ofstream(dir.path / "out" / "memory.jsonl") << "{\"label\":\"from an earlier run\"}\n";
    std::ofstream(dir.path / "m.txt") << "wait 0.1\nmemory start\nwait 0.5\nmemory after-half_a.second\n";
    ASSERT_EQ(dir.run(dir.path / "m.txt"), 0) << slurp(dir.path / "err.txt");
    std::ifstream in(dir.path / "out" / "memory.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << "an earlier run's lines are not kept";
    // The prefix stops at "0.1", so further digits of the time may follow.
    EXPECT_EQ(lines[0].rfind("{\"frame\":6,\"t\":0.1", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"label\":\"start\""), std::string::npos) << lines[0];
    // The count goes on from the first record: 6 frames, then 0.5 seconds more, which is 30, make
    // 36.
    EXPECT_EQ(lines[1].rfind("{\"frame\":36,", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"label\":\"after-half_a.second\""), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        long rss = 0, peak = 0;
        // The opening quote is part of the search text; without it "rss_kb" would also be found
        // inside "peak_rss_kb".
        auto rssAt = line.find("\"rss_kb\":"), peakAt = line.find("\"peak_rss_kb\":");
        ASSERT_NE(rssAt, std::string::npos) << line;
        ASSERT_NE(peakAt, std::string::npos) << line;
        // The offsets 9 here and 14 below are the lengths of the two search texts, quotes and
        // colon included, so strtol starts at the first digit and stops at the first character
        // after the number. Change a field's name and its offset must change too.
        rss = std::strtol(line.c_str() + rssAt + 9, nullptr, 10);
        peak = std::strtol(line.c_str() + peakAt + 14, nullptr, 10);
        // The game with its textures holds megabytes; the peak is never below the present.
        EXPECT_GT(rss, 1024) << line;
        EXPECT_GE(peak, rss) << line;
    }
}
