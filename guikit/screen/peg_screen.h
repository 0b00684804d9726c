// The kit's abstract drawing surface: the invalid area, nested drawing
// brackets, and the clipping of every drawing call to the caller's clip
// rectangle, the invalid area and the viewports (visible pieces) of the
// top-level window the caller belongs to. The concrete surface (L16Screen)
// supplies the raw operations.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_bitmap.h"

struct PegFont;

enum : uint8_t {
  kColorFill = 0x01,
  kColorCheckerA = 0x10,
  kColorCheckerB = 0x20,
};

// Colour argument of every drawing call.
struct PegColor {
  uint16_t fore = 0x0000;
  uint16_t back = 0xFFFF;
  uint8_t flags = 0;
};

// Raster operations.
enum : uint8_t {
  kRopCopy = 0,
  kRopAnd = 1,
  kRopInvert = 2,
  kRopXorWhite = 3,
  kRopOr = 4,
  kRopRunSwapSecond = 5,  // horizontal runs only
  kRopRunSwapFirst = 6,   // horizontal runs only
};

struct PegViewport {
  PegRect rect{};
  PegViewport* next = nullptr;
};

// Status-area geometry for an LCD of width w and height h.
PegRect PegStatusAreaRect(int w, int h);
PegRect PegStatusIconCell(int w, int h);
PegRect PegStatusRightIconCell(int w, int h);
// The busy animation's frame counter (0 to 7).
int PegBusyFrame();
// Advances the busy animation by the screen's flag (host timer, idle step).
void PegStepBusyIndicator();
// Switches the busy animation on or off and shows its state.
void PegSetBusyIndicator(bool on);

// Stores colour as the ink of fill pattern index (1 to 8; any other value the
// ninth) and returns that shared 8 x 8 one-bit pattern.
PegBitmap* PegGetFillPattern(uint16_t colour, int16_t index);

class PegScreen {
 public:
  explicit PegScreen(const PegRect& rect);
  virtual ~PegScreen();
  PegScreen(const PegScreen&) = delete;
  PegScreen& operator=(const PegScreen&) = delete;

  // Raw operations of the concrete surface: no clipping.
  virtual void PutPixelRaw(int16_t x, int16_t y, uint16_t colour, uint8_t rop) = 0;
  virtual void PutPixelRaw2(int16_t x, int16_t y, uint16_t colour, uint8_t rop) = 0;
  virtual void BeginDrawToBitmap(PegThing* caller, PegBitmap* bitmap) = 0;
  virtual void BeginDraw(PegThing* caller) = 0;
  virtual void EndDrawToBitmap(PegThing* caller) = 0;
  virtual void EndDraw() = 0;
  virtual void CaptureRect(PegCapture* capture, PegRect& rect) = 0;

