// The turn every board plays: aim, shoot, the volley's fixed steps and its time-out, fast
// forward, the pickups brought home, the end of the volley, pause and resume, the skin taken up
// between volleys, and the frame of a power-up.

#include "board/BaseGame.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BallsManager.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardScreen.hpp"
#include "board/BoardTag.hpp"
#include "board/CurrentSkin.hpp"
#include "board/FastForwardOffer.hpp"
#include "board/GuideLine.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Touch.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <string>

// --- aiming and shooting ----------------------------------------------------------------------

bool BaseGame::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A power-up may want this touch on release (the hammer's target).
    if (_state == POWER_UP) return true;
    // A touch refused here leaves the board as it was, hint included: touches that come while a
    // volley flies or the pickups fly home end at this line.
    if (_state != AIMING) return false;
    HideGuide();
    std::optional<engine::Vec2> direction = aimDirectionTo(convertToNodeSpace(touch->getLocation()));
    // The guide hint stays hidden even when the point is no valid aim, since it goes before the
    // direction is worked out.
    if (!direction) return false;
    _aimDirection = *direction;
    onAimStarted();
    _guide->Show(*direction);
    return true;
}

void BaseGame::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (_state != AIMING) return;
    std::optional<engine::Vec2> direction = aimDirectionTo(convertToNodeSpace(touch->getLocation()));
    // A finger that strays out of the valid range hides the guide but does not end the aim:
    // `_aimDirection` keeps the last valid value, and the guide shows again as soon as the finger
    // comes back into range.
    if (!direction) {
        _guide->Hide();
        return;
    }
    _aimDirection = *direction;
    _guide->Show(*direction);
}

void BaseGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (_state == POWER_UP) {
        onPowerUpTouch(point);
        return;
    }
    if (_state != AIMING) return;
    // The direction is taken without `aimDirectionTo`, because a locked guide may still replace it
    // below; its range is checked after that.
    engine::Vec2 direction = (point - _startBall->getPosition()).getNormalized();
    if (_guide->IsLock()) {
        // A locked aim fires where it was locked, wherever the finger went since.
        direction = _guide->GetDirection();
        GoogleAnalyticsHelper::sendEvent("Game", "guide line", "lock", 1);
    }
    _aimDirection = direction;
    _guide->Hide();
    // A refused release leaves the board `AIMING` with the guide hidden, so the player can simply
    // try again. The angle bounds are about 9° and 171°: letting go 5° above the horizontal fires
    // nothing.
    if (!isAimAngleValid(direction) || point.y >= GAME_AREA_SIZE.height) return;
    std::optional<engine::Vec2> shot = takeShot(direction);
    if (shot) shoot(*shot);
}

void BaseGame::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (_state == AIMING) _guide->Hide();
}

void BaseGame::shoot(engine::Vec2 direction) {
    // The pickup counts and the add-ball uses start afresh before the volley exists, so nothing
    // from the turn before is added to this one. `onVolleyStarted` comes last and finds the state
    // already `SHOOTING`.
    _pickups.beginVolley();
    _addBallUses = 0;
    startVolley(direction);
    _state = SHOOTING;
    hideGameOverLine();
    if (_settings.showsUndo && _screen) _screen->showUndoButton();
    onVolleyStarted();
}

// --- the volley -------------------------------------------------------------------------------

void BaseGame::fixedUpdate() {
    if (_state != SHOOTING) return;
    // Firing comes before the flight, so a ball put out in this step also moves in it.
    fireDueBall();
    // This runs again in each later step of the volley once the last ball is out, so `allFired`
    // has to bear repeated calls.
    if (_ballsLeftToFire == 0 && _fastForwardOffer) _fastForwardOffer->allFired();
    stepWorld();
    // The idle count follows the flight so that contacts made in this step have already restarted
    // the counters. 300 idle steps are 5 seconds of game time. Boards without `endsIdleVolley` do
    // not count at all.
    if (_settings.endsIdleVolley && countIdleStep()) forceEndVolley();
}

void BaseGame::onShoot() {
    shootNextBall(_settings.ballScale);
}

void BaseGame::forceEndVolley() {
    // Balls still out would come home during a later volley and be counted against it: the
    // volley ends for them too, and they leave the board now.
    for (Ball* ball : volleyBalls()) {
        ball->stopAllActions();
        ball->Break();
    }
    // `ReduceBall` takes a count of 1 as the last ball, so this one call ends the volley however
    // many balls were out. Leaving `SHOOTING` also keeps `fixedUpdate` from firing those still
    // waiting.
    _ballsNotReturned = 1;
    resetIdleSteps();
    _state = COLLECTING;
    ReduceBall();
}

