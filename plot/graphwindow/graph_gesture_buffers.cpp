#include "plot/graphwindow/graph_gesture_buffers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kFirstThreshold = 80, kLaterThreshold = 20;

}  // namespace

void GraphGestureBuffers::SetSizes(bool landscape, int width, int height, const PegRect& plotArea) {
  landscape_ = landscape;
  width_ = width;
  height_ = height;
  plotArea_ = plotArea;
}

void GraphGestureBuffers::Reset() {
  state_ = 0;
  initial_ = current_ = previous_ = 0;
  last_ = 0;
  threshold_ = kFirstThreshold;
  factor_ = 1.0f;
  centreValid_ = false;
}

void GraphGestureBuffers::Begin(const PegRect& touch, uint32_t distance) {
  const float d = static_cast<float>(distance);
  if (state_ == 0) {
    // The points ordered, moved into the plot area and clamped to it.
    const int w = std::max(0, static_cast<int>(plotArea_.right - plotArea_.left));
    const int h = std::max(0, static_cast<int>(plotArea_.bottom - plotArea_.top));
    const int x1 = std::clamp(std::min(touch.left, touch.right) - plotArea_.left, 0, w);
    const int x2 = std::clamp(std::max(touch.left, touch.right) - plotArea_.left, 0, w);
    const int y1 = std::clamp(std::min(touch.top, touch.bottom) - plotArea_.top, 0, h);
    const int y2 = std::clamp(std::max(touch.top, touch.bottom) - plotArea_.top, 0, h);
    initial_ = current_ = previous_ = d;
    last_ = static_cast<int16_t>(distance);
    state_ = 1;
    centre_ = PegPoint{static_cast<int16_t>(x1 + (x2 - x1) / 2), static_cast<int16_t>(y1 + (y2 - y1) / 2)};
    centreValid_ = true;
    return;
  }
  state_ = 2;
  current_ = d;
  const int16_t now = static_cast<int16_t>(distance);
  if (now < last_) threshold_ = kLaterThreshold;
  if (std::abs(now - last_) > threshold_ && initial_ > 0) {
    factor_ = std::trunc(d / initial_ * 1000.0f) / 1000.0f;
    last_ = now;
    threshold_ = kLaterThreshold;
  }
}

int16_t GraphGestureBuffers::Measure() {
  const int16_t change = static_cast<int16_t>(std::abs(static_cast<int>(current_) - static_cast<int>(previous_)));
  previous_ = current_;
  return change;
}

bool GraphGestureBuffers::ZoomFactors(double* x, double* y) const {
  if (state_ != 2) return false;
  *x = factor_;
  *y = factor_;
  return true;
}

bool GraphGestureBuffers::Centre(PegPoint* centre) const {
  if (!centreValid_) return false;
  *centre = centre_;
  return true;
}
