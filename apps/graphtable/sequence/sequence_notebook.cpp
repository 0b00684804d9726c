/*
 * Fills one scrolling client with the definition and start-value lines of a single kind, stores
 * edits back and rebuilds the stack when a command changes the page or the kind. kind_ steers it
 * all: it selects the formulas looked up, the start-value slots that get a line and the formulas a
 * sheet clear deletes, so handlers set it before they call Rebuild. A rebuild destroys the line
 * controls and makes new ones from stored data, so line pointers don't survive it and edits not
 * yet stored are dropped. Neighbour lookup, focus order and restacking go through Lines(), which
 * gives the lines from top to bottom.
 */
#include "apps/graphtable/sequence/sequence_notebook.h"

#include <string>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/editor_display_text.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/editor/line_control.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/sequence/sequence_line.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

// 0 can end these lists because slot 0 is the definition line and so never names a start value.
constexpr int32_t kNoSlots[] = {0};
constexpr int32_t kSlots3136[] = {1, 0};
constexpr int32_t kSlots3137[] = {2, 0};
constexpr int32_t kSlots3138[] = {1, 2, 0};
constexpr int32_t kSlots3139[] = {2, 3, 0};

// What a definition line shows of a stored text: at most the editors' 500
// characters.
std::string ShownDefinition(const char* stored) {
  // Text that does not tokenise is shown just as it is stored, so the line is not left empty.
  QVString tokens;
  uint32_t error = 0;
  TokeniseToQVString(&tokens, QVString(stored), &error);
  if (error != 0) return stored;
  return EditorDisplayText(reinterpret_cast<const uint8_t*>(tokens.Text()));
}

// Only page 0 follows the recursion kind of the setup; any other page number means explicit.
uint16_t PageKind(uint8_t page) { return page == 0 ? CurrentRecursionKind() : static_cast<uint16_t>(kSeqKindExplicit); }

}  // namespace

// The result points at static data and is never null, so callers walk it up to the 0 without a
// check. Kind 3138 yields 1, then 2, then the end; a kind not listed yields the empty list, as
// explicit does.
const int32_t* StartValueSlots(uint16_t kind) {
  switch (kind) {
    case kSeqKindNext0:
      return kSlots3136;
    case kSeqKindNext1:
      return kSlots3137;
    case kSeqKindTwo0:
      return kSlots3138;
    case kSeqKindTwo1:
      return kSlots3139;
    default:
      return kNoSlots;
  }
}

// Tries the active window first, then the other one, and stops at the first sequence graph, so at
// most one redraw is queued per call. The redraw waits in the queue and does not run inside the
// caller. With no frame, graph or queue the call does nothing.
void NotifySequenceGraph() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  for (QVModuleWindow* shown : {active, frame->GetOtherWindow(active)}) {
    // The type code has to be tested before the cast, since only a window of that kind is a
    // GraphWindow. WindowKind() then tells a sequence graph from the other variants.
    auto* graph = shown != nullptr && shown->type_code == kGraphWindowKind ? static_cast<GraphWindow*>(shown) : nullptr;
    if (graph == nullptr || graph->WindowKind() != kSequenceGraphVariant) continue;
    PegMessage redraw(kMsgCommand, graph, nullptr);
    redraw.iData = kCmdGraphRedraw;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(redraw);
    return;
  }
}

// Chooses the page and the kind but creates no lines; these need a later BuildLines. A stored page
// other than 1 opens page 0.
SequenceNoteBook::SequenceNoteBook(const PegRect& rect) : EditorNotebookBase(rect, 2, 0) {
  id = kSequenceNotebookId;
  const int32_t page = GetSequenceEditorPage();
  current_page_ = static_cast<uint8_t>(page == 1 ? 1 : 0);
  SetTabText(0, shell::MessageTextOr(795, "Recursive"));
  SetTabText(1, shell::MessageTextOr(796, "Explicit"));
  kind_ = PageKind(current_page_);
}

SequenceNoteBook::~SequenceNoteBook() {
  // The shared client is deleted once, by the base, which detaches it.
}

std::vector<SequenceLineControl*> SequenceNoteBook::Lines() const {
  const std::vector<SequenceLineControl*> lines = ClientLines<SequenceLineControl>();
  // The kit links a new child at the head: the last one is the top line.
  return {lines.rbegin(), lines.rend()};
}

// Null for the bottom line and for a line that is not in the list. Writing the bound as i + 1 <
// size() keeps it right for an empty list, where size() - 1 would wrap around.
SequenceLineControl* SequenceNoteBook::LineBelow(const SequenceLineControl* line) const {
  const std::vector<SequenceLineControl*> lines = Lines();
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == line) return lines[i + 1];
  return nullptr;
}

SequenceLineControl* SequenceNoteBook::LineAbove(const SequenceLineControl* line) const {
  const std::vector<SequenceLineControl*> lines = Lines();
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == line) return lines[i - 1];
  return nullptr;
}

// Null until lines have been built, so callers must check the result.
PegThing* SequenceNoteBook::GetFocusTarget() {
  const std::vector<SequenceLineControl*> lines = Lines();
  if (lines.empty()) return nullptr;
  // The line the user left on this page keeps the focus.
  if (LineField* kept = KeptField()) return kept->GetMathWindow();
  return lines.front()->Field()->GetMathWindow();
}

