#include "framework/file_list/line_visitors.h"

#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "storage/files/qv_file_system.h"

namespace {

// Removes a line from its list and destroys it, with the messages it sent.
void RemoveLine(QVLineItem* line) {
  PegThing* list = line->parent;
  if (IsFileList(list)) {
    static_cast<QVFileList*>(list)->TakeOutLine(line);
  } else if (list != nullptr) {
    list->RemoveChild(line, false);
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(line);
  delete line;
}

// The sub-list fitted to its own client rectangle, right edge at the walked
// list's client right.
void FitSubList(QVFileList* walked, QVLineItem* line) {
  PegRect r = line->subList->outer;
  r.right = walked->client.right;
  line->subList->Resize(r);
}

}  // namespace

int32_t LineItemVisitor::Dispatch(PegThing* thing) {
  return IsLineItem(thing) ? VisitThing(static_cast<QVLineItem*>(thing)) : 0;
}

int32_t LineItemVisitor::Visit(QVFileList* list) {
  if (list == nullptr) return 0;
  for (PegThing* c = list->first_child; c != nullptr;) {
    PegThing* following = c->next;
    if (IsLineItem(c) && static_cast<QVLineItem*>(c)->subList != nullptr) {
      auto* line = static_cast<QVLineItem*>(c);
      FitSubList(list, line);
      Visit(line->subList);
    }
    Dispatch(c);
    c = following;
  }
  return 0;
}

// ---- IsCheckedVisitor ----------------------------------------------------------------------

int32_t IsCheckedVisitor::VisitThing(QVLineItem* line) {
  const bool checked = line->IsChecked();
  if (line->IsSelected() && firstSelected_ == nullptr) firstSelected_ = line;
  if (checked && !line->IsFolder()) hasCheckedFile_ = 1;
  const int16_t value = checked ? 1 : 0;
  if (state_ == -2) {
    state_ = value;
  } else if (state_ != -1 && state_ != value) {
    state_ = -1;
  }
  return 1;
}

void IsCheckedVisitor::Run() {
  if (visited_ != 0) return;
  visited_ = 1;
  Visit(list_);
}

int16_t IsCheckedVisitor::State() {
  Run();
  return state_;
}

bool IsCheckedVisitor::AnyChecked() {
  Run();
  return state_ == 1 || state_ == -1;
}

bool IsCheckedVisitor::HasCheckedFile() {
  Run();
  return hasCheckedFile_ != 0;
}

QVLineItem* IsCheckedVisitor::FirstSelected() {
  Run();
  return firstSelected_;
}

// ---- the others ----------------------------------------------------------------------------

int32_t CheckAllVisitor::VisitThing(QVLineItem* line) {
  line->CheckTree(true);
  return 1;
}

int32_t UnCheckAllVisitor::VisitThing(QVLineItem* line) {
  line->CheckTree(false);
  return 1;
}

int32_t ClearAllVisitor::VisitThing(QVLineItem* line) {
  RemoveLine(line);
  return 1;
}

int32_t ResizeLineVisitor::Visit(QVFileList* list) {
  Dispatch(list);
  return LineItemVisitor::Visit(list);
}

int32_t ResizeLineVisitor::VisitThing(QVLineItem* line) {
  if (line->parent == nullptr) return 1;
  PegRect r = line->outer;
  r.right = static_cast<int16_t>(r.left + (line->parent->client.right - line->parent->client.left) + 1);
  line->Resize(r);
  return 1;
}

SearchVisitor::SearchVisitor(QVFileList* list, QVLineItem* start_after, const QVString& text, uint32_t by_file_name)
    : LineItemVisitor(list), startAfter_(start_after), text_(text), byFileName_(by_file_name) {
  text_.ToLower();
}

int32_t SearchVisitor::Visit(QVFileList* list) {
  if (list == nullptr) return 0;
  for (PegThing* c = list->first_child; c != nullptr; c = c->next) {
    Dispatch(c);
    if (IsLineItem(c) && static_cast<QVLineItem*>(c)->subList != nullptr) Visit(static_cast<QVLineItem*>(c)->subList);
  }
  return 0;
}

int32_t SearchVisitor::VisitThing(QVLineItem* line) {
  if (startAfter_ != nullptr) {
    if (line == startAfter_) startAfter_ = nullptr;
    return 0;
  }
  if (found_ != nullptr) return 0;
  QVString candidate(byFileName_ != 0 ? line->fileName : line->Name());
  candidate.ToLower();
  if (TextFind(candidate.Text(), text_.Text()) >= 0) found_ = line;
  return 1;
}

// ---- CheckedFileVisitor --------------------------------------------------------------------

CheckedFileVisitor::CheckedFileVisitor(QVFileList* list, QVFileSystem* file_system)
    : LineItemVisitor(list), fileSystem_(file_system) {
  IsCheckedVisitor checked(list);
  const int16_t state = checked.State();
  nothingChecked = state == -2 || state == 0 ? 1 : 0;
}

void CheckedFileVisitor::SetFolder(const char* text) {
  if (!currentFolder_.IsEmpty()) currentFolder_.AppendCString("\\");
  if (fileSystem_ != nullptr) {
    fileSystem_->SetFolderName(text);
    currentFolder_.AppendCString(fileSystem_->FolderNameText());
  } else {
    currentFolder_.AppendCString(text);
  }
}

int32_t CheckedFileVisitor::Visit(QVFileList* list) {
  if (list == nullptr) return 0;
  for (PegThing* c = list->first_child; c != nullptr;) {
    PegThing* following = c->next;
    QVLineItem* line = IsLineItem(c) ? static_cast<QVLineItem*>(c) : nullptr;
    bool dispatch = true;
    if (line != nullptr && line->subList != nullptr && (root == 0 || root == 7)) {
      const QVString saved = currentFolder_;
      SetFolder(line->Name());
      Visit(line->subList);
      line->subList->FitToContent();
      if (root == 0) line->SetExpanded(line->IsExpanded());
      currentFolder_ = saved;
      if (root == 7) dispatch = false;
    } else if (line != nullptr && line->first_child != nullptr && line->subList == nullptr && root != 0) {
      const QVString saved = currentFolder_;
      SetFolder(line->Name());
      for (PegThing* inner = line->first_child; inner != nullptr;) {
        PegThing* after = inner->next;
        if (IsFileList(inner)) Visit(static_cast<QVFileList*>(inner));
        inner = after;
      }
      currentFolder_ = saved;
    }
    if (dispatch) Dispatch(c);
    if (root != 0 && (status == 1003 || status == 143 || status == 4 || status == 452 || status == 1)) return 0;
    c = following;
  }
  return 0;
}

bool CheckedFileVisitor::Takes(QVLineItem* line) {
  if (line->IsChecked()) return true;
  return nothingChecked != 0 && line->IsSelected();
}

int32_t CheckedFileVisitor::VisitThing(QVLineItem* line) {
  if (!Takes(line)) return 0;
  const char* name = line->OperationName();
  const QVString saved = currentFolder_;
  if (line->IsFolder() && root == 0) {
    currentFolder_.Assign("");
    SetFolder(line->Name());
    name = "";
  }
  const int32_t r = Operate(name);
  currentFolder_ = saved;
  if (r == 0) RemoveLine(line);
  return 1;
}

int32_t MoveCheckedVisitor::Visit(QVFileList* list) {
  if (list == nullptr) return 0;
  for (PegThing* c = list->first_child; c != nullptr;) {
    PegThing* following = c->next;
    if (IsLineItem(c) && static_cast<QVLineItem*>(c)->subList != nullptr) {
      auto* line = static_cast<QVLineItem*>(c);
      const QVString saved = currentFolder_;
      SetFolder(line->Name());
      Visit(line->subList);
      currentFolder_ = saved;
    }
    Dispatch(c);
    c = following;
  }
  return 0;
}

int32_t MoveCheckedVisitor::VisitThing(QVLineItem* line) {
  if (!Takes(line) || line->IsFolder()) return 0;
  return Operate(line->OperationName()) == 0 ? 1 : 0;
}
