// JvmHost: the JNI host on a Java process that is not Android (the JVM tests, a desktop
// activity): what it differs in from the shared jni::JniHost - stderr as the system log,
// the GL surface its app's surface maker gives (an off-screen EGL frame of a fixed size),
// no sound, the game's asset folders, and frames of a fixed 1/60 s.
//
// Usage (JNI_OnLoad): static auto* host = new jvm::JvmHost({...}); return host->load(vm, hook);
// With `record` on (test libraries only) the core keeps every log line, audio request and
// host call for the test natives.
// The Java side makes no context here; its contextCreated() after the launch plays a
// phone's new context: the off-screen one is destroyed and made again (renewContext) and
// the game reloads onto it, so the JVM tests drive the Android path of a lost context.
// Does not: play sound, or resize the surface after the launch (a second size is logged
// and ignored).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/StderrLogSink.h"
#include "platform/jni/JniHost.h"

namespace jvm {

// Makes and makes current a GL context of the given attributes with a frame of the given
// size; null (and `error` set) when it cannot.
using SurfaceMaker = std::function<std::unique_ptr<engine::Surface>(const engine::GlContextAttributes&, int width,
                                                                   int height, std::string& error)>;
// Destroys the context of a surface the maker made, with everything in it, as a phone takes
// one, and makes and makes current a new one; empty on success, else why not.
using ContextRenewer = std::function<std::string(engine::Surface&, const engine::GlContextAttributes&, int width,
                                                 int height)>;

struct JvmHostOptions {
    std::vector<std::string> assetRoots;
    std::string writableDir;  // until the activity sets its own
    SurfaceMaker makeSurface;
    ContextRenewer renewContext;  // none: a new context is asked for in vain
    bool record = false;
    core::RecordingFile::StateOfTheGame dumpState;
};

class JvmHost final : public jni::JniHost {
public:
    explicit JvmHost(JvmHostOptions options);

private:
    engine::LogSink& logSink() override { return stderr_; }
    std::unique_ptr<engine::Surface> makeSurface(const engine::GlContextAttributes& attributes, engine::Size pixels,
                                                 std::string& error) override;
    std::string renewContext(engine::Surface& surface, const engine::GlContextAttributes& attributes,
                             engine::Size pixels) override;

    SurfaceMaker surfaceMaker_;
    ContextRenewer contextRenewer_;
    core::StderrLogSink stderr_{core::StderrLogSink::Shape::Logcat};
};

}  // namespace jvm
