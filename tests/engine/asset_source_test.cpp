// Asset sources are how a host whose assets are no files (Android's APK) feeds the engine:
// roots win over sources, sources answer in the order added, an unsafe name reaches none,
// and what a source calls the asset is what the audio device is handed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "tests/engine/CaseTables.h"

// In the engine's namespace, so the case tables' printer names a failing case.
namespace engine {
namespace {

// A source over an in-memory table that remembers every name it was asked about.
class TableSource final : public engine::AssetSource {
public:
    TableSource(std::string scheme, std::map<std::string, std::string> files)
        : scheme_(std::move(scheme)), files_(std::move(files)) {}

    // The name is recorded before the lookup, so a miss counts as being asked too. A hit returns
    // the scheme joined to the name, such as "first:" and "first.mp3" giving "first:first.mp3",
    // which lets a test see which source answered.
    std::optional<std::string> locate(std::string_view name) const override {
        asked.emplace_back(name);
        if (!files_.count(std::string(name))) return std::nullopt;
        return scheme_ + std::string(name);
    }
    // Takes the bare asset name, the same key that locate takes, not the prefixed string that
    // locate returns. Reads are not added to `asked`.
    engine::FileBytes read(std::string_view name, std::size_t limit) const override {
        auto it = files_.find(std::string(name));
        if (it == files_.end()) return engine::FileBytes::failure(engine::FileError::NotFound, "file not found");
        // The limit is inclusive: a file of exactly `limit` bytes is still returned.
        if (it->second.size() > limit) return engine::FileBytes::failure(engine::FileError::TooLarge, "file too large");
        return {{it->second.begin(), it->second.end()}};
    }

    // Mutable because locate is const in the interface yet has to record its calls.
    mutable std::vector<std::string> asked;

private:
    std::string scheme_;
    std::map<std::string, std::string> files_;
};

std::string text(const engine::FileBytes& file) { return {file.bytes.begin(), file.bytes.end()}; }

class AssetSources : public ::testing::Test {
protected:
    // The test's name is part of the path, so each case works in its own folder. A parameterized
    // test's name contains a slash, which makes the path one level deeper; create_directories
    // makes the missing parents as well.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("bride-asset-source-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        std::string bytes = "from the folder";
        ASSERT_TRUE(engine::FileSystem::writeFileAtomically((root_ / "both.png").string(), {bytes.begin(), bytes.end()})
                        .empty());
        files_.addAssetRoot(root_.string());
        // The order of these two calls is what the lookup cases check: both tables hold first.mp3,
        // and the one added first must win.
        files_.addAssetSource(first_);
        files_.addAssetSource(second_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    // both.png is also written to the root folder with other bytes, so the bytes read back tell
    // which of the two answered.
    TableSource first_{"first:", {{"both.png", "from the first source"}, {"first.mp3", "first bytes"}}};
    TableSource second_{"second:", {{"first.mp3", "shadowed"}, {"Button.mp3", "upper"}, {"button.mp3", "lower"}}};
    // Declared after the sources, so it is destroyed before the objects it was given.
    engine::FileSystem files_;
};

// `name` feeds both CaseName and PrintTo. In `located`, the word "folder" is a marker for a path
// under root_, which is not known until SetUp has run.
struct LookupCase {
    const char* name;
    const char* asset;
    const char* located;  // null: not found
    const char* bytes;    // null: read fails
};

// Uses WithParamInterface rather than TestWithParam, because AssetSources already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class AssetSourceLookup : public AssetSources, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AssetSourceLookup, FindsAndReadsInOrder) {
    const LookupCase& c = GetParam();
    std::optional<std::string> found = files_.findAsset(c.asset);
    // Read before the branch, so a missing asset is checked to fail both ways, by lookup and by
    // read.
    engine::FileBytes read = files_.readAsset(c.asset);
    if (!c.located) {
        EXPECT_FALSE(found.has_value());
        EXPECT_FALSE(read.ok());
        return;
    }
    ASSERT_TRUE(found.has_value());
    if (std::string(c.located) == "folder")
        EXPECT_EQ(*found, (root_ / c.asset).string());
    else
        EXPECT_EQ(*found, c.located);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(text(read), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AssetSourceLookup,
    ::testing::Values(LookupCase{"root_before_sources", "both.png", "folder", "from the folder"},
                      LookupCase{"first_source_before_second", "first.mp3", "first:first.mp3", "first bytes"},
                      LookupCase{"later_source_fills_gaps", "Button.mp3", "second:Button.mp3", "upper"},
                      LookupCase{"names_keep_their_case", "button.mp3", "second:button.mp3", "lower"},
                      LookupCase{"case_is_not_folded", "BUTTON.mp3", nullptr, nullptr},
                      LookupCase{"missing_everywhere", "none.png", nullptr, nullptr}),
    engine::CaseName{});

TEST_F(AssetSources, UnsafeNamesNeverReachASource) {
    for (const char* name : {"../secret", "/etc/passwd", "a//b", "a\\b", ""}) {
        EXPECT_FALSE(files_.findAsset(name).has_value()) << name;
        EXPECT_FALSE(files_.readAsset(name).ok()) << name;
    }
    // Since locate records misses as well, an empty list shows that the name was turned away
    // before any source was asked to locate it.
    EXPECT_TRUE(first_.asked.empty());
    EXPECT_TRUE(second_.asked.empty());
}

TEST_F(AssetSources, SourceRefusalIsPassedOn) {
    struct Refusing final : engine::AssetSource {
        // Claims every name, so that readAsset gets as far as the failing read below.
        std::optional<std::string> locate(std::string_view) const override { return "r"; }
        engine::FileBytes read(std::string_view, std::size_t limit) const override {
            askedLimit = limit;
            return engine::FileBytes::failure(engine::FileError::ReadFailed, "read failed");
        }
        mutable std::size_t askedLimit = 0;
    } broken;
    // A separate file system with no root and no other source, so nothing else can answer for
    // r.png.
    engine::FileSystem files;
    files.addAssetSource(broken);
    engine::FileBytes read = files.readAsset("r.png");
    EXPECT_EQ(read.code, engine::FileError::ReadFailed);
    EXPECT_EQ(read.error, "read failed") << "the source's own words reach the log";
    EXPECT_EQ(broken.askedLimit, engine::FileSystem::kMaxAssetBytes);
}

}  // namespace
}  // namespace engine
