// Round buttons look round on every screen shape: the layout squeezes every picture sideways
// by the width ratio, and each screen class's art is drawn for that squeeze. Measured on the
// headless host's frames (real GL), as a player sees them: a button's visible shape is where
// the frame with the button differs from the same frame, at the same instant, without it,
// inside the button's bounding box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/runner/GameHost.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"
#include "tests/game/ScreenTour.h"

namespace {

struct ScreenSize {
    const char* name;
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

// 20:9, 19.5:9, 16:9, 16:10 phones and a 4:3 tablet.
const ScreenSize kSizes[] = {{"1080x2400", 1080, 2400}, {"1080x2340", 1080, 2340}, {"1080x1920", 1080, 1920},
                             {"1200x1920", 1200, 1920}, {"1536x2048", 1536, 2048}};

struct Page {
    const char* name;
    void (*reach)(headless::HeadlessHost&);
    std::vector<std::string> buttons;  // the running layer's children, or the tool menu's items
};

const Page kPages[] = {
    {"title", screen_tour::title, {"moreButton", "rateButton"}},
    {"selection", screen_tour::selection, {"homeButton", "nextButton"}},
    {"studio",
     screen_tour::studio,
     {"hairButton", "dressButton", "cotButton", "necklaceButton", "braceletButton", "bagButton", "doneButton",
      "homeItem", "musicItem", "refreshItem"}},
    {"finish", screen_tour::studioFinished, {"cameraButton", "shareButton", "homeItem", "musicItem", "refreshItem"}},
};

engine::Node* member(headless::HeadlessHost& host, const std::string& name) {
    engine::Node* layer = host.director().runningScene()->children().front().get();
    engine::Node* n = layer->findChild(name);
    if (!n && layer->findChild("toolMenu")) n = layer->findChild("toolMenu")->findChild(name);
    return n;
}

struct Shape {
    int width = 0, height = 0;
    double aspect() const { return height > 0 ? static_cast<double>(width) / height : 0; }
};

// A pixel belongs to the button where hiding the button changes it by more than this in a
// channel: the drop shadow's faint outer blur stays out, the rim and the disc are far above it.
constexpr int kVisible = 40;

Shape visibleShape(headless::HeadlessHost& host, engine::Node* button) {
    engine::Rect box = button->boundingBox();
    engine::Affine toWorld = button->parent()->nodeToWorld();
    engine::Vec2 low = toWorld.apply(box.origin);
    engine::Vec2 high = toWorld.apply({box.maxX(), box.maxY()});
    engine::Vec2 topLeft = testing_support::designToScreen(host.director(), low.x, high.y);
    engine::Vec2 bottomRight = testing_support::designToScreen(host.director(), high.x, low.y);

    engine::Image with = host.screenshot();
    button->setVisible(false);
    engine::Image without = host.screenshot();
    button->setVisible(true);

    int x0 = std::max(0, static_cast<int>(topLeft.x)), x1 = std::min(with.width - 1, static_cast<int>(bottomRight.x));
    int y0 = std::max(0, static_cast<int>(topLeft.y)), y1 = std::min(with.height - 1, static_cast<int>(bottomRight.y));
    int minX = x1 + 1, maxX = x0 - 1, minY = y1 + 1, maxY = y0 - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* a = with.pixel(x, y);
            const std::uint8_t* b = without.pixel(x, y);
            int change = 0;
            for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(int(a[c]) - int(b[c])));
            if (change <= kVisible) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < minX) return {};
    return {maxX - minX + 1, maxY - minY + 1};
}

class RoundButtons : public testing::TestWithParam<ScreenSize> {};

TEST_P(RoundButtons, AreRoundOnEveryScreenOfEveryShape) {
    const ScreenSize size = GetParam();
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        game::resetGameState();
        headless::HeadlessHost host(runner::gameHostOptions({.width = size.width, .height = size.height}));
        host.launch(bride_entry_hook);
        ASSERT_TRUE(host.error().empty()) << host.error();
        page.reach(host);
        std::vector<double> aspects;
        for (const std::string& name : page.buttons) {
            engine::Node* button = member(host, name);
            ASSERT_NE(button, nullptr) << name;
            Shape shape = visibleShape(host, button);
            ASSERT_GT(shape.height, 10) << name << " shows nothing";
            EXPECT_GE(shape.aspect(), 0.85) << name << ": " << shape.width << " x " << shape.height;
            EXPECT_LE(shape.aspect(), 1.15) << name << ": " << shape.width << " x " << shape.height;
            aspects.push_back(shape.aspect());
            std::printf("%s %s %s %d x %d %.3f\n", size.name, page.name, name.c_str(), shape.width, shape.height,
                        shape.aspect());
        }
        std::sort(aspects.begin(), aspects.end());
        std::size_t n = aspects.size();
        double median = n % 2 ? aspects[n / 2] : (aspects[n / 2 - 1] + aspects[n / 2]) / 2;
        std::printf("%s %s median %.3f\n", size.name, page.name, median);
        EXPECT_GE(median, 0.90);
        EXPECT_LE(median, 1.10);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RoundButtons, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return "s" + std::string(info.param.name);
                         });

}  // namespace
