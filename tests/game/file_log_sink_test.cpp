// The log file the desktop player keeps: what a session logged is in it line for line, a new
// session starts it afresh, and a file that cannot be written says why instead of failing
// silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "platform/core/FileLogSink.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileLogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("file-log-sink-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FileLogSinkTest, KeepsEveryLineAsItComesInAFolderItMakes) {
    const fs::path path = folder_ / "state" / "log.txt";
    core::FileLogSink sink(path.string());
    ASSERT_EQ(sink.error(), "");
    engine::ScopedLogSink installed(sink);
    engine::logDebug("X==>%d", 7);
    engine::systemLog("alsa", "cannot find card '0'");
    engine::logDebugLine("Next : 2");
    // Read while the sink is still open: a killed player leaves what it wrote so far.
    EXPECT_EQ(readText(path), "X==>7\nalsa: cannot find card '0'\nNext : 2\n");
}

TEST_F(FileLogSinkTest, ANewSessionStartsTheFileAfresh) {
    const fs::path path = folder_ / "log.txt";
    {
        core::FileLogSink first(path.string());
        first.debugLine("the first session");
    }
    core::FileLogSink second(path.string());
    second.debugLine("the second session");
    EXPECT_EQ(readText(path), "the second session\n");
}

TEST_F(FileLogSinkTest, AFileThatCannotBeWrittenSaysWhyAndDropsTheLines) {
    fs::create_directories(folder_ / "log.txt");  // a folder where the file should be
    core::FileLogSink sink((folder_ / "log.txt").string());
    EXPECT_NE(sink.error().find((folder_ / "log.txt").string()), std::string::npos) << sink.error();
    sink.debugLine("dropped, not a crash");

    fs::create_directories(folder_);
    std::ofstream(folder_ / "plain-file") << "x";
    core::FileLogSink underAFile((folder_ / "plain-file" / "log.txt").string());
    EXPECT_NE(underAFile.error().find("plain-file"), std::string::npos) << underAFile.error();
}

}  // namespace
