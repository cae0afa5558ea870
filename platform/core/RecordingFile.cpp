#include "platform/core/RecordingFile.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/base/Files.h"

namespace core {

namespace {

std::string writeText(const std::string& path, const std::string& text) {
    return engine::FileSystem::writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

RecordingFile::RecordingFile(HostCore& core, std::string scriptPath, StateOfTheGame state)
    : recording_(core), scriptPath_(std::move(scriptPath)), state_(std::move(state)) {}

std::string RecordingFile::save() {
    // The script names its dump without a folder: the replay writes it into its out folder.
    std::string scriptName = std::filesystem::path(scriptPath_).filename().string();
    RecordedSession saved = recording_.session(scriptName, state_ ? state_() : engine::MemberList{});
    std::string error = writeText(scriptPath_, saved.script);
    if (error.empty()) error = writeText(dumpPath(), saved.dump);
    return error;
}

}  // namespace core
