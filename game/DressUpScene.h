// DressUpScene: the dress-up studio, where the chosen bride is dressed.
//
// Usage: director().replaceScene(DressUpScene::createScene(), game::kFadeSeconds). Each call
// builds a whole new studio: the bride (SELECTED_CHAR) with her make-up and eleven wardrobe
// layers, the wardrobe panel with two pages of category buttons, the done / camera / share
// buttons and the tool menu (home, music, restart). A touch that ends on a category button
// puts on the next item of that category, with a press pulse, a sparkle and a sound; the
// arrows switch pages when a touch begins on them; done clears the panel away and brings
// out camera (save) and share, which write "Image_Save.png" in the writable directory and
// then call the host.
// The code is split by concern: DressUpScene.cpp (set-up), _Catalogue (the tables),
// _Wardrobe (touch end), _Panel (touch begin, pages), _Sparkles, _Toolbar (tool menu, back
// key, sounds) and _Photo (finish, capture, save and share).
// A studio can also be rebuilt from a saved state (createScene(state)): the same look,
// counters, page and layout as the one saved, without its sparkles or running pulses.
// Does not: remember anything between studios, undo the finish, or remove sparkles.
#pragma once

#include <cstdint>
#include <string>

#include "game/SavedState.h"
#include "game/SceneLayer.h"
#include "game/Wardrobe.h"

namespace engine {
class ImageButton;
class Menu;
class ParticleEmitter;
}  // namespace engine

class DressUpScene final : public game::SceneLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<DressUpScene> create();
    // The studio of a saved state, as it was when saved.
    static std::unique_ptr<engine::Scene> createScene(const game::SavedState& state);
    // The studio's part of the game's state.
    void saveInto(game::SavedState& state) const override;

    bool init() override;
    const char* className() const override { return "DressUpScene"; }
    engine::MemberList dumpMembers() const override;

    // Touch and key handlers.
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // Tool menu callbacks; the sender is ignored.
    void IsSound(engine::ImageButton* sender);
    void HomeMethod(engine::ImageButton* sender);
    void restartgame(engine::ImageButton* sender);

    // Sounds, each under the sound rule.
    void TapSound2();
    void Tool_Sound();
    void Item_Sound();

    // Sparkles over the changed item, one per wardrobe category.
    void Particalhair();
    void Particaldress();
    void ParticalNeckless();
    void ParticalBag();
    void ParticalShoe();
    void ParticalBall();
    void ParticalFace();
    void ParticalCot();
    void ParticalBottom();
    void ParticalSox();
    void Particalbreclet();

    // Finish, and the two captures of the finished bride.
    void Done_Method();
    void Camera_Method();
    void Share_Method();


private:
    friend std::unique_ptr<DressUpScene> game::createLayer<DressUpScene>();
    DressUpScene() = default;

    using SpriteSlot = engine::Sprite* DressUpScene::*;
    using CounterSlot = std::int32_t DressUpScene::*;
    using EmitterSlot = engine::ParticleEmitter* DressUpScene::*;

    // One sprite of the set-up's stack. A NaN position means the centre of the visible area.
    struct StackEntry {
        SpriteSlot slot;
        const char* member;
        const char* picture;  // "%d" is filled with SELECTED_CHAR
        double x, y;
        int z;
        bool shown = true;  // hidden right after it is added when false
        int opacity = 255;  // set right after it is added
    };
    // The members of one wardrobe category; row i is game::kWardrobe[i].
    struct WardrobeRow {
        SpriteSlot button;
        CounterSlot counter;
        SpriteSlot layer;
        void (DressUpScene::*sparkle)();
    };
    struct StartingLook {
        const std::int32_t* global;
        SpriteSlot layer;
        const char* prefix;
    };
    struct PanelRow {
        SpriteSlot button;
        double y;
    };

    static const StackEntry kStack[34];
    static const StackEntry kFinishButtons[3];
    static const WardrobeRow kWardrobeRows[game::kWardrobeCategories];
    static const StartingLook kStartingLook[8];
    static const PanelRow kPage1[6];
    static const PanelRow kPage2[5];
    static const SpriteSlot kClearedByDone[15];

    // Set-up steps.
    void addStack(const StackEntry* entries, std::size_t count);
    void applyStartingLook();
    void addToolMenu();
    void syncMusicState();

    // Wardrobe and panel.
    void stepCategory(std::size_t row);
    void pressDownArrow();
    void pressUpArrow();
    void placePage(const PanelRow* rows, std::size_t count, double x);
    void showSecondPage();
    void showFirstPageAgain();
    void layOutFinish();
    void restore(const game::SavedState& state);

    // Sparkles.
    void addSparkle(const char* file, EmitterSlot slot, double x, double y, double k);
    static const char* emitterName(EmitterSlot slot);

    // Capture: false (and one log line) when the picture could not be written.
    bool capture();
    void setCaptureControlsVisible(bool visible);
    // What a photo is for, once it is written: the gallery (camera) or the share sheet.
    enum class PhotoUse : std::uint8_t { Save, Share };
    // The capture and its host call, now if there is a GL context, else on the first frame
    // that has one (a browser's canvas takes taps while its GPU resets; the tap is kept).
    void takePhoto(PhotoUse use);
    void update(float dt) override;

    // Photos asked for while there was no GL context, taken when one comes back.
    bool photoToSave = false;
    bool photoToShare = false;

    engine::ImageButton* homeItem = nullptr;
    engine::ImageButton* musicItem = nullptr;
    engine::ImageButton* refreshItem = nullptr;
    engine::Menu* toolMenu = nullptr;
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* downButton = nullptr;
    engine::Sprite* upButton = nullptr;
    std::int32_t panelPage = 0;
    engine::Sprite* body = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* eyes = nullptr;
    engine::Sprite* eyebrow = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eyeShadow = nullptr;
    engine::Sprite* blusher = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* saree = nullptr;
    engine::Sprite* necklace = nullptr;
    engine::Sprite* earring = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* specs = nullptr;
    engine::Sprite* shoes = nullptr;
    engine::Sprite* cot = nullptr;
    engine::Sprite* bottom = nullptr;
    engine::Sprite* sox = nullptr;
    engine::Sprite* bracelets = nullptr;
    engine::Sprite* hairButton = nullptr;
    engine::Sprite* dressButton = nullptr;
    engine::Sprite* necklaceButton = nullptr;
    engine::Sprite* earringButton = nullptr;
    engine::Sprite* specsButton = nullptr;
    engine::Sprite* bagButton = nullptr;
    engine::Sprite* shoesButton = nullptr;
    engine::Sprite* cotButton = nullptr;
    engine::Sprite* bottomButton = nullptr;
    engine::Sprite* soxButton = nullptr;
    engine::Sprite* braceletButton = nullptr;
    std::int32_t hairIndex = 0;
    std::int32_t dressIndex = 0;
    std::int32_t necklaceIndex = 0;
    std::int32_t earringIndex = 0;
    std::int32_t specsIndex = 0;
    std::int32_t bagIndex = 0;
    std::int32_t shoesIndex = 0;
    std::int32_t cotIndex = 0;
    std::int32_t bottomIndex = 0;
    std::int32_t soxIndex = 0;
    std::int32_t braceletIndex = 0;
    engine::ParticleEmitter* sparkleLeft = nullptr;
    engine::ParticleEmitter* sparkleRight = nullptr;
    engine::ParticleEmitter* sparkle = nullptr;
    // Not the game's own members: what a saved state needs to tell the studio's layouts
    // apart (the first page before and after a visit to the second; the finish).
    bool secondPageShown = false;
    bool finished = false;
};
