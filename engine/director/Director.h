// Director: runs one scene at a time on the engine's main thread.
//
// Usage: the host calls tick(dt) once per frame with the time that passed (1/60 s when
// stepped, real time on a desktop); tick applies a requested scene change, steps actions
// then timers of every running node, and draws. runWithScene() shows the first scene at
// once; replaceScene(scene, seconds) fades the running scene to black and the new one in,
// both kept running meanwhile, with input shut off until the fade ends. The new scene's
// timers count from the start of the fade. stopAnimation() halts updating and drawing
// (the app is in the background); pause() halts only updating. Each scene it runs gets the
// engine's services (see NodeServices) before it enters. A frame of a still scene allocates
// nothing: the list of nodes to step is kept from frame to frame. A scene keeps the visible
// size it was handed over with: when the view's frame changes shape under it, it is drawn
// and touched fitted whole into the frame (View), and only the scenes that come after read
// the new visible size. When a replaced scene has gone (the fade's end), the texture cache
// lets go of every texture: what no remaining scene shows is freed then.
// Does not: sleep, read a clock, or own the view's surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/director/EventDispatcher.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

class Director {
public:
    explicit Director(Engine& engine);
    ~Director();

    static Director* current();

    void setView(std::unique_ptr<View> view);
    View* view() const { return view_.get(); }
    Size visibleSize() const;
    // The visible size the running scene was laid out for (visibleSize() until the frame
    // changes shape under it).
    Size sceneSize() const { return running_ ? runningSize_ : visibleSize(); }
    // A view point to the running scene's design points.
    Vec2 convertToGL(Vec2 viewPoint) const;
    // A design point of the running scene to view pixels (origin top left).
    Vec2 convertToView(Vec2 glPoint) const;

    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr; }
    // Where the player is headed: the scene asked for that the next frame enters, else the
    // running one.
    Scene* upcomingScene() const { return hasPending_ ? pending_.get() : running_.get(); }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void tick(float dt);
    // Draws the running scene (and the fade) into `target` (0: the host's frame) with the
    // view's layout.
    void drawFrame(RenderTargetId target = 0);

    // Leaves and drops every scene, the one asked for included (the engine does this first
    // when it ends).
    void endScenes();

    EventDispatcher& eventDispatcher() { return dispatcher_; }
    // Host input, in view pixels (origin top left).
    void touchBegan(int id, Vec2 viewPoint);
    void touchMoved(int id, Vec2 viewPoint);
    void touchEnded(int id, Vec2 viewPoint);
    void keyPressed(KeyCode key) { dispatcher_.keyPressed(key); }
    void keyReleased(KeyCode key) { dispatcher_.keyReleased(key); }

    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }
    // Frames a host drew and presented (the host core counts them as it draws): those whose
    // picture differed from the one before, every frame where the host draws them all, and a
    // picture drawn again (a damaged window).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // What the frame last drawn cost: the screens of pixels its quads shaded (the dump's
    // fill_screens), and the texture memory the device held (texture_bytes).
    struct DrawnFrame {
        double fillScreens = 0;
        std::uint64_t textureBytes = 0;
    };
    void countFrameDrawn(DrawnFrame drawn) {
        ++framesDrawn_;
        lastDrawn_ = drawn;
    }
    const DrawnFrame& lastDrawn() const { return lastDrawn_; }

private:
    void applyPendingScene();
    void finishTransition();
    // When a scene has left for good: frees the textures no scene holds.
    void releaseUnusedTextures();
    void enter(Scene& scene);
    void stepTree(Node& root, float dt);

    Engine& engine_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    std::unique_ptr<Scene> pending_;
    // The visible size each scene was laid out for, as it was when the director took it.
    Size runningSize_, outgoingSize_, pendingSize_;
    float pendingFade_ = 0;
    bool hasPending_ = false;
    double fadeLength_ = 0;
    double fadeElapsed_ = 0;
    bool animating_ = true;
    bool paused_ = false;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t framesDrawn_ = 0;
    DrawnFrame lastDrawn_;
    Color4F clearColour_{0, 0, 0, 1};
    EventDispatcher dispatcher_;
    std::vector<Node*> stepping_;  // the nodes of the tree being stepped, kept for reuse
};

}  // namespace engine
