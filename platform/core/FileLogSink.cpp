/*
 * The constructor opens the file or records why it could not, and each line call then writes and
 * flushes one line, or does nothing without a file.
 */
#include "platform/core/FileLogSink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace core {

FileLogSink::FileLogSink(const std::string& path) : path_(path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Still clear when the path has no folder part or the folder already exists.
    if (ec) {
        error_ = "cannot make the folder " + folder.string() + " (" + ec.message() + ")";
        return;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error_ = "cannot write " + path + " (" + std::strerror(errno) + ")";
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::debugLine(std::string_view line) {
    if (!file_) return;
    std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Hands the line to the system now; left in stdio's buffer, it would be lost if the process
    // were killed.
    std::fflush(file_);
}

void FileLogSink::systemLine(std::string_view tag, std::string_view text) {
    if (!file_) return;
    std::fprintf(file_, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                 text.data());
    std::fflush(file_);
}

}  // namespace core
