// The measurement box, its lock toggle and kind button on the Geometry
// toolbar, and the commands that place the selection's values into the
// drawing: the selection's value for its current code is shown in the box,
// a typed value is applied as a lock (undone when it made new objects or
// threw the drawing out of its range), and a value is placed as a
// measurement, an expression or a text.
#include "apps/geometry/window/measurement/geometry_measurement_box.h"

#include <algorithm>
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/measurement/geometry_selection_host.h"
#include "framework/draw_bracket.h"
#include "framework/controls/one_bit_pictures.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/framework_services.h"
#include "geometry/constraints/constraint_engine.h"
#include "framework/controls/qv_multi_button.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gobject.h"
#include "geometry/selection/code_button.h"
#include "geometry/selection/single_selections.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/sliders/toolbar_scroll.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "storage/messages/message_box.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace geomapp {
namespace {

constexpr uint16_t kBoxFirstCode = 2057;
constexpr uint16_t kBoxLastCode = 2081;
constexpr uint16_t kBoxTextKeyCode = 2068;
constexpr uint16_t kBoxNameCode = 2073;
constexpr uint16_t kBoxAttachedAngleCommand = 2278;
constexpr uint16_t kBoxExpressionCommand = 2037;
constexpr uint16_t kBoxTextCommand = 2040;
constexpr uint16_t kBoxToolbarLaidOut = 2121;
// A menu item's measurement code is its id less this.
constexpr uint16_t kBoxMenuOffset = 144;
constexpr uint16_t kBoxMenuItems[] = {2201, 2203, 2204, 2207, 2210, 2211, 2214, 2218, 2220, 2221};
constexpr uint16_t kBoxPlacedCodes[] = {2057, 2059, 2060, 2063, 2066, 2067, 2070, 2074, 2076, 2077};
constexpr uint32_t kBoxTwoCirclesKind = 15;
constexpr uint32_t kBoxPointKind = 7;
constexpr uint32_t kBoxSelectAnItemMessage = 2214;
constexpr int32_t kBoxErrorTitle = 340;
constexpr uint32_t kBoxTextKind = 24;
constexpr int32_t kBoxTextCode = 2058;
// The box's width until the row is laid out (then it is as wide as the
// texts it shows, below), the toggle's width beside it, the box's inset
// from the row's top and bottom, and the table button's width before the
// box.
constexpr int16_t kBoxBoxWidth = 90;
constexpr int16_t kBoxToggleWidth = 20;
constexpr int16_t kBoxInset = 6;
constexpr int16_t kBoxTableButtonWidth = 30;
constexpr int16_t kBoxGap = 2;
// The toggle takes the pen (an enabled button); the kind drop-down keeps its
// icon and its arrow part (25 pixels), which opens the list, on the row.
constexpr uint16_t kBoxToggleStyle = 0x8000;
constexpr int16_t kBoxKindButtonWidth = geomsel::kCodeIconWidth + 25;
// The animation controls in the box's place: the Animate drop-down (as wide
// as it is made, so that its arrow part, which opens the list, stays on
// it), the step control in the room the other two leave, and the button
// that brings the box back. Beside the tools the step control keeps at
// least its narrowest width.
constexpr int16_t kBoxAnimationDropWidth = 64;
constexpr int16_t kBoxStepControlMinWidth = 80;
constexpr int16_t kBoxStepControlInset = 2;
constexpr int16_t kBoxAnimationButtonWidth = 42;

bool BoxIsOneOf(uint16_t id, const uint16_t* first, const uint16_t* last) {
  for (const uint16_t* p = first; p != last; ++p)
    if (*p == id) return true;
  return false;
}

template <size_t N>
bool BoxIsOneOf(uint16_t id, const uint16_t (&list)[N]) {
  return BoxIsOneOf(id, list, list + N);
}

bool BoxSignal(uint16_t type, uint16_t id, uint8_t signal) { return type == PegSignalType(id, signal); }

bool IsBlank(const char* text) {
  for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c)
    if (*c != ' ') return false;
  return true;
}

