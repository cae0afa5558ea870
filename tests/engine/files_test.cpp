// The engine's file reader: whole files within a limit, and a reason for each kind of file it
// will not read; asset names that would climb out of a root.
#include <sys/resource.h>  // Required for: setrlimit
#include <sys/stat.h>      // Required for: mkfifo
#include <sys/wait.h>      // Required for: waitpid
#include <unistd.h>        // Required for: getpid, so parallel test processes get their own folders; fork

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/CaseTables.h"

#include "engine/base/Files.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "folder");
        std::filesystem::create_symlink("loop", dir_ / "loop");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The letters repeat every 26 bytes, which does not divide a 16384-byte chunk: 16384 % 26 is
    // 4, so the second chunk starts at 'e'. A chunk read twice, dropped or swapped therefore
    // changes the text and fails the comparison.
    std::string write(const std::string& name, std::size_t size) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller reads the file.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return text;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

struct SizeCase {
    const char* name;
    std::size_t size;
    std::size_t limit;
    // True exactly when size is no larger than limit; the limit itself still fits.
    bool read;
};

class FilesBySize : public FilesTest, public ::testing::WithParamInterface<SizeCase> {};

// Sizes around the reader's 16 KiB chunks and around the limit.
TEST_P(FilesBySize, ReadsWholeFilesUpToTheLimitExactly) {
    const SizeCase& c = GetParam();
    std::string text = write("data.bin", c.size);
    FileBytes file = FileSystem::readFile(path("data.bin"), c.limit);
    if (c.read) {
        ASSERT_TRUE(file.ok()) << file.error;
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), text);
    } else {
        EXPECT_EQ(file.code, FileError::TooLarge) << toString(file.code);
        // A refused file must hand back no bytes at all, not the part that fitted under the limit.
        EXPECT_TRUE(file.bytes.empty());
        // The log line says which limit was met.
        EXPECT_NE(file.error.find(std::to_string(c.limit)), std::string::npos) << file.error;
    }
}

// 40000 bytes are two full chunks of 16384 and a third of 7232. A limit of 0 is a real limit and
// not "no limit": an empty file passes it, one byte does not. With 16384 bytes against 16383 the
// limit is crossed inside the first chunk.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FilesBySize,
    ::testing::Values(SizeCase{"Empty", 0, 10, true},
                      SizeCase{"EmptyWithNoRoom", 0, 0, true},
                      SizeCase{"Small", 5, 10, true},
                      SizeCase{"AtTheLimit", 10, 10, true},
                      SizeCase{"OneOver", 11, 10, false},
                      SizeCase{"OneOverNothing", 1, 0, false},
                      SizeCase{"SeveralChunks", 40000, 40000, true},
                      SizeCase{"SeveralChunksOneOver", 40001, 40000, false},
                      SizeCase{"ExactlyOneChunk", 16384, 16384, true},
                      SizeCase{"ChunkOverALimitInsideIt", 16384, 16383, false},
                      SizeCase{"DefaultLimit", 100, FileSystem::kMaxAssetBytes, true}),
    CaseName());

struct RefusedCase {
    const char* name;
    const char* path;  // under the test's folder, unless absolute
    FileError code;
};

class FilesRefused : public FilesTest, public ::testing::WithParamInterface<RefusedCase> {};

// Each refusal must carry both a code to branch on and a text to log, with no bytes beside them.
TEST_P(FilesRefused, SaysWhyInsteadOfReading) {
    const RefusedCase& c = GetParam();
    std::string where = c.path[0] == '/' ? std::string(c.path) : path(c.path);
    FileBytes file = FileSystem::readFile(where);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.code, c.code) << toString(file.code) << ": " << file.error;
    EXPECT_FALSE(file.error.empty());
    EXPECT_TRUE(file.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FilesRefused,
    ::testing::Values(RefusedCase{"Missing", "no-such-file.txt", FileError::NotFound},
                      RefusedCase{"MissingFolder", "no-such-folder/file.txt", FileError::NotFound},
                      RefusedCase{"Folder", "folder", FileError::IsFolder},
                      RefusedCase{"FolderWithSlash", "folder/", FileError::IsFolder},
                      RefusedCase{"Device", "/dev/null", FileError::NotRegularFile},
                      RefusedCase{"LinkLoop", "loop", FileError::CannotInspect}),
    CaseName());

