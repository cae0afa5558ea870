// make_golden: plays the runner's default tour on each screen class's screen and writes the
// stored pictures from its shots (run by tools/make-golden, after an intended change of the
// art or the layout).
//   make_golden RUNNER WORK_DIR GOLDEN_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "tests/golden/Golden.h"

// Exits with 2 for a wrong argument count, 1 at the first failure and 0 once every picture is
// written. Pictures stored before a failure stay replaced, while the later ones keep their old
// content.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_golden RUNNER WORK_DIR GOLDEN_DIR\n");
        return 2;
    }
    const std::string runner = argv[1], work = argv[2], goldenRoot = argv[3];
    for (const golden::ClassScreen& screenClass : golden::kClassScreens) {
        const std::string shots = work + "/" + screenClass.screenClass;
        const std::string goldenDir = goldenRoot + "/" + screenClass.screenClass;
        // Any status but zero stops here, before this class's stored pictures are touched.
        if (golden::runTour(runner, screenClass, shots) != 0) {
            std::fprintf(stderr, "make_golden: the runner failed on %dx%d; see %s/console.txt\n", screenClass.width,
                         screenClass.height, shots.c_str());
            return 1;
        }
        std::filesystem::create_directories(goldenDir);
        for (const golden::Screen& screen : golden::kScreens) {
            const std::string from = shots + "/" + screen.shot;
            engine::FileBytes file = engine::FileSystem::readFile(from);
            if (!file.ok()) {
                std::fprintf(stderr, "%s: %s\n", from.c_str(), file.error.c_str());
                return 1;
            }
            engine::ImageResult full = engine::decodePng(file.bytes);
            if (!full.ok()) {
                std::fprintf(stderr, "%s: %s\n", from.c_str(), full.error.c_str());
                return 1;
            }
            // This is the same reduction the golden test applies to its own shots, so stored and
            // fresh pictures are comparable pixel by pixel. Leaving alpha out of the file loses
            // nothing, as reduce sets it to 255 everywhere.
            engine::EncodeResult png =
                engine::encodePng(golden::reduce(full.image, screen.reduction), engine::PngChannels::Rgb);
            const std::string to = goldenDir + "/" + screen.name + ".png";
            // An empty string means success, so one check below covers both encoding and writing.
            // When encoding fails nothing is written, and the old picture stays.
            std::string error = png.ok() ? engine::FileSystem::writeFileAtomically(to, png.bytes) : png.error;
            if (!error.empty()) {
                std::fprintf(stderr, "%s: %s\n", to.c_str(), error.c_str());
                return 1;
            }
            std::printf("%s  (%zu bytes)\n", to.c_str(), png.bytes.size());
        }
    }
    return 0;
}
