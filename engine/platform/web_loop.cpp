#include "engine/platform/web_loop.h"

#include <algorithm>

#include <emscripten/emscripten.h>

#include "engine/core/scene.h"
#include "engine/input/input_source.h"

namespace engine {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kMaxFramesPerUpdate = 5;
// Fast runs leave the page a little of each animation frame to stay responsive.
constexpr double kFastSliceMilliseconds = 30.0;
// and draw a few pictures a second: drawing, not playing, is what a software
// rasterizer spends its time on.
constexpr double kFastPictureMilliseconds = 250.0;
constexpr std::size_t kCostSamples = 600;

double NowMilliseconds() {
    return emscripten_get_now();
}

} // namespace

WebLoop::WebLoop(Scene& scene, InputSource* input, WebRun run)
    : scene_(scene), input_(input), run_(std::move(run)),
      frameTime_(std::clamp(kFrameTime, 0.0f, scene.Settings().maxFrameTime)),
      pacer_(frameTime_, kMaxFramesPerUpdate) {}

void WebLoop::Start() {
    last_ = NowMilliseconds();
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop_arg(&WebLoop::StepCallback, this, 0, EM_FALSE);
    if (run_.fast) {
        // Not tied to the display: a headless browser's animation frames come slowly.
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
}

void WebLoop::Sleep(bool asleep) {
    asleep_ = asleep;
    last_ = NowMilliseconds();
}

void WebLoop::StepCallback(void* loop) {
    static_cast<WebLoop*>(loop)->Step();
}

int WebLoop::RunFrames(int due, double until) {
    int ran = 0;
    while ((until > 0.0 ? NowMilliseconds() < until : ran < due) && !stopped_) {
        if (input_) {
            scene_.SetInput(input_->Poll(scene_.GetTime().sessionTime + frameTime_, frameTime_));
        }
        scene_.Tick(frameTime_);
        ++frames_;
        ++ran;
        stopped_ = scene_.QuitRequested() || (run_.finished && run_.finished());
    }
    return ran;
}

void WebLoop::Step() {
    if (asleep_) {
        return;
    }
    // Nothing is drawn before the first game frame: the scene as loaded still shows what
    // its start-up hides.
    if (frames_ == 0 && run_.ready && !run_.ready()) {
        // The wait is not the game's time.
        last_ = NowMilliseconds();
        return;
    }
    const double start = NowMilliseconds();
    const int due = pacer_.Advance((start - last_) / 1000.0);
    last_ = start;
    if (!run_.fast && due == 0 && frames_ > 0) {
        return;
    }
    // The first animation frame runs one frame, so the first picture is the scene after
    // its start-up and comes at once; the later frames of a fast run fill a slice.
    const bool sliced = run_.fast && frames_ > 0;
    const int ran = RunFrames(std::max(due, 1), sliced ? start + kFastSliceMilliseconds : 0.0);
    const double played = NowMilliseconds();
    const bool picture = !run_.fast || stopped_ || lastPicture_ == 0.0 ||
                         start - lastPicture_ >= kFastPictureMilliseconds;
    if (run_.render && picture) {
        run_.render();
        lastPicture_ = start;
        if (ran == 1) {
            const FrameCost cost{played - start, NowMilliseconds() - played};
            if (costs_.size() < kCostSamples) {
                costs_.push_back(cost);
            } else {
                costs_[nextCost_] = cost;
            }
            nextCost_ = (nextCost_ + 1) % kCostSamples;
        }
    }
    if (stopped_) {
        emscripten_cancel_main_loop();
    }
}

FrameCost WebLoop::MedianFrameCost() const {
    if (costs_.empty()) {
        return {};
    }
    const auto median = [this](double FrameCost::*part) {
        std::vector<double> sorted;
        for (const FrameCost& cost : costs_) {
            sorted.push_back(cost.*part);
        }
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    };
    return {median(&FrameCost::update), median(&FrameCost::submission)};
}

} // namespace engine
