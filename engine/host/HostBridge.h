// HostBridge: the lookup of static methods of the host activity, by JNI class path, method
// name and JNI signature - the one road from the game to its host.
//
// Usage (the game's bridge does exactly this for every call):
//     auto method = bridge.findStaticMethod(classPath, "shareGame", "(Z)V");
//     if (!method) return;            // the lookup has logged why
//     method->callVoid(true);
//     method->releaseClass();
// Backends: JniHostBridge (real JNI, platform/jni) and TableHostBridge (a table of methods
// of the headless and desktop hosts). A missing class or method fails the lookup the same
// way on every host: one log line from the lookup, nothing pending, no call.
// Does not: return values from the host (none of the game's calls has one).
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class StaticMethod {
public:
    virtual ~StaticMethod() = default;
    virtual void callVoid() = 0;
    virtual void callVoid(bool argument) = 0;
    // Releases the local reference to the class that the lookup handed out.
    virtual void releaseClass() = 0;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                           std::string_view signature) = 0;
};

}  // namespace engine
