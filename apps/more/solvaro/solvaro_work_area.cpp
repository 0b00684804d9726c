/*
 * Keeps the list of rows the user edits and carries out the commands on them. A zone is a run of
 * equation rows between separators; zones_ holds one record of modes per zone, in the same order,
 * so code that adds or removes a separator must do the same to zones_. Rows own their windows,
 * which are also children of the module window. Commands find their zone from the focused row,
 * change the rows, and then use Focus and Layout to place the windows and scroll. Focus messages
 * from the lines come back through the module, so that the status bar and the setup flags follow
 * the focused zone.
 */
#include "apps/more/solvaro/solvaro_work_area.h"

#include <algorithm>

#include "apps/more/solvaro/input_screening.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "system/setup_flags.h"

namespace solvaro {

namespace {

constexpr int16_t kLineLimit = 30720;
// Both tables are indexed by the mark and must keep the size that MarkText and SetMark test for,
// 8. Mark 0 is no mark: its text is empty and its colour is never set.
constexpr uint16_t kMarkColours[8] = {0, 0x0660, 0xF986, 0x633F, 0x0660, 0xF986, 0x633F, 0x633F};
constexpr const char* kMarkTexts[8] = {"", "=>", "X", "?", "=", "X", "?", "?"};

WorkArea* gWorkArea = nullptr;

// What the view keeps shown above and below the focused line.
constexpr int kFocusMargin = 20;

// The module window's origin: rows are placed relative to its client area.
PegPoint Origin(PegThing* parent) {
  if (parent == nullptr) return PegPoint{0, 0};
  return PegPoint{parent->client.left, parent->client.top};
}

void AddTo(PegThing* parent, PegThing* child) {
  if (parent != nullptr) parent->AddChild(child, false);
}

// A window with a parent must go through that parent, which still lists it as a child; one without
// a parent is deleted directly. The caller's pointer is cleared, so a second call does nothing.
void DestroyThing(PegThing*& thing) {
  if (thing == nullptr) return;
  if (thing->parent != nullptr) {
    thing->parent->Destroy(thing, false);
  } else {
    delete thing;
  }
  thing = nullptr;
}

template <typename T>
void DestroyTyped(T*& thing) {
  PegThing* base = thing;
  DestroyThing(base);
  thing = nullptr;
}

}  // namespace

const char* MarkText(uint32_t mark) { return mark < 8 ? kMarkTexts[mark] : ""; }

// Zone modes count from 1, while two of the flags count from 0: number 2 sets flag 4 to 1, angle 3
// sets flag 2 to 2, but complex 2 sets flag 3 to 2. A value out of range, which a stored zone can
// hold, leaves its flag as it is.
void ApplyModes(uint32_t number, uint32_t complex, uint32_t angle) {
  if (number == 1 || number == 2) shell::SetSetupFlag(4, static_cast<uint8_t>(number - 1));
  if (complex == 1 || complex == 2) shell::SetSetupFlag(3, static_cast<uint8_t>(complex));
  if (angle >= 1 && angle <= 3) shell::SetSetupFlag(2, static_cast<uint8_t>(angle - 1));
}

// ---- windows of a row ----------------------------------------------------------------

SolvaroMathWindow::SolvaroMathWindow(const PegRect& rect)
    : MathWindowQV(rect, 1, 0, 1, 0, kLineLimit, kLineLimit, 0) {}

// Key 13 does not reach the editor while a work area with a module exists: the module is told at
// once that the line was entered. Otherwise the base class handles the key.
int32_t SolvaroMathWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey && message.iData == 13) {
    if (WorkArea* area = WorkArea::Existing(); area != nullptr && area->Module() != nullptr) {
      PegMessage entered(kMsgLineEntered, area->Module(), parent);
      area->Module()->HandleMessage(entered);
      return 0;
    }
  }
  return MathWindowQV::HandleMessage(message);
}

SolvaroTabArrowMathWindow::SolvaroTabArrowMathWindow()
    : TabArrowMathWindowQV(PegPackPoint(1, 1), PegPackPoint(2, 2), kLineAlignLeft, 0, 0, 1, 0, kLineLimit,
                           kLineLimit, 0) {
  SetMathWindow(new SolvaroMathWindow(PegRect::Make(1, 1, 2, 2)));
  Inner->SetReadOnly(false);
}

