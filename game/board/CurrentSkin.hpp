#pragma once

/// The ball skin the player has chosen, as the board uses it.
struct CurrentSkin {
    int id = 1;           ///< skin id: the picture "balls/ball-<id>.png"
    float radius = 28.0f; ///< ball radius, design units
    float speed = 0.0f;   ///< speed bonus, percent
    float aim = 0.0f;     ///< aim bonus, percent

    /// The current skin of the player profile (entry current type − 1 of the skin table).
    static CurrentSkin read();
};
