// TableHostBridge: a HostBridge answered by a table of C++ functions, for hosts that have no
// JVM (headless, desktop). It answers only for its own class path, and each method only
// under its exact signature, so a mismatch fails as it would on a real JVM.
//
// Usage: bridge.define("OpenMoreGame", "()V", [](const HostArgs&) { ... }); observers hear
// every call that is made (the headless runner writes them to host.jsonl).
// Does not: check that handlers return quickly or run them on another thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace engine {

using HostArgs = std::vector<bool>;
using HostHandler = std::function<void(const HostArgs&)>;

class TableHostBridge final : public HostBridge {
public:
    explicit TableHostBridge(std::string classPath) : classPath_(std::move(classPath)) {}

    void define(const std::string& name, const std::string& signature, HostHandler handler);
    void addObserver(std::function<void(const std::string& name, const HostArgs&)> observer) {
        observers_.push_back(std::move(observer));
    }

    std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                   std::string_view signature) override;

private:
    friend class TableStaticMethod;
    void called(const std::string& name, const HostArgs& args);

    struct Entry {
        std::string signature;
        HostHandler handler;
    };
    std::string classPath_;
    std::map<std::string, Entry> methods_;
    std::vector<std::function<void(const std::string&, const HostArgs&)>> observers_;
};

}  // namespace engine