  // Clipped operations.
  virtual uint16_t GetPixel(PegThing* caller, int16_t x, int16_t y);
  virtual void PutPixel(PegThing* caller, int16_t x, int16_t y, uint16_t colour, uint8_t rop = kRopCopy);
  virtual uint32_t GetColorCount() { return color_count_; }
  virtual PegBitmap* CreateBitmap(uint16_t width, uint16_t height);
  virtual void DestroyBitmap(PegBitmap* bitmap);
  virtual void Line(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour,
                    int16_t width = 1, uint8_t rop = kRopCopy);
  virtual void RectangleInClip(const PegRect& frame, PegRect& clip, const PegColor& colour, int16_t frame_width,
                               uint8_t rop, int16_t pattern);
  virtual void Rectangle(PegThing* caller, const PegRect& rect, const PegColor& colour, int16_t frame_width = 1,
                         uint8_t rop = kRopCopy, int16_t pattern = 0);
  // Polygons, circles, ellipses and arcs (angles in degrees, 0 to the right,
  // counterclockwise on the screen).
  void DrawPolygon(PegThing* caller, const PegPoint* points, int16_t count, const PegColor& colour, int16_t width);
  void Polygon(PegThing* caller, PegRect& bounds, const PegPoint* points, int16_t count, uint16_t colour);
  void PolygonRaw(const PegRect& clip, const PegPoint* points, int16_t count, uint16_t colour);
  void Circle(PegThing* caller, int16_t cx, int16_t cy, int16_t radius, const PegColor& colour, int16_t width,
              uint8_t rop);
  void CircleInClip(const PegRect& clip, int16_t cx, int16_t cy, int16_t radius, const PegColor& colour,
                    int16_t width, uint8_t rop);
  void Circle(int16_t cx, int16_t cy, int16_t radius, const PegColor& colour, int16_t width, uint8_t rop);
  void Ellipse(PegThing* caller, const PegRect& rect, PegColor colour, int16_t width, uint8_t rop);
  void Arc(PegThing* caller, int16_t cx, int16_t cy, int16_t radius, float start, float end, PegColor colour,
           int16_t width, uint8_t rop, int16_t fill_pattern);
  virtual void ToggleOrientation() {}
  virtual void ClearRect(const PegRect& rect);
  virtual void DrawTitleBarBackground(PegThing* caller, const PegRect& rect);
  virtual void DrawPanelFrame(const PegRect& rect, int mode);
  virtual void DrawBarBackground(PegThing* caller, const PegRect& rect);
  virtual void DrawHighlightBar(PegThing* caller, const PegRect& rect);
  virtual void Bitmap(PegThing* caller, PegPoint where, const PegBitmap* bitmap, bool on_top, uint8_t rop);
  virtual void MoveRect(PegThing* caller, const PegRect& rect, int16_t dx, int16_t dy);
  // Bitmaps and captures.
  void TileBitmap(PegThing* caller, const PegRect& rect, const PegBitmap* bitmap);
  void TileBitmapInClip(const PegRect& rect, const PegBitmap* bitmap, const PegRect& clip);
  void DrawBitmapRecord(PegThing* caller, const PegCapture* capture, bool on_top);
  // Moves the pixels of rect so that its top-left corner lands on destination:
  // MoveRect draws on top (clipped by the clipping rule, not the viewports);
  // MoveRectInView draws the moved pixels through the viewports.
  void MoveRect(PegThing* caller, const PegRect& rect, PegPoint destination);
  void MoveRectInView(PegThing* caller, const PegRect& rect, PegPoint destination);
  // Text: the first count bytes of text (-1: all of it) in font (null: the
  // default font); a two-byte character counts two bytes. DrawText clips the
  // text's rectangle like every drawing call; DrawTextRaw draws the glyphs
  // that fall in view.
  virtual void DrawText(PegThing* caller, uint32_t point, const char* text, const PegColor& colour,
                        const PegFont* font, int16_t count = -1);
  virtual void DrawTextRaw(PegPoint where, const char* text, const PegColor& colour, const PegFont* font,
                           int16_t count, const PegRect& view);
  virtual int16_t TextHeight(const char* text, const PegFont* font);
  virtual int16_t TextWidth(const char* text, const PegFont* font, int16_t count = -1);
  virtual void PatternLineRaw(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegRect& clip,
                              const PegColor& colour, int16_t width, uint32_t pattern, uint8_t rop);
  virtual void LineRaw(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegRect& clip, const PegColor& colour,
                       int16_t width, uint8_t rop) = 0;
  virtual void BitmapRaw(PegPoint where, const PegBitmap* bitmap, const PegRect& view, uint8_t rop) = 0;
  virtual void InvertHLineRaw(int16_t x1, int16_t x2, int16_t y) = 0;
  virtual void InvertVLineRaw(int16_t y1, int16_t y2, int16_t x) = 0;
  virtual void MoveRectRaw(PegThing* caller, const PegRect& rect, int16_t dx, int16_t dy) = 0;
  virtual void HLineRaw(int16_t x1, int16_t x2, int16_t y, uint16_t colour, int16_t rows, uint8_t rop,
                        uint16_t colour2) = 0;
  virtual void VLineRaw(int16_t y1, int16_t y2, int16_t x, uint16_t colour, int16_t columns, uint8_t rop) = 0;
  virtual uint16_t GetPixelRaw(int16_t x, int16_t y) = 0;
  virtual bool WideOrthogonalLine(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                  const PegColor& colour, int16_t width, uint8_t rop);
  // The status area in the LCD's bottom-right corner (drawn by the screen,
  // outside the window tree): its panel, a state icon, the right icon and the
  // busy animation. RedrawStatusArea draws it at once in a bracket of its own.
  virtual void RedrawStatusArea();
  void DrawStatusArea(bool active);
  void StepBusyAnimation(bool animate);
  bool BusyAnimationOn() const { return busy_animation_ != 0; }
  void SetBusyAnimationOn(bool on) { busy_animation_ = on ? 1 : 0; }

  // Invalid area and clipping.
  void Invalidate(const PegRect& rect);
  bool ClipToInvalidArea(PegRect& rect, const PegRect& caller_clip) const;
  bool ClipToCaller(PegRect& rect, const PegRect& clip) const;
  void GenerateViewportList(PegThing* thing);
  void ReleaseViewports(PegThing* owner);