int32_t SolvaroTabArrowMathWindow::HandleMessage(const PegMessage& message) {
  // SetContent sets swallow for the changes it makes itself, so that filling a line is not passed
  // on as an edit by the user.
  if (message.type == kMsgMathContentChanged && swallow > 0) {
    --swallow;
    return 0;
  }
  // The module window hears of the focus coming and going.
  const bool takes = message.type == kMsgGainFocus || message.type == kMsgMayGainFocus;
  const bool loses = message.type == kMsgLoseFocus || message.type == kMsgMayLoseFocus;
  if (takes || loses) {
    WorkArea* area = WorkArea::Existing();
    if (PegThing* module = area != nullptr ? area->Module() : nullptr) {
      PegMessage notice(takes ? kMsgLineTookFocus : kMsgLineLostFocus, module, this);
      module->HandleMessage(notice);
    }
  }
  return TabArrowMathWindowQV::HandleMessage(message);
}

SolvaroSeparatorWindow::SolvaroSeparatorWindow() : PegWindow(PegRect::Make(1, 1, 2, 2), 0) {
  RemoveStatus(kStatusAcceptsFocus);
}

void SolvaroSeparatorWindow::Draw() {
  PegWindow::Draw();
  PegColor colour;
  colour.fore = 0xC618;
  const auto middle = static_cast<int16_t>((outer.top + outer.bottom) / 2);
  Line(outer.left, middle, outer.right, middle, colour, 1);
}

// ---- rows ----------------------------------------------------------------------------

Row::Row(uint32_t type, PegThing* parent) : type_(type), parent_(parent) { MakeWindows(); }

Row::~Row() { DestroyWindows(); }

// Only the windows for the row's type are made: a separator has no container and no mark field, an
// equation has no separator window. Code that uses these pointers must check Type() or test for
// null first.
void Row::MakeWindows() {
  if (type_ == kRowSeparator) {
    separator_ = new SolvaroSeparatorWindow;
    AddTo(parent_, separator_);
    return;
  }
  container_ = new SolvaroTabArrowMathWindow;
  // A new line's caret stands at the start of its empty content, hidden
  // until the line takes the focus: the caret shows where typing goes.
  if (MathWindowQV* editor = container_->GetMathWindow()) {
    editor->PlaceCursorAtStart();
    editor->HideCursor();
  }
  PegPromptLook look;
  look.shadow = 1;
  look.shadow_colour = 0xE71C;
  markField_ = new PegPrompt(PegRect::Make(1, 1, 2, 2), "", 0, 0x4041, look);
  markField_->RemoveStatus(kStatusAcceptsFocus);
  // A new line joins the module window without taking the focus (the kit
  // hands it to a focusable child added to the current window): the
  // commands focus the line they name, and a line that lost the focus and
  // took it back would stand with its caret at its start.
  const uint16_t accepts = container_->status & kStatusAcceptsFocus;
  container_->RemoveStatus(kStatusAcceptsFocus);
  AddTo(parent_, container_);
  container_->AddStatus(accepts);
  AddTo(parent_, markField_);
}

void Row::DestroyWindows() {
  DestroyTyped(container_);
  DestroyTyped(markField_);
  DestroyTyped(separator_);
}

PegThing* Row::Separator() const { return separator_; }

// A change of type destroys the windows, and the line's content and mark with them. The same type
// keeps everything.
void Row::SetType(uint32_t type) {
  if (type == type_) return;
  DestroyWindows();
  type_ = type;
  mark_ = 0;
  MakeWindows();
}

// Does nothing on a separator. A mark of 8 or more blanks the field but leaves mark_ as it was.
void Row::SetMark(uint32_t mark) {
  if (markField_ == nullptr) return;
  if (mark >= 8) {
    markField_->SetText("");
    return;
  }
  mark_ = mark;
  markField_->SetText(kMarkTexts[mark]);
  markField_->SetTextShadow(0);
  if (mark > 0) markField_->SetColor(2, kMarkColours[mark]);
}

QVString Row::LinearText(bool selectionOnly) const {
  QVString text;
  if (MathWindowQV* editor = Editor()) editor->GetLinearText(text, selectionOnly);
  return text;
}

