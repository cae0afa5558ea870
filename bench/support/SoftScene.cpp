/*
 * Lays out one set of pictures twice, as sprites of an engine scene and as quads for the floor, so
 * that both draw the same layout. The constructor does it all in order: start the host, read the
 * atlas, restore the untrimmed pictures, pack them on one page, scatter the sprites, then copy
 * each sprite's world transform into a floor quad. The engine's scene and the floor's target are
 * settled last. If the atlas cannot be used, floor.error is set and the constructor returns early,
 * with the host running but no sprites or target filled in.
 */
#include "bench/support/SoftScene.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "apps/runner/GameHost.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"

namespace bench {
namespace {

constexpr const char* kPlist = "soft.plist";
constexpr int kBorder = 2;        // texels around each picture on the floor's page, as the packer leaves
constexpr int kPageWidth = 1024;
constexpr int kLayers = 1;        // each picture placed this many times

// The untrimmed picture of an atlas frame: its trimmed texels where the packer took them
// from, transparent around them.
engine::Image untrimmed(const engine::AtlasFrameEntry& f, const engine::Image& page) {
    engine::Image out;
    out.width = f.sourceWidth;
    out.height = f.sourceHeight;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    const int w = f.region.width, h = f.region.height;
    // The offset moves the trimmed part's centre from the picture's centre, and the 0.5 rounds to
    // the nearest texel. A part 6 wide in a picture 10 wide with offset 1 starts at 2 + 1 = 3.
    const int left = static_cast<int>((f.sourceWidth - w) / 2.0f + f.offsetX + 0.5f);
    // Offsets count upwards but rows count downwards, so this one is subtracted: 6 of 10 rows with
    // offset 1 start at row 1. The part must lie within the picture, as the rows below are copied
    // unchecked.
    const int top = static_cast<int>((f.sourceHeight - h) / 2.0f - f.offsetY + 0.5f);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(out.width) +
                               static_cast<std::size_t>(left)) * 4],
                    page.pixel(f.region.x, f.region.y + y), static_cast<std::size_t>(w) * 4);
    return out;
}

struct Placed {
    int x, y;  // top-left texel on the floor's page
};

// Shelves across a page kPageWidth wide; the page's height the next power of two.
std::vector<Placed> shelve(const std::vector<engine::Image>& pictures, engine::Image& page) {
    std::vector<Placed> at;
    int x = 0, y = 0, shelf = 0;
    for (const engine::Image& p : pictures) {
        int w = p.width + 2 * kBorder, h = p.height + 2 * kBorder;
        // Starts a new shelf below the tallest picture of the last one. Pictures 300 wide take 304
        // each, so three fill 912 texels and the fourth goes to the next shelf.
        if (x + w > kPageWidth) x = 0, y += shelf, shelf = 0;
        // The position skips the border, so texture coordinates made from it cover the picture
        // alone.
        at.push_back({x + kBorder, y + kBorder});
        x += w;
        shelf = std::max(shelf, h);
    }
    // The height is known only once everything is placed, so the texels are copied in a second
    // pass. Shelves ending at 700 make a page 1024 high.
    int height = 64;
    while (height < y + shelf) height *= 2;
    page.width = kPageWidth;
    page.height = height;
    // Zeroed texels keep the borders and unused space transparent, so filtering at a picture's
    // edge does not pick up its neighbour.
    page.rgba.assign(static_cast<std::size_t>(kPageWidth) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (int row = 0; row < pictures[i].height; ++row)
            std::memcpy(&page.rgba[(static_cast<std::size_t>(at[i].y + row) * kPageWidth + static_cast<std::size_t>(at[i].x)) * 4],
                        pictures[i].pixel(0, row), static_cast<std::size_t>(pictures[i].width) * 4);
    return at;
}

}  // namespace

