#pragma once

#include "board/BoardScreen.hpp"

class ClassicGame;

/// What the Classic board tells its screen beyond what every board does. (One screen serves every
/// mode: each mode's interface shares the one `BoardScreen`.)
class ClassicScreen : public virtual BoardScreen {
public:
    /// The best level reached in Classic.
    virtual void showBestLevel(int level) = 0;
    /// `game` is lost: the game-over popup with its paid continue.
    virtual void showClassicOver(ClassicGame& game) = 0;
    /// A new Classic screen in place of this one (the undo reopens the save of the turn's start).
    virtual void openClassicGame(int startBonus) = 0;

protected:
    ~ClassicScreen() = default;
};
