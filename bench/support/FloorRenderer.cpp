/*
 * Draws a captured list of sprite quads with plain GL calls and the engine's own sprite shaders. A
 * scene is built in one of two ways: every picture is copied with a border into one new atlas, or
 * the quads keep their pages and are split into runs by texture. Both builders stop at the first
 * quad they cannot take and say why in the scene's error. The renderer uploads the atlas and the
 * index buffer once; each drawFrame then rewrites the vertices and makes one draw call per run.
 * Constructor, drawFrame and destructor all need the GL context current.
 */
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

// Linear filtering at a quad's edge also reads the texels just outside it. Copying two more on
// each side keeps those reads on what surrounded the picture on its page, not on its neighbour in
// the atlas.
constexpr int kBorder = 2;
constexpr int kAtlasWidth = 2048;
constexpr int kMaxAtlasHeight = 2048;

// Holds only a pointer to the page, so the image must stay alive until copyUpright has run.
struct Region {
    const engine::Image* page;
    bool turned;             // lies a quarter clockwise on its page: its top row is the right column
    int bx0, by0, bx1, by1;  // the page's texels under the quad with the border, clamped to the page
    int atX = 0, atY = 0;    // where the upright bordered block lands in the new atlas
    // A turned block swaps its sides: 40 texels across and 100 down on the page make an upright
    // block 100 wide and 40 high.
    int width() const { return turned ? by1 - by0 : bx1 - bx0; }   // upright
    int height() const { return turned ? bx1 - bx0 : by1 - by0; }
};

// Upright: u runs along the bottom edge. Turned (as the engine's frames lie): the picture's
// left edge runs along the top of its region on the page.
bool upright(const engine::QuadVertex* c) { return c[0].u == c[2].u && c[0].v == c[1].v; }
// Going along the bottom edge (corner 0 to 1) moves only v, and going up (corner 0 to 2) moves
// only u. The last test accepts just the clockwise quarter turn; the opposite turn has u falling
// from 0 to 2.
bool turned(const engine::QuadVertex* c) { return c[0].u == c[1].u && c[0].v == c[2].v && c[0].u < c[2].u; }

// Takes the bounding box of the four texture coordinates, so a mirrored picture gives the same
// region as a plain one.
Region regionOf(const CapturedQuad& q, const engine::Image* page, FloorPictures pictures) {
    const engine::QuadVertex* c = q.quad.corner;
    float u0 = c[0].u, u1 = c[0].u, v0 = c[0].v, v1 = c[0].v;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, c[i].u), u1 = std::max(u1, c[i].u);
        v0 = std::min(v0, c[i].v), v1 = std::max(v1, c[i].v);
    }
    // Rounds because u times the width can land just under a whole texel, and truncating 99.9999
    // to 99 would lose a column.
    auto toX = [&](float u) { return static_cast<int>(std::lround(u * static_cast<float>(page->width))); };
    auto toY = [&](float v) { return static_cast<int>(std::lround(v * static_cast<float>(page->height))); };
    // Turned quads are marked for straightening only when upright pictures are asked for;
    // otherwise they are copied as they lie. The border stops at the page's edge: a picture
    // starting at texel 1 begins its block at 0, not -1.
    return {page, pictures == FloorPictures::upright && turned(c),
            std::max(0, toX(u0) - kBorder), std::max(0, toY(v0) - kBorder),
            std::min(page->width, toX(u1) + kBorder), std::min(page->height, toY(v1) + kBorder)};
}

// The bordered block, upright, into the atlas.
void copyUpright(const Region& r, engine::Image& atlas) {
    // An unturned block has its rows in one piece on the page, so each goes over in a single copy
    // of 4 bytes a texel.
    if (!r.turned) {
        for (int y = r.by0; y < r.by1; ++y)
            std::memcpy(&atlas.rgba[(static_cast<std::size_t>(r.atY + y - r.by0) * atlas.width + r.atX) * 4],
                        r.page->pixel(r.bx0, y), static_cast<std::size_t>(r.bx1 - r.bx0) * 4);
        return;
    }
    // Upright row y is read down page column bx1 - 1 - y, so the top row comes from the rightmost
    // column. These texels are not adjacent in memory and are copied one by one.
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            std::memcpy(&atlas.rgba[(static_cast<std::size_t>(r.atY + y) * atlas.width + r.atX + x) * 4],
                        r.page->pixel(r.bx1 - 1 - y, r.by0 + x), 4);
}

