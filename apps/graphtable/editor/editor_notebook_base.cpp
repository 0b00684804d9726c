#include "apps/graphtable/editor/editor_notebook_base.h"

#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/records/sheet_names.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "plot/table/dialogs/input_dialog.h"
#include "system/messages.h"

namespace graphtable {

EditorNotebookBase::EditorNotebookBase(const PegRect& rect, uint8_t pages, uint16_t renameCommand)
    : PegResizableNotebook(rect, 0x502, pages, 8), renameCommand_(renameCommand) {
  status = static_cast<uint16_t>((status & ~0x2C0) | 0x4000);
}

void EditorNotebookBase::SetSharedClient(PegThing* client) {
  client_ = client;
  for (uint8_t page = 0; page < PageCount(); ++page) SetPageClient(page, client);
}

void EditorNotebookBase::Resize(const PegRect& rect) {
  PegResizableNotebook::Resize(rect);
  LayoutTabs();
  if (client_ != nullptr) client_->Resize(PageArea());
}

void EditorNotebookBase::ScrollFocusIntoView(bool alignTop) { ScrollFocusedFieldIntoView(client_, alignTop); }

void EditorNotebookBase::ShowTypedField() { ShowTypedFocusedField(client_); }

void EditorNotebookBase::RestackClient(const std::vector<PegThing*>& lines, const PegThing* from) {
  RestackLineWindows(client_, lines, from);
  Invalidate();
  Draw();
}

bool EditorNotebookBase::AskSheetName(char* name) {
  ModalRunner runner;
  runner.Attach(new InputDialog(shell::MessageTextOr(672, "Sheet"), shell::MessageTextOr(162, "Name:"), name, 8));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result == kButtonOk;
}

void EditorNotebookBase::WriteSheetName(const char* record, uint8_t sheet, const char* name) {
  WriteSheetElement(record, sheet, name);
  char stored[kSheetNameSize] = {};
  ReadSheetElement(record, sheet, stored);
  SetTabText(sheet, stored);
}

void EditorNotebookBase::LinesBuilt() {
  if (auto* window = dynamic_cast<PegWindow*>(client_)) window->CheckAutoScroll();
  if (IsVisible() && parent != nullptr && (parent->status & kStatusCurrent) != 0) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) {
      if (PegThing* target = GetFocusTarget()) manager->PostActivate(target);
    }
  }
}

void EditorNotebookBase::KeepFocusOf(PegThing* focus, bool taking) {
  auto* math = dynamic_cast<MathWindowQV*>(focus);
  if (math == nullptr || client_ == nullptr || !client_->IsAncestorOf(math) || linesPage_ >= 8) return;
  const std::vector<LineField*> fields = FocusFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i]->IsAncestorOf(math)) continue;
    QVString text;
    math->GetLinearText(text, false);
    // A shown selection keeps the caret at the end (see LineField).
    const int32_t caret = math->SelectionShown != 0 ? -1 : math->CaretTextIndex();
    // A field taking the focus has no caret of the user's yet: after its text.
    kept_[linesPage_] = {static_cast<int32_t>(i), taking || caret < 0 || caret >= text.ByteLength() ? -1 : caret,
                         fields[i]->Text()};
    return;
  }
}

LineField* EditorNotebookBase::KeptField() const {
  const uint8_t page = CurrentPage();
  if (page >= 8 || page != linesPage_ || kept_[page].field < 0) return nullptr;
  const std::vector<LineField*> fields = FocusFields();
  const auto at = static_cast<size_t>(kept_[page].field);
  // A field not shown (a second field of a line no longer parametric) is
  // not kept.
  return at < fields.size() && fields[at]->parent != nullptr ? fields[at] : nullptr;
}

void EditorNotebookBase::KeepCaretsOfBuiltLines() {
  linesPage_ = CurrentPage();
  if (LineField* kept = KeptField()) {
    // The caret keeps its place in the text the user left; a field built
    // with other text (the lines of another type, where that place is
    // another line's) takes it after its text.
    kept->KeepCaretAt(kept->Text() == kept_[linesPage_].text ? kept_[linesPage_].caret : -1);
  } else if (const std::vector<LineField*> fields = FocusFields(); !fields.empty() && !fields.front()->IsEmpty()) {
    fields.front()->KeepCaretAt(-1);
  }
}

int32_t EditorNotebookBase::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgMayGainFocus:
    case kMsgMayLoseFocus:
      // A line's field about to take or lose the focus (the queries go up
      // to its parents): the field is the one the user is on, or left, on
      // the page (a window that covers the editor may hide it without the
      // loss being told).
      KeepFocusOf(message.target, message.type == kMsgMayGainFocus);
      break;
    case kMsgKey:
      if (message.iData == 608 || message.iData == 609) return 0;
      break;
    case kMsgPointerDown:
      if (renameCommand_ == 0) break;
      SelectTabAt(message.Point());
      return 0;
    case kMsgPointerUp: {
      if (renameCommand_ == 0) break;
      const int32_t result = PegResizableNotebook::HandleMessage(message);
      if (repressMark_ != 0) {
        repressMark_ = 0;
        const PegPoint p = PegUnpackPoint(message.Point());
        const int page = TabWidth() > 0 ? FirstVisibleTab() + (p.x - outer.left) / TabWidth() : -1;
        if (p.y < PageArea().top && p.y >= outer.top && p.x >= outer.left && page == CurrentPage()) {
          PegMessage rename(PegSignalType(renameCommand_, kSignalClicked), this, this);
          rename.iData = renameCommand_;
          if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(rename);
        }
      }
      return result;
    }
    case kMsgPointerLeave:
      repressMark_ = 0;
      break;
    default:
      break;
  }
  return PegResizableNotebook::HandleMessage(message);
}

}  // namespace graphtable
