/*
 * Previews a pinch by resampling a captured copy of the plot region and writing the result back to
 * the screen. Prepare sets the orientation, source and region in that order and fills output_;
 * TrackPinch then updates the factor, and ApplyZoom builds index tables, scales output_ into work_
 * and copies work_ to the screen. Each preview starts from the captured pixels, so successive
 * factors do not compound. Changing the orientation, source or region frees the buffers, after
 * which the region must be set and captured again.
 */
#include "plot/graphwindow/graph_gesture_buffers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/l16_screen.h"
#include "platform/host_display.h"

namespace {

constexpr int16_t kFirstThreshold = 80, kLaterThreshold = 20;
constexpr int kMinimumWidth = 32, kMinimumPitch = 32;
constexpr int kAlignBytes = 32, kSlackPixels = 16;
// Also the white pixel value, so one constant marks an unmapped index and fills the uncovered
// area.
constexpr uint16_t kWhite = 0xFFFF;  // an index outside the scaled image

void CopyWords(uint16_t* to, const uint16_t* from, int pixels) {
  std::memcpy(to, from, static_cast<size_t>(pixels) * sizeof(uint16_t));
}
void CopyOnePixel(uint16_t* to, const uint16_t* from, int) { *to = *from; }
void CopyNothing(uint16_t*, const uint16_t*, int) {}

// The copier for a head or tail segment: words when it has them, a single
// pixel, or nothing.
void (*CopierFor(int pixels))(uint16_t*, const uint16_t*, int) {
  return pixels >= 2 ? CopyWords : pixels == 1 ? CopyOnePixel : CopyNothing;
}

// One axis of the scaled image: for each of the n destination positions the
// source position (kWhite where a shrunken image leaves white), the source
// taken with a running 32-bit float sum of 1/f.
void ScaleAxis(std::vector<uint16_t>& table, int n, int centre, float f, bool scaled) {
  table.assign(static_cast<size_t>(n), kWhite);
  if (!scaled) {
    for (int k = 0; k < n; ++k) table[static_cast<size_t>(k)] = static_cast<uint16_t>(k);
    return;
  }
  const float inverse = 1.0f / f;
  const int shift = std::abs(static_cast<int>(std::trunc(static_cast<float>(centre) * f)) - centre);
  int from = 0, to = n;
  float v = static_cast<float>(shift) * inverse;
  if (f < 1.0f) {
    // The whole region shrunk to n·f, placed so that the centre stays.
    from = shift;
    to = std::min(n, shift + static_cast<int>(std::trunc(static_cast<float>(n) * f)));
    v = 0;
  }
  // The cap at n - 1 keeps rounding in the running sum from indexing past the last source pixel.
  for (int k = from; k < to; ++k, v += inverse)
    table[static_cast<size_t>(k)] = static_cast<uint16_t>(std::min(n - 1, static_cast<int>(v)));
}

}  // namespace

int32_t GraphGestureBuffers::SetTransposed(int flag) {
  if (flag != 0 && flag != 1) return 2;
  if (transposed_ != flag) {
    FreeBuffers();
    regionSet_ = false;
  }
  transposed_ = static_cast<uint8_t>(flag);
  return 0;
}

int32_t GraphGestureBuffers::SetZoomMode(int mode, int fixedCentre) {
  if (mode < 0 || mode > 2 || (fixedCentre != 0 && fixedCentre != 1)) return 2;
  mode_ = static_cast<uint8_t>(mode);
  fixedCentre_ = static_cast<uint8_t>(fixedCentre);
  // Forgets the factor last shown, because the same factor gives a different picture in another
  // mode.
  applied_ = 0;
  return 0;
}

int32_t GraphGestureBuffers::SetSource(uint16_t* const* rows, int count, int pitch) {
  if (rows == nullptr || count <= 0) return 1;
  if (pitch < kMinimumPitch) return 2;
  // An unchanged source keeps the buffers, so repeated gestures on one screen do not allocate
  // again. The four-iterator comparison also copes with row lists of different lengths.
  const bool same = count == sourceCount_ && pitch == sourcePitch_ &&
                    std::equal(rows, rows + count, sourceRows_.begin(), sourceRows_.end());
  if (same) return 0;
  FreeBuffers();
  regionSet_ = false;
  sourceCount_ = static_cast<int16_t>(count);
  sourcePitch_ = static_cast<int16_t>(pitch);
  sourceRows_.assign(rows, rows + count);
  return 0;
}

