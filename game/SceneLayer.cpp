/*
 * Gives the game's screens their common layout, touch and sound helpers. A screen calls
 * readDesignSpace first, because placing, scaling and pulsing all multiply by the ratios it sets.
 * Touches then flow from the registered listener to the screen's own handlers, which store the
 * point before testing buttons against it.
 */
#include "game/SceneLayer.h"

namespace game {

using engine::Vec2;

engine::AudioService& audio() { return engine::Engine::current()->audio(); }
engine::Director& director() { return *engine::Director::current(); }

void playEffectIfSoundOn(const char* file) {
    if (MUSIC == 1) audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SceneLayer::saveInto(SavedState&) const {}

// The name is set before the move, after which layer is null.
std::unique_ptr<engine::Scene> sceneOf(std::unique_ptr<SceneLayer> layer) {
    auto scene = std::make_unique<engine::Scene>();
    if (layer) {
        layer->setName(layer->className());
        scene->addChild(std::move(layer), 0);
    }
    return scene;
}

const SceneLayer* screenOf(const engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    // The game's scenes hold their screen as their one child (sceneOf); a scene made by
    // anyone else gives null.
    return dynamic_cast<const SceneLayer*>(scene->children().front().get());
}

// A visible size of 576 x 1024 gives ratios 0.75 and 1. Until this runs both are 0, which would
// put every design point at the origin.
void SceneLayer::readDesignSpace() {
    visibleSize = director().visibleSize();
    widthRatio = visibleSize.width / kDesignWidth;
    heightRatio = visibleSize.height / kDesignHeight;
}

Vec2 SceneLayer::designPoint(double x, double y) const {
    return {static_cast<float>(x * widthRatio), static_cast<float>(y * heightRatio)};
}

void SceneLayer::scaleToDesign(engine::Node* node, double k) const {
    node->setScaleX(static_cast<float>(k * widthRatio));
    node->setScaleY(static_cast<float>(k * heightRatio));
}

std::unique_ptr<engine::Sprite> SceneLayer::makeSprite(const std::string& member, const std::string& picture,
                                                       Vec2 position, double k) const {
    auto sprite = engine::Sprite::create(picture);
    sprite->setName(member);
    sprite->setPosition(position);
    scaleToDesign(sprite.get(), k);
    return sprite;
}

void SceneLayer::storeTouch(const engine::Touch& touch) {
    location = convertToNodeSpace(director().convertToGL(touch.locationInView()));
}

// Tests the last stored point, so storeTouch must run first in a handler. A null button is a miss.
bool SceneLayer::isHit(const engine::Node* button) const {
    return button && button->boundingBox().containsPoint(location);
}

void SceneLayer::pressPulse(engine::Node* button, double factor) const {
    if (!button) return;
    // Ends at the bare ratios, not at the scale the button had before, so it suits sprites made
    // with k = 1. With factor 1.1 and widthRatio 0.75 the width goes to 0.825, then 0.75.
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, static_cast<float>(factor * widthRatio), static_cast<float>(factor * heightRatio)),
        engine::ScaleTo::create(0.2f, widthRatio, heightRatio)));
}

// The handlers are virtual, so these calls reach the overrides of the actual screen.
void SceneLayer::registerTouchHandlers() {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    listener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    listener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    director().eventDispatcher().addListener(std::move(listener), this);
}

// Separate from the touch set-up, so a screen that never calls it gets no keys.
void SceneLayer::registerKeyReleased() {
    auto listener = std::make_unique<engine::KeyListener>();
    listener->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    director().eventDispatcher().addListener(std::move(listener), this);
}

}  // namespace game
