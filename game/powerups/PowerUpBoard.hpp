#pragma once

#include <vector>

class Block;

/// What the power-up effects (`PowerUpEffects`) ask of a board beyond the shared turn: its grid,
/// its blocks in the order each effect takes them, how it breaks one, and its volley after an
/// add-balls use. The Classic board answers with its squares; a board of squares, triangles and
/// bricks answers with all three.
class PowerUpBoard {
public:
    /// Rows and columns of the grid.
    virtual int powerUpRows() const = 0;
    virtual int powerUpColumns() const = 0;
    /// The blocks of cell (row, col) that hold a value, in the order they break.
    virtual std::vector<Block*> blocksAt(int row, int col) const = 0;
    /// Every block the quake may weaken, in the order it does (empty ones included).
    virtual std::vector<Block*> quakeOrder() const = 0;
    /// Breaks `block` for a power-up, with the crash sound or not, and deals with what it holds
    /// as the board does (the Classic board takes a square's icon away first, so it vanishes
    /// with the block).
    virtual void breakByPowerUp(Block* block, bool withSound) = 0;
    /// One more add-balls use has been counted (`BaseGame::getAddBallUses`): the volley the board
    /// fires next, shown on its label.
    virtual void addBallsToVolley() = 0;

protected:
    ~PowerUpBoard() = default;
};
