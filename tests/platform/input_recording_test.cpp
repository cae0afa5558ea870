// What a recording host keeps of a person's play (platform/core RecordingFile, which the
// desktop player, the Android app and the JVM library save with): the script and the scene
// where it was saved, which a fresh headless host replays to the same scene; a later save
// that holds everything from the start; and a save that cannot be written, which says so
// and leaves the files of the last good save as they were.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/core/RecordingFile.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A person's play, as the runner gives it to the host core: every kind of input there is.
// At 540 x 960: the back key on the title, play, a trip to the background during the fade,
// the centre bride, then in the studio a drag and a tap on the wardrobe's buttons.
constexpr const char* kFirstPart =
    "wait 1.8\n"
    "key back\n"
    "tap 352 679\n"
    "wait 0.4\n"
    "background\n"
    "wait 0.5\n"
    "foreground\n"
    "wait 2.4\n"
    "tap 270 510\n"
    "wait 1.5\n";
constexpr const char* kSecondPart =
    "down 492 224\n"
    "wait 0.05\n"
    "move 488 229.5\n"
    "up 488 229.5\n"
    "wait 0.5\n"
    "tap 492 337\n"
    "wait 0.75\n";

class RecordingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("recording-file-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        game::resetGameState();
    }
    void TearDown() override {
        fs::remove_all(work);
        game::resetGameState();
    }

    static void play(headless::HeadlessHost& host, const std::string& script, const fs::path& out) {
        runner::ParsedScript parsed = runner::parseScript(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        fs::create_directories(out);
        runner::HeadlessTarget target(host);
        runner::RunResult result = runner::runScript(target, parsed.commands, out.string());
        ASSERT_TRUE(result.error.empty()) << result.error;
    }

    fs::path work;
};

headless::HeadlessOptions hostAt(int width, int height, const fs::path& writable) {
    return runner::gameHostOptions({.width = width, .height = height, .gpu = false, .writableDir = writable.string()});
}

}  // namespace

TEST_F(RecordingFileTest, ASavedSessionReplaysHeadlessToTheSameSceneAndALaterSaveHoldsTheWholeSession) {
    const fs::path script = work / "session.txt", dump = work / "session.txt.dump.json";
    std::string firstScript;
    {
        headless::HeadlessHost host(hostAt(540, 960, work / "played" / "writable"));
        host.launch(bride_entry_hook);
        core::RecordingFile recording(host.core(), script.string(), game::gameStateMembers);
        EXPECT_EQ(recording.dumpPath(), dump.string());

        play(host, kFirstPart, work / "played");
        ASSERT_EQ(recording.save(), "");
        firstScript = readText(script);
        EXPECT_EQ(readText(dump).find("\"class\":\"Select_Charactor\""), std::string::npos) << "saved before the studio";

        play(host, kSecondPart, work / "played");
        ASSERT_EQ(recording.save(), "");
        // The key's press and release, two taps (a down and an up each), background and
        // foreground, the drag's three phases and one more tap.
        EXPECT_EQ(recording.eventCount(), 2u + 4u + 2u + 3u + 2u);
    }
    std::string whole = readText(script);
    EXPECT_EQ(whole.rfind("# recorded input", 0), 0u) << whole;
    EXPECT_NE(whole.find("\n# screen 540x960\n"), std::string::npos) << whole;
    for (const char* line : {"\nkeydown back\n", "\nkeyup back\n", "\ndown 352 679\n", "\nbackground\n",
                             "\nforeground\n", "\nmove 488 229.5\n", "\nup 488 229.5\n"})
        EXPECT_NE(whole.find(line), std::string::npos) << line << " is not in\n" << whole;
    // The first save is the start of the second, but for its closing dump line.
    std::string firstBody = firstScript.substr(0, firstScript.rfind("dump "));
    EXPECT_EQ(whole.compare(0, firstBody.size(), firstBody), 0) << firstScript << "\n---\n" << whole;
    EXPECT_TRUE(whole.ends_with("\ndump session.txt.dump.json\n")) << whole;

    // A fresh host, from the recording alone, at the screen it names.
    game::resetGameState();
    runner::ParsedScript parsed = runner::parseScript(whole);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.screenWidth, 540);
    ASSERT_EQ(parsed.screenHeight, 960);
    {
        headless::HeadlessHost replay(hostAt(parsed.screenWidth, parsed.screenHeight, work / "replay" / "writable"));
        replay.launch(bride_entry_hook);
        play(replay, whole, work / "replay");
    }
    std::string recorded = readText(dump);
    ASSERT_NE(recorded.find("\"class\":\"DressUpScene\""), std::string::npos) << "the session did not reach the studio";
    EXPECT_NE(recorded.find("\"hairIndex\":2"), std::string::npos) << "the drag's release missed the hair button";
    EXPECT_EQ(readText(work / "replay" / "session.txt.dump.json"), recorded);
}

