#pragma once

class StateDump;

/// Adds the skin sections to `dump`: `owned` (the ids of the skins owned, ascending), `trials`
/// (the id, as text, of each skin on trial → its whole seconds left) and, while a shop is on show
/// (the shop screen, or the menu on its shop page), `shop`: `host` ("page" or "screen"), `panel`
/// ("coins" or "skins"), `selected` (the id of the selected card, 0 for none), `videoRow` (whether
/// a video for coins is offered) and `cards`, in catalogue order: `id`, `look` (the first shown of
/// "selected", "social", "try", "buyable", "usable") and `time` while the trial time shows.
void addShopStateSections(StateDump& dump);
