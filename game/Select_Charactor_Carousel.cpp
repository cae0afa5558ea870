// The carousel's motion: the entrance (brides rise, buttons slide in, back-in-out eased), the
// idle bob (one point up and down, targets fixed when it starts) and one turn of the
// carousel, during which the layer's input is paused.
#include "engine/scene/Sprite.h"
#include "game/Select_Charactor.h"

using engine::EaseBackInOut;
using engine::MoveTo;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;

namespace {

constexpr float kEntranceSeconds = 1.0f;
constexpr float kBobSeconds = 1.0f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kHalfTurnSeconds = 0.5f;
// Longer than the one-second entrance move, so the bobs start from rest: with init's timers the
// third bride sets off at 1.0 s, lands at 2.0 s, and Char_Action runs at about 2.1 s.
constexpr float kCharActionDelay = 1.1f;
constexpr float kBobOffset = 1.0f;  // layer points, not scaled by the ratios
constexpr double kSlotY = 480;
constexpr double kSideScale = 0.7;

std::unique_ptr<EaseBackInOut> easedMove(engine::Vec2 to) {
    return EaseBackInOut::create(MoveTo::create(kEntranceSeconds, to));
}

}  // namespace

void Select_Charactor::load_Char_1(float) { bride1->runAction(easedMove(designPoint(384, kSlotY))); }

void Select_Charactor::load_Char_2(float) { bride2->runAction(easedMove(designPoint(130, kSlotY))); }

// The last of the three entrance timers, so it also brings in the buttons and arms the idle bobs.
void Select_Charactor::load_Char_3(float) {
    bride3->runAction(easedMove(designPoint(640, kSlotY)));
    homeButton->runAction(easedMove(designPoint(60, 860)));
    nextButton->runAction(easedMove(designPoint(700, 60)));
    scheduleOnce([this](float dt) { Char_Action(dt); }, kCharActionDelay);
}

void Select_Charactor::Char_Action(float) {
    // A turn tapped before this moment already owns the brides' motion and restarts their
    // bobs when it ends; a bob started now would pin a bride between two slots.
    auto bobUnlessMoving = [this](engine::Sprite* bride, Bob bob) {
        if (bride->actionCount() == 0) startBob(bride, bob);
    };
    bobUnlessMoving(bride1, Bob::UpFirst);
    bobUnlessMoving(bride2, Bob::DownFirst);
    bobUnlessMoving(bride3, Bob::DownFirst);
}

// Reads the position once and moves between absolute targets, so the bride must already stand in
// her slot. From y = 360 with UpFirst the first leg goes to 361; after that each leg covers two
// points, 361 to 359 or back, in one second.
void Select_Charactor::startBob(engine::Sprite* bride, Bob bob) {
    engine::Vec2 at = bride->position();
    engine::Vec2 up{at.x, at.y + kBobOffset};
    engine::Vec2 down{at.x, at.y - kBobOffset};
    engine::Vec2 first = bob == Bob::UpFirst ? up : down;
    engine::Vec2 second = bob == Bob::UpFirst ? down : up;
    bride->runAction(RepeatForever::create(Sequence::create(MoveTo::create(kBobSeconds, first), MoveTo::create(kBobSeconds, second))));
}

double Select_Charactor::slotX(Slot slot) { return slot == Slot::Centre ? 384 : slot == Slot::Left ? 130 : 640; }

double Select_Charactor::slotScale(Slot slot) { return slot == Slot::Centre ? 1.0 : kSideScale; }

// Move and scale run side by side for the same second, so place and size arrive together. A bride
// leaving the centre shrinks from 1.0 to 0.7 of design size.
void Select_Charactor::moveToSlot(engine::Sprite* bride, Slot slot) {
    double k = slotScale(slot);
    bride->runAction(MoveTo::create(kTurnSeconds, designPoint(slotX(slot), kSlotY)));
    bride->runAction(ScaleTo::create(kTurnSeconds, static_cast<float>(k * widthRatio), static_cast<float>(k * heightRatio)));
}

void Select_Charactor::placeInSlot(engine::Sprite* bride, Slot slot) {
    bride->setPosition(designPoint(slotX(slot), kSlotY));
    scaleToDesign(bride, slotScale(slot));
}

// Expects the caller to have raised turnCount already: the first tap makes it 1, which sends bride
// 1 right, bride 2 to the centre and bride 3 left. Touches stay paused until Change_Method_Out, so
// no second tap can change turnCount while the two timers wait. The old actions are stopped first,
// because a bob repeats forever and would keep pulling its bride back to the old slot.
void Select_Charactor::Change_Method_In() {
    turned = true;
    game::director().eventDispatcher().pauseListenersFor(this);
    bride1->stopAllActions();
    bride2->stopAllActions();
    bride3->stopAllActions();
    switch (turnCount) {
        case 1:
            moveToSlot(bride1, Slot::Right);
            moveToSlot(bride2, Slot::Centre);
            moveToSlot(bride3, Slot::Left);
            break;
        case 2:
            moveToSlot(bride2, Slot::Right);
            moveToSlot(bride3, Slot::Centre);
            moveToSlot(bride1, Slot::Left);
            break;
        case 3:
            moveToSlot(bride3, Slot::Right);
            moveToSlot(bride1, Slot::Centre);
            moveToSlot(bride2, Slot::Left);
            break;
        default:
            turnCount = 0;
            break;
    }
    // Change_Action has to run first: on a third turn it takes turnCount from 3 back to 0, and
    // Change_Method_Out has a case for 0 but none for 3.
    scheduleOnce([this](float dt) { Change_Action(dt); }, kHalfTurnSeconds);
    scheduleOnce([this](float dt) { Change_Method_Out(dt); }, kTurnSeconds);
}

// Halfway through the turn the bride nearing the centre becomes the only selectable one and gets
// the front z-order, 3; the one heading right gets 2 and the one heading left 1.
void Select_Charactor::Change_Action(float) {
    switch (turnCount) {
        case 1:
            bride1Selectable = 0, bride2Selectable = 1, bride3Selectable = 0;
            reorderChild(bride1, 2);
            reorderChild(bride2, 3);
            reorderChild(bride3, 1);
            break;
        case 2:
            bride1Selectable = 0, bride2Selectable = 0, bride3Selectable = 1;
            reorderChild(bride2, 2);
            reorderChild(bride3, 3);
            reorderChild(bride1, 1);
            break;
        case 3:
            bride1Selectable = 1, bride2Selectable = 0, bride3Selectable = 0;
            reorderChild(bride3, 2);
            reorderChild(bride1, 3);
            reorderChild(bride2, 1);
            // Three turns bring bride 1 back to the centre, so the count restarts and the next tap
            // makes it 1 again.
            turnCount = 0;
            break;
        default:
            break;
    }
}

void Select_Charactor::Change_Method_Out(float) {
    game::director().eventDispatcher().resumeListenersFor(this);
    switch (turnCount) {
        case 1:
            startBob(bride1, Bob::DownFirst);
            startBob(bride2, Bob::UpFirst);
            startBob(bride3, Bob::DownFirst);
            break;
        case 2:
            startBob(bride1, Bob::DownFirst);
            startBob(bride2, Bob::DownFirst);
            startBob(bride3, Bob::UpFirst);
            break;
        // The end of a third turn, already wrapped to 0.
        case 0:
            startBob(bride1, Bob::UpFirst);
            startBob(bride2, Bob::DownFirst);
            startBob(bride3, Bob::DownFirst);
            break;
        default:
            break;
    }
}
