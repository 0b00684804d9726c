// The notebook's undo records. Every notebook operation becomes one
// QVUndoGroup: a state record at each end that captures and restores where
// the user was (focus and caret, scroll position, modified flag, the opened
// application strip), and between them one record per strip added or
// removed and per font change of a strip's selection. The group runs its
// records newest first and then reverses them, so undoing it twice redoes
// the operation. The frame deletes a group it replaces (none of these
// records is owned elsewhere).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/documents/qv_document.h"
#include "framework/documents/qv_undo_thing.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "matheditor/math_state.h"
#include "storage/objects/qv_string.h"

class MathWindowQV;
class PegModalOwner;
class WorksheafHotlinkWindowQV;
class WorksheafModuleWindow;

// Where the user was: captured at construction, restored (begin role) or
// captured anew (end role) by Undo.
class WorksheafUndoState : public QVUndoThing {
 public:
  enum : uint8_t {
    kModified = 0x01,
    kHadScrollBar = 0x02,
    kFocusStateValid = 0x04,
    kRoleMask = 0x78,
    kRoleBegin = 0x10,
    kRoleEnd = 0x18,
    kRoleConstructed = 0x20,
  };

  explicit WorksheafUndoState(WorksheafModuleWindow* window);
  ~WorksheafUndoState() override;

  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { Clear(); }
  virtual void Clear();

  uint8_t Role() const { return static_cast<uint8_t>(flags_ & kRoleMask); }
  void SetRole(uint8_t role) { flags_ = static_cast<uint8_t>((flags_ & ~kRoleMask) | (role & kRoleMask)); }
  PegThing* Focus() const { return focus_; }

 protected:
  void Capture();
  void Restore();

  WorksheafModuleWindow* window_;
  QVDocumentRef openDocument_;
  PegScrollInfo scrollInfo_{};
  PegThing* focus_ = nullptr;
  PegModalOwner* focusState_ = nullptr;
  PegRect windowCorners_{};
  uint8_t flags_ = kRoleConstructed;
};

class WorksheafUndoBegin : public WorksheafUndoState {
 public:
  explicit WorksheafUndoBegin(WorksheafModuleWindow* window) : WorksheafUndoState(window) { SetRole(kRoleBegin); }
};

class WorksheafUndoEnd : public WorksheafUndoState {
 public:
  explicit WorksheafUndoEnd(WorksheafModuleWindow* window) : WorksheafUndoState(window) { SetRole(kRoleEnd); }
};

// Strips that went into the notebook (an addition) or out of it (a
// removal), after the strip anchor (null: at the head). The record owns
// its strips exactly while they are out of the notebook.
class WorksheafUndoDoc : public QVUndoThing {
 public:
  WorksheafUndoDoc(WorksheafModuleWindow* window, PegThing* anchor, bool stripsInNotebook);
  ~WorksheafUndoDoc() override;

  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override;
  virtual void Clear();

  void AddStrip(PegThing* strip);
  bool StripsInNotebook() const { return stripsInNotebook_ != 0; }
  PegThing* Anchor() const { return anchor_; }

 private:
  WorksheafModuleWindow* window_;
  uint8_t hasStrips_ = 0;
  uint8_t stripsInNotebook_;
  PegThing* anchor_;
  std::vector<PegThing*> strips_;
};

class WorksheafUndoAdd : public WorksheafUndoDoc {
 public:
  WorksheafUndoAdd(WorksheafModuleWindow* window, PegThing* anchor) : WorksheafUndoDoc(window, anchor, true) {}
};

class WorksheafUndoRemove : public WorksheafUndoDoc {
 public:
  WorksheafUndoRemove(WorksheafModuleWindow* window, PegThing* anchor) : WorksheafUndoDoc(window, anchor, false) {}
};

// The editing state (content, caret, selection) of a strip's inner window
// before a change that its own editor does not record (a font toggle).
class WorksheafUndoMathState : public QVUndoThing {
 public:
  explicit WorksheafUndoMathState(MathWindowQV* window);

  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { state_.Clear(); }

 private:
  MathStateQV state_;
  MathWindowQV* window_;
};

// A hot-link edit: the link's text before it; undoing puts that text back
// into the strip and publishes it, keeping the text it replaced for redo.
class WorksheafUndoHotlink : public QVUndoThing {
 public:
  WorksheafUndoHotlink(WorksheafModuleWindow* window, WorksheafHotlinkWindowQV* strip);

  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override;

 private:
  WorksheafModuleWindow* window_;
  WorksheafHotlinkWindowQV* strip_;
  QVString text_;
};

// The undo record an editor made during an operation (a strip's math
// window is its own record). A window's record is run only while the
// window is still in the notebook and is never deleted here; any other
// record is owned by this one.
class WorksheafUndoEditor : public QVUndoThing {
 public:
  WorksheafUndoEditor(WorksheafModuleWindow* window, QVUndoThing* record);
  ~WorksheafUndoEditor() override;

  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override;

 private:
  WorksheafModuleWindow* window_;
  QVUndoThing* record_;
  PegThing* editorWindow_;
};
