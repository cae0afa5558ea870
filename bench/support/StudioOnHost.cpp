#include "bench/support/StudioOnHost.h"

#include <string>
#include <string_view>

#include "apps/runner/GameHost.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/gfx/TextureCache.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"

namespace bench {

StudioOnHost::StudioOnHost(int width, int height) {
    game::resetGameState();
    host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({.width = width, .height = height}));
    host->launch(bride_entry_hook);
    host->step(1);
    host->director().replaceScene(DressUpScene::createScene(), 0);
    host->step(2);
}

std::map<engine::TextureId, engine::Image> atlasPagePixels(engine::Engine& engine) {
    std::map<engine::TextureId, engine::Image> pages;
    const engine::FileSystem& files = engine.files();
    engine::FileBytes index = files.readAsset("atlases.txt");
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        engine::FileBytes plist = files.readAsset(line);
        engine::AtlasParseResult atlas = engine::parseAtlasPlist(
            std::string_view(reinterpret_cast<const char*>(plist.bytes.data()), plist.bytes.size()));
        if (!atlas.ok()) continue;
        auto texture = engine.textures().get(atlas.textureFileName);
        if (!texture) continue;
        pages[texture->id()] = engine::decodePng(files.readAsset(atlas.textureFileName).bytes).image;
    }
    return pages;
}

}  // namespace bench
