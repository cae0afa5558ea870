/*
 * Answers the game's host methods with lines on stdout and a file copy. saveToPictures() has
 * copyIntoFreshName() put the picture into picturesDir(), then announces the new path, or the
 * error when the returned path is empty.
 */
#include "platform/desktop/DesktopHostMethods.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Files.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxPictureNumber = 100000;

}  // namespace

void announce(const std::string& line) {
    std::printf("host: %s\n", line.c_str());
    // Flushed so the line appears at once even when stdout is a pipe or file and fully buffered.
    std::fflush(stdout);
}

void saveToPictures(const std::string& path) {
    std::string error;
    std::string saved = copyIntoFreshName(path, picturesDir(), error);
    announce(saved.empty() ? "picture not saved: " + error : "picture saved to " + saved);
}

void sharePicture(const std::string& path) { announce("share the picture " + path); }

std::string picturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return "Pictures";
}

std::string copyIntoFreshName(const std::string& source, const std::string& dir, std::string& error) {
    engine::FileBytes picture = engine::FileSystem::readFile(source);
    if (!picture.ok()) {
        error = source + ": " + picture.error;
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = dir + ": " + ec.message();
        return {};
    }
    // Written whole under a private name first; a hard link then claims the first free
    // public name, and fails rather than replace a file that is already there.
    std::string temp = dir + "/.bride-dress-up-" + std::to_string(::getpid()) + ".tmp";
    // The temporary file sits in the target folder because a hard link cannot cross file systems;
    // the process id keeps two running players apart.
    error = engine::FileSystem::writeFileAtomically(temp, picture.bytes);
    if (!error.empty()) return {};
    std::string claimed;
    std::error_code linkError;
    // With 1 and 2 taken, both links fail with file_exists and 3 is claimed; a different error
    // ends the search.
    for (int n = 1; n <= kMaxPictureNumber && claimed.empty(); ++n) {
        std::string candidate = dir + "/bride-dress-up-" + std::to_string(n) + ".png";
        fs::create_hard_link(temp, candidate, linkError);
        if (!linkError) claimed = candidate;
        else if (linkError != std::errc::file_exists) break;
    }
    // Removes only the private name; a claimed picture keeps its data through its own link.
    fs::remove(temp, ec);
    if (claimed.empty()) error = dir + ": " + (linkError ? linkError.message() : std::string("no free name"));
    return claimed;
}

}  // namespace desktop
