#pragma once

class ScriptDriver;

/// Adds the Hundred-balls script command to `driver`:
///   `hundred MAP`    every later round plays map MAP (0–9) in place of the drawn one; the
///                    draws stay as seeded (the map is still drawn, then set aside);
///   `hundred random` rounds play the drawn map again.
/// The board's own state is the `board` section (`mode` "hundred-balls", `map`, `bet`, `score`:
/// the coins the header shows, `grid`: 9 rows of 11 from the bottom).
void registerHundredScript(ScriptDriver& driver);
