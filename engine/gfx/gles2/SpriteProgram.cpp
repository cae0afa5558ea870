/*
 * Compiles the two sprite shaders and links them into one program, stopping at the first step that
 * fails with 0, a reason and its GL objects deleted.
 */
#include "engine/gfx/gles2/SpriteProgram.h"

#include <GLES2/gl2.h>

#include "engine/gfx/gles2/SpriteShaders.h"

namespace engine {
namespace {

unsigned compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        // A longer log is cut to 511 characters; the zeroed array stays a valid string even if GL
        // writes nothing.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned buildSpriteProgram(std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, kSpriteVertexShader, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kSpriteFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute places take effect at linking, so they are set before it.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_colour");
    glBindAttribLocation(program, 3, "a_depth");
    glLinkProgram(program);
    // An attached shader is only marked here and goes with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link failed";
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i acts on the program in use; unit 0 is where drawBatch binds textures.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

}  // namespace engine
