/*
 * Stores raw pointers in a vector and pairs each stored entry with one retain, given back on
 * removal or destruction. An object added twice is therefore retained twice. New arrays come back
 * autoreleased, so a caller that keeps one must retain it.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() { return createWithCapacity(0); }

Array* Array::createWithCapacity(std::size_t capacity) {
    auto* array = new Array();
    array->objects_.reserve(capacity);
    array->autorelease();
    return array;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }

Ref* Array::lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }

std::size_t Array::indexOfObject(const Ref* object) const {
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? npos : static_cast<std::size_t>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    // The index is capped at the size: 9 in a list of 3 inserts at 3.
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(std::min(index, objects_.size())), object);
}

// Each removal takes the element out before releasing it, so a destructor that
// runs on release never sees it in the array.
void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

// A missing object yields npos, which the range check turns into no removal.
void Array::removeObject(const Ref* object) { removeObjectAtIndex(indexOfObject(object)); }

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The swap empties the array first, so a destructor that adds to it does not disturb the loop
    // below.
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

}  // namespace engine
