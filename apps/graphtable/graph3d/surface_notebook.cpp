/*
 * Keeps one set of line controls in step with the stored 3D records. BuildLines destroys the
 * controls in the shared client and makes new ones from the records of the current page;
 * StoreAllLines goes the other way, from edited fields to records. A rebuild drops whatever the
 * fields hold, so a tab press stores first and changes the page only when that succeeded. The
 * notebook's own click signal then saves the sheet index and rebuilds. The clear and rename
 * operations change the records first and refresh lines or tabs from them.
 */
#include "apps/graphtable/graph3d/graph3d_commands.h"
#include "apps/graphtable/graph3d/surface_notebook.h"

#include <algorithm>
#include <string>

#include "algebra/core/runtime/result_codes.h"
#include "apps/graphtable/editor/editor_display_text.h"
#include "apps/graphtable/editor/editor_notebook_child.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_line.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "platform/break_poll.h"
#include "plot/table/dialogs/input_dialog.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/messages.h"

namespace graphtable {

DDDGraphNoteBook::DDDGraphNoteBook(const PegRect& rect) : EditorNotebookBase(rect, 5, cmd3d::kRename) {
  id = kSurfaceNotebookId;
  const int32_t sheet = GetGraph3DSheetIndex();
  // The range is checked before the cast, so an index of -1 gives page 0 and not 255.
  current_page_ = static_cast<uint8_t>(sheet >= 0 && sheet < 5 ? sheet : 0);
  char base[kSheetNameSize] = {};
  ReadSheetElement(kSheet3DRecord, kSheetBaseWordIndex, base);
  // A calculator without the record gets the default names.
  if (base[0] == 0) {
    ResetSheetNames(kSheet3DRecord);
  } else {
    ReplaceDefaultSheetNames(QVString(base));
  }
  // This overwrites the stored base word, so it must follow the branch above, which still needs
  // the old word to replace the default names. The tab texts are read only after both.
  WriteSheetElement(kSheet3DRecord, kSheetBaseWordIndex, CurrentSheetBaseWord().Text());
  for (uint8_t page = 0; page < 5; ++page) {
    char name[kSheetNameSize] = {};
    ReadSheetElement(kSheet3DRecord, page, name);
    SetTabText(page, name);
  }
  kind_ = kSurfaceKindZ;
}

DDDGraphNoteBook::~DDDGraphNoteBook() {
  // The shared client is deleted once, by the base, which detaches it.
}

std::vector<DDDLineControl*> DDDGraphNoteBook::Lines() const {
  std::vector<DDDLineControl*> lines = ClientLines<DDDLineControl>();
  // Line numbers rise from top to bottom, so callers may take the front as the topmost line and
  // walk backwards to go up the sheet.
  std::sort(lines.begin(), lines.end(),
            [](const DDDLineControl* a, const DDDLineControl* b) { return a->Number() < b->Number(); });
  return lines;
}

PegThing* DDDGraphNoteBook::GetFocusTarget() {
  const std::vector<DDDLineControl*> lines = Lines();
  if (lines.empty()) return nullptr;
  // The line the user left on this sheet keeps the focus.
  if (LineField* kept = KeptField()) return kept->GetMathWindow();
  return lines.front()->Field(0)->GetMathWindow();
}

std::vector<LineField*> DDDGraphNoteBook::FocusFields() const {
  // The three fields of every line, shown or not, so that a field keeps its
  // place in the order.
  std::vector<LineField*> fields;
  // Field i of the line at position n lands at 3n + i: the second line's third field is entry 5,
  // even while that line shows a single field.
  for (DDDLineControl* line : Lines())
    for (int i = 0; i < 3; ++i) fields.push_back(line->Field(i));
  return fields;
}

void DDDGraphNoteBook::BuildLines() {
  if (client_ == nullptr) return;
  DrawBracket bracket(this);
  // The focus must be noted before the loop below, because the control that holds it is about to
  // be destroyed.
  if (PegPresentationManager* manager = PegGetPresentationManager()) KeepFocusOf(manager->GetFocus());
  // Lines() returns its own vector, so taking children out of the client does not disturb this
  // loop.
  for (DDDLineControl* line : Lines()) client_->Destroy(line, false);
  const PegRect area = client_->client;
  int16_t top = area.top;
  for (uint32_t k = 0; k < kGraphSheetLines; ++k) {
    // Numbers start at 1 and run on across the sheets: with twenty lines a sheet, page 2 and k = 4
    // give 45.
    const uint32_t number = kGraphSheetLines * current_page_ + k + 1;
    // The height of 10 is only a start value; the next top comes from the line's actual bottom,
    // since lines differ in height.
    const PegRect rect = PegRect::Make(area.left, top, I16(area.right - kLineRightRoom), I16(top + 10));
    const uint8_t* parts[3] = {nullptr, nullptr, nullptr};
    SurfaceAttributes attributes;
    DDDLineControl* line = nullptr;
    if (Find3DFunction(number, &parts[0], &parts[1], &parts[2], &attributes)) {
      const std::string texts[3] = {EditorDisplayText(parts[0]), EditorDisplayText(parts[1]), EditorDisplayText(parts[2])};
      // Any stored kind other than parametric is treated as z = f(x, y).
      const uint16_t kind = attributes.kind == kSurfaceKindParametric ? kSurfaceKindParametric : kSurfaceKindZ;
      line = new DDDLineControl(rect, texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), number, kind,
                                attributes.colour, attributes.colour2);
      client_->AddChild(line, false);
      if (attributes.selected != 0) line->SetSelected(true);
    } else {
      // An undefined number takes the notebook's current kind and a colour chosen by its place on
      // the page, so the same row has the same default on all sheets.
      line = new DDDLineControl(rect, nullptr, nullptr, nullptr, number, kind_,
                                DefaultGraphColour(static_cast<int32_t>(k + 1)), 0);
      client_->AddChild(line, false);
    }
    top = I16(line->outer.bottom + 2);
  }
  KeepCaretsOfBuiltLines();
  LinesBuilt();
}