std::string Row::Text(bool selectionOnly) const {
  QVString text = LinearText(selectionOnly);
  if (text.ByteLength() > 0) NormalizeLinearText(text);
  return text.Text();
}

// Inserts at the caret and does not clear the line, so callers first put the caret at the start of
// an empty line. Only commas outside brackets split the text: "f(1,2),3" is inserted as "f(1,2)",
// then " or ", then "3".
void Row::SetContent(const QVString& text) {
  MathWindowQV* editor = Editor();
  if (editor == nullptr) return;
  const std::string prepared = ReplaceOrWithComma(FillEmptyArguments(text.Text()));
  const char* p = prepared.c_str();
  std::string piece;
  int depth = 0;
  uint32_t commas = 0;
  auto insert = [&](const std::string& s) {
    if (s.empty()) return;
    LMORef result;
    LinearTextToMathObject(result, QVString(s.c_str()), 0, 0, 1, nullptr, nullptr);
    if (result.IsSet()) editor->InsertMathObject(result);
  };
  for (; *p != '\0'; ++p) {
    const char c = *p;
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      insert(piece);
      piece.clear();
      editor->InsertText(QVString(" or "));
      ++commas;
      continue;
    }
    piece.push_back(c);
  }
  insert(piece);
  if (container_ != nullptr) {
    // Counts the insertions: one piece, plus an " or " and a further piece for each splitting
    // comma. "x=1,x=2" has one such comma, so three change messages are swallowed.
    container_->swallow = 1 + 2 * commas;
    container_->Relayout();
  }
}

// ---- the work area -------------------------------------------------------------------

WorkArea* WorkArea::Instance() {
  if (gWorkArea == nullptr) gWorkArea = new WorkArea;
  return gWorkArea;
}

WorkArea* WorkArea::Existing() { return gWorkArea; }

void WorkArea::Destroy() {
  if (gWorkArea == nullptr) return;
  WorkArea* area = gWorkArea;
  // Cleared before the rows go, so that focus messages sent while their windows are destroyed find
  // no work area through Existing().
  gWorkArea = nullptr;
  area->module_ = nullptr;
  area->lastTook_ = nullptr;
  area->lastLost_ = nullptr;
  area->RemoveAllRows();
  area->zones_.clear();
  delete area;
}

Row* WorkArea::RowAt(int index) const {
  return index >= 0 && index < RowCount() ? rows_[static_cast<size_t>(index)].get() : nullptr;
}

// Gives -1 when no line is current. RowAt and ZoneOfRow accept that value, so callers can pass the
// result straight on.
int WorkArea::FocusedIndex() const {
  for (int i = 0; i < RowCount(); ++i) {
    const Row* row = RowAt(i);
    if (row->Container() != nullptr && row->Container()->IsCurrent()) return i;
  }
  return -1;
}

// An index that is negative or past the last row appends. The row limit is not checked and zones_
// is not touched; both are left to the caller. The returned row belongs to rows_ and stays at its
// address when other rows are inserted, until it is removed.
Row* WorkArea::InsertRow(uint32_t type, int index) {
  // A new line joins the module window without taking the focus from the
  // line that has it (Row makes its windows so).
  auto row = std::make_unique<Row>(type, module_);
  Row* made = row.get();
  if (index < 0 || index >= RowCount()) {
    rows_.push_back(std::move(row));
  } else {
    rows_.insert(rows_.begin() + index, std::move(row));
  }
  return made;
}

bool WorkArea::RemoveRow(int index) {
  if (index < 0 || index >= RowCount()) return false;
  // A pointer left behind could equal the address of a container made later, and LineTookFocus
  // would then take the new line for the one it already knows.
  if (lastTook_ == rows_[static_cast<size_t>(index)]->Container()) lastTook_ = nullptr;
  if (lastLost_ == rows_[static_cast<size_t>(index)]->Container()) lastLost_ = nullptr;
  rows_.erase(rows_.begin() + index);
  return true;
}

void WorkArea::RemoveAllRows() {
  while (!rows_.empty()) RemoveRow(RowCount() - 1);
}

Zone* WorkArea::ZoneAt(int index) {
  return index >= 0 && index < ZoneCount() ? &zones_[static_cast<size_t>(index)] : nullptr;
}

