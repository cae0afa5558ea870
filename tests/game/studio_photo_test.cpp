// The finish and the photo: the finish layout, the camera and share actions with their
// sounds and host calls, and the captured file - its size, upright rows, RGB, free of the
// five controls, rewritten whole, and left alone (with no host call) when it cannot be written.
#include <gtest/gtest.h>

#include "tests/CaseNames.h"

#include "engine/director/RenderTexture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/gfx/Renderer.h"
#include "engine/image/Image.h"
#include "tests/game/StudioFixture.h"

using studio_test::Studio;
using studio_test::StudioOptions;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Taps the finished studio's buttons through a headless host, then checks what was recorded
// (sounds, host calls, log lines) and the PNG left in the writable folder. Most tests make a
// TempFolder first and a Finished after it, so the folder outlives the studio that writes into it.
// The picture is judged against a screenshot or against a scene the test renders itself. The list
// below serves two ends: hiding the controls for a reference render, and checking that they are
// visible again after a tap. Tests that compare pixels ask for a GPU and skip themselves when the
// host reports an error.
const char* const kHiddenForCapture[] = {"homeItem", "musicItem", "refreshItem", "cameraButton", "shareButton"};

// A fresh, empty folder for one test, removed with it.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        // The process id keeps parallel test processes apart, and the counter keeps folders within
        // one process apart even when they share a tag.
        static int counter = 0;
        path_ = (fs::temp_directory_path() /
                 ("studio-photo-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(++counter)))
                    .string();
        // A process id can come round again, so leftovers under the same name go first. A stale
        // picture would otherwise satisfy an existence check.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload taking an error code does not report a failed removal by throwing, which in
        // a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Hands on the bytes without looking at any read error, so a test that needs a real file has to
// check the size itself.
std::vector<std::uint8_t> readBytes(const std::string& path) { return engine::FileSystem::readFile(path).bytes; }

// A decoding failure is recorded with EXPECT because ASSERT cannot be used in a function that
// returns a value; the caller goes on with whatever image came back.
engine::Image decode(const std::vector<std::uint8_t>& png) {
    engine::ImageResult r = engine::decodePng(png);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.image;
}

// The studio's scene drawn the way the capture draws it, but by the test itself.
engine::Image renderScene(Studio& studio) {
    // The visible size is in points, so the target has one pixel a point, the same size as the
    // captured picture, and the two can be compared pixel for pixel.
    engine::Size size = studio.host->director().visibleSize();
    auto target = engine::RenderTexture::create(studio.host->engine().renderer(), static_cast<int>(size.width),
                                                static_cast<int>(size.height));
    target->begin();
    target->draw(*studio.host->director().runningScene());
    target->end();
    return target->readUpright();
}

// The largest difference of red, green or blue inside the box (points, origin bottom left).
int maxRgbDifference(const engine::Image& a, const engine::Image& b, engine::Rect box) {
    int worst = 0;
    // The edges are truncated to whole pixels and clamped to the first image. A box wholly outside
    // it runs no loop and gives 0, and the second image must be at least as large.
    int x0 = std::max(0, static_cast<int>(box.minX())), x1 = std::min(a.width, static_cast<int>(box.maxX()));
    // Image rows count from the top while the box counts from the bottom, so the edges swap: in a
    // picture 1024 high, a box from y 100 to 200 covers rows 824 up to, not including, 924.
    int y0 = std::max(0, a.height - static_cast<int>(box.maxY())), y1 = std::min(a.height, a.height - static_cast<int>(box.minY()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]));
    return worst;
}

// A node's bounding box is in its parent's space, so it is the parent's transform that takes it to
// the world. The member must therefore have a parent.
engine::Rect worldBox(Studio& studio, const char* member) {
    engine::Node* n = studio.node(member);
    return engine::transformRect(n->parent()->nodeToWorld(), n->boundingBox());
}

// A studio already past the done button. The half second lets the scene move on after the tap, and
// forgetting the records afterwards means a test sees only the sounds and calls of its own taps.
struct Finished {
    explicit Finished(StudioOptions options) : studio(std::move(options)) {
        studio.tap("doneButton");
        studio.host->advance(0.5);
        studio.forget();
    }
    std::string picturePath() const { return studio.host->engine().files().writableDir() + "/Image_Save.png"; }
    Studio studio;
};

}  // namespace

