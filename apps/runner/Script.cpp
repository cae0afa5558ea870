#include "apps/runner/Script.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/Files.h"

namespace runner {
namespace {

using Kind = Command::Kind;

// Far more than any tour needs; keeps a typo like "wait 1e9" from running for ever.
constexpr double kMaxWaitSeconds = 3600;

bool parseKey(const std::string& name, engine::KeyCode& key) {
    if (name == "back" || name == "escape") key = engine::KeyCode::Back;
    else if (name == "enter") key = engine::KeyCode::Enter;
    else if (name == "space") key = engine::KeyCode::Space;
    else {
        char* end = nullptr;
        long code = std::strtol(name.c_str(), &end, 10);
        if (name.empty() || *end != '\0' || code < 0 || code > 100000) return false;
        key = static_cast<engine::KeyCode>(code);
    }
    return true;
}

// A label goes into JSON and into people's terminals: keep it a plain word.
bool isPlainLabel(const std::string& label) {
    if (label.empty() || label.size() > 64) return false;
    for (char ch : label) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                     ch == '_' || ch == '.';
        if (!plain) return false;
    }
    return true;
}

bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

std::string parseLine(const std::string& verb, std::istringstream& in, Command& c) {
    static const std::pair<const char*, Kind> kPointVerbs[] = {
        {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    static const std::pair<const char*, Kind> kKeyVerbs[] = {
        {"key", Kind::Key}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp}};
    static const std::pair<const char*, Kind> kFileVerbs[] = {
        {"screenshot", Kind::Screenshot}, {"dump", Kind::Dump}};
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!readNumber(in, c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
            return "wait needs seconds between 0 and 3600";
        return {};
    }
    for (auto [name, kind] : kPointVerbs) {
        if (verb != name) continue;
        double x = 0, y = 0;
        if (!readNumber(in, x) || !readNumber(in, y)) return verb + " needs two numbers X Y";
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
    return "unknown command \"" + verb + "\"";
}

// "# screen WxH" in a comment: the screen a recording was made on.
void readScreenComment(const std::string& raw, ParsedScript& script) {
    auto hash = raw.find('#');
    if (hash == std::string::npos || script.screenWidth > 0) return;
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(raw.c_str() + hash, "# screen %dx%d %c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 8192 &&
        h <= 8192) {
        script.screenWidth = w;
        script.screenHeight = h;
    }
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        readScreenComment(raw, script);
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) continue;
        Command c{};
        c.line = number;
        std::string error = parseLine(verb, in, c);
        std::string extra;
        if (error.empty() && (in >> extra)) error = "unexpected \"" + extra + "\" after " + verb;
        if (!error.empty()) {
            script.error = "line " + std::to_string(number) + ": " + error + "  [" + raw + "]";
            script.commands.clear();
            return script;
        }
        script.commands.push_back(c);
    }
    return script;
}

}  // namespace runner