bool BoxKeyedCode(int32_t code) { return code == kBoxTextKeyCode || code == kBoxNameCode; }

// The toggle's two pictures, 16 x 16 one-bit padlocks: open (the value
// free) and closed (locked).
struct LockPictures : OneBitPictures16<2> {
  LockPictures() {
    for (int which = 0; which < 2; ++which) {
      // The body, rows 8 to 14, with a keyhole.
      for (int y = 8; y <= 14; ++y)
        for (int x = 3; x <= 12; ++x)
          if (x < 7 || x > 8 || y < 10 || y > 12) Set(which, x, y);
      // The shackle: closed, it stands on the body with both legs; open, it
      // is raised and its right leg stops short of the body.
      const int topRow = which == 1 ? 3 : 1;
      const int rightEnd = which == 1 ? 7 : topRow + 2;
      for (int x = 5; x <= 10; ++x) Set(which, x, topRow);
      for (int y = topRow; y <= 7; ++y) Set(which, 5, y);
      for (int y = topRow; y <= rightEnd; ++y) Set(which, 10, y);
    }
  }
};

// The toggle's two states: unlocked and locked, both of the toggle's id.
const QVDropDownItem* BoxToggleStates() {
  static LockPictures pictures;
  static QVDropDownItem states[] = {
      {&pictures.bitmaps[0], kMeasurementToggleId}, {&pictures.bitmaps[1], kMeasurementToggleId}, {nullptr, 0}};
  return states;
}

// -d / 10^e: a negative value with the given digits and a two-digit
// exponent, the longest text the display rounding gives for them.
OBCD LongestOfDigits(int32_t d, int32_t e) {
  return ObcdDivide(ObcdFromInt(-d), ObcdPow(ObcdFromInt(10), ObcdFromInt(e)));
}

// The width of a text in the box, with its frame and room for the caret.
int16_t BoxWidthFor(PegThing* box, const QVString& text) {
  auto* field = dynamic_cast<PegString*>(box);
  PegScreen* screen = PegGetScreen();
  if (field == nullptr || screen == nullptr) return kBoxBoxWidth;
  constexpr int16_t kCaretRoom = 4;
  const int16_t frame = static_cast<int16_t>(box->outer.Width() - box->client.Width());
  return static_cast<int16_t>(screen->TextWidth(text.Text(), field->GetFont()) + frame + kCaretRoom);
}

// Draws the thing now when it is on the screen.
void DrawShown(PegThing* thing) {
  if (thing == nullptr || !thing->IsVisible()) return;
  thing->Invalidate();
  thing->Draw();
}

}  // namespace

GMExpressionString::GMExpressionString(const PegRect& rect)
    : QVPegString(rect, "", kMeasurementBoxId, kMeasurementBoxStyle, kMeasurementBoxLength) {
  signal_mask = static_cast<uint16_t>(signal_mask | (1u << kBoxCommitSignal));
}

GMExpressionString* GeometryMeasurementPanel::Box() const { return static_cast<GMExpressionString*>(measurementBox); }

void GeometryMeasurementPanel::AddMeasurementBox(PegThing* row) {
  if (row == nullptr) return;
  auto* box = new GMExpressionString(PegRect::Make(row->client.left, row->client.top + kBoxInset,
                                                   row->client.left + kBoxBoxWidth - 2, row->client.bottom - kBoxInset));
  box->owner = &window_;
  box->drawing = window_.Drawing();
  measurementBox = box;
  measurementToggle = new QVToggleButton(
      PegRect::Make(row->client.left, row->client.top, row->client.left + kBoxToggleWidth - 1, row->client.bottom),
      BoxToggleStates(), kBoxToggleStyle, false);
  measurementToggle->signal_mask =
      static_cast<uint16_t>(measurementToggle->signal_mask | (1u << kToggleLockSignal) | (1u << kToggleUnlockSignal));
  row->AddChild(box, false);
  row->AddChild(measurementToggle, false);
  PlaceMeasurementRow();
}

