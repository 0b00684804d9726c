/*
 * Keeps one sheet of function lines on screen at a time and rebuilds its controls from the stored
 * functions when the sheet or the records change. Commands arrive as clicked signals in
 * HandleMessage, which picks the operation. A tap on another tab stores the edited lines first and
 * reaches the base notebook only when none failed. Focus moves, storing, type changes and layout
 * work on the list that Lines() makes, in number order. current_page_ decides which function
 * numbers the lines carry, so it must be set before BuildLines runs.
 */
#include "apps/graphtable/editor/graph_notebook.h"

#include <algorithm>
#include <string>

#include "algebra/core/runtime/result_codes.h"
#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_display_text.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_memory.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "platform/break_poll.h"
#include "plot/table/dialogs/input_dialog.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/dialogs/store_dialog.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

constexpr uint16_t kTabRepressMark = 0x0010;
constexpr uint8_t kGraphMemoryKind = 80;


// The type id whose clicked signal the message is, else 0.
uint16_t TypeCommandOf(uint16_t messageType) {
  // The ids 3123 to 3134 are one unbroken run; the shade type is tested on its own afterwards. The
  // result 0 means no type command, and HandleMessage then leaves the message to the base.
  for (uint16_t type = 3123; type <= 3134; ++type)
    if (messageType == PegSignalType(type, kSignalClicked)) return type;
  return messageType == PegSignalType(kTypeShade, kSignalClicked) ? kTypeShade : 0;
}


}  // namespace

GraphNoteBook::GraphNoteBook(const PegRect& rect) : EditorNotebookBase(rect, 5, kCmdRename) {
  id = kGraphNotebookId;
  const int32_t sheet = GetGraphSheetIndex();
  // A stored index outside 0 to 4 falls back to page 0, since BuildLines computes function numbers
  // from this value.
  current_page_ = static_cast<uint8_t>(sheet >= 0 && sheet < 5 ? sheet : 0);
  // A calculator without the record gets the default names.
  char base[kSheetNameSize] = {};
  ReadSheetElement(kSheetRecord, kSheetBaseWordIndex, base);
  // An empty base word is the sign of a missing record. The reset has to come before the loop
  // below reads the names for the tabs.
  if (base[0] == 0) ResetSheetNames(kSheetRecord);
  FollowLanguageInSheetNames();
  for (uint8_t page = 0; page < 5; ++page) {
    char name[kSheetNameSize] = {};
    ReadSheetElement(kSheetRecord, page, name);
    SetTabText(page, name);
  }
  defaultType_ = TypeOfSetupValue(static_cast<int8_t>(shell::GetSetupFlag(kSetupDefaultType)));
}

GraphNoteBook::~GraphNoteBook() {
  // The shared client is deleted once, by the base, which detaches it.
}

PegThing* GraphNoteBook::GetFocusTarget() {
  const std::vector<LineControl*> lines = Lines();
  // Without this test front() would be called on an empty vector.
  if (lines.empty()) return nullptr;
  // The line the user left on this sheet keeps the focus; a sheet never
  // focused starts at its top line.
  if (LineField* kept = KeptField()) return kept->GetMathWindow();
  return lines.front()->FirstField()->GetMathWindow();
}

// The line at position i has its fields at 2i and 2i + 1 whatever its type, so the third line has
// 4 and 5. The pointers belong to the lines and end with them in BuildLines.
std::vector<LineField*> GraphNoteBook::FocusFields() const {
  // Both fields of every line, so that a field keeps its place in the order
  // (a line's second field is a child only for parametric lines).
  std::vector<LineField*> fields;
  for (LineControl* line : Lines()) {
    fields.push_back(line->FirstField());
    fields.push_back(line->SecondField());
  }
  return fields;
}

// Returns a fresh list on each call. The pointers go stale when BuildLines destroys the controls,
// so fetch the list again after it.
std::vector<LineControl*> GraphNoteBook::Lines() const {
  std::vector<LineControl*> lines = ClientLines<LineControl>();
  // Display order is the order of the numbers.
  std::sort(lines.begin(), lines.end(),
            [](const LineControl* a, const LineControl* b) { return a->Number() < b->Number(); });
  return lines;
}

