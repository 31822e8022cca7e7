#pragma once

#include "board/Item.hpp"

/// The laser (tag 203): a sensor that fires a beam along its row, its column or both when a ball
/// passes through it (what the beam does to the blocks is the board's). Its beams are drawn in the
/// layer the board hands it and go with it. A fired laser leaves the board at the next row move.
class Laser : public Item {
public:
    /// Which beams a laser has: bit 0 along its row, bit 1 along its column.
    enum Flag : int { HORIZONTAL = 1, VERTICAL = 2, BOTH = 3 };

    /// Sensor radius, design units.
    static constexpr float RADIUS = 38.0f;
    /// The beams' inset from the board edges, design units.
    static constexpr float OFFSET = 40.0f;
    /// A beam brighter than this is still running and is not restarted.
    static constexpr int BEAM_RUNNING_OPACITY = 149;
    /// Seconds of the beam and of the base's pulse.
    static constexpr float SHOT_SECONDS = 0.5f;
    /// Height factor a beam grows to as it fades.
    static constexpr float BEAM_GROWTH = 1.6f;
    /// The base's scale at the start of a pulse; a base at or above `PULSE_RUNNING_SCALE` is still
    /// pulsing.
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float PULSE_RUNNING_SCALE = 1.1f;
    /// Sound of a shot.
    static constexpr const char* SHOT_SOUND = "Sounds/laser.ogg";

    /// True for the kinds a stage or a save can hold: 1, 2 and 3.
    static bool isKind(int type) { return type >= HORIZONTAL && type <= BOTH; }

    /// A laser of `type` for `board` whose beams go into `beamParent`; null on failure or for a
    /// type other than 1, 2 or 3.
    static engine::RefPtr<Laser> create(BaseGame* board, engine::Node* beamParent, Flag type);
    ~Laser() override;

    /// A ball passed through it: the sound, fired, the base's pulse and each beam that is not
    /// still bright.
    void Shoot();
    int GetType() const { return _type; }
    bool isFired() const { return _fired; }
    /// Keeps the beams on the laser's row and column after a move.
    void MoveFlash();
    /// A fired laser leaves the board (its beams with it); otherwise one row down, beams following.
    void MoveDown() override;
    /// "r", "c", "t" (the flag) while active.
    engine::ValueMap ToValueMap() override;

    engine::Sprite* getBase() const { return _base; }
    engine::Sprite* getHorizontalBeam() const { return _horizontalBeam.get(); }
    engine::Sprite* getVerticalBeam() const { return _verticalBeam.get(); }

    /// Per-frame work: a laser out of play takes its beams away, then the item's own.
    void update(float dt) override;

private:
    Laser() = default;
    bool init(BaseGame* board, engine::Node* beamParent, Flag type);
    void addGun(float rotation);
    engine::RefPtr<engine::Sprite> addBeam(engine::Node* beamParent, float length, float rotation);
    void removeBeams();
    static void flash(engine::Sprite* beam);

    engine::Sprite* _base = nullptr;
    engine::RefPtr<engine::Sprite> _horizontalBeam;
    engine::RefPtr<engine::Sprite> _verticalBeam;
    int _type = HORIZONTAL;
    bool _fired = false;
};
