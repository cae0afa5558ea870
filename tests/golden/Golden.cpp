/*
 * Shrinks full-size screenshots to small pictures and measures how far two such pictures are
 * apart. Before that, runTour has tourFor move the touches to the wanted screen, saves the script
 * and starts the runner through the shell. The shots then pass through reduce and compare, and
 * describe words the result. The functions share no state, so tours can be played side by side,
 * each in its own folder.
 */
#include "tests/golden/Golden.h"

#include <filesystem>
#include <fstream>

#include "apps/runner/DefaultTour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace golden {

engine::Image reduce(const engine::Image& full, int factor) {
    engine::Image small;
    small.width = full.width / factor;
    small.height = full.height / factor;
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    const int area = factor * factor;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int by = 0; by < factor; ++by)
                for (int bx = 0; bx < factor; ++bx) {
                    const std::uint8_t* p = full.pixel(x * factor + bx, y * factor + by);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            std::uint8_t* out = small.rgba.data() + (static_cast<std::size_t>(y) * small.width + x) * 4;
            // Half the area is added before dividing, which rounds to nearest: an 8 x 8 block with
            // half its pixels at 255 sums to 8160, and (8160 + 32) / 64 is 128, not 127.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
            out[3] = 255;
        }
    return small;
}

Comparison compare(const engine::Image& expected, const engine::Image& actual) {
    Comparison result;
    // Two empty pictures count as a mismatch too, which also keeps the division by the pixel count
    // below from dividing by zero.
    result.sameSize = expected.width == actual.width && expected.height == actual.height && !expected.empty();
    if (!result.sameSize) return result;
    int over = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(expected.pixel(x, y)[c] - actual.pixel(x, y)[c]));
            if (worst > kChannelTolerance) ++over;
            // The strict test keeps the first of equally bad pixels, in row order.
            if (worst > result.worst) {
                result.worst = worst;
                result.worstX = x;
                result.worstY = y;
            }
        }
    result.shareOverTolerance = static_cast<double>(over) / (expected.width * expected.height);
    return result;
}

std::string Comparison::describe() const {
    if (!sameSize) return "the sizes differ";
    return "largest channel difference " + std::to_string(worst) + " at (" + std::to_string(worstX) + ", " +
           std::to_string(worstY) + "); " + std::to_string(shareOverTolerance * 100) + " % of pixels beyond " +
           std::to_string(kChannelTolerance);
}

std::string tourFor(std::string_view tour, int width, int height) {
    std::istringstream in{std::string(tour)};
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, rest;
        double x = 0, y = 0;
        bool touch = (words >> verb) && (verb == "tap" || verb == "down" || verb == "move" || verb == "up");
        // Moved only when exactly two numbers follow the verb; "tap playButton" fails to read x
        // and is copied as it stands.
        if (touch && (words >> x >> y) && !(words >> rest)) {
            // Each axis scales on its own: on 1536 x 2048, x 984 becomes 1399 and y 1800 becomes
            // 1920.
            out << verb << ' ' << std::lround(x * width / 1080.0) << ' ' << std::lround(y * height / 1920.0) << '\n';
        } else {
            out << line << '\n';
        }
    }
    return out.str();
}

int runTour(const std::string& runner, const ClassScreen& screen, const std::string& outDir) {
    std::filesystem::create_directories(outDir);
    const std::string script = outDir + "/tour.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the runner opens it.
    std::ofstream(script) << tourFor(runner::kDefaultTour, screen.width, screen.height);
    std::string command = "'" + runner + "' --headless --screen " + std::to_string(screen.width) + "x" +
                          std::to_string(screen.height) + " --script '" + script + "' --out '" + outDir + "' >'" +
                          outDir + "/console.txt' 2>&1";
    return std::system(command.c_str());
}

}  // namespace golden
