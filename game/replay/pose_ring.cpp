/*
 * Stores steps in a flat array under ever-growing numbers, each mapped to a slot by modulo. With a
 * capacity of 4, step 9 lands in slot 1 and replaces step 5.
 */
#include "game/replay/pose_ring.h"

#include <algorithm>

namespace game {

// At least one step, or Slot() would divide by zero.
PoseRing::PoseRing(std::size_t objects, std::size_t steps)
    : objects_(objects), capacity_(std::max<std::size_t>(steps, 1)), poses_(objects_ * capacity_),
      ballShown_(capacity_, 0) {}

std::size_t PoseRing::StepsWithin(std::size_t budgetBytes, std::size_t objects) {
    const std::size_t perStep = objects * sizeof(RecordedPose) + sizeof(std::uint8_t);
    // Guards the unsigned subtraction when the budget is smaller than the object itself.
    const std::size_t room = budgetBytes > sizeof(PoseRing) ? budgetBytes - sizeof(PoseRing) : 0;
    return std::max<std::size_t>(room / perStep, 1);
}

std::size_t PoseRing::Bytes() const {
    return sizeof(*this) + poses_.capacity() * sizeof(RecordedPose) + ballShown_.capacity();
}

std::size_t PoseRing::Size() const {
    return static_cast<std::size_t>(std::min<std::uint64_t>(recorded_, capacity_));
}

std::span<RecordedPose> PoseRing::Push(bool ballShown) {
    const std::size_t slot = Slot(recorded_++);
    ballShown_[slot] = ballShown ? 1 : 0;
    // The poses of one step lie side by side, starting at slot * objects_.
    return {poses_.data() + slot * objects_, objects_};
}

std::span<const RecordedPose> PoseRing::Step(std::uint64_t number) const {
    return {poses_.data() + Slot(number) * objects_, objects_};
}

bool PoseRing::BallShown(std::uint64_t number) const {
    return ballShown_[Slot(number)] != 0;
}

} // namespace game
