#include "framework/file_list/qv_file_list.h"

#include <cstring>

#include "framework/draw_bracket.h"
#include "framework/file_list/qv_line_item.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"

namespace {

QVLineItem* AsLine(PegThing* thing) { return IsLineItem(thing) ? static_cast<QVLineItem*>(thing) : nullptr; }

QVLineItem* FirstLine(PegThing* list) {
  for (PegThing* c = list != nullptr ? list->first_child : nullptr; c != nullptr; c = c->next)
    if (IsLineItem(c)) return static_cast<QVLineItem*>(c);
  return nullptr;
}

QVLineItem* LastLine(PegThing* list) {
  QVLineItem* last = nullptr;
  for (PegThing* c = list != nullptr ? list->first_child : nullptr; c != nullptr; c = c->next)
    if (IsLineItem(c)) last = static_cast<QVLineItem*>(c);
  return last;
}

QVLineItem* NextLine(PegThing* line) {
  for (PegThing* c = line->next; c != nullptr; c = c->next)
    if (IsLineItem(c)) return static_cast<QVLineItem*>(c);
  return nullptr;
}

QVLineItem* PreviousLine(PegThing* line) {
  for (PegThing* c = line->prev; c != nullptr; c = c->prev)
    if (IsLineItem(c)) return static_cast<QVLineItem*>(c);
  return nullptr;
}

bool IsOpenFolder(QVLineItem* line) {
  return line != nullptr && line->IsFolder() && line->IsExpanded() && !line->IsSubListEmpty() &&
         line->subList->parent == line;
}

uint16_t NameCharUpper(const uint8_t*& p) {
  uint16_t code = *p++;
  if (code >= 'a' && code <= 'z') return static_cast<uint16_t>(code - 32);
  if ((code == 0xEC || code == 0xED || code == 0xEE) && *p != 0) {
    const uint8_t trail = *p++;
    if (code == 0xED && trail < 0xE0) code = 0xEC;
    return static_cast<uint16_t>(code << 8 | trail);
  }
  return code;
}

}  // namespace

bool LineNamesEqual(const char* a, const char* b, bool no_case) {
  if (a == nullptr || b == nullptr || std::strlen(a) != std::strlen(b)) return false;
  if (!no_case) return std::strcmp(a, b) == 0;
  const auto* p = reinterpret_cast<const uint8_t*>(a);
  const auto* q = reinterpret_cast<const uint8_t*>(b);
  while (*p != 0 && *q != 0)
    if (NameCharUpper(p) != NameCharUpper(q)) return false;
  return *p == 0 && *q == 0;
}

int TextFind(const char* text, const char* part) {
  if (text == nullptr || text[0] == 0) return -1;
  const char* hit = std::strstr(text, part != nullptr ? part : "");
  return hit != nullptr ? static_cast<int>(hit - text) : -1;
}

// ---- QVFileList ----------------------------------------------------------------------------

QVFileList::QVFileList(const PegRect& rect, PegThing* owner_value, uint16_t id_value, uint16_t style_value)
    : PegVertList(rect, id_value, style_value), owner(owner_value) {
  type_code = kTypeFileList;
  RemoveStatus(kStatusViewportOwner | kStatusWindowMark);
  signal_mask = static_cast<uint16_t>(signal_mask & ~(1u << 13));
}

QVFileList::~QVFileList() = default;

QVFileWindow::QVFileWindow(const PegRect& rect, PegThing* owner_value, uint16_t id_value, uint16_t style_value)
    : QVFileList(rect, owner_value, id_value, style_value) {
  AddStatus(kStatusViewportOwner);
}

QVFileList* QVFileList::TopList() {
  QVFileList* list = this;
  while (IsLineItem(list->parent)) {
    PegThing* up = list->parent->parent;
    if (!IsFileList(up)) return nullptr;
    list = static_cast<QVFileList*>(up);
  }
  return list;
}

