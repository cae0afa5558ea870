// RecordingFile: an input recording kept in a file - the runner script at a path the host
// chose, and beside it the scene as it stood when the script was last saved
// ("<path>.dump.json"), so `bride_runner --script <path>` replays it and its own dump can
// be compared with the recording host's.
//
// Usage (after the core's launch; the host steps fixed 1/60 s frames from then on):
//     core::RecordingFile recording(core, filesDir + "/recording.txt", game::gameStateMembers);
//     ... the person plays ...
//     std::string error = recording.save();   // at exit, or whenever the app is paused
// Each save writes both new files whole (temporary files beside them) before it replaces
// either old one, so a failed write - a full disk, say - keeps the last good pair as it was;
// a later save replaces them with everything recorded since the start. whyNotSavable()
// tells before a session whether a path can hold a recording at all.
// Does not: choose the path, know the game (its members come from `state`), or save on its
// own - the host calls save() at the moments it must not lose the recording.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "platform/core/HostCore.h"
#include "platform/core/InputRecording.h"

namespace core {

class RecordingFile {
public:
    using StateOfTheGame = std::function<engine::MemberList()>;

    RecordingFile(HostCore& core, std::string scriptPath, StateOfTheGame state);

    // Empty once both files are written, otherwise why they are not (the old ones stay).
    std::string save();
    // Empty when a save can put both files at `scriptPath`, otherwise why not: the script,
    // its dump or a temporary file beside them is a folder, a FIFO or a device, or the folder
    // takes no new file (missing, read-only). Writes nothing that stays.
    static std::string whyNotSavable(const std::string& scriptPath);

    const std::string& scriptPath() const { return scriptPath_; }
    std::string dumpPath() const { return InputRecording::dumpFileName(scriptPath_); }
    std::uint64_t eventCount() const { return recording_.eventCount(); }

private:
    InputRecording recording_;
    std::string scriptPath_;
    StateOfTheGame state_;
};

}  // namespace core
