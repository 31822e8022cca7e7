/*
 * Builds one triangle shape with its right angle at the bottom-left and reaches the other
 * orientations by quarter turns of the pictures and the body. ChangeType keeps face, flash, body
 * and label in step, and loading a saved map goes through it too.
 */
#include "board/Triangle.hpp"

#include "board/BoardPhysics.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

/// Where the label sits for each orientation, as fractions of the block's width and height.
struct LabelOffset {
    float x;
    float y;
};
// Indexed by orientation; each entry shifts the label towards the right-angled corner, with y
// pointing up.
constexpr LabelOffset LABEL_OFFSETS[4] = {{-0.2f, -0.25f}, {0.2f, -0.25f}, {0.2f, 0.25f}, {-0.2f, 0.25f}};

} // namespace

engine::RefPtr<Triangle> Triangle::create(BaseGame* board, engine::Size size, engine::Label* label) {
    engine::RefPtr<Triangle> triangle(new Triangle());
    const float w = size.width / BoardPhysics::PTM_RATIO;
    const float h = size.height / BoardPhysics::PTM_RATIO;
    const b2Vec2 corners[3] = {{-w / 2.0f, h / 2.0f}, {-w / 2.0f, -h / 2.0f}, {w / 2.0f, -h / 2.0f}};
    b2PolygonShape shape;
    shape.Set(corners, 3);
    if (!triangle->initBlock(board, size, label, "block_t_%d.png", "block_t_a%d.png", shape)) {
        return nullptr;
    }
    return triangle;
}

void Triangle::ChangeType(int type) {
    _type = type;
    // Pictures measure clockwise and the body anticlockwise, hence the opposite signs: type 1 is
    // -90 degrees here and +90 for the body.
    const float degrees = -90.0f * static_cast<float>(type);
    _face->setRotation(degrees);
    _flash->setRotation(degrees);
    _body->SetTransform(_body->GetPosition(), static_cast<float>(type) * engine::PI / 2.0f);
    if (type < 0 || type > 3 || !_label) return;
    const LabelOffset offset = LABEL_OFFSETS[type];
    engine::Vec2 centre = getPosition();
    // For type 1 and a 100 by 100 block the label sits 20 right of and 25 below the centre.
    _label->setPosition(centre.x + offset.x * _size.width, centre.y + offset.y * _size.height);
}

engine::ValueMap Triangle::GetValueMap() const {
    engine::ValueMap map;
    writeValues(map);
    map["angle"] = _type;
    return map;
}

void Triangle::SetValueMap(const engine::ValueMap& map) {
    // A map that cannot be read leaves the orientation as it was.
    if (!readValues(map)) return;
    ChangeType(static_cast<int>(engine::valueInt(map, "angle")));
}
