#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class EventDispatcher;
class Renderer;
class Scene;

/// An element of the scene graph: a transform (position, anchor point, content size, scale,
/// rotation), a place among its siblings (local z-order, then order of arrival), identity (tag,
/// name), visibility, opacity and colour, children it holds, and its own updates and actions.
///
/// Coordinates are points with y up. Rotation is in degrees, positive clockwise on screen. The
/// position places the anchor point (a fraction 0..1 of the content size) in the parent, unless
/// the node ignores its anchor point for positioning (scenes and layers do), in which case the
/// position places the node's bottom-left corner; scale and rotation always turn about the anchor.
///
/// Lifecycle: a node added to a running parent enters (`onEnter`, `onEnterTransitionDidFinish`);
/// removed, it exits (`onExitTransitionDidStart`, `onExit`) and, unless told otherwise, is cleaned
/// up (`cleanup`: stops its actions and timers and removes its event listeners, down its subtree).
/// A node that is not running keeps its updates and actions paused. Everything may be changed from
/// inside an update, an action callback or an event callback, including removing the node itself.
class Node : public Ref {
public:
    /// Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;

    /// An empty node of size 0 × 0 at (0, 0), anchor (0, 0).
    static RefPtr<Node> create();

    // --- transform ---------------------------------------------------------------------------
    /// Sets the position in the parent, points. (A subclass overriding it keeps the other overload
    /// visible with `using Node::setPosition;`.)
    virtual void setPosition(const Vec2& position);
    /// Sets the position in the parent, points.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// The position in the parent, points.
    const Vec2& getPosition() const { return _position; }
    /// Sets only the x of the position, points.
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    /// Sets only the y of the position, points.
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    /// The x of the position, points.
    float getPositionX() const { return _position.x; }
    /// The y of the position, points.
    float getPositionY() const { return _position.y; }
    /// Sets the anchor point, as fractions (0..1) of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    /// The anchor point, fractions of the content size.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// The anchor point in the node's own points.
    Vec2 getAnchorPointInPoints() const;
    /// When true, the position places the bottom-left corner instead of the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    /// True when the position places the bottom-left corner.
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    /// Sets the untransformed size, points.
    virtual void setContentSize(const Size& size);
    /// The untransformed size, points.
    const Size& getContentSize() const { return _contentSize; }
    /// Sets the scale on both axes (through `setScaleX` and `setScaleY`).
    void setScale(float scale);
    /// Sets the scale on each axis.
    void setScale(float scaleX, float scaleY);
    /// The scale of the x axis (the uniform scale when both are equal).
    float getScale() const { return _scaleX; }
    /// Sets the scale of the x axis.
    virtual void setScaleX(float scaleX);
    /// Sets the scale of the y axis.
    virtual void setScaleY(float scaleY);
    /// The scale of the x axis.
    float getScaleX() const { return _scaleX; }
    /// The scale of the y axis.
    float getScaleY() const { return _scaleY; }
    /// Sets the rotation, degrees, positive clockwise on screen.
    virtual void setRotation(float degrees);
    /// The rotation, degrees, positive clockwise on screen.
    float getRotation() const { return _rotation; }

    /// From this node's points to its parent's points (cached; rebuilt when a property changes).
    const AffineTransform& getNodeToParentTransform() const;
    /// From the parent's points to this node's points.
    AffineTransform getParentToNodeTransform() const;
    /// From this node's points to world (scene) points, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    /// From world (scene) points to this node's points.
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in this node's points (origin at its bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of this node (origin at its bottom-left corner) in world points.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// A world point relative to this node's anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// A point relative to this node's anchor point in world points.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The node's rectangle (0, 0, content size) transformed into the parent: its bounding box there.
    Rect getBoundingBox() const;

