#include "platform/core/RecordingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/Files.h"

namespace core {

namespace {

constexpr const char* kTemporary = ".part";

// What stands at `path` when it is not a file a save may replace; empty when it is, or when
// nothing is there yet.
std::string whatIsInTheWay(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return path + " is a folder, not a file";
        case fs::file_type::fifo: return path + " is a FIFO, not a file";
        case fs::file_type::character:
        case fs::file_type::block: return path + " is a device, not a file";
        case fs::file_type::none: return "cannot look at " + path + ": " + ec.message();
        default: return path + " is not a regular file";
    }
}

}  // namespace

RecordingFile::RecordingFile(HostCore& core, std::string scriptPath, StateOfTheGame state)
    : recording_(core), scriptPath_(std::move(scriptPath)), state_(std::move(state)) {}

std::string RecordingFile::save() {
    using engine::FileSystem;
    // The script names its dump without a folder: the replay writes it into its out folder.
    std::string scriptName = std::filesystem::path(scriptPath_).filename().string();
    RecordedSession saved = recording_.session(scriptName, state_ ? state_() : engine::MemberList{});
    const std::string dump = dumpPath(), scriptTemp = scriptPath_ + kTemporary, dumpTemp = dump + kTemporary;
    std::string error = FileSystem::writeWholeFile(scriptTemp, saved.script);
    if (!error.empty()) return error;
    error = FileSystem::writeWholeFile(dumpTemp, saved.dump);
    if (!error.empty()) {
        std::remove(scriptTemp.c_str());
        return error;
    }
    // Both are whole on disk; two renames in one folder are all that is left to fail.
    if (std::rename(scriptTemp.c_str(), scriptPath_.c_str()) != 0) {
        error = "cannot rename " + scriptTemp + " to " + scriptPath_ + ": " + std::strerror(errno);
        std::remove(scriptTemp.c_str());
        std::remove(dumpTemp.c_str());
        return error;
    }
    if (std::rename(dumpTemp.c_str(), dump.c_str()) != 0) {
        error = "cannot rename " + dumpTemp + " to " + dump + ": " + std::strerror(errno) +
                " (the script is the new one, the dump the last one)";
        std::remove(dumpTemp.c_str());
        return error;
    }
    return {};
}

std::string RecordingFile::whyNotSavable(const std::string& scriptPath) {
    const std::string dump = InputRecording::dumpFileName(scriptPath);
    for (const std::string& path : {scriptPath, dump, scriptPath + kTemporary, dump + kTemporary})
        if (std::string problem = whatIsInTheWay(path); !problem.empty()) return problem;
    // Only a file really made there shows the folder takes one (root passes every permission
    // check, a read-only mount fails them all).
    const std::string probe = scriptPath + kTemporary;
    std::string error = engine::FileSystem::writeWholeFile(probe, {});
    if (error.empty()) std::remove(probe.c_str());
    return error;
}

}  // namespace core
