// The tour the runner plays when no script is given: the first thing a newcomer runs.
// Title, one turn of the carousel, the second bride chosen, items of both panel pages put
// on, done, and the camera, whose photo lands in the out folder's writable/.
// Screen pixels assume the default 1080 x 1920 screen: 576 x 1024 points, 1.875 pixels a
// point, so a studio design point (x, y) is the pixel (x * 0.75 * 1.875, (1024 - y) * 1.875).
#pragma once

namespace runner {

inline constexpr const char* kDefaultTour = R"(# title
wait 1.0
screenshot 01-title.png
dump 01-title.json
# play
tap 703 1357
wait 0.15
screenshot 02-fade.png
wait 2.65
screenshot 03-selection.png
dump 03-selection.json
# next: the carousel turns and bride 2 comes to the centre
tap 984 1800
wait 0.5
screenshot 04-turning.png
wait 1.0
screenshot 05-bride-2.png
# choose her: the studio fades in
tap 540 1020
wait 1.5
screenshot 06-studio.png
dump 06-studio.json
# page 1: hair, dress, cot, necklace, bracelets, bag (each with its sparkle)
tap 984 448
wait 0.4
screenshot 07-hair.png
tap 984 673
wait 0.4
screenshot 08-dress.png
tap 984 898
wait 0.4
screenshot 09-cot.png
tap 984 1123
wait 0.4
screenshot 10-necklace.png
tap 984 1348
wait 0.4
screenshot 11-bracelets.png
tap 984 1573
wait 0.4
screenshot 12-bag.png
# the down arrow: page 2
tap 984 1738
wait 2.0
screenshot 13-page-2.png
# page 2: earrings, specs, bottom, sox, shoes
tap 984 448
wait 0.4
screenshot 14-earring.png
tap 984 673
wait 0.4
screenshot 15-specs.png
tap 984 898
wait 0.4
screenshot 16-bottom.png
tap 984 1123
wait 0.4
screenshot 17-sox.png
tap 984 1348
wait 2.5
screenshot 18-shoes.png
dump 18-dressed.json
# done: the panel goes, camera and share come out
tap 96 1800
wait 1.0
screenshot 19-finish.png
# camera: the photo is written to writable/Image_Save.png
tap 984 420
wait 0.5
screenshot 20-photo-taken.png
dump 20-photo-taken.json
)";

}  // namespace runner
