/*
 * Keeps two tallies for a volley and sends its dropped pickups home: a dropped pickup raises both,
 * a released item only the pending one, which arrived() counts down.
 */
#include "board/PickupReturn.hpp"

#include "board/BallItem.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/CallFunc.hpp"

void PickupReturn::beginVolley() {
    _ballsGained = 0;
    _pending = 0;
}

void PickupReturn::ballItemDropped() {
    ++_ballsGained;
    ++_pending;
}

void PickupReturn::flyHome(engine::Vec2 target, const std::function<void()>& onArrival) const {
    // Pickups in other states stay put; each dropped one gets its own callback action.
    forEachBallItem([&](BallItem* item) {
        if (item->GetState() != BallItem::STATE_DROPPED) return;
        item->Collect(target, engine::CallFunc::create(onArrival));
    });
}

void PickupReturn::forEachBallItem(const std::function<void(BallItem*)>& visit) const {
    for (engine::Node* layer : _layers) {
        // A snapshot: a pickup may leave its layer while it is visited.
        std::vector<engine::RefPtr<engine::Node>> children = layer->getChildren();
        // The RefPtr copies keep a removed pickup alive until the loop ends.
        for (const auto& node : children) {
            if (node->getTag() == TAG_BALL_ITEM) visit(static_cast<BallItem*>(node.get()));
        }
    }
}