// The quad's corners, colour and texture coordinates as captured.
FloorSprite spriteOf(const CapturedQuad& q) {
    const engine::QuadVertex* c = q.quad.corner;
    // Stores corner 0 and the edges to corners 1 and 2; drawFrame gets corner 3 by adding both
    // edges, which takes the quad to be a parallelogram. The colour of corner 0 stands for the
    // whole sprite.
    FloorSprite s{c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[0].x, c[2].y - c[0].y, {}, {},
                  c[0].r, c[0].g, c[0].b, c[0].a};
    for (int k = 0; k < 4; ++k) s.u[k] = c[k].u, s.v[k] = c[k].v;
    return s;
}

// Shelves, tallest first. Returns the height used, or 0 if the blocks do not fit.
int shelfPack(std::vector<Region>& regions) {
    // Sorts indices rather than the regions themselves, because buildFloorScene later pairs
    // regions[i] with quads[i].
    std::vector<std::size_t> order(regions.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return regions[a].height() > regions[b].height();
    });
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        Region& r = regions[i];
        int w = r.width(), h = r.height();
        // With 1200 texels used, a block 900 wide would end at 2100, past 2048, so it opens a new
        // shelf below the tallest block of the current one.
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
    // An empty list also gives 0, which buildFloorScene turns into an error.
    return y + shelf;
}

// 700 gives 1024. The packer's limit of 2048 is itself a power of two, so rounding up never passes
// it.
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Returns 0 when compilation fails, after deleting the shader; the constructor tests for that.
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

// Each quad gets a block of its own, even when two show the same picture. Sprites keep the order
// of the quads, since blending depends on what was drawn before.
FloorScene buildFloorScene(const std::vector<CapturedQuad>& quads,
                           const std::function<const engine::Image*(engine::TextureId)>& pixelsOf,
                           FloorPictures pictures) {
    FloorScene scene;
    std::vector<Region> regions;
    for (const CapturedQuad& q : quads) {
        const engine::QuadVertex* c = q.quad.corner;
        const engine::Image* page = pixelsOf(q.texture);
        // The first quad sets the blend mode and the later ones must match it, because drawFrame
        // sets blending once for all runs.
        if (!page) scene.error = "a quad's texture is not an atlas page";
        else if (!upright(c) && !turned(c)) scene.error = "a quad is neither upright nor turned a quarter on its page";
        else if (!regions.empty() && !(q.blend == scene.blend)) scene.error = "the quads do not share a blend mode";
        if (!scene.error.empty()) return scene;
        scene.blend = q.blend;
        regions.push_back(regionOf(q, page, pictures));
    }
    int used = shelfPack(regions);
    if (used == 0) {
        scene.error = "the sprites do not fit one atlas";
        return scene;
    }
    // One run covers every sprite. Its texture 0 tells drawFrame to bind the renderer's own atlas.
    scene.runs = {{0, 0}};
    engine::Image& atlas = scene.atlas;
    atlas.width = kAtlasWidth;
    atlas.height = powerOfTwoAtLeast(used);
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height) * 4, 0);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Region& r = regions[i];
        copyUpright(r, atlas);
        FloorSprite sprite = spriteOf(quads[i]);
        for (int k = 0; k < 4; ++k) {
            // The corner's texel position on the page, then in the upright block.
            float pageX = sprite.u[k] * static_cast<float>(r.page->width);
            float pageY = sprite.v[k] * static_cast<float>(r.page->height);
            // The same turn as in copyUpright, but on unrounded positions, so fractions of a texel
            // survive. With bx1 50 and by0 20, page point (48, 22) becomes block point (2, 2),
            // just inside the border.
            float blockX = r.turned ? pageY - static_cast<float>(r.by0) : pageX - static_cast<float>(r.bx0);
            float blockY = r.turned ? static_cast<float>(r.bx1) - pageX : pageY - static_cast<float>(r.by0);
            sprite.u[k] = (static_cast<float>(r.atX) + blockX) / static_cast<float>(atlas.width);
            sprite.v[k] = (static_cast<float>(r.atY) + blockY) / static_cast<float>(atlas.height);
        }
        scene.sprites.push_back(sprite);
    }
    return scene;
}

