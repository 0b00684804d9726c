// The kit's container window: a frame drawn by style, optional scroll bars
// with automatic or fixed modes, scrolling of its children with a blit of the
// screen contents, moving and resizing by pointer with an inverted tracking
// frame, the choice of a default focus child, and modal execution.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"

class PegVScroll;
class PegHScroll;
class PegModalOwner;

struct PegScrollInfo {
  int16_t minimum = 0;
  int16_t maximum = 0;
  int16_t current = 0;
  int16_t step = 0;
  int16_t visible = 0;
};

// Scroll mode bits.
enum : uint8_t {
  kScrollVAlways = 0x01,
  kScrollVAuto = 0x02,
  kScrollHAlways = 0x04,
  kScrollHAuto = 0x08,
  kScrollContinuous = 0x80,
};

// Width of a window's own scroll bar.
constexpr int kScrollBarWidth = 25;

// True for the click signals of the standard buttons (OK, Cancel, Yes,
// No, ...) with which a window closes itself.
bool IsClosingButtonSignal(uint16_t type);

// Scrolls the nearest window above the thing that scrolls (a form's page may
// sit in a scrolling area) to show the rectangle: a focused control the user
// scrolled away comes back into view with the keys it is given.
void PegScrollAreaToShow(PegThing* thing, const PegRect& rect);

class PegWindow : public PegThing {
 public:
  PegWindow(const PegRect& rect, uint16_t style);
  explicit PegWindow(uint16_t style);
  ~PegWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void AddChild(PegThing* child, bool redraw = true) override;
  void Resize(const PegRect& rect) override;
  void UpdateClientRect() override;
  PegThing* GetFocusTarget() override;

  virtual uint16_t ExecuteModal(bool flush_first, bool destroy_when_done);
  virtual uint16_t Execute();
  virtual void SetScrollMode(uint8_t mode);
  virtual uint8_t GetScrollMode() { return scroll_mode_; }
  virtual void GetVScrollInfo(PegScrollInfo& info);
  virtual void GetHScrollInfo(PegScrollInfo& info);
  virtual void DrawFrame(bool fill);
  virtual void FocusDefaultChild();
  virtual int32_t DispatchModalMessage(const PegMessage& message);
  // While this window's modal loop runs: whether the loop routes a pointer
  // press at the packed point (it drops the others). Here: a point in the
  // window, or any point while a pointer capture is active.
  virtual bool TakesModalPointerAt(uint32_t point);
  virtual uint8_t GetResizeEdge(uint32_t point);
  virtual void Scroll(int16_t dx, int16_t dy, bool redraw);

  // Adds up to three standard buttons chosen by style and flag bits along the
  // client bottom (in guikit/widgets/buttons/standard_buttons.cpp).
  void AddStandardButtons(uint16_t style, uint16_t flags);
  int CheckAutoScroll();
  // Content that fits its view but was left scrolled up with no bar to bring
  // it back (rows taken away after the bar went) is shown from its top.
  void ShowFittingContentFromTop();
  void ScrollIntoView(const PegRect& rect);
  void ScrollRectIntoView(const PegRect& rect, uint8_t axes);
  PegRect ChildrenBounds() const;
  void PostRedraw();

  PegVScroll* VScrollBar() const { return vscroll_; }
  PegHScroll* HScrollBar() const { return hscroll_; }
  bool IsModal() const { return modal_ != 0; }

 protected:
  PegVScroll* vscroll_ = nullptr;
  PegHScroll* hscroll_ = nullptr;
  uint32_t modal_ = 0;
  uint32_t tracking_shown_ = 0;
  uint8_t scroll_mode_ = 0;
  uint8_t pointer_mode_ = 0;
  uint32_t start_point_ = 0;
  uint32_t current_point_ = 0;

 private:
  void ScrollContents(int16_t dx, int16_t dy, bool redraw);
  void FillScrollCorner();
  PegRect TrackingRect(uint32_t point) const;
  void DrawTrackingFrame();
  void FinishMoveResize(uint32_t point);
  void RemoveHBar(bool redraw);
  void RemoveVBar(bool redraw);
  bool AddHBar(bool redraw, bool leave_room_for_v);
  bool AddVBar(bool redraw);
  void NotifyBar(PegThing* bar);
};