TEST_F(FilesTest, AssetsAreReadThroughTheSameReader) {
    write("folder/picture.png", 12);
    FileSystem files;
    files.addAssetRoot(dir_.string());
    FileBytes asset = files.readAsset("folder/picture.png");
    ASSERT_TRUE(asset.ok()) << asset.error;
    EXPECT_EQ(asset.bytes.size(), 12u);
    EXPECT_TRUE(files.readAsset("folder/picture.png", 12).ok());
    EXPECT_EQ(files.readAsset("folder/picture.png", 11).code, FileError::TooLarge);
    EXPECT_EQ(files.readAsset("nothing.png").code, FileError::NotFound);
}

// What stands in an asset's place and is no file is named for what it is, so the log sends
// no one looking for a missing file.
struct InTheWayCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // puts it at the path
    FileError code;
    const char* error;  // part of the message
};

class FilesAssetInTheWay : public FilesTest, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(FilesAssetInTheWay, IsNamedForWhatItIs) {
#ifdef __EMSCRIPTEN__
    // Under node the wasm build reads the real folders through node's own calls, which say
    // neither what a FIFO is nor that a link loops as the C library does.
    const std::string name = GetParam().name;
    if (name == "Fifo" || name == "LinkLoop") GTEST_SKIP() << "node's file calls name these otherwise";
#endif
    GetParam().make(dir_ / "picture.png");
    FileSystem files;
    files.addAssetRoot(dir_.string());
    FileBytes asset = files.readAsset("picture.png");
    EXPECT_EQ(asset.code, GetParam().code) << asset.error;
    EXPECT_NE(asset.error.find(GetParam().error), std::string::npos) << asset.error;
    EXPECT_FALSE(files.findAsset("picture.png"));  // still no asset to play or draw
}

INSTANTIATE_TEST_SUITE_P(
    Things, FilesAssetInTheWay,
    ::testing::Values(
        InTheWayCase{"Nothing", [](const auto&) {}, FileError::NotFound, "file not found"},
        InTheWayCase{"Folder", [](const auto& p) { std::filesystem::create_directory(p); }, FileError::IsFolder,
                     "is a folder, not a file"},
        InTheWayCase{"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, FileError::NotRegularFile,
                     "is a FIFO, not a file"},
        InTheWayCase{"LinkLoop", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); },
                     FileError::CannotInspect, "Too many levels of symbolic links"},
        InTheWayCase{"DanglingLink", [](const auto& p) { std::filesystem::create_symlink("gone.png", p); },
                     FileError::NotFound, "no such file"}),
    CaseName());

// Past a file size limit (RLIMIT_FSIZE) with SIGXFSZ ignored, as the runner and the player
// ignore it: the write fails with the system's reason and leaves no file behind. In a child
// process, since the limit and the signal are the whole process's.
TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsWithItsReasonAndLeavesNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a wasm build under node has no process to fork and no file size limit";
#endif
    const std::string target = path("big.bin");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{.rlim_cur = 4096, .rlim_max = 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error = FileSystem::writeWholeFile(target, std::string(64 * 1024, 'x'));
        ::write(pipeEnds[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string error;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) error.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_NE(error.find("cannot write " + target + ": File too large"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(target));
}

struct NameCase {
    const char* name;
    const char* asset;
};

class FilesUnsafeName : public FilesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FilesUnsafeName, IsRefusedEvenWhenTheFileExists) {
    write("secret.txt", 3);
    FileSystem files;
    // The root is the subfolder while secret.txt lies one level above it, so "../secret.txt" would
    // reach a file that exists. UnsafeName can then only come from the name.
    files.addAssetRoot((dir_ / "folder").string());
    EXPECT_FALSE(isSafeAssetName(GetParam().asset));
    EXPECT_EQ(files.readAsset(GetParam().asset).code, FileError::UnsafeName);
}

// "a/../../secret.txt" goes down one level and up two, so looking at the first part alone would
// not catch it. The empty name and the empty part do not climb, but are refused by the same rule.
INSTANTIATE_TEST_SUITE_P(
    Names, FilesUnsafeName,
    ::testing::Values(NameCase{"Parent", "../secret.txt"}, NameCase{"ParentInside", "a/../../secret.txt"},
                      NameCase{"Absolute", "/etc/passwd"}, NameCase{"Backslash", "..\\secret.txt"},
                      NameCase{"Empty", ""}, NameCase{"EmptyPart", "a//b.png"}),
    CaseName());

}  // namespace
}  // namespace engine
