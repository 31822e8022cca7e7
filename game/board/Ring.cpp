/*
 * Runs two countdowns over two shared display slots, each slot being a ring sprite with a radial
 * arc of the same picture. Setting a time above zero claims a slot through switchOn; Update then
 * counts down, fills the arc and tells the board when a timer ends. A slot index of NO_SLOT is
 * what marks a timer as off, so the index and the visible sprites must change together.
 */
#include "board/Ring.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"

#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"

#include <string>

engine::RefPtr<Ring> Ring::create(BaseGame* board, float scale) {
    engine::RefPtr<Ring> ring(new Ring());
    if (!ring->init(board, scale)) return nullptr;
    return ring;
}

bool Ring::init(BaseGame* board, float scale) {
    if (!board || !engine::Node::init()) return false;
    _board = board;
    for (int slot = 0; slot < 2; ++slot) {
        std::string picture = "Ring" + std::to_string(slot) + ".png";
        auto ring = BoardArt::createSprite(picture);
        _rings[slot] = ring.get();
        ring->setVisible(false);
        addChild(ring);
        auto progress = engine::ProgressTimer::create(BoardArt::createSprite(picture));
        if (!progress) return false;
        _progress[slot] = progress.get();
        progress->setType(engine::ProgressTimer::Type::RADIAL);
        progress->setColor(END_RING_COLOR);
        progress->setVisible(false);
        addChild(progress);
    }
    SetScale(scale);
    return true;
}

void Ring::showSlot(int slot, engine::Color3B color) {
    _rings[slot]->setVisible(true);
    _rings[slot]->setColor(color);
    _progress[slot]->setVisible(true);
    _progress[slot]->setPercentage(0.0f);
}

void Ring::hideSlot(int slot) {
    _rings[slot]->setVisible(false);
    _progress[slot]->setVisible(false);
}

void Ring::switchOn(int& slot, int otherSlot, engine::Color3B color) {
    // With the other power-up in slot 0 this gives 1; with it in slot 1 or off, it gives 0. The
    // two can therefore never share a slot.
    int freeSlot = otherSlot == 0 ? 1 : 0;
    // A lone power-up in slot 1 that is switched on again moves to slot 0, so its old ring has to
    // be hidden first.
    if (slot != NO_SLOT && slot != freeSlot) hideSlot(slot);
    slot = freeSlot;
    showSlot(slot, color);
}

void Ring::ActiveDouble() {
    SetDoubleTime(DOUBLE_MAX_TIME);
}

void Ring::ActiveTranjectory() {
    SetTranjectoryTime(TRANJECTORY_MAX_TIME);
}

void Ring::SetDoubleTime(float seconds) {
    // Zero or less is only stored; a ring already showing is then switched off by the next Update.
    _doubleTime = seconds;
    if (seconds > 0.0f) switchOn(_doubleSlot, _trajectorySlot, DOUBLE_COLOR);
}

void Ring::SetTranjectoryTime(float seconds) {
    _trajectoryTime = seconds;
    if (seconds > 0.0f) switchOn(_trajectorySlot, _doubleSlot, TRANJECTORY_COLOR);
}

bool Ring::runTimer(float& time, int& slot, float maxTime, float dt) {
    // Clearing the slot on expiry makes this guard hold afterwards, so the end of a timer is
    // reported once.
    if (slot == NO_SLOT) return false;
    time -= dt;
    if (time > 0.0f) {
        // With 3.75 of 15 seconds left the arc stands at 100 - 25 = 75 percent.
        _progress[slot]->setPercentage(100.0f - time * 100.0f / maxTime);
        return false;
    }
    hideSlot(slot);
    slot = NO_SLOT;
    return true;
}

void Ring::Update(float dt) {
    if (runTimer(_doubleTime, _doubleSlot, DOUBLE_MAX_TIME, dt)) _board->ActiveDouble(false);
    if (runTimer(_trajectoryTime, _trajectorySlot, TRANJECTORY_MAX_TIME, dt)) _board->ActiveTrajectory(false);
}

void Ring::UpdateRings() {
    // Acts only when slot 0 is empty; showSlot resets the arc to 0 and the next Update restores
    // its true fill.
    if (_doubleSlot == 1 && _trajectorySlot == NO_SLOT) {
        hideSlot(1);
        _doubleSlot = 0;
        showSlot(0, DOUBLE_COLOR);
    } else if (_trajectorySlot == 1 && _doubleSlot == NO_SLOT) {
        hideSlot(1);
        _trajectorySlot = 0;
        showSlot(0, TRANJECTORY_COLOR);
    }
}

void Ring::SetScale(float scale) {
    _scale = scale;
    for (int slot = 0; slot < 2; ++slot) {
        _rings[slot]->setScale(scale);
        _progress[slot]->setScale(scale);
    }
}
