/*
 * Reads the screen class table line by line and picks a class for a given ratio. Each line loses
 * its comment and outer blanks, then parseClass splits and checks its fields, and the table-wide
 * rules on names and count follow. The first fault ends the parse with an error and no classes, so
 * a caller never gets half a table. Picking is a plain search in file order.
 */
#include "engine/base/ScreenClasses.h"

#include <cmath>    // Required for: std::isfinite
#include <sstream>  // Required for: std::istringstream

#include "engine/base/Decimal.h"
#include "engine/base/FileText.h"
#include "engine/base/Files.h"

namespace engine {
namespace {

// A bound is a decimal number or "-" (no bound on that side); false for anything else.
bool readBound(const std::string& word, std::optional<double>& bound) {
    if (word == "-") {
        bound.reset();
        return true;
    }
    std::optional<double> value = parseDecimal(word);
    // A NaN bound would make every comparison in holds() false, so the class could never be
    // picked.
    if (!value || !std::isfinite(*value)) return false;
    bound = *value;
    return true;
}

bool isFolder(const std::string& folder) { return folder == "." || isSafeAssetName(folder); }

// One line's class, or why it is not one.
std::string parseClass(std::string_view line, ScreenClass& c) {
    std::istringstream in{std::string(line)};
    std::string from, to, drawnFor, extra;
    if (!(in >> c.name >> c.folder >> from >> to >> drawnFor))
        return "needs five fields: name, folder, from, to, drawn_for";
    // A sixth word is an error, which also means that names and folders cannot contain blanks.
    if (in >> extra) return "unexpected " + file_text::quote(extra) + " after drawn_for";
    if (!isFolder(c.folder)) return "folder " + file_text::quote(c.folder) + " is not a folder inside the assets";
    if (!readBound(from, c.from)) return "from " + file_text::quote(from) + " is neither a number nor -";
    if (!readBound(to, c.to)) return "to " + file_text::quote(to) + " is neither a number nor -";
    // Since `to` is exclusive, equal bounds such as 1.5 and 1.5 would hold no k at all.
    if (c.from && c.to && !(*c.from < *c.to)) return "from must be less than to";
    std::optional<double> drawn = parseDecimal(drawnFor);
    if (!drawn || !std::isfinite(*drawn) || *drawn <= 0) return "drawn_for must be a number above 0";
    c.drawnFor = *drawn;
    return {};
}

}  // namespace

ScreenClassTable parseScreenClasses(std::string_view text) {
    ScreenClassTable table;
    auto fail = [&table](int line, const std::string& why) {
        table.classes.clear();
        table.error = "line " + std::to_string(line) + ": " + why;
        return table;
    };
    if (text.size() > kMaxScreenClassBytes)
        return fail(0, "larger than " + std::to_string(kMaxScreenClassBytes) + " bytes");
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = file_text::trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        ScreenClass c;
        if (std::string why = parseClass(line, c); !why.empty()) return fail(number, why);
        for (const ScreenClass& earlier : table.classes)
            if (earlier.name == c.name) return fail(number, "class " + file_text::quote(c.name) + " named twice");
        // Tested before the push, so the 32nd class is accepted and the 33th refused.
        if (table.classes.size() == kMaxScreenClasses)
            return fail(number, "more than " + std::to_string(kMaxScreenClasses) + " classes");
        table.classes.push_back(std::move(c));
    }
    if (table.classes.empty()) return fail(number, "no class");
    return table;
}

const ScreenClass* pickScreenClass(const ScreenClassTable& table, double k) {
    // Where ranges overlap, the earlier line wins: with 1 to 2 above 1.5 to 3, a k of 1.7 takes
    // the first.
    for (const ScreenClass& c : table.classes)
        if (c.holds(k)) return &c;
    return nullptr;
}

}  // namespace engine