PegThing* GeometryMeasurementPanel::MeasurementRow() const {
  PegThing* toolbar = window_.Toolbar();
  if (auto* panels = dynamic_cast<QVTabbedWindow*>(toolbar); panels != nullptr && panels->SecondPanel() != nullptr)
    return panels->SecondPanel();
  return toolbar;
}

void GeometryMeasurementPanel::PlaceMeasurementRow() {
  PegThing* row = MeasurementRow();
  if (row == nullptr) return;
  const int16_t top = row->client.top;
  const int16_t bottom = row->client.bottom;
  int16_t left = static_cast<int16_t>(row->client.left + kBoxGap);
  // Each thing of the row that is on it, width pixels wide, then the gap.
  auto place = [&](PegThing* thing, int16_t width, int16_t inset, int16_t gap) {
    if (thing == nullptr || thing->parent != row) return;
    thing->Resize(PegRect::Make(left, top + inset, left + width - 1, bottom - inset));
    left = static_cast<int16_t>(left + width + gap);
  };
  if (window_.animationControlsShown != 0) {
    place(window_.animationDropDown, kBoxAnimationDropWidth, 0, kBoxGap);
    place(window_.animationScroll, AnimationStepWidth(row), kBoxStepControlInset, kBoxGap);
    place(window_.animationUiButton, kBoxAnimationButtonWidth, 0, 0);
  } else {
    place(window_.tableButton, kBoxTableButtonWidth, 0, kBoxGap);
    place(measurementBox, MeasurementBoxWidth(row, static_cast<int16_t>(left - row->client.left)), kBoxInset, 1);
    place(measurementToggle, kBoxToggleWidth, 0, 0);
    // The kind buttons the selections make go here.
    geomsel::CodeButtonRect() = PegRect::Make(left, top, left + kBoxKindButtonWidth - 1, bottom);
    place(measurementKindButton, kBoxKindButtonWidth, 0, 0);
  }
  if (auto* panels = dynamic_cast<QVPanelGroupTabWindow*>(window_.Toolbar())) panels->LayOut();
}

int16_t GeometryMeasurementPanel::MeasurementBoxWidth(PegThing* row, int16_t before) const {
  // The longest texts of the selections' values: a value to 8 significant
  // digits, a point's coordinates to 7 each.
  const int16_t value = BoxWidthFor(measurementBox, geomsel::RoundedValueText(LongestOfDigits(88888888, 17)));
  const OBCD coordinate = LongestOfDigits(8888888, 16);
  const int16_t point =
      BoxWidthFor(measurementBox, geomsel::PointValueText(OBCDPoint(coordinate, coordinate), '[', ']'));
  // The room the row leaves after the things before the box, the toggle
  // and the kind button: beside the tools where the toolbar holds both
  // panels side by side (the landscape LCD), else the row's own width.
  const int16_t others = static_cast<int16_t>(before + 1 + kBoxToggleWidth + kBoxKindButtonWidth);
  int16_t room = static_cast<int16_t>(row->client.Width() - others);
  // Side by side, the panel's width counts from its outer edge.
  const int16_t edge = static_cast<int16_t>(row->client.left - row->outer.left);
  auto* panels = dynamic_cast<QVTabbedWindow*>(window_.Toolbar());
  if (panels != nullptr && panels->FirstPanel() != nullptr) {
    const int16_t beside = static_cast<int16_t>(panels->client.Width() -
                                                ChildrenBoundingRect(panels->FirstPanel()).Width() - 1 - edge - others);
    // Both panels stay side by side while the box beside the tools shows
    // every value without an exponent whole (a longer text scrolls in it).
    const int16_t plain = BoxWidthFor(measurementBox, geomsel::RoundedValueText(LongestOfDigits(88888888, 7)));
    if (beside >= plain) return std::min(point, beside);
  }
  return std::max(value, std::min(point, room));
}

