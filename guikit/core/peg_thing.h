// The base of every object the calculator shows: the window tree (parent,
// ordered children), the outer, client and clip rectangles, colours, type
// code, style, status, id and signal mask, the base message handler and the
// base draw operation.
#pragma once

#include <cstdint>

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_rect.h"

struct PegColor;
struct PegFont;
struct PegBitmap;
struct PegViewport;

// Status bits.
enum : uint16_t {
  kStatusVisible = 0x0001,
  kStatusCurrent = 0x0002,
  kStatusSelectable = 0x0004,
  kStatusSizeable = 0x0008,
  kStatusMovable = 0x0010,
  kStatusNonClient = 0x0020,
  kStatusAcceptsFocus = 0x0040,
  kStatusKeepsFocus = 0x0080,
  kStatusContinuousScroll = 0x0100,
  kStatusWindowMark = 0x0200,
  kStatusHasCapture = 0x0400,
  kStatusPressKeepsFocus = 0x1000,
  kStatusPopup = 0x2000,
  kStatusStaysInFront = 0x4000,
  kStatusViewportOwner = 0x8000,
};

// Frame styles (style & 31).
enum : uint16_t {
  kFramePlain = 1,
  kFrameThin = 2,
  kFrameRaised = 4,
  kFrameRecessed = 8,
  kFrameThick = 16,
  kFrameMask = 31,
};

// Type codes set by the kit.
enum : uint8_t {
  kTypeThing = 1,
  kTypeHScroll = 6,
  kTypeVScroll = 7,
  kTypeFirstWindow = 150,
  kTypeWindow = 150,
  kTypeDialog = 151,
  kTypeMessageWindow = 155,
  kTypeDecoratedWindow = 156,
  kTypeComboBox = 164,
  kTypeMainFrame = 200,
};

class PegThing {
 public:
  PegThing(const PegRect& rect, uint16_t id, uint16_t style);
  PegThing(uint16_t id, uint16_t style);
  virtual ~PegThing();
  PegThing(const PegThing&) = delete;
  PegThing& operator=(const PegThing&) = delete;

  // The one message handler; the low 16 bits of the result matter.
  virtual int32_t HandleMessage(const PegMessage& message);
  virtual void Draw();
  virtual void AddChild(PegThing* child, bool redraw = true);
  virtual void AddChildToEnd(PegThing* child, bool redraw = true);
  virtual void OnDescendantRemoved(PegThing* thing);
  virtual PegThing* RemoveChild(PegThing* child, bool redraw = true);
  virtual void CenterChild(PegThing* child);
  virtual void DrawChildren();
  virtual void Resize(const PegRect& rect);
  virtual PegThing* FindChildById(uint16_t id, bool recursive = true);
  virtual void AddStatus(uint16_t bits) { status |= bits; }
  virtual void RemoveStatus(uint16_t bits) { status &= static_cast<uint16_t>(~bits); }
  virtual void SetStyle(uint16_t value) { style = value; }
  virtual uint16_t GetStyle() { return style; }
  virtual void UpdateClientRect();
  // Pushes signal `signal` to the parent; the queued record (or null).
  virtual PegMessage* SendSignal(uint8_t signal);
  // Moves only the rectangles (the clip with them); children follow. A
  // shown thing that moves among its siblings needs Relocate instead.
  virtual void Shift(int16_t dx, int16_t dy);
  virtual void SetTextShadow(int32_t on) { text_shadow = on; }
  virtual void SetTextShadowMode(int32_t mode) { text_shadow_mode = mode; }
  virtual int32_t GetTextShadow() { return text_shadow; }
  virtual int32_t GetTextShadowMode() { return text_shadow_mode; }
  virtual void SetTextShadowColor(uint16_t colour) { text_shadow_color = colour; }
  virtual uint16_t GetTextShadowColor() { return text_shadow_color; }
  virtual int RedirectsFocus() { return 0; }
  virtual PegThing* GetFocusTarget() { return nullptr; }
  virtual void SetFocusTarget(PegThing*) {}
  virtual void PasteText(PegThing* target, const char* text);

  // Moves the thing as a resize to the same size: a shown thing's clip and
  // screen viewports follow it, and both places are marked for drawing.
  void Relocate(int16_t dx, int16_t dy);

