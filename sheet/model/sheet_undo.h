// The spreadsheet's undo record: a snapshot of the document taken before an
// edit (sharing the document's cells); undoing exchanges the snapshot and
// the document, so that undoing again redoes, and leaves every cell Dirty.
#pragma once

#include <memory>

#include "framework/qv_undo_thing.h"
#include "sheet/model/sheet_document.h"

class QVSpreadSheetUndoThing : public QVUndoThing {
 public:
  explicit QVSpreadSheetUndoThing(QVSpreadSheetDocument* document);
  // False when no snapshot could be taken (the edit is then skipped).
  bool Take();
  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }

 private:
  QVSpreadSheetDocument* document_;
  std::unique_ptr<QVSpreadSheetDocument> snapshot_;
};
