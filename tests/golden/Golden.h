// Golden: the stored pictures of the screens that matter, and the one way the runner's
// screenshots are reduced and compared with them - shared by the test that checks them and
// by the tool that re-makes them (tools/make-golden), so both see the same pixels.
//
// Usage:
//     engine::Image small = golden::reduce(runnerShot, screen.reduction);
//     golden::Comparison c = golden::compare(stored, small);
//     if (!c.passes()) report(c.describe());
// Why the sizes and tolerances are what they are: tests/golden/README.md.
// runTour plays the tour on a class's screen; nothing else here runs the runner or touches files.
#pragma once

#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace golden {

// Each screen class's art has its own stored pictures, made on one screen of that class:
// tests/golden/<class>/<name>.png.
struct ClassScreen {
    const char* screenClass;  // as screen-classes.txt names it
    int width, height;        // the runner's --screen
};

inline constexpr ClassScreen kClassScreens[] = {
    {"tall", 1080, 2400},    // 20:9
    {"phone", 1080, 1920},   // 16:9, the runner's default screen
    {"tablet", 1536, 2048},  // 4:3
};

// The runner's default tour for another screen: its pixel positions (made for 1080 x 1920)
// moved to where the same design points are on a width x height screen. With the fixed
// height, a design point's pixel is at the same fraction of the screen's width and height on
// every screen. Lines that touch by name, and every other command, are left as they are.
std::string tourFor(std::string_view tour, int width, int height);

// Plays the runner's default tour on the class's screen into outDir (created), its console
// in outDir/console.txt. The runner's exit status as std::system gives it.
int runTour(const std::string& runner, const ClassScreen& screen, const std::string& outDir);

// A stored picture and the file of the runner's default tour it is made from (in its out
// folder, at the class's screen), and how many times smaller it is
// stored: each stored pixel is the mean of a square block of that side. The screens' blocks
// of 8 pixels and the photo's of 4 (it is 576 x 1024, in points) both cover about 4 points.
struct Screen {
    const char* name;  // tests/golden/<class>/<name>.png
    const char* shot;
    int reduction;
};

inline constexpr Screen kScreens[] = {
    {"title", "01-title.png", 8},
    {"selection", "03-selection.png", 8},
    {"studio", "06-studio.png", 8},
    {"dressed", "18-shoes.png", 8},
    {"photo", "writable/Image_Save.png", 4},
};

// A stored pixel may differ by this much in red, green or blue ...
inline constexpr int kChannelTolerance = 12;
// ... and this share of pixels by up to kOutlierTolerance, for the odd block on an edge.
inline constexpr double kOutlierShare = 0.002;
inline constexpr int kOutlierTolerance = 32;

// The mean of each factor-square block, rounded, alpha opaque. Sides not divisible by the
// factor lose the last partial block; the runner's screens and photo divide evenly.
engine::Image reduce(const engine::Image& full, int factor);

struct Comparison {
    bool sameSize = false;
    int worst = 0;      // the largest channel difference found
    int worstX = 0, worstY = 0;
    double shareOverTolerance = 0;  // of pixels beyond kChannelTolerance

    bool passes() const {
        return sameSize && worst <= kOutlierTolerance && shareOverTolerance <= kOutlierShare;
    }
    std::string describe() const;
};

Comparison compare(const engine::Image& expected, const engine::Image& actual);

}  // namespace golden
