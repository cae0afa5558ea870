// View: the host's drawing surface as the game sees it - frame size in pixels, the design
// resolution and the policy that maps one onto the other.
//
// Usage: the host creates a View with its frame size and hands it to the director; the
// application sets the design resolution. With the fixed-height policy the whole design
// height shows: scale = frame height / design height, and the design width becomes
// frame width / scale, rounded up, so the visible size follows the screen's shape
// (576 x 1024 on 9:16, 768 x 1024 on 3:4). A scene laid out for another visible size
// (the frame changed shape under it) is fitted whole into the frame, centred, with bars
// on two sides: every point it placed stays on screen and under the same touch.
// Does not: create windows - hosts do.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/gfx/Renderer.h"

namespace engine {

enum class ResolutionPolicy : int {
    ExactFit = 0,
    FixedHeight = 3,
};

class View {
public:
    View(std::string title, Size frameSize);

    const std::string& title() const { return title_; }
    void setFrameSize(Size frame);
    Size frameSize() const { return frame_; }

    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    // Told after each setDesignResolution (the engine picks its screen class on the first).
    void setDesignResolutionObserver(std::function<void(const View&)> observer) { observer_ = std::move(observer); }
    // The design size as the application asked for it, before the policy widened it.
    Size requestedDesignSize() const { return requested_; }
    Size designSize() const { return design_; }
    Size visibleSize() const { return design_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Where the design area lands in the frame, in pixels (GL's origin: bottom left).
    Viewport viewport() const { return viewport(design_); }
    // Where a scene laid out for `laidOut` lands: the policy's own place when that is
    // today's visible size, else fitted whole and centred.
    Viewport viewport(Size laidOut) const;

    // A point in frame pixels (origin top left) to design points (origin bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const { return convertToGL(viewPoint, design_); }
    // The same for a scene laid out for `laidOut`.
    Vec2 convertToGL(Vec2 viewPoint, Size laidOut) const;
    // The other way: a design point of a scene laid out for `laidOut` to frame pixels.
    Vec2 convertToView(Vec2 glPoint, Size laidOut) const;

private:
    void apply();
    // Pixels a point across and up, for a scene laid out for `laidOut`.
    Vec2 scalesFor(Size laidOut) const;

    std::string title_;
    Size frame_;
    Size requested_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
    std::function<void(const View&)> observer_;
};

}  // namespace engine
