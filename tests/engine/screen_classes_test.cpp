// Screen classes: the table is read strictly, a screen takes the class whose range holds its
// k, and the files come from the overlays, then the class's folder, then the base - on
// folders and on asset sources alike. The engine makes the choice once, when the design
// resolution is set, and a table or folder that is not there leaves the base alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/ScreenClasses.h"
#include "engine/director/View.h"
#include "tests/engine/CaseTables.h"
#include "tests/engine/LogLines.h"
#include "tests/engine/NullEngineTest.h"

namespace engine {
namespace {

// Works in three layers: the parser and the pick are tried on table text alone, then FileSystem's
// search order on real folders and on an in-memory source, then the engine doing both when a view
// gets its design resolution. kTable feeds the first and last layers; it mixes comments, a blank
// line, open bounds and a CRLF ending, and its ranges share their bounds. In the file tests each
// copy's content names the folder it lies in, so the text read back tells which place answered. A
// class folder has to be written before useClassFolder or launchOn is called, since the choice is
// settled there and later calls do not change it.
constexpr const char* kTable =
    "# name  folder        from  to    drawn_for\n"
    "tall    screen-tall   -     0.69  0.62\n"
    "phone   screen-phone  0.69  0.90  0.795   # a comment after a class\n"
    "\n"
    "tablet  .             0.90  -     1.0\r\n";

struct PickCase {
    const char* name;
    double k;
    const char* picked;  // null: no class
};

class ScreenClassPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ScreenClassPick, TakesTheClassWhoseRangeHoldsK) {
    ScreenClassTable table = parseScreenClasses(kTable);
    ASSERT_TRUE(table.ok()) << table.error;
    const ScreenClass* c = pickScreenClass(table, GetParam().k);
    // Compares only whether there is a class, and stops the test on a mismatch, so that neither a
    // null c nor a null picked reaches the name comparison below.
    ASSERT_EQ(c != nullptr, GetParam().picked != nullptr);
    if (c) {
        EXPECT_EQ(c->name, GetParam().picked);
    }
}

// The ranges are half open, from <= k < to: 0.69 ends tall and starts phone, so it picks phone,
// and 0.9 likewise goes on to tablet. The values 0.01 and 40 reach the open ends written as a
// dash.
INSTANTIATE_TEST_SUITE_P(Ks, ScreenClassPick,
                         ::testing::Values(PickCase{"phone_20_by_9", 0.6, "tall"}, PickCase{"far_below", 0.01, "tall"},
                                           PickCase{"from_is_inclusive", 0.69, "phone"},
                                           PickCase{"phone_16_by_9", 0.75, "phone"},
                                           PickCase{"to_is_exclusive", 0.9, "tablet"},
                                           PickCase{"tablet_4_by_3", 1.0, "tablet"},
                                           PickCase{"far_above", 40.0, "tablet"}),
                         CaseName{});

TEST(ScreenClassTable, ReadsEveryField) {
    ScreenClassTable table = parseScreenClasses(kTable);
    ASSERT_TRUE(table.ok()) << table.error;
    // The heading comment and the blank line add no class, and the comment after the phone row
    // adds no field to it.
    ASSERT_EQ(table.classes.size(), 3u);
    const ScreenClass& tall = table.classes[0];
    EXPECT_EQ(tall.folder, "screen-tall");
    EXPECT_FALSE(tall.from.has_value());
    // value_or turns a missing bound into 0, which fails the comparison instead of reading an
    // empty optional.
    EXPECT_DOUBLE_EQ(tall.to.value_or(0), 0.69);
    EXPECT_DOUBLE_EQ(tall.drawnFor, 0.62);
    // A folder written as a single dot marks the base. This is also the row ending in CRLF, so the
    // carriage return must not spoil its last field.
    EXPECT_TRUE(table.classes[2].isBase());
    EXPECT_FALSE(table.classes[2].to.has_value());
}

// A gap is not a parse error: the table is ok, and only the pick comes back null. Here 0.6 is past
// narrow's end at 0.5 and short of wide's start at 0.8.
TEST(ScreenClassTable, AGapInTheRangesPicksNothing) {
    ScreenClassTable table = parseScreenClasses("narrow a - 0.5 0.4\nwide b 0.8 - 1\n");
    ASSERT_TRUE(table.ok()) << table.error;
    EXPECT_EQ(pickScreenClass(table, 0.6), nullptr);
}

struct DamagedCase {
    const char* name;
    const char* text;
    const char* error;  // the start of the message
};

class ScreenClassDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ScreenClassDamaged, IsRefusedWholeNamingTheLine) {
    ScreenClassTable table = parseScreenClasses(GetParam().text);
    EXPECT_FALSE(table.ok());
    EXPECT_TRUE(table.classes.empty()) << "a damaged table gives no class at all";
    // Only the start is compared, which leaves the rest of the wording free. An error shorter than
    // expected is still a plain mismatch, because substr from 0 clips its length and does not
    // throw.
    EXPECT_EQ(table.error.substr(0, std::string(GetParam().error).size()), GetParam().error) << table.error;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ScreenClassDamaged,
    ::testing::Values(
        DamagedCase{"empty", "", "line 0: no class"}, DamagedCase{"comments_only", "# nothing\n\n", "line 2: no class"},
        DamagedCase{"too_few_fields", "tall screen-tall - 0.69\n", "line 1: needs five fields"},
        DamagedCase{"a_field_too_many", "tall screen-tall - 0.69 0.62 x\n", "line 1: unexpected 'x'"},
        DamagedCase{"bound_not_a_number", "ok . - - 1\ntall t 0,5 0.69 0.62\n", "line 2: from '0,5'"},
        DamagedCase{"to_not_a_number", "tall t - inf 0.62\n", "line 1: to 'inf'"},
        DamagedCase{"empty_range", "tall t 0.7 0.69 0.62\n", "line 1: from must be less than to"},
        DamagedCase{"drawn_for_zero", "tall t - 0.69 0\n", "line 1: drawn_for must be"},
        DamagedCase{"folder_climbs_out", "tall ../elsewhere - 0.69 0.62\n", "line 1: folder '../elsewhere'"},
        DamagedCase{"folder_absolute", "tall /etc - 0.69 0.62\n", "line 1: folder '/etc'"},
        DamagedCase{"name_twice", "a x - 0.5 0.4\na y 0.5 - 1\n", "line 2: class 'a' named twice"}),
    CaseName{});

