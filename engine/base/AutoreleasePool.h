#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `autorelease` until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* obj);
    // Releases every held reference; objects autoreleased while draining are
    // released in the same call.
    void drain();
    bool contains(const Ref* obj) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
