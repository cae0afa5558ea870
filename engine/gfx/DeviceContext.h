// DeviceContext: whether a drawing object holds a GL context, and which one - the part of
// losing and regaining a context that the engine's renderer and the device it draws on share.
//
// Usage: derive, and implement forgetDeviceObjects() (the context is gone: forget every name,
// make no call) and makeDeviceObjects() (a new one is current: make them again, or say why not).
// Owners call contextLost() and contextRestored(); both are idempotent.
// Does not: make or destroy contexts (hosts do).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // The context is gone: forget every device name without deleting it (the context that
    // owned them is dead, and a name may already mean something else in the next one) and
    // drop what is queued. Makes no device call.
    void contextLost() {
        if (!hasContext_) return;
        forgetDeviceObjects();
        hasContext_ = false;
    }
    // A new context is current: the object's own device names again. Empty on success, else
    // why not; the object then stays without a context. With a context still held it first
    // lets go of it, as if lost.
    std::string contextRestored(unsigned hostFramebuffer) {
        contextLost();
        std::string error = makeDeviceObjects(hostFramebuffer);
        if (!error.empty()) return error;
        hasContext_ = true;
        ++context_;
        return {};
    }
    bool hasContext() const { return hasContext_; }
    // Which context it draws on: one more with each restore, so what was drawn on an earlier
    // one can tell it is gone.
    std::uint32_t contextNumber() const { return context_; }

protected:
    virtual void forgetDeviceObjects() {}
    virtual std::string makeDeviceObjects(unsigned /*hostFramebuffer*/) { return {}; }
    // For a device that finds at construction that it cannot draw.
    void startWithoutContext() { hasContext_ = false; }

private:
    bool hasContext_ = true;
    std::uint32_t context_ = 1;
};

}  // namespace engine