// The ball pool is shared, so a ball counts as this board's only when it is its visible child. The
// result is a list of its own, which lets a caller break balls while walking through it.
std::vector<Ball*> BaseGame::volleyBalls() const {
    std::vector<Ball*> balls;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        if (ball->getParent() == this && ball->isVisible()) balls.push_back(ball);
    }
    return balls;
}

void BaseGame::markLanding(Ball* ball, engine::Node* other) {
    // Only a ball on its way down counts as landing; one leaving the floor upwards must not move
    // the marker.
    if (other->getTag() != TAG_FLOOR || ball->getVelocity().y >= 0.0f) return;
    if (_ballsNotReturned != _volleySize) return;
    showEndBall(ball->getCentre().x * BoardPhysics::PTM_RATIO);
}

void BaseGame::hitBallItem(BallItem* item) {
    // An inactive item is passed over, so a pickup already taken is not counted a second time.
    if (!item->IsActive()) return;
    BoardArt::playEffect(HIT_ITEMS_SOUND);
    _pickups.ballItemDropped();
    item->Drop();
}

void BaseGame::AddPowerUpsNumber() {
    _pickups.itemReleased();
}

// --- the end of a volley ----------------------------------------------------------------------

void BaseGame::ReduceBall() {
    // The count is compared before it is lowered: with 3 balls out, the calls see 3, 2 and 1, and
    // only the third goes on. A further call would see 0 and return, so the volley does not end
    // twice.
    if (_ballsNotReturned-- != 1) return;
    if (_pickups.getPending() == 0) {
        onVolleyEnded();
        return;
    }
    collectPickups();
}

void BaseGame::collectPickups() {
    _state = COLLECTING;
    // The target is read once and shared, so the ball pickups and the mode's own items fly to the
    // same spot.
    engine::Vec2 target = _endBall->getPosition();
    _pickups.flyHome(target, [this] { onEndCollect(); });
    returnReleasedItems(target);
}

void BaseGame::onEndCollect() {
    if (!_pickups.arrived()) return;
    // The gain goes to both counts because they can differ: with a base of 10, a volley of 20 and
    // 3 balls gained, they become 13 and 23.
    _baseBallCount += _pickups.getBallsGained();
    _volleySize += _pickups.getBallsGained();
    onVolleyEnded();
}

// --- fast forward -----------------------------------------------------------------------------

void BaseGame::enableFastForward() {
    if (_fastForwardOffer && !GameParams::getInstance()->getAutoFastForwardEnable()) {
        _fastForwardOffer->show();
        return;
    }
    // Reached without an offer or with the automatic setting on; outside a volley there is nothing
    // to speed up.
    if (_state == SHOOTING) startFastForward(false);
}

void BaseGame::fastForwardClickEventListener() {
    if (_state != SHOOTING) return;
    startFastForward(true);
}

void BaseGame::startFastForward(bool fromPlayer) {
    setTimeScale(_fastScale);
    // The flag outlives a pause, which sets the time scale to 1; `Resume` reads it to choose the
    // speed to go back to.
    _fastForwardOn = true;
    if (_fastForwardOffer) _fastForwardOffer->started(_fastScale);
    if (fromPlayer) GoogleAnalyticsHelper::sendEvent("game play scene", "action", "fast forward", 1);
}

void BaseGame::stopFastForwardOffer() {
    if (_fastForwardOffer) _fastForwardOffer->withdraw();
}

void BaseGame::onNextButton() {
    if (_fastForwardOffer) _fastForwardOffer->allFired();
    if (_state != SHOOTING || _ballsLeftToFire <= 0) return;
    // Balls that never leave must not be waited for. With 50 in the volley, 10 fired and 3 of them
    // home, 47 are awaited and 40 unfired, which leaves 7.
    _ballsNotReturned -= _ballsLeftToFire;
    _ballsLeftToFire = 0;
    if (_ballCountLabel) _ballCountLabel->setVisible(false);
    _startBall->setVisible(false);
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "next level", 1);
    // Every fired ball may be home already: then nothing else would end the volley.
    if (_ballsNotReturned <= 0) {
        // `ReduceBall` acts only on a count of 1; called with 0 it would go to -1 and the turn
        // would hang.
        _ballsNotReturned = 1;
        ReduceBall();
    }
}

// --- pause and resume -------------------------------------------------------------------------

