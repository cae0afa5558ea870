// The desktop player as a person meets it: the real bride_player in a window on Xvfb, its
// sound written by SDL's disk audio driver (44.1 kHz, 16-bit stereo, at the pace of real
// playback), driven by the runner's script language.
//
// Pixels on a 540 x 960 window (576 x 1024 points, 0.9375 pixels a point): the title's play
// button (352, 679), the selection's centre bride (270, 510), the studio's music button
// (52, 311) and its hair button (492, 224). To hear a sound on the title alone, one run
// plays with a music file that is no MP3 in front of the game's assets (--assets).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/image/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
constexpr int kWindowFrames = kSampleRate / 100;  // sound is judged in 10 ms windows
// Peak below this (about -44 dBFS) counts as silence; the mixer writes exact zeros when
// nothing plays, and every sound of the game peaks far above it.
constexpr int kSilentPeak = 200;
// Quiet moments inside one sound (between notes of the music) shorter than this do not
// split it in two.
constexpr double kBridgedGapSeconds = 0.1;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Stretch {
    double start = 0, end = 0;  // seconds into the audio file
    double length() const { return end - start; }
};

struct Sound {
    double seconds = 0;
    std::vector<Stretch> audible;
};

// The audible stretches of a raw s16 stereo file.
Sound listen(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t frames = bytes.size() / 4;
    Sound sound;
    sound.seconds = static_cast<double>(frames) / kSampleRate;
    for (std::size_t first = 0; first < frames; first += kWindowFrames) {
        std::size_t last = std::min(frames, first + kWindowFrames);
        int peak = 0;
        for (std::size_t i = first * 2; i < last * 2; ++i) {
            std::int16_t sample;
            std::memcpy(&sample, bytes.data() + i * 2, 2);
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        if (peak < kSilentPeak) continue;
        double start = static_cast<double>(first) / kSampleRate, end = static_cast<double>(last) / kSampleRate;
        if (!sound.audible.empty() && start - sound.audible.back().end < kBridgedGapSeconds)
            sound.audible.back().end = end;
        else
            sound.audible.push_back({start, end});
    }
    return sound;
}

engine::Image readPng(const fs::path& path) {
    engine::FileBytes bytes = engine::FileSystem::readFile(path.string());
    return engine::decodePng(bytes.bytes).image;
}

// Share of pixels whose largest channel difference exceeds `tolerance`.
double shareDiffering(const engine::Image& a, const engine::Image& b, int tolerance) {
    std::size_t differing = 0, pixels = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c])));
        if (worst > tolerance) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(pixels);
}

class DesktopPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(BRIDE_XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per process, so runs side by side never share files; kept when a
        // check fails, for a look at the pictures and the sound.
        work = fs::path(BRIDE_TEST_WORK) / (std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(work);
    }

    void TearDown() override {
        std::error_code ec;
        if (!HasFailure() && !work.empty()) fs::remove_all(work, ec);
    }

    fs::path writeScript(const std::string& text) {
        fs::path path = work / "script.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Runs the player on its own virtual display; its output goes to <out>/console.txt.
    // `prefix` starts the player (prlimit, for one).
    int runPlayer(const fs::path& script, const std::string& switches, const fs::path& out,
                  const std::string& prefix = {}) {
        fs::create_directories(out);
        // BRIDE_PLAYER_ENV: what a sanitizer build adds to the player's environment alone.
        std::string command = std::string("'") + BRIDE_XVFB_RUN + "' -a -s '-screen 0 1280x1024x24' " + prefix + " env " +
                              BRIDE_PLAYER_ENV + " SDL_AUDIODRIVER=disk" +
                              " SDL_DISKAUDIOFILE='" + (out / "sound.raw").string() + "' '" + BRIDE_PLAYER +
                              "' --screen 540x960 --script '" + script.string() + "' --out '" + out.string() + "' " +
                              switches + " >'" + (out / "console.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    // A folder for --assets holding the files given (name, bytes) and nothing else.
    fs::path overlay(const std::string& folder, const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
        fs::path dir = work / folder;
        fs::create_directories(dir);
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(engine::FileSystem::writeFileAtomically((dir / name).string(), bytes), "") << name;
        return dir;
    }

    // A person at the window: the player records while xdotool moves the real X pointer and
    // clicks at window pixels; SIGTERM then closes the game as the window manager's close
    // would. The session goes by what the player reports in its records, which it writes as
    // it plays: it starts once audio.jsonl has the launch's music (the window is up then),
    // and each click counts once the game has played a sound for it. A click the game did
    // not hear (one that came during a fade, where input is off, on a machine too loaded to
    // keep to the pauses) is made again; the replay reproduces a lost click as well. Every
    // wait has a bound, and says what it waited for when it runs out.
    struct Click {
        int x, y;
        double pauseAfter;  // for the fade or the entrance the click starts
    };
    static constexpr int kLaunchBoundSeconds = 60;
    static constexpr int kClickBoundSeconds = 20;
    static constexpr int kClickTries = 3;
    int runRecordedSession(const std::vector<Click>& clicks, const fs::path& out, const fs::path& recording) {
        fs::create_directories(out);
        fs::path session = work / "session.sh";
        const std::string audio = "'" + (out / "audio.jsonl").string() + "'";
        std::ofstream sh(session);
        sh << "set -e\n"
           << "env " << BRIDE_PLAYER_ENV << " '" << BRIDE_PLAYER << "' --screen 540x960 --out '" << out.string()
           << "' --record '" << recording.string() << "' &\n"
           << "player=$!\n"
           << "alive() { kill -0 $player 2>/dev/null || { echo 'the player ended during the session'; exit 3; }; }\n"
           << "effects() { n=$(grep -c '\"op\":\"playEffect\"' " << audio << " 2>/dev/null || true); echo ${n:-0}; }\n"
           << "for i in $(seq " << kLaunchBoundSeconds * 10 << "); do\n"
           << "  grep -q '\"op\":\"playMusic\"' " << audio << " 2>/dev/null && break; alive; sleep 0.1\n"
           << "done\n"
           << "grep -q '\"op\":\"playMusic\"' " << audio << " 2>/dev/null || { echo 'waited " << kLaunchBoundSeconds
           << " s for the player to report its launch (the music in audio.jsonl)'; kill $player; exit 3; }\n"
           << "win=$('" << BRIDE_XDOTOOL << "' search --name 'Bride Dress Up' 2>/dev/null | head -1)\n"
           << "[ -n \"$win\" ] || { echo 'the player reported its launch, but no window is named Bride Dress Up'; kill $player; exit 3; }\n"
           << "click() {\n"
           << "  before=$(effects)\n"
           << "  for try in $(seq " << kClickTries << "); do\n"
           << "    '" << BRIDE_XDOTOOL << "' mousemove --window \"$win\" $1 $2 click 1\n"
           << "    for i in $(seq " << kClickBoundSeconds * 10 << "); do [ $(effects) -gt $before ] && return 0; alive; sleep 0.1; done\n"
           << "  done\n"
           << "  echo \"the game played no sound for the click at $1 $2 in " << kClickTries << " clicks, waiting "
           << kClickBoundSeconds << " s after each\"; kill $player; exit 4\n"
           << "}\n";
        for (const Click& c : clicks) sh << "click " << c.x << " " << c.y << "\nsleep " << c.pauseAfter << "\n";
        sh << "kill -TERM $player\nwait $player\n";
        sh.close();
        std::string command = std::string("'") + BRIDE_XVFB_RUN + "' -a -s '-screen 0 1280x1024x24' env SDL_AUDIODRIVER=dummy" +
                              " XDG_PICTURES_DIR='" + (work / "Pictures").string() + "' sh '" + session.string() + "' >'" +
                              (out / "console.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    int runHeadless(const fs::path& script, const fs::path& out) {
        std::string command = std::string("'") + BRIDE_RUNNER + "' --screen 540x960 --script '" + script.string() +
                              "' --out '" + out.string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    fs::path work;
};

// With sound on and no music file, the launch is silent and the tap's effect at 1.8 s is
// heard alone. Both screens must look as the headless runner draws them.
TEST_F(DesktopPlayer, TapIsHeardWholeOnceAndScreensMatchTheHeadlessRunner) {
    fs::path script = writeScript(
        "wait 1.8\n"
        "screenshot 01-title.png\n"
        "tap 352 679\n"
        "wait 2.5\n"
        "screenshot 02-selection.png\n");
    fs::path desk = work / "desktop", head = work / "headless";
    std::string noMp3 = "not an MP3";
    fs::path assets = overlay("assets", {{"BG.mp3", {noMp3.begin(), noMp3.end()}}});
    ASSERT_EQ(runPlayer(script, "--assets '" + assets.string() + "'", desk), 0) << readText(desk / "console.txt");
    ASSERT_EQ(runHeadless(script, head), 0);
    EXPECT_NE(readText(desk / "audio.jsonl").find("\"file\":\"Button.mp3\""), std::string::npos)
        << "the tap did not reach the play button";

    EXPECT_NE(readText(desk / "log.txt").find("BG.mp3"), std::string::npos) << "the missing music was not logged";
    EXPECT_EQ(readText(desk / "console.txt").find("BG.mp3"), std::string::npos)
        << "the game's log reached the terminal without --verbose";

    Sound sound = listen(desk / "sound.raw");
    ASSERT_EQ(sound.audible.size(), 1u) << "expected the button's sound alone";
    const Stretch& effect = sound.audible.front();
    EXPECT_GT(effect.start, 1.5) << "something was heard before the tap";
    // The tap came at 1.8 s. "Button.mp3" lasts 0.37 s: heard whole, once, and nothing
    // after it (the script runs 2.5 s more).
    EXPECT_GT(effect.length(), 0.2);
    EXPECT_LT(effect.length(), 0.6);
    EXPECT_GT(sound.seconds - effect.end, 1.0);

    // Same GL (Mesa llvmpipe) on both hosts, but real time is never frame-exact: the play
    // button's pulse and the selection's bubbles may sit a frame or two apart. So: every
    // channel within 24 of 255 on at least 98% of the pixels.
    for (const char* name : {"01-title.png", "02-selection.png"}) {
        engine::Image shown = readPng(desk / name), expected = readPng(head / name);
        ASSERT_EQ(shown.width, 540) << name;
        ASSERT_EQ(shown.height, 960) << name;
        ASSERT_EQ(expected.width, 540) << name;
        ASSERT_EQ(expected.height, 960) << name;
        EXPECT_LT(shareDiffering(shown, expected, 24), 0.02) << name;
    }
}

// --assets goes in front of the game's own assets: an empty folder plays the game as built,
// and a folder with one picture changes that picture alone.
TEST_F(DesktopPlayer, AnAssetsFolderOverlaysTheGamesAssets) {
    fs::path script = writeScript("wait 1.8\nscreenshot 01-title.png\n");
    fs::path head = work / "headless", empty = work / "with-empty", onePicture = work / "with-one-picture";
    ASSERT_EQ(runHeadless(script, head), 0);
    engine::Image expected = readPng(head / "01-title.png");
    ASSERT_EQ(expected.width, 540);

    ASSERT_EQ(runPlayer(script, "--assets '" + overlay("empty", {}).string() + "'", empty), 0)
        << readText(empty / "console.txt");
    engine::Image shown = readPng(empty / "01-title.png");
    ASSERT_EQ(shown.width, 540);
    EXPECT_LT(shareDiffering(shown, expected, 24), 0.02) << "an empty folder must leave the game as it is";

    // The title's backdrop, as large as the game's, in one colour no picture of the title has.
    engine::ImageResult backdrop = engine::decodePng(engine::FileSystem::readFile(
        std::string(BRIDE_ASSET_DIR) + "/mainscreen_bg.png").bytes);
    ASSERT_TRUE(backdrop.ok()) << backdrop.error;
    const std::uint8_t kGreen[4] = {0, 255, 0, 255};
    engine::Image green{backdrop.image.width, backdrop.image.height, {}};
    for (int i = 0; i < green.width * green.height; ++i) green.rgba.insert(green.rgba.end(), kGreen, kGreen + 4);
    engine::EncodeResult png = engine::encodePng(green, engine::PngChannels::Rgba);
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_EQ(runPlayer(script, "--assets '" + overlay("one-picture", {{"mainscreen_bg.png", png.bytes}}).string() + "'",
                        onePicture),
              0)
        << readText(onePicture / "console.txt");
    shown = readPng(onePicture / "01-title.png");
    ASSERT_EQ(shown.width, 540);
    // A corner shows the backdrop alone; the play button is the game's own.
    const std::uint8_t* corner = shown.pixel(4, 4);
    EXPECT_TRUE(corner[0] < 24 && corner[1] > 231 && corner[2] < 24)
        << "the corner is " << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
    const std::uint8_t *button = shown.pixel(352, 679), *asBuilt = expected.pixel(352, 679);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(button[c], asBuilt[c], 24) << "channel " << c;
    EXPECT_GT(shareDiffering(shown, expected, 24), 0.2) << "the backdrop did not change";
}

// The player's scripts tap by name as the runner's do, and a name off the screen stops the
// script at its line.
TEST_F(DesktopPlayer, ScriptsTapButtonsByName) {
    fs::path script = writeScript("wait 1.8\ntap playButton\nwait 2.5\ndump 01-selection.json\ntap playButton\n");
    fs::path desk = work / "desktop";
    int status = runPlayer(script, "", desk);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << " " << readText(desk / "console.txt");
    EXPECT_NE(readText(desk / "01-selection.json").find("\"class\":\"Select_Charactor\""), std::string::npos)
        << "tap playButton did not reach the selection";
    EXPECT_NE(readText(desk / "console.txt").find("line 5: no node \"playButton\" on the screen"), std::string::npos)
        << readText(desk / "console.txt");
}

// The window's GL context destroyed and a new one made, twice: the screens after each are
// the headless runner's (which loses its own context at the same lines).
TEST_F(DesktopPlayer, ALostContextComesBackWithTheScreensTheRunnerDraws) {
    fs::path script = writeScript(
        "wait 1.8\n"
        "lose-context\n"
        "screenshot 01-title.png\n"
        "tap 352 679\n"
        "wait 2.5\n"
        "lose-context\n"
        "screenshot 02-selection.png\n");
    fs::path desk = work / "desktop", head = work / "headless";
    ASSERT_EQ(runPlayer(script, "", desk), 0) << readText(desk / "console.txt");
    ASSERT_EQ(runHeadless(script, head), 0);
    // As above: real time puts the pulse and the bubbles a frame or two apart.
    for (const char* name : {"01-title.png", "02-selection.png"}) {
        engine::Image shown = readPng(desk / name), expected = readPng(head / name);
        ASSERT_EQ(shown.width, 540) << name;
        ASSERT_EQ(expected.width, 540) << name;
        EXPECT_LT(shareDiffering(shown, expected, 24), 0.02) << name;
    }
}

// The sound is switched off the way a player does it: title, centre bride, then the studio's
// music button. Its own tap sound comes first; after it the music pauses and the wardrobe
// tap that follows plays nothing, so nothing is heard to the end.
TEST_F(DesktopPlayer, NothingIsHeardOnceTheSoundIsSwitchedOff) {
    fs::path script = writeScript(
        "wait 1.8\n"
        "tap 352 679\n"
        "wait 2.8\n"
        "tap 270 510\n"
        "wait 1.5\n"
        "tap 52 311\n"
        "wait 0.5\n"
        "tap 492 224\n"
        "wait 2.5\n"
        "dump 01-after-hair.json\n");
    fs::path desk = work / "desktop";
    ASSERT_EQ(runPlayer(script, "", desk), 0) << readText(desk / "console.txt");
    std::string dump = readText(desk / "01-after-hair.json");
    ASSERT_NE(dump.find("\"class\":\"DressUpScene\""), std::string::npos) << "the studio was not reached";
    EXPECT_NE(dump.find("\"MUSIC\":0"), std::string::npos) << "the tap missed the music button";
    EXPECT_NE(dump.find("\"hairIndex\":2"), std::string::npos) << "the tap missed the hair button";

    std::vector<std::string> calls = readLines(desk / "audio.jsonl");
    auto toggle = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
        return call.find("\"op\":\"playEffect\",\"file\":\"Tap_Sound.mp3\"") != std::string::npos;
    });
    ASSERT_NE(toggle, calls.rend()) << "the music button's sound was never played";
    std::vector<std::string> after(toggle.base(), calls.end());
    auto has = [&after](const char* text) {
        return std::any_of(after.begin(), after.end(),
                           [text](const std::string& call) { return call.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("\"op\":\"pauseMusic\""));
    EXPECT_TRUE(has("\"op\":\"setEffectsVolume\",\"value\":0}"));
    EXPECT_FALSE(has("\"op\":\"playEffect\"")) << "a sound was played with the sound off";

    Sound sound = listen(desk / "sound.raw");
    ASSERT_FALSE(sound.audible.empty()) << "the music was not heard before the sound went off";
    // The music plays from launch through the selection into the studio, about 6 s.
    EXPECT_GT(sound.audible.front().length(), 3.0) << "the music stopped before the toggle";
    // The toggle comes about 6.2 s in and the script runs 3 s past it; the margin allows for
    // a loaded machine, where the disk driver falls a little behind real time.
    EXPECT_GT(sound.seconds - sound.audible.back().end, 2.0);
}

// A session played with real pointer events and recorded, then replayed by the headless
// runner from the recording alone: the same scene at the end, and the same photo.
TEST_F(DesktopPlayer, ARecordedSessionReplaysHeadlessToTheSameSceneAndPhoto) {
    if (std::string(BRIDE_XDOTOOL).empty()) GTEST_SKIP() << "xdotool is not installed (tools/install-deps)";
    // The default tour at 540 x 960: play, next, the second bride, a few categories on both
    // pages, done, camera. Each click waits until the game has heard it (see
    // runRecordedSession), and the pause after it lets the fade it starts pass.
    std::vector<Click> tour = {{352, 679, 3.0}, {492, 900, 1.5}, {270, 510, 2.0}, {492, 224, 0.5},
                               {492, 337, 0.5}, {492, 449, 0.5}, {492, 869, 2.0}, {492, 224, 0.5},
                               {492, 449, 0.5}, {48, 900, 1.0},  {492, 210, 1.0}};
    fs::path desk = work / "desktop", head = work / "headless", recording = work / "session.txt";
    ASSERT_EQ(runRecordedSession(tour, desk, recording), 0) << readText(desk / "console.txt");
    std::string script = readText(recording);
    ASSERT_NE(script.find("# screen 540x960"), std::string::npos) << script;
    // Each click is a down and an up, each with the wait before it.
    EXPECT_GT(static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n')), 2 * tour.size()) << script;

    // No --screen: the recording names its own. The window draws whole frames, so the replay
    // does too, and the dump's fill_screens is the same.
    fs::path replayErrors = work / "replay-errors.txt";
    std::string replay = std::string("'") + BRIDE_RUNNER + "' --full-redraw --script '" + recording.string() + "' --out '" +
                         head.string() + "' >/dev/null 2>'" + replayErrors.string() + "'";
    ASSERT_EQ(std::system(replay.c_str()), 0) << readText(replayErrors) << script;
    std::string recordedEnd = readText(work / "session.txt.dump.json");
    ASSERT_NE(recordedEnd.find("\"class\":\"DressUpScene\""), std::string::npos) << "the session did not reach the studio";
    EXPECT_EQ(readText(head / "session.txt.dump.json"), recordedEnd);

    engine::Image shot = readPng(desk / "writable/Image_Save.png"), replayed = readPng(head / "writable/Image_Save.png");
    ASSERT_EQ(shot.width, 576) << "the session took no photo";
    ASSERT_EQ(replayed.width, shot.width);
    ASSERT_EQ(replayed.height, shot.height);
    EXPECT_LT(shareDiffering(shot, replayed, 24), 0.02);

    // A hand-edited recording with a bad line gets the runner's usual message.
    fs::path edited = work / "edited.txt";
    std::ofstream(edited) << script << "tap 10\n";
    std::string bad = std::string("'") + BRIDE_RUNNER + "' --script '" + edited.string() + "' --out '" +
                      (work / "edited").string() + "' 2>'" + (work / "edited.err").string() + "'";
    int status = std::system(bad.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::size_t lines = std::count(script.begin(), script.end(), '\n');
    EXPECT_NE(readText(work / "edited.err").find("line " + std::to_string(lines + 1) + ": tap needs two numbers"),
              std::string::npos)
        << readText(work / "edited.err");
}

// A --record path that can hold no recording is refused before the window opens, with exit
// 2: the script below would otherwise play and write its records first.
struct BadRecordPath {
    const char* name;
    std::function<fs::path(const fs::path& work)> make;  // the path, with what stands there
    const char* expected;                                // part of the message
};

void PrintTo(const BadRecordPath& c, std::ostream* os) { *os << c.name; }

class DesktopPlayerRefusesRecording : public DesktopPlayer, public ::testing::WithParamInterface<BadRecordPath> {};

TEST_P(DesktopPlayerRefusesRecording, AtStartWithExitTwo) {
    fs::path record = GetParam().make(work);
    fs::path out = work / "out";
    int status = runPlayer(writeScript("wait 0.1\nscreenshot played.png\n"), "--record '" + record.string() + "'", out);
    std::string console = readText(out / "console.txt");
    ASSERT_TRUE(WIFEXITED(status)) << console;
    EXPECT_EQ(WEXITSTATUS(status), 2) << console;
    EXPECT_NE(console.find("bride_player: --record: "), std::string::npos) << console;
    EXPECT_NE(console.find(record.string()), std::string::npos) << "the path is not named: " << console;
    EXPECT_NE(console.find(GetParam().expected), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(out / "played.png")) << "the session was played";
    EXPECT_FALSE(fs::exists(out / "log.txt")) << "the session was played";
}

INSTANTIATE_TEST_SUITE_P(
    RecordPaths, DesktopPlayerRefusesRecording,
    ::testing::Values(
        BadRecordPath{"aFolder", [](const fs::path& w) { fs::create_directories(w / "recordings"); return w / "recordings"; },
                      "is a folder, not a file"},
        BadRecordPath{"aFifo",
                      [](const fs::path& w) {
                          EXPECT_EQ(::mkfifo((w / "session.txt").c_str(), 0600), 0);
                          return w / "session.txt";
                      },
                      "is a FIFO, not a file"},
        BadRecordPath{"aDevice", [](const fs::path&) { return fs::path("/dev/null"); }, "is a device, not a file"},
        BadRecordPath{"aMissingFolder", [](const fs::path& w) { return w / "missing" / "session.txt"; },
                      "No such file or directory"},
        // Not writable even for root, which passes every permission bit.
        BadRecordPath{"anUnwritableFolder", [](const fs::path&) { return fs::path("/sys/session.txt"); },
                      "cannot create /sys/session.txt.part"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A command line the player must refuse before it opens a window: exit 2, the reason on
// the console, nothing played.
struct BadStart {
    const char* name;
    std::function<std::string(const fs::path& work, const fs::path& script)> switches;  // made with what they name
    const char* expected;  // part of the message
};

void PrintTo(const BadStart& c, std::ostream* os) { *os << c.name; }

class DesktopPlayerRefusesAtStart : public DesktopPlayer, public ::testing::WithParamInterface<BadStart> {};

TEST_P(DesktopPlayerRefusesAtStart, WithExitTwoAndNothingPlayed) {
    fs::path script = writeScript("wait 0.1\nscreenshot played.png\n");
    const std::string original = readText(script);
    fs::path out = work / "out";
    int status = runPlayer(script, GetParam().switches(work, script), out);
    std::string console = readText(out / "console.txt");
    ASSERT_TRUE(WIFEXITED(status)) << console;
    EXPECT_EQ(WEXITSTATUS(status), 2) << console;
    EXPECT_NE(console.find(GetParam().expected), std::string::npos) << console;
    EXPECT_EQ(console.find("terminate called"), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(out / "played.png")) << "the session was played";
    EXPECT_EQ(readText(script), original) << "the script was written over";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, DesktopPlayerRefusesAtStart,
    ::testing::Values(
        BadStart{"assetsALinkLoop",
                 [](const fs::path& w, const fs::path&) {
                     fs::create_symlink("loop", w / "loop");
                     return "--assets '" + (w / "loop").string() + "'";
                 },
                 "Too many levels of symbolic links"},
        BadStart{"assetsMissing", [](const fs::path& w, const fs::path&) { return "--assets '" + (w / "none").string() + "'"; },
                 "does not exist"},
        BadStart{"recordOverTheScript",
                 [](const fs::path&, const fs::path& s) { return "--record '" + s.string() + "'"; },
                 "would write over the script"},
        BadStart{"recordOverTheScriptByALink",
                 [](const fs::path& w, const fs::path& s) {
                     fs::create_symlink(s, w / "link.txt");
                     return "--record '" + (w / "link.txt").string() + "'";
                 },
                 "would write over the script"},
        BadStart{"recordDumpOverTheScript",
                 [](const fs::path& w, const fs::path& s) {
                     fs::rename(s, w / "r.txt.dump.json");
                     fs::create_symlink(w / "r.txt.dump.json", s);
                     return "--record '" + (w / "r.txt").string() + "'";
                 },
                 "would write over the script"},
        BadStart{"screenWithAWordAfter", [](const fs::path&, const fs::path&) { return std::string("--screen 270x480junk"); },
                 "--screen needs WxH, each side 1 to 8192"},
        BadStart{"screenWrappingRound", [](const fs::path&, const fs::path&) { return std::string("--screen 4294967566x480"); },
                 "--screen needs WxH, each side 1 to 8192"}),
    [](const auto& info) { return std::string(info.param.name); });

// The back key on the title ends the game; what the script asks after it finds no game. The
// player says so, fails, and lists only what it wrote.
TEST_F(DesktopPlayer, TheGameEndingBeforeTheScriptFailsAndListsOnlyWhatWasWritten) {
    fs::path script = writeScript("wait 1.0\nscreenshot before.png\nkey back\nwait 0.5\nscreenshot after.png\n");
    fs::path out = work / "out";
    int status = runPlayer(script, "", out);
    std::string console = readText(out / "console.txt");
    ASSERT_TRUE(WIFEXITED(status)) << console;
    EXPECT_EQ(WEXITSTATUS(status), 1) << console;
    EXPECT_NE(console.find("line 4: the game ended before the script did"), std::string::npos) << console;
    EXPECT_NE(console.find("The script wrote:\n  " + (out / "before.png").string() + "\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("after.png"), std::string::npos) << console;
    EXPECT_TRUE(fs::exists(out / "before.png"));
    EXPECT_FALSE(fs::exists(out / "after.png"));
}

// A file size limit: the recording's write fails with its reason and leaves no part file,
// where SIGXFSZ used to end the player without a word.
TEST_F(DesktopPlayer, ARecordingPastTheFileSizeLimitFailsWithItsReasonAndLeavesNoPartFile) {
    fs::path script = writeScript("wait 0.5\n");
    fs::path out = work / "out", recording = work / "session.txt";
    // Room for the records, the console and the recording's script (about 150 bytes), not
    // for the dump of the title (about 1 900).
    std::string prlimit = "prlimit --fsize=1600 --";
    int status = runPlayer(script, "--record '" + recording.string() + "'", out, prlimit);
    std::string console = readText(out / "console.txt");
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << ": " << console;
    EXPECT_EQ(WEXITSTATUS(status), 1) << console;
    EXPECT_NE(console.find("bride_player: recording not saved: cannot write " + recording.string() +
                           ".dump.json.part: File too large"),
              std::string::npos)
        << console;
    for (const fs::path& left : {recording, fs::path(recording.string() + ".part"),
                                 fs::path(recording.string() + ".dump.json"), fs::path(recording.string() + ".dump.json.part")})
        EXPECT_FALSE(fs::exists(left)) << left;
}

}  // namespace
