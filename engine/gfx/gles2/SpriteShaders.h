// SpriteShaders: the GLSL ES 1.0 sources of the engine's one program, which draws every
// textured quad: position in points scaled by the projection, texture times vertex colour.
// a_depth places a quad in front of or behind the opaque parts (Gles2Renderer); a program
// that leaves it unset draws every quad at depth 0, which matters only to the depth test.
// Here rather than inside the renderer so that hand-written GL measured against the engine
// (bench/support/FloorRenderer) asks the same of every fragment.
// Does not: compile them (Gles2Renderer does) or include GL.
#pragma once

namespace engine {

inline constexpr const char* kSpriteVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
attribute float a_depth;
uniform vec2 u_projection;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position.x * u_projection.x - 1.0, a_position.y * u_projection.y - 1.0, a_depth, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
}
)";

// Texture coordinates at high precision where the device has it: at medium precision (16-bit
// floats on many phones) a 2048-texel atlas page leaves no bits for filtering between texels.
inline constexpr const char* kSpriteFragmentShader = R"(
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying vec4 v_colour;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
}
)";

}  // namespace engine
