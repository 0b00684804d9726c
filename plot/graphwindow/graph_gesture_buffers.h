// The two-finger zoom of a graph window and its pixel preview. The buffers
// track the two touch points and turn their distance into a zoom factor
// (the distance over the first one, to three decimals, changed only once
// the fingers moved 80 pixels and then 20 more), capture the plot region of
// the screen into a 32-byte aligned buffer and, while the fingers move,
// write a scaled copy of it back, so that the preview follows at once; the
// window re-plots from the factors and the centre when the fingers lift.
//
// Pixels are 16-bit. The source is a table of screen row pointers; with the
// transposed flag the table is indexed by the logical column (the screen
// addressed in landscape), so the region's rows and columns are exchanged
// in the buffers.
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/core/peg_rect.h"

class GraphGestureBuffers {
 public:
  GraphGestureBuffers() = default;
  GraphGestureBuffers(const GraphGestureBuffers&) = delete;
  GraphGestureBuffers& operator=(const GraphGestureBuffers&) = delete;
  ~GraphGestureBuffers() { FreeBuffers(); }

  // 0, or 2 when the flag is not 0 or 1.
  int32_t SetTransposed(int flag);
  // Mode 0 zooms both axes, 1 the horizontal only, 2 the vertical only; a
  // fixed centre zooms about the region's centre instead of the fingers'
  // midpoint. 0, or 2 out of range.
  int32_t SetZoomMode(int mode, int fixedCentre);
  // The screen's row pointers (count rows of pitch pixels). 0; 1 without
  // rows; 2 when the pitch is below 32. A different source frees the buffers.
  int32_t SetSource(uint16_t* const* rows, int count, int pitch);
  // The region in screen coordinates (inclusive). 0; 2 when narrower than 32
  // pixels or outside the source; 3 without a source.
  int32_t SetRegion(int16_t left, int16_t top, int16_t right, int16_t bottom);
  void AllocOutputBuffer();
  void ResetGesture();
  // A touch event: the two points (as a rectangle, screen coordinates) and
  // the finger distance. 0.
  int32_t TrackPinch(const PegRect& touch, uint32_t distance);
  // The region of the screen copied into the output buffer.
  void CaptureRegion();
  // The captured region written back scaled by the factor. 0; 1 without a
  // source or buffers; 3 when not zooming.
  int32_t ApplyZoom();
  // Mode 0 (f, f), 1 (f, 1), 2 (1, f). 0, or 3 when not zooming.
  int32_t GetZoomFactors(double* x, double* y) const;
  // The centre relative to the region. 0, or 3 without a valid centre.
  int32_t GetZoomCentre(PegPoint* centre) const;
  bool IsZoomed() const { return factor_ != 1.0f; }
  // The absolute whole-pixel change of the finger distance since the last
  // call.
  int16_t TakeDistanceChange();
  void FreeBuffers();

  // The window's side: the screen's layout and the plot area given at each
  // layout (the source taken from the screen when the gesture begins).
  void SetSizes(bool landscape, int width, int height, const PegRect& plotArea);
  const PegRect& PlotArea() const { return plotArea_; }
  void Reset() { ResetGesture(); }
  void Begin(const PegRect& touch, uint32_t distance) { TrackPinch(touch, distance); }
  // The screen taken as the source, the plot area as the region, and the
  // region captured. false when the screen cannot be read.
  bool Prepare();
  int16_t Measure() { return TakeDistanceChange(); }
  int32_t UpdatePreview() { return ApplyZoom(); }
  float Scale() const { return factor_; }
  bool ZoomFactors(double* x, double* y) const { return GetZoomFactors(x, y) == 0; }
  bool Centre(PegPoint* centre) const { return GetZoomCentre(centre) == 0; }

  // For tests and the bench: the region's size and a work-buffer pixel
  // (region coordinates).
  int RegionWidth() const { return width_; }
  int RegionHeight() const { return height_; }

 private:
  // A buffer of bufRows_ rows of pitch_ pixels, each row 32-byte aligned,
  // the region's first pixel placed at the screen's alignment.
  struct Buffer {
    std::vector<uint16_t> storage;
    std::vector<uint16_t*> rows;  // the region's first pixel of each row
  };
  using Copier = void (*)(uint16_t* to, const uint16_t* from, int pixels);

  bool HasRegion() const { return !work_.rows.empty(); }
  void AllocBuffer(Buffer& buffer) const;
  uint16_t* ScreenRow(int bufferRow) const;
  void BuildTables();
  void WriteBack();

  // Setup.
  uint8_t transposed_ = 0, mode_ = 0, fixedCentre_ = 0;
  std::vector<uint16_t*> sourceRows_;
  int16_t sourceCount_ = 0, sourcePitch_ = 0;
  int16_t left_ = 0, top_ = 0, right_ = -1, bottom_ = -1, width_ = 0, height_ = 0;
  bool regionSet_ = false;
  // Buffers (rows and columns exchanged when transposed) and the row
  // segments: head up to the screen's next 32-byte boundary, the aligned
  // middle, the tail.
  int bufRows_ = 0, bufCols_ = 0, pitch_ = 0, offset_ = 0;
  int head_ = 0, middle_ = 0, tail_ = 0;
  Copier headCopier_ = nullptr, tailCopier_ = nullptr;
  Buffer work_, output_;
  // Index tables in buffer order: the source row of each destination row
  // and the source column of each destination column (kWhite outside the
  // scaled image), and the source row pointers.
  std::vector<uint16_t> rowIndex_, columnIndex_;
  std::vector<const uint16_t*> rowSource_;
  // Gesture.
  PegPoint centre_{};
  bool centreValid_ = false;
  int state_ = 0;  // 0 idle, 1 first event seen, 2 zooming
  PegPoint first_[2]{};
  float initial_ = 0, current_ = 0, previous_ = 0;
  int16_t last_ = 0, threshold_ = 80;
  float factor_ = 1.0f, applied_ = 0.0f;
  // The window's layout.
  bool landscape_ = false;
  PegRect plotArea_{};
};
