// BrideApplication: the game's application object. The entry hook creates exactly one
// when the library is loaded; it fixes the design space, starts the music and shows the
// title, and stops and starts the engine as the app goes to the background and back.
#pragma once

#include "engine/director/Application.h"

class BrideApplication final : public engine::Application {
public:
    ~BrideApplication() override;
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void initGlContextAttributes() override;
};

// The entry hook, called once by the host when it loads the library, with the JNI
// environment of the loading thread (null on hosts without a JVM).
extern "C" void bride_entry_hook(void* jniEnv);
