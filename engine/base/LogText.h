// LogText: text from files (names in a damaged index, a plist's frame names) made fit for a
// log line, which people read on terminals: as script errors quote a bad line.
//
// Usage: logDebugLine("atlas " + quotedForLog(name) + " not loaded");
// Does not: translate the text or escape quotes inside it (a log line is not a format).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of one name a log line quotes: a name, not a damaged file's worth.
inline constexpr std::size_t kMaxLoggedNameBytes = 80;

// `text` with every control byte but the tab (a terminal's escapes, a line break) as '?';
// anything else, UTF-8 included, as it is.
std::string withoutControlBytes(std::string_view text);

// `text` in double quotes: at most `limit` bytes of it, cut before a UTF-8 character that
// would not fit whole and then saying how long it was, and without control bytes.
std::string quotedForLog(std::string_view text, std::size_t limit = kMaxLoggedNameBytes);

}  // namespace engine
