/*
 * Registers natives through which the Java tests read what the host recorded, look at the running
 * scene and call the ad bridge. Each native runs its body inside guarded, and the helpers report
 * an unmet precondition by throwing a C++ exception there. The helpers build on one another:
 * host() finds the loaded host, records() needs its recorder, surface() needs a launched game, and
 * runningLayer() needs a scene on top of that. So the logs can be asked for before there is a
 * surface, while the scene, files and screenshot cannot. Scene values are read afresh on each
 * call; nothing is cached here.
 */
#include "tests/jvm/native/TestNatives.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/base/Files.h"
#include "engine/debug/SceneDump.h"
#include "engine/image/Image.h"
#include "engine/scene/Scene.h"
#include "game/AdCall_Jni.h"
#include "game/GameState.h"
#include "platform/jni/JniEnvironment.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/NativeGuard.h"

namespace jvm {
namespace {

using jni::environmentOfCurrentThread;
using jni::guarded;
using jni::nativeMethod;

// Looks the host up on each call, so no reference outlives one native call here.
jni::JniHost& host() {
    if (!jni::JniHost::current()) throw std::logic_error("no host is loaded");
    return *jni::JniHost::current();
}

// The copy is made before the release because chars belongs to the VM and is invalid afterwards.
// JNI hands out modified UTF-8, where an embedded NUL takes two nonzero bytes, so the copy does
// not stop early at one.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) throw std::invalid_argument("null string");
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) throw std::runtime_error("GetStringUTFChars failed");
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Returns null as soon as a JNI call fails. That call has already left a Java exception pending,
// so nothing more is thrown and no further JNI call is made, other than deleting the class
// reference.
jobjectArray toJavaStrings(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array) return nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring line = env->NewStringUTF(lines[i].c_str());
        if (!line) return nullptr;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        // Logs grow long; one live reference per line would overrun the frame's capacity.
        env->DeleteLocalRef(line);
    }
    return array;
}

// Returns the live recorder, not a copy, which is what lets clearRecords empty it. The recorder
// exists only when the library was loaded with record on, as JNI_OnLoad of the test build does.
engine::Recorder& records() {
    if (!host().core() || !host().core()->recorder()) throw std::logic_error("the host keeps no records");
    return *host().core()->recorder();
}

// Checks launched() before handing out the core, so callers may go straight to its director,
// engine and screenshot.
core::HostCore& surface() {
    if (!host().launched()) throw std::logic_error("no surface yet: call BrideNative.surfaceChanged first");
    return *host().core();
}

// Takes the scene's first child as the layer. No scene, a scene without children and a first child
// of another type all end in the same exception.
engine::Layer& runningLayer() {
    engine::Scene* scene = surface().director().runningScene();
    auto* layer = scene && !scene->children().empty() ? dynamic_cast<engine::Layer*>(scene->children().front().get())
                                                      : nullptr;
    if (!layer) throw std::logic_error("no layer is running");
    return *layer;
}

// Null means no child has that name; a missing layer or a null name throws instead. Callers must
// test the result.
engine::Node* childOfRunningLayer(JNIEnv* env, jstring name) {
    return runningLayer().findChild(toString(env, name));
}

// The bridge's six functions by their own names.
void callAdFunction(const std::string& function, bool argument) {
    // Names match exactly, case included. The argument reaches only the two image functions; the
    // others ignore it.
    if (function == "showFullScreenAd") return AdCall_Jni::showFullScreenAd();
    if (function == "SaveImageToJNI") return AdCall_Jni::SaveImageToJNI(argument);
    if (function == "ShareImageToJNI") return AdCall_Jni::ShareImageToJNI(argument);
    if (function == "MoreGame") return AdCall_Jni::MoreGame();
    if (function == "RateGame") return AdCall_Jni::RateGame();
    if (function == "BackButtonClicked") return AdCall_Jni::BackButtonClicked();
    throw std::invalid_argument("no AdCall_Jni function " + function);
}

