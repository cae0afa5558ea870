#include "platform/desktop/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// ALSA's own error handler's shape; err is an errno value or 0.
void toLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" +
                          (function ? function : "?") + ") " + text;
    if (err != 0) message += std::string(": ") + snd_strerror(err);
    engine::systemLog("alsa", message);
}

}  // namespace

// SDL opens the same libasound by its name at run time, so the handler set here is the one
// its calls report through.
void routeAlsaMessagesToLog() { snd_lib_error_set_handler(&toLog); }

}  // namespace desktop
