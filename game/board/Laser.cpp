/*
 * Builds a laser from a base, a gun for each direction it fires in, and beams that are stretched
 * sprites, invisible until a shot. The beams hang on a separate parent, so they neither move nor
 * leave with the laser: whoever places it with `MoveAndShowAtCell` must call `MoveFlash`
 * afterwards, and each way out of play has to remove them. A laser can fire repeatedly, but the
 * first shot already decides that its next move down takes it off the board.
 */
#include "board/Laser.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/FadeOut.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Spawn.hpp"

engine::RefPtr<Laser> Laser::create(BaseGame* board, engine::Node* beamParent, Flag type) {
    if (!isKind(type) || !beamParent) return nullptr;
    engine::RefPtr<Laser> laser(new Laser());
    if (!laser->init(board, beamParent, type)) return nullptr;
    return laser;
}

Laser::~Laser() { removeBeams(); }

bool Laser::init(BaseGame* board, engine::Node* beamParent, Flag type) {
    if (!initItem(board, "", TAG_LASER, 1.0f)) return false;
    _type = type;
    auto base = BoardArt::createSprite("laser_bg.png");
    _base = base.get();
    addChild(base);
    const engine::Size& area = BaseGame::GAME_AREA_SIZE;
    // Each direction is its own bit, so a type with both set gets two guns and two beams.
    if ((type & HORIZONTAL) != 0) {
        addGun(0.0f);
        _horizontalBeam = addBeam(beamParent, area.width - 2.0f * OFFSET, 0.0f);
        _horizontalBeam->setPositionX(OFFSET);
    }
    if ((type & VERTICAL) != 0) {
        addGun(90.0f);
        _verticalBeam = addBeam(beamParent, area.height - 2.0f * OFFSET, -90.0f);
        _verticalBeam->setPositionY(OFFSET);
    }
    createSensorBody(RADIUS);
    return true;
}

void Laser::addGun(float rotation) {
    auto gun = BoardArt::createSprite("laser_gun.png");
    gun->setRotation(rotation);
    _base->addChild(gun);
    gun->setPosition(_base->getContentSize().width / 2.0f, _base->getContentSize().height / 2.0f);
}

engine::RefPtr<engine::Sprite> Laser::addBeam(engine::Node* beamParent, float length, float rotation) {
    auto beam = BoardArt::createSprite("flash.png");
    // Anchored at one end, a beam extends from its position instead of around it, so placing it at
    // `OFFSET` leaves the same margin at both ends of the board.
    beam->setAnchorPoint({0.0f, 0.5f});
    float width = beam->getContentSize().width;
    // Stretches the picture to the wanted length: one 100 wide gets a scale of 10 for a length of
    // 1000.
    if (width > 0.0f) beam->setScaleX(length / width);
    beam->setRotation(rotation);
    beam->setOpacity(0);
    beamParent->addChild(beam);
    return beam;
}

void Laser::removeBeams() {
    for (engine::RefPtr<engine::Sprite>* beam : {&_horizontalBeam, &_verticalBeam}) {
        // A null pointer means the direction is absent or its beam already gone, so repeated calls
        // from the update, the move down and the destructor do nothing more.
        if (!*beam) continue;
        (*beam)->removeFromParent();
        *beam = nullptr;
    }
}

void Laser::Shoot() {
    BoardArt::playEffect(SHOT_SOUND);
    _fired = true;
    // A base still swollen from an earlier shot keeps its running pulse, so hits in quick
    // succession do not restart it.
    if (_base->getScale() < PULSE_RUNNING_SCALE) {
        _base->setScale(PULSE_SCALE);
        _base->stopAllActions();
        _base->runAction(engine::ScaleTo::create(SHOT_SECONDS, 1.0f));
    }
    flash(_horizontalBeam.get());
    flash(_verticalBeam.get());
}

void Laser::flash(engine::Sprite* beam) {
    if (!beam || beam->getOpacity() > BEAM_RUNNING_OPACITY) return;
    // This may cut an earlier flash short, so opacity and thickness are set back before the new
    // one starts.
    beam->stopAllActions();
    beam->setOpacity(255);
    beam->setScaleY(1.0f);
    // The x scale is passed on unchanged because it holds the beam's length; only the thickness
    // grows during the fade.
    beam->runAction(engine::Spawn::create(engine::FadeOut::create(SHOT_SECONDS),
                                          engine::ScaleTo::create(SHOT_SECONDS, beam->getScaleX(), BEAM_GROWTH)));
}

void Laser::MoveFlash() {
    if (_horizontalBeam) _horizontalBeam->setPositionY(getPositionY());
    if (_verticalBeam) _verticalBeam->setPositionX(getPositionX());
}

void Laser::MoveDown() {
    if (_fired || _row <= 0) {
        removeBeams();
        Destroy();
        return;
    }
    Item::MoveDown();
    MoveFlash();
}

engine::ValueMap Laser::ToValueMap() {
    engine::ValueMap map = cellMap();
    // An empty map stands for a laser out of play and must stay empty, so the type is added only
    // to a filled one.
    if (!map.empty()) map["t"] = _type;
    return map;
}

void Laser::update(float dt) {
    // Covers a laser put out of play by `Destroy` or `PhysicDisable` directly, without the
    // clean-up in `MoveDown`.
    if (!IsActive()) removeBeams();
    Item::update(dt);
}
