// ApkAssetSource: the game's assets read from the APK through Android's asset manager, for
// the engine's file system (an engine::AssetSource).
//
// Usage: source.attach(env, activity.getAssets()) on any thread, once, before the launch;
// files.addAssetSource(source). A located asset is called by its own name, which is what the
// Java audio player opens with AssetManager.openFd.
// Names are looked up exactly as written: the APK is a zip, and its entry names keep their
// case ("Button.mp3" and "button.mp3" are two assets).
// Does not: list folders beyond asking whether one holds a file, or map assets into memory
// (each read copies the bytes once).
#pragma once

#include <jni.h>

#include "engine/base/Files.h"

struct AAssetManager;

namespace android_host {

class ApkAssetSource final : public engine::AssetSource {
public:
    // Keeps a global reference to the Java AssetManager: the native manager is valid only
    // while its Java object lives. False if `assetManager` is null or no asset manager.
    bool attach(JNIEnv* env, jobject assetManager);
    bool attached() const { return manager_ != nullptr; }

    std::optional<std::string> locate(std::string_view name) const override;
    engine::FileBytes read(std::string_view name, std::size_t limit) const override;
    // Whether the APK holds a file directly inside assets/`folder` (a screen class's folder).
    bool hasFolder(std::string_view folder) const override;

private:
    jobject javaManager_ = nullptr;  // global reference, kept for the life of the process
    AAssetManager* manager_ = nullptr;
};

}  // namespace android_host
