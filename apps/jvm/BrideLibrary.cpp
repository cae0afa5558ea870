#include "apps/jvm/BrideLibrary.h"

#include <filesystem>

#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/jvm/JvmHost.h"

namespace bride {

jint loadLibrary(JavaVM* vm, LoadOptions options) {
    // Never deleted: the JVM may call in while the process runs its exit handlers.
    static auto* host = new jvm::JvmHost({.assetRoots = {BRIDE_ASSET_DIR},
                                          .writableDir = (std::filesystem::temp_directory_path() / "bride-writable").string(),
                                          .record = options.record,
                                          .dumpState = game::gameStateMembers});
    return host->load(vm, bride_entry_hook);
}

}  // namespace bride