LineControl* GraphNoteBook::LineBelow(const LineControl* line) const {
  const std::vector<LineControl*> lines = Lines();
  // Written as i + 1 < size because size() - 1 would wrap round for an empty list. The last line
  // and a line not in the list both give null.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == line) return lines[i + 1];
  return nullptr;
}

LineControl* GraphNoteBook::LineAbove(const LineControl* line) const {
  const std::vector<LineControl*> lines = Lines();
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == line) return lines[i - 1];
  return nullptr;
}

// Replaces the sheet's controls by new ones made from the stored functions. Text that was typed
// but not stored goes with the old controls, so a caller that wants to keep it must run
// StoreAllLines first.
void GraphNoteBook::BuildLines() {
  if (client_ == nullptr) return;
  DrawBracket bracket(this);
  // Has to come before the lines are destroyed, because the focused field goes with its line.
  if (PegPresentationManager* manager = PegGetPresentationManager()) KeepFocusOf(manager->GetFocus());
  for (LineControl* line : Lines()) client_->Destroy(line, false);
  const PegRect area = client_->client;
  int16_t top = area.top;
  for (uint32_t k = 0; k < kGraphSheetLines; ++k) {
    // With twenty lines to a sheet, page 2 (the third tab) starts at 20 * 2 + 0 + 1 = 41 and ends
    // at 60.
    const uint32_t number = kGraphSheetLines * current_page_ + k + 1;
    // The height given here is provisional: the line's constructor sets the real one from its
    // fields, and the next top is taken from that.
    const PegRect rect = PegRect::Make(area.left, top, I16(area.right - kLineRightRoom), I16(top + 10));
    const uint8_t* text1 = nullptr;
    const uint8_t* text2 = nullptr;
    GraphAttributes attributes;
    LineControl* line = nullptr;
    if (FindGraphFunctionByNumber(number, &text1, &text2, &attributes) != 0) {
      const std::string display1 = EditorDisplayText(text1);
      const std::string display2 = EditorDisplayText(text2);
      line = new LineControl(rect, display1.c_str(), display2.c_str(), number, attributes.type, attributes.colour);
      // Styles 3 and 4 become 0 here. SetLineStyle also hands the value to the stored function, so
      // this affects more than the drawing.
      line->SetLineStyle(attributes.style == 3 || attributes.style == 4 ? 0 : attributes.style);
      // SetSelected refuses a text that does not convert, so a function stored as selected can
      // come up unticked; its record is not written in that case.
      line->SetSelected(attributes.selected != 0);
    } else {
      line = new LineControl(rect, nullptr, nullptr, number, defaultType_,
                             DefaultGraphColour(static_cast<int32_t>(number)));
    }
    client_->AddChild(line, false);
    // Bottom edges are inclusive: a line ending at 29 puts the next at 31 and leaves row 30 blank.
    top = I16(line->outer.bottom + 2);
  }
  KeepCaretsOfBuiltLines();
  LinesBuilt();
}

bool GraphNoteBook::StoreAllLines(bool check, bool deleteFirst) {
  DrawBracket bracket(this);
  // A line nobody edited keeps its stored variables as they are.
  return StoreEditedLines(Lines(), check, [&](LineControl* line) { return line->StoreLine(check, deleteFirst); });
}

// Relies on StoreLine, which resets the last error when it starts and clears the edited mark only
// on success.
bool GraphNoteBook::LinesLeftUnstoredForRoom() const {
  for (LineControl* line : Lines())
    if (line->IsEdited() && line->LastStoreError() == kCasErrInsufficientMemory) return true;
  return false;
}

void GraphNoteBook::RestackLines(LineControl* from) {
  RestackClientLines(Lines(), from);
}