namespace {

// The save in a child process whose files may grow to `limit` bytes at most, as on a nearly
// full disk: a write past it fails (EFBIG) instead of raising SIGXFSZ. Its message, or
// "child failed".
std::string saveWithFileSizeLimit(core::RecordingFile& recording, rlim_t limit) {
    int channel[2];
    if (::pipe(channel) != 0) return "child failed: no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        std::string error = ::setrlimit(RLIMIT_FSIZE, &small) == 0 ? recording.save() : "child failed: no limit";
        ssize_t sent = ::write(channel[1], error.data(), error.size());
        ::_exit(sent == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string error;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return error;
}

constexpr rlim_t kNearlyFullDisk = 1024;

struct FailedSave {
    const char* name;
    // Makes the save that follows fail and returns its message; `script` is the recording's path.
    std::function<std::string(core::RecordingFile&, const fs::path& script)> save;
    const char* reason;  // the message starts so, naming the file below (beside the script)
    const char* file;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class RecordingFileFails : public RecordingFileTest, public ::testing::WithParamInterface<FailedSave> {};

}  // namespace

// However the save fails, the last good pair stays whole: never a new script beside an old
// dump, which the replay could not reproduce.
TEST_P(RecordingFileFails, SaysWhyAndKeepsTheLastGoodPair) {
    const fs::path script = work / "session.txt";
    headless::HeadlessHost host(hostAt(540, 960, work / "writable"));
    host.launch(bride_entry_hook);
    core::RecordingFile recording(host.core(), script.string(), game::gameStateMembers);
    play(host, "wait 0.5\ntap 352 679\nwait 0.5\n", work / "played");
    ASSERT_EQ(recording.save(), "");
    std::string savedScript = readText(script), savedDump = readText(recording.dumpPath());
    ASSERT_LT(savedScript.size(), kNearlyFullDisk / 2) << "the script must fit on the nearly full disk";
    ASSERT_GT(savedDump.size(), kNearlyFullDisk * 2) << "the dump must not fit on it";

    play(host, "wait 0.5\ntap 10 10\n", work / "played");
    std::string error = GetParam().save(recording, script);
    EXPECT_EQ(error.rfind(std::string(GetParam().reason) + " " + (work / GetParam().file).string(), 0), 0u) << error;
    EXPECT_EQ(readText(script), savedScript);
    EXPECT_EQ(readText(recording.dumpPath()), savedDump);
    for (const char* temporary : {"session.txt.part", "session.txt.dump.json.part"})
        EXPECT_TRUE(!fs::exists(work / temporary) || fs::is_directory(work / temporary)) << temporary << " was left";
}

INSTANTIATE_TEST_SUITE_P(
    FailedSaves, RecordingFileFails,
    ::testing::Values(
        // A folder has the temporary file's name (even root cannot open a folder as a file).
        FailedSave{"scriptCannotBeMade",
                   [](core::RecordingFile& r, const fs::path& script) {
                       fs::create_directories(script.string() + ".part");
                       return r.save();
                   },
                   "cannot create", "session.txt.part"},
        FailedSave{"dumpCannotBeMade",
                   [](core::RecordingFile& r, const fs::path& script) {
                       fs::create_directories(script.string() + ".dump.json.part");
                       return r.save();
                   },
                   "cannot create", "session.txt.dump.json.part"},
        FailedSave{"diskFullUnderTheDump",
                   [](core::RecordingFile& r, const fs::path&) { return saveWithFileSizeLimit(r, kNearlyFullDisk); },
                   "cannot write", "session.txt.dump.json.part"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingFileTest, ASaveIntoAMissingFolderSaysSoAndMakesNoFolder) {
    headless::HeadlessHost host(hostAt(540, 960, work / "writable"));
    host.launch(bride_entry_hook);
    core::RecordingFile nowhere(host.core(), (work / "no-such-folder" / "session.txt").string(), game::gameStateMembers);
    EXPECT_NE(nowhere.save().find("no-such-folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "no-such-folder"));
}

namespace {

struct UnsavablePath {
    const char* name;
    std::function<fs::path(const fs::path& work)> make;  // the script path, with what stands there
    const char* expected;  // part of the message; "" for a path a save can use
};

void PrintTo(const UnsavablePath& c, std::ostream* os) { *os << c.name; }

class RecordingFileWhyNotSavable : public RecordingFileTest, public ::testing::WithParamInterface<UnsavablePath> {};

fs::path fifoAt(const fs::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

}  // namespace

// Told before a session: a player should not play for an hour to learn the path was wrong.
TEST_P(RecordingFileWhyNotSavable, NamesWhatStandsInTheWay) {
    fs::path script = GetParam().make(work);
    std::set<fs::path> before;
    if (fs::is_directory(script.parent_path()))
        for (const auto& entry : fs::directory_iterator(script.parent_path())) before.insert(entry.path());
    std::string why = core::RecordingFile::whyNotSavable(script.string());
    if (std::string(GetParam().expected).empty()) EXPECT_EQ(why, "");
    else EXPECT_NE(why.find(GetParam().expected), std::string::npos) << why;
    std::set<fs::path> after;
    if (fs::is_directory(script.parent_path()))
        for (const auto& entry : fs::directory_iterator(script.parent_path())) after.insert(entry.path());
    EXPECT_EQ(after, before) << "the check left something behind";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecordingFileWhyNotSavable,
    ::testing::Values(
        UnsavablePath{"nothingThereYet", [](const fs::path& w) { return w / "session.txt"; }, ""},
        UnsavablePath{"anEarlierRecording",
                      [](const fs::path& w) {
                          std::ofstream(w / "session.txt") << "wait 1\n";
                          std::ofstream(w / "session.txt.dump.json") << "{}\n";
                          return w / "session.txt";
                      },
                      ""},
        UnsavablePath{"aFolder", [](const fs::path& w) { fs::create_directories(w / "s"); return w / "s"; },
                      "s is a folder, not a file"},
        UnsavablePath{"aFifo", [](const fs::path& w) { return fifoAt(w / "session.txt"); }, "is a FIFO, not a file"},
        UnsavablePath{"aDevice", [](const fs::path&) { return fs::path("/dev/null"); }, "/dev/null is a device"},
        UnsavablePath{"theDumpIsAFolder",
                      [](const fs::path& w) { fs::create_directories(w / "session.txt.dump.json"); return w / "session.txt"; },
                      "session.txt.dump.json is a folder"},
        UnsavablePath{"theDumpIsAFifo",
                      [](const fs::path& w) { fifoAt(w / "session.txt.dump.json"); return w / "session.txt"; },
                      "session.txt.dump.json is a FIFO"},
        UnsavablePath{"aTemporaryFileIsAFolder",
                      [](const fs::path& w) { fs::create_directories(w / "session.txt.part"); return w / "session.txt"; },
                      "session.txt.part is a folder"},
        UnsavablePath{"noSuchFolder", [](const fs::path& w) { return w / "missing" / "session.txt"; },
                      "cannot create"},
        UnsavablePath{"aFileForTheFolder",
                      [](const fs::path& w) { std::ofstream(w / "file") << "x"; return w / "file" / "session.txt"; },
                      "Not a directory"},
        // Not writable even for root, which passes every permission bit.
        UnsavablePath{"aFolderThatTakesNoFile", [](const fs::path&) { return fs::path("/sys/session.txt"); },
                      "cannot create /sys/session.txt.part"}),
    [](const auto& info) { return std::string(info.param.name); });
