/*
 * Turns the XML text of a sprite-sheet plist into a list of checked frames, or into one error and
 * no frames. parseAtlasPlist finds the two top-level sections, reads the metadata first and then
 * hands each frame's dict to Reader. Reader gathers a frame's keys, converts them in the order
 * they depend on one another, checks them against the source picture and the texture, and appends
 * the frame and its aliases to the shared result. The first fault is recorded there, and a false
 * return carries it up through the callers. Metadata has to come before frames because the texture
 * bounds check uses its size.
 */
#include "engine/gfx/AtlasPlist.h"

#include <cmath>         // Required for: std::isfinite, std::floor
#include <optional>      // Required for: std::optional

#include "engine/base/Decimal.h"
#include "engine/base/FileText.h"
#include "engine/base/Plist.h"

namespace engine {
namespace {

using Limits = AtlasLimits;
using E = PlistError;

using file_text::quote;
using file_text::trim;

pugi::xml_node nextElement(pugi::xml_node n) { return nextPlistElement(n); }
bool isNamed(pugi::xml_node n, const char* name) { return isPlistElement(n, name); }

// Reads "{{x,y},{w,h}}" or "{w,h}": exactly `count` finite numbers between braces and commas.
bool readNumbers(std::string_view text, double* out, int count) {
    // Braces, commas, spaces and tabs merely separate numbers here and their nesting is not
    // compared, so "{{2,3},{40,50}}" gives 2, 3, 40, 50. The caller's array must have room for
    // `count` values.
    int found = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Tested before the write below, so a surplus number is refused instead of landing past
        // the end of `out`.
        if (found == count) return false;
        // The same number reader as particle files: floating-point from_chars is missing
        // from some standard libraries (the web's, Android's).
        std::size_t end = text.find_first_of("{}, \t", i);
        if (end == std::string_view::npos) end = text.size();
        std::optional<double> v = parseDecimal(text.substr(i, end - i));
        if (!v || !std::isfinite(*v)) return false;
        out[found++] = *v;
        i = end;
    }
    // Too few numbers is a failure too; `out` may then be partly filled and must not be used.
    return found == count;
}

bool isWhole(double v) { return v == std::floor(v); }

// One frame's dict: the keys of formats 1..3, whichever the file uses.
struct FrameKeys {
    // A node stays null when the frame lacks that key, which is how readFrame and readMesh tell an
    // optional key that is absent.
    pugi::xml_node region, offset, rotated, colourRect, sourceSize, aliases;
    pugi::xml_node vertices, texels, triangles;  // the mesh's polygon keys
    pugi::xml_node opaqueVertices, opaqueTexels, opaqueTriangles;  // the opaque part's, in the same form
};

// Reads "1 2.5 3 ..." (spaces or commas between): at most `most` finite numbers.
bool readNumberList(std::string_view text, std::vector<double>& out, std::size_t most) {
    // An empty text succeeds and adds nothing, so callers check the count themselves. `out` should
    // come in empty, since `most` is compared with its whole size.
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // Refusing before the push keeps a long list in the file from growing the vector past the
        // limit.
        if (out.size() == most) return false;
        std::size_t end = text.find_first_of(" ,\t\n\r", i);
        if (end == std::string_view::npos) end = text.size();
        std::optional<double> v = parseDecimal(text.substr(i, end - i));
        if (!v || !std::isfinite(*v)) return false;
        out.push_back(*v);
        i = end;
    }
    return true;
}

// Holds the result being built and the steps that fill it. Each step returns true to go on, or
// false once the fault is in `result`; a caller passes that false on without calling fail again,
// since a second call would overwrite the first fault.
class Reader {
public:
    AtlasParseResult result;

    // Returns false in every case, so that a check can record its fault and leave in one
    // statement: `return fail(...)`.
    bool fail(PlistError code, std::string message) {
        result.code = code;
        result.error = std::move(message);
        return false;
    }

    // Calls `each(key, value)` for every <key> and the element after it, in order; a broken
    // pair refuses the file.
    template <class Each>
    bool forEachEntry(pugi::xml_node dict, const std::string& where, Each each) {
        return forEachPlistEntry(dict, each, [&](const PlistFlaw& flaw) {
            if (flaw.kind == PlistFlaw::Kind::ValueWithoutKey)
                return fail(E::BadEntry, where + ": <" + flaw.node.name() + "> where a <key> belongs");
            return fail(E::BadEntry, where + ": " + quote(flaw.key) + " has no value");
        });
    }

