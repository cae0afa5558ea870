// The recorder's two ways of keeping records: in memory until written, or streamed to its
// files as they come, which must give the same files and hold nothing.
#include <unistd.h>  // Required for: getpid, so parallel test processes get their own folders

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/debug/Recorder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("recorder-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "kept");
        fs::create_directories(dir_ / "streamed");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One frame's worth of every kind of record, to every recorder installed.
    static void frame(Recorder& a, Recorder& b, std::uint64_t n) {
        for (Recorder* r : {&a, &b}) r->setStamp({n, static_cast<double>(n) / 60});
        logDebugLine("x==>" + std::to_string(n));
        systemLog("main", "line " + std::to_string(n));
        AudioRequest effect{AudioRequest::Op::PlayEffect, "Tap_Sound.mp3"};
        for (Recorder* r : {&a, &b}) {
            r->audioRequest(effect);
            r->hostCall("BackButtonClicked", {true, false});
        }
    }

    fs::path dir_;
};

TEST_F(RecorderTest, StreamedFilesAreTheKeptOnesAndNothingStaysInMemory) {
    Recorder kept, streamed;
    frame(kept, streamed, 0);  // before the stream begins: written first, in order
    ASSERT_EQ(streamed.streamInto((dir_ / "streamed").string()), "");
    EXPECT_TRUE(streamed.log.empty());
    EXPECT_TRUE(streamed.audio.empty());
    for (std::uint64_t n = 1; n < 200; ++n) frame(kept, streamed, n);
    // Flushed at the next frame: readable while the run goes on.
    streamed.setStamp({200, 200.0 / 60});
    EXPECT_NE(slurp(dir_ / "streamed" / "log.txt").find("x==>199\n"), std::string::npos);

    EXPECT_EQ(kept.writeAll((dir_ / "kept").string()), "");
    EXPECT_EQ(streamed.writeAll((dir_ / "streamed").string()), "");
    for (const char* name : {"log.txt", "syslog.txt", "audio.jsonl", "host.jsonl"}) {
        std::string expected = slurp(dir_ / "kept" / name);
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(slurp(dir_ / "streamed" / name), expected) << name;
    }
    EXPECT_TRUE(streamed.log.empty());
    EXPECT_TRUE(streamed.syslog.empty());
    EXPECT_TRUE(streamed.audio.empty());
    EXPECT_TRUE(streamed.hostCalls.empty());
}

TEST_F(RecorderTest, AFolderThatTakesNoFileIsRefusedAndTheRecordsStayInMemory) {
    Recorder recorder;
    std::string error = recorder.streamInto((dir_ / "missing").string());
    EXPECT_NE(error.find("cannot write " + (dir_ / "missing" / "log.txt").string()), std::string::npos) << error;
    logDebugLine("still kept");
    ASSERT_EQ(recorder.log.size(), 1u);
    EXPECT_EQ(recorder.log.front(), "still kept");
}

}  // namespace
}  // namespace engine
