// Every frame of the shipped atlases draws the pixels of its loose picture: each picture is
// drawn magnified at a fractional position over grey, once from its atlas frame and once from
// its own file, and the two renders differ only by rounding in the texture filter. A wrong
// offset, a trim that cuts pixels or a missing extrusion (a neighbour bleeding in at an edge)
// shows up as whole rows of wrong pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"
#include "engine/gfx/AtlasIndex.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// What texture-coordinate rounding moves, measured: a channel by at most 2, on under 1% of
// the pixels along some edges for a page alone in its texture, on up to 2% for a page in a
// texture 3072 wide that it shares (texel edges there are no exact binary fractions) and on
// up to 3.4% for a picture lying on its side (its texture coordinates step along the other
// screen axis, so the filter rounds elsewhere). The bounds leave room and stay far below
// what a misplaced frame does.
constexpr int kRoundingChannel = 3;
constexpr double kMostPixelsTouched = 0.04;
constexpr float kScale = 1.5f;
constexpr int kCanvasWidth = 1200, kCanvasHeight = 1600;  // a 768 x 1024 backdrop, magnified

std::vector<std::string> atlasFrameNames() {
    engine::FileSystem files;
    files.addAssetRoot(headless::defaultAssetRoot());
    std::vector<std::string> names;
    engine::FileBytes index = files.readAsset("atlases.txt");
    EXPECT_TRUE(index.ok()) << index.error;
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    for (const engine::AtlasIndexEntry& listed : engine::parseAtlasIndex(text)) {
        const std::string& line = listed.plist;
        engine::FileBytes plist = files.readAsset(line);
        engine::AtlasParseResult atlas = engine::parseAtlasPlist(
            std::string_view(reinterpret_cast<const char*>(plist.bytes.data()), plist.bytes.size()));
        EXPECT_TRUE(atlas.ok()) << line << ": " << atlas.error;
        for (const auto& f : atlas.frames) names.push_back(f.name);
    }
    return names;
}

engine::Image render(engine::Renderer& r, const engine::SpriteFrame& frame, int width, int height) {
    r.bindTarget(0);
    r.setViewport({0, 0, kCanvasWidth, kCanvasHeight});
    r.setProjection(kCanvasWidth, kCanvasHeight);
    r.clear({0.5f, 0.5f, 0.5f, 1});
    engine::Affine at = engine::Affine::translation(3.3f, 5.7f) * engine::Affine::scaling(kScale, kScale);
    engine::writeFrameQuad(r.appendQuad(frame.texture->id(), engine::BlendMode{}), at, frame, 255);
    return r.readPixels(0, 0, width, height);
}

// As a sprite draws it: the frame's mesh where it has one.
engine::Image renderAsSprite(engine::Renderer& r, const engine::SpriteFrame& frame, int width, int height) {
    r.bindTarget(0);
    r.setViewport({0, 0, kCanvasWidth, kCanvasHeight});
    r.setProjection(kCanvasWidth, kCanvasHeight);
    r.clear({0.5f, 0.5f, 0.5f, 1});
    engine::Affine at = engine::Affine::translation(3.3f, 5.7f) * engine::Affine::scaling(kScale, kScale);
    engine::drawFrame(r, at, frame, 255);
    return r.readPixels(0, 0, width, height);
}

struct Difference {
    int worst = 0;
    std::size_t touched = 0;
    double share = 0;  // of the pixels
};

Difference compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int here = 0;
        for (std::size_t c = 0; c < 3; ++c)
            here = std::max(here, std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])));
        d.touched += here > 0;
        d.worst = std::max(d.worst, here);
    }
    d.share = static_cast<double>(d.touched) / static_cast<double>(a.rgba.size() / 4);
    return d;
}

}  // namespace

// A mesh leaves out only fragments that sample alpha 0, so it shows what the frame's quad
// shows, and so what the loose picture shows, within the same rounding (its triangles
// interpolate texture coordinates along other edges: a channel by up to 2 on some pixels
// was measured). Most frames of the
// game have one (a picture whose hull is nearly its rectangle keeps the quad).
TEST(AtlasFrames, EveryMeshDrawsWhatItsQuadAndItsLoosePictureDraw) {
    headless::HeadlessHost host({.width = kCanvasWidth, .height = kCanvasHeight});
    host.launch(nullptr);
    ASSERT_TRUE(host.error().empty()) << host.error();
    engine::TextureCache& textures = host.engine().textures();
    engine::Renderer& renderer = host.engine().renderer();
    std::vector<std::string> names = atlasFrameNames();
    std::size_t meshes = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::SpriteFrame atlased = textures.frame(name);
        ASSERT_TRUE(atlased);
        if (!atlased.mesh) continue;
        ++meshes;
        engine::SpriteFrame loose = engine::SpriteFrame::whole(textures.get(name));
        int width = static_cast<int>(atlased.originalSize.width * kScale) + 8;
        int height = static_cast<int>(atlased.originalSize.height * kScale) + 8;
        engine::Image meshed = renderAsSprite(renderer, atlased, width, height);
        engine::Image quad = render(renderer, atlased, width, height);
        engine::Image whole = render(renderer, loose, width, height);
        Difference fromQuad = compare(meshed, quad), fromLoose = compare(meshed, whole);
        EXPECT_LE(fromQuad.worst, kRoundingChannel) << fromQuad.touched << " pixels differ from the quad's";
        EXPECT_LE(fromLoose.worst, kRoundingChannel);
        EXPECT_LE(fromLoose.share, kMostPixelsTouched) << fromLoose.touched << " pixels differ";
    }
    EXPECT_GE(meshes * 2, names.size()) << "only " << meshes << " of " << names.size() << " frames have a mesh";
}

