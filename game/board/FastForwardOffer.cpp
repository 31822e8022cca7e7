/*
 * Runs three buttons that lead a volley into fast forward and then to skipping what is left of it.
 * While the offer shows, the button or a second quick tap calls the board; once fast forward has
 * started, both give way to a next button that appears after a delay. The buttons are children of
 * the board and this object holds plain pointers to them, while their callbacks point back to it,
 * so it has to live as long as they can be clicked.
 */
#include "board/FastForwardOffer.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardState.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/ui/Button.hpp"

namespace {

/// A button showing `picture` in every state, from the sprite sheets or else from the file.
engine::RefPtr<engine::ui::Button> createPictureButton(const char* picture) {
    using engine::ui::Button;
    auto button = Button::create(picture, picture, picture, Button::TextureType::FRAME);
    if (!button) button = Button::create(picture, picture, picture, Button::TextureType::FILE);
    return button;
}

} // namespace

std::unique_ptr<FastForwardOffer> FastForwardOffer::create(BaseGame* board, engine::Vec2 place) {
    std::unique_ptr<FastForwardOffer> offer(new FastForwardOffer(board));
    if (!offer->createButtons(place)) return nullptr;
    return offer;
}

bool FastForwardOffer::createButtons(engine::Vec2 place) {
    auto tapCatcher = engine::ui::Button::create();
    auto fastForward = createPictureButton("ingame/fastForward.png");
    auto next = createPictureButton("ingame/nextButton.png");
    // Checked before anything is added to the board, so a failure leaves no half-built offer
    // behind.
    if (!tapCatcher || !fastForward || !next) return false;
    const engine::Size& area = BaseGame::GAME_AREA_SIZE;
    _tapCatcher = tapCatcher.get();
    _tapCatcher->setContentSize(area);
    _tapCatcher->setPosition(area.width / 2.0f, area.height / 2.0f);
    _tapCatcher->setVisible(false);
    _tapCatcher->setClickCallback([this](engine::ui::Widget*) { onTap(); });
    _board->addChild(tapCatcher, BUTTON_Z);

    _fastForwardButton = fastForward.get();
    _fastForwardButton->setPosition(place);
    _fastForwardButton->setVisible(false);
    _fastForwardButton->setClickCallback([this](engine::ui::Widget*) { _board->fastForwardClickEventListener(); });
    _board->addChild(fastForward, BUTTON_Z);

    _nextButton = next.get();
    _nextButton->setPosition(place);
    _nextButton->setVisible(false);
    _nextButton->setClickCallback([this](engine::ui::Widget*) { _board->onNextButton(); });
    _board->addChild(next, BUTTON_Z);
    return true;
}

void FastForwardOffer::show() {
    _tapCatcher->setVisible(true);
    _fastForwardButton->setVisible(true);
}

void FastForwardOffer::withdraw() {
    allFired();
    _tapCatcher->setVisible(false);
    _fastForwardButton->setVisible(false);
}

void FastForwardOffer::allFired() {
    // The delay that reveals the next button runs as an action of the fast-forward button, so
    // stopping it here keeps the next button from appearing afterwards.
    _fastForwardButton->stopAllActions();
    _nextButton->setVisible(false);
}

void FastForwardOffer::started(float fastScale) {
    // The delay runs in scaled time: `fastScale` × 5 scaled seconds are 5 real seconds.
    _fastForwardButton->stopAllActions();
    // At a `fastScale` of 3 the delay is 15 scaled seconds. The state is looked at again when it
    // ends, because the volley may be over by then.
    _fastForwardButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(fastScale * TIME_TO_NEXT), engine::CallFunc::create([this] {
            if (_board->getState() == SHOOTING) _nextButton->setVisible(true);
        })));
    _tapCatcher->setVisible(false);
    _fastForwardButton->setVisible(false);
}

void FastForwardOffer::onTap() {
    if (_board->getState() != SHOOTING || !_fastForwardButton->isVisible()) return;
    // A tap later than 0.5 s after the clock was last reset counts as a first tap and restarts the
    // clock; another one 0.3 s later passes this test and starts fast forward.
    if (_tapTimer > DOUBLE_TAP_SECONDS) {
        _tapCount = 1;
        _tapTimer = 0.0f;
        return;
    }
    // The count is 0 only until the first tap this object accepts; such a tap, if it comes before
    // the clock has passed 0.5 s, is counted but starts nothing.
    if (_tapCount > 0) _board->fastForwardClickEventListener();
    ++_tapCount;
}
