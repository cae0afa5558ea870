// The tour the runner plays when no script is given: the first thing a newcomer runs.
// Screen pixels assume the default 1080 x 1920 screen.
#pragma once

namespace runner {

inline constexpr const char* kDefaultTour = R"(# title
wait 1.0
screenshot 01-title.png
dump 01-title.json
# play
tap 703 1357
wait 0.3
screenshot 02-fade.png
wait 2.5
screenshot 03-selection.png
dump 03-selection.json
)";

}  // namespace runner