// Lets one reference line keep its place and stacks the others upwards and downwards from it, so
// that the line in use does not jump when heights change.
void GraphNoteBook::RelayoutLines() {
  const std::vector<LineControl*> lines = Lines();
  if (lines.empty()) return;
  LineControl* reference = nullptr;
  if (MathWindowQV* focus = FocusedMathWindow()) {
    for (LineControl* line : lines)
      if (line->IsAncestorOf(focus)) reference = line;
  }
  // With no focused line, the first line that starts at or below the client's top edge is the
  // reference.
  if (reference == nullptr && client_ != nullptr) {
    for (LineControl* line : lines) {
      if (line->outer.top >= client_->client.top) {
        reference = line;
        break;
      }
    }
  }
  if (reference == nullptr) reference = lines.front();
  int16_t bottom = I16(reference->outer.top - 2);
  // Walks from the nearest upper line to the top. With the reference at 50 the first target is 48,
  // so a line ending at 52 moves by -4. The next target is read after the move.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    LineControl* line = *it;
    if (line->outer.top >= reference->outer.top) continue;
    line->Relocate(0, I16(bottom - line->outer.bottom));
    bottom = I16(line->outer.top - 2);
  }
  // When upper lines have shrunk, a gap is left above the first one. With the client's top at 30
  // and the line at 42, the scroll is -12.
  if (client_ != nullptr && lines.front()->outer.top > client_->client.top) {
    if (auto* window = dynamic_cast<PegWindow*>(client_))
      window->Scroll(0, I16(client_->client.top - lines.front()->outer.top), false);
  }
  RestackLines(reference);
}

int32_t GraphNoteBook::SelectTabAt(uint32_t point) {
  // The line the user leaves for another sheet is taken back on return.
  if (PegPresentationManager* manager = PegGetPresentationManager()) KeepFocusOf(manager->GetFocus());
  const PegPoint p = PegUnpackPoint(point);
  if (p.y >= PageArea().top || TabWidth() <= 0) return 0;
  // With tabs 40 wide, outer.left 0 and first visible tab 1, a tap at x = 95 gives 1 + 95 / 40 =
  // 3.
  const int page = FirstVisibleTab() + (p.x - outer.left) / TabWidth();
  // The left edge needs its own test: integer division rounds towards zero, so a point slightly
  // left of the tabs would count as the first one.
  if (p.x < outer.left || page >= PageCount()) return 0;
  if (page == CurrentPage()) {
    MarkTabRepress();
    return 0;
  }
  // True means a failure, and the user stays on this sheet. The store must precede the switch,
  // because the page change rebuilds the lines and drops their text.
  if (StoreAllLines(true, false)) return 0;
  return PegResizableNotebook::SelectTabAt(point);
}

void GraphNoteBook::SetSheetName(uint8_t sheet, const char* name) {
  WriteSheetName(kSheetRecord, sheet, name);
  LayoutTabs();
  RedrawTabs();
}

void GraphNoteBook::DefaultSheetNameOf(uint8_t sheet) {
  char name[kSheetNameSize] = {};
  DefaultSheetName(name, CurrentSheetBaseWord().Text(), sheet);
  SetSheetName(sheet, name);
}

void GraphNoteBook::RenameSheet() {
  char name[kInputNameSize + 1] = {};
  if (!AskSheetName(name)) return;
  // An empty entry asks for the default name; cancelling has already returned above and changes
  // nothing.
  if (name[0] == 0) {
    DefaultSheetNameOf(CurrentPage());
  } else {
    SetSheetName(CurrentPage(), name);
  }
}

void GraphNoteBook::ClearAll() {
  DeleteAllGraphFunctions();
  for (uint8_t sheet = 0; sheet < 5; ++sheet) {
    char name[kSheetNameSize] = {};
    DefaultSheetName(name, CurrentSheetBaseWord().Text(), sheet);
    WriteSheetElement(kSheetRecord, sheet, name);
    SetTabText(sheet, name);
  }
  LayoutTabs();
  defaultType_ = kTypeY;
  // From page 1 to page 0, so that the page change always follows.
  current_page_ = 1;
  PegResizableNotebook::SetCurrentPage(0);
  // While hidden, the two steps that the notebook's own clicked signal performs in HandleMessage
  // are done here directly, without drawing.
  if (!IsVisible()) {
    SetGraphSheetIndex(0);
    BuildLines();
  }
}