    // Gives a view, not a copy: whatever must outlive the parsed document has to be copied into a
    // std::string, as the names are. An empty <string> passes here, and callers that need a name
    // test for it.
    bool readString(pugi::xml_node value, const std::string& what, std::string_view& out) {
        if (!isNamed(value, "string")) return fail(E::BadValue, what + ": expected a <string>, found <" + value.name() + ">");
        out = trim(value.child_value());
        return true;
    }

    bool readBool(pugi::xml_node value, const std::string& what, bool& out) {
        if (isNamed(value, "true") || isNamed(value, "false")) {
            out = isNamed(value, "true");
            return true;
        }
        // Besides the two boolean elements, an <integer> holding exactly 0 or 1 is accepted; any
        // other text or element is refused.
        std::string_view text = trim(value.child_value());
        if (isNamed(value, "integer") && (text == "0" || text == "1")) {
            out = text == "1";
            return true;
        }
        return fail(E::BadValue, what + ": expected <true/> or <false/>");
    }

    bool readGeometry(pugi::xml_node value, const std::string& what, double* out, int count) {
        std::string_view text;
        if (!readString(value, what, text)) return false;
        if (!readNumbers(text, out, count)) return fail(E::BadValue, what + ": " + quote(text) + " is not " +
                                                        (count == 4 ? "{{x,y},{w,h}}" : "{x,y}"));
        return true;
    }

    bool readSize(pugi::xml_node value, const std::string& what, int& width, int& height) {
        double s[2];
        if (!readGeometry(value, what, s, 2)) return false;
        // The range and wholeness are settled while the values are still doubles, so the casts
        // below are exact. "{512,256}" gives 512 and 256; "{512.5,256}" is refused and leaves
        // width and height as they were.
        if (!isWhole(s[0]) || !isWhole(s[1]) || s[0] < 1 || s[1] < 1 || s[0] > Limits::kMaxTextureSide ||
            s[1] > Limits::kMaxTextureSide)
            return fail(E::OutOfRange, what + ": a size of whole pixels from 1 to " + std::to_string(Limits::kMaxTextureSide) +
                        " expected");
        width = static_cast<int>(s[0]);
        height = static_cast<int>(s[1]);
        return true;
    }

    bool readMetadata(pugi::xml_node dict, int& format) {
        return forEachEntry(dict, "metadata", [&](std::string_view key, pugi::xml_node value) {
            if (key == "format") {
                std::string_view text = trim(value.child_value());
                if (!isNamed(value, "integer") || (text != "1" && text != "2" && text != "3"))
                    return fail(E::BadFormat, "metadata.format: " + quote(text) + " is not a format this engine reads (1, 2, 3)");
                format = text.front() - '0';
            } else if (key == "textureFileName") {
                std::string_view name;
                if (!readString(value, "metadata.textureFileName", name)) return false;
                if (name.empty() || name.size() > Limits::kMaxNameBytes)
                    return fail(E::BadTextureName, "metadata.textureFileName: empty or longer than " +
                                std::to_string(Limits::kMaxNameBytes) + " bytes");
                result.textureFileName = std::string(name);
            } else if (key == "size") {
                return readSize(value, "metadata.size", result.textureWidth, result.textureHeight);
            }
            // A key not named above is passed over, not treated as a fault.
            return true;
        });
    }

    bool collectKeys(pugi::xml_node dict, const std::string& name, FrameKeys& keys) {
        // The nodes are only noted here, not read, because keys may come in any order while
        // readFrame needs the region before the source size and the source size before the offset.
        // The older and newer spellings share one slot; if both occur, the later one stands.
        return forEachEntry(dict, name, [&](std::string_view key, pugi::xml_node value) {
            if (key == "frame" || key == "textureRect") keys.region = value;
            else if (key == "offset" || key == "spriteOffset") keys.offset = value;
            else if (key == "rotated" || key == "textureRotated") keys.rotated = value;
            else if (key == "sourceColorRect") keys.colourRect = value;
            else if (key == "sourceSize" || key == "spriteSourceSize") keys.sourceSize = value;
            else if (key == "aliases") keys.aliases = value;
            else if (key == "vertices") keys.vertices = value;
            else if (key == "verticesUV") keys.texels = value;
            else if (key == "triangles") keys.triangles = value;
            else if (key == "opaqueVertices") keys.opaqueVertices = value;
            else if (key == "opaqueVerticesUV") keys.opaqueTexels = value;
            else if (key == "opaqueTriangles") keys.opaqueTriangles = value;
            return true;
        });
    }

