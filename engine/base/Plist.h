// Plist: the front of every reader of XML property lists (sprite-sheet atlases, particle
// descriptions): the bound on the input's size, the XML parse, the <plist><dict> root, and
// the walk over a <dict>'s <key>/value pairs; and the one error vocabulary of all of them
// (PlistError), so a caller switches on the same codes whatever the file.
//
// Usage:
//     PlistDocument doc(text, kMaxInputBytes);
//     if (!doc.ok()) return fail(doc.code(), doc.error());     // the front end's codes
//     bool whole = forEachPlistEntry(doc.root(),
//         [&](std::string_view key, pugi::xml_node value) { ...; return true; },   // false: stop
//         [&](const PlistFlaw& flaw) { ...; return true; });   // a broken pair: true skips it
//
// Text nodes and comments between elements are passed over; keys are trimmed. A flaw is a
// value with no <key> before it, or a <key> with no value after it (the next element is a
// key, or there is none); skipping it goes on with the next element.
// Does not: read values (each format's reader knows its types), or check the plist's DOCTYPE
// or version attribute (editors write them differently).
#pragma once

#include <cstddef>      // Required for: std::size_t
#include <cstdint>      // Required for: std::uint8_t
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

#include <pugixml.hpp>  // Required for: pugi::xml_document, pugi::xml_node

#include "engine/base/FileText.h"

namespace engine {

// Stable identifiers for why a plist was refused; tests and callers switch on these, the
// message text (which names the key, frame or value) is for people and the logs.
enum class PlistError : std::uint8_t {
    None,
    // The front end's (this file's).
    InputTooLarge,
    EmptyInput,   // nothing but white space
    NotXml,
    NotPlist,     // the root element is not <plist>
    RootNotDict,  // the plist holds no <dict> first
    BadEntry,     // a dict's <key>/value pairs are broken (the particle reader skips them)
    // A value's, in either format.
    BadValue,     // the wrong element, or text that is not the numbers or flag expected
    OutOfRange,   // a number outside what its key allows (an atlas: whole pixels within AtlasLimits)
    // An atlas's (engine/gfx/AtlasPlist.h).
    NoMetadata,
    BadFormat,       // metadata.format is not 1, 2 or 3
    BadTextureName,  // metadata.textureFileName missing, empty or too long
    NoFrames,
    BadFrame,        // a frame is no <dict>, or has no rectangle
    BadName,         // a frame's name or alias is empty or too long
    EmptyFrame,
    OutsideSource,   // the trimmed frame lies outside its sourceSize
    OutsideTexture,  // the frame reaches outside metadata.size
    TooManyFrames,
    BadMesh,         // a mesh (or opaque part) without all three keys, or its points, texels or indices out of place
    // A particle description's (engine/particles/ParticleDescription.h).
    BadTextureData,  // textureImageData is not base64 of a gzip or zlib stream of a PNG, or too large
};

const char* toString(PlistError code);

class PlistDocument {
public:
    // Parses `text`, which may hold at most `maxBytes`.
    PlistDocument(std::string_view text, std::size_t maxBytes);
    PlistDocument(const PlistDocument&) = delete;
    PlistDocument& operator=(const PlistDocument&) = delete;

    bool ok() const { return code_ == PlistError::None; }
    PlistError code() const { return code_; }
    const std::string& error() const { return error_; }  // empty exactly when ok()
    // The top <dict>; a null node unless ok().
    pugi::xml_node root() const { return root_; }

private:
    void fail(PlistError code, std::string message);

    pugi::xml_document document_;
    pugi::xml_node root_;
    PlistError code_ = PlistError::None;
    std::string error_;
};

// The element at or after `node`, or a null node.
pugi::xml_node nextPlistElement(pugi::xml_node node);
// True when `node` is an element of this name.
bool isPlistElement(pugi::xml_node node, const char* name);

// A broken <key>/value pair of a dict.
struct PlistFlaw {
    enum class Kind : std::uint8_t { ValueWithoutKey, KeyWithoutValue } kind;
    pugi::xml_node node;   // the stray value, or the key
    std::string_view key;  // the key, trimmed (KeyWithoutValue only)
};

// Calls `each(key, value)` for every <key> of `dict` and the element after it, in order,
// and `flaw(PlistFlaw)` for every broken pair. False when either said stop.
template <class Each, class Flaw>
bool forEachPlistEntry(pugi::xml_node dict, Each each, Flaw flaw) {
    for (pugi::xml_node n = nextPlistElement(dict.first_child()); n; n = nextPlistElement(n.next_sibling())) {
        if (!isPlistElement(n, "key")) {
            if (!flaw(PlistFlaw{PlistFlaw::Kind::ValueWithoutKey, n, {}})) return false;
            continue;
        }
        std::string_view key = file_text::trim(n.child_value());
        pugi::xml_node value = nextPlistElement(n.next_sibling());
        if (!value || isPlistElement(value, "key")) {
            if (!flaw(PlistFlaw{PlistFlaw::Kind::KeyWithoutValue, n, key})) return false;
            continue;
        }
        if (!each(key, value)) return false;
        n = value;
    }
    return true;
}

}  // namespace engine
