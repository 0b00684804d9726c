// PPQVEquationLineControl: one line of the Graph Editor: a tick box that
// selects the line's function for drawing beside its labelled input. The box
// can only be ticked while the line has content; a tick on a line that does
// not parse is taken back. The line fits its height to its input, tells its
// list (message 3848, queued), reports ticks to the dialog (0x8E9B, 0x8E9C
// with the line index) and moves the focus between lines with Tab, Up and
// Down.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/canvas/qv_frame_window.h"

class PegCheckBox;
class PPLabeledMathWindow;

inline constexpr uint8_t kTypePPEquationLine = 87;
inline constexpr uint16_t kPPTickBoxFirstId = 2251;
// What a line tells its parent (data: the line index; source: the line).
inline constexpr uint16_t kPPLineTicked = PegSignalType(2273, 11);    // 0x8E9B
inline constexpr uint16_t kPPLineUnticked = PegSignalType(2273, 12);  // 0x8E9C
inline constexpr uint16_t kPPLineFocused = PegSignalType(2258, 1);    // 0x8DA1
// The height of a line without a taller input: the tick box's.
inline constexpr int16_t kPPLineMinimumHeight = 27;

// After a thing of a line changed its height: its parent is told (message
// 3848, queued) and, when it is shown, the old and new rectangles redrawn.
void AnnounceNewSize(PegThing* thing, const PegRect& oldOuter);

// Tab and Down move the focus to the line below, Up to the line above (or
// the buttons beyond them), the new line's whole content selected; with no
// line that way the key goes to the window's parent. Other keys: 0.
int32_t PPNavigateFocus(PegThing* window, const PegMessage& message);

class PPQVEquationLineControl : public QVFrameWindow {
 public:
  PPQVEquationLineControl(const PegRect& rect, int32_t index);

  // A line over the rectangle from the stored variable of the index.
  static PPQVEquationLineControl* Create(const PegRect& rect, int32_t index);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // The labelled window of the index made from the texts and the attribute
  // record (null: the default colour), replacing any window there.
  void AddLine(int32_t index, const char* label, const char* initialText, const char* storedText,
               const uint8_t* attributes);
  // Ticking is refused while the line is empty.
  void SetTicked(bool on);
  bool IsTicked() const;
  bool ValidateAll();
  void Layout();
  // The labelled windows fitted, then the line's height to them.
  void Relayout();

  PPLabeledMathWindow* Window() const;
  int32_t Index() const { return static_cast<int32_t>(id); }
  PegCheckBox* CheckBox() const { return checkBox; }
  bool HasFocus() const { return hasFocus != 0; }

  std::vector<PPLabeledMathWindow*> windows;
  PegCheckBox* checkBox = nullptr;
  uint8_t hasFocus = 0;

 private:
  int32_t OnTickSignal();
  int32_t OnUntickSignal();
  void Announce(uint16_t type);
};