    bool readRegion(pugi::xml_node value, const std::string& name, AtlasRect& out) {
        double r[4];
        if (!readGeometry(value, name + ".frame", r, 4)) return false;
        // Zero passes this loop even for width and height, so that an empty frame gets its own
        // code, EmptyFrame, from the next check.
        for (double v : r)
            if (!isWhole(v) || v < 0 || v > Limits::kMaxTextureSide)
                return fail(E::OutOfRange, name + ".frame: whole pixels from 0 to " + std::to_string(Limits::kMaxTextureSide) +
                            " expected");
        if (r[2] < 1 || r[3] < 1) return fail(E::EmptyFrame, name + ".frame: the frame is empty");
        out = {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
        return true;
    }

    // The trimmed rectangle must lie inside the picture it was cut from (half a pixel of
    // slack for editors that round the offset).
    bool checkPlacement(const AtlasFrameEntry& f) {
        // The offset runs from the picture's centre to the trimmed centre, so the trimmed
        // rectangle's lower left corner is half the size difference plus the offset. With a 100 x
        // 80 source, a 60 x 40 region and offset (10,-5), left is 30 and bottom is 15, and the far
        // edges at 90 and 55 fit. With an x offset of 21 the right edge would be at 101, beyond
        // 100.5, and the frame is refused.
        double left = (f.sourceWidth - f.region.width) / 2.0 + f.offsetX;
        double bottom = (f.sourceHeight - f.region.height) / 2.0 + f.offsetY;
        constexpr double kSlack = 0.5;
        if (left < -kSlack || bottom < -kSlack || left + f.region.width > f.sourceWidth + kSlack ||
            bottom + f.region.height > f.sourceHeight + kSlack)
            return fail(E::OutsideSource, f.name + ": the trimmed frame lies outside its sourceSize");
        return true;
    }

    // The texels a frame covers must be inside the texture's declared size.
    bool checkInTexture(const AtlasFrameEntry& f) {
        // Zero can only mean that the metadata gave no size, as readSize refuses anything below 1;
        // there is then nothing to compare with.
        if (result.textureWidth == 0) return true;
        // A turned frame swaps its sides in the texture: a 60 x 40 region at (10,20) covers x from
        // 10 to 50 and y from 20 to 80.
        int w = f.rotated ? f.region.height : f.region.width;
        int h = f.rotated ? f.region.width : f.region.height;
        if (f.region.x + w > result.textureWidth || f.region.y + h > result.textureHeight)
            return fail(E::OutsideTexture, f.name + ": the frame reaches outside the texture's size");
        return true;
    }

    bool readList(pugi::xml_node value, const std::string& what, std::vector<double>& out, std::size_t most) {
        std::string_view text;
        if (!readString(value, what, text)) return false;
        if (!readNumberList(text, out, most))
            return fail(E::BadValue, what + ": not a list of at most " + std::to_string(most) + " numbers");
        return true;
    }

    // A mesh's three keys (named `prefix` + vertices, verticesUV, triangles), all or none; its
    // points inside the picture, its texels inside the frame's region, its indices whole and
    // below the number of points.
    bool readMesh(pugi::xml_node vertices, pugi::xml_node texelKey, pugi::xml_node triangles, const std::string& what,
                  const AtlasFrameEntry& f, std::vector<AtlasMeshPoint>& outPoints, std::vector<std::uint16_t>& outTriangles) {
        // `!!` makes each node a 0 or 1, so the sum is the number of keys present. None is a valid
        // frame without this mesh, and the output vectors stay empty.
        int present = !!vertices + !!texelKey + !!triangles;
        if (present == 0) return true;
        if (present != 3) return fail(E::BadMesh, what + ": a mesh needs vertices, verticesUV and triangles");
        std::vector<double> points, texels, indices;
        // The limits count numbers, not points or triangles: two numbers a point and three a
        // triangle, so at most 512 coordinates and 1536 indices.
        if (!readList(vertices, what + ".vertices", points, 2 * Limits::kMaxMeshVertices) ||
            !readList(texelKey, what + ".verticesUV", texels, 2 * Limits::kMaxMeshVertices) ||
            !readList(triangles, what + ".triangles", indices, 3 * Limits::kMaxMeshTriangles))
            return false;
        // Six numbers make the smallest mesh, three points. The equal sizes matter below, where
        // one index reads both lists.
        if (points.size() < 6 || points.size() % 2 != 0 || texels.size() != points.size())
            return fail(E::BadMesh, what + ": a mesh needs at least 3 points, each with one texel");
        if (indices.empty() || indices.size() % 3 != 0) return fail(E::BadMesh, what + ".triangles: three indices a triangle");
        const std::size_t count = points.size() / 2;
        const double texelsWide = f.rotated ? f.region.height : f.region.width;
        const double texelsTall = f.rotated ? f.region.width : f.region.height;
        for (std::size_t i = 0; i < count; ++i) {
            double x = points[2 * i], y = points[2 * i + 1], u = texels[2 * i], v = texels[2 * i + 1];
            // Points exactly on the picture's edge, and texels on the region's, are accepted,
            // since a mesh may reach its frame's corners.
            if (x < 0 || y < 0 || x > f.sourceWidth || y > f.sourceHeight)
                return fail(E::BadMesh, what + ".vertices: a point lies outside the picture");
            if (u < f.region.x || v < f.region.y || u > f.region.x + texelsWide || v > f.region.y + texelsTall)
                return fail(E::BadMesh, what + ".verticesUV: a texel lies outside the frame");
            outPoints.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(u),
                                 static_cast<float>(v)});
        }
        for (double index : indices) {
            // With four points, "0 1 2 2 1 3" is two triangles and an index of 4 is refused. The
            // bound also makes the cast below exact, as there are at most 256 points.
            if (!isWhole(index) || index < 0 || index >= static_cast<double>(count))
                return fail(E::BadMesh, what + ".triangles: an index is not one of the mesh's points");
            outTriangles.push_back(static_cast<std::uint16_t>(index));
        }
        return true;
    }

    bool readMeshes(const FrameKeys& keys, AtlasFrameEntry& f) {
        // The two meshes are independent, so a frame may have either one alone. readMesh appends
        // to vectors of the same `f` it checks against; that works because it reads just the
        // region, the rotation and the source size from it.
        return readMesh(keys.vertices, keys.texels, keys.triangles, f.name, f, f.meshPoints, f.meshTriangles) &&
               readMesh(keys.opaqueVertices, keys.opaqueTexels, keys.opaqueTriangles, f.name + ".opaque", f,
                        f.opaquePoints, f.opaqueTriangles);
    }

    bool readFrame(std::string_view key, pugi::xml_node dict) {
        if (key.empty() || key.size() > Limits::kMaxNameBytes)
            return fail(E::BadName, "a frame name is empty or longer than " + std::to_string(Limits::kMaxNameBytes) + " bytes");
        AtlasFrameEntry f;
        f.name = std::string(key);
        if (!isNamed(dict, "dict")) return fail(E::BadFrame, f.name + ": expected a <dict>");
        FrameKeys keys;
        if (!collectKeys(dict, f.name, keys)) return false;
        if (!keys.region) return fail(E::BadFrame, f.name + ": has no frame rectangle");
        if (!readRegion(keys.region, f.name, f.region)) return false;
        if (keys.rotated && !readBool(keys.rotated, f.name + ".rotated", f.rotated)) return false;
        // Without a source size the frame counts as untrimmed: the picture is the region itself.
        // These defaults must be set before the offset and mesh steps, which measure against the
        // source size.
        f.sourceWidth = f.region.width;
        f.sourceHeight = f.region.height;
        if (keys.sourceSize && !readSize(keys.sourceSize, f.name + ".sourceSize", f.sourceWidth, f.sourceHeight))
            return false;
        // An explicit offset wins; the colour rectangle is consulted only when there is none.
        if (keys.offset) {
            double o[2];
            if (!readGeometry(keys.offset, f.name + ".offset", o, 2)) return false;
            f.offsetX = static_cast<float>(o[0]);
            f.offsetY = static_cast<float>(o[1]);
        } else if (keys.colourRect) {
            double c[4];
            if (!readGeometry(keys.colourRect, f.name + ".sourceColorRect", c, 4)) return false;
            // The colour rectangle is measured from the picture's top left with y down, so its
            // centre is taken relative to the picture's centre and y is flipped. For a 100 x 80
            // source, {{30,25},{60,40}} gives x = 30 + 30 - 50 = 10 and y = 40 - (25 + 20) = -5.
            f.offsetX = static_cast<float>(c[0] + c[2] / 2 - f.sourceWidth / 2.0);
            f.offsetY = static_cast<float>(f.sourceHeight / 2.0 - (c[1] + c[3] / 2));
        }
        // These checks come last because they need the region, rotation, source size and offset in
        // their final form.
        if (!checkPlacement(f) || !checkInTexture(f) || !readMeshes(keys, f)) return false;
        // Copied first because add takes `f` by move, and the aliases still need its full contents
        // afterwards.
        AtlasFrameEntry original = f;
        return add(std::move(f)) && (!keys.aliases || addAliases(keys.aliases, original));
    }

    // Other names for the same frame (format 3), after it.
    bool addAliases(pugi::xml_node array, const AtlasFrameEntry& f) {
        if (!isNamed(array, "array")) return fail(E::BadValue, f.name + ".aliases: expected an <array>");
        for (pugi::xml_node n = nextElement(array.first_child()); n; n = nextElement(n.next_sibling())) {
            std::string_view alias;
            if (!readString(n, f.name + ".aliases", alias)) return false;
            if (alias.empty() || alias.size() > Limits::kMaxNameBytes)
                return fail(E::BadName, f.name + ".aliases: a name is empty or too long");
            // An alias repeats the whole entry, meshes included, under another name. The geometry
            // has already passed its checks, so just the name is tested here.
            AtlasFrameEntry copy = f;
            copy.name = std::string(alias);
            if (!add(std::move(copy))) return false;
        }
        return true;
    }

    bool add(AtlasFrameEntry f) {
        // Aliases come through here as well, so they count towards the limit. Names are not
        // compared: a repeated name gives a second entry.
        if (result.frames.size() >= Limits::kMaxFrames)
            return fail(E::TooManyFrames, "more than " + std::to_string(Limits::kMaxFrames) + " frames");
        result.frames.push_back(std::move(f));
        return true;
    }
};

}  // namespace

