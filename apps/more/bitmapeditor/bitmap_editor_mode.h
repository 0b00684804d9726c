// The bitmap editor's drawing modes. BitmapEditorMode is their base and
// implements the two-point placement of the line and shape modes: the first
// tap places both points, the second tap the second point, both points can
// then be dragged by their handles, and the shape is drawn into the view's
// preview until a tap elsewhere, a mode change or the end of the editor
// commits it to the picture. A mode's kind is its command id.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "framework/canvas/tz_window_modes.h"

// The key codes the modes answer beside '+' and '-'.
enum : int32_t {
  kBitmapCodeUndo = 8,  // also deletes a floating selection
  kBitmapCodeDelete = 600,
  kBitmapCodeUp = 606,
  kBitmapCodeDown = 607,
  kBitmapCodeLeft = 608,
  kBitmapCodeRight = 609,
};

class BitmapEditorMode : public TZWMode {
 public:
  explicit BitmapEditorMode(BitmapEditorWindow* view);
  BitmapEditorMode(const BitmapEditorMode& other) = default;
  // Commits a pending two-point shape.
  ~BitmapEditorMode() override;

  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  // The view's split of key codes into characters and keys is not the
  // modes': both come to HandleCode.
  int32_t OnKey(TZEvent* event) override { return HandleCode(event); }
  int32_t OnChar(TZEvent* event) override { return HandleCode(event); }

  // '+' and '-' zoom; the cursor keys scroll the view; code 8 ends the
  // pending shape and queues the framework's Undo/Redo. 1 when handled.
  virtual int32_t HandleCode(TZEvent* event);
  virtual void EndAction();
  virtual void Refresh();
  virtual void DrawShape(int32_t target, bool invalidate);
  virtual PegRect Bounds();
  // The event's point plus the client's top-left corner (the Pan mode's
  // screen coordinates), or divided by the zoom factor (picture
  // coordinates), stored in P1 when grab-first is set, else in P2.
  virtual QVPoint SetPointScreen(TZEvent* event);
  virtual QVPoint SetPoint(TZEvent* event);
  virtual PegColor Colours();
  virtual int32_t LineWidth();
  virtual int32_t Pattern();
  uint16_t ColourId();
  uint8_t RasterOp();
  bool HandlesFlag() const { return handles != 0; }

  BitmapEditorWindow* View() const { return view_; }

  QVPoint p1;
  QVPoint p2;
  int32_t placed = 0;  // how many of the two points are placed
  int32_t target = 1;  // 1: the last DrawShape drew into the preview
  uint8_t handles = 0;
  uint8_t dragging = 0;
  uint8_t grabFirst = 0;

 protected:
  // The point of an event in picture coordinates, stored nowhere.
  QVPoint PicturePoint(const TZEvent* event) const;
  void Capture();
  void Release();
  // Commits a shape of two placed points into the picture.
  void CommitShape();

 private:
  BitmapEditorWindow* view_;
};

