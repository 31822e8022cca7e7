#pragma once

class ScriptDriver;

/// Adds the game's own script commands and state sections to `driver`: `video complete` and
/// `video close` for the rewarded-video stand-in, and whatever each part of the game plugs in.
/// Each part adds one call here to a function of its own that registers its commands
/// (`ScriptDriver::addCommand`) and sections (`StateDump::addSection`).
void registerScriptExtensions(ScriptDriver& driver);
