/*
 * Looks up static Java methods for the engine and wraps each in an object that calls it.
 * findStaticMethod() takes the calling thread's environment, resolves class and method, and hands
 * the class reference to a JniStaticMethod, which frees it. Java exceptions are cleared on the
 * way, so none reaches the engine's next JNI call.
 */
#include "platform/jni/JniHostBridge.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/jni/JniEnvironment.h"

namespace jni {
namespace {

// Holds an environment and a local reference, both bound to one thread, so it must be used and
// destroyed on the thread that looked it up, within the same native call.
class JniStaticMethod final : public engine::StaticMethod {
public:
    JniStaticMethod(JNIEnv* env, jclass owner, jmethodID method, std::string where)
        : env_(env), class_(owner), method_(method), where_(std::move(where)) {}
    ~JniStaticMethod() override { releaseClass(); }

    void callVoid() override {
        // After releaseClass() a call is a silent no-op.
        if (!class_) return;
        env_->CallStaticVoidMethod(class_, method_);
        clearThrown();
    }

    void callVoid(bool argument) override {
        if (!class_) return;
        // The A variant reads its arguments from a jvalue array; one boolean is an array of one.
        jvalue value;
        value.z = argument ? JNI_TRUE : JNI_FALSE;
        env_->CallStaticVoidMethodA(class_, method_, &value);
        clearThrown();
    }

    // Nulling the pointer lets the destructor call this again without freeing the reference twice.
    void releaseClass() override {
        if (class_) env_->DeleteLocalRef(class_);
        class_ = nullptr;
    }

private:
    // The game expects every host call to return normally; a throw must not stay pending
    // in the JVM, where it would poison the next JNI call of the frame.
    void clearThrown() {
        if (!env_->ExceptionCheck()) return;
        env_->ExceptionClear();
        engine::logDebug("host method threw, exception cleared: %s", where_.c_str());
    }

    JNIEnv* env_;
    jclass class_;
    jmethodID method_;
    std::string where_;
};

}  // namespace

std::unique_ptr<engine::StaticMethod> JniHostBridge::findStaticMethod(std::string_view classPath,
                                                                      std::string_view name,
                                                                      std::string_view signature) {
    // JNI wants null-terminated strings, which a string_view does not promise, hence the copies.
    const std::string path(classPath), method(name), sig(signature);
    const std::string where = method + sig + " of " + path;
    JNIEnv* env = environmentOfCurrentThread(vm_);
    if (!env) {
        engine::logDebug("host lookup failed: no JNI environment for %s", where.c_str());
        return nullptr;
    }
    jclass owner = classes_ ? classes_->findClass(env, path) : env->FindClass(path.c_str());
    if (!owner) {
        env->ExceptionClear();
        engine::logDebug("host lookup failed: no class %s for %s", path.c_str(), where.c_str());
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(owner, method.c_str(), sig.c_str());
    if (!id) {
        // No JniStaticMethod owns the class reference yet, so this path frees it itself.
        env->ExceptionClear();
        env->DeleteLocalRef(owner);
        engine::logDebug("host lookup failed: no static method %s", where.c_str());
        return nullptr;
    }
    return std::make_unique<JniStaticMethod>(env, owner, id, where);
}

}  // namespace jni