// Keeps the captured texture coordinates and makes no atlas, so the runs name the engine's
// textures, which must still exist when drawn.
FloorScene floorSceneOnPages(const std::vector<CapturedQuad>& quads) {
    FloorScene scene;
    for (const CapturedQuad& q : quads) {
        const engine::QuadVertex* c = q.quad.corner;
        if (!upright(c) && !turned(c)) scene.error = "a quad is neither upright nor turned a quarter on its page";
        else if (!scene.sprites.empty() && !(q.blend == scene.blend)) scene.error = "the quads do not share a blend mode";
        if (!scene.error.empty()) return scene;
        scene.blend = q.blend;
        // Only neighbours in the list share a run, as regrouping would change the drawing order.
        // Pages A, A, B, A give runs starting at sprites 0, 2 and 3.
        if (scene.runs.empty() || scene.runs.back().texture != q.texture) scene.runs.push_back({q.texture, scene.sprites.size()});
        scene.sprites.push_back(spriteOf(q));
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
    // Locations take effect only at linking, so they are bound first; drawFrame relies on these
    // numbers.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texCoord");
    glBindAttribLocation(program_, 2, "a_colour");
    glBindAttribLocation(program_, 3, "a_depth");  // left at 0: the floor draws without the depth test
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    projection_ = glGetUniformLocation(program_, "u_projection");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    // Scenes drawn from the engine's pages have no atlas, and then no texture is created.
    if (!scene.atlas.empty()) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, scene.atlas.width, scene.atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scene.atlas.rgba.data());
        // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Two triangles a sprite, sharing the edge between corners 1 and 2. Sprite 3 starts at vertex
    // 12 and gives 12, 13, 14, 14, 13, 15.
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
    // Sized once here, so drawFrame can fill it in place without allocating.
    vertices_.resize(sprites_.size() * 4);
}

// Deletes only what the constructor made; page textures named by the runs are left alone.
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
    // Clip space is 2 units across, so with a projection width of 700 a length of 350 scales to 1.
    glUniform2f(projection_, 2.0f / target_.projectionWidth, 2.0f / target_.projectionHeight);

    Vertex* out = vertices_.data();
    for (const FloorSprite& s : sprites_) {
        out[0] = {s.x, s.y, s.u[0], s.v[0], s.r, s.g, s.b, s.a};
        out[1] = {s.x + s.ax, s.y + s.ay, s.u[1], s.v[1], s.r, s.g, s.b, s.a};
        out[2] = {s.x + s.bx, s.y + s.by, s.u[2], s.v[2], s.r, s.g, s.b, s.a};
        out[3] = {s.x + s.ax + s.bx, s.y + s.ay + s.by, s.u[3], s.v[3], s.r, s.g, s.b, s.a};
        out += 4;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replacing the whole store each frame lets the driver hand out fresh memory instead of
    // waiting for the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glDisableVertexAttribArray(3);  // the engine, on the same context, leaves its depths bound there
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Colours are bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(blend_.source, blend_.destination);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        std::size_t first = runs_[i].firstSprite;
        // A run ends where the next begins, and the last at the end of the list: starts 0, 2, 3
        // with 4 sprites give lengths 2, 1, 1.
        std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstSprite : sprites_.size();
        glBindTexture(GL_TEXTURE_2D, runs_[i].texture ? runs_[i].texture : texture_);
        // The last argument is a byte offset into the index buffer: a run starting at sprite 2
        // begins at 2 * 6 * 2 = 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(first * 6 * sizeof(GLushort)));
        // Adds up across frames, as drawFrame does not reset it.
        ++draws_;
    }
}

}  // namespace bench
