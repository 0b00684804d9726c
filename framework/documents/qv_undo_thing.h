// QVUndoThing: the base of every undo record. The application frame holds one
// current record; running its Undo normally swaps the saved state with the
// current one, so running it again redoes. QVUndoGroup bundles several
// records into one undo step.
#pragma once

#include <cstdint>

class QVUndoThing {
 public:
  QVUndoThing() = default;
  QVUndoThing(const QVUndoThing&) = delete;
  QVUndoThing& operator=(const QVUndoThing&) = delete;
  // A record that is the frame's current one is forgotten by the frame (it
  // answers as a plain record by then, so the frame does not delete it again).
  virtual ~QVUndoThing();
  virtual void Undo() = 0;
  // True when somebody else deletes the record (for example the window it
  // is a base of); the frame then only forgets it.
  virtual bool IsOwnedElsewhere() const { return true; }
  // Called before the frame drops the record.
  virtual void OnDiscard() {}
  // Makes the record the frame's current undo record.
  virtual void MakeCurrent();
};

class QVUndoGroup : public QVUndoThing {
 public:
  QVUndoGroup() = default;
  ~QVUndoGroup() override;

  // Puts the record at the front (newest first); nothing for null. When no
  // node can be had the record is deleted.
  void Add(QVUndoThing* record);
  int32_t Count() const;
  void Reverse();
  // Runs every record newest first, then reverses the list so that the next
  // run (the redo) goes the other way. A group that was the frame's record
  // is made current again afterwards.
  void Undo() override;
  bool IsOwnedElsewhere() const override { return busy_ != 0; }
  // Oldest first: each record's OnDiscard, then the record is deleted unless
  // owned elsewhere; the list ends empty.
  void OnDiscard() override;

  uint16_t nesting = 0;  // kept by the users that open and close a group

 private:
  struct Node {
    QVUndoThing* record;
    Node* next;
  };
  void FreeAll(bool discard);

  Node* first_ = nullptr;
  uint8_t busy_ = 0;
};