TEST(ScreenClassTable, ALargeFileIsRefusedUnread) {
    std::string huge(kMaxScreenClassBytes + 1, '#');
    EXPECT_FALSE(parseScreenClasses(huge).ok());
}

// A source over an in-memory table, with folders as its names' prefixes.
class TableSource final : public AssetSource {
public:
    explicit TableSource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    // The answer carries a prefix that no asset name has, so a test can tell a name given by the
    // source from one the FileSystem put together. The view is copied into a string because the
    // map looks up by std::string.
    std::optional<std::string> locate(std::string_view name) const override {
        if (!files_.count(std::string(name))) return std::nullopt;
        return "apk:" + std::string(name);
    }
    // The size argument is ignored: a name that is found gives its whole content.
    FileBytes read(std::string_view name, std::size_t) const override {
        auto it = files_.find(std::string(name));
        if (it == files_.end()) return FileBytes::failure(FileError::NotFound, "file not found");
        return {{it->second.begin(), it->second.end()}};
    }
    bool hasFolder(std::string_view folder) const override {
        // The slash keeps a folder from matching a longer name that starts the same: "screen-tall"
        // must not be found through "screen-tall.txt".
        std::string prefix = std::string(folder) + "/";
        for (const auto& [name, bytes] : files_)
            if (name.starts_with(prefix)) return true;
        return false;
    }

private:
    std::map<std::string, std::string> files_;
};

std::string text(const FileBytes& file) { return {file.bytes.begin(), file.bytes.end()}; }

// Lays out all three places but switches on neither the overlay nor the class; each test does that
// itself. Every file is named after the places that hold it.
class SearchOrder : public NullEngineTest {
protected:
    SearchOrder() : NullEngineTest("bride-search-order") {}
    void SetUp() override {
        NullEngineTest::SetUp();
        writeFile("base-only.txt", "base");
        writeFile("in-class.txt", "base");
        writeFile("everywhere.txt", "base");
        writeFile("screen-tall/in-class.txt", "tall");
        writeFile("screen-tall/everywhere.txt", "tall");
        writeFile("overlay/everywhere.txt", "overlay");
        writeFile("overlay/overlay-only.txt", "overlay");
    }
    FileSystem& files() { return engine_->files(); }
};

TEST_F(SearchOrder, OverlayThenClassFolderThenBase) {
    files().addAssetOverlay((dir_ / "overlay").string());
    ASSERT_TRUE(files().useClassFolder("screen-tall"));
    EXPECT_EQ(files().assetRoots(), (std::vector<std::string>{(dir_ / "overlay").string(),
                                                               (dir_ / "screen-tall").string(), dir_.string()}));
    for (auto [name, from] : std::map<std::string, std::string>{{"everywhere.txt", "overlay"},
                                                                {"overlay-only.txt", "overlay"},
                                                                {"in-class.txt", "tall"},
                                                                {"base-only.txt", "base"}})
        EXPECT_EQ(text(files().readAsset(name)), from) << name;
    // Places are indices into assetRoots(): the overlay is 0, the class folder 1 and the base 2.
    // The overlay has no in-class.txt, so the class folder is the first to answer.
    EXPECT_EQ(files().findAssetRoot("in-class.txt"), 1u);
    EXPECT_EQ(files().findAsset("in-class.txt"), (dir_ / "screen-tall" / "in-class.txt").string());
}

