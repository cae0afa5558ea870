// NativeGuard: C++ exceptions must not unwind into the JVM. Every native method body runs
// inside guarded(env, ...): a std::exception becomes a java.lang.RuntimeException with its
// message, pending when the native returns, and the native returns an empty value.
//
// Usage: return guarded(env, [&] { return host.somethingThatMayThrow(); });
// Does not: catch JNI errors (those are exceptions already pending in the JVM).
#pragma once

#include <jni.h>

#include <exception>
#include <type_traits>

namespace jvm {

void throwRuntimeException(JNIEnv* env, const char* message);

template <class Body>
auto guarded(JNIEnv* env, Body&& body) -> decltype(body()) {
    using Result = decltype(body());
    try {
        return body();
    } catch (const std::exception& e) {
        throwRuntimeException(env, e.what());
    } catch (...) {
        throwRuntimeException(env, "unknown C++ exception in the bride library");
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

// One entry of a RegisterNatives table (the JNI headers differ in the constness of names).
template <class Function>
JNINativeMethod nativeMethod(const char* name, const char* signature, Function* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

// Registers `methods` on the class at `classPath`; false (exception cleared) if the class
// is missing or does not declare them all.
bool registerNatives(JNIEnv* env, const char* classPath, const JNINativeMethod* methods, int count);

}  // namespace jvm