void WorkArea::InsertZone(int index, const Zone& zone) {
  if (index < 0 || index >= ZoneCount()) {
    zones_.push_back(zone);
  } else {
    zones_.insert(zones_.begin() + index, zone);
  }
}

void WorkArea::RemoveZone(int index) {
  if (index >= 0 && index < ZoneCount()) zones_.erase(zones_.begin() + index);
}

// The zone number is the count of separators above the row. A separator belongs to no zone: the
// result is false and zone is left unchanged.
bool WorkArea::ZoneOfRow(int row, int& zone) const {
  const Row* r = RowAt(row);
  if (r == nullptr || r->Type() != kRowEquation) return false;
  zone = 0;
  for (int i = 0; i < row; ++i)
    if (RowAt(i)->Type() == kRowSeparator) ++zone;
  return true;
}

// For rows equation, equation, separator, equation, equation, zone 1 stops the first loop at row 3
// and gives 3 to 4. Zone 2 fails for lack of a second separator, and so does a zone with no line
// in it.
bool WorkArea::ZoneRows(int zone, int& first, int& last) const {
  int separators = 0;
  int i = 0;
  for (; i < RowCount() && separators < zone; ++i)
    if (RowAt(i)->Type() == kRowSeparator) ++separators;
  if (separators < zone || i >= RowCount() || RowAt(i)->Type() != kRowEquation) return false;
  first = i;
  while (i + 1 < RowCount() && RowAt(i + 1)->Type() == kRowEquation) ++i;
  last = i;
  return true;
}

bool WorkArea::CurrentZone(int& zone, int& first, int& last) const {
  first = 0;
  const int focused = FocusedIndex();
  if (focused < 0 || !ZoneOfRow(focused, zone)) return false;
  return ZoneRows(zone, first, last);
}

bool WorkArea::AddLine(int index) {
  if (RowCount() >= kMaxRows || index < -1 || index > RowCount()) return false;
  InsertRow(kRowEquation, index);
  if (zones_.empty()) zones_.push_back(Zone());
  return true;
}

// Places the rows from their current heights and scrolls the focused window into view, so commands
// that move the focus mostly call Focus first. BeginDraw needs its EndDraw: the early return is
// taken only without a window, when drawing was not begun.
void WorkArea::Layout() {
  SolvaroModule* window = module_;
  PegScreen* screen = PegGetScreen();
  // The scroll state before the rows move: the rows are placed with the
  // window scrolled back to its top, and the part that was in view (moved
  // to keep the focused line in it) is scrolled into view again.
  PegScrollInfo noted;
  if (window != nullptr) {
    if (screen != nullptr) screen->BeginDraw(window);
    window->GetVScrollInfo(noted);
    window->ScrollIntoView(PegRect::Make(0, -20000, 0, -22000));
    window->PostRedraw();
  }
  const PegPoint origin = Origin(window);
  int top = 80;
  for (int i = 0; i < RowCount(); ++i) {
    Row* row = RowAt(i);
    if (row->Type() == kRowSeparator) {
      row->Separator()->Resize(PegRect::Make(origin.x, origin.y + top, origin.x + 280, origin.y + top + 10));
      // Rectangles include their bottom edge, so top to top + 10 covers 11 pixels.
      top += 11;
      continue;
    }
    SolvaroTabArrowMathWindow* line = row->Container();
    line->Relayout();
    const int h = std::max(line->outer.bottom - line->outer.top + 1, 3);
    line->Resize(PegRect::Make(origin.x + 40, origin.y + top, origin.x + 280, origin.y + top + h - 1));
    // The first row's mark field is not placed and keeps the small rectangle it was made with.
    if (i > 0)
      row->MarkField()->Resize(
          PegRect::Make(origin.x + 10, origin.y + top + h / 2 - 10, origin.x + 40, origin.y + top + h / 2 + 10));
    top += h;
  }
  if (window == nullptr) return;
  // The band that was visible, in the coordinates of the top position.
  const int bandTop = 2 * window->client.top - noted.minimum;
  PegRect band = PegRect::Make(0, bandTop, 2000, bandTop + noted.visible);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr; focus != nullptr) {
    const PegRect& r = focus->outer;
    const int height = band.bottom - band.top;
    // The band is shifted without changing its height. If it runs from 100 to 300 and the focused
    // window ends at 340, it becomes 160 to 360.
    if (r.top < band.top) {
      band.top = static_cast<int16_t>(r.top - kFocusMargin);
      band.bottom = static_cast<int16_t>(band.top + height);
    } else if (r.bottom > band.bottom) {
      band.bottom = static_cast<int16_t>(r.bottom + kFocusMargin);
      band.top = static_cast<int16_t>(band.bottom - height);
    }
  }
  window->Resize(window->outer);
  window->ScrollIntoView(band);
  window->PostRedraw();
  if (screen != nullptr) screen->EndDraw();
}

