// JvmHostBridge: the engine's host lookup over real JNI - FindClass and GetStaticMethodID
// on the calling thread's environment, CallStaticVoidMethod, DeleteLocalRef.
//
// Usage: the JVM host hands one to the Engine (engine.setHostBridge(bridge)); the game's
// bridge then does findStaticMethod -> callVoid -> releaseClass as on every host.
// Each found method holds exactly one local reference to its class until releaseClass()
// (or its destruction), so any number of calls inside one native call leaves none behind.
// A failed lookup logs one line naming class, method and signature (the same text the
// table bridge writes), clears the JVM's pending exception and returns null. A host method
// that throws is logged and its exception cleared, so the game's frame goes on.
// Does not: keep global references or method ids between calls (each call looks up afresh),
// or pick a class loader: FindClass on a thread that the library attached itself sees the
// system class loader only.
#pragma once

#include <jni.h>

#include "engine/host/HostBridge.h"

namespace jvm {

class JvmHostBridge final : public engine::HostBridge {
public:
    explicit JvmHostBridge(JavaVM* vm) : vm_(vm) {}

    std::unique_ptr<engine::StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                           std::string_view signature) override;

private:
    JavaVM* vm_;
};

}  // namespace jvm
