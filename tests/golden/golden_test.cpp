// The screens that matter, as the headless runner's default tour shows them on a screen of
// each screen class, against the pictures stored beside this file (one folder a class): a change of the art, the layout or the drawing that
// nobody meant shows here. After an intended change, tools/make-golden re-makes them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "tests/golden/Golden.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be read comes back in the same form as one that cannot be decoded, with its
// path in the error, so callers need only one ok() check.
engine::ImageResult readPng(const std::string& path) {
    engine::FileBytes file = engine::FileSystem::readFile(path);
    if (!file.ok()) return {{}, engine::PngError::NotPng, path + ": " + file.error};
    return engine::decodePng(file.bytes);
}

// Red where the two pictures differ beyond the tolerance, the stored picture faded elsewhere.
engine::Image differences(const engine::Image& expected, const engine::Image& actual) {
    // The copy supplies the size and alpha; the loop replaces only the colours. Both pictures must
    // have the same size, since they are read at the same coordinates.
    engine::Image out = expected;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* e = expected.pixel(x, y);
            const std::uint8_t* a = actual.pixel(x, y);
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs |= std::abs(e[c] - a[c]) > golden::kChannelTolerance;
            std::uint8_t* o = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            // Fading squeezes 0..255 into 160..223 (160 + 255 / 4 = 223), which fits a byte and
            // stays pale enough for the red to stand out.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(differs ? (c == 0 ? 255 : 0) : 160 + e[c] / 4);
        }
    return out;
}

// Writes a picture to help explain a failure. It reports nothing itself, so the test's outcome
// rests on the comparison alone.
void keep(const engine::Image& image, const fs::path& path) {
    engine::EncodeResult png = engine::encodePng(image, engine::PngChannels::Rgb);
    if (png.ok()) engine::FileSystem::writeFileAtomically(path.string(), png.bytes);
}

struct Case {
    golden::ClassScreen screen;
    golden::Screen picture;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.screen.screenClass << "/" << c.picture.name; }

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const golden::ClassScreen& s : golden::kClassScreens)
        for (const golden::Screen& p : golden::kScreens) out.push_back({s, p});
    return out;
}

class GoldenScreens : public ::testing::TestWithParam<Case> {
protected:
    // One run of the default tour for each class's screen, side by side: it is the slow part.
    static void SetUpTestSuite() {
        out_ = fs::path(BRIDE_GOLDEN_WORK) / ("run-" + std::to_string(::getpid()));
        fs::remove_all(out_);
        std::vector<std::thread> runs;
        for (const golden::ClassScreen& s : golden::kClassScreens)
            runs.emplace_back([&s] { runStatus_[s.screenClass] = golden::runTour(BRIDE_RUNNER, s, (out_ / s.screenClass).string()); });
        for (std::thread& t : runs) t.join();
    }
    // The run is kept when a check failed, with the reduced shot and the differences.
    static void TearDownTestSuite() {
        if (!failed_) fs::remove_all(out_);
    }
    void TearDown() override { failed_ |= HasFailure(); }

    static fs::path out_;
    static std::map<std::string, int> runStatus_;
    static bool failed_;
};

fs::path GoldenScreens::out_;
std::map<std::string, int> GoldenScreens::runStatus_;
bool GoldenScreens::failed_ = false;

TEST_P(GoldenScreens, MatchTheStoredPicture) {
    const golden::Screen& screen = GetParam().picture;
    const std::string screenClass = GetParam().screen.screenClass;
    const fs::path out = out_ / screenClass;
    int status = runStatus_.at(screenClass);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the runner failed; see " << out;
    engine::ImageResult stored = readPng(std::string(BRIDE_GOLDEN_DIR) + "/" + screenClass + "/" + screen.name + ".png");
    ASSERT_TRUE(stored.ok()) << stored.error << " (tools/make-golden makes it)";
    engine::ImageResult shot = readPng((out / screen.shot).string());
    ASSERT_TRUE(shot.ok()) << shot.error;
    ASSERT_EQ(shot.image.width / screen.reduction, stored.image.width) << "not the screen the picture was made of";
    ASSERT_EQ(shot.image.height / screen.reduction, stored.image.height);

    engine::Image reduced = golden::reduce(shot.image, screen.reduction);
    golden::Comparison c = golden::compare(stored.image, reduced);
    if (!c.passes()) {
        keep(reduced, out / (std::string(screen.name) + "-actual.png"));
        if (c.sameSize) keep(differences(stored.image, reduced), out / (std::string(screen.name) + "-differences.png"));
    }
    EXPECT_TRUE(c.passes()) << screenClass << "/" << screen.name << ": " << c.describe()
                            << "; the shot, reduced, and the differences are in " << out
                            << ". An intended change? tools/make-golden";
}