int16_t GeometryMeasurementPanel::AnimationStepWidth(PegThing* row) const {
  // What the row holds beside the step control, with the gaps.
  constexpr int16_t others = kBoxGap + kBoxAnimationDropWidth + kBoxGap + kBoxGap + kBoxAnimationButtonWidth;
  int16_t room = row->client.Width();
  auto* panels = dynamic_cast<QVTabbedWindow*>(window_.Toolbar());
  if (panels != nullptr && panels->FirstPanel() != nullptr && row == panels->SecondPanel()) {
    // The panel's room beside the tools (from its outer edge), else the
    // whole tool bar's, the panel alone on it.
    const int16_t edge = static_cast<int16_t>(row->client.left - row->outer.left);
    const int16_t beside = static_cast<int16_t>(panels->client.Width() -
                                                ChildrenBoundingRect(panels->FirstPanel()).Width() - 1 - edge);
    room = beside - others >= kBoxStepControlMinWidth ? beside
                                                      : static_cast<int16_t>(panels->client.Width() - 2 * edge);
  }
  return std::max(kBoxStepControlMinWidth, static_cast<int16_t>(room - others));
}

void GeometryMeasurementPanel::ForgetMeasurementBox() {
  measurementBox = nullptr;
  measurementToggle = nullptr;
  measurementKindButton = nullptr;
  textKeys.clear();
}

// ---- the kind button ------------------------------------------------------------------------

void GeometryMeasurementPanel::UpdateMeasurementKindButton() {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  QVDropDownButton* button = nullptr;
  if (s != nullptr && window_.animationControlsShown == 0 && s->GetObject(0) != nullptr) button = s->CreateCodeButton();
  if (button != nullptr) {
    int32_t index = button->IndexOfId(s->GetRememberedCode());
    if (index < 0) index = 0;
    button->SelectItem(index);
    s->SetValueIndex(button->CurrentId());
  }
  SetMeasurementKindButton(button);
}

void GeometryMeasurementPanel::SetMeasurementKindButton(QVDropDownButton* button) {
  PegThing* toolbar = measurementBox != nullptr ? measurementBox->parent : nullptr;
  if (measurementKindButton != nullptr) {
    if (measurementKindButton->parent != nullptr) measurementKindButton->parent->RemoveChild(measurementKindButton, false);
    delete measurementKindButton;
    measurementKindButton = nullptr;
  }
  if (button != nullptr) {
    if (toolbar != nullptr && measurementBox != nullptr) {
      toolbar->AddChild(button, false);
      measurementKindButton = button;
    } else {
      delete button;
    }
  } else {
    window_.CloseSlider();
  }
  UpdateMeasurementMenu(measurementKindButton);
  PlaceMeasurementRow();
  if (PegThing* bar = window_.Toolbar(); bar != nullptr && bar->IsVisible()) {
    DrawBracket bracket(bar);
    bar->Invalidate();
    bar->Draw();
  }
  if (IsTextKeyKindShown()) CreateTextKeys();
  else RemoveTextKeys();
}

void GeometryMeasurementPanel::SetMeasurementKindCode(uint16_t code) {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (measurementKindButton != nullptr) measurementKindButton->SelectItemById(code, false);
  if (s != nullptr) s->SetValueIndex(code);
}

// ---- the box's value ------------------------------------------------------------------------

void GeometryMeasurementPanel::ShowSelectionValue(bool commit) {
  GMExpressionString* box = Box();
  if (showingValue_ != 0 || box == nullptr || measurementToggle == nullptr) return;
  showingValue_ = 1;
  GeometrySelection* s = window_.Drawing()->selection.Get();
  QVString text;
  int32_t lock = 0;
  if (s != nullptr && s->GetObject(0) != nullptr) {
    (void)commit;
    window_.CloseSliderOfAnotherKind();
    lock = s->IsLocked(window_.Drawing()->Engine()) ? 1 : 0;
    s->GetText(&text);
  }
  measurementToggle->SetIndex(lock);
  measurementToggle->SetLatched(lock != 0);
  window_.UpdateEditMenu();
  {
    // The box, the toggle and the kind button drawn with the new value.
    DrawBracket bracket(box);
    box->SetText(text.Text());
    if (IsMeasurementBoxFocused()) box->SelectAll();
    DrawShown(box);
    DrawShown(measurementToggle);
    DrawShown(measurementKindButton);
  }
  showingValue_ = 0;
}

