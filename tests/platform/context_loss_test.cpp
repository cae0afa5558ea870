// A lost GL context changes nothing the player sees: the EGL context is destroyed with every
// texture in it and a new one made, as a phone or a browser does, and the frames after it
// are the frames without it, byte for byte - at the title's pulse, in the fade, mid-turn
// of the carousel, with sparkles flying in the studio and just after the photo - down to
// the photo itself and the final scene dump. Frames without a context step the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "engine/base/Files.h"
#include "engine/debug/SceneDump.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

namespace {

// Half the tour's screen: the same design points, a quarter of the pixels to draw.
constexpr int kWidth = 540, kHeight = 960;

// The tour's lines after which the context is lost, each with the moment it stands for.
struct Moment {
    const char* afterLine;
    const char* what;
};
const Moment kMoments[] = {
    {"wait 1.0", "the title's play button pulsing"},
    {"wait 0.15", "the fade to the selection"},
    {"tap nextButton", "the carousel's turn starting"},
    {"wait 0.5", "the carousel mid-turn"},
    {"tap hairButton", "the hair's sparkle just emitted"},
    {"tap dressButton", "the dress's sparkle just emitted, the hair's still flying"},
    {"tap cameraButton", "just after the photo"},
};

// The default tour at half size; with `losses`, a lose-context after the first line of
// each moment (twice after the photo: a loss right after a restore too).
std::string tour(bool losses) {
    std::istringstream in(runner::kDefaultTour);
    std::ostringstream out;
    std::vector<bool> used(std::size(kMoments), false);
    for (std::string line; std::getline(in, line);) {
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "tap %f %f", &x, &y) == 2) out << "tap " << x / 2 << " " << y / 2 << "\n";
        else out << line << "\n";
        for (std::size_t m = 0; losses && m < std::size(kMoments); ++m) {
            if (used[m] || line != kMoments[m].afterLine) continue;
            used[m] = true;
            out << "lose-context  # " << kMoments[m].what << "\n";
            if (line == "tap cameraButton") out << "lose-context\n";
        }
    }
    for (std::size_t m = 0; losses && m < std::size(kMoments); ++m)
        EXPECT_TRUE(used[m]) << "the tour has no line \"" << kMoments[m].afterLine << "\"";
    return out.str();
}

struct TourRun {
    runner::RunResult result;
    std::string hostError;
};

TourRun play(const std::string& script, const fs::path& out) {
    fs::remove_all(out);
    fs::create_directories(out / "writable");
    game::resetGameState();
    headless::HeadlessHost host(
        runner::gameHostOptions({.width = kWidth, .height = kHeight, .writableDir = (out / "writable").string()}));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) return {{}, host.error()};
    runner::ParsedScript parsed = runner::parseScript(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    runner::HeadlessTarget target(host);
    return {runner::runScript(target, parsed.commands, out.string()), ""};
}

std::vector<std::uint8_t> bytesOf(const fs::path& path) { return engine::FileSystem::readFile(path.string()).bytes; }

}  // namespace

TEST(ContextLossTour, EveryFrameAfterALossIsTheFrameWithoutIt) {
    const fs::path dir = fs::temp_directory_path() / ("context-loss-tour-" + std::to_string(::getpid()));
    TourRun plain = play(tour(false), dir / "plain");
    if (!plain.hostError.empty()) GTEST_SKIP() << "no GL: " << plain.hostError;
    TourRun lossy = play(tour(true), dir / "lossy");
    ASSERT_EQ(plain.result.error, "");
    ASSERT_EQ(lossy.result.error, "");

    ASSERT_EQ(lossy.result.written.size(), plain.result.written.size());
    for (const std::string& written : plain.result.written) {
        fs::path name = fs::path(written).lexically_relative(dir / "plain");
        SCOPED_TRACE(name.string());
        std::vector<std::uint8_t> expected = bytesOf(dir / "plain" / name);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(bytesOf(dir / "lossy" / name) == expected) << "differs after a lost context";
    }
    // The photo, and everything the game asked of the host, the sound and the log.
    for (const char* name : {"writable/Image_Save.png", "host.jsonl", "audio.jsonl", "log.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytesOf(dir / "plain" / name).empty());
        EXPECT_TRUE(bytesOf(dir / "lossy" / name) == bytesOf(dir / "plain" / name));
    }
    fs::remove_all(dir);
}

// A context gone for a second while the player taps play: the game goes on to the selection
// (whose pictures load with no context), and the first frames on the new context show what
// a host that never lost it shows. (One host at a time: the game's state is the process's.)
TEST(ContextLossTour, ASecondWithoutAContextStepsTheGameAndTheNewOneShowsWhereItIs) {
    struct Seen {
        std::string error;
        std::uint64_t framesWhileLost = 0;
        bool pictureWhileLost = false;
        std::string restoreError;
        engine::Image shot;
        std::string dump;
    };
    auto play = [](bool loseIt) {
        Seen seen;
        game::resetGameState();
        headless::HeadlessHost host(runner::gameHostOptions({.width = 270, .height = 480}));
        host.launch(bride_entry_hook);
        if (!(seen.error = host.error()).empty()) return seen;
        host.advance(1.0);
        if (loseIt) host.loseSurface();
        host.tap(176, 339);  // play
        host.advance(1.0);
        seen.framesWhileLost = host.director().frame();
        seen.pictureWhileLost = !host.screenshot().empty();
        if (loseIt) seen.restoreError = host.createSurface();
        host.advance(2.0);
        seen.shot = host.screenshot();
        seen.dump = engine::dumpScene(host.director(), game::gameStateMembers());
        return seen;
    };
    Seen kept = play(false);
    if (!kept.error.empty()) GTEST_SKIP() << "no GL: " << kept.error;
    Seen lost = play(true);
    EXPECT_FALSE(lost.pictureWhileLost) << "a picture read back with no context";
    EXPECT_EQ(lost.framesWhileLost, kept.framesWhileLost);
    ASSERT_EQ(lost.restoreError, "");
    ASSERT_FALSE(kept.shot.empty());
    EXPECT_TRUE(lost.shot.rgba == kept.shot.rgba) << "the frame on the new context differs";
    EXPECT_EQ(lost.dump, kept.dump);
    EXPECT_NE(lost.dump.find("\"class\":\"Select_Charactor\""), std::string::npos) << "the tap did not reach play";
}
