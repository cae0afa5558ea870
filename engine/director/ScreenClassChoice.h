// ScreenClassChoice: which screen class's art a launch uses, and the search order that follows.
//
// Usage: the engine calls chooseScreenClass(files, visible, design) once, when the view's
// design resolution is first set - the moment the visible size is known, before the first
// scene loads a picture. It reads "screen-classes.txt" from the base assets (overlays do not
// take part), takes k = visible width / design width, picks the class whose range holds k
// and puts its folder in front of the base (FileSystem::useClassFolder). A missing or
// damaged table, a k no class holds, or a class folder that is not there leave the base
// alone; each is said once in the log, as is the class chosen.
// Does not: change the class later (a window or canvas that changes shape keeps it).
#pragma once

#include <string>

#include "engine/base/Files.h"
#include "engine/base/Geometry.h"

namespace engine {

struct ScreenClassChoice {
    std::string name;    // empty when no class was chosen
    std::string folder;  // empty when only the base is searched
    double k = 0;
};

ScreenClassChoice chooseScreenClass(FileSystem& files, Size visible, Size design);

}  // namespace engine
