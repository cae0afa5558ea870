// WebPage: what a web page can do with a file the game wrote - hand it to the person as a
// download, or through the system's share sheet (the Web Share API) where the browser
// offers to share pictures, else as a download - and with text the host made (a
// recording), as a download.
//
// Usage: web::downloadFile("/writable/Image_Save.png", "bride-dress-up-1.png");
//        web::downloadText(script, "recording-1.txt", "text/plain");
// The file calls read the file at once, so a later write does not change what is handed
// over, and return false only when the file cannot be read; how a share ends (shared,
// cancelled, or downloaded instead) is logged when the browser says so.
// Does not: write files, or choose names (the caller does).
#pragma once

#include <string>

namespace web {

bool downloadFile(const std::string& path, const std::string& downloadName);
void downloadText(const std::string& text, const std::string& downloadName, const std::string& mimeType);
bool shareFile(const std::string& path, const std::string& fileName, const std::string& title);

}  // namespace web