int32_t GraphGestureBuffers::SetRegion(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  if (sourceRows_.empty()) return 3;
  if (right - left + 1 < kMinimumWidth || bottom < top) return 2;
  // The region must lie in the source (its rows are the logical columns
  // when transposed).
  const int rowsNeeded = transposed_ ? right + 1 : bottom + 1;
  const int columnsNeeded = transposed_ ? bottom + 1 : right + 1;
  if (left < 0 || top < 0 || rowsNeeded > sourceCount_ || columnsNeeded > sourcePitch_) return 2;
  // HasRegion is tested as well because FreeBuffers empties the buffers without clearing
  // regionSet_.
  if (regionSet_ && HasRegion() && left == left_ && top == top_ && right == right_ && bottom == bottom_) return 0;
  FreeBuffers();
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  width_ = static_cast<int16_t>(right - left + 1);
  height_ = static_cast<int16_t>(bottom - top + 1);
  regionSet_ = true;
  bufRows_ = transposed_ ? width_ : height_;
  bufCols_ = transposed_ ? height_ : width_;
  // Row length in pixels, rounded up to a multiple of 32 bytes. For 311 columns: (311 + 16) * 2 =
  // 654 bytes, rounded up to 672, gives 336 pixels. The 16 spare pixels leave room for offset_,
  // which is at most 15.
  pitch_ = (((bufCols_ + kSlackPixels) * 2 + kAlignBytes - 1) / kAlignBytes * kAlignBytes) / 2;
  // The segments from the alignment of the region's first pixel on the
  // screen; the buffers place that pixel at the same alignment.
  const uintptr_t address = reinterpret_cast<uintptr_t>(ScreenRow(0));
  offset_ = static_cast<int>(address % kAlignBytes) / 2;
  // With 311 columns and an offset of 5, the head is 11 pixels, the middle 288 and the tail 12.
  // The minimum matters for a transposed region, whose buffer rows may be shorter than the head.
  head_ = offset_ == 0 ? 0 : std::min(bufCols_, (kAlignBytes / 2) - offset_);
  middle_ = (bufCols_ - head_) / (kAlignBytes / 2) * (kAlignBytes / 2);
  tail_ = bufCols_ - head_ - middle_;
  headCopier_ = CopierFor(head_);
  tailCopier_ = CopierFor(tail_);
  AllocBuffer(work_);
  AllocOutputBuffer();
  rowIndex_.assign(static_cast<size_t>(bufRows_), 0);
  columnIndex_.assign(static_cast<size_t>(bufCols_), 0);
  rowSource_.assign(static_cast<size_t>(bufRows_), nullptr);
  if (fixedCentre_) {
    centre_ = PegPoint{static_cast<int16_t>(width_ / 2), static_cast<int16_t>(height_ / 2)};
    centreValid_ = true;
  }
  applied_ = 0;
  return 0;
}

void GraphGestureBuffers::AllocBuffer(Buffer& buffer) const {
  // Zero-filled, with room to round the first row up to 32 bytes.
  buffer.storage.assign(static_cast<size_t>(bufRows_) * static_cast<size_t>(pitch_) + kAlignBytes / 2, 0);
  uint16_t* base = buffer.storage.data();
  const uintptr_t misalign = reinterpret_cast<uintptr_t>(base) % kAlignBytes;
  if (misalign != 0) base += (kAlignBytes - misalign) / 2;
  buffer.rows.resize(static_cast<size_t>(bufRows_));
  for (int r = 0; r < bufRows_; ++r) buffer.rows[static_cast<size_t>(r)] = base + static_cast<size_t>(r) * pitch_ + offset_;
}

// Allocating again zeroes the buffer and loses the captured picture, so CaptureRegion must follow.
void GraphGestureBuffers::AllocOutputBuffer() {
  if (!regionSet_) return;
  AllocBuffer(output_);
}

// Needs a buffer row inside the region; SetRegion has checked the bounds against the source. When
// transposed, a buffer row is a logical column and starts at top_.
uint16_t* GraphGestureBuffers::ScreenRow(int bufferRow) const {
  return transposed_ ? sourceRows_[static_cast<size_t>(left_ + bufferRow)] + top_
                     : sourceRows_[static_cast<size_t>(top_ + bufferRow)] + left_;
}