bool DDDGraphNoteBook::StoreAllLines(bool check) {
  // A line nobody edited keeps its stored items as they are.
  return StoreEditedLines(Lines(), check, [&](DDDLineControl* line) { return line->StoreLine(check); });
}

// Both tests count: an edited line whose store failed for another reason, such as a faulty
// expression, does not make this true.
bool DDDGraphNoteBook::LinesLeftUnstoredForRoom() const {
  for (DDDLineControl* line : Lines())
    if (line->IsEdited() && line->LastStoreError() == kCasErrInsufficientMemory) return true;
  return false;
}

void DDDGraphNoteBook::RestackLines(DDDLineControl* from) {
  RestackClientLines(Lines(), from);
}

// Closes gaps and overlaps after lines changed height while one reference line stays in place.
// That is the line with the focus, or else the first one wholly inside the client. Lines above it
// are stacked upwards here and those below by RestackLines. Without a reference nothing moves.
void DDDGraphNoteBook::RelayoutLines() {
  const std::vector<DDDLineControl*> lines = Lines();
  if (lines.empty() || client_ == nullptr) return;
  DDDLineControl* reference = nullptr;
  if (MathWindowQV* focus = FocusedMathWindow()) {
    for (DDDLineControl* line : lines)
      if (line->IsAncestorOf(focus)) reference = line;
  }
  if (reference == nullptr) {
    for (DDDLineControl* line : lines) {
      if (line->outer.top >= client_->client.top && line->outer.bottom <= client_->client.bottom) {
        reference = line;
        break;
      }
    }
  }
  if (reference == nullptr) return;
  // With the reference top at 50 the next line up must end at 48; if it ends at 45 it moves down
  // by 3. The gap of 2 matches the one BuildLines leaves.
  int16_t bottom = I16(reference->outer.top - 2);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    DDDLineControl* line = *it;
    if (line->Number() >= reference->Number()) continue;
    line->Relocate(0, I16(bottom - line->outer.bottom));
    bottom = I16(line->outer.top - 2);
  }
  // Stacking upwards can leave empty space over the first line. A first top of 35 in a client
  // starting at 20 gives a scroll of -15, which brings the line to the client's top.
  if (lines.front()->outer.top > client_->client.top || reference->outer.bottom < 0) {
    if (auto* window = dynamic_cast<PegWindow*>(client_))
      window->Scroll(0, I16(client_->client.top - lines.front()->outer.top), false);
  }
  RestackLines(reference);
}

int32_t DDDGraphNoteBook::SelectTabAt(uint32_t point) {
  const PegPoint p = PegUnpackPoint(point);
  if (p.y >= PageArea().top) return 0;
  // A press on the strip stores the lines first, on the current tab too.
  if (StoreAllLines(true)) return 0;
  // The width check guards the division below, and the left check keeps its result from going
  // negative.
  if (TabWidth() <= 0 || p.x < outer.left) return 0;
  // With first visible tab 1, left edge 0 and tab width 40, a press at x = 95 gives 1 + 2 = page
  // 3.
  const int page = FirstVisibleTab() + (p.x - outer.left) / TabWidth();
  if (page >= PageCount()) return 0;
  if (page == CurrentPage()) {
    MarkTabRepress();
    return 0;
  }
  return PegResizableNotebook::SelectTabAt(point);
}

