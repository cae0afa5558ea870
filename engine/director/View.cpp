/*
 * Maps between a scene's design points and the pixels of the host's frame. apply() derives the
 * scales and design size from the frame and the requested resolution. Drawing and both conversions
 * then go through scalesFor() and viewport() with the size the scene was laid out for, so touches
 * land where the picture is drawn.
 */
#include "engine/director/View.h"

#include <algorithm>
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
    // Runs after apply(), so the observer sees the new design size. setFrameSize() does not notify
    // it.
    if (observer_) observer_(*this);
}

void View::apply() {
    // Scales of 1 keep the conversions from dividing by zero while a size is still empty.
    if (requested_.width <= 0 || requested_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        design_ = requested_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / requested_.width;
    scaleY_ = frame_.height / requested_.height;
    design_ = requested_;
    // The height sets both scales and the width follows the frame: 576x1024 requested in a
    // 1536x2048 frame gives scale 2 and a design width of 768. ceil leaves no uncovered strip at
    // the side.
    if (policy_ == ResolutionPolicy::FixedHeight) {
        scaleX_ = scaleY_;
        design_.width = std::ceil(frame_.width / scaleX_);
    }
}

// A scene laid out for the current design size keeps the policy's scales, which may differ in x
// and y. Another size gets one uniform scale, the smaller ratio, so it fits whole.
Vec2 View::scalesFor(Size laidOut) const {
    bool current = laidOut.width == design_.width && laidOut.height == design_.height;
    if (current || laidOut.width <= 0 || laidOut.height <= 0 || frame_.width <= 0 || frame_.height <= 0)
        return {scaleX_, scaleY_};
    float fit = std::min(frame_.width / laidOut.width, frame_.height / laidOut.height);
    return {fit, fit};
}

// Centres the picture: 768x1024 in a 2048x1536 frame has scale 1.5, hence 1152x1536 at x = 448, y
// = 0. The offset can be negative when the design width was rounded up.
Viewport View::viewport(Size laidOut) const {
    Vec2 scale = scalesFor(laidOut);
    float w = laidOut.width * scale.x;
    float h = laidOut.height * scale.y;
    return {static_cast<int>(std::lround((frame_.width - w) / 2)),
            static_cast<int>(std::lround((frame_.height - h) / 2)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

Vec2 View::convertToGL(Vec2 viewPoint, Size laidOut) const {
    Vec2 scale = scalesFor(laidOut);
    Viewport vp = viewport(laidOut);
    // The viewport's y is measured from the bottom; the view point from the top.
    float top = frame_.height - static_cast<float>(vp.y + vp.height);
    float x = (viewPoint.x - static_cast<float>(vp.x)) / scale.x;
    // Flips y, as design points count upward from the bottom.
    float y = laidOut.height - (viewPoint.y - top) / scale.y;
    return {x, y};
}

// Inverse of convertToGL(); both use the rounded viewport, so they agree on the offsets.
Vec2 View::convertToView(Vec2 glPoint, Size laidOut) const {
    Vec2 scale = scalesFor(laidOut);
    Viewport vp = viewport(laidOut);
    float top = frame_.height - static_cast<float>(vp.y + vp.height);
    return {static_cast<float>(vp.x) + glPoint.x * scale.x, top + (laidOut.height - glPoint.y) * scale.y};
}

}  // namespace engine
