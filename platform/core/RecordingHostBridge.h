// RecordingHostBridge: a host bridge in front of another that tells the recorder of every
// host method the game calls (name and arguments), whatever answers the lookup - a table
// on headless and desktop, real JNI on a JVM. The runner writes these to host.jsonl.
// Does not: change what the inner bridge finds or does; failed lookups are not calls.
#pragma once

#include <memory>

#include "engine/debug/Recorder.h"
#include "engine/host/HostBridge.h"

namespace core {

class RecordingHostBridge final : public engine::HostBridge {
public:
    RecordingHostBridge(engine::HostBridge& inner, engine::Recorder& recorder) : inner_(inner), recorder_(recorder) {}

    std::unique_ptr<engine::StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                           std::string_view signature) override;

private:
    engine::HostBridge& inner_;
    engine::Recorder& recorder_;
};

}  // namespace core
