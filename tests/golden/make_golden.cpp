// make_golden: writes the stored pictures from a runner's out folder (run by tools/make-golden,
// after an intended change of the art or the layout).
//   make_golden RUNNER_OUT_DIR GOLDEN_DIR
#include <cstdio>
#include <string>

#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "tests/golden/Golden.h"

// Takes the screens in table order and stops at the first that fails, naming the file on stderr;
// pictures written before that stay replaced. Returns 0 when all are written, 1 for a failed file
// and 2 for wrong arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_golden RUNNER_OUT_DIR GOLDEN_DIR\n");
        return 2;
    }
    const std::string shots = argv[1], goldenDir = argv[2];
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
        // The same reduce and factor as in the test, so an unchanged shot compares equal. Three
        // channels are enough because reduce makes alpha opaque.
        engine::EncodeResult png = engine::encodePng(golden::reduce(full.image, screen.reduction), engine::PngChannels::Rgb);
        const std::string to = goldenDir + "/" + screen.name + ".png";
        // Encoding and writing share one error text, empty on success; nothing is written if the
        // encoding failed.
        std::string error = png.ok() ? engine::FileSystem::writeFileAtomically(to, png.bytes) : png.error;
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", to.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s  (%zu bytes)\n", to.c_str(), png.bytes.size());
    }
    return 0;
}
