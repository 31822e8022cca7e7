/*
 * Builds a coin that spins for as long as it exists; the shared item set-up runs first because it
 * stores the board the sensor body is created on, and a missing animation leaves a still coin.
 */
#include "board/CoinItem.hpp"

#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/Animate.hpp"
#include "engine/actions/RepeatForever.hpp"

engine::RefPtr<CoinItem> CoinItem::create(BaseGame* board) {
    engine::RefPtr<CoinItem> coin(new CoinItem());
    if (!coin->init(board)) return nullptr;
    return coin;
}

bool CoinItem::init(BaseGame* board) {
    if (!initItem(board, "coin_small/coin_anim_1.png", TAG_COIN, 1.0f)) return false;
    auto spin = BoardArt::createAnimate("coin_small/coin_anim_%d.png", 1, FRAME_COUNT, FRAME_SECONDS);
    if (spin) runAction(engine::RepeatForever::create(spin));
    createSensorBody(RADIUS);
    return true;
}
