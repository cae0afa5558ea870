#include "platform/android/LogcatSink.h"

#include <android/log.h>  // Required for: __android_log_write

#include <string>

namespace android_host {

void LogcatSink::debugLine(std::string_view line) {
    // logcat takes NUL-terminated text; a view need not be.
    std::string text(line);
    __android_log_write(ANDROID_LOG_DEBUG, kDebugTag, text.c_str());
}

void LogcatSink::systemLine(std::string_view tag, std::string_view text) {
    std::string tagText(tag), lineText(text);
    __android_log_write(ANDROID_LOG_DEBUG, tagText.c_str(), lineText.c_str());
}

}  // namespace android_host
