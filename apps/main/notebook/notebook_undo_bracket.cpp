// The notebook's undo bracket: every operation runs between BeginUndoGroup
// and EndUndoGroup, and the records written meanwhile become one undo group
// that the frame keeps as its undo record. With less than the strip reserve
// of heap no group is made and the operation runs without undo.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/worksheaf_undo.h"
#include "framework/qv_main_frame.h"
#include "storage/hooks/heap_check.h"

void WorksheafModuleWindow::BeginUndoGroup() {
  if (undoGroup_ != nullptr) {
    ++undoGroup_->nesting;
    return;
  }
  if (QVMainFrame* frame = Frame()) frame->SetUndoRecord(nullptr);
  if (!CheckHeapAvailable(kStripHeapReserve, 1)) return;
  undoGroup_ = new QVUndoGroup;
  undoGroup_->nesting = 1;
  undoGroup_->Add(new WorksheafUndoBegin(this));
}

void WorksheafModuleWindow::AddUndoRecord(QVUndoThing* record) {
  if (record == nullptr) return;
  if (undoGroup_ == nullptr) BeginUndoGroup();
  if (undoGroup_ == nullptr) {
    delete record;
    return;
  }
  undoGroup_->Add(record);
}

void WorksheafModuleWindow::EndUndoGroup() {
  QVUndoGroup* group = undoGroup_;
  if (group == nullptr) return;
  if (group->nesting > 1) {
    --group->nesting;
    return;
  }
  undoGroup_ = nullptr;
  QVMainFrame* frame = Frame();
  // A record a strip's editor made meanwhile joins the group.
  if (frame != nullptr) {
    if (QVUndoThing* editor = frame->TakeUndoRecord()) group->Add(new WorksheafUndoEditor(this, editor));
  }
  if (group->Count() > 1 && frame != nullptr) {
    group->Add(new WorksheafUndoEnd(this));
    frame->SetUndoRecord(group);
    frameGroup_ = group;
  } else {
    group->OnDiscard();
    delete group;
  }
}

void WorksheafModuleWindow::DropUndo() {
  if (QVUndoGroup* group = undoGroup_) {
    undoGroup_ = nullptr;
    group->OnDiscard();
    delete group;
  }
  if (QVMainFrame* frame = Frame()) frame->SetUndoRecord(nullptr);
}

void WorksheafModuleWindow::DropUndoOfWindow() {
  if (QVUndoGroup* group = undoGroup_) {
    undoGroup_ = nullptr;
    group->OnDiscard();
    delete group;
  }
  // The window may outlive its frame: the running frame is asked.
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr && frame->UndoRecord() != nullptr &&
      (frame->UndoRecord() == frameGroup_ || frame->UndoOwner() == this))
    frame->SetUndoRecord(nullptr);
  frameGroup_ = nullptr;
}

void WorksheafModuleWindow::RecordStripAdded(PegThing* anchor, PegThing* strip) {
  if (undoGroup_ == nullptr || strip == nullptr) return;
  auto* record = new WorksheafUndoAdd(this, anchor);
  record->AddStrip(strip);
  undoGroup_->Add(record);
}

void WorksheafModuleWindow::RecordStripRemoved(PegThing* anchor, PegThing* strip) {
  if (undoGroup_ == nullptr || strip == nullptr) return;
  auto* record = new WorksheafUndoRemove(this, anchor);
  record->AddStrip(strip);
  undoGroup_->Add(record);
}