void GraphNoteBook::ClearSheet() {
  // The functions are deleted before the rebuild, so that BuildLines finds none and makes empty
  // lines.
  DeleteGraphSheetFunctions(CurrentPage());
  BuildLines();
  Invalidate();
  Draw();
  DefaultSheetNameOf(CurrentPage());
}

void GraphNoteBook::TypeChosen(uint16_t type) {
  const uint16_t previous = defaultType_;
  defaultType_ = type;
  const uint8_t style = DefaultLineStyle(type);
  MathWindowQV* focus = FocusedMathWindow();
  for (LineControl* line : Lines()) {
    // The second field is about to be detached from an empty parametric line, so the focus moves
    // to the first field beforehand.
    const bool focusInSecond = focus != nullptr && line->SecondField()->IsAncestorOf(focus);
    if (focusInSecond && type != kTypeParametric && previous == kTypeParametric && !line->HasText())
      line->FirstField()->FocusAtEnd();
    line->ChangeEmptyLineType(type);
    if (line->FirstField()->IsEmpty()) line->SetLineStyle(style);
  }
  // Adding a second field must not take the focus from where it was.
  MathWindowQV* now = FocusedMathWindow();
  // The ancestor test leaves out a second field that was just detached: the focus must not go back
  // to a window outside the client.
  if (focus != nullptr && now != focus && client_ != nullptr && client_->IsAncestorOf(focus)) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(focus);
  }
  RelayoutLines();
}

void GraphNoteBook::OpenGraphMemory() {
  char folder[9] = {};
  char name[9] = {};
  ModalRunner runner;
  runner.Attach(
      new StoreDialog(shell::MessageTextOr(2588, "Open Data"), folder, name, kGraphMemoryKind, 1, 0));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  // The recall refuses a damaged item (32) before it checks the room (4).
  const int32_t code = RecallGraphMemory(folder, name);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  // Goes through the queue, so the parent acts on it after this method has returned and not from
  // inside it.
  if (parent != nullptr) {
    PegMessage rebuild(PegSignalType(3188, kSignalClicked), parent, this);
    rebuild.iData = 3188;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(rebuild);
  }
}

void GraphNoteBook::SaveGraphMemory() {
  char folder[9] = {};
  char name[9] = {};
  ModalRunner runner;
  runner.Attach(new StoreDialog(shell::MessageTextOr(2589, "Save Data"), folder, name, kGraphMemoryKind, 0));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  if (const int32_t code = StoreGraphMemory(folder, name); code != 0) shell::ShowErrorBox(code, 0);
}

int32_t GraphNoteBook::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case PegSignalType(kCmdClearAll, kSignalClicked):
      ClearAll();
      return 0;
    // The notebook's own id signals a page change. The new index is recorded, then the lines are
    // rebuilt for that page.
    case PegSignalType(kGraphNotebookId, kSignalClicked):
      SetGraphSheetIndex(CurrentPage());
      BuildLines();
      Invalidate();
      Draw();
      return 0;
    case PegSignalType(kCmdRefresh, kSignalClicked):
      BuildLines();
      Invalidate();
      Draw();
      return 0;
    case PegSignalType(kCmdOpenMemory, kSignalClicked):
      OpenGraphMemory();
      return 0;
    case PegSignalType(kCmdSaveMemory, kSignalClicked):
      SaveGraphMemory();
      return 0;
    case PegSignalType(kCmdDefaultName, kSignalClicked):
      DefaultSheetNameOf(CurrentPage());
      return 0;
    case PegSignalType(kCmdRename, kSignalClicked):
      RenameSheet();
      return 0;
    case PegSignalType(kCmdClearSheetConfirmed, kSignalClicked):
      ClearSheet();
      return 0;
    default:
      if (const uint16_t type = TypeCommandOf(message.type); type != 0) {
        TypeChosen(type);
        return 0;
      }
      break;
  }
  return EditorNotebookBase::HandleMessage(message);
}

}  // namespace graphtable