  // Tree.
  void Destroy(PegThing* thing);
  void Destroy(PegThing* thing, bool redraw);
  void DetachChild(PegThing* thing);
  PegThing* LastChild() const;
  bool IsAncestorOf(const PegThing* thing) const;
  bool ContainsThing(const PegThing* thing) const;
  PegThing* FindSelfOrChildOfType(uint8_t code);
  PegThing* FindNearbyOfType(uint8_t code);
  bool HasAncestorOfType(uint8_t code) const;
  bool IsCovered() const;
  PegThing* FocusableChildBelow(int16_t y) const;
  PegThing* FocusableChildEndingBelow(int16_t y) const;
  PegThing* FocusableChildAbove(int16_t y) const;
  void SendToChildren(const PegMessage& message);
  void UpdateChildClipRects();

  // Geometry.
  int32_t SendResizeMessage(const PegRect& rect);
  void MoveCentreTo(PegPoint point, uint8_t axes, bool keep_in_parent);
  void CentreOnRect(const PegRect& rect, uint8_t axes, bool keep_in_parent);
  int ScrollChildIntoView(PegThing* child, const PegRect& area, bool to_edge);
  void ClientPointFromMessage(PegPoint& out, const PegMessage& message) const;

  // Colours and signals.
  void SetColor(uint8_t index, uint16_t colour);
  uint16_t GetColor(uint8_t index) const;
  int CheckSendSignal(uint8_t signal);

  // Focus and pointer (forwarded to the presentation manager).
  void CapturePointer();
  void ReleasePointer();
  void SetPointerOwner();
  bool IsPointerOwner() const;

  // Drawing.
  void PostRedraw();
  void Invalidate();  // adds the clip rectangle to the screen's invalid area
  void DrawText(uint32_t point, const char* text, const PegColor& colour, const PegFont* font, int16_t count);
  void DrawTextInClient(int16_t x, int16_t y, const char* text, const PegColor& colour, const PegFont* font,
                        int16_t count, int32_t shadow, int32_t shadow_mode);
  void DrawRectInClient(PegRect rect, const PegColor& colour, int16_t width);
  void DrawLineInClient(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour, int16_t width,
                        uint8_t flags);
  // A circle about (x, y) in client coordinates.
  void DrawCircleInClient(int16_t x, int16_t y, int16_t radius, const PegColor& colour, int16_t width, uint8_t flags);
  void InvalidateClientArea(PegRect rect);
  void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour, int16_t width, uint8_t rop = 0);
  void Bitmap(PegPoint where, const PegBitmap* bitmap, bool on_top = false, uint8_t rop = 0);
  void ClearClient();
  void DrawStandardFrame(uint16_t fill_colour);

  // Delivered text.
  int PasteDeliverText(PegThing* target);

  bool IsVisible() const { return (status & kStatusVisible) != 0; }
  bool IsCurrent() const { return (status & kStatusCurrent) != 0; }
  bool IsWindow() const { return type_code >= kTypeFirstWindow; }

  // Fields, in the order the kit keeps them.
  uint16_t colors[4] = {0xFFFF, 0x0000, 0x5ACB, 0xFFFF};
  PegRect outer{};
  PegRect client{};
  PegRect clip{};
  uint8_t type_code = kTypeThing;
  uint16_t style = 0;
  uint16_t id = 0;
  uint16_t status = kStatusAcceptsFocus | kStatusSelectable;
  uint16_t signal_mask = 0;
  PegThing* parent = nullptr;
  PegThing* first_child = nullptr;
  PegThing* next = nullptr;
  PegThing* prev = nullptr;
  int32_t text_shadow = 1;
  int32_t text_shadow_mode = 1;
  uint16_t text_shadow_color = 0xE71C;
  PegViewport* viewports = nullptr;

 protected:
  // Frame inset of the style: 1 for thin, raised and recessed, 5 for thick.
  static int FrameInset(uint16_t style);
  // clip = outer cut to the parent's clip and, unless non-client, its client.
  void RecomputeClip();

 private:
  void LinkAfter(PegThing* child, PegThing* after);
  void Unlink(PegThing* child);
  void ShowAdded(PegThing* child, bool redraw, bool all_children);
};

// Stores the text (padded to 4 bytes, item type 5) as the item "Deliver" of
// folder "@APLWORK"; 0, 104 (empty text or other failure) or 4 (memory full).
int PegSetDeliverText(const char* text);
