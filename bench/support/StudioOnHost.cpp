/*
 * Brings the game to its studio screen on a headless host and, if asked, dresses the bride through
 * the same taps a player would make. The constructor resets the state, launches, replaces the
 * scene and then works through the panel's two pages, stepping the host so that each change can
 * play out. Separately, atlasPagePixels rebuilds in memory the contents of the textures that hold
 * atlas pages, so a caller can look up texels by texture id.
 */
#include "bench/support/StudioOnHost.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "apps/runner/GameHost.h"
#include "engine/gfx/AtlasIndex.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/gfx/TextureCache.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"

namespace bench {

namespace {

// The panel's buttons, as a share of the screen (its rows are 225 of 1920 pixels apart).
constexpr float kButtonX = 984.0f / 1080.0f;
// The second row is at (448 + 225) / 1920 of the height, about pixel 359 on a screen 1024 high.
constexpr float kFirstRowY = 448.0f / 1920.0f, kRowStep = 225.0f / 1920.0f;
constexpr float kDownArrowY = 1738.0f / 1920.0f;

// Row r is tapped taps[r] times before the next row is touched, with 6 steps after each tap for
// the game to act on it. The rows are those of the page now showing, so the caller has to turn the
// page first.
void tapButtons(headless::HeadlessHost& host, int width, int height, const int* taps, std::size_t rows) {
    for (std::size_t row = 0; row < rows; ++row)
        for (int i = 0; i < taps[row]; ++i) {
            host.tap(kButtonX * static_cast<float>(width),
                     (kFirstRowY + kRowStep * static_cast<float>(row)) * static_cast<float>(height));
            host.step(6);
        }
}

}  // namespace

StudioOnHost::StudioOnHost(int width, int height, const StudioLook& look) {
    game::resetGameState();
    host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({.width = width, .height = height}));
    host->launch(bride_entry_hook);
    host->step(1);
    // Chosen after the reset and before the studio is created, so the new scene is built with the
    // bride already set.
    SELECTED_CHAR = look.bride;
    host->director().replaceScene(DressUpScene::createScene(), 0);
    host->step(2);
    bool dressed = false;
    for (int taps : look.firstPageTaps) dressed = dressed || taps > 0;
    for (int taps : look.secondPageTaps) dressed = dressed || taps > 0;
    // A look without taps stops here, which leaves the panel on its first page and skips the long
    // waits.
    if (!dressed) return;
    tapButtons(*host, width, height, look.firstPageTaps.data(), look.firstPageTaps.size());
    // The arrow is tapped even when the second page has no taps, so every dressed look ends on the
    // same page.
    host->tap(kButtonX * static_cast<float>(width), kDownArrowY * static_cast<float>(height));
    host->step(120);  // the panel slides to its second page
    tapButtons(*host, width, height, look.secondPageTaps.data(), look.secondPageTaps.size());
    host->step(300);  // the last sparkles die down
}

std::map<engine::TextureId, engine::Image> atlasPagePixels(engine::Engine& engine) {
    std::map<engine::TextureId, engine::Image> pages;
    const engine::FileSystem& files = engine.files();
    engine::FileBytes index = files.readAsset("atlases.txt");
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    for (const engine::AtlasIndexEntry& listed : engine::parseAtlasIndex(text)) {
        engine::FileBytes plist = files.readAsset(listed.plist);
        engine::AtlasParseResult atlas = engine::parseAtlasPlist(
            std::string_view(reinterpret_cast<const char*>(plist.bytes.data()), plist.bytes.size()));
        if (!atlas.ok()) continue;
        // A page may lie in a texture it shares with the scene's other pages.
        engine::PagePlacement placed = engine.textures().page(atlas.textureFileName);
        if (!placed.texture) continue;
        // The first page of a texture creates an empty picture here and sizes it below. Later
        // pages find it filled and add to it, since sizing it again would erase those already
        // copied.
        engine::Image& texels = pages[placed.texture->id()];
        if (texels.empty()) {
            texels.width = placed.texture->width();
            texels.height = placed.texture->height();
            texels.rgba.assign(static_cast<std::size_t>(texels.width) * static_cast<std::size_t>(texels.height) * 4, 0);
        }
        engine::Image page = engine::decodePng(files.readAsset(atlas.textureFileName).bytes).image;
        // Copies no more than both the decoded page and its place in the texture hold, so a page
        // larger than its place cannot spill into a neighbour.
        for (int y = 0; y < page.height && y < placed.height; ++y)
            std::memcpy(&texels.rgba[(static_cast<std::size_t>(placed.y + y) * static_cast<std::size_t>(texels.width) +
                                      static_cast<std::size_t>(placed.x)) * 4],
                        page.pixel(0, y), static_cast<std::size_t>(std::min(page.width, placed.width)) * 4);
    }
    return pages;
}

}  // namespace bench
