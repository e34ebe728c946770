#pragma once

#include <functional>
#include <vector>

#include "engine/platform/frame_pacer.h"

namespace engine {

class InputSource;
class Scene;

struct WebRun {
    // Many frames per animation frame, as many as fit in a slice of real time, and a
    // few pictures a second: for tests, which play a whole match in seconds.
    bool fast = false;
    // Draws the current state into the canvas after each batch of frames.
    std::function<void()> render{};
    // Asked in each animation frame before the first game frame; game frames wait until
    // it answers true: for work done elsewhere that the first frames need.
    std::function<bool()> ready{};
    // Asked after each frame; true stops the loop, after one last picture.
    std::function<bool()> finished{};
};

// Real milliseconds of one game frame: its updates and physics, then its render
// submission.
struct FrameCost {
    double update = 0.0;
    double submission = 0.0;
};

// Plays the scene in the browser's animation frames, in fixed 1/60 s game frames paced
// to the wall clock as the desktop's paced loop does (at most five at once), polling
// input before each frame. The loop runs on after Start returns, as browsers need.
class WebLoop {
public:
    // scene, input (may be null) and this loop must outlive the page's loop.
    WebLoop(Scene& scene, InputSource* input, WebRun run);
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    void Start();
    // While asleep (the page hidden, its picture lost) no frame runs and nothing is
    // drawn; waking goes on from where it stopped, without catching up on the time.
    void Sleep(bool asleep);
    long Frames() const { return frames_; }
    bool Finished() const { return stopped_; }
    // The medians of each part, apart, over the recent animation frames that ran
    // exactly one game frame and drew it.
    FrameCost MedianFrameCost() const;

private:
    static void StepCallback(void* loop);
    void Step();
    // Runs due frames, or as many as fit before until (real milliseconds) when it is set.
    int RunFrames(int due, double until);

    Scene& scene_;
    InputSource* input_;
    WebRun run_;
    float frameTime_;
    FramePacer pacer_;
    double last_ = 0.0;
    double lastPicture_ = 0.0; // when the last fast run's picture was drawn
    long frames_ = 0;
    bool stopped_ = false;
    bool asleep_ = false;
    std::vector<FrameCost> costs_; // a ring of the recent ones
    std::size_t nextCost_ = 0;
};

} // namespace engine
