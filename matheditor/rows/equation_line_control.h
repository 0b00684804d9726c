// QVEquationLineControl: one row of an equation editor or dialog: an
// optional check box that switches the row's entry on or off (refused while
// the first field is empty), a vertical stack of labelled input fields and
// an optional grey title bar ("Initial Condition 3"). The row lays its
// fields out, grows with them and tells its container (message 3848,
// queued), turns the box's and the fields' signals into row notifications
// and answers a dialog's validation query.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/canvas/qv_frame_window.h"
#include "matheditor/rows/labeled_math_window.h"

class PegCheckBox;

namespace rows {

inline constexpr uint8_t kTypeEquationRow = 87;
// Notifications of a row to its parent.
inline constexpr uint16_t kRowCheckedNotification = PegSignalType(2269, 11);    // 36443
inline constexpr uint16_t kRowUncheckedNotification = PegSignalType(2269, 12);  // 36444
inline constexpr uint16_t kRowFocusedNotification = PegSignalType(kFieldInputId, 1);  // 36193
inline constexpr int16_t kTitleBarHeight = 20;
inline constexpr uint16_t kTitleBarColour = 0x5ACB;

class QVEquationLineControl : public QVFrameWindow {
 public:
  QVEquationLineControl(const PegRect& rect, uint16_t id);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  LabeledMathWindow* GetField(int index) const;
  int IndexOfField(const LabeledMathWindow* field) const;
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  void SetRowId(uint16_t id);
  void SetField(int index, const char* name, const char* suffix, const char* text, bool plainName, bool numeric);
  void SetFieldAt(int index, LabeledMathWindow* field);
  void UpdatePrompts(bool renumber);
  void ClearFields();
  void SetChecked(bool on);
  bool IsChecked() const;
  PegCheckBox* CheckBox() const { return checkBox_; }
  void RemoveCheckBox();
  void SetTitle(const char* title, bool numbered);
  // The title bar's text ("" without a title bar).
  std::string TitleText() const;
  bool ValidateFields();
  bool ValidateField(LabeledMathWindow* field);
  void Layout();
  PegRect ComputeFitRect() const;
  void Fit();

 private:
  // The check box was checked, or a field asked for it.
  int32_t OnChecked();
  int32_t OnUnchecked();
  void Announce(uint16_t type);

  std::vector<LabeledMathWindow*> fields_;
  PegCheckBox* checkBox_ = nullptr;
  std::string title_;
  uint8_t numberedTitle_ = 0;
};

}  // namespace rows
