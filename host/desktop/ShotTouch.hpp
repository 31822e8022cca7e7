#pragma once

#include <string>

class BaseGame;
class ScriptDriver;

/// The board of the screen on show, or null.
BaseGame* boardOnShow();

/// Fires the board on show in direction `degrees` (from the positive x axis) as a finger does:
/// down at a point along that direction from the launcher, one frame, up at the same point. The
/// driver's `shoot` and the stage solver both aim through here, so a line found by one replays
/// exactly in the other. Returns an empty text when the volley started, otherwise why not
/// (`shown` names the aim as the caller wrote it).
std::string shootAt(ScriptDriver& driver, double degrees, const std::string& shown);