void GeometryMeasurementPanel::SetBoxTextKeyFlag() {
  if (GMExpressionString* box = Box()) box->textKeyFlag = 1;
}

QVString GeometryMeasurementPanel::MeasurementBoxText() const {
  QVString text;
  if (const GMExpressionString* box = Box()) box->GetText(text);
  return text;
}

bool GeometryMeasurementPanel::MeasurementLocked() const {
  return measurementToggle != nullptr && measurementToggle->Index() != 0;
}

bool GeometryMeasurementPanel::ApplyMeasurementValue(const char* text, bool saveUndo) {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (s == nullptr) return false;
  GeometryDocument& d = *window_.Drawing();
  if (saveUndo) d.SaveUndoPoint();
  const uint32_t before = d.CountSelectedExceptPoints();
  const bool applied = s->ApplyEdit(d.Engine(), text);
  if (applied) {
    GeometryWindowSelectionHost host(window_);
    if (!(s->GetKind() == kBoxTwoCirclesKind && s->valueIndex == 2070)) s->EnsureIntersection(host);
    if (d.CountSelectedExceptPoints() > before) {
      // The value made new objects: the edit is undone.
      d.SwapUndo();
      d.SaveUndoPoint();
      ShowSelectionValue(false);
      RemoveTextKeys();
      return false;
    }
    window_.RefreshView();
    window_.ShowSelectionStatus();
    if (s->GetKind() == kBoxPointKind && s->valueIndex == kBoxNameCode) d.namesChanged = 1;
    if (s->GetKind() == kBoxTextKind && s->valueIndex == kBoxTextCode && IsBlank(text)) {
      // A text typed empty leaves the drawing.
      GeometrySelectionRef hold(s);
      d.engine.RemoveWithDependents(s->GetObject(0));
      ClearRemovedSelection();
      d.NotifyChangedFrom(&window_);
      ShowSelectionValue(false);
      window_.MakeCurrent();
      RemoveTextKeys();
      return true;
    }
    d.NotifyChangedFrom(&window_);
  }
  ShowSelectionValue(false);
  if (applied) window_.MakeCurrent();
  RemoveTextKeys();
  return applied;
}

void GeometryMeasurementPanel::CommitMeasurementBox() { ApplyMeasurementValue(MeasurementBoxText().Text(), true); }

void GeometryMeasurementPanel::UnlockMeasurement(bool refresh) {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (s == nullptr) return;
  window_.Drawing()->SaveUndoPoint();
  s->Unlock(window_.Drawing()->Engine());
  if (!refresh) return;
  window_.Drawing()->Engine().Solve();
  window_.RefreshView();
  ShowSelectionValue(false);
  window_.MakeCurrent();
}

void GeometryMeasurementPanel::CommitBoxEdit() {
  window_.ClearStatusField1();
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (s == nullptr) return;
  TZWorldWindow* world = window_.DrawingWindow()->World();
  if (world != nullptr) world->overflowed = 0;
  if (s->IsLocked(window_.Drawing()->Engine())) {
    // A locked value takes the typed one in place of the old.
    const QVString text = MeasurementBoxText();
    window_.Drawing()->SaveUndoPoint();
    s->Unlock(window_.Drawing()->Engine());
    measurementToggle->SetIndex(1);
    ApplyMeasurementValue(text.Text(), false);
  } else {
    CommitMeasurementBox();
  }
  ShowSelectionValue(false);
  // A value that threw the drawing out of its range is undone.
  if (world != nullptr && world->overflowed != 0) {
    world->overflowed = 0;
    window_.Drawing()->SwapUndo();
    window_.Drawing()->SaveUndoPoint();
    ShowSelectionValue(false);
    window_.RefreshView();
  }
}