std::vector<LineField*> SequenceNoteBook::FocusFields() const {
  std::vector<LineField*> fields;
  for (SequenceLineControl* line : Lines()) fields.push_back(line->Field());
  return fields;
}

void SequenceNoteBook::BuildLines() {
  if (client_ == nullptr) return;
  DrawBracket bracket(this);
  // The focus has to be noted before the old lines are destroyed, because the focused object may
  // belong to one of them.
  if (PegPresentationManager* manager = PegGetPresentationManager()) KeepFocusOf(manager->GetFocus());
  // Lines() returns a copy, so destroying children does not disturb this loop.
  for (SequenceLineControl* line : Lines()) client_->Destroy(line, false);
  const PegRect area = client_->client;
  int16_t top = area.top;
  // The next top is taken from the line's own rectangle after it was added, so lines of different
  // heights stack properly. A line with bottom 30 puts the next one at 32 and leaves row 31 free.
  auto add = [&](SequenceLineControl* line) {
    client_->AddChild(line, false);
    top = I16(line->outer.bottom + 2);
  };
  // Reads top at the moment of the call, so it must be called after the previous line was added.
  // The height of 10 is just a starting value.
  auto rectAt = [&] { return PegRect::Make(area.left, top, I16(area.right - kLineRightRoom), I16(top + 10)); };
  for (int32_t sequence = 1; sequence <= kSequenceCount; ++sequence) {
    const char* stored = nullptr;
    uint8_t selected = 0;
    if (FindSequenceFormula(sequence, &stored, &selected, kind_)) {
      const std::string shown = ShownDefinition(stored);
      auto* line = new SequenceLineControl(rectAt(), shown.c_str(), sequence, kind_, 0);
      add(line);
      line->SetSelected(selected != 0);
    } else {
      auto* line = new SequenceLineControl(rectAt(), nullptr, sequence, kind_, 0);
      add(line);
      line->SetSelected(false);
    }
    // A start value that cannot be read still gets its line, with null text, so the number of
    // lines depends on the kind alone.
    for (const int32_t* slot = StartValueSlots(kind_); *slot != 0; ++slot) {
      OBCD value{};
      const bool found = ReadSequenceStartValue(sequence, *slot, &value) == 0;
      const std::string text = found ? StartValueText(value) : std::string();
      add(new SequenceLineControl(rectAt(), found ? text.c_str() : nullptr, sequence, kind_, *slot));
    }
  }
  KeepCaretsOfBuiltLines();
  LinesBuilt();
}

bool SequenceNoteBook::StoreAllLines(bool stopOnError) {
  DrawBracket bracket(this);
  // A line nobody edited keeps what is stored (a definition longer than the
  // field shows stays whole).
  return StoreEditedLines(Lines(), stopOnError,
                          [&](SequenceLineControl* line) { return line->Store(stopOnError); });
}

void SequenceNoteBook::RestackLines(SequenceLineControl* from) {
  RestackClientLines(Lines(), from);
}

void SequenceNoteBook::Rebuild() {
  BuildLines();
  Invalidate();
  Draw();
}

void SequenceNoteBook::ClearAll() {
  for (int32_t sequence = 1; sequence <= kSequenceCount; ++sequence)
    for (uint32_t kind : {kSeqKindExplicit, kSeqKindNext0, kSeqKindTwo0}) DeleteSequenceFormula(sequence, kind, true);
  kind_ = kSeqKindNext0;
  // From page 1 to page 0, so that the page change always follows.
  current_page_ = 1;
  PegResizableNotebook::SetCurrentPage(0);
  // Without a visible notebook the new lines are built right here; a visible one leaves that to
  // the page change.
  if (!IsVisible()) BuildLines();
}

// Deletes the formulas of the kind shown and leaves those of other kinds; kind_ itself stays as it
// is.
void SequenceNoteBook::ClearSheet() {
  for (int32_t sequence = 1; sequence <= kSequenceCount; ++sequence)
    DeleteSequenceFormula(sequence, kind_, CurrentPage() == 0);
  Rebuild();
}

int32_t SequenceNoteBook::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case Clicked(kCmdClearAll):
      ClearAll();
      return 0;
    case Clicked(kSequenceNotebookId):
      // The kind has to follow the new page before the rebuild, or the lines of the page just left
      // would be built again.
      kind_ = PageKind(CurrentPage());
      Rebuild();
      return 0;
    case Clicked(kCmdRefresh):
      Rebuild();
      return 0;
    case Clicked(kCmdClearSheetConfirmed):
      ClearSheet();
      return 0;
    default:
      // The four recursion kinds are consecutive and double as command ids, so the loop value is
      // both the message to match and the new kind: command 3138 sets kind_ to 3138.
      for (uint16_t kind = kSeqKindNext0; kind <= kSeqKindTwo1; ++kind) {
        if (message.type == Clicked(kind) || message.type == PegSignalType(kind, 11)) {
          kind_ = kind;
          Rebuild();
          return 0;
        }
      }
      break;
  }
  return EditorNotebookBase::HandleMessage(message);
}

}  // namespace graphtable
