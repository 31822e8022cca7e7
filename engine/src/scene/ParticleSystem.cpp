/*
 * Simulates a particle emitter described by a value map and draws its particles as textured quads.
 * Creation reads the texture, the limits and the base and variance pairs; from then on update()
 * spawns, ages and erases the entries of _particles, and draw() turns whatever is left into one
 * batch. A particle gets its per-second deltas at birth, so a frame step is plain addition. The
 * position type decides which space a particle's origin is stored in, and currentOrigin(),
 * emitParticle() and draw() have to agree on it.
 */
#include "engine/scene/ParticleSystem.hpp"

#include "engine/base/Random.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Most particles one emitter may hold, whatever its definition says.
constexpr int PARTICLE_LIMIT = 10000;

float minus1To1() { return rand_0_1() * 2.0f - 1.0f; }

// `value` as a float; `fallback` when it is not a finite float (a broken definition), so that
// nothing downstream turns a NaN or an infinity into a colour byte or a particle count.
float finiteFloat(double value, float fallback) {
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined; 1e300, for instance, gives the fallback.
    const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(value) : fallback;
}

float real(const ValueMap& map, const char* key, float fallback = 0.0f) {
    return finiteFloat(valueReal(map, key, fallback), fallback);
}

// A missing key gives all zeros and a short list leaves its missing channels at 0, so {1, 0.5}
// becomes (1, 0.5, 0, 0), which has no alpha.
Color4F colorOf(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    if (found == map.end()) return {0, 0, 0, 0};
    const ValueVector& parts = found->second.asValueVector();
    auto part = [&parts](size_t i) { return i < parts.size() ? finiteFloat(parts[i].asDouble(), 0.0f) : 0.0f; };
    return {part(0), part(1), part(2), part(3)};
}

Color4F varied(const Color4F& base, const Color4F& variance) {
    auto one = [](float b, float v) { return clampf(b + v * minus1To1(), 0.0f, 1.0f); };
    // The order of the draws is part of what a seed repeats: r, g, b, a.
    const float r = one(base.r, variance.r), g = one(base.g, variance.g);
    const float b = one(base.b, variance.b), a = one(base.a, variance.a);
    return {r, g, b, a};
}

// Alpha is multiplied in before rounding to the nearest byte: (1, 0.5, 0, 0.5) becomes (128, 64,
// 0, 128).
Color4B premultipliedBytes(const Color4F& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

} // namespace

ParticleSystem::~ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const ValueMap definition = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (definition.empty()) return nullptr;
    return createWithDefinition(definition);
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ValueMap& definition) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithDefinition(definition)) return nullptr;
    return system;
}

bool ParticleSystem::initWithDefinition(const ValueMap& d) {
    _texture = TextureCache::getInstance()->addImage(valueString(d, "texture"));
    if (!_texture) return false;
    // Clamped while still 64 bits wide, so a huge value cannot wrap when narrowed to int. A
    // negative count becomes 0, and update() then emits nothing.
    _maxParticles = static_cast<int>(std::clamp<int64_t>(valueInt(d, "maxParticles"), 0, PARTICLE_LIMIT));
    // A negative duration means no time limit: update() only stops the system by itself when this
    // is zero or more.
    _duration = real(d, "duration");
    _emissionRate = std::max(real(d, "emissionRate"), 0.0f);
    _life = real(d, "life");
    _lifeVariance = real(d, "lifeVariance");
    _speed = real(d, "speed");
    _speedVariance = real(d, "speedVariance");
    _angle = real(d, "angle");
    _angleVariance = real(d, "angleVariance");
    _gravity = {real(d, "gravityX"), real(d, "gravityY")};
    _sourceVariance = {real(d, "sourceVarianceX"), real(d, "sourceVarianceY")};
    _startSize = real(d, "startSize");
    _startSizeVariance = real(d, "startSizeVariance");
    // The default of -1 marks "no end size"; emitParticle() then keeps the particle at its start
    // size.
    _endSize = real(d, "endSize", -1.0f);
    _endSizeVariance = real(d, "endSizeVariance");
    _startSpin = real(d, "startSpin");
    _endSpin = real(d, "endSpin");
    _startColor = colorOf(d, "startColor");
    _startColorVariance = colorOf(d, "startColorVariance");
    _endColor = colorOf(d, "endColor");
    _endColorVariance = colorOf(d, "endColorVariance");
    setBlendAdditive(valueBool(d, "additive"));
    // Room for the full count is reserved up front, so push_back() during emission does not
    // reallocate.
    _particles.reserve(static_cast<size_t>(_maxParticles));
    return true;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    // Colours are premultiplied, so additive is one × source + one × destination.
    _blend = additive ? BlendFunc{BlendFactor::ONE, BlendFactor::ONE} : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const { return _blend == BlendFunc{BlendFactor::ONE, BlendFactor::ONE}; }

// Starts over from nothing: living particles are dropped and both clocks return to zero.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Ends emission only. Particles already alive stay in the list, and update() keeps moving them
// until their time runs out.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// FREE records the node's world position at birth, so a particle stays behind when the node moves
// on. RELATIVE records the position inside the parent. GROUPED keeps a zero origin, because draw()
// applies the node's current transform and emitParticle() adds the anchor offset instead.
Vec2 ParticleSystem::currentOrigin() const {
    switch (_positionType) {
    case PositionType::FREE: return convertToWorldSpace(getAnchorPointInPoints());
    case PositionType::RELATIVE: return getPosition();
    case PositionType::GROUPED: break;
    }
    return {};
}

// The order of the random draws is part of the result: adding, removing or moving one changes
// every later value drawn from the same seed.
void ParticleSystem::emitParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVariance * minus1To1());
    p.origin = currentOrigin();
    // A braced list is evaluated left to right, so x is drawn before y.
    p.position = {_sourceVariance.x * minus1To1(), _sourceVariance.y * minus1To1()};
    if (_positionType == PositionType::GROUPED) p.position += getAnchorPointInPoints();

    const Color4F start = varied(_startColor, _startColorVariance);
    const Color4F end = varied(_endColor, _endColorVariance);
    p.color = start;
    // The floor keeps the divisions below finite when the life is 0. Such a particle is erased by
    // the same update() that emitted it, so its steep deltas never show.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};

    const float startSize = std::max(0.0f, _startSize + _startSizeVariance * minus1To1());
    p.size = startSize;
    // This branch also skips the random draw for the end size, so a negative end size shifts the
    // sequence of later draws.
    if (_endSize < 0) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, _endSize + _endSizeVariance * minus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }
    p.rotation = _startSpin;
    p.deltaRotation = (_endSpin - _startSpin) / life;

    const float angle = degreesToRadians(_angle + _angleVariance * minus1To1());
    const float speed = _speed + _speedVariance * minus1To1();
    p.velocity = Vec2::forAngle(angle) * speed;
    _particles.push_back(p);
}

