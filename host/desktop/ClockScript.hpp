#pragma once

class ScriptDriver;

/// Adds the clock's script commands and the `clock` and `daily` sections of the state to `driver`:
///   `advance-clock S` the device clock jumps S seconds (negative: back); no frame runs;
///   `wait-http`       waits, running no game time, until no HTTP request is in flight, then runs
///                     one frame, which delivers the answers; fails after 60 s of waiting;
///   `clock`           the device clock, whole seconds since 1970;
///   `daily`           the day asked at launch: `request` ("none", "asked", "failed", "rejected",
///                     "same-day", "new-day"), `day` (the last day opened), `streak` (the days
///                     in a row) and `waiting` (a daily bonus waits to be claimed).
void registerClockScript(ScriptDriver& driver);
