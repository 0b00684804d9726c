// GraphBitmapWindow: the kit window inside a graph window that owns the
// off-screen graph layers and composes them on the LCD under the optional
// background picture. Layers are 16-bit RGB565 bitmaps of (LCD width - 9) ×
// (LCD height - 127) pixels, white (0xFFFF) where nothing is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/controls/qv_drop_down_button.h"
#include "guikit/core/peg_window.h"

struct PegBitmap;
class GraphWindow;

class GraphBitmapWindow : public PegWindow {
 public:
  // The layers by name; the engine's draw targets 0 to 7 pick layers 0 to 7.
  enum Layer : int {
    kLayer0, kLayer1, kLayer2, kLayer3, kLayer4, kLayer5, kLayer6, kLayer7,
    kLayerE, kLayerBlink, kWork1, kWork2, kWork3, kWork4, kLayerCount
  };
  // The shown flags of the optional layers, in their order.
  enum Shown : int { kShown7, kShown1, kShown2, kShown6, kShownE, kShownBlink, kShownCount };

  // The point pool holds 307,200 bytes for the portrait plot's 311 columns
  // and as much more as a wider plot has columns, so the same number of
  // curves (about 30) is recorded whatever the orientation.
  static constexpr uint32_t kPointPoolBytes = 307200;
  static constexpr uint32_t kPointPoolColumns = 311;
  static uint32_t PointPoolBytesFor(int width);

  // full 1: the complete layer set; 0: layer 0 and the strips only.
  GraphBitmapWindow(const PegRect& rect, uint32_t full);
  ~GraphBitmapWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  // Makes the layers, the strips and (full) the point pool; false, with
  // nothing kept, when one of them cannot be made.
  bool AllocateLayers();
  void ReleaseLayers();
  // New layers of the screen's size, and a ReDraw (3014) posted.
  bool RebuildLayers();
  bool HasLayers() const { return layers_[kLayer0] != nullptr; }
  // The composition without children, drag offset or white fill.
  void RedrawLayers();
  // Echoes one pixel at (x, y) of the window onto the screen.
  void PutPixelOnScreen(int32_t x, int32_t y, uint16_t colour);
  // Every layer white, the point pool empty and, unless the window is
  // drawing, the result marks gone (not before the first layout).
  void ClearAllLayers();
  // One layer white.
  void ClearLayer(int layer);
  // Moves the layers 24 pixels left (609) or right (any other key).
  void ScrollLayers(uint16_t arrowKey);

  // The G-Controller arrows follow setup byte 23: made (once) when it is 1,
  // removed otherwise.
  void UpdateScrollArrows();
  void DrawScrollArrows();
  // The arrow of a cursor key (606 up ... 609 right), or null.
  PegThing* Arrow(uint16_t key) const { return key >= 606 && key <= 609 ? arrows_[key - 606] : nullptr; }
  // Where that arrow stands for the window's rectangle.
  PegRect ArrowRect(uint16_t key) const;

  // The accessors that hand out a layer or the pool end their state as made.
  PegBitmap* LayerBitmap(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return nullptr;
    untouched_ &= ~(1u << layer);
    return layers_[layer];
  }
  // The bitmap a draw target writes into (layer 6 for target 3 while the
  // current point's command is 3230 or 3231).
  PegBitmap* TargetBitmap(uint32_t drawTarget) const;
  uint8_t* LayerBytes(int layer) const;
  bool IsShown(Shown which) const { return shown_[which] != 0; }
  void SetShown(Shown which, bool on) { shown_[which] = on ? 1 : 0; }
  void ClearShown();
  // The background picture (owned; null to drop it).
  void SetPicture(PegBitmap* picture);
  PegBitmap* Picture() const { return picture_; }
  bool IsFull() const { return full_ != 0; }
  uint32_t PoolCount() const { return poolCount_; }
  // Set when a shaded inequality was drawn.
  bool ShadingPresent() const { return shadingPresent_ != 0; }
  void SetShadingPresent(bool on) { shadingPresent_ = on ? 1 : 0; }
  bool HasPointPool() const { return !pointPool_.empty(); }
  uint32_t PointPoolBytes() const { return static_cast<uint32_t>(pointPool_.size()); }
  // The size of layer 0 (0 x 0 without layers).
  PegPoint LayerSize() const {
    const PegBitmap* b = layers_[kLayer0];
    return b != nullptr ? PegPoint{static_cast<int16_t>(b->width), static_cast<int16_t>(b->height)} : PegPoint{0, 0};
  }
  uint8_t* PointPool() {
    untouched_ &= ~kUntouchedPool;
    return pointPool_.empty() ? nullptr : pointPool_.data();
  }
  // Set while a redraw of the window waits (the blink overlay shown over it).
  bool PendingRedraw() const { return pending_ != 0; }
  void SetPendingRedraw(bool on) { pending_ = on ? 1 : 0; }
  // Set once a result mark is kept.
  bool MarksPresent() const { return marksPresent_ != 0; }
  void SetMarksPresent(bool on) { marksPresent_ = on ? 1 : 0; }

 private:
  GraphWindow* Owner() const;
  // The layers' origin on the screen: full height at top + 1, else top + 1 - D.
  PegPoint LayerOrigin() const;
  void Compose(bool redrawOnly);

  uint32_t full_ = 0;
  PegBitmap* layers_[kLayerCount] = {};
  PegBitmap* picture_ = nullptr;
  PegBitmap* leftStrip_ = nullptr;
  PegBitmap* rightStrip_ = nullptr;
  PegBitmap* topStrip_ = nullptr;
  std::vector<uint8_t> pointPool_;
  // A bit for each layer (by index) and the pool (kUntouchedPool) that is
  // white or empty as it was made: nothing has been handed a pointer into
  // it since, so nothing wrote there. A bit is set only when its layer is
  // made, never again after a clear, as a pointer handed out before the
  // clear may still be used after it.
  static constexpr uint32_t kUntouchedPool = 1u << kLayerCount;
  mutable uint32_t untouched_ = 0;
  uint8_t pending_ = 0;
  uint8_t marksPresent_ = 0;
  uint32_t pendingRect_[4] = {};
  uint32_t poolCount_ = 0;
  uint8_t shown_[kShownCount] = {};
  uint8_t shadingPresent_ = 0;
  PegThing* arrows_[4] = {};  // up, down, left, right
  QVDropDownItem arrowStates_[4][3] = {};  // normal and pressed picture, end
};

// The rows between a half-height window's top and the layers' middle: 108
// in portrait, 56 in landscape.
int32_t GraphLayerRowOffset();
