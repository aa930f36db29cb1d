#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Array;
class Dictionary;
class DrawList;
class Touch;

// A node of the scene graph. Children are kept sorted by z-order, then by the
// order in which they were added (or last reordered). A parent retains its
// children.
class Node : public Ref {
public:
    static constexpr int kTagInvalid = -1;
    static constexpr unsigned int kRepeatForever = Scheduler::kRepeatForever;

    static Node* create();
    virtual bool init();

    // ---- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // First child with the tag, in child order; null for kTagInvalid. The node
    // keeps an index of its children by tag as they come, go, are reordered or
    // retagged, so a lookup never walks the children.
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChildByTagAs(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setParent(Node* parent) { parent_ = parent; }

    // With clean-up, the removed node's actions and timers are stopped.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    // ---- transform --------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // When set, the position places the node's lower-left corner (layers do this).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    // The x scale (the uniform scale when x and y agree).
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The node and all its ancestors are visible.
    bool isVisibleWithAncestors() const;

    // Changes the z-order, reordering the node in its parent.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }

    void setTag(int tag);
    int getTag() const { return tag_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // The node's transform and its box are kept from one query to the next until
    // its position, anchor, scale, rotation or size changes; drawing uses the same.
    // The world transforms are the product of the kept ones up the tree.
    //
    // The node's content rectangle transformed into its parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    // The same, relative to the anchor point.
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The bounding box in world space.
    Rect worldBoundingBox() const;

    // ---- clipping -----------------------------------------------------------
    // The clip rule: a node that returns true with a rectangle of its own space
    // (a scroll view its view) is drawn, with its children, only inside that
    // rectangle's axis-aligned box on the screen, and inside its ancestors'
    // clips; touches outside it miss what it holds. Default: no clip.
    virtual bool getClippingRect(Rect* rect) const;
    // Whether the world point lies inside the clips of this node and all its ancestors.
    bool isInsideClips(const Point& worldPoint) const;
    // The part of a world rectangle inside the clips of this node and all its
    // ancestors; an empty rectangle when nothing of it shows.
    Rect visiblePart(const Rect& worldRect) const;

    // ---- colour and opacity -------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // With a cascade on, the node's colour and opacity multiply into its children's.
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ---- life cycle ---------------------------------------------------------
    // Entering the running scene resumes the node's timers and actions; leaving
    // it pauses them. Subclasses call the base versions.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and timers, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Per-frame hook run by scheduleUpdate.
    virtual void update(float dt);

    // ---- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ---- timers -------------------------------------------------------------
    void scheduleUpdate();
    void unscheduleUpdate();
    // Timers named by a member function of the node's class, as in
    // `schedule(&GameLevel::tick, 0.1f)`; the same pointer unschedules.
    template <typename T>
    void schedule(void (T::*method)(float), float interval = 0.f, unsigned int repeat = kRepeatForever,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, selectorKey(method), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0.f, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*method)(float)) {
        unschedule(selectorKey(method));
    }
    template <typename T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(selectorKey(method));
    }
    // Timers named by a text key.
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0.f,
                  unsigned int repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Pauses and resumes this node's timers and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- drawing ------------------------------------------------------------
    // Adds what the node and its children show to the list, in drawing order:
    // children with a z-order below zero, the node itself, then the rest. An
    // invisible node shows nothing, nor do its children. `parentToSurface` maps
    // the parent's space onto the surface.
    void visit(DrawList& list, const AffineTransform& parentToSurface) const;
    // What the node itself shows, `nodeToSurface` mapping its space onto the
    // surface; a plain node shows nothing.
    virtual void draw(DrawList& list, const AffineTransform& nodeToSurface) const;
    // (Clipping follows getClippingRect above.)

    // ---- misc ---------------------------------------------------------------
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // Class name for diagnostics (demangled dynamic type).
    std::string className() const;
    // Adds what a renderer would need of this node to a state dictionary
    // (the runner's dump). Subclasses add their own fields.
    virtual void describeState(Dictionary* state) const;

    // Key of a member function pointer, used to name timers.
    template <typename M>
    static std::string selectorKey(M method) {
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        return std::string("@") + std::string(bytes, sizeof(M));
    }

protected:
    Node();
    ~Node() override;

    void insertChild(Node* child, int zOrder);
    // A child that the node draws in its own way (a progress timer's sprite): visit skips it.
    virtual const Node* getChildDrawnBySelf() const { return nullptr; }
    void detachChild(Node* child, std::size_t index, bool cleanup);

    // A list of numbers, the way describeState writes points, sizes and colours.
    static Array* numberList(std::initializer_list<double> values);

    bool visible_ = true;

    Color3B color_;
    Color3B displayedColor_;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

private:
    // Whether this child comes before the other in child order.
    bool precedes(const Node* other) const {
        return zOrder_ < other->zOrder_ || (zOrder_ == other->zOrder_ && orderOfArrival_ < other->orderOfArrival_);
    }
    // The tag index: called once the child is in children_, and once it is out of it.
    void indexChild(Node* child);
    void unindexChild(Node* child);

    int zOrder_ = 0;
    int tag_ = kTagInvalid;
    unsigned long long orderOfArrival_ = 0;
    // Each tag of a child with the first child that has it, sorted by tag.
    std::vector<std::pair<int, Node*>> childByTag_;

    // Mark the kept transform and box as out of date: a move keeps the shape.
    void moved() { transformDirty_ = true; }
    void reshaped() { shapeDirty_ = transformDirty_ = true; }
    void updateShape() const;
    void updateTransform() const;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    // The rotation's cosine and sine, worked out when it is set.
    float cosine_ = 1.f;
    float sine_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;

    // The shape: what the position does not change. The turned and scaled axes,
    // the shift from the position to the origin, and the box before that shift.
    mutable bool shapeDirty_ = true;
    mutable float axisA_ = 1.f, axisB_ = 0.f, axisC_ = 0.f, axisD_ = 1.f;
    mutable float shiftX_ = 0.f, shiftY_ = 0.f;
    mutable float shapeMinX_ = 0.f, shapeMaxX_ = 0.f, shapeMinY_ = 0.f, shapeMaxY_ = 0.f;
    // The transform and the box, the shape moved to the position.
    mutable bool transformDirty_ = true;
    mutable AffineTransform toParent_;
    mutable Rect boundingBox_;
};

}  // namespace engine
