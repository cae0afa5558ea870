// Golden: the stored pictures of the screens that matter, and the one way the runner's
// screenshots are reduced and compared with them - shared by the test that checks them and
// by the tool that re-makes them (tools/make-golden), so both see the same pixels.
//
// Usage:
//     engine::Image small = golden::reduce(runnerShot, screen.reduction);
//     golden::Comparison c = golden::compare(stored, small);
//     if (!c.passes()) report(c.describe());
// Why the sizes and tolerances are what they are: tests/golden/README.md.
// Does not: run the runner, or read or write files.
#pragma once

#include <string>

#include "engine/image/Image.h"

namespace golden {

// A stored picture and the file of the runner's default tour it is made from (in its out
// folder, at the runner's default 1080 x 1920 screen), and how many times smaller it is
// stored: each stored pixel is the mean of a square block of that side. The screens' blocks
// of 8 pixels and the photo's of 4 (it is 576 x 1024, in points) both cover about 4 points.
struct Screen {
    const char* name;  // tests/golden/<name>.png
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
