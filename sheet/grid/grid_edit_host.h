// What the grid asks of the module window it sits in (the Spreadsheet's,
// window kind 228, or Picture Plot's, kind 244) for typing into cells: the
// entry line's text field, into which the grid's text echo types while the
// grid keeps the focus, and the host's entry states. The grid finds it on
// its parent; without one the grid echoes nothing and commits nothing.
#pragma once

class QVPegString;

class SheetGridEditHost {
 public:
  virtual ~SheetGridEditHost() = default;
  // The entry line's inner text field, or null.
  virtual QVPegString* EntryString() = 0;
  // The entry state: the entry toolbar page shown, the command list
  // disabled, entry active.
  virtual void EnterEntry() = 0;
  // Entry active cleared, the command list enabled again, the toolbar back,
  // and the grid put into its select mode unless it waits for a drop.
  virtual void LeaveEntry() = 0;
  // Stores the entry line's text into the current cell (the grid
  // recalculated and redrawn); false when the input was refused (the caret
  // then stands at the error). With refocus the grid takes the focus back.
  virtual bool CommitEntry(bool refocus) = 0;
  // The entry-active or the entry-held flag is set.
  virtual bool EntryActiveOrHeld() = 0;
  // Whether the entry line's text takes a cell reference now (a formula
  // being typed; a text that ends with "(" may get "=" in front).
  virtual bool EntryCanPoint() = 0;
  // The current cell's edit text shown in the entry line.
  virtual void ShowCurrentCell() = 0;
};
