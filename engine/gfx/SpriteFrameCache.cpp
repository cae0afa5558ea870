#include "engine/gfx/SpriteFrameCache.h"

#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::string_view trimmed(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The page is named relative to its plist's folder.
std::string besidePlist(const std::string& plist, const std::string& texture) {
    std::size_t slash = plist.rfind('/');
    return slash == std::string::npos ? texture : plist.substr(0, slash + 1) + texture;
}

void logAtlas(const std::string& key, const std::string& line) { logDebugOnce("atlas:" + key, line); }

}  // namespace

void SpriteFrameCache::readIndexOnce() {
    if (indexRead_) return;
    indexRead_ = true;
    if (!files_.findAsset(kIndexName)) return;
    FileBytes index = files_.readAsset(kIndexName);
    if (!index.ok() || index.bytes.size() > kMaxIndexBytes) {
        logAtlas(kIndexName, std::string("atlas index \"") + kIndexName + "\" not read: " +
                                 (index.ok() ? "larger than " + std::to_string(kMaxIndexBytes) + " bytes" : index.error));
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    std::size_t listed = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (++listed > kMaxAtlases) {
            logAtlas(kIndexName, std::string("atlas index \"") + kIndexName + "\" lists more than " +
                                     std::to_string(kMaxAtlases) + " atlases; the rest are ignored");
            return;
        }
        addAtlas(std::string(line));
    }
}

bool SpriteFrameCache::addAtlas(const std::string& plistName) {
    FileBytes file = files_.readAsset(plistName);
    AtlasParseResult atlas;
    if (file.ok())
        atlas = parseAtlasPlist(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    const std::string& why = file.ok() ? atlas.error : file.error;
    if (!why.empty()) {
        logAtlas(plistName, "atlas \"" + plistName + "\" not loaded: " + why);
        return false;
    }
    names_.push_back(std::make_unique<std::string>(plistName));
    const std::string* atlasName = names_.back().get();
    names_.push_back(std::make_unique<std::string>(besidePlist(plistName, atlas.textureFileName)));
    const std::string* page = names_.back().get();
    std::size_t root = files_.findAssetRoot(plistName).value_or(0);
    for (AtlasFrameEntry& entry : atlas.frames) {
        auto [at, added] = frames_.try_emplace(entry.name);
        if (!added) {
            logAtlas(plistName + ":" + entry.name, "atlas \"" + plistName + "\": frame \"" + entry.name +
                                                       "\" is also in \"" + *at->second.atlas + "\", which is used");
            continue;
        }
        at->second = AtlasFrame{std::move(entry), page, atlasName, root};
    }
    return true;
}

const AtlasFrame* SpriteFrameCache::find(const std::string& picture) {
    readIndexOnce();
    auto found = frames_.find(picture);
    return found == frames_.end() ? nullptr : &found->second;
}

SpriteFrame SpriteFrameCache::frameOn(const AtlasFrame& frame, std::shared_ptr<Texture> page) {
    SpriteFrame out;
    if (!page) return out;  // the texture cache has said why
    const AtlasFrameEntry& e = frame.entry;
    const AtlasRect& r = e.region;
    int texelsWide = e.rotated ? r.height : r.width;
    int texelsTall = e.rotated ? r.width : r.height;
    if (r.x + texelsWide > page->width() || r.y + texelsTall > page->height()) {
        logAtlas(*frame.atlas + ":" + e.name, "atlas \"" + *frame.atlas + "\": frame \"" + e.name +
                                                  "\" reaches outside its page \"" + *frame.page + "\" (" +
                                                  std::to_string(page->width()) + "x" +
                                                  std::to_string(page->height()) + "); the loose picture is used");
        return out;
    }
    out.originalSize = {static_cast<float>(e.sourceWidth), static_cast<float>(e.sourceHeight)};
    out.trimmed = {{(e.sourceWidth - r.width) / 2.0f + e.offsetX, (e.sourceHeight - r.height) / 2.0f + e.offsetY},
                   {static_cast<float>(r.width), static_cast<float>(r.height)}};
    float left = static_cast<float>(r.x) / static_cast<float>(page->width());
    float right = static_cast<float>(r.x + texelsWide) / static_cast<float>(page->width());
    float top = static_cast<float>(r.y) / static_cast<float>(page->height());
    float bottom = static_cast<float>(r.y + texelsTall) / static_cast<float>(page->height());
    // Corners bottom-left, bottom-right, top-left, top-right of the picture. Turned a quarter
    // clockwise, the picture's left edge lies along the region's top.
    const float upright[2][4] = {{left, right, left, right}, {bottom, bottom, top, top}};
    const float turned[2][4] = {{left, left, right, right}, {top, bottom, top, bottom}};
    const auto& uv = e.rotated ? turned : upright;
    for (int i = 0; i < 4; ++i) out.texCoord[i] = {uv[0][i], uv[1][i]};
    out.rotated = e.rotated;
    out.texture = std::move(page);
    return out;
}

}  // namespace engine