void WorkArea::ScrollFocusIntoView() {
  const Row* row = RowAt(FocusedIndex());
  if (module_ == nullptr || row == nullptr) return;
  PegRect r = row->Container()->outer;
  r.top = static_cast<int16_t>(r.top - kFocusMargin);
  r.bottom = static_cast<int16_t>(r.bottom + kFocusMargin);
  module_->ScrollIntoView(r);
}

void WorkArea::ApplyZoneModes(int zone) {
  if (const Zone* z = ZoneAt(zone)) ApplyModes(z->number, z->complex, z->angle);
}

void WorkArea::ShowZone(int zone) {
  const Zone* z = ZoneAt(zone);
  if (module_ != nullptr && z != nullptr) module_->ShowModes(z->check, z->number, z->complex, z->angle);
}

void WorkArea::Focus(int row) {
  Row* r = RowAt(row);
  if (module_ == nullptr || r == nullptr || r->Editor() == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  // Must be read before PegSetFocus, after which the line would always seem to have held the
  // focus.
  const bool held = manager != nullptr && manager->GetFocus() == r->Editor();
  PegSetFocus(r->Editor());
  // A line a command moves the focus to gets its caret after its text, so
  // that typing goes on from there and never lands before the user's
  // equation; a line that held the focus keeps its caret.
  if (!held) r->Editor()->PlaceCursorAtEnd();
}

void WorkArea::ClearAll(bool ask, int lines) {
  if (module_ == nullptr) return;
  if (ask && !SolvaroConfirm("Clear All", "Are you sure?")) return;
  RemoveAllRows();
  zones_.clear();
  // At least one line is made, even for 0. As zones_ was just cleared, the first AddLine also adds
  // the default zone.
  for (int i = 0; i < std::max(lines, 1); ++i) AddLine(-1);
  ShowZone(0);
  Layout();
  Focus(0);
}

void WorkArea::NewZone() {
  if (kMaxRows - RowCount() < 3) return;
  // The new zone's first line follows the separator appended here; typing
  // goes there, never before the equation of the zone the user was in.
  const int separator = RowCount();
  InsertRow(kRowSeparator, -1);
  for (int i = 0; i < 2; ++i)
    if (RowCount() < kMaxRows) InsertRow(kRowEquation, -1);
  zones_.push_back(Zone());
  Focus(separator + 1);
  Layout();
  ShowZone(ZoneCount() - 1);
}

void WorkArea::InsertZoneCommand() {
  int zone = 0, first = 0, last = 0;
  if (kMaxRows - RowCount() < 3 || !CurrentZone(zone, first, last)) return;
  InsertZone(zone);
  // All three go in at the same index and push each other down. With first at 3, rows 3 and 4
  // become the new lines, row 5 the separator, and the old zone starts at row 6.
  InsertRow(kRowSeparator, first);
  InsertRow(kRowEquation, first);
  InsertRow(kRowEquation, first);
  Focus(first);
  Layout();
}

void WorkArea::CopyRow(int to, int from) {
  Row* target = RowAt(to);
  Row* source = RowAt(from);
  if (target == nullptr || source == nullptr || to == from) return;
  if (target->Type() != source->Type()) target->SetType(source->Type());
  if (source->Type() != kRowEquation) return;
  target->Editor()->PlaceCursorAtStart();
  const QVString text = source->LinearText();
  if (text.ByteLength() > 0) target->SetContent(text);
  target->SetMark(source->Mark());
}

void WorkArea::DuplicateZone() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  // The zone's lines plus one separator, which is also the distance from a line to its copy. For
  // rows 0 to 1, n is 3: the separator goes to row 2 and the copies to rows 3 and 4.
  const int n = last - first + 2;
  if (kMaxRows - RowCount() < n) return;
  InsertRow(kRowSeparator, last + 1);
  for (int i = 0; i < n - 1; ++i) InsertRow(kRowEquation, last + 2);
  for (int r = first; r <= last; ++r) CopyRow(r + n, r);
  InsertZone(zone, zones_[static_cast<size_t>(zone)]);
  Focus(last + 2);
  Layout();
}

