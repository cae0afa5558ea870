/*
 * Opens the file sink first and installs it only if it reports no error; otherwise the terminal
 * sink is installed even when not requested.
 */
#include "platform/desktop/DesktopLog.h"

namespace desktop {

DesktopLog::DesktopLog(const LogPlaces& places) {
    bool terminal = places.terminal;
    if (!places.file.empty()) {
        file_ = std::make_unique<core::FileLogSink>(places.file);
        error_ = file_->error();
        if (error_.empty()) fileInstalled_.emplace(*file_);
        else terminal = true;
    }
    if (terminal) consoleInstalled_.emplace(console_);
}

}  // namespace desktop