SoftScene::SoftScene(int width, int height) {
    game::resetGameState();
    host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({.width = width, .height = height}));
    host->launch(bride_entry_hook);  // for a running engine; the game's scene is replaced below
    host->step(1);
    engine::Engine& engine = host->engine();
    engine.files().addAssetRoot(BRIDE_BENCH_DATA "/soft");
    engine::FileBytes plist = engine.files().readAsset(kPlist);
    engine::AtlasParseResult atlas = engine::parseAtlasPlist(
        std::string_view(reinterpret_cast<const char*>(plist.bytes.data()), plist.bytes.size()));
    // The engine needs the atlas registered so that sprites can be created by frame name below;
    // the parsed copy serves the floor.
    if (!atlas.ok() || !engine.textures().atlases().addAtlas(kPlist)) {
        floor.error = "bench/data/soft/soft.plist cannot be read: " + atlas.error;
        return;
    }
    // The floor needs the texels in memory, so the page is decoded here apart from the engine's
    // texture.
    engine::Image page = engine::decodePng(engine.files().readAsset(atlas.textureFileName).bytes).image;
    std::vector<engine::Image> pictures;
    for (const engine::AtlasFrameEntry& f : atlas.frames) {
        // untrimmed() copies rows straight across and would give a turned frame the wrong shape.
        if (f.rotated) {
            floor.error = f.name + " lies on its side; the floor's page takes upright pictures only";
            return;
        }
        pictures.push_back(untrimmed(f, page));
    }
    std::vector<Placed> at = shelve(pictures, floor.atlas);

    // Overlapping, scattered over the visible area, each picture at a scale of its own.
    auto scene = std::make_unique<engine::Scene>();
    const engine::Size visible = host->director().visibleSize();
    // The fixed seed gives the same layout on each run of a build, so measurements can be
    // compared.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> across(0.0f, 1.0f), scale(1.2f, 2.2f);
    std::vector<engine::Sprite*> placed;
    std::vector<std::size_t> pictureOf;
    for (int layer = 0; layer < kLayers; ++layer)
        for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
            auto sprite = engine::Sprite::create(atlas.frames[i].name);
            sprite->setPosition(across(random) * visible.width, across(random) * visible.height);
            sprite->setScale(scale(random));
            // The scene takes ownership; the plain pointers kept here are used while it is still
            // alive.
            placed.push_back(scene->addChild(std::move(sprite)));
            pictureOf.push_back(i);
        }
    scene->setContentSize(visible);
    for (std::size_t s = 0; s < placed.size(); ++s) {
        // Read after position and scale are set, so the floor gets the very transform the node
        // has.
        const engine::Affine t = placed[s]->nodeToWorld();
        const engine::Image& p = pictures[pictureOf[s]];
        const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
        const float W = static_cast<float>(floor.atlas.width), H = static_cast<float>(floor.atlas.height);
        const float u0 = static_cast<float>(at[pictureOf[s]].x) / W, u1 = (static_cast<float>(at[pictureOf[s]].x) + w) / W;
        const float v0 = static_cast<float>(at[pictureOf[s]].y) / H, v1 = (static_cast<float>(at[pictureOf[s]].y) + h) / H;
        FloorSprite f{};
        f.x = t.tx;
        f.y = t.ty;
        // The transform's columns scaled by the picture's size are the quad's edges: with a = 1.5,
        // b = 0 and w = 100 the bottom edge is (150, 0).
        f.ax = t.a * w;
        f.ay = t.b * w;
        f.bx = t.c * h;
        f.by = t.d * h;
        // Bottom-left, bottom-right, top-left, top-right; v = 0 is the page's top row.
        const float u[4] = {u0, u1, u0, u1}, v[4] = {v1, v1, v0, v0};
        std::copy(u, u + 4, f.u);
        std::copy(v, v + 4, f.v);
        f.r = f.g = f.b = f.a = 255;
        floor.sprites.push_back(f);
    }
    // One run from sprite 0 with texture 0, the floor's own page, so all the sprites go in one
    // draw.
    floor.runs.push_back({0, 0});
    sprites = static_cast<int>(placed.size());
    host->director().replaceScene(std::move(scene), 0);
    host->step(2);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);  // the host's frame, as the engine left it bound
    // The frame and view are in pixels, while the projection has the visible size in points, the
    // unit of the floor's quads.
    target = {.framebuffer = static_cast<unsigned>(framebuffer),
              .frame = {0, 0, width, height},
              .view = host->director().view()->viewport(),
              .projectionWidth = visible.width,
              .projectionHeight = visible.height};
}

}  // namespace bench