    // --- tree -------------------------------------------------------------------------------
    /// Adds `child` with its current local z-order; holds a reference. Does nothing for a null child
    /// or one that already has a parent (an error in debug builds).
    void addChild(const RefPtr<Node>& child);
    /// Adds `child` with local z-order `localZOrder`.
    void addChild(const RefPtr<Node>& child, int localZOrder);
    /// Adds `child` with local z-order `localZOrder` and tag `tag`.
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    /// Adds `child` with local z-order `localZOrder` and name `name`.
    void addChild(const RefPtr<Node>& child, int localZOrder, const std::string& name);
    /// Removes `child` (if it is a child); with `cleanup` it also stops its actions, timers and
    /// listeners, otherwise it keeps them (paused) and can be added again. The child stays alive
    /// while someone else holds it.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes the first child called `name`.
    void removeChildByName(const std::string& name, bool cleanup = true);
    /// Removes every child, cleaning them up.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// Removes every child; `cleanup` as in `removeChild`.
    void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes this node from its parent and cleans it up.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Removes this node from its parent; `cleanup` as in `removeChild`.
    void removeFromParentAndCleanup(bool cleanup);
    /// The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// The first child called `name`, or null.
    Node* getChildByName(const std::string& name) const;
    /// The first node called `name` in the subtree below this one (depth first, in drawing order),
    /// or null.
    Node* findChildByName(const std::string& name) const;
    /// The children, sorted by local z-order and then order of arrival (the drawing order).
    const std::vector<RefPtr<Node>>& getChildren() const { return _children; }
    /// Number of children.
    size_t getChildrenCount() const { return _children.size(); }
    /// The parent, or null.
    Node* getParent() const { return _parent; }
    /// The scene at the root of this node's tree, or null when the root is not a scene.
    Scene* getScene() const;
    /// Sets this node's local z-order; in a parent the node moves behind every sibling of a higher
    /// z-order and in front of every sibling of a lower or (arriving earlier) equal one.
    virtual void setLocalZOrder(int localZOrder);
    /// The local z-order.
    int getLocalZOrder() const { return _localZOrder; }
    /// Gives `child` a new local z-order (see `setLocalZOrder`).
    void reorderChild(Node* child, int localZOrder);
    /// Puts the children in drawing order. They always are; kept for callers that ask explicitly.
    void sortAllChildren() {}

    // --- identity and look --------------------------------------------------------------------
    /// Sets the tag (`INVALID_TAG` for none).
    void setTag(int tag) { _tag = tag; }
    /// The tag.
    int getTag() const { return _tag; }
    /// Sets the name; copies it.
    void setName(const std::string& name) { _name = name; }
    /// The name.
    const std::string& getName() const { return _name; }
    /// Shows or hides the node with its subtree. Hidden nodes are not drawn and get no touches.
    virtual void setVisible(bool visible);
    /// True unless hidden.
    bool isVisible() const { return _visible; }
    /// Sets the opacity, 0 (transparent) to 255 (opaque).
    virtual void setOpacity(uint8_t opacity);
    /// The node's own opacity.
    uint8_t getOpacity() const { return _realOpacity; }
    /// The opacity it is drawn with: its own, scaled by the parent's displayed opacity when the
    /// parent cascades opacity.
    uint8_t getDisplayedOpacity() const;
    /// Sets the colour the node is tinted with.
    virtual void setColor(const Color3B& color);
    /// The node's own colour.
    const Color3B& getColor() const { return _realColor; }
    /// The colour it is drawn with: its own, scaled channel by channel by the parent's displayed
    /// colour when the parent cascades colour.
    Color3B getDisplayedColor() const;
    /// When true, this node's displayed opacity scales its children's.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    /// True when this node's opacity cascades to its children.
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    /// When true, this node's displayed colour tints its children.
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    /// True when this node's colour cascades to its children.
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    /// Attaches a pointer for the game's use (not owned).
    void setUserData(void* userData) { _userData = userData; }
    /// The pointer attached with `setUserData`, or null.
    void* getUserData() const { return _userData; }