void WorkArea::ClearZone() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  // Removed from the end so that the remaining indices stay right. The separators stay, so the
  // zone keeps its number, and its modes are kept too.
  for (int r = last; r >= first; --r) RemoveRow(r);
  InsertRow(kRowEquation, first);
  InsertRow(kRowEquation, first);
  if (zones_.empty()) zones_.push_back(Zone());
  if (Zone* z = ZoneAt(zone)) z->check = 3;
  Focus(first);
  Layout();
}

void WorkArea::DeleteZone() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  const int count = RowCount();
  int from = first, to = last;
  // One separator goes with the zone, the one above or, for the first zone, the one below, so that
  // no two separators meet and none is left at an end. A sole zone has none.
  if (first > 0) {
    from = first - 1;
  } else if (last < count - 1) {
    to = last + 1;
  }
  int focus = 0;
  // When a zone follows, the focus goes to its first line, reduced by the rows removed: deleting
  // rows 0 to 1 and separator 2 gives 1 + 2 - 3 = 0. Otherwise the loop looks upward for the first
  // line of the zone before.
  if (last < count - 2) {
    focus = last + 2 - (to - from + 1);
  } else if (first > 1) {
    focus = 0;
    for (int r = first - 2; r >= 0; --r) {
      if (RowAt(r)->Type() == kRowSeparator) {
        focus = r + 1;
        break;
      }
    }
  }
  for (int r = to; r >= from; --r) RemoveRow(r);
  RemoveZone(zone);
  if (RowCount() == 0) {
    zones_.clear();
    AddLine(-1);
    AddLine(-1);
    focus = 0;
  }
  Focus(focus);
  Layout();
  int shown = 0;
  if (ZoneOfRow(focus, shown)) {
    ApplyZoneModes(shown);
    ShowZone(shown);
  }
}

void WorkArea::InsertLine() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  const int focused = FocusedIndex();
  // The new line goes above the focused one, which keeps the focus and moves down by one.
  if (RowCount() < kMaxRows) InsertRow(kRowEquation, focused);
  Layout();
  ClearZoneMarks();
}

void WorkArea::DeleteLine() {
  int zone = 0, first = 0, last = 0;
  // The last line of a zone is never deleted, since that would leave a zone without rows, which
  // ZoneRows cannot find.
  if (!CurrentZone(zone, first, last) || first == last) return;
  const int focused = FocusedIndex();
  RemoveRow(focused);
  // For a zone ending at row 5, deleting row 4 keeps the focus at 4, where the old row 5 now is;
  // deleting row 5 also moves it to 4.
  Focus(focused <= last - 1 ? focused : last - 1);
  Layout();
  ClearZoneMarks();
}

void WorkArea::LineEntered() {
  const int focused = FocusedIndex();
  // Taken before a line may be added below. On the last row of all, a new line is added if that
  // row has text, but the focus stays where it is; elsewhere it moves to the next equation row.
  const bool wasLast = focused == RowCount() - 1;
  int zone = 0, first = 0, last = 0;
  bool added = false;
  if (CurrentZone(zone, first, last) && RowAt(last)->LinearText().ByteLength() > 0 && RowCount() < kMaxRows) {
    InsertRow(kRowEquation, last + 1);
    added = true;
  }
  if (!wasLast && focused >= 0) {
    if (Row* next = RowAt(focused + 1); next != nullptr && next->Type() == kRowEquation) {
      // Laid out once the focus has moved, so the new focus line (and 20
      // pixels below it) is scrolled into view.
      Focus(focused + 1);
      Layout();
      return;
    }
  }
  if (added) Layout();
  // The line keeps the focus: its caret is shown again where typing goes.
  if (Row* kept = RowAt(focused); kept != nullptr && kept->Editor() != nullptr && FocusedIndex() == focused)
    kept->Editor()->ShowCaretOnFocus();
}

