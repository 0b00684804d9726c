// ViewWindowDialog: the modal View Window dialog of the graph applications.
// It edits private copies of the x and y ranges with their scale and dot,
// the t-theta range and step and the logarithmic-axis switches; typing a
// range end recomputes the dot and typing a dot moves the end; the presets
// fill the fields; Auto makes the x and y ranges automatic. Nothing reaches
// the system variables or the "ViewWindow" record before OK succeeds.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_dialog.h"
#include "plot/graphwindow/view_window_record.h"

class PegCheckBox;
class PegWindow;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kXLogBoxId = 2500;
inline constexpr uint16_t kYLogBoxId = 2501;
inline constexpr uint16_t kViewAutoCommand = 1780;
inline constexpr uint16_t kViewPictureCommand = 3224;
inline constexpr uint16_t kViewSaveCommand = 1781;
inline constexpr uint16_t kViewOpenCommand = 1782;
inline constexpr uint16_t kViewFieldId = 3000;
inline constexpr uint16_t kViewXScaleFieldId = 3001;
inline constexpr uint16_t kViewYScaleFieldId = 3002;

class ViewWindowDialog : public QVDialog {
 public:
  explicit ViewWindowDialog(bool fullHeightGraph);
  ~ViewWindowDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;

  const ViewWindowRecord& Values() const { return values_; }
  // `dialog TITLE`, then `check ID ENABLED TICKED` per check box, `field ID
  // EDITABLE TEXT` per row from row 0, and `focus N` (the focused field's
  // row) when a field holds the focus.
  void Dump(std::FILE* out) const;

 private:
  void BuildBody();
  // The field of a row (the field area holds them last row first).
  LineEdit* FieldOfRow(int row) const;
  int RowOf(const PegThing* field) const;
  bool IsEditable(const LineEdit* field) const;
  bool ShowsAuto(int row) const;
  // Every field refilled: "Auto" (not editable) or its row's value.
  void RefillFields();
  void FocusRow(int row);
  // The nearest editable field above (up) or below the row; -1 when none.
  int NeighbourRow(int row, bool up) const;
  void OnExe(LineEdit* field);
  void OnFieldLeft(LineEdit* field);
  void ToggleAuto();
  void ApplyPreset(uint32_t command);
  bool XLog() const;
  bool YLog() const;
  void SetBoxEnabled(PegCheckBox* box, bool enabled);
  // Save File or Open File through the store dialog and a saved list.
  void RunFileCommand(bool save);
  // The OK step: 0 when the values were stored.
  uint32_t Validate();

  PegWindow* field_area_ = nullptr;
  PegCheckBox* x_log_box_ = nullptr;
  PegCheckBox* y_log_box_ = nullptr;
  bool auto_ = false;
  bool full_height_ = false;
  ViewWindowRecord values_{};
};

// The full-height flag of the current graph window (the frame's active
// window, else its other visible one, when it is a graph window); 0 when
// there is none.
int32_t IsGraphFullHeight();
// Runs the dialog modally over the current settings: 1002 when OK stored
// the values, else 1003.
uint16_t RunViewWindowDialog(PegThing* owner);
bool DumpViewWindowDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
