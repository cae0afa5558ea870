/*
 * Passes downloads and shares to the page's JavaScript, turning its int results into bool.
 */
#include "platform/web/WebPage.h"

#include "platform/web/WebJs.h"

namespace web {

bool downloadFile(const std::string& path, const std::string& downloadName) {
    return web_page_download(path.c_str(), downloadName.c_str()) != 0;
}

// The text crosses without its length, so it ends at the first zero byte.
void downloadText(const std::string& text, const std::string& downloadName, const std::string& mimeType) {
    web_page_download_text(text.c_str(), downloadName.c_str(), mimeType.c_str());
}

bool shareFile(const std::string& path, const std::string& fileName, const std::string& title) {
    return web_page_share(path.c_str(), fileName.c_str(), title.c_str()) != 0;
}

}  // namespace web
