// The bitmap editor's view: a drawing canvas as large as the picture times
// the zoom factor (1, 2 or 4), which the module scrolls. It draws the picture
// (or the preview while a shape is being placed), maps between screen and
// picture coordinates, keeps the drawing settings (pen colour, fill, line
// width, raster operation), hands pointer and key input to the current
// drawing mode and offers the primitives the modes draw with. Every
// primitive draws into the preview when it holds pixels, else into the
// picture; points and sizes are in picture coordinates.
#pragma once

#include <cstdint>

#include "framework/clipboard/qv_bitmap.h"
#include "framework/canvas/tz_window_modes.h"
#include "guikit/screen/peg_screen.h"

struct BitmapEditorOptions;
class BitmapEditorMode;

// Command ids of the drawing modes (also the modes' kinds) and settings.
enum : uint16_t {
  kBitmapModeSelect = 2252,
  kBitmapModePan = 2253,
  kBitmapModePencil = 2254,
  kBitmapModeEraser = 2255,
  kBitmapModeLine = 2256,
  kBitmapModeVector = 2257,
  kBitmapModeHVLine = 2258,
  kBitmapModePolygon = 2259,
  kBitmapModeText = 2260,
  kBitmapModeRectangle = 2261,
  kBitmapModeSquare = 2262,
  kBitmapModeEllipse = 2263,
  kBitmapModeCircle = 2264,
  kBitmapLineWidthButton = 2266,
  kBitmapLineWidth1 = 2267,
  kBitmapLineWidth4 = 2270,
  kBitmapColourButton = 2271,
  kBitmapColourWhite = 2272,
  kBitmapColourBlack = 2273,
  kBitmapFillButton = 2274,
  kBitmapFillWhite = 2275,
  kBitmapFillBlack = 2276,
  kBitmapFillOutline = 2284,
  kBitmapZoomIn = 2299,
  kBitmapZoomOut = 2300,
};

constexpr uint16_t kBitmapBlack = 0x0000;
constexpr uint16_t kBitmapWhite = 0xFFFF;
// The editor's raster operations: replace, and OR (black ink added, white
// pixels of a source leave the picture unchanged).
constexpr uint8_t kBitmapRopReplace = 0;
constexpr uint8_t kBitmapRopOr = 4;

// A white 1-bit bitmap of the size (each side at least 1); false when there
// is no room.
bool CreateWhitePicture(QVBitmap& bitmap, int32_t width, int32_t height);

// Fill pattern index mod 10 as a kit 8 x 8 one-bit record (black ink).
const PegBitmap* GetFillPattern(int32_t index);

class BitmapEditorWindow : public TZWindowWithPMode {
 public:
  BitmapEditorWindow(const PegRect& rect, QVBitmap* picture, BitmapEditorOptions* options);
  ~BitmapEditorWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  // ---- coordinates ----
  QVPoint ScreenToPicture(const QVPoint& screen) const;
  QVPoint PictureToScreen(const QVPoint& point) const;
  void InvalidatePictureRect(const PegRect& rect);

  // ---- zoom and view position ----
  void SetZoomLevel(int32_t level);
  void ZoomIn();
  void ZoomOut();
  void Relayout();
  void ScrollToPoint(const QVPoint& point);
  void ScrollIntoView(const PegRect& rect);
  void ScrollStep(int32_t dx, int32_t dy);
  int32_t ZoomFactor() const { return zoomFactor_; }
  int32_t ZoomLevel() const { return zoomLevel_; }

  // ---- settings ----
  void SetColourById(uint16_t id);
  uint16_t ColourId() const;
  void SetLineWidthById(uint16_t id);
  uint16_t LineWidthId() const;
  void SetFillById(uint16_t id);
  uint16_t FillId() const;
  uint8_t EffectiveRasterOp() const;
  PegColor Colours() const;
  uint16_t Colour() const { return colour_; }
  uint16_t PenWidth() const { return lineWidth_; }
  uint16_t Pattern() const { return pattern_; }
  uint8_t RasterOp() const { return rasterOp_; }
  void SetRasterOp(uint8_t op) { rasterOp_ = op; }
  uint8_t ReservedFlag() const { return reserved_; }

