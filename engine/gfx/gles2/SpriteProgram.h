// SpriteProgram: the engine's one GL program, compiled and linked from SpriteShaders, with
// its attributes at fixed places (0 position, 1 texture coordinates, 2 colour, 3 depth).
//
// Usage: unsigned program = buildSpriteProgram(error);   // 0 and why in `error` on failure
// Does not: keep the program (Gles2Renderer does) or set uniforms past the sampler's unit.
#pragma once

#include <string>

namespace engine {

unsigned buildSpriteProgram(std::string& error);

}  // namespace engine
