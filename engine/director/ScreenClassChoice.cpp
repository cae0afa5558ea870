/*
 * Turns the ratio of visible to design width into a screen class and points the file system at
 * that class's folder. Each step depends on the one before, and a step that fails returns what has
 * been filled in so far. A caller can therefore see a ratio without a name, or a name without a
 * folder.
 */
#include "engine/director/ScreenClassChoice.h"

#include "engine/base/Log.h"
#include "engine/base/ScreenClasses.h"

namespace engine {

ScreenClassChoice chooseScreenClass(FileSystem& files, Size visible, Size design) {
    ScreenClassChoice choice;
    // Guards the division below; k stays 0 and nothing is logged.
    if (design.width <= 0 || visible.width <= 0) return choice;
    // A visible width of 768 over a design width of 576 gives k = 1.333.
    choice.k = static_cast<double>(visible.width) / static_cast<double>(design.width);
    FileBytes file = files.readBaseAsset(kScreenClassesFile, kMaxScreenClassBytes);
    if (!file.ok()) {
        logDebug("screen classes: %s not read (%s); the base assets alone", kScreenClassesFile, file.error.c_str());
        return choice;
    }
    // The string_view borrows file.bytes without copying, so file must outlive the parse.
    ScreenClassTable table =
        parseScreenClasses(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    if (!table.ok()) {
        logDebug("screen classes: %s %s; the base assets alone", kScreenClassesFile, table.error.c_str());
        return choice;
    }
    const ScreenClass* picked = pickScreenClass(table, choice.k);
    if (!picked) {
        logDebug("screen classes: no class holds k = %.3f; the base assets alone", choice.k);
        return choice;
    }
    // Set before the folder is tried, so the name survives even when the folder is refused.
    choice.name = picked->name;
    if (picked->isBase()) {
        logDebug("screen class %s (k = %.3f): the base assets", picked->name.c_str(), choice.k);
        return choice;
    }
    if (!files.useClassFolder(picked->folder)) {
        logDebug("screen class %s (k = %.3f): no folder %s; the base assets alone", picked->name.c_str(), choice.k,
                 picked->folder.c_str());
        return choice;
    }
    // Recorded only once the file system has accepted the folder.
    choice.folder = picked->folder;
    logDebug("screen class %s (k = %.3f): assets from %s, then the base", picked->name.c_str(), choice.k,
             picked->folder.c_str());
    return choice;
}

}  // namespace engine
