// The containers that give a math editor window (MathWindowQV) a fixed area
// of the screen. The window sizes itself to its content; a container holds it
// as its one child and moves it so that the caret stays visible, answering
// the window's notifications 3848 (size changed), 3850 (caret moved) and
// 3851 (selection end moved) by scrolling.
//
// AbstractMathWindowQV   the light frame window base, without a child;
// SlidingMathWindowQV    the base holding its math window;
// TabArrowMathWindowQV   the input line of most applications: arrow keys at
//                        its ends while the content runs past them, left or
//                        right alignment, select-all on focus;
// ScrollableMathWindowQV a kit window with scroll bars around one window.
#pragma once

#include <cstdint>

#include "framework/canvas/qv_frame_window.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "matheditor/math_window.h"

// The kit type code of the containers ('R').
constexpr uint8_t kTypeMathContainer = 82;
// Ids of the tab-arrow keys (signal 8 when pressed or held).
constexpr uint16_t kTabArrowLeftId = 401;
constexpr uint16_t kTabArrowRightId = 402;
// The width of a tab-arrow key.
constexpr int16_t kTabArrowWidth = 17;
// Line flags of the tab-arrow line.
constexpr uint8_t kLineAlignLeft = 0;
constexpr uint8_t kLineAlignRight = 1;

class AbstractMathWindowQV : public QVFrameWindow {
 public:
  AbstractMathWindowQV(const PegRect& rect, uint16_t frameStyle);
  explicit AbstractMathWindowQV(uint16_t frameStyle);

  int32_t HandleMessage(const PegMessage& message) override;
  // The frame resize; a multi-line inner window then wraps at TextWidth.
  void Resize(const PegRect& rect) override;

  virtual int16_t TextWidth() const { return static_cast<int16_t>(client.right - client.left - 1); }
  virtual MathWindowQV* GetMathWindow() const { return nullptr; }
  // The math window that shows the thing's content: the inner one for any
  // thing here (a container holds one math window).
  virtual MathWindowQV* GetMathWindowFor(const PegThing* thing) const {
    (void)thing;
    return GetMathWindow();
  }
  // Replaces the child (the old one is deleted); null only removes it.
  virtual void SetMathWindow(MathWindowQV* window) { (void)window; }
  // Takes another window's content, caret, wrap width, box mode, rectangle
  // and read-only flag.
  virtual void CopyStateFrom(MathWindowQV* other);
  // Fits the container's height to its math window and places it.
  virtual void Relayout();

  // Content operations. value and error receive the conversion's value word
  // and error code (either may be null).
  bool SetLinearText(const char* text, uint32_t grow, uint32_t option, uint32_t* value, uint32_t* error);
  bool SetLinearTextOrPlain(const char* text, uint32_t grow, uint32_t option);
  bool SetMathObject(LMORef object);
  void CheckLinearText(const char* text, uint32_t ignored, uint32_t option, uint32_t* value, uint32_t* error);
  // Moves the math window so that its caret lies inside the client area
  // (aligned at the edge, or centred); true when it moved.
  bool ScrollCaretIntoView(bool atEdge);
  // Moves the math window back so that its left edge meets the client
  // area's left edge (the start of the content in view).
  virtual void ScrollToStart();
  bool IsMultiLine() const;

 protected:
  // Moves the math window so that the point lies inside the client area.
  bool ScrollPointIntoView(PegPoint point, bool atEdge);
  // Redraws the container when it is visible.
  void RedrawIfVisible();
  // The focus-gained handling shared by the containers; true when the caret
  // scroll moved the math window.
  bool GainFocus(const PegMessage& message);
};

class SlidingMathWindowQV : public AbstractMathWindowQV {
 public:
  // The rectangle is made at least 3 pixels wide and high; the math window
  // starts at (client left + xOffset, client top), sizing itself.
  SlidingMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint16_t id, uint16_t frameStyle,
                      uint32_t displayStyle, int32_t lineMode, int16_t objectLimit, int16_t characterLimit,
                      uint32_t canvasStyle, uint32_t canvasValue, int32_t xOffset);

  MathWindowQV* GetMathWindow() const override { return Inner; }
  void SetMathWindow(MathWindowQV* window) override;
  void OnDescendantRemoved(PegThing* thing) override;
  int RedirectsFocus() override { return Inner != nullptr ? 1 : 0; }
  PegThing* GetFocusTarget() override { return Inner; }

  MathWindowQV* Inner = nullptr;
};

// An arrow key at one end of a tab-arrow line: it never takes the focus and
// reports to the line directly. Held, it repeats its signal after 18 ticks,
// then every 9. (Built on the kit's bitmap button.)
class QVTabArrowKey : public PegBitmapButton {
 public:
  QVTabArrowKey(const PegRect& rect, PegBitmap* bitmap, uint16_t id);
  ~QVTabArrowKey() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Changes the highlight while the key is not pressed.
  void SetHighlighted(bool on);
  bool IsLatchedNow() const { return Pressed != 0 || Highlighted != 0; }

  uint8_t Pressed = 0;
  uint8_t Highlighted = 0;

 private:
  void Press(uint32_t firstTicks);
  void Release();
};

class TabArrowMathWindowQV : public SlidingMathWindowQV {
 public:
  TabArrowMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint8_t alignment, uint16_t id,
                       uint16_t frameStyle, uint32_t displayStyle, int32_t lineMode, int16_t objectLimit,
                       int16_t characterLimit, uint32_t inset, uint32_t canvasStyle = 0, uint32_t canvasValue = 0);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void CopyStateFrom(MathWindowQV* other) override;
  void Relayout() override;
  // The start of the content at the left of the text area, arrows updated.
  void ScrollToStart() override;

  void ScrollBy(int16_t dx);
  void ScrollLeft();
  void ScrollRight();
  // Shows or hides the arrow keys as the content runs past the text area.
  void UpdateArrows();
  // Places the math window horizontally inside the text area; true when it
  // moved.
  bool FitInner(bool updateArrows);
  // The text area the arrows and the math window are placed in: the
  // rectangle less the inset.
  void SetTextArea(const PegRect& rect);
  uint8_t Alignment() const { return static_cast<uint8_t>((LineFlags >> 2) & 3); }

  QVTabArrowKey* RightArrow = nullptr;
  QVTabArrowKey* LeftArrow = nullptr;
  int16_t TextLeft = 0;
  int16_t TextRight = 0;
  int16_t RightEdge = 0;
  uint8_t LineFlags = 0;
  uint32_t Inset = 0;

 private:
  // Scrolls the caret into view after a size or caret change.
  void FollowCaret(const PegMessage& message);
  void PlaceArrows();
  // One pass of UpdateArrows: adds or removes the arrows the content's
  // place asks for (with keepShown, removes none); true when one changed.
  bool ChangeArrows(bool keepShown);
  // Passes of UpdateArrows before the arrows shown are kept.
  static constexpr int kArrowPasses = 4;
  bool relayingOut_ = false;
  bool updatingArrows_ = false;
};

class ScrollableMathWindowQV : public PegWindow {
 public:
  ScrollableMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint16_t id, uint16_t style,
                         uint32_t displayStyle, int32_t lineMode);

  int32_t HandleMessage(const PegMessage& message) override;
  int RedirectsFocus() override { return Inner != nullptr ? 1 : 0; }
  PegThing* GetFocusTarget() override { return Inner; }
  MathWindowQV* GetMathWindow() const { return Inner; }
  // Stores the pointer only.
  void SetMathWindow(MathWindowQV* window) { Inner = window; }

  MathWindowQV* Inner = nullptr;
};
