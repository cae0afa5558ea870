#include "engine/director/View.h"

#include <cmath>  // Required for: std::ceil, std::lround

namespace engine {
View::View(std::string title, Size frameSize) : title_(std::move(title)), frame_(frameSize) {
    requested_ = design_ = frame_;
}

void View::setFrameSize(Size frame) {
    frame_ = frame;
    apply();
}

void View::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    requested_ = {width, height};
    policy_ = policy;
    apply();
}

void View::apply() {
    if (requested_.width <= 0 || requested_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        design_ = requested_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / requested_.width;
    scaleY_ = frame_.height / requested_.height;
    design_ = requested_;
    if (policy_ == ResolutionPolicy::FixedHeight) {
        scaleX_ = scaleY_;
        design_.width = std::ceil(frame_.width / scaleX_);
    }
}

Viewport View::viewport() const {
    float w = design_.width * scaleX_;
    float h = design_.height * scaleY_;
    return {static_cast<int>(std::lround((frame_.width - w) / 2)),
            static_cast<int>(std::lround((frame_.height - h) / 2)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

Vec2 View::convertToGL(Vec2 viewPoint) const {
    Viewport vp = viewport();
    // The viewport's y is measured from the bottom; the view point from the top.
    float top = frame_.height - static_cast<float>(vp.y + vp.height);
    float x = (viewPoint.x - static_cast<float>(vp.x)) / scaleX_;
    float y = design_.height - (viewPoint.y - top) / scaleY_;
    return {x, y};
}

}  // namespace engine