TEST_F(SearchOrder, AMissingClassFolderLeavesTheBase) {
    // SetUp writes no screen-phone folder, so this is the plain case of a class whose folder is
    // absent.
    EXPECT_FALSE(files().useClassFolder("screen-phone"));
    EXPECT_FALSE(files().useClassFolder("../screen-tall")) << "no folder outside the assets";
    EXPECT_EQ(files().assetRoots(), std::vector<std::string>{dir_.string()});
    EXPECT_EQ(files().classFolder(), "");
    EXPECT_EQ(text(files().readAsset("in-class.txt")), "base");
}

TEST_F(SearchOrder, TheClassIsChosenOnce) {
    ASSERT_TRUE(files().useClassFolder("screen-tall"));
    // The second folder is made to exist first, so the refusal below can only come from the choice
    // already taken.
    writeFile("screen-phone/in-class.txt", "phone");
    EXPECT_FALSE(files().useClassFolder("screen-phone"));
    EXPECT_EQ(text(files().readAsset("in-class.txt")), "tall");
}

TEST_F(SearchOrder, TheBaseIsReadWithoutOverlayOrClass) {
    files().addAssetOverlay((dir_ / "overlay").string());
    ASSERT_TRUE(files().useClassFolder("screen-tall"));
    EXPECT_EQ(text(files().readBaseAsset("everywhere.txt")), "base");
    // The file exists in the overlay alone, so a base read has to fail and not fall through to the
    // overlay.
    EXPECT_FALSE(files().readBaseAsset("overlay-only.txt").ok());
}

TEST(SearchOrderOfSources, TheClassFolderOfASourceComesFirst) {
    // Declared before files, so it is destroyed after the FileSystem that is handed it.
    TableSource apk({{"a.png", "base a"}, {"b.png", "base b"}, {"screen-tall/a.png", "tall a"}});
    FileSystem files;
    files.addAssetSource(apk);
    ASSERT_TRUE(files.useClassFolder("screen-tall"));
    EXPECT_EQ(text(files.readAsset("a.png")), "tall a");
    EXPECT_EQ(text(files.readAsset("b.png")), "base b");
    // What the audio device is handed: the source's own name for the class's file.
    EXPECT_EQ(files.findAsset("a.png"), "apk:screen-tall/a.png");
    // Places count on past the folders, so a loose picture of the class (place 0) comes
    // before an atlas of the base (place 1), as it does on folders.
    EXPECT_EQ(files.findAssetRoot("a.png"), 0u);
    // No folder root was added, so the counting starts with the source itself: its class folder is
    // place 0 and its plain names are place 1.
    EXPECT_EQ(files.findAssetRoot("b.png"), 1u);
    EXPECT_FALSE(files.useClassFolder("screen-phone"));
}

TEST(SearchOrderOfSources, ASourceWithoutTheFolderIsSearchedAsItIs) {
    TableSource apk(std::map<std::string, std::string>{{"a.png", "base a"}});
    FileSystem files;
    files.addAssetSource(apk);
    // A false return must not disable the source: its plain names are still searched, as the read
    // below shows.
    EXPECT_FALSE(files.useClassFolder("screen-tall"));
    EXPECT_EQ(text(files.readAsset("a.png")), "base a");
}

// The engine's own choice: when the design resolution is set, from the visible size.
class ScreenClassAtLaunch : public NullEngineTest {
protected:
    ScreenClassAtLaunch() : NullEngineTest("bride-screen-class") {}

    // A view of `pixels` given the game's design resolution, as launching finished does.
    void launchOn(Size pixels) {
        // The view must be in place first, because it is the setDesignResolution call on it that
        // sets off the engine's choice.
        engine_->director().setView(std::make_unique<View>("test", pixels));
        engine_->director().view()->setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    }
    std::string readText(const std::string& name) { return text(engine_->files().readAsset(name)); }

    // As a member it is listening before the test body starts, so the lines logged during launchOn
    // are counted.
    LogLines log_;
};

TEST_F(ScreenClassAtLaunch, A20By9PhoneTakesTheTallFolder) {
    writeFile("screen-classes.txt", kTable);
    writeFile("screen-tall/title.txt", "tall");
    writeFile("title.txt", "base");
    launchOn({1080, 2400});
    EXPECT_EQ(engine_->screenClass().name, "tall");
    EXPECT_EQ(engine_->screenClass().folder, "screen-tall");
    // Fixed height scales by 2400 / 1024 = 2.34375, so 1080 pixels are 460.8 points wide, rounded
    // up to 461. Over the design width of 768 that gives k = 0.600, below tall's end at 0.69.
    EXPECT_NEAR(engine_->screenClass().k, 461.0 / 768, 1e-9);
    EXPECT_EQ(readText("title.txt"), "tall");
    EXPECT_EQ(log_.mentioning("screen class tall (k = 0.600): assets from screen-tall, then the base"), 1u);
}

