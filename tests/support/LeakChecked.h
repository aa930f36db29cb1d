#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace testsupport {

// Fails a test that leaves engine objects alive: the live objects are counted
// after Base's SetUp and again after Base's TearDown, the pool drained each time.
template <typename Base = ::testing::Test>
class LeakChecked : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::AutoreleasePool::shared().drain();
        liveAtStart_ = engine::Ref::liveCount();
    }
    void TearDown() override {
        Base::TearDown();
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "engine objects leaked";
    }

private:
    std::size_t liveAtStart_ = 0;
};

}  // namespace testsupport
