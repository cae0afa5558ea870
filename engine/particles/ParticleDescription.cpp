/*
 * Turns the XML text of a particle plist into a ParticleDescription, with warnings for what had to
 * be adjusted. parseParticleDescription() opens the document, and Reader::readDict() walks its
 * entries, looks up each key's rule in kRules and lets apply() check and store the value. Numbers
 * that can be read but are out of range are clamped or replaced with a warning, while wrong
 * element types, unreadable numbers and bad texture data set an error. The description is moved
 * into the result only when readDict() succeeds.
 */
#include "engine/particles/ParticleDescription.h"

#include <array>         // Required for: std::array
#include <cmath>         // Required for: std::trunc
#include <optional>      // Required for: std::optional

#include "engine/base/Decimal.h"
#include "engine/base/FileText.h"
#include "engine/base/Plist.h"
#include "engine/particles/ParticleTextureData.h"

namespace engine {
namespace {

using Desc = ParticleDescription;
using L = ParticleLimits;

// What a key fills in. Plain reals go through one path with per-key bounds; the rest have
// rules of their own (sentinels, enums, integers).
enum class Slot : std::uint8_t {
    // The one slot for which apply() reads the rule's lo, hi and field.
    Real,
    MaxParticles,
    Duration,
    EmissionRate,
    FinishSize,
    EmitterType,
    BlendSource,
    BlendDestination,
    RotationIsDir,
    YCoordFlipped,
    TextureFileName,
    TextureImageData,
};

// Ties one plist key to the way its value is handled. field returns a reference to the member to
// fill; it stays null for slots other than Real, so a new Real rule must supply it or apply()
// would call a null pointer. Bounds left out are both 0, which would clamp every value to 0.
struct KeyRule {
    const char* name;
    Slot slot;
    float lo = 0.0f;
    float hi = 0.0f;
    float& (*field)(Desc&) = nullptr;
};

// The bound in both directions for reals without a tighter range, such as angles, positions and
// speeds.
constexpr float M = L::kMaxMagnitude;

// clang-format off
const KeyRule kRules[] = {
    {"maxParticles", Slot::MaxParticles},
    {"duration", Slot::Duration},
    {"particleLifespan", Slot::Real, 0, L::kMaxLifespan, [](Desc& d) -> float& { return d.lifespan; }},
    {"particleLifespanVariance", Slot::Real, -L::kMaxLifespan, L::kMaxLifespan, [](Desc& d) -> float& { return d.lifespanVariance; }},
    {"emissionRate", Slot::EmissionRate},
    {"angle", Slot::Real, -M, M, [](Desc& d) -> float& { return d.angle; }},
    {"angleVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.angleVariance; }},
    {"emitterType", Slot::EmitterType},
    {"sourcePositionx", Slot::Real, -M, M, [](Desc& d) -> float& { return d.sourcePosition.x; }},
    {"sourcePositiony", Slot::Real, -M, M, [](Desc& d) -> float& { return d.sourcePosition.y; }},
    {"sourcePositionVariancex", Slot::Real, -M, M, [](Desc& d) -> float& { return d.sourcePositionVariance.x; }},
    {"sourcePositionVariancey", Slot::Real, -M, M, [](Desc& d) -> float& { return d.sourcePositionVariance.y; }},
    {"startParticleSize", Slot::Real, 0, L::kMaxParticleSize, [](Desc& d) -> float& { return d.startSize; }},
    {"startParticleSizeVariance", Slot::Real, -L::kMaxParticleSize, L::kMaxParticleSize, [](Desc& d) -> float& { return d.startSizeVariance; }},
    {"finishParticleSize", Slot::FinishSize},
    {"finishParticleSizeVariance", Slot::Real, -L::kMaxParticleSize, L::kMaxParticleSize, [](Desc& d) -> float& { return d.finishSizeVariance; }},
    {"rotationStart", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotationStart; }},
    {"rotationStartVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotationStartVariance; }},
    {"rotationEnd", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotationEnd; }},
    {"rotationEndVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotationEndVariance; }},
    {"startColorRed", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.startColor.r; }},
    {"startColorGreen", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.startColor.g; }},
    {"startColorBlue", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.startColor.b; }},
    {"startColorAlpha", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.startColor.a; }},
    {"startColorVarianceRed", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.startColorVariance.r; }},
    {"startColorVarianceGreen", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.startColorVariance.g; }},
    {"startColorVarianceBlue", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.startColorVariance.b; }},
    {"startColorVarianceAlpha", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.startColorVariance.a; }},
    {"finishColorRed", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.finishColor.r; }},
    {"finishColorGreen", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.finishColor.g; }},
    {"finishColorBlue", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.finishColor.b; }},
    {"finishColorAlpha", Slot::Real, 0, 1, [](Desc& d) -> float& { return d.finishColor.a; }},
    {"finishColorVarianceRed", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.finishColorVariance.r; }},
    {"finishColorVarianceGreen", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.finishColorVariance.g; }},
    {"finishColorVarianceBlue", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.finishColorVariance.b; }},
    {"finishColorVarianceAlpha", Slot::Real, -1, 1, [](Desc& d) -> float& { return d.finishColorVariance.a; }},
    {"blendFuncSource", Slot::BlendSource},
    {"blendFuncDestination", Slot::BlendDestination},
    {"gravityx", Slot::Real, -M, M, [](Desc& d) -> float& { return d.gravity.x; }},
    {"gravityy", Slot::Real, -M, M, [](Desc& d) -> float& { return d.gravity.y; }},
    {"speed", Slot::Real, -M, M, [](Desc& d) -> float& { return d.speed; }},
    {"speedVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.speedVariance; }},
    {"radialAcceleration", Slot::Real, -M, M, [](Desc& d) -> float& { return d.radialAcceleration; }},
    {"radialAccelVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.radialAccelerationVariance; }},
    {"tangentialAcceleration", Slot::Real, -M, M, [](Desc& d) -> float& { return d.tangentialAcceleration; }},
    {"tangentialAccelVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.tangentialAccelerationVariance; }},
    {"rotationIsDir", Slot::RotationIsDir},
    {"maxRadius", Slot::Real, -M, M, [](Desc& d) -> float& { return d.maxRadius; }},
    {"maxRadiusVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.maxRadiusVariance; }},
    {"minRadius", Slot::Real, -M, M, [](Desc& d) -> float& { return d.minRadius; }},
    {"minRadiusVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.minRadiusVariance; }},
    {"rotatePerSecond", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotatePerSecond; }},
    {"rotatePerSecondVariance", Slot::Real, -M, M, [](Desc& d) -> float& { return d.rotatePerSecondVariance; }},
    {"textureFileName", Slot::TextureFileName},
    {"textureImageData", Slot::TextureImageData},
    {"yCoordFlipped", Slot::YCoordFlipped},
};
// clang-format on

constexpr std::size_t kRuleCount = sizeof(kRules) / sizeof(kRules[0]);

// Compares the key with each name in turn, exactly and with case. index is written only on a
// match; readDict() uses it to mark the key as seen.
const KeyRule* findRule(std::string_view key, std::size_t& index) {
    for (std::size_t i = 0; i < kRuleCount; ++i) {
        if (key == kRules[i].name) {
            index = i;
            return &kRules[i];
        }
    }
    return nullptr;
}

using file_text::quote;
using file_text::trim;

// Holds the state of one parse: desc collects values while result collects warnings and the error.
// Keys absent from the file leave their members in desc at the defaults.
class Reader {
public:
    ParticleParseResult result;
    Desc desc;

    // Returns false after setting the error when the value is not a finite number.
    bool number(const char* key, pugi::xml_node value, double& out) {
        // The node's name is its XML tag, which in a plist is the value's type. <true/> reads as 1
        // and <false/> as 0, so a key such as rotationIsDir may be written as a boolean or as a
        // number.
        std::string_view type = value.name();
        if (type == "true" || type == "false") {
            out = type == "true" ? 1.0 : 0.0;
            return true;
        }
        if (type != "real" && type != "integer") {
            return fail(PlistError::BadValue,
                        std::string(key) + ": expected a number, found <" + std::string(type) + ">");
        }
        std::string_view text = trim(value.child_value());
        // An empty element counts as 0, not as an error, and the key's own rule then judges that
        // 0: an empty yCoordFlipped warns and becomes 1.
        if (text.empty()) {
            out = 0.0;
            return true;
        }
        // inf, nan and values beyond a double are refused here along with garbage.
        std::optional<double> parsed = parseDecimal(text);
        if (!parsed) {
            return fail(PlistError::BadValue, std::string(key) + ": " + quote(text) +
                                                          " is not a finite number");
        }
        out = *parsed;
        return true;
    }

    // Returns v as it is within lo..hi, both ends included, and otherwise the nearer bound with a
    // warning: a startColorRed of 1.5 becomes 1 and -0.2 becomes 0. A NaN would fail both
    // comparisons and come out as hi, so v has to come through number(), which refuses it.
    double clamp(const char* key, double v, double lo, double hi) {
        if (v >= lo && v <= hi) return v;
        double c = v < lo ? lo : hi;
        warn(std::string(key) + ": " + formatDecimal(v) + " is outside " + formatDecimal(lo) + ".." +
             formatDecimal(hi) + "; clamped to " + formatDecimal(c));
        return c;
    }

    // Takes <string> and <data> alike for either texture key. out is a view and not a copy, so
    // text that must outlast the document has to be copied, as apply() does for textureFileName.
    bool text(const char* key, pugi::xml_node value, std::string_view& out) {
        std::string_view type = value.name();
        if (type != "string" && type != "data") {
            return fail(PlistError::BadValue,
                        std::string(key) + ": expected a <string>, found <" + std::string(type) + ">");
        }
        out = trim(value.child_value());
        return true;
    }

    // Stores one value in desc by its rule. The texture keys are dealt with first because they
    // hold text; every other slot starts from the number read below. When this returns false, the
    // error is already in result.
    bool apply(const KeyRule& rule, pugi::xml_node value) {
        const char* key = rule.name;
        if (rule.slot == Slot::TextureFileName || rule.slot == Slot::TextureImageData) {
            std::string_view s;
            if (!text(key, value, s)) return false;
            if (rule.slot == Slot::TextureFileName) {
                desc.textureFileName = std::string(s);
                return true;
            }
            // Emptied before anything else, so a repeated key whose last value is empty leaves no
            // bytes of the earlier picture.
            desc.textureImageData.clear();
            // Some editors write the key with an empty string when no picture is embedded.
            if (s.empty()) return true;
            std::string why;
            if (!decodeParticleTextureData(s, desc.textureImageData, why)) {
                return fail(PlistError::BadTextureData, why);
            }
            return true;
        }

        double v = 0.0;
        if (!number(key, value, v)) return false;
        switch (rule.slot) {
            case Slot::Real:
                // The assignment writes through the reference straight into the member of desc.
                // The range check happens in double, before the narrowing, because a double beyond
                // float's range must not reach the cast.
                rule.field(desc) = static_cast<float>(clamp(key, v, rule.lo, rule.hi));
                break;
            case Slot::MaxParticles:
                // Clamping comes first because casting a double too large for int is undefined.
                // The fraction is then dropped without a warning, so 0.7 gives 0.
                desc.maxParticles = static_cast<int>(std::trunc(clamp(key, v, 0, L::kMaxParticles)));
                break;
            case Slot::Duration:
                // An exact -1 is legal and passes silently; -3 warns and ends up the same. The
                // sentinel then has to bypass clamp(), which would turn it into 0.
                if (v < 0.0 && v != -1.0) {
                    warn(std::string(key) + ": " + formatDecimal(v) + " is negative; taken as -1 (forever)");
                    v = -1.0;
                }
                desc.duration = v < 0.0 ? -1.0f : static_cast<float>(clamp(key, v, 0, L::kMaxDuration));
                break;
            case Slot::EmissionRate:
                desc.emissionRate = static_cast<float>(clamp(key, v, 0, L::kMaxEmissionRate));
                break;
            case Slot::FinishSize:
                // Only an exact -1 is kept as a sentinel. Unlike duration, other negatives do not
                // become -1: -2 is clamped to 0 with a warning.
                desc.finishSize = v == -1.0 ? -1.0f
                                            : static_cast<float>(clamp(key, v, 0, L::kMaxParticleSize));
                break;
            case Slot::EmitterType:
                // The comparison is exact, so 0.9 is not rounded to 1 but falls back to gravity
                // mode.
                if (v == 0.0 || v == 1.0) {
                    desc.mode = v == 0.0 ? EmitterMode::Gravity : EmitterMode::Radius;
                } else {
                    warn(std::string(key) + ": " + formatDecimal(v) + " is neither 0 nor 1; gravity mode (0) used");
                    desc.mode = EmitterMode::Gravity;
                }
                break;
            case Slot::BlendSource:
                // Each key falls back by itself, so an unknown source leaves a valid destination
                // as given. The two fallbacks together are ordinary alpha blending.
                desc.blendSource = blendFactor(key, v, BlendFactor::kSrcAlpha);
                break;
            case Slot::BlendDestination:
                desc.blendDestination = blendFactor(key, v, BlendFactor::kOneMinusSrcAlpha);
                break;
            case Slot::RotationIsDir:
                // Any non-zero number turns this on, without a warning for values other than 0 and
                // 1.
                desc.rotationIsDir = v != 0.0;
                break;
            case Slot::YCoordFlipped:
                if (v == 1.0 || v == -1.0) {
                    desc.yCoordFlipped = static_cast<int>(v);
                } else {
                    warn(std::string(key) + ": " + formatDecimal(v) + " is neither 1 nor -1; 1 used");
                    desc.yCoordFlipped = 1;
                }
                break;
            // Both returned before the switch. With no default here, a compiler that checks enum
            // switches can point out a newly added slot that lacks a case.
            case Slot::TextureFileName:
            case Slot::TextureImageData:
                break;
        }
        return true;
    }

    // Accepts only whole numbers that BlendFactor knows. 770.5 fails the whole-number test and
    // gets the fallback; it is not cut to 770.
    std::uint32_t blendFactor(const char* key, double v, std::uint32_t fallback) {
        // Range first: converting an out-of-range double to an integer is undefined.
        if (v >= 0.0 && v <= 65535.0 && v == std::trunc(v)) {
            auto f = static_cast<std::uint32_t>(v);
            if (BlendFactor::isKnown(f)) return f;
        }
        warn(std::string(key) + ": " + formatDecimal(v) + " is not a known GL blend factor; " +
             std::to_string(fallback) + " used");
        return fallback;
    }

    void warn(std::string message) { result.warnings.push_back(std::move(message)); }

    // The result is false every time, so a caller can record the error and leave in one statement.
    // Warnings gathered earlier stay in result.
    bool fail(PlistError code, std::string message) {
        result.code = code;
        result.error = std::move(message);
        return false;
    }

    // A broken pair is warned about and skipped: the rest of the file still counts.
    bool readDict(pugi::xml_node dict) {
        // One flag per rule, at the rule's index in kRules, all false at the start.
        std::array<bool, kRuleCount> seen{};
        auto entry = [&](std::string_view key, pugi::xml_node value) {
            std::size_t index = 0;
            const KeyRule* rule = findRule(key, index);
            // Unknown keys are passed over as a success, without a warning.
            if (rule == nullptr) return true;
            // A repeat is applied in full over the earlier value, so a bad second value is an
            // error even when the first was good.
            if (seen[index]) warn(std::string(key) + ": appears more than once; the last one is used");
            seen[index] = true;
            return apply(*rule, value);
        };
        // Flaws in the pairing of keys and values cost only a warning and return true, whereas a
        // bad value under a known key makes entry return false.
        auto flaw = [&](const PlistFlaw& f) {
            if (f.kind == PlistFlaw::Kind::ValueWithoutKey)
                warn(std::string("<") + f.node.name() + "> without a <key> before it; ignored");
            else
                warn(std::string(f.key) + ": has no value; ignored");
            return true;
        };
        return forEachPlistEntry(dict, entry, flaw);
    }
};

}  // namespace

// Callers should check the result's code before using the description: after a failure it was
// never filled, even if many keys had been read.
ParticleParseResult parseParticleDescription(std::string_view xmlText) {
    Reader r;
    // r is captured by reference, so r.result is not a local of the lambda and would be copied on
    // return without the explicit move.
    auto failed = [&r](PlistError code, std::string message) {
        r.fail(code, std::move(message));
        return std::move(r.result);
    };

    // The document has to stay alive until readDict() is done, since the nodes and the text read
    // from them refer to its memory.
    PlistDocument document(xmlText, L::kMaxInputBytes);
    if (!document.ok()) return failed(document.code(), document.error());
    pugi::xml_node top = document.root();
    if (!r.readDict(top)) return std::move(r.result);

    // This must come before the return, which moves the whole result out of the reader.
    r.result.description = std::move(r.desc);
    return std::move(r.result);
}

}  // namespace engine