PegThing* QVFileList::GetSelected() {
  QVFileList* top = TopList();
  if (top == nullptr) return nullptr;
  return top->selected_;
}

QVLineItem* QVFileList::SelectedLine() { return AsLine(GetSelected()); }

void QVFileList::PositionItems() { RestackItems(); }

int32_t QVFileList::SetSelection(PegThing* thing) {
  QVLineItem* line = AsLine(thing);
  if (line == nullptr) return 0;
  selected_ = line;
  PegSetFocus(line);
  if (line->parent != nullptr) {
    PegMessage message(kMsgLineSelected, line->parent, line);
    message.iData = line->id;
    line->parent->HandleMessage(message);
  }
  if (selectState == kSelectRebuilt) {
    selectState = kSelectIdle;
    return 2;
  }
  return 1;
}

int32_t QVFileList::SelectItem(PegThing* thing) {
  QVLineItem* old = SelectedLine();
  selectState = kSelectIdle;
  const int32_t r = SetSelection(thing);
  if (r == 0) return 0;
  if (r == 2) {
    selectState = kSelectIdle;
    return 2;
  }
  auto* line = static_cast<QVLineItem*>(thing);
  selectState = kSelectMoving;
  {
    DrawBracket bracket(this);
    if (old != nullptr && old != line) {
      old->SetSelected(false);
      Invalidate();
      old->Draw();
    }
    line->SetSelected(true);
    // The dialog may have rebuilt the list while hearing of the selection.
    if (selectState == kSelectRebuilt) {
      selectState = kSelectIdle;
      return 2;
    }
    Invalidate();
    line->Draw();
    ScrollIntoView(line->LineRect());
  }
  selectState = kSelectIdle;
  return 1;
}

int32_t QVFileList::SelectNext() {
  QVLineItem* current = SelectedLine();
  if (current == nullptr) return 0;
  QVLineItem* next = IsOpenFolder(current) ? FirstLine(current->subList) : NextLine(current);
  int32_t r = next != nullptr ? SelectItem(next) : 0;
  if (r == 0) {
    if (QVLineItem* folder = current->OwnerLine()) {
      if (QVLineItem* after = NextLine(folder)) r = SelectItem(after);
    }
  }
  return r;
}

int32_t QVFileList::SelectPrevious() {
  QVLineItem* current = SelectedLine();
  if (current == nullptr) return 0;
  QVLineItem* previous = PreviousLine(current);
  if (IsOpenFolder(previous)) previous = LastLine(previous->subList);
  int32_t r = previous != nullptr ? SelectItem(previous) : 0;
  if (r == 0) {
    if (QVLineItem* folder = current->OwnerLine()) r = SelectItem(folder);
  }
  return r;
}

int32_t QVFileList::SelectLast() {
  QVLineItem* last = LastLine(this);
  if (IsOpenFolder(last)) last = LastLine(last->subList);
  return last != nullptr ? SelectItem(last) : 0;
}

int32_t QVFileList::SelectOwnerLine() {
  QVLineItem* current = SelectedLine();
  QVLineItem* folder = current != nullptr ? current->OwnerLine() : nullptr;
  return folder != nullptr ? SelectItem(folder) : 0;
}

void QVFileList::ClearSelection(QVLineItem* line) {
  if (line != nullptr) {
    line->SetSelected(false);
    Invalidate();
    line->Draw();
  }
  QVFileList* top = TopList();
  (top != nullptr ? top : this)->selected_ = nullptr;
}

void QVFileList::TakeOutLine(PegThing* line) {
  if (line == nullptr || line->parent != this) return;
  if (selected_ == line) selected_ = nullptr;
  QVFileList* top = TopList();
  if (top != nullptr && top != this && top->selected_ == line) top->selected_ = nullptr;
  HandOnFocusOf(line);
  PegWindow::RemoveChild(line, false);
}

