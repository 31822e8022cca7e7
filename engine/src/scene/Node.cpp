/*
 * Keeps a tree in which a node owns its children by counted reference and points back to its
 * parent with a plain pointer. Transform setters just mark the matrix as stale; it is rebuilt on
 * request, and visit combines it with the parent's while drawing in z-order. Joining or leaving a
 * running tree goes through the enter and exit hooks, which resume or pause the node's timers and
 * actions. Those live in services of the Director that know the node by its address, so both
 * cleanup and destruction must take it out of them.
 */
#include "engine/scene/Node.hpp"

#include "engine/actions/Action.hpp"
#include "engine/actions/ActionManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

// Order of arrival among siblings of equal z-order; shared by all nodes, never reused.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Counts an equal z-order as before, which places a newcomer after its equals.
bool drawsBefore(const RefPtr<Node>& child, int localZOrder) {
    return child->getLocalZOrder() <= localZOrder;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node if someone else holds a reference, and must not keep a pointer
    // to a dead parent.
    for (const RefPtr<Node>& child : _children) child->_parent = nullptr;
    Director* director = Director::getInstance();
    // The services hold this address, and timer callbacks capture it, so no entry may remain.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

RefPtr<Node> Node::create() {
    RefPtr<Node> node(new Node());
    return node->init() ? node : nullptr;
}

// --- transform -----------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags, because they are cleared at different times: the first when the matrix is
    // rebuilt, the second by visit. Asking for the transform between frames clears the first, yet
    // visit still has to see the change.
    _transformDirty = true;
    _transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (_scaleX == scaleX) return;
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (_scaleY == scaleY) return;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    Vec2 anchor = getAnchorPointInPoints();
    // With size 100 x 50, anchor 0.5 and position (10, 10), the node's origin corner lands at
    // (-40, -15), or at (10, 10) when the anchor is ignored. Scale and rotation use the anchor
    // either way.
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // Scale, then rotate, about the anchor point; then put the anchor at its place in the parent.
    _transform = AffineTransform::translation(origin.x, origin.y)
                     .concat(AffineTransform::rotation(_rotation))
                     .concat(AffineTransform::scaling(_scaleX, _scaleY))
                     .concat(AffineTransform::translation(-anchor.x, -anchor.y));
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Walks up and puts each parent's matrix in front. It does not use _worldTransform, which may
    // be out of date until the next visit.
    for (const Node* p = _parent; p; p = p->_parent) transform = p->getNodeToParentTransform().concat(transform);
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor point: the middle of a node anchored at its centre is (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2(), _contentSize));
}

// --- tree ----------------------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child) {
    // Keeps the z-order the child already has.
    if (child) addChild(child, child->_localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
    if (!child) return;
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    addChild(child, localZOrder);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
    assert(child && "adding a null child");
    assert((!child || !child->_parent) && "child already has a parent");
    assert(child.get() != this && "a node cannot be its own child");
    // The asserts vanish in builds with NDEBUG; there a bad call leaves the tree unchanged.
    if (!child || child->_parent || child.get() == this) return;
    insertChild(child, localZOrder);
    // Set before the hooks run, since they may look at the parent or remove the child.
    child->_parent = this;
    // The child's own values are unchanged, but its world transform depends on the new parent.
    child->markTransformDirty();
    // Under a parent that is not running, the child waits for the parent's onEnter to reach it.
    if (!_running) return;
    child->onEnter();
    // Entering may have removed the child again.
    if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::insertChild(const RefPtr<Node>& child, int localZOrder) {
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // Needs _children sorted by z-order. Adding 0 to -1, 0, 0, 2 gives index 3, after the equals.
    // A z-order changed without moving the child would break the search and the drawing order.
    auto at = std::partition_point(_children.begin(), _children.end(),
                                   [localZOrder](const RefPtr<Node>& c) { return drawsBefore(c, localZOrder); });
    _children.insert(at, child);
}

size_t Node::indexOfChild(const Node* child) const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return i;
    }
    // The size stands for "not found", so callers have to compare before indexing.
    return _children.size();
}

