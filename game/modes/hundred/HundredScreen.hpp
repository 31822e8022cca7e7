#pragma once

#include "board/BoardScreen.hpp"

class HundredBallsGame;

/// What the Hundred-balls board tells its screen beyond what every board does.
class HundredScreen : public virtual BoardScreen {
public:
    /// The round of `game` is over and settled: its results popup.
    virtual void showHundredOver(HundredBallsGame& game) = 0;

protected:
    ~HundredScreen() = default;
};
