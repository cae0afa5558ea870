// Reading a whole file: what is refused, and that the reason says which refusal it was, so
// a person handed "cannot read script X: ..." knows what to fix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Files.h"
#include "tests/engine/CaseTables.h"

namespace engine {
namespace {

struct ReadRefusal {
    const char* name;
    const char* entry;   // made inside the scratch folder: "dir/" a folder, "big" 64 bytes, "" nothing
    const char* read;    // the path read, inside the scratch folder
    std::size_t limit;
    const char* reason;  // part of the error
};

class FileRead : public ::testing::TestWithParam<ReadRefusal> {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_P(FileRead, RefusesWithTheReason) {
    const ReadRefusal& c = GetParam();
    std::string entry = c.entry;
    if (!entry.empty() && entry.back() == '/') std::filesystem::create_directories(root_ / entry);
    else if (!entry.empty()) std::ofstream(root_ / entry) << std::string(64, 'x');
    FileBytes result = FileSystem::readFile((root_ / c.read).string(), c.limit);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FileRead,
    ::testing::Values(ReadRefusal{"Folder", "scripts/", "scripts", FileSystem::kMaxAssetBytes, "is a folder"},
                      ReadRefusal{"FolderWithSlash", "scripts/", "scripts/", FileSystem::kMaxAssetBytes, "is a folder"},
                      ReadRefusal{"Missing", "", "nothing.txt", FileSystem::kMaxAssetBytes, "cannot open"},
                      ReadRefusal{"OverTheLimit", "big", "big", 63, "too large"}),
    CaseName{});

TEST(FileReadWhole, AFileAtTheLimitIsReadWhole) {
    auto path = std::filesystem::temp_directory_path() / ("files-test-exact-" + std::to_string(::getpid()));
    std::ofstream(path) << std::string(64, 'x');
    FileBytes result = FileSystem::readFile(path.string(), 64);
    std::filesystem::remove(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bytes.size(), 64u);
}

}  // namespace
}  // namespace engine
