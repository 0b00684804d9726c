// ViewWindowDialog: the modal View Window dialog of the graph applications.
// It edits private copies of the x and y ranges with their scale and dot,
// the t-theta range and step and the logarithmic-axis switches; typing a
// range end recomputes the dot and typing a dot moves the end; the presets
// fill the fields; Auto makes the x and y ranges automatic. Nothing reaches
// the system variables or the "ViewWindow" record before OK succeeds. The
// 3D form edits the fourteen 3D values with the same fields and keys: no
// check boxes, no Auto, Initial and Default restore the 3D defaults.
#pragma once

#include <cstdint>
#include <cstdio>

#include "apps/graphtable/records/view_window_3d.h"
#include "framework/dialogs/qv_dialog.h"
#include "plot/graphwindow/view_window_record.h"

class PegCheckBox;
class PegMenuBar;
class PegMenuButton;
class PegWindow;
class QVMainFrame;
class QVModuleWindow;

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
// The window id under which the factory runs the 3D form.
inline constexpr uint16_t kView3DDialogWindowId = 3004;

class ViewWindowDialog : public QVDialog {
 public:
  // fullHeightGraph: the graph the 2D values belong to uses the full screen
  // height; is3D: the form of the fourteen 3D values.
  explicit ViewWindowDialog(bool fullHeightGraph, bool is3D = false);
  ~ViewWindowDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // Esc cancels the dialog (button 1003) also while a value field holds the
  // focus, which would otherwise take the key to restore its text.
  int32_t DispatchModalMessage(const PegMessage& message) override;

  const ViewWindowRecord& Values() const { return values_; }
  const ViewWindow3DValues& Values3D() const { return values3D_; }
  bool Is3D() const { return is3D_; }
  // Opened from a module of the differential-calculus application: no
  // logarithmic axes.
  bool Restricted() const { return restricted_; }
  // `dialog TITLE`, then `check ID ENABLED TICKED` per check box (none in
  // the 3D form), `field ID EDITABLE TEXT` per row from row 0, and `focus N`
  // (the focused field's row) when a field holds the focus.
  void Dump(std::FILE* out) const;
  // Open File's step once a list is chosen: the saved View Window read and
  // shown, or its error shown with nothing changed.
  void OpenList(const char* folder, const char* name);

 private:
  void BuildBody();
  void BuildLogBoxes(bool landscape);
  void BuildRows(const PegRect& areaRect);
  int RowCount() const;
  OBCD& RowValue(int row);
  const OBCD& RowValue(int row) const;
  // The field of a row (the field area holds them last row first).
  LineEdit* FieldOfRow(int row) const;
  int RowOf(const PegThing* field) const;
  bool IsEditable(const LineEdit* field) const;
  bool ShowsAuto(int row) const;
  // Every field refilled: "Auto" (not editable) or its row's value; with
  // onlyNewAuto, only the editable fields that now show Auto.
  void RefillFields(bool onlyNewAuto = false);
  // Row 0 remembered as the field to focus while it takes keys, and a
  // focused field that shows Auto hands the keys to the dialog.
  void KeepKeysOffAutoFields();
  void FocusRow(int row);
  // The nearest editable field above (up) or below the row; -1 when none.
  int NeighbourRow(int row, bool up) const;
  void OnExe(LineEdit* field);
  void OnFieldLeft(LineEdit* field);
  void ToggleAuto();
  void ApplyPreset(uint32_t command);
  // The View Window stored with the graph window's background picture.
  void ApplyPicture();
  bool XLog() const;
  bool YLog() const;
  void SetBoxEnabled(PegCheckBox* box, bool enabled);
  static void SetBoxTicked(PegCheckBox* box, bool ticked);
  // The landscape Scale menu's check item of a box (null in portrait).
  PegMenuButton* ScaleItem(uint16_t id) const;
  // In landscape the Scale menu's check marks show the boxes' state.
  void ShowBoxesInScaleMenu();
  // On the first show: restricted when opened from differential calculus.
  void OnShown();
  // Save File or Open File through the store dialog and a saved list.
  void RunFileCommand(bool save);
  // The OK step: 0 when the values were stored.
  uint32_t Validate();
  uint32_t Validate3D();
  // A field's error: shown, the field focused, EXE and ESC working again.
  void FailInRow(int32_t code, int row);

  PegWindow* field_area_ = nullptr;
  PegCheckBox* x_log_box_ = nullptr;
  PegCheckBox* y_log_box_ = nullptr;
  bool auto_ = false;
  bool full_height_ = false;
  bool is3D_ = false;
  bool restricted_ = false;
  bool shown_ = false;
  PegMenuBar* menu_bar_ = nullptr;
  ViewWindowRecord values_{};
  ViewWindow3DValues values3D_{};
};

// The full-height flag of the current graph window (the frame's active
// window, else its other visible one, when it is a graph window); 0 when
// there is none.
int32_t IsGraphFullHeight();
// Of the current graph window: a background picture is shown, and that
// picture carries a View Window of its own; 0 when there is none.
int8_t GraphHasPicture();
int32_t GraphPictureHasViewWindow();
// True when a module of the differential-calculus application (window kinds
// 196 to 199 and 255) holds the input focus or contains what holds it.
bool IsOpenedFromDiffCalc();
// Runs the dialog modally over the current settings: 1002 when OK stored
// the values, else 1003.
uint16_t RunViewWindowDialog(PegThing* owner);
// The factory's window 3004: runs the 3D form modally; no window is left.
QVModuleWindow* Open3DViewWindowDialog(uint16_t windowId, QVMainFrame* frame, bool focus, intptr_t argument);
bool DumpViewWindowDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
