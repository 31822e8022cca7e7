#pragma once

#include "engine/base/Math.hpp"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

class BallItem;

/// What a volley brings home: the +1 ball pickups it dropped (and whatever else a board counts,
/// such as items released from squares) fly to the landing marker once the last ball is home, and
/// the balls gained join the volley when the last of them arrives. The pickups are children of
/// the layers the board names.
class PickupReturn {
public:
    /// The +1 ball pickups of the board are among the children of `layer`.
    void addLayer(engine::Node* layer) { _layers.push_back(layer); }
    /// A new volley: nothing gained, nothing to bring home.
    void beginVolley();
    /// A +1 ball pickup was hit: one ball more, and one pickup to bring home.
    void ballItemDropped();
    /// One more thing to bring home (an item a square released).
    void itemReleased() { ++_pending; }
    /// One thing has come home; true when it was the last.
    bool arrived() { return _pending-- == 1; }
    /// Every dropped +1 ball pickup flies to `target`, then calls `onArrival`.
    void flyHome(engine::Vec2 target, const std::function<void()>& onArrival) const;
    /// Calls `visit` for every +1 ball pickup on the board.
    void forEachBallItem(const std::function<void(BallItem*)>& visit) const;

    int getBallsGained() const { return _ballsGained; }
    int getPending() const { return _pending; }

private:
    std::vector<engine::Node*> _layers;
    int _ballsGained = 0;
    int _pending = 0;
};
