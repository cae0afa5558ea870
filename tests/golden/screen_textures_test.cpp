// Each screen holds only its own textures: a walk title -> selection -> studio -> home on
// the headless runner, on one screen of each screen class, checks the
// texture memory of each screen (the dump's texture_bytes), that every screen still looks
// as its stored picture, and that a lost context after pages were freed brings back
// every picture still shown.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "tests/golden/Golden.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = 1024 * 1024;
// The renderer's own white texel (colour rectangles), held on every screen.
constexpr std::uint64_t kWhiteTexel = 4;

// The tour's waits, so that each screen is shot at the moment its stored picture was.
constexpr const char* kWalk = R"(wait 1.0
screenshot title.png
dump title.json
tap playButton
wait 2.8
screenshot selection.png
dump selection.json
lose-context
screenshot selection-restored.png
tap nextButton
wait 1.5
tap bride2
wait 1.5
screenshot studio.png
dump studio.json
lose-context
screenshot studio-restored.png
tap homeItem
wait 2.0
screenshot home.png
dump home.json
lose-context
screenshot home-restored.png
)";

engine::ImageResult readPng(const std::string& path) {
    engine::FileBytes file = engine::FileSystem::readFile(path);
    if (!file.ok()) return {{}, engine::PngError::NotPng, path + ": " + file.error};
    return engine::decodePng(file.bytes);
}

std::uint64_t textureBytes(const fs::path& dump) {
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    if (!std::regex_search(s, m, std::regex(R"("texture_bytes":(\d+))"))) return 0;
    return std::stoull(m[1]);
}

class ScreenTextures : public ::testing::TestWithParam<golden::ClassScreen> {
protected:
    void SetUp() override {
        const golden::ClassScreen& screen = GetParam();
        out_ = fs::path(BRIDE_GOLDEN_WORK) / ("textures-" + std::to_string(::getpid())) / screen.screenClass;
        fs::remove_all(out_);
        fs::create_directories(out_);
        std::ofstream(out_ / "walk.txt") << kWalk;
        std::string command = std::string("'") + BRIDE_RUNNER + "' --screen " + std::to_string(screen.width) + "x" +
                              std::to_string(screen.height) + " --script '" + (out_ / "walk.txt").string() +
                              "' --out '" + out_.string() + "' >'" + (out_ / "console.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the runner failed; see " << out_;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(out_.parent_path());
    }

    engine::Image shot(const std::string& name) {
        engine::ImageResult r = readPng((out_ / name).string());
        EXPECT_TRUE(r.ok()) << r.error;
        return r.image;
    }

    fs::path out_;
};

TEST_P(ScreenTextures, EachScreenHoldsItsOwnPagesLooksAsStoredAndSurvivesALostContext) {
    const std::uint64_t title = textureBytes(out_ / "title.json"), selection = textureBytes(out_ / "selection.json"),
                        studio = textureBytes(out_ / "studio.json"), home = textureBytes(out_ / "home.json");
    EXPECT_GT(title, 0u);
    EXPECT_LE(title, 8 * kMiB + kWhiteTexel);
    EXPECT_LE(selection, 16 * kMiB + kWhiteTexel) << "the title's page outlived it";
    EXPECT_LE(studio, 24 * kMiB + kWhiteTexel) << "the selection's page outlived it";
    EXPECT_LT(home, studio) << "the studio's pages outlived it";
    EXPECT_EQ(home, title) << "back at the title, only its own page";

    const std::string stored = std::string(BRIDE_GOLDEN_DIR) + "/" + GetParam().screenClass + "/";
    for (const char* name : {"title", "selection", "studio"}) {
        engine::ImageResult picture = readPng(stored + name + ".png");
        ASSERT_TRUE(picture.ok()) << picture.error;
        golden::Comparison c = golden::compare(picture.image, golden::reduce(shot(std::string(name) + ".png"), 8));
        EXPECT_TRUE(c.passes()) << name << ": " << c.describe() << " (shots in " << out_ << ")";
    }

    // The context is lost on each screen after the screen before it was freed: every
    // picture it shows comes back, to the pixel.
    for (const char* name : {"selection", "studio", "home"}) {
        engine::Image before = shot(std::string(name) + ".png");
        engine::Image after = shot(std::string(name) + "-restored.png");
        ASSERT_EQ(before.width, after.width);
        EXPECT_TRUE(before.rgba == after.rgba) << name << " changed by the lost context (shots in " << out_ << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ScreenTextures, ::testing::ValuesIn(golden::kClassScreens),
                         [](const auto& p) { return std::string(p.param.screenClass); });

}  // namespace
