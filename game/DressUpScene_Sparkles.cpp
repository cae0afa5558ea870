// Sparkles: a burst of particles over the item that just changed. Emitters are added at
// z-order 100 (above the panel, below the tool menu), pile up and are never removed; the
// members only point at the newest ones. Emitters scale by the height ratio alone, and are
// named after the member they were stored in.
#include "engine/scene/ParticleEmitter.h"
#include "game/DressUpScene.h"

namespace {
constexpr int kSparkleZ = 100;
}  // namespace

const char* DressUpScene::emitterName(EmitterSlot slot) {
    if (slot == &DressUpScene::sparkleLeft) return "sparkleLeft";
    if (slot == &DressUpScene::sparkleRight) return "sparkleRight";
    return "sparkle";
}

void DressUpScene::addSparkle(const char* file, EmitterSlot slot, double x, double y, double k) {
    auto emitter = engine::ParticleEmitter::create(file);
    emitter->setName(emitterName(slot));
    this->*slot = emitter.get();
    emitter->setPosition(designPoint(x, y));
    emitter->setScale(static_cast<float>(k * heightRatio));
    addChild(std::move(emitter), kSparkleZ);
}

void DressUpScene::Particalhair() { addSparkle("Hair_partical.plist", &DressUpScene::sparkle, 359.040588, 838.463745, 1.0); }

void DressUpScene::Particaldress() {
    addSparkle("dress_change_part.plist", &DressUpScene::sparkle, 356.045471, 594.863892, 1.0);
}

void DressUpScene::ParticalNeckless() { addSparkle("star_blue.plist", &DressUpScene::sparkle, 356.045471, 696.696655, 1.0); }

void DressUpScene::ParticalBag() { addSparkle("star_blue.plist", &DressUpScene::sparkle, 434.915955, 591.868835, 1.0); }

void DressUpScene::ParticalShoe() {
    addSparkle("star_blue.plist", &DressUpScene::sparkleLeft, 355.04715, 61.739544, 1.0);
    addSparkle("star_blue.plist", &DressUpScene::sparkleRight, 392.984833, 100.675621, 1.0);
}

void DressUpScene::ParticalBall() { addSparkle("star_blue.plist", &DressUpScene::sparkle, 353.050415, 783.554016, 1.0); }

void DressUpScene::ParticalFace() {
    addSparkle("star_earring.plist", &DressUpScene::sparkleLeft, 321.102905, 760.591675, 1.7);
    addSparkle("star_earring.plist", &DressUpScene::sparkleRight, 387.993011, 760.591675, 1.7);
}

void DressUpScene::ParticalCot() { addSparkle("star_blue.plist", &DressUpScene::sparkle, 363.034027, 689.70813, 1.0); }

void DressUpScene::ParticalBottom() { addSparkle("star_blue.plist", &DressUpScene::sparkle, 348.058624, 841.458862, 1.0); }

// The sox sparkle is a one-emitter burst kept in sparkleLeft.
void DressUpScene::ParticalSox() { addSparkle("star_blue.plist", &DressUpScene::sparkleLeft, 179.335754, 339.283691, 1.0); }

void DressUpScene::Particalbreclet() {
    addSparkle("star_blue.plist", &DressUpScene::sparkle, 245.227509, 502.016418, 1.0);
}
