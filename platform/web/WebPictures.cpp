#include "platform/web/WebPictures.h"

#include "platform/web/WebJs.h"

namespace web {

void WebPictures::decode(const std::vector<std::string>& assetRoots) {
    std::string roots;
    for (const std::string& root : assetRoots) roots += root + "\n";
    web_pictures_decode(roots.c_str());
}

std::optional<engine::ImageSize> WebPictures::size(const std::string& picture) {
    int size[2] = {0, 0};
    if (!web_pictures_size(picture.c_str(), size)) return std::nullopt;
    return engine::ImageSize{size[0], size[1]};
}

std::string WebPictures::write(const std::string& picture, int x, int y) {
    if (web_pictures_write(picture.c_str(), x, y)) return {};
    return "the browser's texSubImage2D refused it";
}

}  // namespace web
