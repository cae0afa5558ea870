/*
 * Sizes a layer to the visible area, if it has services.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/NodeServices.h"

namespace engine {

bool Layer::init() {
    if (NodeServices* engine = services()) setContentSize(engine->visibleSize());
    return true;
}

}  // namespace engine
