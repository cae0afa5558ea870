// JniHostBridge: the engine's host lookup over real JNI - FindClass and GetStaticMethodID
// on the calling thread's environment, CallStaticVoidMethod, DeleteLocalRef.
//
// Usage: a JNI host hands one to the host core (Devices::bridge); the game's
// bridge then does findStaticMethod -> callVoid -> releaseClass as on every host.
// Each found method holds exactly one local reference to its class until releaseClass()
// (or its destruction), so any number of calls inside one native call leaves none behind.
// A failed lookup logs one line naming class, method and signature (the same text the
// table bridge writes), clears the JVM's pending exception and returns null. A host method
// that throws is logged and its exception cleared, so the game's frame goes on.
// Classes are found through a JniClassLoader when one is given (the app's loader, so a
// thread the library attached itself finds the host activity too), else with FindClass,
// which on such a thread sees the system class loader only.
// Does not: keep global references or method ids between calls (each call looks up afresh).
#pragma once

#include <jni.h>

#include "engine/host/HostBridge.h"
#include "platform/jni/JniClassLoader.h"

namespace jni {

class JniHostBridge final : public engine::HostBridge {
public:
    // `classes` (may be null) must outlive the bridge.
    explicit JniHostBridge(JavaVM* vm, const JniClassLoader* classes = nullptr) : vm_(vm), classes_(classes) {}

    std::unique_ptr<engine::StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                           std::string_view signature) override;

private:
    JavaVM* vm_;
    const JniClassLoader* classes_;
};

}  // namespace jni
