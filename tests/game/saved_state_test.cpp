// The saved-state record: what a killed app keeps of where the player was. The reader takes
// bytes from outside (a host's store), so every way a record can be wrong gets a reason and
// no state; and on the runner a game started from a record shows what the saving one showed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Checksum.h"
#include "game/SavedState.h"

namespace {

using game::SavedPanel;
using game::SavedScreen;
using game::SavedState;

SavedState dressedStudio() {
    SavedState s;
    s.screen = SavedScreen::Studio;
    s.soundOn = false;
    s.selectedChar = 3;
    s.panel = SavedPanel::FirstPageAgain;
    s.finished = true;
    s.items = {9, 12, 7, 10, 10, 8, 9, 9, 10, 6, 8};  // every category at its last item
    return s;
}

// A record with byte `at` set to `value` and the checksum made right again, so only the
// field's own check can refuse it.
std::vector<std::uint8_t> withField(std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> r = game::encodeSavedState(SavedState{});
    r[at] = value;
    std::uint32_t sum = engine::crc32(std::span(r).first(game::kSavedStateBytes - 4));
    for (std::size_t i = 0; i < 4; ++i) r[game::kSavedStateBytes - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return r;
}

}  // namespace

TEST(SavedStateRecord, ReadsBackWhatWasWritten) {
    SavedState selection;
    selection.screen = SavedScreen::Selection;
    selection.selectedChar = 2;
    selection.arrangement = 2;
    selection.turned = true;
    SavedState secondPage;
    secondPage.screen = SavedScreen::Studio;
    secondPage.panel = SavedPanel::SecondPage;
    secondPage.items[4] = 3;
    for (const SavedState& s : {SavedState{}, selection, secondPage, dressedStudio()}) {
        std::vector<std::uint8_t> record = game::encodeSavedState(s);
        EXPECT_EQ(record.size(), game::kSavedStateBytes);
        game::SavedStateRead read = game::decodeSavedState(record);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.code, game::SavedStateError::None);
        EXPECT_TRUE(read.error.empty());
        EXPECT_EQ(read.state, s);
    }
}

// Version 1's bytes, written out by hand from the layout: a record an older build kept must
// read the same, and this build must write it the same.
TEST(SavedStateRecord, VersionOneBytesStayAsTheLayoutGivesThem) {
    const std::vector<std::uint8_t> versionOne = {
        'B', 'R', 'S', 'T', 1, 3, 0, 3, 0, 0, 2, 1,     // magic, version, studio, sound off, bride 3, carousel, page, finished
        9, 12, 7, 10, 10, 8, 9, 9, 10, 6, 8,            // every category at its last item
        0x53, 0x96, 0x75, 0x9e};                        // CRC-32, least significant byte first
    EXPECT_EQ(game::encodeSavedState(dressedStudio()), versionOne);
    game::SavedStateRead read = game::decodeSavedState(versionOne);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.state, dressedStudio());
}

TEST(SavedStateRecord, AValueTooWideForItsByteIsRefusedNotWrappedRound) {
    SavedState s;
    s.selectedChar = 257;  // would wrap round to bride 1
    EXPECT_EQ(game::decodeSavedState(game::encodeSavedState(s)).code, game::SavedStateError::OutOfRange);
}

namespace {

struct BadRecord {
    const char* name;
    std::vector<std::uint8_t> bytes;
    game::SavedStateError code;
    const char* reason;  // part of the error
};

void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> good() { return game::encodeSavedState(dressedStudio()); }

std::vector<std::uint8_t> cut(std::size_t size) {
    std::vector<std::uint8_t> r = good();
    r.resize(size);
    return r;
}

std::vector<std::uint8_t> flipped(std::size_t at) {
    std::vector<std::uint8_t> r = good();
    r[at] ^= 0x10;
    return r;
}

std::vector<std::uint8_t> longer() {
    std::vector<std::uint8_t> r = good();
    r.push_back(0);
    return r;
}

class SavedStateRefuses : public ::testing::TestWithParam<BadRecord> {};

}  // namespace

TEST_P(SavedStateRefuses, WithACodeAReasonAndNoState) {
    game::SavedStateRead read = game::decodeSavedState(GetParam().bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.code, GetParam().code) << game::toString(read.code);
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
    EXPECT_EQ(read.state, SavedState{});
}

