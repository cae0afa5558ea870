/*
 * Draws picture buttons and turns touches into their callbacks. The menu's listener feeds three
 * handlers that share pressed_ and pressedTouch_: a begin claims an item, moves update its
 * highlight, and the end clears the press before activating the item. All three find items through
 * itemAt, so hiding or disabling a button also takes effect in the middle of a press.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/NodeServices.h"

namespace engine {

// ImageButton ---------------------------------------------------------------------------

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normalPicture,
                                                 const std::string& selectedPicture, Callback callback) {
    auto button = std::make_unique<ImageButton>();
    button->setAnchor({0.5f, 0.5f});
    button->callback_ = std::move(callback);
    button->setNormalImage(Sprite::create(normalPicture));
    button->setSelectedImage(Sprite::create(selectedPicture));
    return button;
}

std::string ImageButton::picture() const { return normal_ ? normal_->picture() : std::string(); }

// Overwrites any placement the sprite came with, so the picture lines up with the content box that
// itemAt tests.
void ImageButton::prepareImage(Sprite& image) {
    // The image fills the button from its origin; the button's own anchor centres it.
    image.setAnchor({0, 0});
    image.setPosition(0, 0);
    image.setScale(1);
}

void ImageButton::setNormalImage(std::unique_ptr<Sprite> image) {
    if (!image) return;
    prepareImage(*image);
    normal_ = std::move(image);
    setContentSize(normal_->contentSize());
}

// The content size is left alone, so the touch area stays that of the normal picture even while
// this one shows.
void ImageButton::setSelectedImage(std::unique_ptr<Sprite> image) {
    if (!image) return;
    prepareImage(*image);
    selected_ = std::move(image);
}

void ImageButton::activate() {
    if (enabled_ && callback_) callback_(this);
}

void ImageButton::draw(Renderer& renderer, const Affine& toWorld) {
    // The images are not child nodes, so they are visited by hand and given the button's opacity
    // on each draw. Without a selected picture, a pressed button keeps showing its normal one.
    Sprite* shown = pressed_ && selected_ ? selected_.get() : normal_.get();
    if (!shown) return;
    shown->setOpacity(opacity());
    shown->visit(renderer, toWorld);
}

// Menu ----------------------------------------------------------------------------------

Menu::Menu() {
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [this](const Touch& t) { return touchBegan(t); };
    listener->onMoved = [this](const Touch& t) { touchMoved(t); };
    listener->onEnded = [this](const Touch& t) { touchEnded(t); };
    addListener(std::move(listener));
}

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<ImageButton>> items) {
    auto menu = std::make_unique<Menu>();
    // The new menu has no parent yet, so services() falls back to the current engine; without one
    // the menu is not centred.
    if (NodeServices* engine = menu->services()) {
        Size visible = engine->visibleSize();
        menu->setPosition(visible.width / 2, visible.height / 2);
    }
    for (auto& item : items)
        if (item) menu->addChild(std::move(item), 0);
    return menu;
}

ImageButton* Menu::itemAt(Vec2 worldPoint) const {
    // Item boxes are in the menu's space, hence the conversion. Children are sorted back to front,
    // so the reverse walk meets the front-most first.
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<ImageButton*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

// A node's flag covers only itself, while drawing stops at any hidden ancestor, so the whole chain
// is checked.
bool Menu::isShownWithAncestors() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::touchBegan(const Touch& touch) {
    if (pressed_ || !enabled_ || !isShownWithAncestors()) return false;
    ImageButton* item = itemAt(touch.location());
    if (!item) return false;
    pressed_ = item;
    pressedTouch_ = touch.id();
    item->setSelected(true);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!pressed_ || touch.id() != pressedTouch_) return;
    pressed_->setSelected(itemAt(touch.location()) == pressed_);
}

void Menu::touchEnded(const Touch& touch) {
    if (!pressed_ || touch.id() != pressedTouch_) return;
    ImageButton* item = pressed_;
    pressed_ = nullptr;
    pressedTouch_ = -1;
    item->setSelected(false);
    // Last: the callback may change scenes or rebuild what the menu shows.
    if (itemAt(touch.location()) == item) item->activate();
}

void Menu::onExit() {
    // A touch cut off by leaving the scene may never end here; a stale pressed_ would make
    // touchBegan refuse every later touch.
    if (pressed_) pressed_->setSelected(false);
    pressed_ = nullptr;
    pressedTouch_ = -1;
    Node::onExit();
}

}  // namespace engine
