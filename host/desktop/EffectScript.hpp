#pragma once

class ScriptDriver;

/// Adds the shockwave's script command and the `effect` section of the state to `driver`:
///   `shockwave`  plays the shockwave of the game screen on show, as the quake power-up does
///                (again from 0 s while one plays); fails on any other screen and on a screen
///                without a working shockwave pass (Hundred Balls);
///   `effect`     `time`, the seconds since the shockwave started, while one plays; left out
///                otherwise.
void registerEffectScript(ScriptDriver& driver);
