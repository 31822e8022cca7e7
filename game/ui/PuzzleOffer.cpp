/*
 * Assembles a node from a bar, a countdown and a button, and runs its whole life as one action
 * sequence on the countdown. create() stores the end callback only after build() has succeeded,
 * and start() sets the sequence going: drain the bar, hide the node, call the callback. withdraw()
 * is also the early way out; it stops that sequence, so an offer withdrawn before its time never
 * reports an end.
 */
#include "ui/PuzzleOffer.hpp"

#include "ui/GameUi.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/ProgressFromTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

engine::RefPtr<PuzzleOffer> PuzzleOffer::create(const std::string& name, const std::string& buttonName,
                                                const std::string& buttonPicture, const std::string& countdownPicture,
                                                engine::ui::Widget::ClickCallback onTap, std::function<void()> onEnd) {
    engine::RefPtr<PuzzleOffer> offer(new PuzzleOffer());
    if (!offer->init() || !offer->build(buttonName, buttonPicture, countdownPicture, std::move(onTap))) return nullptr;
    offer->setName(name);
    offer->_onEnd = std::move(onEnd);
    return offer;
}

bool PuzzleOffer::build(const std::string& buttonName, const std::string& buttonPicture,
                        const std::string& countdownPicture, engine::ui::Widget::ClickCallback onTap) {
    engine::RefPtr<engine::Sprite> bar = engine::Sprite::create(BAR_PICTURE);
    engine::RefPtr<engine::Sprite> fill = engine::Sprite::create(countdownPicture);
    engine::RefPtr<engine::ui::Button> button = gameui::makeButton(buttonPicture, "", std::move(onTap));
    // Checked before anything is attached, because the lines below use all three without looking
    // again.
    if (!bar || !fill || !button) return false;
    bar->setPosition(0.0f, -BAR_DROP);
    addChild(bar);
    fill->setColor(COUNTDOWN_COLOR);
    engine::RefPtr<engine::ProgressTimer> countdown = engine::ProgressTimer::create(fill);
    countdown->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate of 1 across and 0 up make the bar shrink in
    // width only, towards the left.
    countdown->setMidpoint(engine::Vec2(0.0f, 0.5f));
    countdown->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    countdown->setPercentage(100.0f);
    countdown->setPosition(bar->getPosition());
    countdown->setName("countdown");
    addChild(countdown);
    button->setName(buttonName);
    button->setPressedActionEnabled(true);
    button->setZoomScale(BUTTON_ZOOM);
    addChild(button);
    // Plain pointers are enough here: the child list holds the references once addChild() has run.
    _button = button.get();
    _countdown = countdown.get();
    return true;
}

void PuzzleOffer::start() {
    // The flag is not cleared by withdraw(), so an offer runs once and cannot be started again.
    if (_started) return;
    _started = true;
    setVisible(true);
    _countdown->runAction(engine::Sequence::create(engine::ProgressFromTo::create(SECONDS, 100.0f, 0.0f),
                                                   engine::CallFunc::create([this] {
                                                       withdraw();
                                                       if (_onEnd) _onEnd();
                                                   })));
}

void PuzzleOffer::withdraw() {
    _countdown->stopAllActions();
    setVisible(false);
}
