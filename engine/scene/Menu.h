// Menu and ImageButton: buttons drawn from a normal and a selected picture, each with a
// bound callback, gathered in a menu that handles their touches itself.
//
// Usage:
//     auto home = engine::ImageButton::create("home.png", "home.png",
//                                             [this](engine::ImageButton*) { goHome(); });
//     home->setPosition(-232.5f, 300);            // relative to the menu's own position
//     engine::ImageButton* homeItem = home.get();
//     std::vector<std::unique_ptr<engine::ImageButton>> items;
//     items.push_back(std::move(home));
//     layer->addChild(engine::Menu::create(std::move(items)), 1000);
// A new menu stands at the centre of the window (the visible size / 2), with
// its origin there, so items are laid out relative to that centre. The menu registers its
// own swallowing touch listener for itself, apart from any listener of the layer: a touch
// that begins on a visible, enabled item is claimed (and hidden from the nodes behind),
// shows that item's selected picture while the finger stays on it, and activates the item
// when it ends on the same item. Touches that begin elsewhere are left to the others.
// setNormalImage() swaps the picture shown when the item is not pressed.
// Does not: lay items out in rows or columns, repeat while held, or handle a second touch
// while one is pressed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ImageButton : public Node {
public:
    using Callback = std::function<void(ImageButton* sender)>;

    static std::unique_ptr<ImageButton> create(const std::string& normalPicture, const std::string& selectedPicture,
                                               Callback callback);

    const char* kind() const override { return "button"; }
    // The picture shown when not pressed: the one that tells the player what the button is.
    std::string picture() const override;

    // The button takes the new image's size; the old image is dropped.
    void setNormalImage(std::unique_ptr<Sprite> image);
    void setSelectedImage(std::unique_ptr<Sprite> image);
    const Sprite* selectedImage() const { return selected_.get(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return pressed_; }
    void setSelected(bool selected) { pressed_ = selected; }
    // Runs the callback (if the button is enabled).
    void activate();

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    static void prepareImage(Sprite& image);

    std::unique_ptr<Sprite> normal_;
    std::unique_ptr<Sprite> selected_;
    Callback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
};

class Menu : public Node {
public:
    Menu();
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<ImageButton>> items);

    const char* kind() const override { return "menu"; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The front-most visible, enabled item whose box holds `worldPoint`, or null.
    ImageButton* itemAt(Vec2 worldPoint) const;

    void onExit() override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    bool isShownWithAncestors() const;

    bool enabled_ = true;
    ImageButton* pressed_ = nullptr;
    int pressedTouch_ = -1;
};

}  // namespace engine