    // --- lifecycle --------------------------------------------------------------------------
    /// The node joins a running tree: resumes its updates and actions (unless paused), then enters
    /// its children.
    virtual void onEnter();
    /// The transition that showed the node has finished (right after `onEnter` without one).
    virtual void onEnterTransitionDidFinish();
    /// The transition that hides the node starts (right before `onExit` without one).
    virtual void onExitTransitionDidStart();
    /// The node leaves the running tree: exits its children, pauses its updates and actions.
    virtual void onExit();
    /// Stops the node's actions and timers and removes its event listeners, down its subtree.
    virtual void cleanup();
    /// True between `onEnter` and `onExit`.
    bool isRunning() const { return _running; }

    // --- updates and timers -------------------------------------------------------------------
    /// Calls `update` every frame (lower `priority` first).
    void scheduleUpdate(int priority = 0);
    /// Stops calling `update`.
    void unscheduleUpdate();
    /// The per-frame work of the node; `dt` is the frame time × the time scale, seconds.
    virtual void update(float dt);
    /// Calls `callback` every `interval` seconds (every frame when 0) under `key`; replaces a timer
    /// with the same key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls `callback` after `delay` seconds and then every `interval`, `repeat` + 1 times in all.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Stops the timer called `key`.
    void unschedule(const std::string& key);
    /// True while a timer called `key` is scheduled.
    bool isScheduled(const std::string& key) const;
    /// Stops `update` and every timer of this node.
    void unscheduleAllCallbacks();
    /// Suspends this node's updates, timers, actions and event listeners (not its children's),
    /// until `resume`; the pause lasts through leaving and re-entering the running tree.
    void pause();
    /// Ends a `pause`; the node runs again if it is in the running tree.
    void resume();
    /// True while its updates, actions and listeners are suspended: paused, or not running.
    bool isPaused() const { return _paused || !_running; }

    // --- actions ----------------------------------------------------------------------------
    /// Starts `action` on this node (paused until the node runs) and returns it; the action
    /// manager holds it until it ends. Does nothing and returns null for a null action.
    Action* runAction(const RefPtr<Action>& action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops `action`.
    void stopAction(Action* action);
    /// Stops the first action with `tag`.
    void stopActionByTag(int tag);
    /// Stops every action with `tag`.
    void stopAllActionsByTag(int tag);
    /// The first running action with `tag`, or null.
    Action* getActionByTag(int tag) const;
    /// Number of actions running (or waiting to run) on this node.
    size_t getNumberOfRunningActions() const;

    // --- events and drawing -----------------------------------------------------------------
    /// The director's event dispatcher.
    EventDispatcher* getEventDispatcher() const;
    /// Draws the subtree: returns at once when hidden; otherwise draws the children of negative
    /// z-order, then this node (`draw`), then the other children. `parentToWorld` is the parent's
    /// node-to-world transform; `parentDirty` says it changed since the last visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    /// Draws this node alone with `nodeToWorld`; a plain node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    /// The node-to-world transform of the last visit (valid during drawing).
    const AffineTransform& getWorldTransformOfLastVisit() const { return _worldTransform; }

protected:
    Node();
    ~Node() override;
    /// Set-up after construction for subclasses; a plain node has nothing to set up.
    virtual bool init() { return true; }
    /// Marks the cached transform as out of date.
    void markTransformDirty();

private:
    void insertChild(const RefPtr<Node>& child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;
    void pauseTargets();
    void resumeTargets();

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _transformUpdated = true;
    AffineTransform _worldTransform;

    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    bool _visible = true;
    uint8_t _realOpacity = 255;
    Color3B _realColor;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    void* _userData = nullptr;

    Node* _parent = nullptr;
    std::vector<RefPtr<Node>> _children;
    bool _running = false;
    bool _paused = false;  // by `pause`, apart from not running
};

} // namespace engine
