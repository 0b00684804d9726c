// GeometryMeasurementPanel: the part of a Geometry window that shows the
// selection's value, in the toolbar's measurement row: the measurement box
// (a GMExpressionString) with its lock toggle and the selection's kind
// drop-down, the commands of the box, the toggle, the kind entries and the
// Measurement menu, the placing of values, expressions and texts into the
// drawing, and the text keys over measurement values. The window owns it
// and it works on the window's drawing, toolbar and slider.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "guikit/core/peg_rect.h"
#include "storage/objects/qv_string.h"

class GeometrySelection;
class PegMessage;
class PegThing;
class QVDropDownButton;
class QVToggleButton;

namespace geomapp {

class GeometryModuleWindow;
class GMExpressionString;
class GMTextKey;

class GeometryMeasurementPanel {
 public:
  explicit GeometryMeasurementPanel(GeometryModuleWindow& window) : window_(window) {}
  GeometryMeasurementPanel(const GeometryMeasurementPanel&) = delete;
  GeometryMeasurementPanel& operator=(const GeometryMeasurementPanel&) = delete;

  // ---- the box on the toolbar (geometry_measurement_box.cpp) ----
  // The box and its lock toggle in the measurement row, then the kind
  // button's place.
  void AddMeasurementBox(PegThing* row);
  // The toolbar's second panel, which holds the measurement box (the
  // toolbar itself when it has no panels); null without a toolbar.
  PegThing* MeasurementRow() const;
  // The measurement row laid out from its left edge: the table button, the
  // box, its toggle and the kind button, or the animation controls in the
  // box's place; then the toolbar's two panels: side by side when both fit,
  // else the one shown and the tab button that switches to the other.
  void PlaceMeasurementRow();
  // The box's width on the row: the longest value text the selections
  // show, and a point's two coordinates where the row has room; before is
  // what the row holds left of the box.
  int16_t MeasurementBoxWidth(PegThing* row, int16_t before) const;
  // The step control's width on the row between the Animate drop-down and
  // the button: the room beside the tools where the toolbar holds both
  // panels side by side with it, else the row's whole width.
  int16_t AnimationStepWidth(PegThing* row) const;
  // The toolbar went: so did the box, the toggle and the kind button.
  void ForgetMeasurementBox();
  GMExpressionString* Box() const;
  // The selection's kind button in the toolbar (its remembered code shown
  // and made current), or none.
  void UpdateMeasurementKindButton();
  void SetMeasurementKindButton(QVDropDownButton* button);
  void SetMeasurementKindCode(uint16_t code);
  // The box and the toggle show the selection's value and lock.
  void ShowSelectionValue(bool commit);
  // A typed value applied by the selection: false when refused, or undone
  // because it made new objects.
  bool ApplyMeasurementValue(const char* text, bool saveUndo);
  void CommitMeasurementBox();
  void UnlockMeasurement(bool refresh);
  // The box committed (Enter): a locked value replaced, a value that threw
  // the drawing out of its range undone.
  void CommitBoxEdit();
  // A kind entry tapped: the code made current, or placed when it already is.
  void SelectMeasurementCode(uint16_t code);
  // After a code was picked in the kind button: the selection's action for
  // it (a dialog, the text editor), its error in the error box.
  void RunChosenCode();
  // The selection's object left the drawing: nothing is selected, the
  // drawing is drawn anew.
  void ClearRemovedSelection();
  // A measurement of the code (or a Measurement menu item) at the world
  // position, made the selection; false when none was made.
  bool AddMeasurementToDrawing(uint16_t code, bool fromMenu, const OBCDPoint& position);
  void AddExpressionToDrawing();
  void AddTextToDrawing();
  // After the selection changed: a new selection gets its kind button, the
  // box shows its value.
  void SelectionChanged();
  // After an operation that made the selection anew (a transform makes its
  // images the selection; the new one may stand where the old one stood in
  // memory, of the same kind): the kind button made for it, its remembered
  // code shown.
  void SelectionRebuilt();
  // The box's text-key flag set.
  void SetBoxTextKeyFlag();
  QVString MeasurementBoxText() const;
  bool MeasurementLocked() const;
  // The box's, toggle's, kind entries' and placing commands; false for any
  // other message.
  bool HandleMeasurementCommand(const PegMessage& message);

  // ---- the box's neighbours (geometry_measurement_keys.cpp) ----
  // The Measurement and Slider items enabled by what the kind drop-down
  // offers (all disabled without one).
  void UpdateMeasurementMenu(const QVDropDownButton* kinds);
  // The measurement-kind button is shown with the text-key kind.
  bool IsTextKeyKindShown() const;
  // The measurement box takes the input focus (its panel brought up when
  // the tools' panel holds its place): false when it is not shown.
  bool FocusMeasurementBox();
  bool IsMeasurementBoxFocused() const;
  // For a selection measured by typed keys.
  void FocusMeasurementBoxForKeys();
  // The keys over the measurement values taken off the drawing and deleted.
  void RemoveTextKeys();
  // The keys built anew over the shown measurements and expressions (the
  // world rectangle they were placed at kept), and built again when the
  // text-key kind is shown and the drawing's range has changed since.
  void CreateTextKeys();
  void RefreshTextKeys();
  void AddTextKey(const PegRect& rect, const QVString& label, const QVString& text);

  // The measurement box and its kind button (made by the panel), and the
  // keys over measurement values.
  PegThing* measurementBox = nullptr;
  QVDropDownButton* measurementKindButton = nullptr;
  QVToggleButton* measurementToggle = nullptr;
  std::vector<GMTextKey*> textKeys;

 private:
  GeometryModuleWindow& window_;
  // The selection the kind button was made for (not dereferenced) and its kind.
  const GeometrySelection* kindButtonSelection_ = nullptr;
  uint32_t kindButtonKind_ = 0;
  // Set while ShowSelectionValue runs (a call meanwhile does nothing).
  uint8_t showingValue_ = 0;
  // The drawing's world rectangle when the keys were placed (valid 0: never).
  OBCDRect savedViewRange_ = [] {
    OBCDRect never;
    never.valid = 0;
    return never;
  }();
};

}  // namespace geomapp