AtlasParseResult parseAtlasPlist(std::string_view xmlText) {
    Reader r;
    // The reader has recorded the fault; no frame read before it is kept.
    auto abandon = [&r]() {
        // The texture name and size may still hold what was read before the fault, so callers
        // should go by ok() and not by those fields.
        r.result.frames.clear();
        return std::move(r.result);
    };
    // For faults found in this function, which Reader has not recorded yet. Where a Reader step
    // has returned false, abandon is called directly to keep that step's message.
    auto failed = [&r, &abandon](PlistError code, std::string message) {
        r.fail(code, std::move(message));
        return abandon();
    };
    // The document must stay alive until the end of this function, because the nodes and text
    // views used below refer to its contents.
    PlistDocument document(xmlText, Limits::kMaxInputBytes);
    if (!document.ok()) return failed(document.code(), document.error());
    pugi::xml_node top = document.root();

    pugi::xml_node frames, metadata;
    // Both sections are just located in this pass, so the file may list frames ahead of metadata
    // and the metadata is still read first.
    bool topOk = r.forEachEntry(top, "plist", [&](std::string_view key, pugi::xml_node value) {
        if (key == "frames") frames = value;
        if (key == "metadata") metadata = value;
        return true;
    });
    if (!topOk) return abandon();
    if (!isNamed(metadata, "dict")) return failed(E::NoMetadata, "no metadata <dict>");
    int format = 2;
    if (!r.readMetadata(metadata, format)) return abandon();
    // readMetadata refuses an empty name, so an empty one here means that the key was missing.
    if (r.result.textureFileName.empty()) return failed(E::BadTextureName, "metadata names no textureFileName");
    if (!isNamed(frames, "dict")) return failed(E::NoFrames, "no frames <dict>");
    bool framesOk = r.forEachEntry(frames, "frames", [&](std::string_view key, pugi::xml_node value) {
        return r.readFrame(key, value);
    });
    if (!framesOk) return abandon();
    // The move is spelled out because `r.result` is a member, not a local variable; a plain return
    // would copy every frame.
    return std::move(r.result);
}

}  // namespace engine
