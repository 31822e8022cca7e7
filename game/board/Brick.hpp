#pragma once

#include "board/Block.hpp"

/// A two-stage block (Puzzle): the first time its value reaches 0 the shell holds, the value
/// comes back and the brick ignores hits until the end of the turn; from then on it is a
/// plain block.
class Brick : public Block {
public:
    /// Tint of the shell for colour levels 0 to 8.
    static constexpr engine::Color3B TINTS[9] = {{0, 184, 255},  {0, 69, 209},  {184, 109, 255},
                                                 {255, 114, 154}, {204, 0, 0},   {255, 129, 0},
                                                 {255, 224, 0},  {109, 234, 0}, {0, 134, 0}};

    /// A brick of `size` design units for `board` with the number `label`; null on failure.
    static engine::RefPtr<Brick> create(BaseGame* board, engine::Size size, engine::Label* label);

    bool IsBroken() const { return _broken; }
    /// Broken or intact; the shell shows exactly while intact.
    void ChangeBroken(bool broken);
    /// End of the turn: a frozen, intact brick becomes broken with its initial value back.
    void UpdateBroken();
    /// A broken brick breaks; an intact one with its number showing freezes (true); an intact
    /// frozen one is left alone (false).
    bool Break(bool playSound) override;
    engine::Sprite* getShell() const { return _shell; }

    /// "val", "init", "broken", and "frozen" (true) while frozen.
    engine::ValueMap GetValueMap() const;
    /// Reads a map written by `GetValueMap`.
    void SetValueMap(const engine::ValueMap& map);

protected:
    void changeColor() override;
    void onDecrement() override;

private:
    Brick() = default;
    void freeze();

    bool _broken = false;
    engine::Sprite* _shell = nullptr;
};