void Node::removeChild(Node* child, bool cleanup) {
    size_t index = indexOfChild(child);
    if (index < _children.size()) detachChild(index, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = _children[index];  // alive until the end of this function
    // The exit hooks run while the child is still listed and has its parent, so they can still
    // reach the tree.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered, paused by onExit, and go on when the
    // child enters a running tree again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the children; find the child again.
    index = indexOfChild(child.get());
    if (index < _children.size()) _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Takes the last child each time and reads the list anew, because exit hooks may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed during the call, so no member
    // may be used after it.
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : _children) {
        if (child->_tag == tag) return child.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

// Searches the whole subtree depth first: a child's descendants come before its next sibling.
Node* Node::findChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : _children) {
        if (child->_name == name) return child.get();
        if (Node* found = child->findChildByName(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // Null when the topmost node is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int localZOrder) {
    if (_parent) {
        // The parent's list is sorted by z-order, so the change has to go through it.
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    size_t index = indexOfChild(child);
    if (index == _children.size()) return;
    // Keeps the child alive while it is out of the list. No exit or enter hooks run here.
    RefPtr<Node> held = _children[index];
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    // Gives a new arrival number too, so even an unchanged z-order moves the child behind its
    // equals in the list and thus in front on screen.
    insertChild(held, localZOrder);
}

// --- look ----------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    // A node shown again must not be drawn with the transform it had when hidden.
    if (visible) _transformUpdated = true;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
}

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, and the recursion stops at the first parent that does not
    // cascade. 128 under a displayed 128 gives 64.
    if (!_parent || !_parent->_cascadeOpacity) return _realOpacity;
    return static_cast<uint8_t>(_realOpacity * _parent->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
}

Color3B Node::getDisplayedColor() const {
    if (!_parent || !_parent->_cascadeColor) return _realColor;
    Color3B parent = _parent->getDisplayedColor();
    return {static_cast<uint8_t>(_realColor.r * parent.r / 255), static_cast<uint8_t>(_realColor.g * parent.g / 255),
            static_cast<uint8_t>(_realColor.b * parent.b / 255)};
}

// --- lifecycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are handled, so a child added by a hook from here on is entered by
    // addChild at once.
    _running = true;
    if (!_paused) resumeTargets();
    // A snapshot: an entering child may add or remove its siblings.
    std::vector<RefPtr<Node>> children = _children;
    for (const RefPtr<Node>& child : children) {
        // Skips children removed meanwhile and those that addChild has already entered, so none
        // enters twice.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // The copied references keep the children alive even if a hook removes them.
    std::vector<RefPtr<Node>> children = _children;
    for (const RefPtr<Node>& child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children = _children;
    for (const RefPtr<Node>& child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children = _children;
    for (const RefPtr<Node>& child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    // _paused is left alone, so a node paused by its owner stays paused when it enters again.
    pauseTargets();
    _running = false;
}

// Unlike onExit, which pauses, this removes actions, timers and listeners for good, here and in
// the whole subtree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children = _children;
    for (const RefPtr<Node>& child : children) child->cleanup();
}

// --- updates and timers --------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The pause state goes along so that a timer set on a paused node does not start running. The
    // callback holds a plain pointer to this node, which is why the destructor unschedules.
    scheduler().scheduleUpdate(this, priority, isPaused(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, isPaused(), key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, isPaused(), key);
}

void Node::unschedule(const std::string& key) {
    // A timer is identified by its key together with the node, so different nodes can use the same
    // key.
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
    // Forgetting the target also forgot its pause; keep the node's state.
    if (isPaused()) scheduler().pauseTarget(this);
}

void Node::pause() {
    _paused = true;
    pauseTargets();
}

void Node::resume() {
    _paused = false;
    // Outside a running tree only the flag changes; onEnter resumes the targets later.
    if (_running) resumeTargets();
}

void Node::pauseTargets() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeTargets() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    // An action given to a paused node is added in the paused state and starts once the node is
    // resumed.
    actionManager().addAction(action, this, isPaused());
    return action.get();
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
    // Sets the pause again after the removal, as unscheduleAllCallbacks does for timers.
    if (isPaused()) actionManager().pauseTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left running.
    if (action && action->getOriginalTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- events and drawing --------------------------------------------------------------------

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // Hides the whole subtree and leaves _transformUpdated set, so a change made meanwhile is
    // picked up later.
    if (!_visible) return;
    // Passed on to the children, because a moved ancestor changes their world transforms even when
    // they did not move themselves.
    bool dirty = parentDirty || _transformUpdated;
    if (dirty) _worldTransform = parentToWorld.concat(getNodeToParentTransform());
    _transformUpdated = false;
    // Children are kept in drawing order: those of negative z-order first, behind this node.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, _worldTransform, dirty);
    // Drawn between the two loops, so children with z-order 0 or more cover this node.
    draw(renderer, _worldTransform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _worldTransform, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
