// The tour the runner plays when no script is given: the first thing a newcomer runs.
// Title, one turn of the carousel, the second bride chosen, items of both panel pages put
// on, done, and the camera, whose photo lands in the out folder's writable/.
// It taps the buttons by their names (a dump's `name`), so it plays on any screen; the runner
// fails a tour that did not end with the photo.
#pragma once

namespace runner {

inline constexpr const char* kDefaultTour = R"(# title
wait 1.0
screenshot 01-title.png
dump 01-title.json
# play
tap playButton
wait 0.15
screenshot 02-fade.png
wait 2.65
screenshot 03-selection.png
dump 03-selection.json
# next: the carousel turns and bride 2 comes to the centre
tap nextButton
wait 0.5
screenshot 04-turning.png
wait 1.0
screenshot 05-bride-2.png
# choose her: the studio fades in
tap bride2
wait 1.5
screenshot 06-studio.png
dump 06-studio.json
# page 1: hair, dress, cot, necklace, bracelets, bag (each with its sparkle)
tap hairButton
wait 0.4
screenshot 07-hair.png
tap dressButton
wait 0.4
screenshot 08-dress.png
tap cotButton
wait 0.4
screenshot 09-cot.png
tap necklaceButton
wait 0.4
screenshot 10-necklace.png
tap braceletButton
wait 0.4
screenshot 11-bracelets.png
tap bagButton
wait 0.4
screenshot 12-bag.png
# the down arrow: page 2
tap downButton
wait 2.0
screenshot 13-page-2.png
# page 2: earrings, specs, bottom, sox, shoes
tap earringButton
wait 0.4
screenshot 14-earring.png
tap specsButton
wait 0.4
screenshot 15-specs.png
tap bottomButton
wait 0.4
screenshot 16-bottom.png
tap soxButton
wait 0.4
screenshot 17-sox.png
tap shoesButton
wait 2.5
screenshot 18-shoes.png
dump 18-dressed.json
# done: the panel goes, camera and share come out
tap doneButton
wait 1.0
screenshot 19-finish.png
# camera: the photo is written to writable/Image_Save.png
tap cameraButton
wait 0.5
screenshot 20-photo-taken.png
dump 20-photo-taken.json
)";

}  // namespace runner