TEST(AtlasFrames, EveryFrameDrawsItsLoosePicture) {
    headless::HeadlessHost host({.width = kCanvasWidth, .height = kCanvasHeight});
    host.launch(nullptr);  // an engine and a view, no game
    ASSERT_TRUE(host.error().empty()) << host.error();
    engine::TextureCache& textures = host.engine().textures();
    engine::Renderer& renderer = host.engine().renderer();
    std::vector<std::string> names = atlasFrameNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::SpriteFrame atlased = textures.frame(name);
        engine::SpriteFrame loose = engine::SpriteFrame::whole(textures.get(name));
        ASSERT_TRUE(atlased && loose);
        ASSERT_NE(atlased.texture, loose.texture) << "not drawn from an atlas";
        ASSERT_EQ(atlased.originalSize, loose.originalSize);
        int width = static_cast<int>(loose.originalSize.width * kScale) + 8;
        int height = static_cast<int>(loose.originalSize.height * kScale) + 8;
        engine::Image a = render(renderer, atlased, width, height);
        engine::Image b = render(renderer, loose, width, height);
        std::size_t touched = 0;
        int worst = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
            int here = 0;
            for (std::size_t c = 0; c < 3; ++c)
                here = std::max(here, std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])));
            touched += here > 0;
            worst = std::max(worst, here);
        }
        EXPECT_LE(worst, kRoundingChannel);
        EXPECT_LE(static_cast<double>(touched) / static_cast<double>(a.rgba.size() / 4), kMostPixelsTouched)
            << touched << " pixels differ";
    }
}

// What someone editing the shipped title atlas might add: a second name for the star button's
// texels, typed with its own key order and spacing, no rotated key and no colour rect.
TEST(AtlasFrames, AFrameAddedByHandLoadsLikeAGeneratedOne) {
    namespace fs = std::filesystem;
    const fs::path edited = fs::temp_directory_path() / ("hand-atlas-" + std::to_string(::getpid()));
    fs::create_directories(edited);
    const std::string shipped = headless::defaultAssetRoot();
    std::stringstream text;
    text << std::ifstream(shipped + "/atlas_title_0.plist").rdbuf();
    std::string plist = text.str();
    engine::AtlasParseResult parsed = engine::parseAtlasPlist(plist);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    auto star = std::find_if(parsed.frames.begin(), parsed.frames.end(), [](const auto& f) { return f.name == "star.png"; });
    ASSERT_NE(star, parsed.frames.end());
    auto number = [](float v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    std::string hand = "<key>hand_star.png</key>\n<dict>\n  <key>sourceSize</key> <string>{ " +
                       std::to_string(star->sourceWidth) + ", " + std::to_string(star->sourceHeight) +
                       " }</string>\n  <key>offset</key> <string>{" + number(star->offsetX) + "," +
                       number(star->offsetY) + "}</string>\n  <key>frame</key> <string>{{" +
                       std::to_string(star->region.x) + "," + std::to_string(star->region.y) + "},{" +
                       std::to_string(star->region.width) + "," + std::to_string(star->region.height) +
                       "}}</string>\n</dict>\n";
    std::size_t frames = plist.find("<dict>", plist.find("<key>frames</key>"));
    ASSERT_NE(frames, std::string::npos);
    plist.insert(frames + 6, hand);
    std::ofstream(edited / "atlas_title_0.plist") << plist;
    fs::copy_file(shipped + "/atlases.txt", edited / "atlases.txt");

    headless::HeadlessHost host({.gpu = false, .assetRoots = {edited.string(), shipped}});
    host.launch(nullptr);  // an engine and a view, no game
    auto byHand = engine::Sprite::create("hand_star.png");
    auto generated = engine::Sprite::create("star.png");
    ASSERT_TRUE(byHand->texture());
    EXPECT_EQ(byHand->texture(), generated->texture()) << "the same page";
    EXPECT_EQ(byHand->contentSize(), generated->contentSize());
    const engine::SpriteFrame& a = byHand->frame();
    const engine::SpriteFrame& b = generated->frame();
    EXPECT_EQ(a.trimmed.origin, b.trimmed.origin);
    EXPECT_EQ(a.trimmed.size, b.trimmed.size);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.texCoord[i].u, b.texCoord[i].u) << i;
        EXPECT_EQ(a.texCoord[i].v, b.texCoord[i].v) << i;
    }
    fs::remove_all(edited);
}
