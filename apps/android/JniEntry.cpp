// The Android library's entry: the VM calls JNI_OnLoad when the activity's glue class runs
// System.loadLibrary("bride"), on the thread that loads it, where FindClass sees the app.
#include <jni.h>

#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/android/AndroidHost.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Never deleted: the VM may call in while the process runs its exit handlers.
    static auto* host = new android_host::AndroidHost(game::gameStateMembers);
    return host->load(vm, bride_entry_hook);
}
