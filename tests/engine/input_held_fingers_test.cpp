#include <gtest/gtest.h>

#include "engine/input/held_fingers.h"

namespace engine {
namespace {

// What only the browser's source gives, so its own test is the browser test: a cancel.
TEST(HeldFingersTest, ACancelledTouchEndsCancelledAndKeepsItsIdUntilThePoll) {
    HeldFingers fingers;
    fingers.TouchDown({.finger = 7}, {10, 10});
    fingers.TouchDown({.finger = 8}, {20, 20});
    fingers.MakeTouches(0.1f);

    fingers.TouchCancel({.finger = 7}, {15, 15});
    fingers.TouchMove({.finger = 7}, {90, 90}); // gone: ignored
    fingers.TouchDown({.finger = 9}, {30, 30});
    const std::vector<Touch> touches = fingers.MakeTouches(0.1f);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(touches[0].position, glm::vec2(15, 15)) << "the cancel's own position";
    EXPECT_EQ(touches[2].fingerId, 2) << "id 0 stays taken until its end is reported";
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);

    fingers.TouchDown({.finger = 10}, {40, 40});
    EXPECT_EQ(fingers.MakeTouches(0.1f).back().fingerId, 0) << "free again after the poll";
}

} // namespace
} // namespace engine
