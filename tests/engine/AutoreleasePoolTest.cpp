/*
 * Checks the autorelease pool through two numbers, the entries the pool holds and the count of
 * live Ref objects. The fixture starts each test from a drained pool and a recorded live count. A
 * test then creates objects whose reference the pool owns, drains, and expects the live count back
 * at its start unless a retain kept something.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"

using namespace engine;

namespace {

// On destruction, hands a successor to the pool, as a node whose teardown
// creates and autoreleases temporaries does.
class Chain : public Ref {
public:
    Chain(int remaining, int* destroyed) : remaining_(remaining), destroyed_(destroyed) {}
    ~Chain() override {
        ++*destroyed_;
        // Autoreleases while the pool's drain is still running. A chain started at n destroys n +
        // 1 objects.
        if (remaining_ > 0) (new Chain(remaining_ - 1, destroyed_))->autorelease();
    }

private:
    int remaining_;
    int* destroyed_;
};

class AutoreleasePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drained before the count is taken: leftovers freed later by a test's own drain would
        // push the count below its start.
        pool.drain();
        liveAtStart = Ref::liveCount();
    }

    AutoreleasePool& pool = AutoreleasePool::shared();
    std::size_t liveAtStart = 0;
};

TEST_F(AutoreleasePoolTest, ObjectsAutoreleasedDuringADrainGoInTheSameDrain) {
    int destroyed = 0;
    (new Chain(5, &destroyed))->autorelease();
    (new Chain(0, &destroyed))->autorelease();
    EXPECT_EQ(pool.size(), 2u);
    pool.drain();
    // Chain(5) gives six destructions, for 5 down to 0, and Chain(0) gives one: 6 + 1 = 7 from a
    // single drain.
    EXPECT_EQ(destroyed, 7);
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(Ref::liveCount(), liveAtStart);
}

TEST_F(AutoreleasePoolTest, ARetainedObjectOutlivesTheDrain) {
    String* kept = String::create("kept");
    kept->retain();
    EXPECT_TRUE(pool.contains(kept));
    pool.drain();
    EXPECT_FALSE(pool.contains(kept));
    // The retain made the count 2 and the drain took the pool's share, so the test owns the last
    // reference and must release it.
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(Ref::liveCount(), liveAtStart + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), liveAtStart);
}

TEST_F(AutoreleasePoolTest, EachAutoreleaseGivesUpOneReference) {
    String* twice = String::create("twice");
    twice->retain();
    // Creation already put the string in the pool once. This enters the same object again, for the
    // reference the retain added, hence a size of 2.
    twice->autorelease();
    EXPECT_EQ(pool.size(), 2u);
    pool.drain();
    EXPECT_EQ(Ref::liveCount(), liveAtStart);
}

// Every value's create hands back one reference, owned by the pool, and the
// drain frees it with everything it holds.
TEST_F(AutoreleasePoolTest, CreatedValuesBelongToThePool) {
    const std::vector<std::function<Ref*()>> makers = {
        [] { return String::create("s"); },
        [] { return String::createWithFormat("%d", 1); },
        [] { return Number::create(1.5); },
        [] { return Boolean::create(true); },
        [] { return Null::create(); },
        [] { return Array::createWithCapacity(3); },
        [] {
            Dictionary* d = Dictionary::create();
            Array* a = Array::create();
            a->addObject(String::create("inner"));
            d->setObject(a, "list");
            return d;
        },
    };
    // Drains after each maker, so that a leak is reported with the index of the maker that caused
    // it.
    for (std::size_t i = 0; i < makers.size(); ++i) {
        Ref* made = makers[i]();
        EXPECT_EQ(made->referenceCount(), 1u) << i;
        EXPECT_TRUE(pool.contains(made)) << i;
        pool.drain();
        EXPECT_EQ(Ref::liveCount(), liveAtStart) << i;
    }
}

}  // namespace
