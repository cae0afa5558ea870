// SpriteFrameCache: which atlas page holds a picture, and where on it.
//
// Usage: TextureCache owns one and asks it first in TextureCache::frame(name):
//     if (const AtlasFrame* f = atlases.find("dressup_hair_03.png"))
//         SpriteFrame frame = SpriteFrameCache::frameOn(*f, pageTexture);  // empty if it does not fit
// On the first find() it reads the index (`atlases.txt` in the assets: one plist name a
// line, `#` starts a comment), then the plists it lists in order, one group (below) at a
// time, only as far as a picture asked for needs: a first screen whose pictures lie on the
// first group's pages parses none of the others (a large studio plist, meshes and all, is a
// good part of a launch). A name no atlas has reads them all. A name twice on one page keeps
// its first frame (the second is logged when its atlas is read). A name on several pages is
// a copy a screen has on its own pages: find(name, nearPage) gives the frame on nearPage or
// a page of its group where there is one (the page the previous picture came from: a
// screen's pictures are asked for together), else the first. A frame someone adds to a
// plist by hand is found like any other.
// A line `+ name.plist` puts that atlas's page in one group with the page of the atlas
// listed above it: pages a scene shows together, which TextureCache lays side by side in
// one texture where the device takes one that large (one texture, one draw). A group is
// only a hint: each page still loads alone where it must.
// Asset roots keep their order: a loose picture in a root before the atlas's own root wins
// over the atlas frame (TextureCache checks `root`), so a root can still patch one picture.
// A missing or broken plist is logged once by name and ignored - its pictures then load
// from their loose files. No index means no atlases, which is not an error. Counts read
// from the index are bounded like those in the plists.
// Does not: load textures (TextureCache does, by the page's file name) or watch files.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/AtlasIndex.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine {

class FileSystem;

// Where a page's texels are: the whole of `texture`, or a part of it shared with other pages.
struct PagePlacement {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;  // texels, y down from the texture's top row
};

struct AtlasFrame {
    AtlasFrameEntry entry;
    const std::string* page = nullptr;   // the page texture's asset name
    const std::string* atlas = nullptr;  // the plist it came from, for messages
    std::size_t root = 0;                // index of the asset root the plist was found in
};

class SpriteFrameCache {
public:
    static constexpr const char* kIndexName = "atlases.txt";
    static constexpr std::size_t kMaxIndexBytes = 64 * 1024;
    static constexpr std::size_t kMaxAtlases = 256;

    explicit SpriteFrameCache(const FileSystem& files) : files_(files) {}

    // The atlas frame of `picture`, or null when no atlas has it.
    // Of the picture's copies on several pages, the one on `nearPage` or its group if any.
    const AtlasFrame* find(const std::string& picture, const std::string* nearPage = nullptr);
    // Adds one plist's frames now (the index is still read on the first find()). Returns
    // false, logged once, when the plist is missing or broken.
    bool addAtlas(const std::string& plistName);
    std::size_t frameCount() const { return frames_.size(); }

    // The page names grouped with `page` (it among them, in index order), or null when the
    // page is alone.
    const std::vector<const std::string*>* pageGroup(const std::string& page) const;

    // The frame's quad data on its page, where the page lies in `placed.texture`; empty (and
    // logged once) when the texture is missing or the frame reaches outside the page.
    static SpriteFrame frameOn(const AtlasFrame& frame, const PagePlacement& placed);

private:
    void readIndexOnce();
    bool loadNextGroup();  // false when the index has no atlas left to read
    const std::string* load(const std::string& plistName);  // the page's name, or null
    void joinGroup(const std::string* page, bool withPrevious);
    const AtlasFrame* nearest(const AtlasFrame& first, const std::string* nearPage) const;
    bool onePlace(const std::string& page, const std::string& other) const;  // one page or one group

    const FileSystem& files_;
    bool indexRead_ = false;
    std::vector<AtlasIndexEntry> index_;
    std::size_t nextEntry_ = 0;  // the first entry of index_ not read yet
    // Node-based so the names stay put while frames point at them.
    std::vector<std::unique_ptr<std::string>> names_;
    std::unordered_map<std::string, AtlasFrame> frames_;
    std::unordered_multimap<std::string, AtlasFrame> copies_;  // later frames of a name, on other pages
    std::vector<std::vector<const std::string*>> groups_;
    std::unordered_map<std::string, std::size_t> groupOfPage_;
};

}  // namespace engine