void QVFileList::HandOnFocusOf(PegThing* line) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  // The line that takes its place, else the one before it, else the folder
  // line the sub-list hangs from, else the list: a deleted or moved line
  // holding the focus (or keeping it to get it back after a message box)
  // leaves the keys in the list, not with nothing.
  PegThing* successor = nullptr;
  for (PegThing* c = line->next; c != nullptr && successor == nullptr; c = c->next)
    if (IsItem(c)) successor = c;
  if (successor == nullptr)
    for (PegThing* c = first_child; c != nullptr && c != line; c = c->next)
      if (IsItem(c)) successor = c;
  if (successor == nullptr) successor = IsLineItem(parent) ? parent : this;
  PegThing* focus = manager->PeekFocus();
  if (focus != line && line->IsAncestorOf(focus)) manager->HandOnFocus(focus, successor);
  manager->HandOnFocus(line, successor);
}

void QVFileList::RestackItems() {
  int y = client.top;
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (IsItem(c) && c->outer.top < y) y = c->outer.top;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    const int h = c->outer.Height();
    c->Resize(PegRect::Make(client.left, y, client.right, y + h - 1));
    y = c->outer.bottom + spacing_;
  }
}

void QVFileList::FitToContent() {
  int y = client.top;
  PegThing* last = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    const int h = c->outer.Height();
    c->Resize(PegRect::Make(client.left, y, client.right, y + h - 1));
    y = c->outer.bottom + 1;
    last = c;
  }
  PegRect r = outer;
  r.bottom = last != nullptr ? last->outer.bottom : client.top;
  PegThing::Resize(r);
}

QVLineItem* QVFileList::FindItem(const char* name, bool recursive, bool no_case) {
  return FindItemByMode(name, recursive, no_case, 0);
}

QVLineItem* QVFileList::FindItemByMode(const char* name, bool recursive, bool no_case, int mode) {
  if (name == nullptr || name[0] == 0) return nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    QVLineItem* line = AsLine(c);
    if (line == nullptr) continue;
    const char* candidate = mode != 0 && line->IsStorageLine() ? line->fileName : line->Name();
    const bool match = LineNamesEqual(candidate, name, no_case);
    if (mode == 1) {
      if (match && line->IsFolder()) return line;
      continue;
    }
    if (mode == 2) {
      if (match && !line->IsFolder()) return line;
      if (match && line->subList != nullptr)
        if (QVLineItem* inside = line->subList->FindItemByMode(name, recursive, no_case, 2)) return inside;
      if (!match && recursive && line->subList != nullptr && !line->IsSubListEmpty())
        if (QVLineItem* inside = line->subList->FindItemByMode(name, recursive, no_case, 2)) return inside;
      continue;
    }
    if (match) return line;
    if (recursive && line->subList != nullptr && !line->IsSubListEmpty())
      if (QVLineItem* inside = line->subList->FindItemByMode(name, recursive, no_case, mode)) return inside;
  }
  return nullptr;
}

int32_t QVFileList::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgClose: return parent != nullptr ? parent->HandleMessage(message) : 0;
    case kMsgShow: {
      // The kit list would select its first item; a list shown without a
      // selection stays without one.
      PegThing* keep = selected_;
      RestackItems();
      PegWindow::HandleMessage(message);
      selected_ = keep;
      return 0;
    }
    case kMsgGainFocus: {
      PegThing* keep = selected_;
      PegThing::HandleMessage(message);
      selected_ = keep;
      return 0;
    }
    case kMsgKey: return PegWindow::HandleMessage(message);
    case kMsgFolderOpened:
    case kMsgFolderClosed: {
      DrawBracket bracket(this);
      Invalidate();
      RestackItems();
      CheckAutoScroll();
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
      Draw();
      return 0;
    }
    default: break;
  }
  if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand) {
    // Check changes, selections and the rest go on to the owner.
    if (parent != nullptr) return parent->HandleMessage(message);
  }
  return PegVertList::HandleMessage(message);
}