void WorkArea::ChangeMode(int which) {
  const int focused = FocusedIndex();
  int zone = 0;
  if (focused < 0 || !ZoneOfRow(focused, zone)) return;
  // The marks were set under the old modes, so they go before the mode changes.
  ClearZoneMarks();
  Layout();
  Zone* z = ZoneAt(zone);
  if (z == nullptr) return;
  if (which == 0) z->number = z->number == 1 ? 2 : 1;
  if (which == 1) z->complex = z->complex == 1 ? 2 : 1;
  // The angle cycles 1, 3, 2 and back to 1.
  if (which == 2) z->angle = z->angle == 1 ? 3 : z->angle == 3 ? 2 : 1;
  ShowZone(zone);
  ApplyZoneModes(zone);
}

void WorkArea::ToggleNumberMode() { ChangeMode(0); }
void WorkArea::ToggleComplexMode() { ChangeMode(1); }
void WorkArea::CycleAngleMode() { ChangeMode(2); }

void WorkArea::ClearZoneMarks() {
  int zone = 0, first = 0, last = 0;
  if (!CurrentZone(zone, first, last)) return;
  Zone* z = ZoneAt(zone);
  // Only check values 1 and 2 have marks to clear; other values stay, but the status bar is
  // refreshed in either case.
  if (z != nullptr && (z->check == 1 || z->check == 2)) {
    for (int r = first; r <= last; ++r) RowAt(r)->SetMark(0);
    z->check = 3;
  }
  ShowZone(zone);
}

void WorkArea::ClearAllMarks() {
  for (int k = 0; k < ZoneCount(); ++k) {
    int first = 0, last = 0;
    Zone* z = ZoneAt(k);
    if ((z->check == 1 || z->check == 2) && ZoneRows(k, first, last)) {
      for (int r = first; r <= last; ++r) RowAt(r)->SetMark(0);
      z->check = 3;
    }
  }
  int zone = 0;
  if (ZoneOfRow(FocusedIndex(), zone)) ShowZone(zone);
}

void WorkArea::LineTookFocus(PegThing* container) {
  // Gaining the focus can be announced by two kinds of message, so a repeat for the same line is
  // ignored.
  if (container == lastTook_) return;
  lastTook_ = container;
  for (int i = 0; i < RowCount(); ++i) {
    int zone = 0;
    if (RowAt(i)->Container() == container && ZoneOfRow(i, zone)) {
      ShowZone(zone);
      ApplyZoneModes(zone);
      return;
    }
  }
}

void WorkArea::LineLostFocus(PegThing* container) { lastLost_ = container; }

void WorkArea::EditorLeaving(PegThing* window) {
  for (int i = 0; i < RowCount(); ++i) {
    Row* row = RowAt(i);
    MathWindowQV* editor = row->Editor();
    if (editor == nullptr || editor != window) continue;
    const std::string text = row->LinearText().Text();
    // Only a text made up entirely of spaces is handled. LineEntered goes by the byte length, so a
    // line with spaces left in it would count as filled.
    if (!text.empty() && text.find_first_not_of(' ') == std::string::npos) {
      editor->MoveCursorToEnd();
      editor->DeleteSelection();
    }
    return;
  }
}

void WorkArea::ModuleTakingFocus() {
  // Going from line A to line B leaves A as the lost and B as the taken one, so A is rewritten. If
  // A loses the focus and no other line takes it, both are A and nothing happens.
  if (lastLost_ == nullptr || lastLost_ == lastTook_) return;
  for (int i = 0; i < RowCount(); ++i) {
    if (RowAt(i)->Container() == lastLost_) {
      RewriteLine(i);
      return;
    }
  }
}

// Unlike SetContent, this does not split at commas and leaves swallow alone, so the change is
// passed on like typing.
void WorkArea::InsertAtFocus(const QVString& text) {
  Row* row = RowAt(FocusedIndex());
  if (row == nullptr || row->Editor() == nullptr) return;
  LMORef object;
  LinearTextToMathObject(object, text, 0, 0, 1, nullptr, nullptr);
  if (object.IsSet()) row->Editor()->InsertMathObject(object);
}

void WorkArea::FocusFirstLine() {
  if (Row* row = RowAt(0); row != nullptr && row->Type() == kRowEquation) Focus(0);
}

}  // namespace solvaro