void GraphGestureBuffers::FreeBuffers() {
  work_ = Buffer{};
  output_ = Buffer{};
  rowIndex_.clear();
  columnIndex_.clear();
  rowSource_.clear();
  head_ = middle_ = tail_ = 0;
  headCopier_ = tailCopier_ = nullptr;
}

// Leaves the buffers and region alone. A fixed centre stays valid because SetRegion computes it,
// not the gesture.
void GraphGestureBuffers::ResetGesture() {
  state_ = 0;
  first_[0] = first_[1] = PegPoint{};
  initial_ = current_ = previous_ = 0;
  last_ = 0;
  threshold_ = kFirstThreshold;
  factor_ = 1.0f;
  applied_ = 0;
  if (!fixedCentre_) centreValid_ = false;
}

// The first event only records the start; later ones may change the factor. From a start of 200, a
// distance of 300 exceeds the threshold of 80 and gives 1.5, 310 is then ignored, and 350 gives
// 1.75.
int32_t GraphGestureBuffers::TrackPinch(const PegRect& touch, uint32_t distance) {
  const float d = static_cast<float>(distance);
  if (state_ == 0) {
    // The points ordered, moved into the region and clamped to it.
    const int w = width_, h = height_;
    const int x1 = std::clamp(std::min(touch.left, touch.right) - left_, 0, w);
    const int x2 = std::clamp(std::max(touch.left, touch.right) - left_, 0, w);
    const int y1 = std::clamp(std::min(touch.top, touch.bottom) - top_, 0, h);
    const int y2 = std::clamp(std::max(touch.top, touch.bottom) - top_, 0, h);
    first_[0] = PegPoint{static_cast<int16_t>(x1), static_cast<int16_t>(y1)};
    first_[1] = PegPoint{static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
    initial_ = current_ = previous_ = d;
    last_ = static_cast<int16_t>(distance);
    state_ = 1;
    if (!fixedCentre_) {
      centre_ = PegPoint{static_cast<int16_t>(x1 + (x2 - x1) / 2), static_cast<int16_t>(y1 + (y2 - y1) / 2)};
      centreValid_ = true;
    }
    return 0;
  }
  state_ = 2;
  current_ = d;
  const int16_t now = static_cast<int16_t>(distance);
  // Closing the fingers drops the threshold to 20 at once: going from 200 to 175 already gives
  // 0.875.
  if (now < last_) threshold_ = kLaterThreshold;
  // The change is measured from the last accepted distance, not the last event, so slow movement
  // adds up. A starting distance of 0 keeps the factor at 1 and avoids dividing by zero.
  if (std::abs(now - last_) > threshold_ && initial_ > 0) {
    factor_ = std::trunc(d / initial_ * 1000.0f) / 1000.0f;
    last_ = now;
    threshold_ = kLaterThreshold;
  }
  return 0;
}

void GraphGestureBuffers::CaptureRegion() {
  // Also guards the copiers, which are null while there are no buffers.
  if (output_.rows.empty()) return;
  for (int r = 0; r < bufRows_; ++r) {
    const uint16_t* from = ScreenRow(r);
    uint16_t* to = output_.rows[static_cast<size_t>(r)];
    headCopier_(to, from, head_);
    std::memcpy(to + head_, from + head_, static_cast<size_t>(middle_) * sizeof(uint16_t));
    tailCopier_(to + head_ + middle_, from + head_ + middle_, tail_);
  }
}

void GraphGestureBuffers::BuildTables() {
  const PegPoint c = centreValid_ ? centre_ : PegPoint{static_cast<int16_t>(width_ / 2), static_cast<int16_t>(height_ / 2)};
  // Modes 1 and 2 scale one logical axis; the buffers exchange the axes
  // when transposed.
  std::vector<uint16_t> xs, ys;
  ScaleAxis(xs, width_, c.x, factor_, mode_ != 2);
  ScaleAxis(ys, height_, c.y, factor_, mode_ != 1);
  rowIndex_ = transposed_ ? xs : ys;
  columnIndex_ = transposed_ ? ys : xs;
  for (int r = 0; r < bufRows_; ++r) {
    const uint16_t source = rowIndex_[static_cast<size_t>(r)];
    // These pointers refer to output_, so the tables must be rebuilt whenever that buffer is
    // replaced.
    rowSource_[static_cast<size_t>(r)] = source == kWhite ? nullptr : output_.rows[source];
  }
}

void GraphGestureBuffers::WriteBack() {
  for (int r = 0; r < bufRows_; ++r) {
    uint16_t* to = ScreenRow(r);
    const uint16_t* from = work_.rows[static_cast<size_t>(r)];
    headCopier_(to, from, head_);
    std::memcpy(to + head_, from + head_, static_cast<size_t>(middle_) * sizeof(uint16_t));
    tailCopier_(to + head_ + middle_, from + head_ + middle_, tail_);
  }
}

int32_t GraphGestureBuffers::ApplyZoom() {
  if (sourceRows_.empty() || !HasRegion() || output_.rows.empty()) return 1;
  if (state_ != 2) return 3;
  // An unchanged factor leaves the screen untouched, which skips the work for finger movements
  // below the threshold.
  if (factor_ == applied_) return 0;
  applied_ = factor_;
  BuildTables();
  // A shrunken image does not cover every pixel, and the loop skips the rest, so the previous
  // preview would show through. From factor 1 upwards every pixel is overwritten.
  if (factor_ < 1.0f) std::fill(work_.storage.begin(), work_.storage.end(), kWhite);
  for (int r = 0; r < bufRows_; ++r) {
    const uint16_t* from = rowSource_[static_cast<size_t>(r)];
    if (from == nullptr) continue;
    uint16_t* to = work_.rows[static_cast<size_t>(r)];
    for (int c = 0; c < bufCols_; ++c) {
      const uint16_t column = columnIndex_[static_cast<size_t>(c)];
      if (column != kWhite) to[c] = from[column];
    }
  }
  WriteBack();
  return 0;
}

int32_t GraphGestureBuffers::GetZoomFactors(double* x, double* y) const {
  if (state_ != 2) return 3;
  *x = mode_ == 2 ? 1.0 : factor_;
  *y = mode_ == 1 ? 1.0 : factor_;
  return 0;
}

int32_t GraphGestureBuffers::GetZoomCentre(PegPoint* centre) const {
  if (!centreValid_) return 3;
  *centre = centre_;
  return 0;
}

// Moves the reference point on each call: after the distance goes from 200 to 230 the first call
// returns 30 and the next returns 0.
int16_t GraphGestureBuffers::TakeDistanceChange() {
  const int16_t change = static_cast<int16_t>(std::abs(static_cast<int>(current_) - static_cast<int>(previous_)));
  previous_ = current_;
  return change;
}

void GraphGestureBuffers::SetSizes(bool landscape, int, int, const PegRect& plotArea) {
  landscape_ = landscape;
  plotArea_ = plotArea;
  // The region's coordinates for the touch points even before the screen
  // is taken as the source.
  if (!regionSet_) {
    // Lets TrackPinch place the fingers before Prepare has run; once a region is set, its own
    // coordinates are kept.
    left_ = plotArea.left;
    top_ = plotArea.top;
    width_ = static_cast<int16_t>(std::max(0, plotArea.right - plotArea.left));
    height_ = static_cast<int16_t>(std::max(0, plotArea.bottom - plotArea.top));
  }
}

bool GraphGestureBuffers::Prepare() {
  auto* screen = dynamic_cast<L16Screen*>(PegGetScreen());
  if (screen == nullptr) return false;
  uint16_t* frame = screen->FrameBuffer();
  const int w = screen->Width(), h = screen->Height();
  // A screen turned in the skin is addressed by the logical column: logical
  // (x, y) lies in memory row h - 1 - x.
  const bool rotated = platform::IsScreenRotatedInSkin();
  std::vector<uint16_t*> rows(static_cast<size_t>(h));
  for (int r = 0; r < h; ++r)
    rows[static_cast<size_t>(r)] = frame + static_cast<size_t>(rotated ? h - 1 - r : r) * static_cast<size_t>(w);
  // Both calls come before SetRegion, whose bounds check depends on them and whose region they
  // drop when something changed.
  if (SetTransposed(rotated ? 1 : 0) != 0 || SetSource(rows.data(), h, w) != 0) return false;
  const PegRect& a = plotArea_;
  if (SetRegion(a.left, a.top, a.right, a.bottom) != 0) return false;
  // Runs even when the region is unchanged, because the screen's content may differ from the last
  // gesture's.
  CaptureRegion();
  return true;
}
