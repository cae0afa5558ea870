// JvmHost: the JNI host on a Java process that is not Android (the JVM tests, a desktop
// activity): what it differs in from the shared jni::JniHost - stderr as the system log,
// an off-screen EGL frame of a fixed size as its surface (platform/egl), no sound, the
// game's asset folders, and frames of a fixed 1/60 s.
//
// Usage (JNI_OnLoad): static auto* host = new jvm::JvmHost({...}); return host->load(vm, hook);
// With `record` on (test libraries only) the core keeps every log line, audio request and
// host call for the test natives.
// The Java side makes no context here; its contextCreated() after the launch plays a
// phone's new context: the off-screen one is destroyed and made again, with everything in
// it, and the game reloads onto it, so the JVM tests drive the Android path of a lost context.
// Like every JNI host it lives for the process; its surface with it.
// Does not: play sound, or resize the surface after the launch (a second size is logged
// and ignored).
#pragma once

#include <string>
#include <vector>

#include "platform/core/StderrLogSink.h"
#include "platform/egl/EglSurfaceless.h"
#include "platform/jni/JniHost.h"

namespace jvm {

struct JvmHostOptions {
    std::vector<std::string> assetRoots;
    std::string writableDir;  // until the activity sets its own
    bool record = false;
    core::RecordingFile::StateOfTheGame dumpState;
};

class JvmHost final : public jni::JniHost {
public:
    explicit JvmHost(JvmHostOptions options);

private:
    engine::LogSink& logSink() override { return stderr_; }
    engine::Surface* openSurface(const engine::GlContextAttributes& attributes, engine::Size pixels,
                                 std::string& error) override;
    std::string renewContext(const engine::GlContextAttributes& attributes, engine::Size pixels) override;

    core::StderrLogSink stderr_{core::StderrLogSink::Shape::Logcat};
    egl::EglSurfaceless offScreen_;
};

}  // namespace jvm
