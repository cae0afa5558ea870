// The studio's set-up: the layer stack in its order, the starting look, the tool menu and
// the music state. Handlers live in the other DressUpScene_*.cpp files.
#include "game/DressUpScene.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/scene/Menu.h"
#include "game/GameState.h"

using engine::ImageButton;

// Builds the studio screen from tables: init() resets the wardrobe counters, then turns rows of
// stack entries into sprites and stores a pointer to each in the member its row names. The later
// steps work through those pointers, so their order matters: the starting look changes sprites the
// first stack made, and the music state changes a button the tool menu made. The character, the
// worn items and the sound setting come from globals that outlive the scene.
std::unique_ptr<engine::Scene> DressUpScene::createScene() { return game::createSceneWith<DressUpScene>(); }

std::unique_ptr<DressUpScene> DressUpScene::create() { return game::createLayer<DressUpScene>(); }

bool DressUpScene::init() {
    if (!Layer::init()) return false;
    registerKeyReleased();
    // Runs before the starting look, which changes pictures but not these counters, so they stay
    // at 1 even when an item is already worn.
    for (const WardrobeRow& row : kWardrobeRows) this->*row.counter = 1;
    panelPage = 1;
    readDesignSpace();
    addStack(kStack, std::size(kStack));
    applyStartingLook();
    addStack(kFinishButtons, std::size(kFinishButtons));
    addToolMenu();
    syncMusicState();
    registerTouchHandlers();
    return true;
}

void DressUpScene::addStack(const StackEntry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const StackEntry& e = entries[i];
        std::string picture = e.picture;
        if (std::strstr(e.picture, "%d")) {
            char name[96];
            // The picture text is itself the format, so it may hold one %d and no other
            // conversion. With SELECTED_CHAR 2, "body%d.png" would become "body2.png"; a result
            // over 95 characters is cut.
            std::snprintf(name, sizeof name, e.picture, static_cast<int>(SELECTED_CHAR));
            picture = name;
        }
        // NaN in x marks an entry for the visible centre, and its y is then ignored.
        engine::Vec2 at = std::isnan(e.x) ? visibleCentre() : designPoint(e.x, e.y);
        engine::Sprite* sprite = addChild(makeSprite(e.member, picture, at), e.z);
        this->*e.slot = sprite;
        if (!e.shown) sprite->setVisible(false);
        if (e.opacity != 255) sprite->setOpacity(static_cast<std::uint8_t>(e.opacity));
    }
}

void DressUpScene::applyStartingLook() {
    for (const StartingLook& look : kStartingLook) {
        std::int32_t n = *look.global;
        // 1 to 9 names a picture; with 0 or 10, say, the layer stays as addStack() left it.
        if (n < 1 || n > 9) continue;
        engine::Sprite* layer = this->*look.layer;
        layer->setVisible(true);
        layer->setPicture(game::numberedPicture(look.prefix, n));
    }
}

void DressUpScene::addToolMenu() {
    auto makeItem = [this](const char* member, const char* picture, void (DressUpScene::*callback)(ImageButton*),
                           double x, double y) {
        auto item = ImageButton::create(picture, picture, [this, callback](ImageButton* sender) { (this->*callback)(sender); });
        item->setName(member);
        item->setPosition(designPoint(x, y));
        scaleToDesign(item.get());
        return item;
    };
    auto home = makeItem("homeItem", "home.png", &DressUpScene::HomeMethod, -310, 300);
    auto music = makeItem("musicItem", "music_on.png", &DressUpScene::IsSound, -310, 180);
    auto refresh = makeItem("refreshItem", "Refresh.png", &DressUpScene::restartgame, -310, 60);
    // The plain pointers are taken before the moves below empty the unique_ptrs; moving ownership
    // into the menu leaves the buttons at the same address.
    homeItem = home.get();
    musicItem = music.get();
    refreshItem = refresh.get();

    std::vector<std::unique_ptr<ImageButton>> items;
    items.push_back(std::move(refresh));
    items.push_back(std::move(music));
    items.push_back(std::move(home));
    auto menu = engine::Menu::create(std::move(items));
    menu->setName("toolMenu");
    toolMenu = addChild(std::move(menu), 1000);
}

// Needs musicItem, so it must follow addToolMenu(). Any MUSIC value other than 1 counts as off.
void DressUpScene::syncMusicState() {
    if (MUSIC == 1) {
        game::audio().resumeBackgroundMusic();
        musicItem->setNormalImage(engine::Sprite::create("music_on.png"));
        // 5.0 as the game has always asked; the audio service clamps it.
        game::audio().setEffectsVolume(5.0f);
    } else {
        musicItem->setNormalImage(engine::Sprite::create("music_off.png"));
        game::audio().pauseBackgroundMusic();
        game::audio().setEffectsVolume(0.0f);
    }
}

engine::MemberList DressUpScene::dumpMembers() const {
    // Written out by hand: a counter added to kWardrobeRows is reset by init() but does not appear
    // here by itself.
    return {{"panelPage", panelPage},         {"hairIndex", hairIndex},       {"dressIndex", dressIndex},
            {"necklaceIndex", necklaceIndex}, {"earringIndex", earringIndex}, {"specsIndex", specsIndex},
            {"bagIndex", bagIndex},           {"shoesIndex", shoesIndex},     {"cotIndex", cotIndex},
            {"bottomIndex", bottomIndex},     {"soxIndex", soxIndex},         {"braceletIndex", braceletIndex}};
}
