#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

class BaseGame;

/// The Classic launcher rings: the timers of the double and trajectory power-ups, two
/// coloured rings around the launcher whose red arc fills as the time runs out. The first
/// power-up switched on takes slot 0, a second one slot 1. The timers run only while the
/// board calls `Update`, that is while the player aims.
class Ring : public engine::Node {
public:
    /// Length of the double power-up, seconds.
    static constexpr float DOUBLE_MAX_TIME = 15.0f;
    /// Length of the trajectory power-up, seconds.
    static constexpr float TRANJECTORY_MAX_TIME = 25.0f;
    static constexpr engine::Color3B DOUBLE_COLOR{104, 159, 56};
    static constexpr engine::Color3B TRANJECTORY_COLOR{153, 70, 208};
    static constexpr engine::Color3B END_RING_COLOR{244, 67, 54};
    /// Slot number of a power-up that is off.
    static constexpr int NO_SLOT = -1;

    /// The rings of `board`, all hidden, at size factor `scale`; null on failure.
    static engine::RefPtr<Ring> create(BaseGame* board, float scale);

    /// Switches the double on for its full time.
    void ActiveDouble();
    /// Switches the trajectory on for its full time.
    void ActiveTranjectory();
    /// Runs the timers by `dt` seconds; a power-up that runs out is switched off on the board.
    void Update(float dt);
    /// A single power-up left in slot 1 moves to slot 0.
    void UpdateRings();
    bool isDouble() const { return _doubleSlot != NO_SLOT; }
    bool isTranjectory() const { return _trajectorySlot != NO_SLOT; }
    float GetDoubleTime() const { return _doubleTime; }
    float GetTranjectoryTime() const { return _trajectoryTime; }
    /// Remaining double time, seconds; above 0 the double shows (a restored game).
    void SetDoubleTime(float seconds);
    /// Remaining trajectory time, seconds; above 0 the trajectory shows (a restored game).
    void SetTranjectoryTime(float seconds);
    /// Scales the rings and their arcs.
    void SetScale(float scale);
    int getDoubleSlot() const { return _doubleSlot; }
    int getTrajectorySlot() const { return _trajectorySlot; }
    engine::Sprite* getRing(int slot) const { return _rings[slot]; }
    engine::ProgressTimer* getProgress(int slot) const { return _progress[slot]; }

private:
    Ring() = default;
    bool init(BaseGame* board, float scale);
    /// Shows `slot` in `color` with an empty arc.
    void showSlot(int slot, engine::Color3B color);
    void hideSlot(int slot);
    /// Puts a power-up into the slot `otherSlot` leaves free and shows it in `color`.
    void switchOn(int& slot, int otherSlot, engine::Color3B color);
    /// Counts one timer down; true when it has just run out.
    bool runTimer(float& time, int& slot, float maxTime, float dt);

    engine::Sprite* _rings[2] = {nullptr, nullptr};
    engine::ProgressTimer* _progress[2] = {nullptr, nullptr};
    BaseGame* _board = nullptr;
    float _doubleTime = 0.0f;
    float _trajectoryTime = 0.0f;
    int _doubleSlot = NO_SLOT;
    int _trajectorySlot = NO_SLOT;
    float _scale = 1.0f;
};
