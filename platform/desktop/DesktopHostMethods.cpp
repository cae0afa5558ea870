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

std::string capturedPicture(const std::string& writableDir) { return writableDir + "/Image_Save.png"; }

void saveToPictures(const std::string& writableDir) {
    std::string source = capturedPicture(writableDir);
    std::string error;
    std::string saved = copyIntoFreshName(source, picturesDir(), error);
    if (saved.empty())
        std::printf("host: picture not saved: %s\n", error.c_str());
    else
        std::printf("host: picture saved to %s\n", saved.c_str());
    std::fflush(stdout);
}

void say(const char* line) {
    std::printf("host: %s\n", line);
    std::fflush(stdout);
}

}  // namespace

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
    error = engine::FileSystem::writeFileAtomically(temp, picture.bytes);
    if (!error.empty()) return {};
    std::string claimed;
    std::error_code linkError;
    for (int n = 1; n <= kMaxPictureNumber && claimed.empty(); ++n) {
        std::string candidate = dir + "/bride-dress-up-" + std::to_string(n) + ".png";
        fs::create_hard_link(temp, candidate, linkError);
        if (!linkError) claimed = candidate;
        else if (linkError != std::errc::file_exists) break;
    }
    fs::remove(temp, ec);
    if (claimed.empty()) error = dir + ": " + (linkError ? linkError.message() : std::string("no free name"));
    return claimed;
}

void defineDesktopHostMethods(engine::TableHostBridge& bridge, DesktopHostContext context) {
    bridge.define("showInterstitial", "()V", [](const engine::HostArgs&) { say("a full-screen ad would show now"); });
    bridge.define("OpenMoreGame", "()V", [](const engine::HostArgs&) { say("more games would open now"); });
    bridge.define("openRateGame", "()V", [](const engine::HostArgs&) { say("the store's rating page would open now"); });
    bridge.define("SaveImageAndroidJNI", "(Z)V",
                  [dir = context.writableDir](const engine::HostArgs&) { saveToPictures(dir); });
    bridge.define("shareGame", "(Z)V", [dir = context.writableDir](const engine::HostArgs&) {
        std::printf("host: share the picture %s\n", capturedPicture(dir).c_str());
        std::fflush(stdout);
    });
    bridge.define("BackButtonClicked", "()V", [quit = context.quit](const engine::HostArgs&) {
        say("back on the title: the game ends");
        if (quit) quit();
    });
}

}  // namespace desktop
