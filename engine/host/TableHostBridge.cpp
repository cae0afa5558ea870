/*
 * Answers host lookups from a map keyed by method name and runs the C++ handler found there. A
 * successful lookup yields a method object that, when called, goes back through the bridge to tell
 * the observers and then runs its handler on the same thread.
 */
#include "engine/host/TableHostBridge.h"

#include "engine/base/Log.h"

namespace engine {

class TableStaticMethod final : public StaticMethod {
public:
    TableStaticMethod(TableHostBridge& bridge, std::string name, HostHandler handler)
        : bridge_(bridge), name_(std::move(name)), handler_(std::move(handler)) {}
    void callVoid() override { call({}); }
    void callVoid(bool argument) override { call({argument}); }
    // A table holds no class references; there is nothing to give back.
    void releaseClass() override {}

private:
    void call(const HostArgs& args) {
        // Observers hear the call before the handler acts, and also when the handler is empty.
        bridge_.called(name_, args);
        if (handler_) handler_(args);
    }
    // Held by reference, so the bridge must outlive each method it hands out.
    TableHostBridge& bridge_;
    std::string name_;
    HostHandler handler_;
};

void TableHostBridge::define(const std::string& name, const std::string& signature, HostHandler handler) {
    // The name alone is the key: defining it again replaces the entry, even under another
    // signature, so overloads cannot coexist.
    methods_[name] = {signature, std::move(handler)};
}

void TableHostBridge::called(const std::string& name, const HostArgs& args) {
    for (auto& observer : observers_) observer(name, args);
}

std::unique_ptr<StaticMethod> TableHostBridge::findStaticMethod(std::string_view classPath, std::string_view name,
                                                                std::string_view signature) {
    std::string where = std::string(name) + std::string(signature) + " of " + std::string(classPath);
    if (classPath != classPath_) {
        logDebug("host lookup failed: no class %s for %s", std::string(classPath).c_str(), where.c_str());
        return nullptr;
    }
    auto found = methods_.find(std::string(name));
    if (found == methods_.end() || found->second.signature != signature) {
        logDebug("host lookup failed: no static method %s", where.c_str());
        return nullptr;
    }
    // The handler is copied, so a later define() does not change methods already handed out.
    return std::make_unique<TableStaticMethod>(*this, std::string(name), found->second.handler);
}

}  // namespace engine
