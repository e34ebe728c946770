#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// One object's local pose at one physics step.
struct RecordedPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The last steps of a match, a fixed number of objects' poses per step and whether the
// ball showed, in one block allocated up front: pushing a step never allocates, and the
// oldest step falls out once the ring is full.
class PoseRing {
public:
    // Room for `steps` steps (at least one) of `objects` poses each.
    PoseRing(std::size_t objects, std::size_t steps);

    // How many steps of `objects` poses fit in budgetBytes (at least one).
    static std::size_t StepsWithin(std::size_t budgetBytes, std::size_t objects);
    // The memory the ring holds, in bytes.
    std::size_t Bytes() const;

    std::size_t Objects() const { return objects_; }
    std::size_t Capacity() const { return capacity_; }
    // Steps held: the last min(Recorded(), Capacity()).
    std::size_t Size() const;
    // Steps ever pushed; step numbers run from Oldest() to Recorded() - 1.
    std::uint64_t Recorded() const { return recorded_; }
    std::uint64_t Oldest() const { return recorded_ - Size(); }

    // Makes room for the next step and returns its poses to fill, Objects() of them.
    std::span<RecordedPose> Push(bool ballShown);
    // A held step by its number (Oldest() <= number < Recorded()).
    std::span<const RecordedPose> Step(std::uint64_t number) const;
    bool BallShown(std::uint64_t number) const;

private:
    std::size_t Slot(std::uint64_t number) const { return number % capacity_; }

    std::size_t objects_;
    std::size_t capacity_;
    std::uint64_t recorded_ = 0;
    std::vector<RecordedPose> poses_;
    std::vector<std::uint8_t> ballShown_;
};

} // namespace game
