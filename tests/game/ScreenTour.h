// ScreenTour: the game's screens in the states a player sees most, reached on a headless
// host by tapping the real buttons - for tests that look at whole frames (draw calls,
// pictures). Each screen's `reach` starts from a freshly launched host.
#pragma once

#include <ostream>
#include <string>

#include "engine/scene/Scene.h"
#include "game/DressUpScene.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"

namespace screen_tour {

// A tap on the centre of the running layer's child `member` (or the tool menu's item).
inline void tapMember(headless::HeadlessHost& host, const std::string& member) {
    engine::Node* layer = host.director().runningScene()->children().front().get();
    engine::Node* n = layer->findChild(member);
    if (!n) n = layer->findChild("toolMenu")->findChild(member);
    engine::Vec2 centre = n->parent()->nodeToWorld().apply(n->position());
    testing_support::tapDesign(host, centre.x, centre.y);
}

inline void title(headless::HeadlessHost& host) { host.advance(1.0); }

inline void selection(headless::HeadlessHost& host) {
    host.advance(0.5);
    tapMember(host, "playButton");
    host.advance(2.5);  // the fade and the brides' entrance are over
}

inline void studio(headless::HeadlessHost& host) {
    host.director().replaceScene(DressUpScene::createScene(), 0);
    host.step(2);
}

// A sparkle burst in flight over the new hair.
inline void studioSparkling(headless::HeadlessHost& host) {
    studio(host);
    tapMember(host, "hairButton");
    host.step(3);
}

// Every category changed once on both pages of the panel, every sparkle over.
inline void studioDressed(headless::HeadlessHost& host) {
    studio(host);
    for (const char* button : {"hairButton", "dressButton", "cotButton", "necklaceButton", "braceletButton",
                               "bagButton"})
        tapMember(host, button);
    tapMember(host, "downButton");
    host.step(1);
    for (const char* button : {"earringButton", "specsButton", "bottomButton", "soxButton", "shoesButton"})
        tapMember(host, button);
    host.advance(2.0);  // sparkles last under 1.5 s
}

inline void studioFinished(headless::HeadlessHost& host) {
    studioDressed(host);
    tapMember(host, "doneButton");
    host.advance(1.0);
}

struct Screen {
    const char* name;
    void (*reach)(headless::HeadlessHost&);
};

inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

inline const Screen kScreens[] = {
    {"title", title},
    {"selection", selection},
    {"studio", studio},
    {"studio_sparkling", studioSparkling},
    {"studio_dressed", studioDressed},
    {"studio_finished", studioFinished},
};

}  // namespace screen_tour