TEST(StudioFinish, DoneAsksForAnAdThenClearsThePanelAway) {
    Studio studio;  // 9:16: x by 0.75
    studio.tap("doneButton");
    EXPECT_EQ(studio.hostCalls(), Strings{"showInterstitial"});
    EXPECT_EQ(studio.effects(), Strings{"Tap_Sound.mp3"});
    for (const char* member : {"hairButton", "dressButton", "cotButton", "necklaceButton", "braceletButton", "bagButton",
                               "earringButton", "specsButton", "bottomButton", "soxButton", "shoesButton", "panel",
                               "doneButton", "downButton", "upButton"}) {
        SCOPED_TRACE(member);
        // The x is 50000 times the 0.75 width ratio, while y is not scaled. The nodes are moved
        // far off the stage and stay visible, so only their position keeps them out of sight and
        // reach.
        EXPECT_EQ(studio.node(member)->position(), (engine::Vec2{37500, 50000}));
        EXPECT_TRUE(studio.node(member)->isVisible());
    }
    // Scaled the same way: 700 times 0.75 gives 525.
    EXPECT_EQ(studio.node("cameraButton")->position(), (engine::Vec2{525, 800}));
    EXPECT_EQ(studio.node("shareButton")->position(), (engine::Vec2{525, 680}));
    EXPECT_EQ(studio.member("panelPage"), 1);
    EXPECT_FALSE(studio.node("doneButton")->describeActions().empty()) << "the pulse plays on off-stage";

    // The former places of the category buttons (those the camera and share buttons do
    // not cover now), of the down arrow and of done step nothing.
    studio.forget();
    // The taps go to bare points instead of named nodes, because the nodes themselves have moved
    // away.
    for (float y : {545.0f, 425.0f, 305.0f, 185.0f, 97.0f}) studio.tapPoint(525, y);
    studio.tapPoint(51, 60);
    EXPECT_TRUE(studio.effects().empty());
    EXPECT_TRUE(studio.hostCalls().empty());
    // Each dumped member still holds 1, so no tap above changed an item or the page.
    for (const auto& [name, value] : studio.layer()->dumpMembers()) EXPECT_EQ(value, 1) << name;
}

// One button with the music setting on or off. The sound depends on that setting, the host call
// does not.
struct Capturing {
    const char* name;
    const char* button;
    int music;
    Strings effects;
    const char* hostCall;
};

class StudioCapture : public ::testing::TestWithParam<Capturing> {};

TEST_P(StudioCapture, WritesThePictureThenCallsTheHost) {
    const Capturing& c = GetParam();
    TempFolder dir("calls");
    Finished f({.writableDir = dir.path(), .setGlobals = [&c] { MUSIC = c.music; }});
    f.studio.tap(c.button);
    EXPECT_EQ(f.studio.effects(), c.effects);
    ASSERT_EQ(f.studio.hostCalls(), Strings{c.hostCall});
    // The single argument is true, whichever button was tapped.
    EXPECT_EQ(f.studio.host->records().hostCalls.back().args, engine::HostArgs{true});
    EXPECT_TRUE(fs::exists(f.picturePath()));
    for (const char* member : kHiddenForCapture) EXPECT_TRUE(f.studio.node(member)->isVisible()) << member;
}