jobjectArray debugLog(JNIEnv* env, jclass) {
    return guarded(env, [&] { return toJavaStrings(env, records().log); });
}

jobjectArray systemLog(JNIEnv* env, jclass) {
    return guarded(env, [&] {
        std::vector<std::string> lines;
        for (const engine::SystemLine& line : records().syslog) lines.push_back(line.tag + ": " + line.text);
        return toJavaStrings(env, lines);
    });
}

jobjectArray audioRequests(JNIEnv* env, jclass) {
    return guarded(env, [&] {
        std::vector<std::string> lines;
        for (const engine::AudioRecord& r : records().audio) {
            // The line is the operation's name, followed by a space and the file when the request
            // has one.
            std::string line = engine::audioOpName(r.request.op);
            if (!r.request.file.empty()) line += " " + r.request.file;
            lines.push_back(line);
        }
        return toJavaStrings(env, lines);
    });
}

// Empties the debug log and the audio requests only, so systemLog still returns the lines from
// before the call.
void clearRecords(JNIEnv* env, jclass) {
    guarded(env, [&] {
        records().log.clear();
        records().audio.clear();
    });
}

jboolean callAdCall(JNIEnv* env, jclass, jstring function, jboolean argument) {
    return guarded(env, [&]() -> jboolean {
        callAdFunction(toString(env, function), argument == JNI_TRUE);
        // True means the bridge call left a Java exception pending on this thread.
        return env->ExceptionCheck();
    });
}

// The whole loop stays inside one native call, so local references the bridge failed to delete
// would pile up instead of being freed on a return to Java. The index wraps round the six names:
// with times = 8, calls 6 and 7 are showFullScreenAd and SaveImageToJNI again. Zero or a negative
// count calls nothing and returns false.
jboolean callBridgeRepeatedly(JNIEnv* env, jclass, jint times) {
    return guarded(env, [&]() -> jboolean {
        static const char* const kFunctions[] = {"showFullScreenAd", "SaveImageToJNI", "ShareImageToJNI",
                                                 "MoreGame",         "RateGame",       "BackButtonClicked"};
        for (jint i = 0; i < times; ++i) {
            callAdFunction(kFunctions[i % std::size(kFunctions)], true);
            // Stops at the first exception, since most JNI functions must not be called while one
            // is pending.
            if (env->ExceptionCheck()) return JNI_TRUE;
        }
        return JNI_FALSE;
    });
}

// Runs the call on a thread the VM has never seen, so the bridge has to attach it.
jboolean callAdCallOnNewThread(JNIEnv* env, jclass, jstring function, jboolean argument) {
    return guarded(env, [&]() -> jboolean {
        // Converted before the thread starts: env and the local reference in function are valid
        // only on the calling thread.
        std::string name = toString(env, function);
        bool pending = true;
        std::exception_ptr failure;
        std::thread caller([&] {
            try {
                callAdFunction(name, argument == JNI_TRUE);
                // Exceptions are pending per thread, so the check needs the new thread's own
                // environment. Having none counts as a failure.
                JNIEnv* threadEnv = environmentOfCurrentThread(host().vm());
                pending = !threadEnv || threadEnv->ExceptionCheck();
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is carried
                // over and rethrown on the calling thread after the join.
                failure = std::current_exception();
            }
        });
        caller.join();
        if (failure) std::rethrow_exception(failure);
        return pending;
    });
}

jstring writableDir(JNIEnv* env, jclass) {
    return guarded(env, [&] { return env->NewStringUTF(surface().engine().files().writableDir().c_str()); });
}

jstring runningLayerClass(JNIEnv* env, jclass) {
    return guarded(env, [&] { return env->NewStringUTF(runningLayer().className()); });
}

