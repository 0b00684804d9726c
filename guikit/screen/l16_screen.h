// The 16-bit LCD surface: a frame buffer of RGB565 pixels addressed through a
// table of row pointers, with the raw operations every clipped drawing call
// ends in, drawing into 16-bit bitmaps, and the rotated addressing in which a
// landscape screen is stored turned by a quarter.
#pragma once

#include <cstdint>

#include "guikit/screen/peg_screen.h"

class L16Screen : public PegScreen {
 public:
  explicit L16Screen(const PegRect& rect);
  ~L16Screen() override;

  void PutPixelRaw(int16_t x, int16_t y, uint16_t colour, uint8_t rop) override;
  void PutPixelRaw2(int16_t x, int16_t y, uint16_t colour, uint8_t rop) override { PutPixelRaw(x, y, colour, rop); }
  uint16_t GetPixelRaw(int16_t x, int16_t y) override;
  void HLineRaw(int16_t x1, int16_t x2, int16_t y, uint16_t colour, int16_t rows, uint8_t rop,
                uint16_t colour2) override;
  void VLineRaw(int16_t y1, int16_t y2, int16_t x, uint16_t colour, int16_t columns, uint8_t rop) override;
  void InvertHLineRaw(int16_t x1, int16_t x2, int16_t y) override;
  void InvertVLineRaw(int16_t y1, int16_t y2, int16_t x) override;
  void LineRaw(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegRect& clip, const PegColor& colour,
               int16_t width, uint8_t rop) override;
  void BitmapRaw(PegPoint where, const PegBitmap* bitmap, const PegRect& view, uint8_t rop) override;
  void MoveRectRaw(PegThing* caller, const PegRect& rect, int16_t dx, int16_t dy) override;
  void BeginDraw(PegThing* caller) override;
  void EndDraw() override;
  void BeginDrawToBitmap(PegThing* caller, PegBitmap* bitmap) override;
  void EndDrawToBitmap(PegThing* caller) override;
  // A 16-bit bitmap, every pixel white (0xFFFF).
  PegBitmap* CreateBitmap(uint16_t width, uint16_t height) override;
  void CaptureRect(PegCapture* capture, PegRect& rect) override;
  void ToggleOrientation() override;

  // Presents the invalid area; run by the outermost EndDraw while the invalid
  // rectangle and count are still set. Without a platform window there is
  // nothing to present; the host's screen replaces it.
  virtual void MemoryToScreen() {}

  // The frame buffer: Height() rows of Width() pixels.
  const uint16_t* FrameBuffer() const { return frame_; }
  uint16_t* FrameBuffer() { return frame_; }

 protected:
  bool Rotated() const;
  // Where logical (x, y) lives, or null outside the surface.
  uint16_t* Address(int x, int y);
  // Row y of the surface drawn on (the LCD or a bitmap) with its width, for
  // loops over a whole span; null when the LCD is rotated in the skin (pixels
  // of a row are then not adjacent) or y lies outside.
  uint16_t* PlainRow(int y, int* width);

 private:
  uint16_t* frame_ = nullptr;
  // While drawing into a 1-bit record: the record and its 16-bit pixels.
  PegBitmap* mono_target_ = nullptr;
  uint16_t* mono_pixels_ = nullptr;
  int16_t half_width_ = 0;
  int16_t half_height_ = 0;
  uint16_t row_stride_ = 0;
};
