// QVPositioningWindow: the window of an auto-fit dialog that holds its rows
// of prompt and control. It lays the rows out with the positioning engine
// (a column of rows), moves the focus between the controls with the arrow
// keys, Tab and Enter (Enter in the last field confirms), validates the controls before an OK-type button may
// close the dialog, adds the OK and Cancel buttons and fits and places the
// dialog (its parent) on the screen.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_layout_positioning.h"
#include "framework/dialogs/qv_validating_thing.h"
#include "guikit/core/peg_window.h"

class PegDialog;

constexpr uint8_t kTypePositioningWindow = 36;

// Row flags: bit 0 the prompt keeps its width, bit 1 the control keeps its width.
enum : uint32_t {
  kRowFixedPrompt = 0x01,
  kRowFixedControl = 0x02,
};

class QVPositioningWindow : public PegWindow, public QVValidatingThing {
 public:
  QVPositioningWindow(const PegRect& rect, uint16_t style);
  ~QVPositioningWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;

  // A row of a prompt (style 0x6041, none for a null text) and a control (a
  // control with id 0 gets the next id); both are added at the end.
  void AddRow(const char* prompt, PegThing* control, uint32_t flags);
  // AddRow with the text of a message id (no prompt for id 0).
  void AddPromptRow(uint32_t message_id, PegThing* control, uint32_t flags);
  // The column takes the window's outer rectangle and lays the rows out.
  void ResetLayout();
  // ResetLayout, OK and Cancel, PlaceDialog.
  void Arrange();
  // ResetLayout, FitSize with room for the buttons, OK and Cancel, PlaceDialog;
  // rows too many for the screen's height go in two columns side by side.
  void Fit();
  // Shrinks the window to its children (never below 204 pixels of content,
  // never wider than before) and resizes the dialog around it.
  void FitSize(bool room_for_buttons);
  // The union of the children's rectangles from the window's top-left point;
  // a combo box counts 28 pixels high.
  PegRect ChildrenBounds() const;
  // Centres the dialog on the standard dialog area (the module area for a
  // tall window in landscape), kept inside it.
  void PlaceDialog();
  void AddOkCancel();
  // OK, Cancel and Default (the View Window dialogs).
  void AddOkCancelDefault();

  PositionColumn& Column() { return column_; }
  uint16_t NextControlId() const { return next_id_; }

 private:
  int32_t HandleStringSignal(PegThing* field, uint8_t signal, const PegMessage& message);
  // After ResetLayout: when the rows, the buttons and the dialog's frame are
  // taller than the screen above its status bar, the dialog widens to the
  // screen and the second half of the rows goes beside the first.
  void FoldIntoTwoColumns();
  // After FitSize: the dialog grows by what a combo box's open list lacks
  // below it when the room above is too short as well.
  void MakeRoomForOpenLists();
  void FocusOrSelf(PegThing* thing);
  // The dialog the window lies in (its parent, or further up for a page of
  // a notebook); null outside a dialog.
  PegDialog* EnclosingDialog() const;
  // The control the focus starts at: the first row's control, or, where no
  // row takes the focus itself (a row of fields in a scrolling window), the
  // field inside the window that the enclosing dialog gives the focus to.
  PegThing* FirstControl() const;
  // Whether a Tab is the one a field sends on its own after EXE (its source
  // a holder of the focus, not the focused thing a typed key comes from).
  bool IsFieldsOwnTab(const PegMessage& message, const PegThing* focus) const;
  // The last field whose EXE kept the focus (compared, never followed).
  const PegThing* exe_done_field_ = nullptr;
  // The child that sent a signal: the message's source when it is a child,
  // else the first child with the signal's id.
  PegThing* SignallingChild(const PegThing* source, uint16_t id);
  // The rows' controls that pass the window's right edge (less its 5-pixel
  // margin) are narrowed to end there; a long prompt had pushed a combo box
  // of fixed width past the screen's edge.
  void KeepRowsWithin();
  static void EndWithin(PegThing* thing, int16_t right);

  PositionColumn column_;
  uint16_t next_id_ = 0;
};