INSTANTIATE_TEST_SUITE_P(Buttons, StudioCapture,
                         ::testing::Values(Capturing{"CameraSoundOn", "cameraButton", 1, {"Camera.mp3"}, "SaveImageAndroidJNI"},
                                           Capturing{"CameraSoundOff", "cameraButton", 0, {}, "SaveImageAndroidJNI"},
                                           Capturing{"ShareSoundOn", "shareButton", 1, {"Tap_Sound.mp3"}, "shareGame"},
                                           Capturing{"ShareSoundOff", "shareButton", 0, {}, "shareGame"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window in pixels and the picture expected from it in points: 1080 x 1920 at 1.875 pixels a
// point gives 576 x 1024, and 1536 x 2048 at 2 gives 768 x 1024.
struct Screen {
    int width, height;
    int pictureWidth, pictureHeight;
};

class StudioCaptureFile : public ::testing::TestWithParam<Screen> {};

TEST_P(StudioCaptureFile, IsTheWindowInPointsUprightAndRgb) {
    const Screen s = GetParam();
    TempFolder dir("size");
    Finished f({.width = s.width, .height = s.height, .gpu = true, .writableDir = dir.path()});
    if (!f.studio.host->error().empty()) GTEST_SKIP() << "no GL: " << f.studio.host->error();
    f.studio.tap("cameraButton");
    std::vector<std::uint8_t> png = readBytes(f.picturePath());
    // The PNG signature takes 8 bytes and the header chunk 25, so a file longer than 33 has the
    // fields read by fixed index below.
    ASSERT_GT(png.size(), 33u);
    // PNG stores its numbers with the high byte first: the bytes 0, 0, 2, 64 make 2 * 256 + 64 =
    // 576.
    auto be32 = [&](std::size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(be32(16), s.pictureWidth);
    EXPECT_EQ(be32(20), s.pictureHeight);
    EXPECT_EQ(png[24], 8) << "bits per channel";
    EXPECT_EQ(png[25], 2) << "PNG colour type 2 is RGB without alpha";

    // Upright: the picture matches the screen (scaled down to points), not its mirror.
    engine::Image picture = decode(png);
    engine::Image screen = f.studio.host->screenshot();
    const float scale = static_cast<float>(s.height) / static_cast<float>(s.pictureHeight);
    std::vector<engine::Rect> controls;
    // The screenshot still shows the controls and the picture does not, so samples under them are
    // left out of the comparison.
    for (const char* member : kHiddenForCapture) controls.push_back(worldBox(f.studio, member));
    double same = 0, mirrored = 0;
    int samples = 0;
    for (int y = 4; y < picture.height - 4; y += 8)
        for (int x = 4; x < picture.width - 4; x += 8) {
            engine::Vec2 point{static_cast<float>(x), static_cast<float>(picture.height - y)};
            if (std::any_of(controls.begin(), controls.end(), [&](const engine::Rect& r) { return r.containsPoint(point); }))
                continue;
            // Half a point is added to sample the middle of the area a picture pixel covers: x 4
            // at scale 1.875 reads screen column 8 (4.5 * 1.875 = 8.44).
            const std::uint8_t* seen = screen.pixel(static_cast<int>((x + 0.5f) * scale), static_cast<int>((y + 0.5f) * scale));
            const std::uint8_t* upright = picture.pixel(x, y);
            const std::uint8_t* flipped = picture.pixel(x, picture.height - 1 - y);
            for (int c = 0; c < 3; ++c) {
                same += std::abs(seen[c] - upright[c]);
                mirrored += std::abs(seen[c] - flipped[c]);
            }
            ++samples;
        }
    ASSERT_GT(samples, 0);
    // The sum runs over three channels, so 12 a sample allows an average difference of 4 a
    // channel, room for the scaling between screen and picture.
    EXPECT_LT(same / samples, 12.0);
    // A flipped picture would swap the two sums. The strict comparison also fails when both are 0,
    // as with a blank frame.
    EXPECT_GT(mirrored, 3 * same);
}

INSTANTIATE_TEST_SUITE_P(Screens, StudioCaptureFile,
                         ::testing::Values(Screen{1080, 1920, 576, 1024}, Screen{1536, 2048, 768, 1024}),
                         case_names::Screen());

TEST(StudioCaptureContent, LeavesOutTheFiveControlsAndKeepsOnlyTheLatestPicture) {
    TempFolder dir("content");
    Finished f({.gpu = true, .writableDir = dir.path()});
    if (!f.studio.host->error().empty()) GTEST_SKIP() << "no GL: " << f.studio.host->error();
    Studio& studio = f.studio;
    // Drawn before the tap, while the controls still show, to prove later that each box really
    // holds one.
    engine::Image withControls = renderScene(studio);
    studio.tap("cameraButton");
    std::vector<std::uint8_t> first = readBytes(f.picturePath());

    for (const char* member : kHiddenForCapture) studio.node(member)->setVisible(false);
    engine::Image without = renderScene(studio);
    engine::Image captured = decode(first);
    for (const char* member : kHiddenForCapture) {
        SCOPED_TRACE(member);
        engine::Rect box = worldBox(studio, member);
        EXPECT_LE(maxRgbDifference(captured, without, box), 1);
        // Without this check a box in the wrong place would pass the line above, since both
        // pictures show the same backdrop there.
        EXPECT_GT(maxRgbDifference(captured, withControls, box), 64) << "the control does not show where it stands";
    }

    // A second capture of a changed bride replaces the first, whole, with nothing left beside it.
    dynamic_cast<engine::Sprite*>(studio.node("saree"))->setPicture("dressup_saree_07.png");
    // The reference is drawn while the controls are still hidden; they are shown again before the
    // tap, so the capture has to hide them itself.
    engine::Image changed = renderScene(studio);
    for (const char* member : kHiddenForCapture) studio.node(member)->setVisible(true);
    studio.tap("shareButton");
    std::vector<std::uint8_t> second = readBytes(f.picturePath());
    EXPECT_NE(second, first);
    EXPECT_LE(maxRgbDifference(decode(second), changed, {{0, 0}, {576, 1024}}), 1);
    Strings files;
    for (const auto& entry : fs::directory_iterator(studio.host->engine().files().writableDir()))
        files.push_back(entry.path().filename().string());
    // The exact list also catches a temporary file left beside the picture.
    EXPECT_EQ(files, Strings{"Image_Save.png"});
}

TEST(StudioCaptureFailure, AFolderThatCannotBeWrittenGetsOneLineAndNoHostCall) {
    // A writable directory whose path runs through a regular file cannot hold anything,
    // whoever runs the test.
    TempFolder parent("unwritable");
    // The unnamed stream closes at the end of the statement, so the file exists before the studio
    // starts.
    std::ofstream(parent.path() + "/not-a-folder") << "x";
    Finished f({.writableDir = parent.path() + "/not-a-folder/writable"});
    for (const char* button : {"cameraButton", "shareButton"}) {
        SCOPED_TRACE(button);
        // Clearing the log for each button makes the count of one below hold for that button
        // alone.
        f.studio.forget();
        f.studio.tap(button);
        EXPECT_TRUE(f.studio.hostCalls().empty());
        Strings failures;
        for (const std::string& line : f.studio.logLines())
            if (line.rfind("Image_Save.png not written", 0) == 0) failures.push_back(line);
        EXPECT_EQ(failures.size(), 1u);
        for (const char* member : kHiddenForCapture) EXPECT_TRUE(f.studio.node(member)->isVisible()) << member;
    }
    EXPECT_FALSE(fs::exists(f.picturePath()));
}

TEST(StudioCaptureFailure, APictureThatCannotBeWrittenLeavesThePreviousOne) {
    TempFolder dir("keep");
    Finished f({.gpu = true, .writableDir = dir.path()});
    if (!f.studio.host->error().empty()) GTEST_SKIP() << "no GL: " << f.studio.host->error();
    f.studio.tap("cameraButton");
    std::vector<std::uint8_t> previous = readBytes(f.picturePath());
    ASSERT_FALSE(previous.empty());
    // The file is written beside its final name first; a folder in that place stops the write.
    fs::create_directory(f.picturePath() + ".part");
    // The bride changes so that a write that did go through would give other bytes; with the same
    // scene the comparison below could not tell.
    dynamic_cast<engine::Sprite*>(f.studio.node("saree"))->setPicture("dressup_saree_07.png");
    f.studio.forget();
    f.studio.tap("cameraButton");
    EXPECT_TRUE(f.studio.hostCalls().empty());
    EXPECT_EQ(readBytes(f.picturePath()), previous);
}

// The photo is drawn and read back within the tap, so it never outlives a context. A tap
// that comes while there is none (a page's canvas still takes clicks) is kept: nothing is
// written or handed to the host meanwhile, and the first frame on the next context takes
// that photo, once, however often the button was tapped.
struct PutOffCase {
    const char* name;
    const char* button;
    int taps;
    Strings hostCalls;
};

class StudioCaptureWithoutContext : public testing::TestWithParam<PutOffCase> {};

TEST_P(StudioCaptureWithoutContext, IsTakenOnTheFirstFrameOfTheNextContext) {
    const PutOffCase& c = GetParam();
    TempFolder dir("lost");
    Finished f({.gpu = true, .writableDir = dir.path()});
    if (!f.studio.host->error().empty()) GTEST_SKIP() << "no GL: " << f.studio.host->error();
    f.studio.tap(c.button);
    std::vector<std::uint8_t> before = readBytes(f.picturePath());
    ASSERT_FALSE(before.empty());
    // The first photo was only for reference. With its file gone, a file found later must come
    // from the tap made without a context.
    fs::remove(f.picturePath());

    f.studio.host->loseSurface();
    f.studio.forget();
    for (int i = 0; i < c.taps; ++i) f.studio.tap(c.button);
    f.studio.host->advance(1.0);
    EXPECT_TRUE(f.studio.hostCalls().empty());
    EXPECT_FALSE(fs::exists(f.picturePath()));
    Strings putOff;
    for (const std::string& line : f.studio.logLines())
        if (line.rfind("Image_Save.png put off", 0) == 0) putOff.push_back(line);
    // One line however many taps, so the second tap of CameraTwice logs nothing more.
    EXPECT_EQ(putOff.size(), 1u);
    for (const char* member : kHiddenForCapture) EXPECT_TRUE(f.studio.node(member)->isVisible()) << member;

    ASSERT_EQ(f.studio.host->createSurface(), "");
    // A single frame at 60 a second has to be enough for the kept photo.
    f.studio.host->advance(1.0 / 60);
    EXPECT_EQ(f.studio.hostCalls(), c.hostCalls);
    // Byte for byte the same as the photo taken before the loss, so the scene draws identically on
    // the new context.
    EXPECT_EQ(readBytes(f.picturePath()), before);
    for (const char* member : kHiddenForCapture) EXPECT_TRUE(f.studio.node(member)->isVisible()) << member;

    f.studio.forget();
    f.studio.host->advance(1.0);
    EXPECT_TRUE(f.studio.hostCalls().empty()) << "a kept photo was taken twice";
}

INSTANTIATE_TEST_SUITE_P(Buttons, StudioCaptureWithoutContext,
                         testing::Values(PutOffCase{"Camera", "cameraButton", 1, {"SaveImageAndroidJNI"}},
                                         PutOffCase{"CameraTwice", "cameraButton", 2, {"SaveImageAndroidJNI"}},
                                         PutOffCase{"Share", "shareButton", 1, {"shareGame"}}),
                         [](const auto& info) { return std::string(info.param.name); });
