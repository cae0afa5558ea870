// SceneLayer: what every screen of the game shares - the design space, the touch point,
// the hit test, the press pulse, the sound rule and the screen's part of the saved state.
//
// Layout numbers are points of a 768 x 1024 portrait design space, origin bottom left. A
// design point (x, y) lands at (x * widthRatio, y * heightRatio); a picture at design size
// gets the scale (widthRatio, heightRatio). Hit tests are independent: a point inside two
// boxes hits both. Effects play only while MUSIC is 1, read at the moment of playing.
// A screen writes what a saved state keeps of it in saveInto(); the application asks the
// screen on stage (screenOf) without knowing which one it is.
#pragma once

#include <memory>
#include <string>

#include "engine/action/Action.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/SavedState.h"

namespace game {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1024.0f;
constexpr float kFadeSeconds = 0.5f;

class SceneLayer : public engine::Layer {
public:
    // The screen's part of the game's state (which screen, and how it looks); a screen
    // with nothing of its own to keep (the title) leaves `state` as it is.
    virtual void saveInto(SavedState& state) const;

protected:
    // Every screen declares these first, in this order.
    engine::Vec2 location;
    engine::Size visibleSize;
    float widthRatio = 0;
    float heightRatio = 0;

    // Reads the director's visible size once; the ratios are not recomputed later.
    void readDesignSpace();
    // Products in double precision, stored as floats.
    engine::Vec2 designPoint(double x, double y) const;
    engine::Vec2 visibleCentre() const { return {visibleSize.width / 2, visibleSize.height / 2}; }
    // A sprite from `picture`, named `member`, at a design point, at k times design size.
    std::unique_ptr<engine::Sprite> makeSprite(const std::string& member, const std::string& picture,
                                               engine::Vec2 position, double k = 1.0) const;
    void scaleToDesign(engine::Node* node, double k = 1.0) const;

    // The touch in the layer's own coordinates, stored in `location`.
    void storeTouch(const engine::Touch& touch);
    bool isHit(const engine::Node* button) const;

    // Two scale-to actions of 0.2 s: to factor x the ratios, then back to the ratios.
    void pressPulse(engine::Node* button, double factor) const;

    void registerTouchHandlers();
    void registerKeyReleased();

    virtual bool onTouchBegan(const engine::Touch&) { return true; }
    virtual void onTouchMoved(const engine::Touch&) {}
    virtual void onTouchEnded(const engine::Touch&) {}
    virtual void onKeyReleased(engine::KeyCode) {}
};

// The sound rule: play `file` once, pitch 1, pan 0, gain 1, only if MUSIC is 1 right now.
void playEffectIfSoundOn(const char* file);

engine::AudioService& audio();
engine::Director& director();

// The two factories every screen has. The layer factory builds the layer value-initialised
// (every member zero) and runs its set-up; a failed set-up gives nothing.
template <class T>
std::unique_ptr<T> createLayer() {
    std::unique_ptr<T> layer(new T());
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene holding `layer` alone, named after its class; an empty scene for no layer.
std::unique_ptr<engine::Scene> sceneOf(std::unique_ptr<SceneLayer> layer);

template <class T>
std::unique_ptr<engine::Scene> createSceneWith() {
    return sceneOf(T::create());
}

// The game's screen in `scene` (its one layer), or null for a scene the game did not make.
const SceneLayer* screenOf(const engine::Scene* scene);

}  // namespace game
