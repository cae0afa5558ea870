// WebPictures: the web host's picture decoder - the browser's own (createImageBitmap), which
// decodes every PNG of the preloaded assets off the page's thread and writes it straight
// into the WebGL texture, so no picture's texels pass through the wasm heap
// (engine::HostPictures; the JavaScript half is web_pictures.js).
//
// Usage: decode(roots) once before launching, and launch the core when the page calls
// web_host_pictures_ready (decoding is asynchronous in the browser; the game's first frame
// waits for it, so it shows every picture); then hand it over as core::Devices::pictures.
// A picture the browser did not decode is not offered: the engine decodes it with libpng.
// Does not: decode after the start, or let go of a picture (a lost context needs them all).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/HostPictures.h"

namespace web {

class WebPictures final : public engine::HostPictures {
public:
    // Starts decoding every PNG below the asset roots; web_host_pictures_ready follows.
    void decode(const std::vector<std::string>& assetRoots);

    std::optional<engine::ImageSize> size(const std::string& picture) override;
    std::string write(const std::string& picture, int x, int y) override;
};

}  // namespace web
