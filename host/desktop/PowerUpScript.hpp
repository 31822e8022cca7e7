#pragma once

class ScriptDriver;

/// Adds the power-ups' script command and the `powerups` section of the state to `driver`:
///   `tap-cell ROW COL`  touch down and up at the centre of cell (ROW, COL) of the board on
///                       screen (any whole numbers: a cell off the grid is a point off it), with
///                       no frame run between; how the hammer is aimed;
///   `powerups`          the stocks in the settings store: `eraser`, `addBalls`, `hammer`, `quake`.
void registerPowerUpScript(ScriptDriver& driver);
