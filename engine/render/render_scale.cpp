#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kWindowMilliseconds = 500.0;
constexpr std::size_t kWindowPictures = 3;
constexpr double kSlowMilliseconds = 40.0;
constexpr double kQuickMilliseconds = 22.0;
// Where a drop aims, inside the band between slow and quick.
constexpr double kAimMilliseconds = 28.0;
constexpr double kLongestRiseWaitMilliseconds = 32000.0;

} // namespace

const std::vector<float>& RenderScale::Steps() {
    // Each step costs about 1.4 times the pixels of the one below: less than the band's
    // 40 / 22, so a rise from a quick picture does not land on a slow one.
    static const std::vector<float> steps{1.0f, 0.85f, 0.7f, 0.6f, 0.5f, 0.42f, 0.35f, 0.3f, 0.25f};
    return steps;
}

void RenderScale::OnPicture(double nowMilliseconds) {
    const double since = nowMilliseconds - last_;
    const bool first = last_ < 0.0;
    last_ = nowMilliseconds;
    if (first) {
        return;
    }
    if (toSettle_ > 0) {
        --toSettle_;
        return;
    }
    window_.push_back(since);
    windowTime_ += since;
    if (windowTime_ >= kWindowMilliseconds && window_.size() >= kWindowPictures) {
        Judge();
    }
}

void RenderScale::Pause() {
    last_ = -1.0;
    window_.clear();
    windowTime_ = 0.0;
    quickTime_ = 0.0;
    toSettle_ = kSettlePictures;
}

void RenderScale::Judge() {
    std::nth_element(window_.begin(), window_.begin() + window_.size() / 2, window_.end());
    const double median = window_[window_.size() / 2];
    const double judged = windowTime_;
    window_.clear();
    windowTime_ = 0.0;
    const bool rose = justRose_;
    justRose_ = false;
    if (median > kSlowMilliseconds) {
        if (rose) {
            // Back to where it was quick, and longer there before trying again.
            riseWait_ = std::min(2.0 * riseWait_, kLongestRiseWaitMilliseconds);
            ChangeTo(step_ + 1);
            return;
        }
        // The pixels take the time, and they go with the square of the scale.
        const double wanted = Value() * std::sqrt(kAimMilliseconds / median);
        std::size_t step = step_;
        while (step + 1 < Steps().size() && (step == step_ || Steps()[step] > wanted)) {
            ++step;
        }
        ChangeTo(step);
        return;
    }
    if (median >= kQuickMilliseconds) {
        quickTime_ = 0.0;
        return;
    }
    quickTime_ += judged;
    if (step_ > 0 && quickTime_ >= riseWait_) {
        ChangeTo(step_ - 1);
        justRose_ = true;
    }
}

void RenderScale::ChangeTo(std::size_t step) {
    if (step != step_) {
        step_ = step;
        toSettle_ = kSettlePictures;
    }
    quickTime_ = 0.0;
}

} // namespace engine