// Byte places as the record's layout gives them (game/SavedState.h).
using E = game::SavedStateError;
INSTANTIATE_TEST_SUITE_P(
    BadRecords, SavedStateRefuses,
    ::testing::Values(BadRecord{"empty", {}, E::NotSavedState, "not a saved state"},
                      BadRecord{"threeBytes", cut(3), E::NotSavedState, "not a saved state"},
                      BadRecord{"otherMagic", flipped(0), E::NotSavedState, "not a saved state"},
                      BadRecord{"otherVersion", withField(4, 2), E::OtherVersion, "version 2, this game reads version 1"},
                      BadRecord{"versionZero", withField(4, 0), E::OtherVersion, "version 0"},
                      BadRecord{"truncatedAfterVersion", cut(5), E::WrongSize, "5 bytes, a saved state has 27"},
                      BadRecord{"truncatedInTheItems", cut(15), E::WrongSize, "15 bytes"},
                      BadRecord{"truncatedChecksum", cut(26), E::WrongSize, "26 bytes"},
                      BadRecord{"oneByteTooMany", longer(), E::WrongSize, "28 bytes"},
                      BadRecord{"damagedScreen", flipped(5), E::Damaged, "damaged"},
                      BadRecord{"damagedItem", flipped(20), E::Damaged, "damaged"},
                      BadRecord{"damagedChecksum", flipped(25), E::Damaged, "damaged"},
                      BadRecord{"screenZero", withField(5, 0), E::OutOfRange, "screen 0 is out of range"},
                      BadRecord{"screenFour", withField(5, 4), E::OutOfRange, "screen 4"},
                      BadRecord{"soundTwo", withField(6, 2), E::OutOfRange, "sound 2"},
                      BadRecord{"brideZero", withField(7, 0), E::OutOfRange, "bride 0"},
                      BadRecord{"brideFour", withField(7, 4), E::OutOfRange, "bride 4"},
                      BadRecord{"arrangementThree", withField(8, 3), E::OutOfRange, "carousel arrangement 3"},
                      BadRecord{"arrangementWithoutATurn", withField(8, 1), E::OutOfRange, "arrangement 1 without a turn"},
                      BadRecord{"turnedTwo", withField(9, 2), E::OutOfRange, "carousel turned 2"},
                      BadRecord{"panelThree", withField(10, 3), E::OutOfRange, "panel 3"},
                      BadRecord{"finishedTwo", withField(11, 2), E::OutOfRange, "finished 2"},
                      BadRecord{"itemZero", withField(12, 0), E::OutOfRange, "item counter 1 0"},
                      BadRecord{"dressPastItsLast", withField(13, 13), E::OutOfRange, "item counter 2 13"},
                      BadRecord{"soxPastItsLast", withField(21, 7), E::OutOfRange, "item counter 10 7"},
                      BadRecord{"braceletsAtByteMax", withField(22, 255), E::OutOfRange, "item counter 11 255"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The round trip on the runner --------------------------------------------------------

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// "wait" of a whole number of 1/60 s frames (the runner rounds to frames).
std::string waitFrames(int frames) {
    char line[48];
    std::snprintf(line, sizeof line, "wait %.9f\n", frames / 60.0);
    return line;
}

// A scratch folder for one case, removed when it ends.
struct Scratch {
    explicit Scratch(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("saved-state-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Scratch() { std::filesystem::remove_all(path); }

    // Runs `script` into out/`run`, from the record `restore` when one is named; the exit status.
    int run(const std::string& run, const std::string& script, const std::string& restore = {}) const {
        std::ofstream(path / (run + ".txt")) << script;
        std::string command = std::string("'") + BRIDE_RUNNER + "' --screen 576x1024 --script '" +
                              (path / (run + ".txt")).string() + "' --out '" + (path / run).string() + "'";
        if (!restore.empty()) command += " --restore '" + restore + "'";
        command += " 2>>'" + (path / "err.txt").string() + "'";
        return std::system(command.c_str());
    }
    std::string file(const std::string& run, const std::string& name) const { return slurp(path / run / name); }

    std::filesystem::path path;
};

// The parts of a dump that depend on when and how a screen came to be, not on what it
// shows: the frame, the frames drawn and game time (the restored process has run only
// since its launch) and
// each node's arrival, a count across the whole process that orders siblings (their order
// in the dump, which is compared, is the drawing order).
std::string withoutHistory(std::string dump) {
    dump = std::regex_replace(dump, std::regex(R"("frame":\d+,("frames_drawn":\d+,)?"t":[-0-9.e+]+,("fill_screens":[-0-9.e+]+,"texture_bytes":\d+,)?)"), "");
    return std::regex_replace(dump, std::regex(R"("arrival":\d+,)"), "");
}

// Sparkles that have finished stay children of the studio and draw nothing; a restored
// studio has none (no item was just put on).
std::string withoutSparkles(const std::string& dump) {
    return std::regex_replace(dump, std::regex(R"(,\{"name":"sparkle(Left|Right)?","kind":"emitter"[^{}]*\})"), "");
}

// The brides' height, which their idle bob moves by up to a point.
std::string withoutBrideHeights(const std::string& dump) {
    return std::regex_replace(dump, std::regex(R"(("name":"bride\d"[^{}]*?"y":)[-0-9.e+]+([^{}]*?"box":\[[-0-9.e+]+,)[-0-9.e+]+,([-0-9.e+]+,)[-0-9.e+]+)"),
                              "$1_$2_,$3_");
}

// Screen pixels (origin top left) on a 576 x 1024 screen, where a design point (x, y) lies at
// (0.75 x, 1024 - y).
constexpr const char* kTapPlay = "tap 375 724\n";
constexpr const char* kTapNext = "tap 525 964\n";
constexpr const char* kTapCentreBride = "tap 288 544\n";

std::string tapDesign(double x, double y) {
    char line[48];
    std::snprintf(line, sizeof line, "tap %g %g\n", x * 0.75, 1024 - y);
    return line;
}

// The studio with bride 2 (one turn, then a tap on her), dressed on page 1 with the sound off.
std::string studioDressedOnPageOne() {
    std::string s = waitFrames(60) + kTapPlay + waitFrames(179) + kTapNext + waitFrames(90) + kTapCentreBride +
                    waitFrames(60);
    for (double row : {785, 785, 785, 665, 665, 425, 305, 305, 305, 305, 185}) s += tapDesign(700, row);
    s += tapDesign(-310 + 384, 180 + 512);  // the tool menu's music button: sound off
    return s + waitFrames(150);             // the sparkles are over
}

std::string studioOnPageTwo() {
    std::string s = studioDressedOnPageOne() + tapDesign(700, 97);  // the down arrow
    for (double row : {785, 665, 665, 545, 425, 425, 425, 305}) s += tapDesign(700, row);
    return s + waitFrames(150);
}

std::string studioBackOnPageOne() { return studioOnPageTwo() + tapDesign(700, 876) + waitFrames(30); }

std::string studioFinishedWithAPhoto() {
    return studioBackOnPageOne() + tapDesign(68, 60) + waitFrames(30) + tapDesign(700, 800) + waitFrames(30);
}

// The selection after `turns` turns, tapped 2 s apart from 3 s into the selection, so that
// each turn restarts the bobs at a whole number of their 2 s cycles into the selection's life:
// in step with the bobs a restored selection starts at its own frame 0, once both are past
// their first half cycle (which starts from the slot, not from a point below it).
std::string selectionAfter(int turns) {
    std::string s = waitFrames(60) + kTapPlay + waitFrames(179);
    for (int i = 0; i < turns; ++i) s += kTapNext + waitFrames(119);
    return s + waitFrames(30);
}

struct RoundTrip {
    const char* name;
    std::string script;      // from launch to the moment of saving
    int restoredFrames;      // how long the restored run plays before it is compared
    bool brideHeightsDiffer; // the restored bob is out of step with the saved one (see below)
    const char* screen;      // the dump's class
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// Frames the saved screen had been shown when it was saved. The title's pulse, the brides'
// bob and the rising bubbles move with the time since their screen was built; a restored
// screen is built at frame 0, so a moving screen is compared when it is as old as the saved
// one was. The studio stands still once its pulses and sparkles end; it is compared at once.
int titleAge(int frames) { return frames; }
int selectionAge(int frames) { return frames - 60; }

class SavedStateRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

}  // namespace

TEST_P(SavedStateRoundTrip, TheRestoredGameShowsWhatTheSavedOneShowed) {
    const RoundTrip& c = GetParam();
    Scratch dir(c.name);
    ASSERT_EQ(dir.run("saved", c.script + "save-state state.rec\ndump screen.json\nscreenshot screen.png\n"), 0)
        << slurp(dir.path / "err.txt");
    std::string saved = dir.file("saved", "screen.json");
    ASSERT_NE(saved.find(std::string("\"class\":\"") + c.screen + "\""), std::string::npos) << saved.substr(0, 400);
    ASSERT_EQ(saved.find("\"transition\":true"), std::string::npos) << "saved in a fade";

    std::string restore = (dir.path / "saved" / "state.rec").string();
    ASSERT_EQ(dir.run("restored", waitFrames(c.restoredFrames) + "dump screen.json\nscreenshot screen.png\n", restore), 0)
        << slurp(dir.path / "err.txt");
    std::string restored = dir.file("restored", "screen.json");

    std::string expected = withoutSparkles(withoutHistory(saved));
    std::string actual = withoutHistory(restored);
    if (c.brideHeightsDiffer) {
        expected = withoutBrideHeights(expected);
        actual = withoutBrideHeights(actual);
    } else {
        EXPECT_TRUE(dir.file("saved", "screen.png") == dir.file("restored", "screen.png")) << "the pictures differ";
    }
    EXPECT_EQ(actual, expected);
    // Nothing of the way there is replayed: no fade, no entrance, no sound but the music.
    EXPECT_EQ(dir.file("restored", "log.txt").find("saved state ignored"), std::string::npos);
    EXPECT_EQ(dir.file("restored", "audio.jsonl").find("playEffect"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, SavedStateRoundTrip,
    ::testing::Values(
        RoundTrip{"title", waitFrames(150), titleAge(150), false, "HelloWorld"},
        // The selection as opened bobs from its entrance's end (2.1 s in), which a restored
        // one, already at rest, cannot keep step with: its brides are a point or less apart.
        RoundTrip{"selectionAsOpened", waitFrames(60) + kTapPlay + waitFrames(239), selectionAge(300), true,
                  "Select_Charactor"},
        RoundTrip{"selectionAfterOneTurn", selectionAfter(1), selectionAge(60 + 1 + 179 + 120 + 30), false,
                  "Select_Charactor"},
        RoundTrip{"selectionAfterTwoTurns", selectionAfter(2), selectionAge(60 + 1 + 179 + 240 + 30), false,
                  "Select_Charactor"},
        RoundTrip{"selectionAfterAFullCycle", selectionAfter(3), selectionAge(60 + 1 + 179 + 360 + 30), false,
                  "Select_Charactor"},
        RoundTrip{"studioDressedOnPageOneSoundOff", studioDressedOnPageOne(), 0, false, "DressUpScene"},
        RoundTrip{"studioOnPageTwo", studioOnPageTwo(), 0, false, "DressUpScene"},
        RoundTrip{"studioBackOnPageOne", studioBackOnPageOne(), 0, false, "DressUpScene"},
        RoundTrip{"studioFinishedWithAPhoto", studioFinishedWithAPhoto(), 0, false, "DressUpScene"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Records the game cannot read, on the runner -----------------------------------------

namespace {

struct Unreadable {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> studioRecord() {
    SavedState s;
    s.screen = SavedScreen::Studio;
    s.items[0] = 4;
    return game::encodeSavedState(s);
}

std::vector<std::uint8_t> damagedStudioRecord() {
    std::vector<std::uint8_t> r = studioRecord();
    r[12] = 5;  // hair item 5 instead of 4: in range, so only the checksum tells
    return r;
}

std::vector<std::uint8_t> truncatedStudioRecord() {
    std::vector<std::uint8_t> r = studioRecord();
    r.resize(20);
    return r;
}

class UnreadableRecord : public ::testing::TestWithParam<Unreadable> {};

}  // namespace

TEST_P(UnreadableRecord, StartsAtTheTitleAsAFreshLaunchAndSaysSoOnce) {
    const Unreadable& c = GetParam();
    Scratch dir(std::string("bad-") + c.name);
    std::ofstream(dir.path / "bad.rec", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const std::string script = waitFrames(90) + "dump screen.json\nscreenshot screen.png\n";
    ASSERT_EQ(dir.run("fresh", script), 0) << slurp(dir.path / "err.txt");
    ASSERT_EQ(dir.run("restored", script, (dir.path / "bad.rec").string()), 0) << slurp(dir.path / "err.txt");

    EXPECT_EQ(dir.file("restored", "screen.json"), dir.file("fresh", "screen.json"));
    EXPECT_TRUE(dir.file("restored", "screen.png") == dir.file("fresh", "screen.png")) << "the pictures differ";
    EXPECT_EQ(dir.file("restored", "audio.jsonl"), dir.file("fresh", "audio.jsonl"));
    std::string log = dir.file("restored", "log.txt");
    std::vector<std::string> ignored;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("saved state ignored") != std::string::npos) ignored.push_back(line);
    ASSERT_EQ(ignored.size(), 1u) << log;
    EXPECT_NE(ignored[0].find(c.reason), std::string::npos) << ignored[0];
}

INSTANTIATE_TEST_SUITE_P(
    OnTheRunner, UnreadableRecord,
    ::testing::Values(Unreadable{"damaged", damagedStudioRecord(), "damaged (checksum)"},
                      Unreadable{"otherVersion", withField(4, 9), "version 9, this game reads version 1"},
                      Unreadable{"truncated", truncatedStudioRecord(), "20 bytes, a saved state has 27"},
                      Unreadable{"emptyFile", {}, "not a saved state of this game"},
                      Unreadable{"aScript", {'w', 'a', 'i', 't', ' ', '1', '\n'}, "not a saved state of this game"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedStateOnTheRunner, ARecordThatCannotBeOpenedStopsTheRunnerAtStart) {
    Scratch dir("missing");
    int status = dir.run("restored", "wait 0.1\n", (dir.path / "no-such.rec").string());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(slurp(dir.path / "err.txt").find("cannot read saved state"), std::string::npos) << slurp(dir.path / "err.txt");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "restored" / "log.txt"));
}

// A tap that changes screens saves the screen it leads to, from the moment it is made (before
// the next frame enters the new screen) and all through the fade.
TEST(SavedStateOnTheRunner, ATapThatOpensAScreenSavesThatScreen) {
    Scratch dir("leaving");
    ASSERT_EQ(dir.run("saved", waitFrames(30) + "down 375 724\nsave-state asked.rec\nup 375 724\n" + waitFrames(10) +
                                   "save-state fading.rec\ndump fading.json\n"),
              0)
        << slurp(dir.path / "err.txt");
    ASSERT_NE(dir.file("saved", "fading.json").find("\"transition\":true"), std::string::npos);
    for (const char* name : {"asked.rec", "fading.rec"}) {
        std::string bytes = dir.file("saved", name);
        game::SavedStateRead read = game::decodeSavedState(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(read.ok()) << name << ": " << read.error;
        EXPECT_EQ(read.state.screen, SavedScreen::Selection) << name;
    }
}

// A studio saved with the sound off comes back silent: its launch starts no music (not even
// to pause it in the same frame), and the sound button, switched on, starts it then.
TEST(SavedStateOnTheRunner, RestoredWithTheSoundOffTheMusicStartsOnlyWhenTheSoundComesOn) {
    Scratch dir("sound-off");
    const std::string musicButton = tapDesign(-310 + 384, 180 + 512);
    ASSERT_EQ(dir.run("saved", studioDressedOnPageOne() + "save-state state.rec\n"), 0) << slurp(dir.path / "err.txt");
    const std::string restore = (dir.path / "saved" / "state.rec").string();
    ASSERT_EQ(dir.run("restored", waitFrames(30) + "dump silent.json\n" + musicButton + waitFrames(30) + "dump on.json\n",
                      restore),
              0)
        << slurp(dir.path / "err.txt");
    ASSERT_NE(dir.file("restored", "silent.json").find("\"MUSIC\":0"), std::string::npos);
    ASSERT_NE(dir.file("restored", "on.json").find("\"MUSIC\":1"), std::string::npos) << "the tap missed the music button";
    std::istringstream audio(dir.file("restored", "audio.jsonl"));
    std::vector<std::string> ops;
    for (std::string line; std::getline(audio, line);) {
        if (line.find("\"op\":\"playMusic\"") != std::string::npos || line.find("\"op\":\"resumeMusic\"") != std::string::npos)
            ops.push_back(line.substr(0, line.find(",\"t\"")) + " " + (line.find("playMusic") != std::string::npos ? "play" : "resume"));
    }
    // One start, at the tap (frame 30 or 31), and no resume of music that never started.
    ASSERT_EQ(ops.size(), 1u) << dir.file("restored", "audio.jsonl");
    EXPECT_TRUE(ops[0].ends_with(" play")) << ops[0];
    EXPECT_EQ(ops[0].find("{\"frame\":0"), std::string::npos) << ops[0];

    // A title saved with the sound on starts the music as any launch does.
    ASSERT_EQ(dir.run("on", waitFrames(60) + "save-state on.rec\n"), 0);
    ASSERT_EQ(dir.run("on-restored", waitFrames(1), (dir.path / "on" / "on.rec").string()), 0);
    EXPECT_EQ(dir.file("on-restored", "audio.jsonl").rfind("{\"frame\":0,\"t\":0,\"op\":\"playMusic\",\"file\":\"BG.mp3\"", 0), 0u)
        << dir.file("on-restored", "audio.jsonl");
}
