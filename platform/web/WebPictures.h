// WebPictures: the web host's picture decoder - the browser's own (createImageBitmap), which
// decodes the PNGs of the preloaded assets off the page's thread and writes them straight
// into the WebGL texture, so no picture's texels pass through the wasm heap
// (engine::HostPictures; the JavaScript half is web_pictures.js).
//
// Usage: decodeOnFirstUse(roots) before launching, hand it over as core::Devices::pictures,
// and start() after the launch; the decode begins when the engine first asks for a
// picture (its screen class is chosen by then, so `roots` gives the class's folder first),
// or at start() if none was asked for. Then
// draw the first frame when the page calls web_host_pictures_ready - once the pictures the
// first screen needs are decoded (every picture but the pages of the atlases listed after
// the first group of atlases.txt, which holds the first screen's). The later pages are
// decoded meanwhile. For each picture decoded (or given up on) the page calls
// web_host_picture_settled, and the host passes it to TextureCache::hostPictureSettled,
// which writes any texture waiting for it.
// A picture the browser did not decode is not offered: the engine decodes it with libpng.
// Does not: let go of a picture (a lost context needs them all).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/HostPictures.h"

namespace web {

class WebPictures final : public engine::HostPictures {
public:
    // Starts decoding every PNG below the asset roots, the first screen's first;
    // web_host_pictures_ready follows when those are decoded.
    void decode(const std::vector<std::string>& assetRoots);
    // Decodes with what `roots` gives when a picture is first asked for (or at start()).
    void decodeOnFirstUse(std::function<std::vector<std::string>()> roots) { roots_ = std::move(roots); }
    void start();

    std::optional<engine::ImageSize> size(const std::string& picture) override;
    bool ready(const std::string& picture) override;
    std::string write(const std::string& picture, int x, int y) override;

private:
    std::function<std::vector<std::string>()> roots_;
    bool started_ = false;
};

// The pages of the atlases the index lists after its first group: what the first screen
// does not show, so the game need not wait for them. Asset names, in the index's order.
std::vector<std::string> laterPages(const std::vector<std::string>& assetRoots);

}  // namespace web
