#pragma once

#include "engine/actions/ProgressTarget.hpp"
#include "engine/render/Vertex.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

#include <vector>

namespace engine {

/// A progress display over a sprite: shows the part of the sprite's picture that `percentage`
/// (0..100) covers. Radial: a sector swept clockwise from 12 o'clock around the midpoint (the
/// launcher rings). Bar: a rectangle growing from the midpoint along the bar change rate; by
/// default from the left edge to the right (star bar, quest bars, countdowns). Its content size
/// is the sprite's; anchored at its centre. Drawn with the sprite's texture, blend function and
/// colour, tinted by its own displayed colour and opacity.
class ProgressTimer : public Node, public ProgressTarget {
public:
    /// How the covered part grows.
    enum class Type { RADIAL, BAR };

    /// A radial display of `sprite` (held by reference) at 0 %; null when it is null.
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

    /// Sets the shape of the covered part.
    void setType(Type type) { _type = type; }
    /// The shape of the covered part.
    Type getType() const { return _type; }
    /// Sets how full it is, percent, limited to 0..100.
    void setPercentage(float percent) override;
    /// How full it is, percent.
    float getPercentage() const override { return _percentage; }
    /// Shows `sprite` (held by reference); the content size becomes its size.
    void setSprite(RefPtr<Sprite> sprite);
    /// The sprite shown; never null.
    Sprite* getSprite() const { return _sprite.get(); }
    /// Radial only: sweeps counter-clockwise when true.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    /// True when a radial display sweeps counter-clockwise.
    bool isReverseDirection() const { return _reverse; }
    /// Sets the midpoint (fractions of the size): the centre of a radial sweep, or where a bar
    /// starts growing from. Until set, (0.5, 0.5) for radial and (0, 0.5) for bar.
    void setMidpoint(const Vec2& midpoint);
    /// The midpoint in use for the current type.
    Vec2 getMidpoint() const;
    /// Bar only: how much each axis grows with the percentage (1, 0: only horizontally).
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    /// The bar change rate.
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    /// The covered part as polygon points in the node's space with texture coordinates, for
    /// inspection; empty at 0 %.
    std::vector<Vertex> makeVertices() const;
    /// Draws the covered part.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    /// A vertex at `point` (fractions of the size) with the texture coordinates there.
    Vertex vertexAt(Vec2 point) const;
    void radialVertices(std::vector<Vertex>& out) const;
    void barVertices(std::vector<Vertex>& out) const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    bool _reverse = false;
    bool _midpointSet = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 0.0f};
};

} // namespace engine
