#pragma once

#include "engine/base/Value.hpp"
#include "engine/render/BlendFunc.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/Vertex.hpp"
#include "engine/scene/Node.hpp"

#include <string>
#include <vector>

namespace engine {

/// A particle emitter with gravity, loaded from a particle definition: an XML property list
/// (root dictionary, design units, seconds, degrees counter-clockwise from +x) with `texture`
/// (picture path relative to the resource root), `maxParticles`, `duration` (−1: forever),
/// `emissionRate` (per second), `life`, `lifeVariance`, `speed`, `speedVariance`, `angle`,
/// `angleVariance`, `gravityX`, `gravityY`, `sourceVarianceX`, `sourceVarianceY`, `startSize`,
/// `startSizeVariance`, `endSize` (−1: the start size), `endSizeVariance`, `startSpin`,
/// `endSpin`, `startColor`, `startColorVariance`, `endColor`, `endColorVariance` ([r, g, b, a],
/// 0..1) and `additive` (bool). Absent keys, and numbers that are not finite floats, read as 0,
/// `endSize` as −1.
/// It emits while it runs (per-frame update); every random choice goes through
/// `engine::rand_0_1`, so a seeded run repeats exactly.
class ParticleSystem : public Node {
public:
    /// Where emitted particles live: FREE in the world (they stay behind when the emitter
    /// moves), RELATIVE in the emitter's parent, GROUPED in the emitter itself.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    /// The emitter of the definition file `plistFile` (resource-relative); null when the file is
    /// missing or broken, or its texture cannot be loaded.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    /// The emitter of the definition `definition` (copied); null when it has no usable texture.
    static RefPtr<ParticleSystem> createWithDefinition(const ValueMap& definition);

    /// When true, the emitter removes itself from its parent once it has stopped and every
    /// particle has died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    /// True when it removes itself when finished.
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    /// Sets where new particles live.
    void setPositionType(PositionType type) { _positionType = type; }
    /// Where new particles live.
    PositionType getPositionType() const { return _positionType; }

    /// Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    /// Stops emitting; living particles go on until they die.
    void stopSystem();
    /// True while emitting.
    bool isActive() const { return _active; }
    /// Number of living particles.
    size_t getParticleCount() const { return _particles.size(); }
    /// Most particles alive at once.
    int getTotalParticles() const { return _maxParticles; }
    /// Emitting time, seconds (−1: forever).
    float getDuration() const { return _duration; }
    /// Sets the emitting time, seconds (−1: forever).
    void setDuration(float duration) { _duration = duration; }
    /// Particles emitted per second.
    float getEmissionRate() const { return _emissionRate; }
    /// Sets the particles emitted per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }

    /// Sets the picture of every particle (held by reference).
    void setTexture(Texture2D* texture) { _texture = texture; }
    /// The picture of every particle.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Sets the blend function.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    /// The blend function.
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// Switches between additive and normal blending.
    void setBlendAdditive(bool additive);
    /// True when blended additively.
    bool isBlendAdditive() const;

    /// Starts the per-frame update.
    void onEnter() override;
    /// Emits, moves and ages the particles by `dt` seconds; removes the node when finished and asked to.
    void update(float dt) override;
    /// Draws every living particle.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 position;   // from `origin`, in the space of the position type
        Vec2 origin;     // where it was emitted: world, parent or node (always 0) points
        Vec2 velocity;   // design units per second
        Color4F color;
        Color4F deltaColor; // per second
        float size;
        float deltaSize;
        float rotation;  // degrees, clockwise
        float deltaRotation;
        float timeToLive; // seconds
    };

    bool initWithDefinition(const ValueMap& definition);
    void emitParticle();
    /// The emitter's origin in the space of its position type.
    Vec2 currentOrigin() const;

    RefPtr<Texture2D> _texture;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;

    int _maxParticles = 0;
    float _duration = -1;
    float _emissionRate = 0;
    float _life = 0, _lifeVariance = 0;
    float _speed = 0, _speedVariance = 0;
    float _angle = 0, _angleVariance = 0;
    Vec2 _gravity;
    Vec2 _sourceVariance;
    float _startSize = 0, _startSizeVariance = 0;
    float _endSize = -1, _endSizeVariance = 0;
    float _startSpin = 0, _endSpin = 0;
    Color4F _startColor, _startColorVariance, _endColor, _endColorVariance;

    std::vector<Particle> _particles;
    std::vector<Quad> _quads; // scratch of one draw
};

} // namespace engine
