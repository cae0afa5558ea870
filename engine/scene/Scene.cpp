#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

bool Layer::init() {
    Director* director = Director::current();
    if (director) setContentSize(director->visibleSize());
    return true;
}

}  // namespace engine
