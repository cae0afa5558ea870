// ParticleEmitter: a scene node that shows a particle effect from a description file.
//
// Usage:
//   auto fx = ParticleEmitter::create("star_blue.plist");   // read through the engine's files
//   fx->setPosition(designPoint);  fx->setScale(k);          // like any node
//   layer->addChild(std::move(fx), 100);                     // emits from when it is running
// The file is read through the node's services' files(); the particle picture is the file's
// embedded PNG (textureImageData) when present, otherwise textureFileName looked up beside the
// plist (same folder) through the texture cache. Emission starts the first time the node enters
// the running scene; update(dt) steps the simulation and draw() submits one quad per particle
// (its size, spin and colour, the file's blend factors) so a whole emitter batches into one draw
// call. Particles live in the node's own space: the node's transform, non-uniform scale
// included, is applied when they are drawn. Once the duration is over and no particle is alive
// the emitter stays in the tree but update() and draw() return at once.
//
// Randomness: each emitter gets a seed from a process-wide sequence that restarts at
// setDefaultSeed(), so a test or a headless run that sets the seed sees the same particles
// every time; create(file, seed) fixes one emitter's seed directly.
//
// Bad input: a missing or unreadable file, text that is not a plist, a value the parser
// rejects, a picture that does not load, or no engine at all gives one log line naming the file
// and the reason, and an emitter that draws nothing and is finished from the start. Values the
// parser clamps (a million particles, a negative life) are logged the same way and the emitter
// runs with the bounded values.
// Does not: move live particles with the node after their birth (they follow the node's
// transform as a group), restart after it has finished, or share simulations between nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleEmitter : public Node {
public:
    static std::unique_ptr<ParticleEmitter> create(const std::string& descriptionFile);
    static std::unique_ptr<ParticleEmitter> create(const std::string& descriptionFile, std::uint32_t seed);

    // Restarts the sequence of seeds handed to emitters made by create(file).
    static void setDefaultSeed(std::uint32_t seed);

    const char* kind() const override { return "emitter"; }
    std::string picture() const override { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

    // False when the file or its picture could not be used; such an emitter draws nothing.
    bool isUsable() const { return simulation_.has_value(); }
    bool isFinished() const { return !simulation_ || simulation_->isFinished(); }
    std::size_t aliveCount() const { return simulation_ ? simulation_->aliveCount() : 0; }
    std::size_t capacity() const { return simulation_ ? simulation_->capacity() : 0; }
    std::span<const Particle> particles() const {
        return simulation_ ? simulation_->particles() : std::span<const Particle>{};
    }
    std::uint32_t seed() const { return seed_; }
    BlendMode blend() const { return blend_; }

private:
    ParticleEmitter(std::string file, std::uint32_t seed);
    void load();
    std::shared_ptr<Texture> loadTexture(const ParticleDescription& description);
    void fail(const std::string& reason);

    std::string file_;
    std::uint32_t seed_;
    std::optional<ParticleSimulation> simulation_;
    std::shared_ptr<Texture> texture_;
    BlendMode blend_;
    bool flipV_ = false;
    bool started_ = false;
};

}  // namespace engine
