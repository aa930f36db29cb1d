#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of objects; it holds one reference on each element.
// Null is never stored: adding or inserting null does nothing.
class Array : public Ref {
public:
    using const_iterator = std::vector<Ref*>::const_iterator;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);

    std::size_t count() const { return objects_.size(); }
    // Null when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    // Null when empty.
    Ref* lastObject() const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }
    // The first position of the object, or npos.
    std::size_t indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    // An index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    // An index out of range does nothing.
    void removeObjectAtIndex(std::size_t index);
    // Removes the first occurrence, if any.
    void removeObject(const Ref* object);
    void removeAllObjects();

    // Iterates the live elements: the array must not be changed during the loop.
    // To remove while walking, go by index from the back.
    const_iterator begin() const { return objects_.begin(); }
    const_iterator end() const { return objects_.end(); }

private:
    Array() = default;
    ~Array() override;

    std::vector<Ref*> objects_;
};

}  // namespace engine