  // Pattern lines, dashed rectangles and inverted outlines.
  void PatternLine(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour,
                   int16_t width, uint32_t pattern, uint8_t rop);
  void PatternRectangle(PegThing* caller, PegRect rect, const PegColor& colour, int16_t width, uint32_t pattern);
  void InvertFrame(PegThing* caller, const PegRect& rect);

  // The brackets open around a modal loop, set aside while it runs: what
  // was drawn in them is presented, the loop draws as at the top level, and
  // the brackets (with their invalid area) are back once it ends.
  struct HeldBrackets {
    uint16_t nesting = 0;
    PegRect invalid{};
    int32_t invalid_count = 0;
  };
  HeldBrackets HoldBrackets();
  void RestoreBrackets(const HeldBrackets& held);

  const PegRect& InvalidRect() const { return invalid_; }
  int32_t InvalidCount() const { return invalid_count_; }
  uint16_t DrawNesting() const { return draw_nesting_; }
  bool IsDrawingToBitmap() const { return drawing_to_bitmap_ != 0; }
  // The rectangle that bounds every pixel a drawing call of caller can
  // change: the bitmap's while drawing into one, else the caller's clip
  // rectangle (the invalid area and the viewports only narrow it further).
  const PegRect& DrawingLimit(const PegThing* caller) const {
    return drawing_to_bitmap_ != 0 ? bitmap_rect_ : caller->clip;
  }
  int16_t Width() const { return width_; }
  int16_t Height() const { return height_; }
  const PegRect& ScreenRect() const { return screen_rect_; }
  size_t FreeViewportCount() const;
  uint16_t ViewportRecordCount() const { return viewport_count_; }

 protected:
  // Calls raw(piece) for each visible piece of bounds for the caller
  // (clipping rule, then the viewports of the caller's viewport owner).
  template <typename Raw>
  void ForEachPiece(PegThing* caller, PegRect bounds, Raw&& raw);
  // Calls raw(piece) for each piece of bounds inside the caller's clip
  // rectangle and the viewports of its viewport owner (the invalid area is
  // not consulted); while drawing into a bitmap the clipped bounds alone.
  template <typename Raw>
  void ForEachViewPiece(PegThing* caller, PegRect bounds, Raw&& raw);
  bool CallerMayDraw(const PegThing* caller) const {
    return caller != nullptr && (caller->IsVisible() || drawing_to_bitmap_ != 0);
  }

  PegViewport* free_head_ = nullptr;
  PegViewport* free_tail_ = nullptr;
  PegViewport* blocks_ = nullptr;
  PegRect invalid_{};
  PegRect bitmap_rect_{};
  int16_t width_ = 0;
  int16_t height_ = 0;
  uint32_t color_count_ = 0;
  uint16_t viewport_count_ = 0;
  uint16_t draw_nesting_ = 0;
  int32_t invalid_count_ = 0;
  uint32_t drawing_to_bitmap_ = 0;
  uint16_t** rows_ = nullptr;
  uint16_t** saved_rows_ = nullptr;
  int16_t bitmap_height_ = 0;
  int16_t bitmap_width_ = 0;
  PegRect screen_rect_{};
  uint32_t busy_animation_ = 0;

 private:
  bool AllocateViewportBlock();
  PegViewport* TakeViewport();
  void AddViewport(PegThing* thing, const PegRect& rect);
  void SplitViewport(PegThing* thing, const PegRect& cover, const PegRect& rect);
};

template <typename Raw>
void PegScreen::ForEachPiece(PegThing* caller, PegRect bounds, Raw&& raw) {
  if (!ClipToInvalidArea(bounds, caller->clip)) return;
  if (drawing_to_bitmap_ != 0) {
    raw(bounds);
    return;
  }
  PegThing* owner = caller;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return;
  for (PegViewport* v = owner->viewports; v != nullptr; v = v->next) {
    if (v->rect.ContainsRect(bounds)) {
      raw(bounds);
      return;
    }
    if (v->rect.Overlaps(bounds)) raw(bounds & v->rect);
  }
}

template <typename Raw>
void PegScreen::ForEachViewPiece(PegThing* caller, PegRect bounds, Raw&& raw) {
  if (!bounds.Overlaps(caller->clip)) return;
  bounds = bounds & caller->clip;
  if (drawing_to_bitmap_ != 0) {
    raw(bounds);
    return;
  }
  PegThing* owner = caller;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return;
  for (PegViewport* v = owner->viewports; v != nullptr; v = v->next) {
    if (v->rect.Overlaps(bounds)) raw(bounds & v->rect);
  }
}
