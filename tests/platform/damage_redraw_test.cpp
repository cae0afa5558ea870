// Damage-only redraw shows what a whole redraw shows: the runner's tour (taps, sparkles, a
// lost context during them, the photo) played with it on and off gives the same host frame
// after every frame, the same screenshots and photo, and the same dumps but for
// fill_screens, which is then what was redrawn - and during a wardrobe tap's animation that
// is well under a whole frame's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 270, kHeight = 480;

// The tour with the context lost while the hair's sparkles fly, every wait one frame a line
// so that the frame can be looked at after each.
std::vector<std::string> tourLines() {
    std::string tour = runner::kDefaultTour;
    const std::string hair = "tap hairButton\nwait 0.4\n";
    const std::size_t at = tour.find(hair);
    if (at != std::string::npos) tour.replace(at, hair.size(), "tap hairButton\nwait 0.1\nlose-context\nwait 0.3\n");
    std::vector<std::string> lines;
    std::istringstream in(tour);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("wait ", 0) == 0) {
            const int frames = static_cast<int>(std::stod(line.substr(5)) * 60 + 0.5);
            for (int i = 0; i < frames; ++i) lines.push_back("wait 0.0166667");
        } else if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
    std::string error;
    std::vector<std::uint64_t> frames;     // the host frame's pixels after each line
    std::map<std::string, std::string> files;  // what the run wrote, by path under its folder
    std::vector<double> hairFill;          // fill_screens of each frame of the dress's animation
};

Played play(bool damageOnly, const fs::path& out) {
    Played played;
    fs::remove_all(out);
    fs::create_directories(out / "writable");
    game::resetGameState();
    headless::HeadlessHost host(runner::gameHostOptions({.width = kWidth, .height = kHeight,
                                                         .writableDir = (out / "writable").string(),
                                                         .drawUnchangedFrames = false, .damageOnly = damageOnly}));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) {
        played.error = "no GL: " + host.error();
        return played;
    }
    runner::HeadlessTarget target(host);
    int sinceHair = -1;
    for (const std::string& line : tourLines()) {
        if (runner::RunResult r = runner::runScript(target, line, out.string()); !r.error.empty()) {
            played.error = line + ": " + r.error;
            return played;
        }
        played.frames.push_back(fnv1a(host.core().device().readPixels(0, 0, 0, kWidth, kHeight).rgba));
        if (line == "tap dressButton") sinceHair = 0;
        if (sinceHair >= 0 && sinceHair < 24 && line.rfind("wait", 0) == 0) {
            played.hairFill.push_back(host.director().lastDrawn().fillScreens);
            ++sinceHair;
        }
    }
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file()) played.files[fs::relative(e.path(), out).string()] = readFile(e.path());
    return played;
}

std::string withoutFill(const std::string& dump) {
    return std::regex_replace(dump, std::regex(R"("fill_screens":[-0-9.e+]+,?)"), "");
}

TEST(DamageRedraw, TheTourLooksTheSameWithDamageOnlyOnAndOff) {
    const fs::path root = fs::temp_directory_path() / ("bride-damage-" + std::to_string(::getpid()));
    const Played whole = play(false, root / "whole");
    const Played damage = play(true, root / "damage");
    ASSERT_EQ(whole.error, "");
    ASSERT_EQ(damage.error, "");
    const std::vector<std::string> lines = tourLines();
    ASSERT_EQ(whole.frames.size(), damage.frames.size());
    for (std::size_t i = 0; i < whole.frames.size(); ++i)
        ASSERT_EQ(whole.frames[i], damage.frames[i]) << "the host frame differs after line " << i << ": " << lines[i];

    ASSERT_EQ(whole.files.size(), damage.files.size());
    ASSERT_TRUE(whole.files.count("writable/" + std::string(game::kCaptureFile))) << "the tour took its photo";
    for (const auto& [path, bytes] : whole.files) {
        ASSERT_TRUE(damage.files.count(path)) << path;
        if (path.ends_with(".json")) EXPECT_EQ(withoutFill(bytes), withoutFill(damage.files.at(path))) << path;
        else EXPECT_TRUE(bytes == damage.files.at(path)) << path << " differs";
    }

    // The dress going on: its first frame loads its picture and is drawn whole; after it the
    // sparkles, the button and what the cut of the panel behind it changed are redrawn, well
    // under what the whole frame shades.
    ASSERT_EQ(damage.hairFill.size(), whole.hairFill.size());
    ASSERT_GT(damage.hairFill.size(), 1u);
    for (std::size_t i = 1; i < damage.hairFill.size(); ++i) {
        EXPECT_GT(whole.hairFill[i], 1.0) << "frame " << i << " drawn whole";
        EXPECT_LT(damage.hairFill[i], 0.6 * whole.hairFill[i]) << "frame " << i << " of the dress's animation";
    }
    fs::remove_all(root);
}

}  // namespace
