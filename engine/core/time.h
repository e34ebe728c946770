#pragma once

#include <cstdint>

namespace engine {

// The game clock. It advances only by the frame times the loop is given.
struct Time {
    double time = 0.0;           // seconds since the scene started, at this frame
    float deltaTime = 0.0f;      // this frame's duration, seconds
    float physicsStep = 0.01f;   // duration of one physics step, seconds
    std::int64_t frameCount = 0; // frames run so far, this one included
    std::int64_t physicsStepCount = 0;
    // Seconds of frames run, held ones included (see Scene::Hold): the clock input is
    // stamped with, so a recording made across a replay plays back frame for frame.
    double sessionTime = 0.0;
};

} // namespace engine