// Emission comes before the step, so a new particle is moved and aged by the full dt in the call
// that creates it.
void ParticleSystem::update(float dt) {
    if (_active) {
        // While the system is full the emit counter stands still, so frames spent full add no
        // backlog to release later.
        if (_emissionRate > 0 && static_cast<int>(_particles.size()) < _maxParticles) {
            const float interval = 1.0f / _emissionRate;
            _emitCounter += dt;
            // The counter carries the unused time into the next frame. At 20 particles a second
            // the interval is 0.05, so a dt of 0.12 emits two and leaves 0.02.
            while (static_cast<int>(_particles.size()) < _maxParticles && _emitCounter > interval) {
                emitParticle();
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        if (_duration >= 0 && _elapsed > _duration) stopSystem();
    }

    // Velocity takes up gravity before it moves the position, so the new velocity already counts
    // for this frame.
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        p.velocity += _gravity * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= 0; });

    // Stays the last statement: if the parent held the last reference, the node is gone after this
    // call and no member may be touched. Requiring _active to be false keeps a running system that
    // is briefly empty in place.
    if (_autoRemoveOnFinish && !_active && _particles.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_particles.empty() || !_texture || getDisplayedOpacity() == 0) return;
    // Particles of the free and relative kinds are kept in world or parent points; both are
    // brought to world points here, grouped ones go through the node's own transform.
    AffineTransform toWorld = nodeToWorld;
    if (_positionType == PositionType::FREE) toWorld = AffineTransform::IDENTITY;
    // Going from parent to node space first cancels the node's own transform, so points stored in
    // the parent's space end up moved by the parent's transform alone.
    if (_positionType == PositionType::RELATIVE) toWorld = nodeToWorld.concat(getParentToNodeTransform());
    // The square root of the determinant is an average scale: a node stretched 2 by 8 gives 4.
    // Only FREE particles need it, since their corners bypass the node's transform; the other
    // kinds are scaled by toWorld.
    const float scale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    const float opacity = getDisplayedOpacity() / 255.0f;

    _quads.clear();
    for (const Particle& p : _particles) {
        const Vec2 centre = toWorld.apply(p.origin + p.position);
        const float half = p.size * 0.5f * (_positionType == PositionType::FREE ? scale : 1.0f);
        const float radians = -degreesToRadians(p.rotation); // clockwise on screen
        const Vec2 across = Vec2(half, 0).rotated(radians), up = Vec2(0, half).rotated(radians);
        Color4F c = p.color;
        // Opacity goes into alpha before premultiplying, so it dims the colour channels as well.
        // With additive blending that is what makes a fading node fade.
        c.a *= opacity;
        const Color4B color = premultipliedBytes(c);
        auto corner = [&](Vec2 offset) {
            // For FREE particles the centre and the offset are both in world points already. For
            // the others the offset has to pass through toWorld too, so that it turns and scales
            // with the node.
            return _positionType == PositionType::FREE ? centre + offset : toWorld.apply(p.origin + p.position + offset);
        };
        Quad& q = _quads.emplace_back();
        q.bl = {corner(-across - up), {0, 1}, color};
        q.br = {corner(across - up), {1, 1}, color};
        q.tl = {corner(-across + up), {0, 0}, color};
        q.tr = {corner(across + up), {1, 0}, color};
    }
    renderer.drawQuads({_texture.get(), _blend, nullptr}, _quads.data(), _quads.size());
}

} // namespace engine