class BitmapEditorPencilMode : public BitmapEditorMode {
 public:
  // The flag is kept and not used.
  BitmapEditorPencilMode(BitmapEditorWindow* view, uint8_t flag);
  int32_t Kind() override { return kBitmapModePencil; }
  TZWMode* Clone() override { return new BitmapEditorPencilMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void EndAction() override {}

  uint8_t drawOnDrag = 1;
  uint8_t flag = 0;
};

class BitmapEditorEraserMode : public BitmapEditorPencilMode {
 public:
  explicit BitmapEditorEraserMode(BitmapEditorWindow* view) : BitmapEditorPencilMode(view, 0) {}
  int32_t Kind() override { return kBitmapModeEraser; }
  TZWMode* Clone() override { return new BitmapEditorEraserMode(*this); }
  PegColor Colours() override;
  int32_t LineWidth() override;
  int32_t Pattern() override { return 0; }
};

class BitmapEditorLineMode : public BitmapEditorMode {
 public:
  using BitmapEditorMode::BitmapEditorMode;
  ~BitmapEditorLineMode() override;
  int32_t Kind() override { return kBitmapModeLine; }
  TZWMode* Clone() override { return new BitmapEditorLineMode(*this); }
  void DrawFeedback() override;
};

class BitmapEditorVectorMode : public BitmapEditorLineMode {
 public:
  using BitmapEditorLineMode::BitmapEditorLineMode;
  ~BitmapEditorVectorMode() override;
  int32_t Kind() override { return kBitmapModeVector; }
  TZWMode* Clone() override { return new BitmapEditorVectorMode(*this); }
  void DrawFeedback() override;
};

// Keeps the moving end horizontal, vertical or diagonal to the fixed end.
class BitmapEditorHVLineMode : public BitmapEditorLineMode {
 public:
  using BitmapEditorLineMode::BitmapEditorLineMode;
  int32_t Kind() override { return kBitmapModeHVLine; }
  TZWMode* Clone() override { return new BitmapEditorHVLineMode(*this); }
  QVPoint SetPoint(TZEvent* event) override;
};

// Drags the view inside its parent; draws nothing.
class BitmapEditorPanMode : public BitmapEditorMode {
 public:
  using BitmapEditorMode::BitmapEditorMode;
  int32_t Kind() override { return kBitmapModePan; }
  TZWMode* Clone() override { return new BitmapEditorPanMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;

  PegRect start{};
};

// A rectangle between the two points: the fill pattern inside the line
// width when the fill flag is set, the outline in the pen colour.
class BitmapEditorRectMode : public BitmapEditorMode {
 public:
  using BitmapEditorMode::BitmapEditorMode;
  ~BitmapEditorRectMode() override;
  int32_t Kind() override { return kBitmapModeRectangle; }
  TZWMode* Clone() override { return new BitmapEditorRectMode(*this); }
  void DrawFeedback() override;
};

// Keeps the moving corner on a square with the fixed one.
class BitmapEditorSquareMode : public BitmapEditorRectMode {
 public:
  using BitmapEditorRectMode::BitmapEditorRectMode;
  int32_t Kind() override { return kBitmapModeSquare; }
  TZWMode* Clone() override { return new BitmapEditorSquareMode(*this); }
  QVPoint SetPoint(TZEvent* event) override;
};

// The ellipse inscribed in the points' rectangle, made an odd number of
// rows high.
class BitmapEditorEllipseMode : public BitmapEditorRectMode {
 public:
  using BitmapEditorRectMode::BitmapEditorRectMode;
  ~BitmapEditorEllipseMode() override;
  int32_t Kind() override { return kBitmapModeEllipse; }
  TZWMode* Clone() override { return new BitmapEditorEllipseMode(*this); }
  void DrawFeedback() override;
  PegRect Bounds() override;
};

// The circle around P1 through the far corner of the points' rectangle
// (both counted inclusively).
class BitmapEditorCircleMode : public BitmapEditorRectMode {
 public:
  using BitmapEditorRectMode::BitmapEditorRectMode;
  ~BitmapEditorCircleMode() override;
  int32_t Kind() override { return kBitmapModeCircle; }
  TZWMode* Clone() override { return new BitmapEditorCircleMode(*this); }
  void DrawFeedback() override;
  PegRect Bounds() override;
  int32_t Radius() const;
};

// A polygon of tapped vertices: a tap on the first vertex of two or more
// closes it into the picture; a vertex's 13 x 13 square grabs it.
class BitmapEditorPolyLineMode : public BitmapEditorMode {
 public:
  using BitmapEditorMode::BitmapEditorMode;
  ~BitmapEditorPolyLineMode() override;
  int32_t Kind() override { return kBitmapModePolygon; }
  TZWMode* Clone() override { return new BitmapEditorPolyLineMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void DrawFeedback() override;
  void DrawShape(int32_t target, bool invalidate) override;
  void EndAction() override;
  PegRect Bounds() override;

  std::vector<QVPoint> vertices;
  int32_t grabbed = -1;

 private:
  void Close();
};

// Text typed into the common input pop-up, shown in a dotted frame, dragged
// into place and drawn into the picture when the action ends.
class BitmapEditorTextMode : public BitmapEditorRectMode {
 public:
  // Starts with the picture copied into the preview.
  explicit BitmapEditorTextMode(BitmapEditorWindow* view);
  BitmapEditorTextMode(const BitmapEditorTextMode&) = default;
  // A pending text is drawn into the picture.
  ~BitmapEditorTextMode() override;
  int32_t Kind() override { return kBitmapModeText; }
  TZWMode* Clone() override { return new BitmapEditorTextMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void DrawFeedback() override;
  void EndAction() override;
  PegRect Bounds() override;

  // Places the text with P1 (the first pixel of its box grown by 3 around
  // it) at the point: what an entry in the pop-up does.
  void Place(const char* text, const QVPoint& point);
  bool HasText() const { return text.ByteLength() != 0; }

  PegRect textRect{};
  QVString text;
};

// At most this many characters are placed; the pop-up's buffer holds them.
constexpr uint16_t kBitmapTextLimit = 39;
constexpr uint32_t kBitmapMessageInputText = 893;

// The square constraint: the moving point m on the diagonal of the fixed
// corner f by the shorter of its distances.
QVPoint ConstrainSquare(const QVPoint& f, const QVPoint& m);
// trunc(sqrt(w^2 + h^2)) on the calculator's decimal numbers.
int32_t CircleRadius(int32_t w, int32_t h);

// The constrained moving point of the horizontal/vertical line for the
// fixed end f and the pen at m.
QVPoint ConstrainHVLine(const QVPoint& f, const QVPoint& m);

// A new mode of the kind for the ids 2252 to 2264 that exist so far; every
// other id gives a Pencil mode.
BitmapEditorMode* NewBitmapEditorMode(BitmapEditorWindow* view, int32_t id);
