// The list below is written from what the screens ask for, not read from the art tools,
// so a picture the art forgot is caught here rather than as an empty sprite in play.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/gfx/AtlasIndex.h"
#include "engine/gfx/AtlasPlist.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleDescription.h"
#include "game/Wardrobe.h"

namespace {

// Pads to two digits and keeps longer numbers whole: 3 after "dressup_eye_" gives
// "dressup_eye_03.png", 12 gives "12", 100 gives "100". The buffer holds seven characters and the
// ending zero; snprintf would cut anything longer.
std::string numbered(const std::string& prefix, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return prefix + digits + ".png";
}

// Both ends are included, so a caller with a count passes first + count - 1: 9 items from 1 end at
// 9. A last below first adds nothing.
void addRange(std::vector<std::string>& out, const std::string& prefix, int first, int last) {
    for (int n = first; n <= last; ++n) out.push_back(numbered(prefix, n));
}

std::vector<std::string> pictures() {
    std::vector<std::string> all = {
        // title
        "mainscreen_bg.png", "mainscreen_charector.png", "mainscreen_title.png", "mainscreen_play_btn.png",
        "more.png", "star.png",
        // selection
        "Select_Character_BG.png", "home.png", "next.png", "Select_Character_1.png", "Select_Character_2.png",
        "Select_Character_3.png",
        // studio
        "dressup_bg.png", "Dressup_Char_1.png", "Dressup_Char_2.png", "Dressup_Char_3.png", "dressup_eyeback.png",
        "dressup_pnl.png", "dressup_down.png", "dressup_up.png", "dressup_hairstyles_btn.png", "dressup_dress_btn.png",
        "dressup_cot.png", "dressup_necklace_btn.png", "dressup_bracelet.png", "dressup_bag_btn.png",
        "dressup_erring.png", "dressup_spacs_btn.png", "dressup_bottom.png", "dressup_sox.png",
        "dressup_shoes_btn.png", "camera.png", "share.png", "right.png", "music_on.png", "music_off.png",
        "Refresh.png"};
    // Six kinds of make-up with nine pictures each add 54 names, 01 to 09. A tenth picture of a
    // kind is checked only if the range here grows with it.
    for (const char* makeUp : {"dressup_eye_", "dressup_eyebrow_", "dressup_eyelash_", "dressup_eye_shadow_",
                               "dressup_lips_", "dressup_blusher_"})
        addRange(all, makeUp, 1, 9);
    // The wardrobe as the game's build reads it (game/wardrobe-catalogue.txt).
    for (const game::WardrobeCategory& c : game::kWardrobe)
        addRange(all, c.prefix, c.firstPicture, c.firstPicture + c.items - 1);
    return all;
}

// "Button.mp3" and "button.mp3" are both listed on purpose to be looked up as spelled: a
// case-sensitive file system holds them as two files.
const std::vector<std::string> kSounds = {"BG.mp3",        "Button.mp3",  "button.mp3",      "Click_1.mp3",
                                          "Click_2.mp3",   "Tap_Sound.mp3", "MakeUp_Items.mp3", "Velly_Sound.mp3",
                                          "Camera.mp3"};

const std::vector<std::string> kParticles = {"Bubble_BG_Part.plist", "Hair_partical.plist", "dress_change_part.plist",
                                             "star_blue.plist", "star_earring.plist"};

engine::FileSystem assets() {
    engine::FileSystem files;
    files.addAssetRoot(BRIDE_ASSET_DIR);
    return files;
}

// Uses EXPECT because googletest's ASSERT macros need a function returning void. After a failure
// the caller therefore still gets an image, and has to check its size before reading pixels.
engine::Image decodeAsset(const engine::FileSystem& files, std::string_view name) {
    engine::FileBytes file = files.readAsset(name);
    EXPECT_TRUE(file.ok()) << name << ": " << file.error;
    engine::ImageResult image = engine::decodePng(file.bytes);
    EXPECT_TRUE(image.ok()) << name << ": " << image.error;
    return image.image;
}

// The text is a view into the index's bytes, so it is parsed while they are alive and the names
// are copied out. An index that cannot be read is recorded here, and the caller's check for an
// empty list stops the test.
std::vector<std::string> listedAtlases(const engine::FileSystem& files) {
    engine::FileBytes index = files.readAsset("atlases.txt");
    EXPECT_TRUE(index.ok()) << index.error;
    std::vector<std::string> names;
    std::string_view text(reinterpret_cast<const char*>(index.bytes.data()), index.bytes.size());
    for (const engine::AtlasIndexEntry& listed : engine::parseAtlasIndex(text)) names.push_back(listed.plist);
    return names;
}

// Where pixel (x, y) of a frame's trimmed picture sits on its page (a rotated frame is
// stored a quarter turn clockwise).
const std::uint8_t* texel(const engine::Image& page, const engine::AtlasFrameEntry& f, int x, int y) {
    // The region keeps its upright width and height even when rotated; on the page it then covers
    // height across and width down. For a region at (10, 20), 4 wide and 3 high, pixel (0, 0) is
    // at (12, 20) and pixel (3, 2) at (10, 23).
    const engine::AtlasRect& r = f.region;
    return f.rotated ? page.pixel(r.x + r.height - 1 - y, r.y + x) : page.pixel(r.x + x, r.y + y);
}

// Checks one frame against its loose picture: the trimmed part holds exactly its pixels,
// everything trimmed away is transparent, and an upright frame's 2-texel border repeats its
// edge (so linear filtering at the edge never reads a neighbour).
void checkFrame(const engine::Image& page, const engine::AtlasFrameEntry& f, const engine::Image& loose) {
    // The sizes come first because the loop below walks the loose picture while the placement is
    // worked out from the plist's source size. A failed ASSERT leaves only this function, so the
    // calling test goes on to its next frame.
    ASSERT_EQ(loose.width, f.sourceWidth);
    ASSERT_EQ(loose.height, f.sourceHeight);
    // The offset runs from the centre of the source to the centre of the trimmed part with y
    // pointing up, while image rows count down, hence the flip for top. A 100 x 80 source trimmed
    // to 60 x 40 with offset (5, -10) gives left 20 + 5 = 25 and top 80 - (20 - 10) - 40 = 30.
    double left = (f.sourceWidth - f.region.width) / 2.0 + f.offsetX;
    double top = f.sourceHeight - ((f.sourceHeight - f.region.height) / 2.0 + f.offsetY) - f.region.height;
    // An odd difference in size needs a half in the offset: 101 trimmed to 60 with offset 0 gives
    // 20.5. The cast below would cut that to 20 and compare shifted pixels.
    ASSERT_EQ(left, std::floor(left)) << "the trimmed part does not start on a whole pixel";
    ASSERT_EQ(top, std::floor(top));
    const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
    // Faults are counted and reported once per frame, so a shifted frame does not print a message
    // for every pixel.
    int wrong = 0, visibleTrimmed = 0;
    for (int y = 0; y < loose.height; ++y)
        for (int x = 0; x < loose.width; ++x) {
            bool inside = x >= x0 && y >= y0 && x < x0 + f.region.width && y < y0 + f.region.height;
            if (!inside) {
                // Only alpha counts here; colour left under zero alpha is not a loss.
                visibleTrimmed += loose.pixel(x, y)[3] != 0;
                continue;
            }
            // All four bytes must match, so inside the trimmed part even the colour of transparent
            // pixels is compared.
            wrong += std::memcmp(texel(page, f, x - x0, y - y0), loose.pixel(x, y), 4) != 0;
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the loose picture";
    EXPECT_EQ(visibleTrimmed, 0) << "visible pixels trimmed away";
    if (f.rotated) return;
    constexpr int kExtrusion = 2;
    const engine::AtlasRect& r = f.region;
    // This has to pass before the loop, which reads two texels beyond the frame on each side. On a
    // 2048-wide page a frame 100 wide may start at x 2 to 1946.
    ASSERT_TRUE(r.x >= kExtrusion && r.y >= kExtrusion && r.x + r.width + kExtrusion <= page.width &&
                r.y + r.height + kExtrusion <= page.height) << "no room for the border";
    int badBorder = 0;
    for (int y = -kExtrusion; y < r.height + kExtrusion; ++y)
        for (int x = -kExtrusion; x < r.width + kExtrusion; ++x) {
            if (x >= 0 && y >= 0 && x < r.width && y < r.height) continue;
            // Clamping finds the nearest edge texel: (-2, 3) is compared with (0, 3), and the
            // corner (-1, -2) with (0, 0).
            int ex = std::clamp(x, 0, r.width - 1), ey = std::clamp(y, 0, r.height - 1);
            badBorder += std::memcmp(page.pixel(r.x + x, r.y + y), page.pixel(r.x + ex, r.y + ey), 4) != 0;
        }
    EXPECT_EQ(badBorder, 0) << "border texels that do not repeat the edge";
}

}  // namespace

// Each frame's name doubles as the asset name of its loose picture, so the loose files must stay
// beside the atlases for this test. The traces put the atlas and frame names on failures from
// checkFrame, whose messages carry neither.
TEST(Assets, EveryAtlasFrameHoldsItsLoosePictureOnAPageGles2CanLoad) {
    engine::FileSystem files = assets();
    std::vector<std::string> atlases = listedAtlases(files);
    ASSERT_FALSE(atlases.empty());
    for (const std::string& name : atlases) {
        SCOPED_TRACE(name);
        engine::FileBytes file = files.readAsset(name);
        ASSERT_TRUE(file.ok()) << file.error;
        engine::AtlasParseResult atlas = engine::parseAtlasPlist(
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
        ASSERT_TRUE(atlas.ok()) << atlas.error;
        engine::Image page = decodeAsset(files, atlas.textureFileName);
        EXPECT_LE(page.width, 2048);
        EXPECT_LE(page.height, 2048);
        EXPECT_EQ(page.width, atlas.textureWidth);
        EXPECT_EQ(page.height, atlas.textureHeight);
        // Without this an atlas with no frames would pass, as the loop below would check nothing.
        EXPECT_FALSE(atlas.frames.empty());
        for (const engine::AtlasFrameEntry& f : atlas.frames) {
            SCOPED_TRACE(f.name);
            checkFrame(page, f, decodeAsset(files, f.name));
        }
    }
}

TEST(Assets, EveryPictureExistsAndDecodes) {
    engine::FileSystem files = assets();
    std::vector<std::string> names = pictures();
    for (const std::string& name : names) {
        engine::FileBytes file = files.readAsset(name);
        // A picture that cannot be read ends the test at once, while one that does not decode is
        // reported and the rest are still tried.
        ASSERT_TRUE(file.ok()) << name << ": " << file.error;
        engine::ImageResult image = engine::decodePng(file.bytes);
        EXPECT_TRUE(image.ok()) << name << ": " << image.error;
        EXPECT_GT(image.image.width, 0) << name;
    }
}

TEST(Assets, EveryParticleFileParsesAndItsPictureDecodes) {
    engine::FileSystem files = assets();
    for (const std::string& name : kParticles) {
        engine::FileBytes file = files.readAsset(name);
        ASSERT_TRUE(file.ok()) << name << ": " << file.error;
        auto parsed = engine::parseParticleDescription(
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
        ASSERT_TRUE(parsed.description) << name << ": " << parsed.error;
        // Googletest evaluates the streamed message only on failure, so front() is not called on
        // an empty list.
        EXPECT_TRUE(parsed.warnings.empty()) << name << ": " << parsed.warnings.front();
        const engine::ParticleDescription& d = *parsed.description;
        // Picture data embedded in the plist comes first; the named file is read only when there
        // is none.
        std::vector<std::uint8_t> png = d.textureImageData;
        if (png.empty()) {
            engine::FileBytes picture = files.readAsset(d.textureFileName);
            ASSERT_TRUE(picture.ok()) << name << " names " << d.textureFileName << ": " << picture.error;
            png = picture.bytes;
        }
        EXPECT_TRUE(engine::decodePng(png).ok()) << name;
    }
}

TEST(Assets, EverySoundDecodesToAudibleSamples) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The device must be open before any load, because Mix_LoadWAV converts each sound to the
    // device's format. That is why the samples can be read as 16-bit below.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
    engine::FileSystem files = assets();
    for (const std::string& name : kSounds) {
        std::optional<std::string> path = files.findAsset(name);
        ASSERT_TRUE(path) << name << " is missing";
        Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        int peak = 0;
        // The length is in bytes, so half of it is the number of samples over both channels: one
        // second at 44100 Hz stereo is 176400 bytes, 88200 samples. Widening to int first lets
        // -32768 become 32768 without overflow.
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        // The peak must exceed 1000 of a possible 32768, about 3%, so a file that decodes to
        // nothing but faint noise fails too.
        EXPECT_GT(peak, 1000) << name << " is silent";
        Mix_FreeChunk(chunk);
    }
    // Shut down in the reverse order of opening, after the chunks are freed: the mixer's device
    // needs SDL's audio still running.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}
