/*
 * Turns raw bytes into a checked plist root. The constructor runs its checks from cheapest to
 * dearest, and the first that fails records a code with a message and returns, so later steps can
 * rely on the earlier ones. The two element helpers serve both the constructor and the dict walk
 * in the header, and both accept a null node.
 */
#include "engine/base/Plist.h"

#include <cstring>  // Required for: std::strcmp

namespace engine {

const char* toString(PlistError code) {
    switch (code) {
        case PlistError::None: return "none";
        case PlistError::InputTooLarge: return "input too large";
        case PlistError::EmptyInput: return "empty input";
        case PlistError::NotXml: return "not XML";
        case PlistError::NotPlist: return "not a plist";
        case PlistError::RootNotDict: return "plist root is not a dict";
        case PlistError::BadEntry: return "bad key/value entry";
        case PlistError::BadValue: return "bad value";
        case PlistError::OutOfRange: return "out of range";
        case PlistError::NoMetadata: return "no metadata";
        case PlistError::BadFormat: return "unknown format";
        case PlistError::BadTextureName: return "bad texture name";
        case PlistError::NoFrames: return "no frames";
        case PlistError::BadFrame: return "bad frame";
        case PlistError::BadName: return "bad name";
        case PlistError::EmptyFrame: return "empty frame";
        case PlistError::OutsideSource: return "outside its source size";
        case PlistError::OutsideTexture: return "outside the texture";
        case PlistError::TooManyFrames: return "too many frames";
        case PlistError::BadMesh: return "bad mesh";
        case PlistError::BadTextureData: return "bad texture data";
    }
    // Reached only by a value that is no enumerator, since every case above returns.
    return "unknown";
}

pugi::xml_node nextPlistElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

bool isPlistElement(pugi::xml_node node, const char* name) {
    // The comparison is exact and case-sensitive, so <Dict> does not pass for "dict".
    return node && node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

PlistDocument::PlistDocument(std::string_view text, std::size_t maxBytes) {
    // Comes before the trim and the parse, so oversized input costs neither; exactly maxBytes
    // still passes.
    if (text.size() > maxBytes) {
        fail(PlistError::InputTooLarge,
             "input is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(maxBytes));
        return;
    }
    if (file_text::trim(text).empty()) {
        fail(PlistError::EmptyInput, "input is empty");
        return;
    }
    // load_buffer parses a private copy, so `text` need not outlive the constructor.
    pugi::xml_parse_result parsed =
        document_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        fail(PlistError::NotXml,
             std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
        return;
    }
    pugi::xml_node plist = document_.document_element();
    if (!isPlistElement(plist, "plist")) {
        fail(PlistError::NotPlist, std::string("not a plist: root element is <") + plist.name() + ">");
        return;
    }
    // Only the first element inside <plist> counts; elements after it are not looked at.
    pugi::xml_node top = nextPlistElement(plist.first_child());
    if (!isPlistElement(top, "dict")) {
        fail(PlistError::RootNotDict,
             std::string("plist root is <") + (top ? top.name() : "nothing") + ">, expected <dict>");
        return;
    }
    // A handle into document_, so nodes reached from it are valid only while this object lives.
    root_ = top;
}

void PlistDocument::fail(PlistError code, std::string message) {
    code_ = code;
    error_ = std::move(message);
}

}  // namespace engine
