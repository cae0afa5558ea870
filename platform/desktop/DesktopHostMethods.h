// DesktopHostMethods: what the host activity's six static methods do on a desktop, where
// there is no advertising, store or gallery app.
//
// Usage: defineDesktopHostMethods(bridge, {writableDir, quit}) fills a TableHostBridge made
// for the game's host activity class. Each method prints one line on stdout saying what it
// did; the save copies the captured picture into the user's pictures folder under a name
// that never replaces an existing file; the back key on the title ends the game through
// `quit`.
// Does not: show advertisements, open a browser, or share through any service.
#pragma once

#include <functional>
#include <string>

#include "engine/host/TableHostBridge.h"

namespace desktop {

struct DesktopHostContext {
    std::string writableDir;      // where the game writes "Image_Save.png"
    std::function<void()> quit;   // ends the game cleanly
};

void defineDesktopHostMethods(engine::TableHostBridge& bridge, DesktopHostContext context);

// $XDG_PICTURES_DIR if set, else ~/Pictures (else ./Pictures when there is no home).
std::string picturesDir();

// Copies `source` into `dir` as "bride-dress-up-N.png" with the first N whose file does not
// exist yet; the copy appears whole or not at all. Returns the new path, or empty and sets
// `error`.
std::string copyIntoFreshName(const std::string& source, const std::string& dir, std::string& error);

}  // namespace desktop
