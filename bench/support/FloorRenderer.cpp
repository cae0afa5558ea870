#include "bench/support/FloorRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>

#include "engine/gfx/gles2/SpriteShaders.h"

namespace bench {
namespace {

constexpr int kBorder = 2;
constexpr int kAtlasWidth = 2048;
constexpr int kMaxAtlasHeight = 2048;

struct Region {
    const engine::Image* page;
    int x0, y0, x1, y1;  // texels under the quad, y down
    int bx0, by0, bx1, by1;  // with the border, clamped to the page
    int atX = 0, atY = 0;    // where the bordered block lands in the new atlas
};

Region regionOf(const CapturedQuad& q, const engine::Image* page) {
    auto toX = [&](float u) { return static_cast<int>(std::lround(u * static_cast<float>(page->width))); };
    auto toY = [&](float v) { return static_cast<int>(std::lround(v * static_cast<float>(page->height))); };
    const engine::QuadVertex* c = q.quad.corner;
    Region r{page, toX(std::min(c[0].u, c[1].u)), toY(std::min(c[0].v, c[2].v)), toX(std::max(c[0].u, c[1].u)),
             toY(std::max(c[0].v, c[2].v)), 0, 0, 0, 0};
    r.bx0 = std::max(0, r.x0 - kBorder);
    r.by0 = std::max(0, r.y0 - kBorder);
    r.bx1 = std::min(page->width, r.x1 + kBorder);
    r.by1 = std::min(page->height, r.y1 + kBorder);
    return r;
}

// Shelves, tallest first. Returns the height used, or 0 if the blocks do not fit.
int shelfPack(std::vector<Region>& regions) {
    std::vector<std::size_t> order(regions.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return regions[a].by1 - regions[a].by0 > regions[b].by1 - regions[b].by0;
    });
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        Region& r = regions[i];
        int w = r.bx1 - r.bx0, h = r.by1 - r.by0;
        if (x + w > kAtlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (w > kAtlasWidth || y + h > kMaxAtlasHeight) return 0;
        r.atX = x;
        r.atY = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

unsigned compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

FloorScene buildFloorScene(const std::vector<CapturedQuad>& quads,
                           const std::function<const engine::Image*(engine::TextureId)>& pixelsOf) {
    FloorScene scene;
    std::vector<Region> regions;
    for (const CapturedQuad& q : quads) {
        const engine::QuadVertex* c = q.quad.corner;
        const engine::Image* page = pixelsOf(q.texture);
        if (!page) scene.error = "a quad's texture is not an atlas page";
        else if (c[0].u != c[2].u || c[0].v != c[1].v) scene.error = "a quad is rotated on its page";
        else if (!regions.empty() && !(q.blend == scene.blend)) scene.error = "the quads do not share a blend mode";
        if (!scene.error.empty()) return scene;
        scene.blend = q.blend;
        regions.push_back(regionOf(q, page));
    }
    int used = shelfPack(regions);
    if (used == 0) {
        scene.error = "the sprites do not fit one atlas";
        return scene;
    }
    scene.runs = {{0, 0}};
    engine::Image& atlas = scene.atlas;
    atlas.width = kAtlasWidth;
    atlas.height = powerOfTwoAtLeast(used);
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height) * 4, 0);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Region& r = regions[i];
        for (int y = r.by0; y < r.by1; ++y)
            std::memcpy(&atlas.rgba[(static_cast<std::size_t>(r.atY + y - r.by0) * atlas.width + r.atX) * 4],
                        r.page->pixel(r.bx0, y), static_cast<std::size_t>(r.bx1 - r.bx0) * 4);
        const engine::QuadVertex* c = quads[i].quad.corner;
        auto u = [&](float pageU) {
            return (static_cast<float>(r.atX - r.bx0) + pageU * static_cast<float>(r.page->width)) /
                   static_cast<float>(atlas.width);
        };
        auto v = [&](float pageV) {
            return (static_cast<float>(r.atY - r.by0) + pageV * static_cast<float>(r.page->height)) /
                   static_cast<float>(atlas.height);
        };
        scene.sprites.push_back({c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[0].x, c[2].y - c[0].y,
                                 u(c[0].u), v(c[0].v), u(c[1].u), v(c[2].v), c[0].r, c[0].g, c[0].b, c[0].a});
    }
    return scene;
}

FloorScene floorSceneOnPages(const std::vector<CapturedQuad>& quads) {
    FloorScene scene;
    for (const CapturedQuad& q : quads) {
        const engine::QuadVertex* c = q.quad.corner;
        if (c[0].u != c[2].u || c[0].v != c[1].v) scene.error = "a quad is rotated on its page";
        else if (!scene.sprites.empty() && !(q.blend == scene.blend)) scene.error = "the quads do not share a blend mode";
        if (!scene.error.empty()) return scene;
        scene.blend = q.blend;
        if (scene.runs.empty() || scene.runs.back().texture != q.texture) scene.runs.push_back({q.texture, scene.sprites.size()});
        scene.sprites.push_back({c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[0].x, c[2].y - c[0].y,
                                 c[0].u, c[0].v, c[1].u, c[2].v, c[0].r, c[0].g, c[0].b, c[0].a});
    }
    return scene;
}

FloorRenderer::FloorRenderer(const FloorScene& scene, FloorTarget target)
    : sprites_(scene.sprites), runs_(scene.runs), blend_(scene.blend), target_(target) {
    GLuint vs = compile(GL_VERTEX_SHADER, engine::kSpriteVertexShader),
           fs = compile(GL_FRAGMENT_SHADER, engine::kSpriteFragmentShader);
    if (!vs || !fs) {
        error_ = "floor shaders did not compile";
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texCoord");
    glBindAttribLocation(program_, 2, "a_colour");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    projection_ = glGetUniformLocation(program_, "u_projection");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    if (!scene.atlas.empty()) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, scene.atlas.width, scene.atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scene.atlas.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    std::vector<GLushort> indices;
    for (std::size_t q = 0; q < sprites_.size(); ++q) {
        auto base = static_cast<GLushort>(q * 4);
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(base + k));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    vertices_.resize(sprites_.size() * 4);
}

FloorRenderer::~FloorRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

void FloorRenderer::drawFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glViewport(target_.frame.x, target_.frame.y, target_.frame.width, target_.frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(target_.view.x, target_.view.y, target_.view.width, target_.view.height);
    glUseProgram(program_);
    glUniform2f(projection_, 2.0f / target_.projectionWidth, 2.0f / target_.projectionHeight);

    Vertex* out = vertices_.data();
    for (const FloorSprite& s : sprites_) {
        out[0] = {s.x, s.y, s.u0, s.v0, s.r, s.g, s.b, s.a};
        out[1] = {s.x + s.ax, s.y + s.ay, s.u1, s.v0, s.r, s.g, s.b, s.a};
        out[2] = {s.x + s.bx, s.y + s.by, s.u0, s.v1, s.r, s.g, s.b, s.a};
        out[3] = {s.x + s.ax + s.bx, s.y + s.ay + s.by, s.u1, s.v1, s.r, s.g, s.b, s.a};
        out += 4;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(blend_.source, blend_.destination);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        std::size_t first = runs_[i].firstSprite;
        std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstSprite : sprites_.size();
        glBindTexture(GL_TEXTURE_2D, runs_[i].texture ? runs_[i].texture : texture_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(first * 6 * sizeof(GLushort)));
        ++draws_;
    }
}

}  // namespace bench
