/*
 * Each method the inner bridge finds is wrapped in an object that owns it, passes the call's name
 * and arguments to the recorder and then forwards the call, so callers still see an ordinary
 * StaticMethod.
 */
#include "platform/core/RecordingHostBridge.h"

#include <string>

namespace core {

namespace {

class RecordedMethod final : public engine::StaticMethod {
public:
    RecordedMethod(std::unique_ptr<engine::StaticMethod> inner, std::string name, engine::Recorder& recorder)
        : inner_(std::move(inner)), name_(std::move(name)), recorder_(recorder) {}

    void callVoid() override {
        // Recorded before forwarding, so the entry is made even if the inner call does not return
        // normally.
        recorder_.hostCall(name_, {});
        inner_->callVoid();
    }
    void callVoid(bool argument) override {
        recorder_.hostCall(name_, {argument});
        inner_->callVoid(argument);
    }
    void releaseClass() override { inner_->releaseClass(); }

private:
    std::unique_ptr<engine::StaticMethod> inner_;
    std::string name_;
    // Held by reference, so the recorder must outlive each method handed out.
    engine::Recorder& recorder_;
};

}  // namespace

std::unique_ptr<engine::StaticMethod> RecordingHostBridge::findStaticMethod(std::string_view classPath,
                                                                            std::string_view name,
                                                                            std::string_view signature) {
    auto found = inner_.findStaticMethod(classPath, name, signature);
    if (!found) return nullptr;
    return std::make_unique<RecordedMethod>(std::move(found), std::string(name), recorder_);
}

}  // namespace core