  // ---- preview, modes and redraws ----
  QVBitmap* Picture() const { return picture_; }
  QVBitmap& Preview() { return preview_; }
  void CopyPictureToPreview();
  void FreePreview();
  void CommitPreview();
  void MakeUndoRecord();
  // The floating selection of the Select mode (null in the other modes).
  QVBitmapSelection* CurrentSelection();
  int32_t CurrentModeId();
  BitmapEditorMode* CurrentMode();
  void EndModeEdit();
  void SetModeById(int32_t id);
  void RedrawNow();
  void RequestRedraw();
  void ClearAll();
  void SelectAll();

  // ---- primitives ----
  // Drawing into the picture, or into the preview when toPreview is set and
  // the preview holds pixels (made a fresh copy of the picture first).
  void BeginDrawTo(bool toPreview);
  void EndDrawTo(bool toPreview);
  void DrawDot(const QVPoint& point, uint16_t colour, int32_t width);
  void DrawLine(const QVPoint& p1, const QVPoint& p2, const PegColor& colours, int32_t width);
  void DrawVector(const QVPoint& p1, const QVPoint& p2, const PegColor& colours, int32_t width);
  void DrawHandle(const QVPoint& point, int32_t radius);
  void DrawPolygon(const QVPoint* points, int32_t count, const PegColor& colours, int32_t width);
  void FillRectPattern(const QVPoint& corner1, const QVPoint& corner2, int32_t pattern, int32_t width);
  void ClearRect(const PegRect& rect);
  // The kit's outline, ellipse and circle with the colour record, in the
  // line width and EffectiveRasterOp (the shapes' outlines and fills).
  void DrawRectangle(const PegRect& rect, const PegColor& colours, int32_t width);
  void DrawEllipse(const PegRect& rect, const PegColor& colours, int32_t width);
  void DrawCircle(const QVPoint& centre, int32_t radius, const PegColor& colours, int32_t width);
  // A dotted frame (dash pattern 0x55555555) in black along the rectangle.
  void DrawDottedFrame(const PegRect& rect);
  // The one-bit record with its top-left corner at the point, with the
  // raster operation: replace makes its area white first, OR draws its black
  // pixels only.
  void DrawRecord(const QVPoint& point, const PegBitmap* record, uint8_t rasterOp);
  // Text in the kit's default font at the point, in the colour on a
  // transparent background.
  void DrawTextAt(const QVPoint& point, const char* text, uint16_t colour);
  // The record drawn at point with every pixel a factor x factor block; only
  // the blocks inside the view's clip rectangle are built.
  void DrawZoomed(const QVPoint& point, const PegBitmap* record);

 private:
  // The bitmap the primitives draw into, null without pixels.
  QVBitmap* Target();
  // Runs draw between drawing into the target, with the view's clip set to
  // the whole target; the view's clip is restored afterwards.
  template <typename Fn>
  void IntoTarget(Fn&& draw);

  QVBitmap* picture_ = nullptr;
  QVBitmap preview_;
  uint16_t colour_ = kBitmapBlack;
  uint16_t fillColour_ = kBitmapWhite;
  uint8_t fillFlag_ = 1;
  uint16_t lineWidth_ = 1;
  uint16_t pattern_ = 0;
  uint8_t rasterOp_ = kBitmapRopReplace;
  int32_t zoomFactor_ = 1;
  int32_t zoomLevel_ = 1;
  uint8_t reserved_ = 0;
  int32_t resizeNesting_ = 0;
};

// The vector strokes' ends: p2 plus (trunc(cos(a) L), trunc(sin(a) L)) for
// a = 225 - t and 135 - t, t the angle of (p2 - p1) with y upwards, in
// degrees, L = width + 7, computed on the calculator's decimal numbers.
void VectorHeadPoints(const QVPoint& p1, const QVPoint& p2, int32_t width, QVPoint& first, QVPoint& second);
