// QVUndoThing: the application's undo record as the frame keeps it. The
// records themselves (what they restore) are not built yet; this is the
// interface the frame calls.
#pragma once

class QVUndoThing {
 public:
  virtual ~QVUndoThing() = default;
  virtual void Undo() = 0;
  // Called before the frame drops the record.
  virtual void OnDiscard() {}
  // True while another holder owns the record; the frame then only forgets it.
  virtual bool IsOwnedElsewhere() const { return false; }
};