TEST_F(ScreenClassAtLaunch, ATabletTakesTheBase) {
    writeFile("screen-classes.txt", kTable);
    writeFile("screen-tall/title.txt", "tall");
    writeFile("title.txt", "base");
    // The scale is 2048 / 1024 = 2, so the visible width is 768 and k is 1.0, inside tablet's open
    // range from 0.90.
    launchOn({1536, 2048});
    EXPECT_EQ(engine_->screenClass().name, "tablet");
    // The table writes the base as a dot, but the engine reports it as an empty folder.
    EXPECT_EQ(engine_->screenClass().folder, "");
    EXPECT_EQ(readText("title.txt"), "base");
}

TEST_F(ScreenClassAtLaunch, LaterResolutionsKeepTheClass) {
    writeFile("screen-classes.txt", kTable);
    writeFile("screen-tall/title.txt", "tall");
    writeFile("screen-phone/title.txt", "phone");
    launchOn({1080, 2400});
    // This frame alone would pick phone: 1920 / 1024 = 1.875 gives a width of 576 and k = 0.75.
    // The folder screen-phone exists too, so reading "tall" afterwards proves the first choice was
    // kept.
    engine_->director().view()->setFrameSize({1080, 1920});
    engine_->director().view()->setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(readText("title.txt"), "tall");
    EXPECT_EQ(log_.mentioning("screen class"), 1u);
}

struct FallbackCase {
    const char* name;
    const char* table;  // null: no table
    const char* logged;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScreenClassFallback : public ScreenClassAtLaunch, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ScreenClassFallback, LeavesTheBaseAloneSayingWhyOnce) {
    if (GetParam().table) writeFile("screen-classes.txt", GetParam().table);
    writeFile("title.txt", "base");
    writeFile("screen-phone/title.txt", "phone");  // the class a 20:9 phone does not take
    launchOn({1080, 2400});
    EXPECT_EQ(engine_->screenClass().folder, "");
    EXPECT_EQ(readText("title.txt"), "base");
    EXPECT_EQ(log_.mentioning(GetParam().logged), 1u) << (log_.lines.empty() ? "" : log_.lines.back());
    // "screen class" is also the start of "screen classes", so this counts both forms of message
    // and holds the whole launch to a single line.
    EXPECT_EQ(log_.mentioning("screen class"), 1u);
}

// All cases launch with k = 0.600. In no_class_holds_k the only range starts at 0.8. In
// class_folder_missing the pick does succeed with tall, but the test never writes screen-tall, so
// the reported folder is still empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenClassFallback,
    ::testing::Values(
        FallbackCase{"no_table", nullptr, "screen classes: screen-classes.txt not read (file not found); the base assets alone"},
        FallbackCase{"damaged_table", "tall screen-tall - 0.69\n",
                     "screen classes: screen-classes.txt line 1: needs five fields"},
        FallbackCase{"no_class_holds_k", "wide screen-phone 0.8 - 1\n",
                     "screen classes: no class holds k = 0.600; the base assets alone"},
        FallbackCase{"class_folder_missing", kTable,
                     "screen class tall (k = 0.600): no folder screen-tall; the base assets alone"}),
    CaseName{});

TEST_F(ScreenClassAtLaunch, AnOverlayDoesNotChangeTheTable) {
    writeFile("screen-classes.txt", kTable);
    writeFile("screen-tall/title.txt", "tall");
    // This table's one class has no bounds and would hold any k. The name "tall" below therefore
    // shows that the table was read from the base, though the overlay was added before launching.
    writeFile("overlay/screen-classes.txt", "all . - - 1\n");
    engine_->files().addAssetOverlay((dir_ / "overlay").string());
    launchOn({1080, 2400});
    EXPECT_EQ(engine_->screenClass().name, "tall");
}

TEST_F(ScreenClassAtLaunch, AClassPictureReplacesTheBasePicture) {
    writeFile("screen-classes.txt", kTable);
    writePicture("button.png", 4, 4);
    writePicture("screen-tall/button.png", 8, 4);
    launchOn({1080, 2400});
    // Asked for after launchOn, when the class folder is already searched. The two pictures differ
    // only in width, 4 against 8, so the width tells which file was loaded.
    SpriteFrame frame = engine_->textures().frame("button.png");
    EXPECT_EQ(frame.originalSize.width, 8);
}

}  // namespace
}  // namespace engine
