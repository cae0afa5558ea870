/*
 * Launches the game on the headless host, runs two frames and expects no error.
 */
#include <gtest/gtest.h>
#include "game/BrideApplication.h"
#include "platform/headless/HeadlessHost.h"
TEST(Smoke, Launches) {
    headless::HeadlessHost host({.width = 576, .height = 1024});
    host.launch(bride_entry_hook);
    host.step(2);
    EXPECT_TRUE(host.error().empty()) << host.error();
}
