// The desktop player as a person meets it: the real bride_player in a window on Xvfb, its
// sound written by SDL's disk audio driver (44.1 kHz, 16-bit stereo, at the pace of real
// playback), driven by the runner's script language.
//
// Pixels on a 540 x 960 window (576 x 1024 points, 0.9375 pixels a point): the title's play
// button (352, 679), the selection's centre bride (270, 510), the studio's music button
// (52, 311) and its hair button (492, 224). The player's --test-pause-music-at switch
// pauses the music at a known moment, so a sound on the title can be heard alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    int runPlayer(const fs::path& script, const std::string& switches, const fs::path& out) {
        fs::create_directories(out);
        // BRIDE_PLAYER_ENV: what a sanitizer build adds to the player's environment alone.
        std::string command = std::string("'") + BRIDE_XVFB_RUN + "' -a -s '-screen 0 1280x1024x24' env " +
                              BRIDE_PLAYER_ENV + " SDL_AUDIODRIVER=disk" +
                              " SDL_DISKAUDIOFILE='" + (out / "sound.raw").string() + "' '" + BRIDE_PLAYER +
                              "' --screen 540x960 --script '" + script.string() + "' --out '" + out.string() + "' " +
                              switches + " >'" + (out / "console.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    int runHeadless(const fs::path& script, const fs::path& out) {
        std::string command = std::string("'") + BRIDE_RUNNER + "' --screen 540x960 --script '" + script.string() +
                              "' --out '" + out.string() + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    fs::path work;
};

// With sound on the music plays from launch; the switch pauses it at 1.0 s so the tap's
// effect at 1.8 s is heard alone. Both screens must look as the headless runner draws them.
TEST_F(DesktopPlayer, TapIsHeardAfterTheMusicAndScreensMatchTheHeadlessRunner) {
    fs::path script = writeScript(
        "wait 1.8\n"
        "screenshot 01-title.png\n"
        "tap 352 679\n"
        "wait 2.5\n"
        "screenshot 02-selection.png\n");
    fs::path desk = work / "desktop", head = work / "headless";
    ASSERT_EQ(runPlayer(script, "--test-pause-music-at 1.0", desk), 0) << readText(desk / "console.txt");
    ASSERT_EQ(runHeadless(script, head), 0);
    EXPECT_NE(readText(desk / "audio.jsonl").find("\"file\":\"Button.mp3\""), std::string::npos)
        << "the tap did not reach the play button";

    Sound sound = listen(desk / "sound.raw");
    ASSERT_GE(sound.audible.size(), 2u) << "expected the music, a pause, then the button's sound";
    const Stretch& music = sound.audible.front();
    const Stretch& effect = sound.audible.back();
    EXPECT_GT(music.length(), 0.3) << "the music was not heard before its pause";
    EXPECT_GT(effect.start - sound.audible[sound.audible.size() - 2].end, 0.3) << "the music did not pause";
    // The music paused at 1.0 s, the tap came at 1.8 s. "Button.mp3" lasts 0.37 s: heard
    // whole, once, and the music stays paused after it (the script runs 2.5 s more).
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

}  // namespace