// Returns -1 for a missing node, to tell it from a node with no running actions, which gives 0.
jint actionCount(JNIEnv* env, jclass, jstring name) {
    return guarded(env, [&]() -> jint {
        engine::Node* node = childOfRunningLayer(env, name);
        return node ? static_cast<jint>(node->actionCount()) : -1;
    });
}

// Where a tap must land, in view pixels (origin top left), to hit the node's position.
jfloatArray nodeCentreInView(JNIEnv* env, jclass, jstring name) {
    return guarded(env, [&]() -> jfloatArray {
        engine::Node* node = childOfRunningLayer(env, name);
        if (!node) return nullptr;
        // The position is relative to the parent, so the layer's transform is applied, not the
        // node's own.
        engine::Vec2 world = runningLayer().nodeToWorld().apply(node->position());
        engine::View& view = *surface().director().view();
        engine::Viewport vp = view.viewport();
        // The viewport's y counts from the bottom, so this is the gap above it. With a frame 1000
        // high and a viewport at y 100, 800 high, top is 100. If the design height is 400 and
        // scaleY 2, a world y of 300 lands at 100 + (400 - 300) * 2 = 300.
        float top = view.frameSize().height - static_cast<float>(vp.y + vp.height);
        jfloat point[2] = {static_cast<float>(vp.x) + world.x * view.scaleX(),
                           top + (view.designSize().height - world.y) * view.scaleY()};
        jfloatArray array = env->NewFloatArray(2);
        if (array) env->SetFloatArrayRegion(array, 0, 2, point);
        return array;
    });
}

jboolean saveScreenshot(JNIEnv* env, jclass, jstring path) {
    return guarded(env, [&]() -> jboolean {
        engine::EncodeResult png = engine::encodePng(surface().screenshot(), engine::PngChannels::Rgb);
        if (!png.ok()) return JNI_FALSE;
        // The write returns an error message, so an empty one means success.
        return engine::FileSystem::writeFileAtomically(toString(env, path), png.bytes).empty();
    });
}

// The scene as the headless runner's `dump` writes it, with the game's members.
jboolean dumpScene(JNIEnv* env, jclass, jstring path) {
    return guarded(env, [&]() -> jboolean {
        std::string dump = engine::dumpScene(surface().director(), game::gameStateMembers());
        return engine::FileSystem::writeWholeFile(toString(env, path), dump).empty();
    });
}

// Each signature must agree with both the Java declaration and the C++ function. If registration
// fails, JNI_OnLoad returns JNI_ERR and the library does not load.
const JNINativeMethod kMethods[] = {
    nativeMethod("debugLog", "()[Ljava/lang/String;", debugLog),
    nativeMethod("systemLog", "()[Ljava/lang/String;", systemLog),
    nativeMethod("audioRequests", "()[Ljava/lang/String;", audioRequests),
    nativeMethod("clearRecords", "()V", clearRecords),
    nativeMethod("callAdCall", "(Ljava/lang/String;Z)Z", callAdCall),
    nativeMethod("callBridgeRepeatedly", "(I)Z", callBridgeRepeatedly),
    nativeMethod("callAdCallOnNewThread", "(Ljava/lang/String;Z)Z", callAdCallOnNewThread),
    nativeMethod("writableDir", "()Ljava/lang/String;", writableDir),
    nativeMethod("runningLayerClass", "()Ljava/lang/String;", runningLayerClass),
    nativeMethod("actionCount", "(Ljava/lang/String;)I", actionCount),
    nativeMethod("nodeCentreInView", "(Ljava/lang/String;)[F", nodeCentreInView),
    nativeMethod("saveScreenshot", "(Ljava/lang/String;)Z", saveScreenshot),
    nativeMethod("dumpScene", "(Ljava/lang/String;)Z", dumpScene),
};

}  // namespace

bool registerTestNatives(JNIEnv* env) {
    return jni::registerNatives(env, kTestNativeClass, kMethods, static_cast<int>(std::size(kMethods)));
}

}  // namespace jvm
