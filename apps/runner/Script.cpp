#include "apps/runner/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Decimal.h"
#include "engine/base/Files.h"

namespace runner {
namespace {

using Kind = Command::Kind;

// Far more than any tour needs; keeps a typo like "wait 1e9" from running for ever.
constexpr double kMaxWaitSeconds = 3600;
// A word quoted on its own in a message (an unknown verb, a word too many).
constexpr std::size_t kMaxQuotedWordBytes = 32;
constexpr int kMaxScreenSide = 8192;
constexpr std::size_t kMaxNodeNameBytes = 64;

// At most `limit` bytes of `text` for a message: cut before a UTF-8 character that would not
// fit whole, with its full length named, and control characters (a terminal's escapes) as '?'.
std::string clipped(std::string_view text, std::size_t limit) {
    std::size_t cut = text.size();
    if (cut > limit) {
        // text[cut] is the first byte left out; while it is a UTF-8 continuation byte the cut
        // falls inside a character and moves back. With limit 4, "abc" plus a two-byte letter has
        // such a byte at index 4, so the cut becomes 3 and the result is "abc... (5 bytes)".
        cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out(text.substr(0, cut));
    for (char& ch : out)
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f) ch = '?';
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

bool parseKey(const std::string& name, engine::KeyCode& key) {
    if (name == "back" || name == "escape") key = engine::KeyCode::Back;
    else if (name == "enter") key = engine::KeyCode::Enter;
    else if (name == "space") key = engine::KeyCode::Space;
    else {
        char* end = nullptr;
        long code = std::strtol(name.c_str(), &end, 10);
        // `end` must have reached the terminator, which refuses "6x". The range check also catches
        // overflow, since strtol then returns the largest or smallest long.
        if (name.empty() || *end != '\0' || code < 0 || code > 100000) return false;
        key = static_cast<engine::KeyCode>(code);
    }
    return true;
}

// A label goes into JSON and into people's terminals: keep it a plain word.
bool isPlainLabel(const std::string& label) {
    if (label.empty() || label.size() > 64) return false;
    for (char ch : label) {
        // Compared by range rather than by isalnum, so the locale plays no part and the bytes of
        // non-ASCII letters are refused.
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                     ch == '_' || ch == '.';
        if (!plain) return false;
    }
    return true;
}

// A node's name as a scene dump shows it: a letter or '_' first (so that no number is one),
// then letters, digits, '_', '-' or '.'.
bool isNodeName(const std::string& word) {
    if (word.empty() || word.size() > kMaxNodeNameBytes) return false;
    auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; };
    if (!letter(word.front())) return false;
    for (char ch : word)
        if (!letter(ch) && !(ch >= '0' && ch <= '9') && ch != '-' && ch != '.') return false;
    return true;
}

// The next word when it is a node's name; otherwise false, and nothing is read.
bool readNodeName(std::istringstream& in, std::string& name) {
    std::streampos at = in.tellg();
    std::string word;
    if ((in >> word) && isNodeName(word)) {
        name = word;
        return true;
    }
    in.clear();
    in.seekg(at);
    return false;
}

// Takes one whole word from the stream and has all of it judged as a number; `out` is left alone
// on failure.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    std::optional<double> number = engine::parseDecimal(word);
    if (!number || !std::isfinite(*number)) return false;
    out = *number;
    return true;
}

std::string parseLine(const std::string& verb, std::istringstream& in, Command& c) {
    static const std::pair<const char*, Kind> kPointVerbs[] = {
        {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    static const std::pair<const char*, Kind> kKeyVerbs[] = {
        {"key", Kind::Key}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp}};
    static const std::pair<const char*, Kind> kFileVerbs[] = {
        {"screenshot", Kind::Screenshot}, {"dump", Kind::Dump}, {"save-state", Kind::SaveState}};
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!readNumber(in, c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
            return "wait needs seconds between 0 and 3600, in decimal";
        return {};
    }
    for (auto [name, kind] : kPointVerbs) {
        if (verb != name) continue;
        // tap, down and up also take a node's name (the touch goes to its centre); a move
        // is always to a point.
        if (kind != Kind::Move && readNodeName(in, c.node)) {
            c.kind = kind;
            return {};
        }
        double x = 0, y = 0;
        if (!readNumber(in, x) || !readNumber(in, y))
            return verb + (kind == Kind::Move ? " needs two numbers X Y" : " needs two numbers X Y or a node's name");
        c.kind = kind;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        return {};
    }
    for (auto [name, kind] : kKeyVerbs) {
        if (verb != name) continue;
        std::string key;
        if (!(in >> key) || !parseKey(key, c.key)) return verb + " needs a key name (back, enter, space or a code)";
        c.kind = kind;
        return {};
    }
    for (auto [name, kind] : kFileVerbs) {
        if (verb != name) continue;
        if (!(in >> c.file) || !engine::isSafeAssetName(c.file))
            return verb + " needs a file name inside the out folder";
        c.kind = kind;
        return {};
    }
    if (verb == "memory") {
        if (!(in >> c.label) || !isPlainLabel(c.label))
            return "memory needs a label of letters, digits, '-', '_' or '.' (at most 64)";
        c.kind = Kind::Memory;
        return {};
    }
    if (verb == "background") { c.kind = Kind::Background; return {}; }
    if (verb == "foreground") { c.kind = Kind::Foreground; return {}; }
    if (verb == "lose-context") { c.kind = Kind::LoseContext; return {}; }
    return "unknown command \"" + clipped(verb, kMaxQuotedWordBytes) + "\"";
}

// One side of "WxH": decimal digits alone, from 1 to kMaxScreenSide.
bool readScreenSide(std::string_view& text, int& side) {
    std::size_t digits = 0;
    long value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        // Stops growing once past the limit, so a long run of digits cannot overflow: "99999999"
        // climbs to 9999 and stays there. The remaining digits are still counted and consumed, and
        // the final range test refuses the value.
        if (value <= kMaxScreenSide) value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    side = static_cast<int>(value);
    return digits > 0 && value >= 1 && value <= kMaxScreenSide;
}

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

// A comment whose first word is "screen" names the screen a recording was made on and must
// be "screen WxH" and nothing more: false for one that is not, the size (0 x 0 when the
// comment is about something else) otherwise.
bool readScreenComment(std::string_view comment, int& width, int& height) {
    // Zeroed first, so every early return leaves 0 x 0; the real size is stored only after the
    // whole comment has passed.
    width = height = 0;
    comment = skipBlanks(comment);
    constexpr std::string_view kWord = "screen";
    if (!comment.starts_with(kWord)) return true;
    std::string_view rest = comment.substr(kWord.size());
    if (!rest.empty() && !isBlank(rest.front())) return true;  // "screens", "screenshot": plain words
    rest = skipBlanks(rest);
    int w = 0, h = 0;
    // For "1080x1920" the first side leaves "x1920", the 'x' is dropped, and the second side must
    // leave nothing but blanks.
    if (!readScreenSide(rest, w) || rest.empty() || rest.front() != 'x') return false;
    rest.remove_prefix(1);
    if (!readScreenSide(rest, h) || !skipBlanks(rest).empty()) return false;
    width = w;
    height = h;
    return true;
}

ParsedScript readAll(std::string_view text, bool keepCommands) {
    ParsedScript script;
    ScriptReader reader(text);
    while (std::optional<Command> c = reader.next())
        if (keepCommands) script.commands.push_back(*c);
    script.error = reader.error();
    // A bad line discards the good commands before it too, so a caller cannot play half a script.
    if (!script.ok()) script.commands.clear();
    script.screenWidth = reader.screenWidth();
    script.screenHeight = reader.screenHeight();
    return script;
}

}  // namespace

ScriptReader::ScriptReader(std::string_view text) : rest_(text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word and make its verb unknown.
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
}

std::optional<Command> ScriptReader::next() {
    while (error_.empty() && !rest_.empty()) {
        std::size_t end = rest_.find('\n');
        std::string_view raw = rest_.substr(0, end);
        // A last line without '\n' leaves an empty view, which ends the loop on the next pass.
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);  // a line ending an editor wrote as CR LF
        // Counted before anything is judged, so blank and comment lines count too and the numbers
        // match an editor's.
        ++line_;
        auto fail = [&](const std::string& why) {
            error_ = "line " + std::to_string(line_) + ": " + why + "  [" + clipped(raw, kMaxQuotedBytes) + "]";
            return std::nullopt;
        };
        std::size_t hash = raw.find('#');
        if (hash != std::string_view::npos) {
            int w = 0, h = 0;
            if (!readScreenComment(raw.substr(hash + 1), w, h))
                return fail("\"# screen\" needs WxH, each from 1 to " + std::to_string(kMaxScreenSide) +
                            ", e.g. # screen 1080x1920");
            // The first size named wins; later screen comments are still checked but change
            // nothing.
            if (w > 0 && screenWidth_ == 0) {
                screenWidth_ = w;
                screenHeight_ = h;
            }
        }
        // With no '#', `hash` is npos and substr takes the whole line. A '#' inside a word cuts it
        // as well: "dump a#b" names the file "a".
        std::istringstream in{std::string(raw.substr(0, hash))};
        std::string verb;
        // Nothing but blanks or a comment: go on to the next line rather than return an empty
        // command.
        if (!(in >> verb)) continue;
        Command c{};
        c.line = line_;
        std::string error = parseLine(verb, in, c);
        std::string extra;
        // Words the verb did not use make the line bad, so "tap 1 2 3" fails on "3".
        if (error.empty() && (in >> extra)) error = "unexpected \"" + clipped(extra, kMaxQuotedWordBytes) + "\" after " + verb;
        if (!error.empty()) return fail(error);
        return c;
    }
    return std::nullopt;
}

ParsedScript checkScript(std::string_view text) { return readAll(text, false); }

ParsedScript parseScript(std::string_view text) { return readAll(text, true); }

}  // namespace runner