void DDDGraphNoteBook::DefaultNameOf(uint8_t sheet) {
  char name[kSheetNameSize] = {};
  DefaultSheetName(name, CurrentSheetBaseWord().Text(), sheet);
  WriteSheetName(kSheet3DRecord, sheet, name);
}

void DDDGraphNoteBook::RenameSheet() {
  char name[kInputNameSize + 1] = {};
  if (!AskSheetName(name)) return;
  // An empty answer restores the default name, whereas a false return above leaves the name as it
  // was.
  if (name[0] == 0) {
    DefaultNameOf(CurrentPage());
  } else {
    WriteSheetName(kSheet3DRecord, CurrentPage(), name);
  }
  LayoutTabs();
  RedrawTabs();
}

void DDDGraphNoteBook::ClearAll() {
  if (shell::ConfirmClearAll() != kButtonOk) return;
  for (uint8_t sheet = 0; sheet < 5; ++sheet) {
    // Over the five sheets this covers the numbers 1 to 100 at twenty lines each.
    for (uint32_t k = 1; k <= kGraphSheetLines; ++k) Delete3DFunction(kGraphSheetLines * sheet + k);
    DefaultNameOf(sheet);
  }
  LayoutTabs();
  SetGraph3DSheetIndex(0);
  // From page 1 to page 0, so that the page change always follows.
  current_page_ = 1;
  PegResizableNotebook::SetCurrentPage(0);
  // While the notebook is not visible the lines are rebuilt directly, so that they do not keep
  // showing deleted functions.
  if (!IsVisible()) BuildLines();
}

// Asks nothing itself; it runs on the confirmed signal. The lines are rebuilt without a store, so
// text typed but not yet stored is dropped too.
void DDDGraphNoteBook::ClearSheet() {
  for (uint32_t k = 1; k <= kGraphSheetLines; ++k) Delete3DFunction(kGraphSheetLines * CurrentPage() + k);
  BuildLines();
  Invalidate();
  Draw();
  DefaultNameOf(CurrentPage());
  LayoutTabs();
  RedrawTabs();
}

void DDDGraphNoteBook::KindChosen(uint16_t kind) {
  DrawBracket bracket(this);
  MathWindowQV* focus = FocusedMathWindow();
  MathWindowQV* refocus = nullptr;
  LineField* toFirst = nullptr;
  if (focus != nullptr) {
    // The old kind_ is compared with the new one here, so kind_ may be set only after this block.
    if (kind == kSurfaceKindParametric && kind_ != kSurfaceKindParametric) {
      refocus = focus;
    } else if (kind == kSurfaceKindZ && kind_ == kSurfaceKindParametric) {
      for (DDDLineControl* line : Lines()) {
        if (line->Field(1)->IsAncestorOf(focus) || line->Field(2)->IsAncestorOf(focus)) toFirst = line->Field(0);
      }
    }
  }
  // A z line has one field, so focus in the second or third field moves to the first before the
  // lines change type.
  if (toFirst != nullptr) toFirst->FocusAtEnd();
  kind_ = kind;
  for (DDDLineControl* line : Lines()) line->ChangeEmptyLineType(kind);
  if (refocus != nullptr) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(refocus);
  }
  // Changing the number of fields changes line heights, so the lines are restacked last, around
  // the line that now has the focus.
  RelayoutLines();
}

int32_t DDDGraphNoteBook::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case PegSignalType(cmd3d::kClearAll, kSignalClicked):
      ClearAll();
      return 0;
    // The sheet index is saved before the rebuild, so the editor opens on this page next time.
    case PegSignalType(kSurfaceNotebookId, kSignalClicked):
      SetGraph3DSheetIndex(CurrentPage());
      BuildLines();
      Invalidate();
      Draw();
      return 0;
    case PegSignalType(cmd3d::kRefresh, kSignalClicked):
      BuildLines();
      Invalidate();
      Draw();
      return 0;
    case PegSignalType(kSurfaceKindZ, kSignalClicked):
    case PegSignalType(kSurfaceKindParametric, kSignalClicked):
      KindChosen(message.type == PegSignalType(kSurfaceKindZ, kSignalClicked) ? kSurfaceKindZ
                                                                               : kSurfaceKindParametric);
      return 0;
    case PegSignalType(cmd3d::kDefaultName, kSignalClicked):
      DefaultNameOf(CurrentPage());
      LayoutTabs();
      RedrawTabs();
      return 0;
    case PegSignalType(cmd3d::kRename, kSignalClicked):
      RenameSheet();
      return 0;
    case PegSignalType(cmd3d::kClearSheetConfirmed, kSignalClicked):
      ClearSheet();
      return 0;
    default:
      break;
  }
  return EditorNotebookBase::HandleMessage(message);
}

}  // namespace graphtable
