/*
 * Keeps a tree of nodes and answers where each one lies, how it is tinted and when it runs.
 * Adding, removing and reordering all go through a child list sorted by z-order and arrival, with
 * a tag index kept in step with it. Setters mark the kept transform out of date, and the next
 * query or draw works it out again. Colour, opacity and life-cycle calls travel from a node down
 * to its children, while world transforms and clips are gathered by walking up the parents.
 * Actions and timers are held by the shared managers under the node's address, paused while the
 * node is not running.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Values.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
// One counter serves every parent, so a child just inserted ranks after all the siblings it joins.
// It starts at 1, above the 0 of a node that was never inserted.
unsigned long long gNextArrival = 1;

// The same number, down to the sign of a zero: setting it again changes nothing kept.
bool identical(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }
}  // namespace

Node::Node() = default;

// The managers know this node by its address, so they drop it first. Children get no exit or
// clean-up calls here: each loses its parent pointer and one reference, and a child retained
// elsewhere lives on as a root.
Node::~Node() {
    ActionManager::shared().forgetTarget(this);
    Scheduler::shared().removeTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    childByTag_.clear();
    safeRelease(userObject_);
}

// Built here rather than through createAutoreleased: the constructor and destructor are protected.
Node* Node::create() {
    Node* node = new Node();
    node->init();
    return static_cast<Node*>(node->autorelease());
}

bool Node::init() { return true; }

// ---- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kTagInvalid); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kTagInvalid); }

// A child that already has a parent is ignored, not moved: remove it first. The tag is written
// before insertChild, which files the child under it, and directly rather than by setTag, as there
// is no parent index to correct yet.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // White and 255 are the neutral factors, so without a cascade the child shows its own colour
    // and opacity. This also clears whatever an earlier parent had multiplied in.
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // A parent already running will not get another onEnter for this child, so both hooks run now,
    // once the parent pointer and the displayed colours are in place.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = gNextArrival++;
    // Finds the first child with a greater z-order, so equals stay in order of arrival: adding z 0
    // to children at 0, 0, 1 puts it at index 2. The list must already be sorted.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
    indexChild(child);
}

namespace {

// The index's entry for the tag, or where it would go.
template <typename Index>
auto findTag(Index& index, int tag) {
    // The result may be the end or the entry of a larger tag, so callers compare the tag before
    // using it.
    return std::lower_bound(index.begin(), index.end(), tag,
                            [](const std::pair<int, Node*>& entry, int t) { return entry.first < t; });
}

}  // namespace

// Relies on the child's z-order and arrival being set already, since precedes compares them. If
// tag 7 belongs to a child at z 0, a newcomer at z -1 takes the entry over, while one at z 0
// arrived later and leaves it alone.
void Node::indexChild(Node* child) {
    if (child->tag_ == kTagInvalid) return;
    auto entry = findTag(childByTag_, child->tag_);
    if (entry == childByTag_.end() || entry->first != child->tag_) {
        childByTag_.insert(entry, {child->tag_, child});
    } else if (child->precedes(entry->second)) {
        entry->second = child;
    }
}

// Must run while the child still has its old tag, which is the key looked up. setTag calls this
// with the child still in children_, hence the search passes over the child itself.
void Node::unindexChild(Node* child) {
    if (child->tag_ == kTagInvalid) return;
    auto entry = findTag(childByTag_, child->tag_);
    // When another child holds the entry, this one was a later duplicate and lookups are
    // unaffected.
    if (entry == childByTag_.end() || entry->second != child) return;
    // The first of the tag has gone: the next one in child order takes its place.
    auto next = std::find_if(children_.begin(), children_.end(),
                             [child](const Node* n) { return n->tag_ == child->tag_ && n != child; });
    if (next != children_.end()) {
        entry->second = *next;
    } else {
        childByTag_.erase(entry);
    }
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kTagInvalid) return nullptr;
    const auto entry = findTag(childByTag_, tag);
    return entry != childByTag_.end() && entry->first == tag ? entry->second : nullptr;
}

// The index is sorted by tag, so the node leaves it under the old tag and comes back under the new
// one. Changing tag_ first would leave a stale entry behind.
void Node::setTag(int tag) {
    if (tag == tag_) return;
    if (parent_) parent_->unindexChild(this);
    tag_ = tag;
    if (parent_) parent_->indexChild(this);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// Does nothing without a parent. The parent's reference may be the last one, in which case this
// node is destroyed before the call returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The pointer is only compared until it is found among the direct children; a node from elsewhere
// in the tree is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

// The index must be the child's own place in children_. The child leaves the list and the tag
// index before its hooks run, so they see the parent without it, yet getParent still answers until
// clean-up is done.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive until it has been told about its removal.
    child->retain();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    unindexChild(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();  // the parent's reference
    child->release();  // the one taken above
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes the last child each time, so nothing has to shift. The list is read afresh on every turn
// because exit hooks may change it; children they add are removed too.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

// The parent's reference is kept and no life-cycle hook runs. Even with an unchanged z-order the
// child gets a new arrival number, so it moves behind its equals. It is taken out first because
// insertChild needs the rest sorted and rewrites the z-order.
void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    unindexChild(child);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent the value is just kept; the one-argument addChild uses it later.
        zOrder_ = zOrder;
    }
}

// ---- transform ----------------------------------------------------------------

void Node::setPosition(const Point& position) {
    // Setting the same position again keeps the transform. A NaN equals nothing, itself included,
    // so it counts as a change.
    const bool same = identical(position.x, position_.x) && identical(position.y, position_.y);
    position_ = position;
    if (!same) moved();
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    reshaped();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    reshaped();
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// Goes through the two virtual setters, so a subclass that overrides either one sees uniform
// scaling too.
void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    reshaped();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    reshaped();
}

void Node::setRotation(float degrees) {
    const bool same = identical(degrees, rotation_);
    rotation_ = degrees;
    if (same) return;
    // The node's degrees run clockwise and the trigonometric functions counter-clockwise, hence
    // the minus: 90 gives a cosine of about 0 and a sine of -1, turning the x axis to point down.
    const double radians = -static_cast<double>(degrees) * M_PI / 180.0;
    // Zero is handled apart because the negated angle is minus zero, whose sine is minus zero; the
    // kept values stay exactly 1 and 0.
    cosine_ = degrees == 0.f ? 1.f : static_cast<float>(std::cos(radians));
    sine_ = degrees == 0.f ? 0.f : static_cast<float>(std::sin(radians));
    reshaped();
}

void Node::setContentSize(const Size& size) {
    const bool same = identical(size.width, contentSize_.width) && identical(size.height, contentSize_.height);
    contentSize_ = size;
    if (!same) reshaped();
}

// The sums are grouped as AffineTransform::apply groups them, the shift added
// last: a moved box is the very one a full transform would give.
void Node::updateShape() const {
    // Take a 100 by 50 node anchored at its centre, scaled by 2 and not turned. The anchor is (50,
    // 25), the shift comes to (-100, -50), and the box before the shift runs from 0 to 200 and
    // from 0 to 100.
    const Point anchor = getAnchorPointInPoints();
    const float c = cosine_;
    const float s = sine_;
    axisA_ = c * scaleX_;
    axisB_ = s * scaleX_;
    axisC_ = -s * scaleY_;
    axisD_ = c * scaleY_;
    // Rotate and scale about the anchor, then move the anchor to the position.
    shiftX_ = c * -anchor.x * scaleX_ + -s * -anchor.y * scaleY_;
    shiftY_ = s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    // The four corners in the order (0, 0), (w, 0), (0, h), (w, h), turned and scaled but not yet
    // shifted.
    const float xs[4] = {axisA_ * 0.f + axisC_ * 0.f, axisA_ * w + axisC_ * 0.f, axisA_ * 0.f + axisC_ * h,
                         axisA_ * w + axisC_ * h};
    const float ys[4] = {axisB_ * 0.f + axisD_ * 0.f, axisB_ * w + axisD_ * 0.f, axisB_ * 0.f + axisD_ * h,
                         axisB_ * w + axisD_ * h};
    // All corners are compared because a turn or a negative scale can make any of them the
    // extreme: a width of 100 at x scale -1 spans -100 to 0.
    shapeMinX_ = shapeMaxX_ = xs[0];
    shapeMinY_ = shapeMaxY_ = ys[0];
    for (int i = 0; i < 4; ++i) {
        shapeMinX_ = std::fmin(shapeMinX_, xs[i]);
        shapeMaxX_ = std::fmax(shapeMaxX_, xs[i]);
        shapeMinY_ = std::fmin(shapeMinY_, ys[i]);
        shapeMaxY_ = std::fmax(shapeMaxY_, ys[i]);
    }
    shapeDirty_ = false;
}

void Node::updateTransform() const {
    // The shift and box read below come from the shape, so it has to be brought up to date first.
    // After a mere move this step is skipped.
    if (shapeDirty_) updateShape();
    float x = position_.x;
    float y = position_.y;
    // Gives back the unscaled anchor offset, so an unscaled, unturned node has its lower-left
    // corner at the position. Scaling still works about the anchor: with an anchor offset of 50
    // and a scale of 2, the corner lands at 50 - 100 = -50 from the position.
    if (ignoreAnchorPointForPosition_) {
        x += anchorPoint_.x * contentSize_.width;
        y += anchorPoint_.y * contentSize_.height;
    }
    x += shiftX_;
    y += shiftY_;
    toParent_ = AffineTransform::make(axisA_, axisB_, axisC_, axisD_, x, y);
    const float minX = shapeMinX_ + x;
    const float minY = shapeMinY_ + y;
    // The size is the difference of the moved edges, not of the shape's own, so it rounds as the
    // moved corners do. The node of 100 by 50 at scale 2, placed at (300, 200), gets the box (200,
    // 150, 200, 100).
    boundingBox_ = Rect(minX, minY, (shapeMaxX_ + x) - minX, (shapeMaxY_ + y) - minY);
    transformDirty_ = false;
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) updateTransform();
    return toParent_;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own transform applies first, then each parent's in turn up to the root; the order
    // of the product matters.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Rect Node::boundingBox() const {
    if (transformDirty_) updateTransform();
    return boundingBox_;
}

Rect Node::worldBoundingBox() const {
    // The rectangle goes through the whole product once. Boxing it again at each level would make
    // it grow under nested turns.
    return nodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleWithAncestors() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

// The rectangle is left untouched, so callers read it only when the answer is true.
bool Node::getClippingRect(Rect*) const { return false; }

namespace {

// The node's clip in world space; false when it has none.
bool worldClip(const Node* node, Rect* clip) {
    // The same rectangle serves as input and output: filled in node space, then replaced by its
    // world-space box.
    if (!node->getClippingRect(clip)) return false;
    *clip = node->nodeToWorldTransform().apply(*clip);
    return true;
}

}  // namespace

bool Node::isInsideClips(const Point& worldPoint) const {
    Rect clip;
    for (const Node* node = this; node; node = node->parent_) {
        if (worldClip(node, &clip) && !clip.containsPoint(worldPoint)) return false;
    }
    return true;
}

Rect Node::visiblePart(const Rect& worldRect) const {
    Rect shown = worldRect;
    Rect clip;
    // Stops climbing as soon as nothing is left. A rectangle (0, 0, 100, 100) under a clip (50, 0,
    // 100, 100) goes on as (50, 0, 50, 100).
    for (const Node* node = this; node && !shown.isEmpty(); node = node->parent_) {
        if (worldClip(node, &clip)) shown = shown.intersection(clip);
    }
    return shown.isEmpty() ? Rect() : shown;
}

Point Node::convertToWorldSpace(const Point& p) const { return nodeToWorldTransform().apply(p); }

Point Node::convertToNodeSpace(const Point& p) const { return worldToNodeTransform().apply(p); }

// The anchor offset is added before converting out and subtracted after converting in, so the pair
// undo each other. For a 100 by 50 node anchored at its centre, (0, 0) here means (50, 25) in node
// space.
Point Node::convertToWorldSpaceAR(const Point& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }

Point Node::convertToNodeSpaceAR(const Point& p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// ---- colour and opacity -------------------------------------------------------

void Node::setColor(const Color3B& color) {
    color_ = color;
    // The parent's factor is looked up again because the node does not keep the one it was last
    // given.
    const Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<uint8_t>(color_.b * parentColor.b / 255));
    // Without a cascade the walk stops here, since the children's displayed colours do not depend
    // on this node.
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    const uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is worked out as an int, so it cannot overflow, and the division rounds down:
    // 128 under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

// Switching off sends white down, which returns the children to their own colours; switching on
// multiplies this node's in at once.
void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    const Color3B c = enabled ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(c);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    const uint8_t o = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(o);
}

// ---- life cycle -----------------------------------------------------------------

namespace {
// Children may be added or removed by their own hooks: walk a retained copy.
template <typename F>
void forEachChildSafely(const std::vector<Node*>& children, F f) {
    // All are retained before the first call, so a child removed by a sibling's hook is still
    // alive when its turn comes. Children added meanwhile are not in the copy and are not visited.
    std::vector<Node*> copy(children);
    for (Node* c : copy) c->retain();
    for (Node* c : copy) f(c);
    for (Node* c : copy) c->release();
}
}  // namespace

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by addChild
    // at once. The check below keeps a child that has already entered that way from entering
    // twice.
    running_ = true;
    forEachChildSafely(children_, [](Node* c) {
        if (!c->running_) c->onEnter();
    });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Mirrors onEnter: this node's timers and actions pause before the children leave, and with
    // running_ false a child added by their hooks is not entered.
    pauseSchedulerAndActions();
    running_ = false;
    forEachChildSafely(children_, [](Node* c) {
        if (c->running_) c->onExit();
    });
}

// Works on running and idle nodes alike and leaves the children attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(children_, [](Node* c) { c->cleanup(); });
}

void Node::update(float) {}

// ---- actions ----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is not running; onEnter resumes it.
    ActionManager::shared().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const {
    return ActionManager::shared().numberOfRunningActionsInTarget(this);
}

// ---- timers -----------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node, which is why the destructor must take the
    // node off the scheduler. It calls the virtual update, so a subclass's override runs.
    Scheduler::shared().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval, unsigned int repeat,
                    float delay) {
    Scheduler::shared().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().isScheduled(this, key); }

void Node::unscheduleAllSelectors() { Scheduler::shared().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
}

// ---- drawing --------------------------------------------------------------------

void Node::visit(DrawList& list, const AffineTransform& parentToSurface) const {
    if (!visible_) return;
    // Own transform first, then the parent's, so the result takes this node's space straight to
    // the surface and serves the clip, the drawing and the children.
    const AffineTransform toSurface = nodeToParentTransform().concat(parentToSurface);
    Rect clip;
    const bool clips = getClippingRect(&clip);
    // Pushed before any child is visited, so the clip also covers children drawn behind the node.
    // The answer is kept in clips so that the pop below matches the push.
    if (clips) list.pushClip(toSurface.apply(clip));
    const Node* drawnBySelf = getChildDrawnBySelf();
    std::size_t next = 0;
    // Children are sorted, so those below zero come first, and next carries on into the second
    // loop. With z-orders -2, 0, 3, one child is drawn, then the node, then the other two.
    for (; next < children_.size() && children_[next]->zOrder_ < 0; ++next) {
        if (children_[next] != drawnBySelf) children_[next]->visit(list, toSurface);
    }
    draw(list, toSurface);
    for (; next < children_.size(); ++next) {
        if (children_[next] != drawnBySelf) children_[next]->visit(list, toSurface);
    }
    if (clips) list.popClip();
}

void Node::draw(DrawList&, const AffineTransform&) const {}

// ---- misc -----------------------------------------------------------------------

void Node::setUserObject(Ref* object) {
    // The new object is retained before the old one is released: setting the same object again
    // could otherwise destroy it in between. Null just clears the field.
    if (object) object->retain();
    safeRelease(userObject_);
    userObject_ = object;
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates the text with malloc, so it is copied into the string and then
    // freed. On failure the pointer is null, the mangled name is used, and freeing null does
    // nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // engine::Node is reported as Node; names from other namespaces stay whole.
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0) name = name.substr(prefix.size());
    return name;
}

Array* Node::numberList(std::initializer_list<double> values) {
    Array* array = Array::create();
    for (double v : values) array->addObject(Number::create(v));
    return array;
}

// The state must not be null. Colour and opacity are written as displayed, with the parents'
// cascades multiplied in, not as set on the node.
void Node::describeState(Dictionary* state) const {
    state->setObject(String::create(className()), "class");
    state->setObject(Number::create(tag_), "tag");
    state->setObject(Number::create(zOrder_), "z");
    state->setObject(numberList({position_.x, position_.y}), "position");
    state->setObject(numberList({anchorPoint_.x, anchorPoint_.y}), "anchor");
    state->setObject(numberList({contentSize_.width, contentSize_.height}), "size");
    state->setObject(numberList({scaleX_, scaleY_}), "scale");
    state->setObject(Number::create(rotation_), "rotation");
    const Rect box = worldBoundingBox();
    state->setObject(numberList({box.origin.x, box.origin.y, box.size.width, box.size.height}), "worldBox");
    state->setObject(Boolean::create(visible_), "visible");
    state->setObject(Number::create(displayedOpacity_), "opacity");
    state->setObject(numberList({static_cast<double>(displayedColor_.r), static_cast<double>(displayedColor_.g),
                                 static_cast<double>(displayedColor_.b)}),
                     "color");
    Rect clip;
    // Written only for a node with a clip of its own; its ancestors' clips are not merged in.
    if (worldClip(this, &clip)) {
        state->setObject(numberList({clip.origin.x, clip.origin.y, clip.size.width, clip.size.height}), "clip");
    }
    // The field is left out for a node that is not running, even if it holds paused actions.
    if (running_ && numberOfRunningActions() > 0) {
        state->setObject(Number::create(static_cast<double>(numberOfRunningActions())), "actions");
    }
}

}  // namespace engine
