// What a recording host keeps of a person's play (platform/core RecordingFile, which the
// desktop player, the Android app and the JVM library save with): the script and the scene
// where it was saved, which a fresh headless host replays to the same scene; a later save
// that holds everything from the start; and a save that cannot be written, which says so
// and leaves the files of the last good save as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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

TEST_F(RecordingFileTest, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheLastGoodFiles) {
    const fs::path script = work / "session.txt";
    headless::HeadlessHost host(hostAt(540, 960, work / "writable"));
    host.launch(bride_entry_hook);
    core::RecordingFile recording(host.core(), script.string(), game::gameStateMembers);
    play(host, "wait 0.5\ntap 352 679\nwait 0.5\n", work / "played");
    ASSERT_EQ(recording.save(), "");
    std::string savedScript = readText(script), savedDump = readText(recording.dumpPath());

    // The temporary file a save writes first cannot be made (a folder has its name; even
    // root cannot open a folder as a file).
    fs::create_directories(script.string() + ".part");
    play(host, "wait 0.5\n", work / "played");
    std::string error = recording.save();
    EXPECT_NE(error.find("cannot create " + script.string() + ".part"), std::string::npos) << error;
    EXPECT_EQ(readText(script), savedScript);
    EXPECT_EQ(readText(recording.dumpPath()), savedDump);

    core::RecordingFile nowhere(host.core(), (work / "no-such-folder" / "session.txt").string(), game::gameStateMembers);
    EXPECT_NE(nowhere.save().find("no-such-folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "no-such-folder"));
}
