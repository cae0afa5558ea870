#include "engine/director/Director.h"

#include <algorithm>
#include <vector>

#include "engine/director/Engine.h"
#include "engine/gfx/Renderer.h"

namespace engine {

Director::Director(Engine& engine) : engine_(engine) {}

Director::~Director() { endScenes(); }

void Director::endScenes() {
    // Leave the scenes before they are destroyed so nodes see the same order as at runtime.
    if (outgoing_) outgoing_->onExit();
    if (running_) running_->onExit();
    dispatcher_.setRoot(nullptr);
    outgoing_.reset();
    running_.reset();
    pending_.reset();
}

Director* Director::current() {
    Engine* engine = Engine::current();
    return engine ? &engine->director() : nullptr;
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    if (view_) view_->setDesignResolutionObserver([this](const View& v) { engine_.designResolutionSet(v); });
}

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : Size{}; }

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return view_ ? view_->convertToGL(viewPoint, sceneSize()) : viewPoint;
}

Vec2 Director::convertToView(Vec2 glPoint) const {
    return view_ ? view_->convertToView(glPoint, sceneSize()) : glPoint;
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene || running_) {
        if (scene) replaceScene(std::move(scene), 0);
        return;
    }
    running_ = std::move(scene);
    runningSize_ = visibleSize();
    dispatcher_.setRoot(running_.get());
    enter(*running_);
}

void Director::enter(Scene& scene) {
    scene.setServices(&engine_);
    scene.onEnter();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    // The scene asking for the change is usually inside one of its own handlers, so the
    // swap waits for the start of the next frame.
    pending_ = std::move(scene);
    // Its layer read the visible size while it was being built, just now.
    pendingSize_ = visibleSize();
    pendingFade_ = fadeSeconds > 0 ? fadeSeconds : 0;
    hasPending_ = true;
}

void Director::finishTransition() {
    if (!outgoing_) return;
    outgoing_->onExit();
    outgoing_.reset();
    dispatcher_.setEnabled(true);
    releaseUnusedTextures();
}

void Director::releaseUnusedTextures() {
    // The scenes still here hold what they show; the rest of the pages go with the cache's
    // hold on them, and come back from their files if a later scene asks again.
    engine_.textures().removeAll();
}

void Director::applyPendingScene() {
    if (!hasPending_) return;
    hasPending_ = false;
    finishTransition();
    if (!running_) {
        running_ = std::move(pending_);
        runningSize_ = pendingSize_;
        dispatcher_.setRoot(running_.get());
        enter(*running_);
        return;
    }
    if (pendingFade_ <= 0) {
        running_->onExit();
        running_ = std::move(pending_);
        runningSize_ = pendingSize_;
        dispatcher_.setRoot(running_.get());
        enter(*running_);
        releaseUnusedTextures();
        return;
    }
    outgoing_ = std::move(running_);
    outgoingSize_ = runningSize_;
    running_ = std::move(pending_);
    runningSize_ = pendingSize_;
    fadeLength_ = pendingFade_;
    fadeElapsed_ = 0;
    dispatcher_.setRoot(running_.get());
    dispatcher_.setEnabled(false);
    enter(*running_);
}

void Director::stepTree(Node& root, float dt) {
    // Snapshot first: callbacks may add nodes (emitters, say) that start next frame.
    stepping_.clear();
    forEachInDrawOrder(root, [this](Node& n) { stepping_.push_back(&n); });
    // Most nodes have neither actions nor timers; asking first saves them two calls a frame.
    // Asked at the node's turn, not at the snapshot: an earlier node may have given it some.
    for (Node* n : stepping_)
        if (n->isRunning() && n->actionCount() != 0) n->stepActions(dt);
    for (Node* n : stepping_)
        if (n->isRunning()) n->update(dt);
    for (Node* n : stepping_)
        if (n->isRunning() && n->timerCount() != 0) n->stepTimers(dt);
}

void Director::tick(float dt) {
    if (!animating_) return;
    ++frame_;
    time_ += dt;
    applyPendingScene();
    if (!paused_) {
        if (outgoing_) stepTree(*outgoing_, dt);
        if (running_) stepTree(*running_, dt);
        if (outgoing_) {
            fadeElapsed_ += dt;
            if (fadeElapsed_ + 1e-6 >= fadeLength_) finishTransition();
        }
    }
    drawFrame();
}

void Director::drawFrame(RenderTargetId target) {
    Renderer& r = engine_.renderer();
    r.bindTarget(target);
    bool firstHalf = outgoing_ && fadeElapsed_ < fadeLength_ / 2;
    Scene* shown = firstHalf ? outgoing_.get() : running_.get();
    Size visible = !shown ? visibleSize() : firstHalf ? outgoingSize_ : runningSize_;
    if (view_) {
        Size frame = view_->frameSize();
        r.setViewport({0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)});
        r.clear(clearColour_);
        r.setViewport(view_->viewport(visible));
    } else {
        r.clear(clearColour_);
    }
    r.setProjection(visible.width, visible.height);
    if (shown) shown->visit(r, Affine{});
    if (outgoing_ && fadeLength_ > 0) {
        double half = fadeLength_ / 2;
        double black = firstHalf ? fadeElapsed_ / half : 1.0 - (fadeElapsed_ - half) / half;
        r.submitColourRect({{0, 0}, visible}, {0, 0, 0, static_cast<float>(std::clamp(black, 0.0, 1.0))});
    }
    r.flush();
}

void Director::touchBegan(int id, Vec2 viewPoint) {
    dispatcher_.touchBegan(Touch(id, viewPoint, convertToGL(viewPoint)));
}

void Director::touchMoved(int id, Vec2 viewPoint) {
    dispatcher_.touchMoved(Touch(id, viewPoint, convertToGL(viewPoint)));
}

void Director::touchEnded(int id, Vec2 viewPoint) {
    dispatcher_.touchEnded(Touch(id, viewPoint, convertToGL(viewPoint)));
}

}  // namespace engine
