// DesktopHostMethods: what a host method can do on a desktop, where there is no
// advertising, store, gallery app or share sheet.
//
// Usage: the player defines the game's host methods on its TableHostBridge with these as
// their bodies. The save copies the captured picture into the user's pictures folder under
// a name that never replaces an existing file.
// Does not: show advertisements, open a browser, or share through any service.
#pragma once

#include <string>


namespace desktop {

// What a host method can do on a desktop; the player binds the game's methods to these.
// Each prints one line on stdout saying what it did.
void announce(const std::string& line);
// Copies the picture at `path` into the pictures folder under a fresh name.
void saveToPictures(const std::string& path);
// There is no share sheet on a desktop: says where the picture is.
void sharePicture(const std::string& path);

// $XDG_PICTURES_DIR if set, else ~/Pictures (else ./Pictures when there is no home).
std::string picturesDir();

// Copies `source` into `dir` as "bride-dress-up-N.png" with the first N whose file does not
// exist yet; the copy appears whole or not at all. Returns the new path, or empty and sets
// `error`.
std::string copyIntoFreshName(const std::string& source, const std::string& dir, std::string& error);

}  // namespace desktop
