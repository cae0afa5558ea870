// ScreenClasses: the table of screen shapes the art is drawn for, and which one a screen is.
//
// Usage:
//     ScreenClassTable table = parseScreenClasses(text);      // "screen-classes.txt"
//     if (!table.ok()) log(table.error);                       // "line N: why"
//     if (const ScreenClass* c = pickScreenClass(table, k))   // k = visible width / design width
//         use(c->folder);                                      // "." is the base folder itself
// One class a line: name, folder, from, to, drawn_for, separated by blanks; `#` starts a
// comment. `from` is inclusive, `to` exclusive, `-` is no bound on that side; a screen takes
// the first class whose range holds its k. Folders are relative asset names ("screen-tall")
// or "."; nothing that climbs out of the asset folder is taken.
// Does not: read files, or look whether a class's folder exists (FileSystem does).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenClass {
    std::string name;
    std::string folder;           // "." for the base folder
    std::optional<double> from;   // inclusive; none = no lower bound
    std::optional<double> to;     // exclusive; none = no upper bound
    double drawnFor = 0;          // the k the class's pictures are drawn for
    bool isBase() const { return folder == "."; }
    bool holds(double k) const { return (!from || k >= *from) && (!to || k < *to); }
};

struct ScreenClassTable {
    std::vector<ScreenClass> classes;  // empty when error is set
    std::string error;                 // "line N: ..." for a damaged table
    bool ok() const { return error.empty(); }
};

inline constexpr const char* kScreenClassesFile = "screen-classes.txt";
// A handful of classes is all a table needs; this bounds what a damaged file can cost.
inline constexpr std::size_t kMaxScreenClasses = 32;
inline constexpr std::size_t kMaxScreenClassBytes = 16 * 1024;

ScreenClassTable parseScreenClasses(std::string_view text);
// The first class whose range holds k, or null when none does.
const ScreenClass* pickScreenClass(const ScreenClassTable& table, double k);

}  // namespace engine