void BaseGame::Pause() {
    if (_state != SHOOTING) return;
    // The balls hold still with the board: a ball rolling home would otherwise end the volley
    // during the pause, and the board would never be resumed.
    pause();
    for (Ball* ball : volleyBalls()) ball->pause();
    // Tells `Resume` that there is a volley to wake, as a pause while aiming freezes nothing.
    _volleyPaused = true;
    setTimeScale(1.0f);
    onVolleyPaused();
}

void BaseGame::Resume() {
    if (_volleyPaused) {
        _volleyPaused = false;
        setTimeScale(_fastForwardOn ? _fastScale : 1.0f);
        resume();
        for (Ball* ball : volleyBalls()) ball->resume();
    } else if (_state == STOPPED || _state == AIMING) {
        // The skin is taken up only here, since a new radius in mid-volley would change balls
        // already flying.
        followCurrentSkin();
    }
    if (_screen) _screen->updateCoins();
}

// --- the skin and the launcher ----------------------------------------------------------------

void BaseGame::takeSkinSpeed() {
    CurrentSkin skin = CurrentSkin::read();
    _fastForwardOn = false;
    // The skin's speed is a percentage: 20 gives 3 × 1.2 = 3.6.
    _fastScale = TIME_SCALE * (skin.speed / 100.0f + 1.0f);
}

void BaseGame::followCurrentSkin() {
    CurrentSkin skin = CurrentSkin::read();
    if (skin.id == _skinId) return;
    _skinId = skin.id;
    _skinRadius = skin.radius;
    changeOrbixType();
}

void BaseGame::changeOrbixType() {
    std::string picture = BoardArt::ballPicture(_skinId);
    float radius = ballRadius();
    for (engine::Sprite* marker : {_startBall, _endBall}) {
        BoardArt::setPicture(marker, picture);
        marker->setScale(radius / Ball::RADIUS);
    }
    // The position is clamped again because the new skin may be larger, and a spot that suited the
    // old radius could now reach into a wall.
    float x = clampLauncherX(_endBall->getPositionX());
    _pickups.forEachBallItem([this](BallItem* item) { item->ChangeType(_skinId); });
    // The marker's visibility is kept across the move, so a skin change neither reveals nor hides
    // it.
    bool markerShown = _endBall->isVisible();
    setBallPosition(x, radius);
    _endBall->setVisible(markerShown);
    _guide->UpdateRadius(static_cast<int>(radius));
    BallsManager::getInstance()->updateBallsSkin(_settings.ballScale);
}

// Leaves one unit between ball and wall. At radius 28 the range is 29 to 1251, so 5 becomes 29 and
// 1270 becomes 1251.
float BaseGame::clampLauncherX(float x) const {
    float low = ballRadius() + 1.0f;
    float high = GAME_AREA_SIZE.width - ballRadius() - 1.0f;
    if (x < low) return low;
    if (x > high) return high;
    return x;
}

void BaseGame::prepareLauncher() {
    // Read before `setBallPosition`, which moves the landing marker together with the launcher.
    float x = clampLauncherX(_endBall->getPositionX());
    _startBall->setVisible(true);
    setBallPosition(x, ballRadius());
    _endBall->setVisible(false);
}

// --- the turn change --------------------------------------------------------------------------

void BaseGame::beginTurnChange() {
    _currentHit = 0;
    setTimeScale(1.0f);
    stopFastForwardOffer();
    // The hook runs before the label is written, so a volley size the mode changes there is the
    // one shown.
    onTurnChange();
    if (_ballCountLabel) _ballCountLabel->setVisible(true);
    showBallCount(_volleySize);
}

void BaseGame::turnReady() {
    // Set before the hook, so `onTurnReady` may already start something that needs `AIMING`.
    _state = AIMING;
    onTurnReady();
}

// --- power-ups --------------------------------------------------------------------------------

bool BaseGame::beginPowerUp(const std::function<bool()>& paid) {
    if (_state != AIMING) return false;
    HideGuide();
    // Payment is asked for only once the state allows a power-up, so a refused start costs
    // nothing. The hint stays hidden even if `paid` says no.
    if (!paid()) return false;
    _state = POWER_UP;
    onPowerUpBegan();
    return true;
}

void BaseGame::endPowerUp() {
    int row = lastRow();
    // An emptied board has nothing left to threaten the game either.
    if (row > DANGER_ROW || row < 0) hideGameOverLine();
    onPowerUpEnded(row < 0);
}

void BaseGame::returnToAim() {
    // Any other state is left alone, so a late call cannot break into a volley. `onTurnReady` is
    // not called.
    if (_state == POWER_UP) _state = AIMING;
}
