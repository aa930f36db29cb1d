#pragma once

#include <cstddef>

namespace engine {

// Reference-counted base of every engine object.
// A new object starts with one reference owned by its creator. `autorelease`
// hands that reference to the pool, which releases it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned int referenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned int refCount_ = 1;
};

// Releases and nulls a raw owning pointer.
template <typename T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// The usual two-step creation: construct, init, autorelease; null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
