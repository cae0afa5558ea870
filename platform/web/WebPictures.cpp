#include "platform/web/WebPictures.h"

#include "engine/base/Files.h"
#include "engine/gfx/AtlasIndex.h"
#include "platform/web/WebJs.h"

namespace web {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string textOf(const engine::FileBytes& file) { return {file.bytes.begin(), file.bytes.end()}; }

// The page a sprite-sheet plist names, found by its key rather than by parsing the whole
// file: the studio's plist, meshes and all, takes about 30 ms to parse here, and the engine
// parses it properly at the launch anyway. Empty when the key is not found as the atlas
// tool writes it; that page is then decoded before the launch - slower, never wrong.
std::string textureFileNameIn(const std::string& plist) {
    const std::string key = "<key>textureFileName</key>", open = "<string>", close = "</string>";
    std::size_t at = plist.find(key);
    if (at == std::string::npos) return {};
    at = plist.find_first_not_of(" \t\r\n", at + key.size());
    if (at == std::string::npos || plist.compare(at, open.size(), open) != 0) return {};
    at += open.size();
    std::size_t end = plist.find(close, at);
    if (end == std::string::npos) return {};
    std::string name = plist.substr(at, end - at);
    return name.find_first_of("<>&") == std::string::npos ? name : std::string{};
}

// The page is named relative to its plist's folder, as the engine names it.
std::string pageName(const std::string& plist, const std::string& textureFileName) {
    std::size_t slash = plist.rfind('/');
    return slash == std::string::npos ? textureFileName : plist.substr(0, slash + 1) + textureFileName;
}

}  // namespace

std::vector<std::string> laterPages(const std::vector<std::string>& assetRoots) {
    engine::FileSystem files;
    for (const std::string& root : assetRoots) files.addAssetRoot(root);
    engine::FileBytes index = files.readAsset("atlases.txt");
    if (!index.ok()) return {};
    std::vector<std::string> pages;
    std::vector<engine::AtlasIndexEntry> entries = engine::parseAtlasIndex(textOf(index));
    bool inFirstGroup = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        inFirstGroup = inFirstGroup && (i == 0 || entries[i].joinsPrevious);
        if (inFirstGroup) continue;
        engine::FileBytes plist = files.readAsset(entries[i].plist);
        if (!plist.ok()) continue;  // the engine says why when it loads the index
        std::string page = textureFileNameIn(textOf(plist));
        if (!page.empty()) pages.push_back(pageName(entries[i].plist, page));
    }
    return pages;
}

void WebPictures::decode(const std::vector<std::string>& assetRoots) {
    started_ = true;
    web_pictures_decode(joinLines(assetRoots).c_str(), joinLines(laterPages(assetRoots)).c_str());
}

void WebPictures::start() {
    if (!started_ && roots_) decode(roots_());
}

std::optional<engine::ImageSize> WebPictures::size(const std::string& picture) {
    start();
    int size[2] = {0, 0};
    if (!web_pictures_size(picture.c_str(), size)) return std::nullopt;
    return engine::ImageSize{size[0], size[1]};
}

bool WebPictures::ready(const std::string& picture) { return web_pictures_ready(picture.c_str()) != 0; }

std::string WebPictures::write(const std::string& picture, int x, int y) {
    if (web_pictures_write(picture.c_str(), x, y)) return {};
    return "the browser's texSubImage2D refused it";
}

}  // namespace web