// ---- codes and placing ----------------------------------------------------------------------

void GeometryMeasurementPanel::SelectMeasurementCode(uint16_t code) {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (s == nullptr) return;
  if (s->valueIndex == code) AddMeasurementToDrawing(code, false, window_.FindFreeTextPosition());
  else s->SetValueIndex(code);
  ShowSelectionValue(true);
  if (Box() != nullptr) Box()->textKeyFlag = IsTextKeyKindShown() ? 1 : 0;
  if (IsTextKeyKindShown()) CreateTextKeys();
  else RemoveTextKeys();
  if (window_.Drawing()->selection.Get() != nullptr && BoxKeyedCode(window_.Drawing()->selection.Get()->valueIndex))
    FocusMeasurementBox();
}

bool GeometryMeasurementPanel::AddMeasurementToDrawing(uint16_t code, bool fromMenu, const OBCDPoint& position) {
  GeometryDocument& d = *window_.Drawing();
  gobject* made = nullptr;
  uint16_t measured = code;
  if (fromMenu && BoxIsOneOf(code, kBoxMenuItems)) measured = static_cast<uint16_t>(code - kBoxMenuOffset);
  if (code == kBoxAttachedAngleCommand) {
    made = window_.MakeMeasurementPair(2057);
  } else if (BoxIsOneOf(measured, kBoxPlacedCodes) && d.selection.Get() != nullptr) {
    made = d.MakeMeasurement(measured, 0, window_.MeasurementCaption(measured), true, &position);
  }
  if (made == nullptr) return false;
  d.DeselectAllMarks();
  made->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  UpdateMeasurementKindButton();
  ShowSelectionValue(false);
  if (d.selection.Get() != nullptr && BoxKeyedCode(d.selection.Get()->valueIndex)) FocusMeasurementBox();
  shell::BusyBegin();
  window_.FinishEdit();
  return true;
}

void GeometryMeasurementPanel::AddExpressionToDrawing() {
  GeometryDocument& d = *window_.Drawing();
  gobject* made = d.MakeExpression("", window_.FindFreeTextPosition());
  if (made == nullptr) return;
  d.DeselectAllMarks();
  made->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  if (GeometrySelection* s = d.selection.Get()) s->SetValueIndex(kBoxTextKeyCode);
  UpdateMeasurementKindButton();
  ShowSelectionValue(false);
  FocusMeasurementBox();
  window_.FinishEdit();
}

void GeometryMeasurementPanel::AddTextToDrawing() {
  LMORef math;
  if (window_.TextEntryDialog(&math) != kButtonOk || math.Get() == nullptr) return;
  QVString linear;
  math.Get()->GetLinearText(linear);
  const std::string trimmed = linear.Text();
  if (trimmed.find_first_not_of(' ') == std::string::npos) return;
  if (window_.Drawing()->MakeAnnotation(math, window_.FindFreeTextPosition()) == nullptr) return;
  window_.Drawing()->DeselectAllMarks();
  window_.Drawing()->RebuildSelection();
  window_.FinishEdit();
}

void GeometryMeasurementPanel::RunChosenCode() {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  if (s == nullptr) return;
  // The selection may run a dialog that rebuilds it: it is held meanwhile.
  GeometrySelectionRef hold(s);
  GeometryWindowSelectionHost host(window_);
  QVString error;
  const bool done = s->OnCodeChosen(host, &error);
  if (!done && !error.IsEmpty())
    RunMessageBox(shell::MessageTextOr(kBoxErrorTitle, "ERROR!"), error.Text(), 0);
  if (window_.Drawing()->selection.Get() != s) return;
  if (s->GetObject(0) != nullptr && s->GetObject(0)->IsRemoved()) {
    // The object left the drawing (an emptied text): nothing stays selected.
    ClearRemovedSelection();
    return;
  }
  ShowSelectionValue(false);
}

void GeometryMeasurementPanel::ClearRemovedSelection() {
  GeometryDocument& d = *window_.Drawing();
  d.DeselectAllMarks();
  d.RebuildSelection();
  SelectionChanged();
  window_.RefreshView();
}

