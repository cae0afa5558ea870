/*
 * Looks assets up through the one native manager that attach() stores. Each lookup opens its asset
 * or folder afresh and closes it before returning, so no handle outlives a call. Until attach()
 * succeeds, locate() finds nothing, hasFolder() answers false and read() fails with CannotOpen.
 */
#include "platform/android/ApkAssetSource.h"

#include <android/asset_manager.h>      // Required for: AAssetManager_open, AAsset_read
#include <android/asset_manager_jni.h>  // Required for: AAssetManager_fromJava

#include <memory>
#include <string>

namespace android_host {
namespace {

// unique_ptr runs this only for a non-null asset, so a failed open needs no check here.
struct AssetCloser {
    void operator()(AAsset* asset) const { AAsset_close(asset); }
};
using OpenAsset = std::unique_ptr<AAsset, AssetCloser>;

OpenAsset open(AAssetManager* manager, std::string_view name, int mode) {
    // The native call wants NUL-terminated text, which a view need not be.
    std::string path(name);
    return OpenAsset(AAssetManager_open(manager, path.c_str(), mode));
}

}  // namespace

bool ApkAssetSource::attach(JNIEnv* env, jobject assetManager) {
    // Once a manager is held, a further call keeps it, makes no second global reference and
    // returns true, even for a null argument.
    if (!assetManager || manager_) return manager_ != nullptr;
    javaManager_ = env->NewGlobalRef(assetManager);
    if (!javaManager_) return false;
    manager_ = AAssetManager_fromJava(env, javaManager_);
    return manager_ != nullptr;
}

std::optional<std::string> ApkAssetSource::locate(std::string_view name) const {
    // Opening is the existence test; the temporary handle closes at the end of the condition.
    if (!manager_ || !open(manager_, name, AASSET_MODE_UNKNOWN)) return std::nullopt;
    return std::string(name);
}

bool ApkAssetSource::hasFolder(std::string_view folder) const {
    if (!manager_) return false;
    // The manager opens a folder that is not there as an empty one: a file in it tells.
    std::string path(folder);
    std::unique_ptr<AAssetDir, void (*)(AAssetDir*)> dir(AAssetManager_openDir(manager_, path.c_str()), &AAssetDir_close);
    return dir && AAssetDir_getNextFileName(dir.get()) != nullptr;
}

engine::FileBytes ApkAssetSource::read(std::string_view name, std::size_t limit) const {
    if (!manager_) return engine::FileBytes::failure(engine::FileError::CannotOpen, "no asset manager");
    // Whole-file reads: the manager may hand out an uncompressed asset straight from the APK.
    OpenAsset asset = open(manager_, name, AASSET_MODE_BUFFER);
    if (!asset) return engine::FileBytes::failure(engine::FileError::NotFound, "file not found");
    off64_t length = AAsset_getLength64(asset.get());
    // Checked before the cast below: -1 made unsigned would be huge and pass for TooLarge.
    if (length < 0) return engine::FileBytes::failure(engine::FileError::CannotInspect, "cannot read size");
    if (static_cast<std::uint64_t>(length) > limit) return engine::FileBytes::failure(engine::FileError::TooLarge, "file too large");
    engine::FileBytes result;
    result.bytes.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    // One read may give fewer bytes than asked: 10000 bytes may come as 4096, 4096 and 1808. An
    // end before the stated length is a failure, while an empty asset skips the loop and succeeds.
    while (done < result.bytes.size()) {
        int got = AAsset_read(asset.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (got <= 0) return engine::FileBytes::failure(engine::FileError::ReadFailed, "read failed");
        done += static_cast<std::size_t>(got);
    }
    return result;
}

}  // namespace android_host
