// NativeGuard: C++ exceptions must not unwind into the JVM. Every native method body runs
// inside guarded(env, ...): a std::exception becomes a java.lang.RuntimeException with its
// message, pending when the native returns, and the native returns an empty value.
//
// Usage: return guarded(env, [&] { return host.somethingThatMayThrow(); });
// Also what every natives table needs: its entries (nativeMethod), their registration, and
// a Java string argument as a std::string (withText).
// Does not: catch JNI errors (those are exceptions already pending in the JVM).
#pragma once

#include <jni.h>

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace jni {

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

// Hands a Java string's text to `use`; nothing for null (or when the VM has no memory
// for the copy: an OutOfMemoryError is then pending).
template <class Use>
void withText(JNIEnv* env, jstring text, Use&& use) {
    if (!text) return;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return;
    std::string copy;
    try {
        copy = chars;
    } catch (...) {
        env->ReleaseStringUTFChars(text, chars);
        throw;
    }
    env->ReleaseStringUTFChars(text, chars);
    use(std::move(copy));
}

// Registers `methods` on the class at `classPath`; false (exception cleared) if the class
// is missing or does not declare them all.
bool registerNatives(JNIEnv* env, const char* classPath, const JNINativeMethod* methods, int count);

}  // namespace jni