void GeometryMeasurementPanel::SelectionRebuilt() {
  kindButtonSelection_ = nullptr;
  SelectionChanged();
}

void GeometryMeasurementPanel::SelectionChanged() {
  GeometrySelection* s = window_.Drawing()->selection.Get();
  // A new selection may take the place of the old one in memory: its kind
  // tells them apart as well.
  const uint32_t kind = s != nullptr ? s->GetKind() : 0;
  if (s != kindButtonSelection_ || s == nullptr || kind != kindButtonKind_) {
    kindButtonSelection_ = s;
    kindButtonKind_ = kind;
    UpdateMeasurementKindButton();
  }
  ShowSelectionValue(false);
}

bool GeometryMeasurementPanel::HandleMeasurementCommand(const PegMessage& message) {
  const uint16_t type = message.type;
  if (BoxSignal(type, kMeasurementBoxId, kBoxCommitSignal)) {
    CommitBoxEdit();
    return true;
  }
  if (BoxSignal(type, kMeasurementToggleId, kToggleLockSignal)) {
    shell::BusyBegin();
    CommitMeasurementBox();
    return true;
  }
  if (BoxSignal(type, kMeasurementToggleId, kToggleUnlockSignal)) {
    UnlockMeasurement(true);
    return true;
  }
  for (uint16_t code = kBoxFirstCode; code <= kBoxLastCode; ++code) {
    if (!BoxSignal(type, code, kSignalClicked)) continue;
    if (measurementKindButton == nullptr || measurementKindButton->IndexOfId(code) < 0) return false;
    if (code == kBoxTextKeyCode) {
      SelectMeasurementCode(code);
      SetBoxTextKeyFlag();
      return true;
    }
    window_.CloseSlider();
    shell::BusyBegin();
    SelectMeasurementCode(code);
    if (Box() != nullptr) Box()->textKeyFlag = 0;
    RemoveTextKeys();
    RunChosenCode();
    return true;
  }
  for (uint16_t item : kBoxMenuItems)
    if (BoxSignal(type, item, kSignalClicked)) {
      window_.StopAnimation();
      shell::BusyBegin();
      AddMeasurementToDrawing(item, true, window_.FindFreeTextPosition());
      return true;
    }
  if (BoxSignal(type, kBoxAttachedAngleCommand, kSignalClicked)) {
    window_.StopAnimation();
    shell::BusyBegin();
    AddMeasurementToDrawing(kBoxAttachedAngleCommand, true, window_.FindFreeTextPosition());
    return true;
  }
  if (BoxSignal(type, kBoxExpressionCommand, kSignalClicked)) {
    window_.StopAnimation();
    AddExpressionToDrawing();
    window_.RestoreToolMode();
    return true;
  }
  if (BoxSignal(type, kBoxTextCommand, kSignalClicked)) {
    window_.StopAnimation();
    AddTextToDrawing();
    window_.RestoreToolMode();
    return true;
  }
  if (BoxSignal(type, kBoxToolbarLaidOut, 9)) {
    window_.RestoreToolMode();
    UpdateMeasurementKindButton();
    ShowSelectionValue(false);
    if (Box() != nullptr) Box()->textKeyFlag = IsTextKeyKindShown() ? 1 : 0;
    RefreshTextKeys();
    GeometrySelection* s = window_.Drawing()->selection.Get();
    if (s == nullptr) window_.ShowPrompt(kBoxSelectAnItemMessage);
    else if (BoxKeyedCode(s->valueIndex)) FocusMeasurementBox();
    return true;
  }
  if (BoxSignal(type, kBoxToolbarLaidOut, 10)) {
    if (Box() != nullptr) Box()->textKeyFlag = 0;
    RemoveTextKeys();
    return true;
  }
  if (BoxSignal(type, kRangeChangedCommand, kSignalClicked)) {
    RefreshTextKeys();
    return true;
  }
  return false;
}

}  // namespace geomapp