INSTANTIATE_TEST_SUITE_P(Tour, GoldenScreens, ::testing::ValuesIn(cases()), [](const auto& p) {
    return std::string(p.param.screen.screenClass) + "_" + p.param.picture.name;
});

// Each class's tour taps where the default screen's does, moved to its own screen.
TEST(GoldenTour, TouchesMoveWithTheScreenAndEverythingElseStays) {
    EXPECT_EQ(golden::tourFor("tap 540 960\n", 1080, 2400), "tap 540 1200\n");
    EXPECT_EQ(golden::tourFor("down 984 1800\nmove 0 0\nup 1080 1920\n", 1536, 2048),
              "down 1399 1920\nmove 0 0\nup 1536 2048\n");
    EXPECT_EQ(golden::tourFor("# tap 1 2\nwait 0.5\ntap playButton\nscreenshot a.png\n", 1536, 2048),
              "# tap 1 2\nwait 0.5\ntap playButton\nscreenshot a.png\n");
}

// The comparison itself: what the drivers may differ by passes, a changed picture does not.
TEST(GoldenCompare, ToleratesDriverNoiseButNotAChange) {
    // A plain grey of 1600 pixels, so one pixel is 0.0625 % of the picture.
    engine::Image base{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 128)};
    // Raises red, green and blue by the given amount in pixels from..to-1, counted in row order,
    // and compares the result with the base.
    auto changed = [&](int from, int to, int by) {
        engine::Image copy = base;
        for (int i = from; i < to; ++i)
            for (int c = 0; c < 3; ++c) copy.rgba[static_cast<std::size_t>(i) * 4 + c] = static_cast<std::uint8_t>(128 + by);
        return golden::compare(base, copy);
    };
    EXPECT_TRUE(golden::compare(base, base).passes());
    EXPECT_TRUE(changed(0, 1600, golden::kChannelTolerance).passes()) << "everywhere, but within the tolerance";
    // 3 / 1600 = 0.001875 is just within the share of 0.002; a fourth pixel would make 0.0025 and
    // fail.
    EXPECT_TRUE(changed(0, 3, golden::kOutlierTolerance).passes()) << "three outliers of 1600";
    EXPECT_FALSE(changed(0, 1, golden::kOutlierTolerance + 1).passes()) << "one pixel beyond the outliers' bound";
    // The difference of 13 is far below the outliers' bound, but 40 / 1600 = 0.025 exceeds the
    // share, so the two limits are tested apart.
    EXPECT_FALSE(changed(0, 40, golden::kChannelTolerance + 1).passes()) << "a row just beyond the tolerance";
    EXPECT_FALSE(golden::compare(base, engine::Image{40, 20, std::vector<std::uint8_t>(40 * 20 * 4)}).passes());
}

TEST(GoldenCompare, ReducesBlocksToTheirRoundedMean) {
    engine::Image full{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 0)};
    // Every second column is red, 32 of the block's 64 pixels: 32 * 255 / 64 = 127.5, which must
    // round up to 128.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 2) full.rgba[(static_cast<std::size_t>(y) * 16 + x) * 4] = 255;  // left block: half red
    engine::Image small = golden::reduce(full, 8);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(small.pixel(0, 0)[0], 128);
    EXPECT_EQ(small.pixel(1, 0)[0], 0);
    // The source's alpha is 0 throughout, so the 255 can only have been set by reduce.
    EXPECT_EQ(small.pixel(0, 0)[3], 255);
}

}  // namespace
