// HostPictures: the device interface of a host that decodes some pictures with its
// platform's own decoder and writes them into textures itself (the web page: the browser's
// image decoder, straight into the WebGL texture, so no picture's texels pass through the
// wasm heap).
//
// Usage: the host hands one to the host core (core::Devices::pictures); TextureCache asks it
// about every picture before it reads that picture's file:
//     if (std::optional<ImageSize> size = pictures.size("atlas_title_0.png"))
//         renderer.bindForHostWrite(id, x, y, size->width, size->height) &&
//             pictures.write("atlas_title_0.png", x, y).empty();
// A picture the host does not have (or cannot write) the cache decodes itself, as on every
// other host. The host must be able to write a picture again for as long as the engine
// runs: after a lost context the cache writes every live texture again.
// A host that decodes in the background may offer a picture it is still decoding: size()
// says its size, ready() says not yet, and the cache makes its texture (blank for now) and
// writes it once the host calls TextureCache::hostPictureSettled(picture) - decoded, or
// given up on, in which case the cache decodes the file.
// Does not: load files.
#pragma once

#include <optional>
#include <string>

#include "engine/image/Image.h"

namespace engine {

class HostPictures {
public:
    virtual ~HostPictures() = default;
    // The picture's size when the host has it decoded, or is decoding it; nullopt when the
    // engine should decode it itself. `picture` is an asset name ("atlas_title_0.png").
    virtual std::optional<ImageSize> size(const std::string& picture) = 0;
    // Whether a picture size() offers can be written now; false while it is being decoded.
    virtual bool ready(const std::string& /*picture*/) { return true; }
    // Writes the whole picture with its top-left corner at texel (x, y) of the texture the
    // renderer has bound for it (Renderer::bindForHostWrite). Empty, or why not.
    virtual std::string write(const std::string& picture, int x, int y) = 0;
};

}  // namespace engine
