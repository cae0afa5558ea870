// The finish and the photo: done clears the panel away and brings out camera and share;
// each of those draws the studio into an off-screen target without the five controls,
// writes it as "Image_Save.png" in the writable directory and then tells the host.
// The picture is written whole or not at all: when writing fails, the last good picture
// stays and the host is not called, so it never saves or shares a stale or broken file.
#include "engine/base/Log.h"
#include "engine/director/Engine.h"
#include "engine/director/RenderTexture.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/Menu.h"
#include "game/AdCall_Jni.h"
#include "game/DressUpScene.h"

namespace {
constexpr double kOffStage = 50000;
}  // namespace

void DressUpScene::Done_Method() {
    Tool_Sound();
    layOutFinish();
}

void DressUpScene::layOutFinish() {
    for (SpriteSlot slot : kClearedByDone) (this->*slot)->setPosition(designPoint(kOffStage, kOffStage));
    cameraButton->setPosition(designPoint(700, 800));
    shareButton->setPosition(designPoint(700, 680));
    finished = true;
}

void DressUpScene::Camera_Method() {
    game::playEffectIfSoundOn("Camera.mp3");
    takePhoto(PhotoUse::Save);
}

void DressUpScene::Share_Method() {
    Tool_Sound();
    takePhoto(PhotoUse::Share);
}

void DressUpScene::takePhoto(PhotoUse use) {
    bool& waiting = use == PhotoUse::Save ? photoToSave : photoToShare;
    if (!engine::Engine::current()->renderer().hasContext()) {
        // Drawn now, the picture would be blank or lost with the context; a second tap
        // meanwhile asks for the same photo.
        if (!waiting)
            engine::logDebug("%s put off: there is no GL context; the photo is taken when it is back",
                             game::kCaptureFile);
        waiting = true;
        return;
    }
    waiting = false;
    if (!capture()) return;
    if (use == PhotoUse::Save)
        AdCall_Jni::SaveImageToJNI(true);
    else
        AdCall_Jni::ShareImageToJNI(true);
}

void DressUpScene::update(float) {
    if (!photoToSave && !photoToShare) return;
    if (!engine::Engine::current()->renderer().hasContext()) return;
    if (photoToSave) takePhoto(PhotoUse::Save);
    if (photoToShare) takePhoto(PhotoUse::Share);
}

void DressUpScene::setCaptureControlsVisible(bool visible) {
    for (engine::Node* control : {static_cast<engine::Node*>(homeItem), static_cast<engine::Node*>(musicItem),
                                  static_cast<engine::Node*>(refreshItem), static_cast<engine::Node*>(cameraButton),
                                  static_cast<engine::Node*>(shareButton)})
        control->setVisible(visible);
}

bool DressUpScene::capture() {
    setCaptureControlsVisible(false);
    engine::Engine& services = *engine::Engine::current();
    services.textures().removeAll();

    // One point is one pixel: the game sets no content scale.
    const int width = static_cast<int>(visibleSize.width);
    const int height = static_cast<int>(visibleSize.height);
    const std::string& dir = services.files().writableDir();
    std::string error;
    auto target = engine::RenderTexture::create(services.renderer(), width, height);
    if (dir.empty()) {
        // Appending to an empty path would write at the file system's root.
        error = "there is no writable directory";
    } else if (!target) {
        error = "no " + std::to_string(width) + "x" + std::to_string(height) + " render target";
    } else {
        target->begin();
        target->draw(parent() ? *parent() : *this);
        target->end();
        const std::string path = dir + "/" + game::kCaptureFile;
        error = target->savePng(path, engine::PngChannels::Rgb);
    }
    setCaptureControlsVisible(true);
    if (!error.empty()) {
        engine::logDebug("%s not written, nothing saved or shared: %s", game::kCaptureFile, error.c_str());
        return false;
    }
    return true;
}
