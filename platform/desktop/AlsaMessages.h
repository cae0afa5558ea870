// ALSA's library prints its complaints straight on stderr ("ALSA lib confmisc.c:855:
// (parse_card) cannot find card '0'", eight lines on a machine with no sound card) while SDL
// looks for a sound device. routeAlsaMessagesToLog sends them to the game's log instead, as
// system lines tagged "alsa", where the one line that matters ("audio: no sound device")
// already goes. Call it before the audio subsystem starts; once is enough for the process.
#pragma once

namespace desktop {

void routeAlsaMessagesToLog();

}  // namespace desktop
