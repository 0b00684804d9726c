// The host's LCD screen: the kit's 16-bit surface over a square frame buffer
// of 2144 x 2144 pixels (both orientations of the LCD fit), whose
// presentation copies the calculator's visible screen into every open LCD
// view.
#pragma once

#include <algorithm>

#include <cstdint>
#include <vector>

#include "guikit/screen/l16_screen.h"

// What an LCD view shows: the calculator's visible screen in its own
// orientation, RGB565.
class LcdViewImage {
 public:
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x]; }
  void Set(int x, int y, uint16_t p) { pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x] = p; }
  // count pixels of row y from x on.
  void SetSpan(int x, int y, const uint16_t* from, int count) {
    std::copy(from, from + count, pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + x);
  }
  // Number of presentations that reached this view.
  int presented = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
};

class AmbrelScreen : public L16Screen {
 public:
  static constexpr int kSide = 2144;

  AmbrelScreen();
  ~AmbrelScreen() override;

  // Views are kept by their owners; a view is removed before it goes.
  void AddView(LcdViewImage* view);
  void RemoveView(LcdViewImage* view);
  // Copies the whole visible screen into every view.
  void PresentAll();

  void MemoryToScreen() override;

 private:
  void Present(const PegRect& area);
  std::vector<LcdViewImage*> views_;
};
