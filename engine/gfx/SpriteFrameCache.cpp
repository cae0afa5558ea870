/*
 * Resolves picture names to rectangles on atlas pages, and reads plists only as lookups need them.
 * A lookup tries the frames already known and, on a miss, pulls in one more group of index
 * entries, until the name turns up or the index runs out. Loading a plist files the first frame of
 * each name in one map and later ones from other pages in a second, all pointing at name strings
 * the cache owns. Page groups then decide which copy counts as near a given page. Turning a found
 * frame into quad data uses no cache state, only where its page was placed.
 */
#include "engine/gfx/SpriteFrameCache.h"

#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/gfx/AtlasIndex.h"

namespace engine {
namespace {

// The page is named relative to its plist's folder.
std::string besidePlist(const std::string& plist, const std::string& texture) {
    std::size_t slash = plist.rfind('/');
    // "ui/a.plist" with "a.png" gives "ui/a.png"; a plist without a folder leaves the name as it
    // is.
    return slash == std::string::npos ? texture : plist.substr(0, slash + 1) + texture;
}

void logAtlas(const std::string& key, const std::string& line) { logDebugOnce("atlas:" + key, line); }

// Two triangles that share an edge fill one quad's corners (bottom-left, bottom-right,
// top-left, top-right: triangles 0 1 2 and 2 1 3) as: the first's other corner, the shared
// edge, the second's other corner. Returns false when they share no edge.
bool pairUp(const std::uint16_t* a, const std::uint16_t* b, std::uint16_t out[4]) {
    // Each edge of `a`, named by the corner it skips, is held against each edge of `b` in both
    // directions. With a = 5 6 7 and b = 7 6 8 the shared edge is 6-7, so out = 5 6 7 8, drawn as
    // 5 6 7 and 7 6 8.
    for (int skip = 0; skip < 3; ++skip) {
        std::uint16_t p = a[(skip + 1) % 3], q = a[(skip + 2) % 3];
        for (int other = 0; other < 3; ++other) {
            std::uint16_t r = b[(other + 1) % 3], s = b[(other + 2) % 3];
            if ((p == r && q == s) || (p == s && q == r)) {
                out[0] = a[skip];
                out[1] = p;
                out[2] = q;
                out[3] = b[other];
                return true;
            }
        }
    }
    // `out` is untouched here, so the caller's preset for a lone triangle survives.
    return false;
}

// The frame's triangles in quad slots, each corner in the picture's points with its texture
// coordinate on the page placed at (pageX, pageY) of a texture `width` x `height`.
std::shared_ptr<const FrameMesh> meshOn(const AtlasFrameEntry& e, const std::vector<AtlasMeshPoint>& points,
                                        const std::vector<std::uint16_t>& t, int pageX, int pageY, float width,
                                        float height) {
    // Null, not an empty mesh: a SpriteFrame takes null to mean its rectangle, or no opaque part.
    // Otherwise `t` must hold whole triples of indices into `points`.
    if (t.empty()) return nullptr;
    auto mesh = std::make_shared<FrameMesh>();
    auto corner = [&](std::uint16_t i) {
        const AtlasMeshPoint& p = points[i];
        // The point's y runs down from the picture's top, so it is flipped: 30 in a picture 100
        // tall becomes 70. u and v are texels on the page: u = 64 on a page at 512 in a texture
        // 1024 wide gives 0.5625.
        return MeshCorner{p.x, static_cast<float>(e.sourceHeight) - p.y,
                          {(static_cast<float>(pageX) + p.u) / width, (static_cast<float>(pageY) + p.v) / height}};
    };
    for (std::size_t i = 0; i < t.size(); i += 3) {
        std::uint16_t slot[4] = {t[i], t[i + 1], t[i + 2], t[i + 2]};  // alone: the second is empty
        // Only neighbours in the list are paired, which keeps the triangles' order. The extra step
        // of 3 skips the partner just used.
        if (i + 3 < t.size() && pairUp(&t[i], &t[i + 3], slot)) i += 3;
        for (std::uint16_t index : slot) mesh->corners.push_back(corner(index));
    }
    return mesh;
}

}  // namespace

void SpriteFrameCache::readIndexOnce() {
    if (indexRead_) return;
    // Set before reading, so a missing or unreadable index is not tried again on every lookup;
    // index_ then stays empty.
    indexRead_ = true;
    if (!files_.findAsset(kIndexName)) return;
    FileBytes index = files_.readAsset(kIndexName);
    if (!index.ok() || index.bytes.size() > kMaxIndexBytes) {
        logAtlas(kIndexName, std::string("atlas index \"") + kIndexName + "\" not read: " +
                                 (index.ok() ? "larger than " + std::to_string(kMaxIndexBytes) + " bytes" : index.error));
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    std::vector<AtlasIndexEntry> entries = parseAtlasIndex(text);
    if (entries.size() > kMaxAtlases) {
        logAtlas(kIndexName, std::string("atlas index \"") + kIndexName + "\" lists more than " +
                                 std::to_string(kMaxAtlases) + " atlases; the rest are ignored");
        entries.resize(kMaxAtlases);
    }
    index_ = std::move(entries);
}

bool SpriteFrameCache::loadNextGroup() {
    if (nextEntry_ >= index_.size()) return false;
    // Takes one entry, then those marked as joining it: for a, + b, c the first call loads a and
    // b, the second c. nextEntry_ moves on before the load, so a broken plist is not retried, and
    // the result is true even if nothing loaded, so that find() goes on to the next group.
    do {
        const AtlasIndexEntry& entry = index_[nextEntry_++];
        if (const std::string* page = load(entry.plist)) joinGroup(page, entry.joinsPrevious);
    } while (nextEntry_ < index_.size() && index_[nextEntry_].joinsPrevious);
    return true;
}

void SpriteFrameCache::joinGroup(const std::string* page, bool withPrevious) {
    if (groupOfPage_.count(*page)) return;  // two plists on one page: the first one's group
    // A joining mark with no group before it opens a group all the same.
    if (!withPrevious || groups_.empty()) groups_.emplace_back();
    groups_.back().push_back(page);
    // An index stays good when groups_ grows and moves its elements; a pointer would not.
    groupOfPage_[*page] = groups_.size() - 1;
}

// Pages added through addAtlas() alone have no group and give null. The result points into
// groups_, so it holds only until a later find() opens another group.
const std::vector<const std::string*>* SpriteFrameCache::pageGroup(const std::string& page) const {
    auto found = groupOfPage_.find(page);
    if (found == groupOfPage_.end() || groups_[found->second].size() < 2) return nullptr;
    return &groups_[found->second];
}

bool SpriteFrameCache::addAtlas(const std::string& plistName) { return load(plistName) != nullptr; }

const std::string* SpriteFrameCache::load(const std::string& plistName) {
    FileBytes file = files_.readAsset(plistName);
    AtlasParseResult atlas;
    if (file.ok())
        atlas = parseAtlasPlist(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    const std::string& why = file.ok() ? atlas.error : file.error;
    if (!why.empty()) {
        logAtlas(plistName, "atlas " + quotedForLog(plistName) + " not loaded: " + why);
        return nullptr;
    }
    names_.push_back(std::make_unique<std::string>(plistName));
    const std::string* atlasName = names_.back().get();
    names_.push_back(std::make_unique<std::string>(besidePlist(plistName, atlas.textureFileName)));
    const std::string* page = names_.back().get();
    std::size_t root = files_.findAssetRoot(plistName).value_or(0);
    for (AtlasFrameEntry& entry : atlas.frames) {
        auto [at, added] = frames_.try_emplace(entry.name);
        // Compared by text, since each load makes its own page string. The page pointer is set
        // here: every new entry is filled before the next one is looked up.
        if (!added && *at->second.page != *page) {
            // Two screens' pages may each carry a picture both show, so neither needs the other's.
            std::string name = entry.name;
            // The name is copied out first because `entry` is moved from in the same call.
            copies_.emplace(std::move(name), AtlasFrame{std::move(entry), page, atlasName, root});
            continue;
        }
        if (!added) {
            logAtlas(plistName + ":" + entry.name, "atlas " + quotedForLog(plistName) + ": frame " +
                                                       quotedForLog(entry.name) + " is also in " +
                                                       quotedForLog(*at->second.atlas) + ", which is used");
            continue;
        }
        at->second = AtlasFrame{std::move(entry), page, atlasName, root};
    }
    return page;
}

// Ends because each successful loadNextGroup() advances through the index. A hit stops the
// reading, so nearest() chooses only among copies in plists read so far. Returned pointers stay
// good as the maps grow, since their nodes do not move.
const AtlasFrame* SpriteFrameCache::find(const std::string& picture, const std::string* nearPage) {
    readIndexOnce();
    for (;;) {
        auto found = frames_.find(picture);
        if (found != frames_.end()) return nearest(found->second, nearPage);
        if (!loadNextGroup()) return nullptr;
    }
}

const AtlasFrame* SpriteFrameCache::nearest(const AtlasFrame& first, const std::string* nearPage) const {
    // The first frame wins if it is anywhere in the group, even when a copy lies on nearPage
    // itself.
    if (!nearPage || onePlace(*first.page, *nearPage)) return &first;
    auto [from, to] = copies_.equal_range(first.entry.name);
    for (auto copy = from; copy != to; ++copy)
        if (onePlace(*copy->second.page, *nearPage)) return &copy->second;
    return &first;
}

bool SpriteFrameCache::onePlace(const std::string& page, const std::string& other) const {
    if (page == other) return true;
    auto a = groupOfPage_.find(page), b = groupOfPage_.find(other);
    // Both pages must have a group before the indices are compared; two ungrouped pages are not
    // one place.
    return a != groupOfPage_.end() && b != groupOfPage_.end() && a->second == b->second;
}

SpriteFrame SpriteFrameCache::frameOn(const AtlasFrame& frame, const PagePlacement& placed) {
    SpriteFrame out;
    const Texture* page = placed.texture.get();
    if (!page) return out;  // the texture cache has said why
    const AtlasFrameEntry& e = frame.entry;
    const AtlasRect& r = e.region;
    // The region keeps the picture's upright size: 30 x 50 rotated covers 50 x 30 texels.
    int texelsWide = e.rotated ? r.height : r.width;
    int texelsTall = e.rotated ? r.width : r.height;
    // Measured against the page's part, not the whole texture, where the overrun could show a
    // neighbouring page's texels.
    if (r.x + texelsWide > placed.width || r.y + texelsTall > placed.height) {
        logAtlas(*frame.atlas + ":" + e.name, "atlas " + quotedForLog(*frame.atlas) + ": frame " +
                                                  quotedForLog(e.name) + " reaches outside its page " +
                                                  quotedForLog(*frame.page) + " (" +
                                                  std::to_string(placed.width) + "x" +
                                                  std::to_string(placed.height) + "); the loose picture is used");
        return out;
    }
    out.originalSize = {static_cast<float>(e.sourceWidth), static_cast<float>(e.sourceHeight)};
    // The offset runs from the picture's centre to the trimmed part's centre: 60 of 100 points
    // wide with offsetX 5 starts at 20 + 5 = 25.
    out.trimmed = {{(e.sourceWidth - r.width) / 2.0f + e.offsetX, (e.sourceHeight - r.height) / 2.0f + e.offsetY},
                   {static_cast<float>(r.width), static_cast<float>(r.height)}};
    const int x = placed.x + r.x, y = placed.y + r.y;
    float left = static_cast<float>(x) / static_cast<float>(page->width());
    float right = static_cast<float>(x + texelsWide) / static_cast<float>(page->width());
    float top = static_cast<float>(y) / static_cast<float>(page->height());
    float bottom = static_cast<float>(y + texelsTall) / static_cast<float>(page->height());
    // Corners bottom-left, bottom-right, top-left, top-right of the picture. Turned a quarter
    // clockwise, the picture's left edge lies along the region's top.
    const float upright[2][4] = {{left, right, left, right}, {bottom, bottom, top, top}};
    const float turned[2][4] = {{left, left, right, right}, {top, bottom, top, bottom}};
    const auto& uv = e.rotated ? turned : upright;
    for (int i = 0; i < 4; ++i) out.texCoord[i] = {uv[0][i], uv[1][i]};
    out.rotated = e.rotated;
    const float pageWidth = static_cast<float>(page->width()), pageHeight = static_cast<float>(page->height());
    // Mesh points carry their own page texels, so `rotated` plays no part here.
    out.mesh = meshOn(e, e.meshPoints, e.meshTriangles, placed.x, placed.y, pageWidth, pageHeight);
    out.opaque = meshOn(e, e.opaquePoints, e.opaqueTriangles, placed.x, placed.y, pageWidth, pageHeight);
    // The texture is what makes a frame count as non-empty, so the early returns above hand back
    // an empty one.
    out.texture = placed.texture;
    return out;
}

}  // namespace engine
