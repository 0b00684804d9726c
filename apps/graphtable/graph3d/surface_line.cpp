/*
 * Shows and edits one numbered surface as a line with one or three math fields, a radio button and
 * a colour sample. Typing goes through ContentChanged, which keeps the text flags and labels in
 * step and deletes the stored items when a part is emptied. StoreOnExe stores a single field and
 * moves the focus on, while StoreLine stores all the texts of the line. Selecting a line deselects
 * its siblings, both on screen and in their stored items. Labels, field positions and line height
 * depend on one another, so they are renewed in that order.
 */
#include "apps/graphtable/graph3d/surface_line.h"

#include <cstdio>
#include <cstring>

#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/graph3d/surface_editor_window.h"
#include "apps/graphtable/graph3d/surface_notebook.h"
#include "apps/graphtable/records/graph_functions.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/kept_items.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int16_t kRadioWidth = 24;
constexpr int16_t kSampleWidth = 31;
constexpr int16_t kSampleHeight = 9;
constexpr const char kPartLetters[3] = {'X', 'Y', 'Z'};

DDDGraphNoteBook* SurfaceNotebookOf(const PegThing* line) { return EnclosingNotebook<DDDGraphNoteBook>(line); }

void DrawRadio(PegThing* caller, int16_t left, int16_t top, bool on) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // 12 is half of kRadioWidth, which puts the circle in the middle of its column.
  const int16_t cx = I16(left + 12), cy = I16(top + 12);
  screen->Circle(caller, cx, cy, 6, PegColor{0x0000, 0xFFFF, kColorFill}, 1, kRopCopy);
  if (on) screen->Circle(caller, cx, cy, 3, PegColor{0x0000, 0x0000, kColorFill}, 1, kRopCopy);
}

// The surface's part name of a field: z<n>, Xst<n>, Yst<n> or Zst<n>.
void PartName(char* out, uint32_t number, uint16_t kind, int index) {
  Make3DFunctionName(number, out, kind);
  // Make3DFunctionName gives the X name, and only its first letter changes: number 7 with index 1
  // turns Xst7 into Yst7. A z name ignores the index.
  if (kind == kSurfaceKindParametric) out[0] = kPartLetters[index];
}

}  // namespace

// All three fields are created whatever the kind, so that a later change of kind only has to
// attach or detach the second and third. A z line keeps those two outside its child list, which is
// why the destructor has to look after them.
DDDLineControl::DDDLineControl(const PegRect& rect, const char* text1, const char* text2, const char* text3,
                               uint32_t number, uint16_t kind, uint16_t colour, uint16_t colour2)
    : EditorLineWindow(rect, 1), kind_(kind), number_(number), colour_(colour), colour2_(colour2) {
  type_code = kSurfaceLineType;
  const char* texts[3] = {text1, text2, text3};
  for (int i = 0; i < 3; ++i) {
    fields_[i] = new LineField(PegRect::Make(rect.left + 40, rect.top, rect.right - kSampleWidth - 1, rect.top + 20),
                               static_cast<uint16_t>(kFirstFieldId + i));
    shell::BusyBegin();
    fields_[i]->Fill(texts[i]);
    hasText_[i] = fields_[i]->IsEmpty() ? 0 : 1;
    if (i == 0 || IsParametric()) AddChild(fields_[i], false);
  }
  // The labels must exist before the height is worked out, because FieldLeft measures the first
  // label. The rectangles given to the fields above are provisional and are replaced here.
  BuildLabels();
  UpdateHeight();
}

DDDLineControl::~DDDLineControl() {
  // The second and third fields are children only of a parametric line.
  for (int i = 1; i < 3; ++i)
    if (fields_[i] != nullptr && fields_[i]->parent != this) delete fields_[i];
}

bool DDDLineControl::HasText() const {
  return hasText_[0] != 0 || (IsParametric() && (hasText_[1] != 0 || hasText_[2] != 0));
}

// Stricter than HasText: a parametric line with only its X text has text but is not defined, so it
// cannot change its kind and shows no colour sample.
bool DDDLineControl::IsDefined() const {
  return hasText_[0] != 0 && (!IsParametric() || (hasText_[1] != 0 && hasText_[2] != 0));
}

void DDDLineControl::BuildLabels() {
  // The extra bytes leave room for the sign appended after the longest name.
  char name[kGraphNameSize + 2] = {};
  for (int i = 0; i < 3; ++i) {
    PartName(name, number_, i == 0 ? kind_ : kSurfaceKindParametric, i);
    std::strcat(name, hasText_[i] != 0 ? "=" : ":");
    labels_[i] = name;
  }
}

int16_t DDDLineControl::FieldLeft() const {
  // The three fields share one left edge taken from the first label. That edge moves when the
  // first text appears or vanishes, since the label's sign changes and the 5 extra pixels apply
  // only to an empty text.
  return I16(outer.left + EditorLabelWidth(labels_[0]) + kRadioWidth + 3 + (hasText_[0] == 0 ? 5 : 0));
}

void DDDLineControl::LayoutFields() {
  const int16_t left = FieldLeft();
  const int16_t right = I16(outer.right - kSampleWidth - 1);
  // The fields are placed from top to bottom because each takes its top from the bottom of the one
  // before.
  fields_[0]->PlaceAt(left, outer.top, right);
  fields_[1]->PlaceAt(left, I16(fields_[0]->outer.bottom + 1), right);
  fields_[2]->PlaceAt(left, I16(fields_[1]->outer.bottom + 1), right);
}

void DDDLineControl::UpdateHeight() {
  LayoutFields();
  int16_t height = fields_[0]->Height();
  if (IsParametric()) height = I16(height + fields_[1]->Height() + fields_[2]->Height() + 2);
  PegRect r = outer;
  // The bottom edge is inclusive. Parametric fields of heights 20, 20 and 30 make 72 with the 2
  // added above, so the bottom lies at top + 71.
  r.bottom = I16(r.top + height - 1);
  if (r.bottom != outer.bottom) PegWindow::Resize(r);
  LayoutFields();
}

uint16_t DDDLineControl::NotebookKind() const {
  DDDGraphNoteBook* book = SurfaceNotebookOf(this);
  return book != nullptr ? book->Kind() : kSurfaceKindZ;
}

// Deselecting redraws the line at once, but selecting leaves the drawing to the caller. Selection
// is silently refused when the first text is empty or a field in use does not convert, so callers
// cannot assume that it took effect.
void DDDLineControl::SetSelected(bool on) {
  if (!on) {
    if (selected_ == 0) return;
    selected_ = 0;
    Set3DFunctionSelected(number_, kind_, 0);
    Invalidate();
    Draw();
    return;
  }
  if (selected_ != 0 || hasText_[0] == 0) return;
  const int parts = IsParametric() ? 3 : 1;
  for (int i = 0; i < parts; ++i)
    if (!fields_[i]->Converts()) return;
  DeselectOtherLines();
  selected_ = 1;
  Set3DFunctionSelected(number_, kind_, 1);
}

void DDDLineControl::DeselectOtherLines() {
  if (parent == nullptr) return;
  for (PegThing* c = parent->first_child; c != nullptr; c = c->next) {
    auto* line = dynamic_cast<DDDLineControl*>(c);
    if (line == nullptr || line == this || line->selected_ == 0) continue;
    line->selected_ = 0;
    // The other line's own number and kind are used, since lines of both kinds can stand on one
    // sheet and the kind decides which items are changed.
    Set3DFunctionSelected(line->number_, line->kind_, 0);
    line->Invalidate();
    line->Draw();
  }
}

void DDDLineControl::ChangeEmptyLineType(uint16_t kind) {
  // A line that holds text keeps its kind even when the notebook has switched to the other one.
  if (kind == kind_ || HasText()) return;
  // Fields are detached while kind_ still has its old value and attached after it has the new one,
  // because IsParametric is asked in both places. Detaching does not delete them; they stay in
  // fields_ for the next change.
  if (IsParametric()) {
    for (int i = 1; i < 3; ++i)
      if (fields_[i]->parent == this) RemoveChild(fields_[i], false);
  }
  kind_ = kind;
  if (IsParametric()) {
    for (int i = 1; i < 3; ++i) AddChild(fields_[i], false);
  }
  BuildLabels();
  UpdateHeight();
}

void DDDLineControl::ShowError(LineField* field, int32_t code, uint32_t position) {
  // Code 0 skips the message box but still deselects the line and puts the caret at the given
  // position. StoreLine uses this for a text that was stored but cannot be converted for display.
  if (code != 0) shell::ShowErrorBox(code, 0);
  SetSelected(false);
  field->FocusAt(position);
  Invalidate();
  Draw();
}

SurfaceAttributes DDDLineControl::Attributes() const {
  SurfaceAttributes attributes;
  attributes.kind = kind_;
  attributes.selected = static_cast<uint8_t>(selected_);
  attributes.colour = colour_;
  attributes.colour2 = colour2_;
  return attributes;
}

// True means failure. lastStoreError_ holds the code of a failed store, but stays 0 when the store
// succeeded and only the conversion for display failed, so the two results have to be read
// together.
bool DDDLineControl::StoreLine(bool check) {
  lastStoreError_ = 0;
  const SurfaceAttributes attributes = Attributes();
  // Zst, Yst, Xst of a parametric line; the z field of a z line.
  const int order[3] = {2, 1, 0};
  const int parts = IsParametric() ? 3 : 1;
  // Leaving the editor, the old definition stays whole when a part fails:
  // the parts stored before it go back to their old texts.
  McsKeptItems kept;
  for (int k = 0; k < parts && !check; ++k) {
    char name[kGraphNameSize];
    PartName(name, number_, kind_, k);
    kept.Keep(kGraphFolder, name);
  }
  for (int k = 0; k < parts; ++k) {
    const int i = IsParametric() ? order[k] : 0;
    LineField* field = fields_[i];
    const std::string text = field->NormalizedText();
    // An empty part is skipped, not deleted; ContentChanged already removed the items when the
    // field was emptied.
    if (text.empty()) continue;
    char name[kGraphNameSize];
    PartName(name, number_, kind_, i);
    uint32_t position = 0;
    // Without checking (leaving the editor) a failing text keeps the old
    // definition; with checking the item is written anew.
    const int32_t code = check ? Store3DFunctionItem(name, text.c_str(), attributes, &position)
                               : Store3DFunctionItemKeeping(name, text.c_str(), attributes, &position);
    if (code != 0) {
      // If Zst was stored and Yst then fails, this returns Zst to its old text, so that old and
      // new parts are not mixed.
      if (!check) kept.PutBack();
      if (check) {
        ShowError(field, code, position);
        if (DDDGraphNoteBook* book = SurfaceNotebookOf(this)) book->ScrollFocusIntoView(false);
      }
      lastStoreError_ = code;
      return true;
    }
    // ContentChanged compares against this text to decide whether the line counts as edited.
    storedText_[i] = text;
    if (check) {
      shell::BusyBegin();
      LMORef object;
      uint32_t error = 0;
      LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, &error);
      if (object.Get() == nullptr || error != 0) {
        ShowError(field, 0, 0);
        return true;
      }
      const int16_t height = field->Height();
      field->SetMathObject(object);
      field->Relayout();
      // The height is compared because the converted object can be taller or shorter than the
      // typed form, and the line has to follow its fields.
      if (field->Height() != height) UpdateHeight();
    }
  }
  edited_ = 0;
  if (check) {
    Invalidate();
    Draw();
  }
  return false;
}

// Stores only the field that was confirmed. An empty text stores nothing and just moves on, while
// an error returns early so that the focus stays at the faulty place.
void DDDLineControl::StoreOnExe(int index) {
  DrawBracket bracket(this);
  shell::BusyBegin();
  LineField* field = fields_[index];
  const std::string text = field->NormalizedText();
  if (!text.empty()) {
    const SurfaceAttributes attributes = Attributes();
    char name[kGraphNameSize];
    PartName(name, number_, kind_, index);
    uint32_t position = 0;
    // The user replaced the text: the old item goes even when the new one
    // fails.
    const int32_t code = Store3DFunctionItem(name, text.c_str(), attributes, &position);
    if (code != 0) {
      ShowError(field, code, position);
      return;
    }
    storedText_[index] = text;
    LMORef object;
    uint32_t error = 0;
    LinearTextToMathObject(object, QVString(text.c_str()), 1, 0, 1, nullptr, &error);
    if (object.Get() == nullptr || error != 0) {
      // 2 is used when the conversion gave no object but reported no error, because ShowError
      // shows no message for code 0.
      ShowError(field, error != 0 ? static_cast<int32_t>(error) : 2, 0);
      return;
    }
    // Selecting comes after the store, since it changes a byte in an item that has to exist by
    // then. The block stored above still carries the earlier selection state.
    SetSelected(true);
    FocusActiveModuleWindow(true);
    shell::BusyBegin();
    field->SetMathObject(object);
    field->Relayout();
    field->FitInner(true);
    UpdateHeight();
    // The lines are restacked only after UpdateHeight, when this line's new height is known.
    if (DDDGraphNoteBook* book = SurfaceNotebookOf(this)) book->RestackLines(this);
    edited_ = 0;
    Invalidate();
    Draw();
  }
  MoveOn(index);
}

void DDDLineControl::MoveOn(int index) {
  DDDGraphNoteBook* book = SurfaceNotebookOf(this);
  // On a parametric line the focus runs from X to Y to Z and then to the first field of the next
  // line; a z line goes to the next line straight away.
  if (IsParametric() && index < 2) {
    fields_[index + 1]->FocusAtEnd();
  } else if (DDDLineControl* below = FindLineBelow(this)) {
    below->Field(0)->FocusAtEnd();
  } else {
    // Below the last line: the field is scrolled into view, then the
    // module window takes the focus.
    fields_[index]->FocusAtEnd();
    if (book != nullptr) book->ScrollFocusIntoView(false);
    FocusActiveModuleWindow(true);
    return;
  }
  if (book != nullptr) book->ScrollFocusIntoView(false);
}

void DDDLineControl::MoveUp(int index) {
  DDDGraphNoteBook* book = SurfaceNotebookOf(this);
  if (IsParametric() && index > 0) {
    fields_[index - 1]->FocusAtEnd();
  } else if (DDDLineControl* above = FindLineAbove(this)) {
    // The line above is entered at its last field, Z for a parametric line, so that moving up is
    // the exact reverse of moving down. Above the topmost line nothing happens.
    above->Field(above->IsParametric() ? 2 : 0)->FocusAtEnd();
  } else {
    return;
  }
  if (book != nullptr) book->ScrollFocusIntoView(true);
}

void DDDLineControl::MoveDown(int index) {
  DDDGraphNoteBook* book = SurfaceNotebookOf(this);
  if (IsParametric() && index < 2) {
    fields_[index + 1]->FocusAtEnd();
    if (book != nullptr) book->ScrollFocusIntoView(true);
  } else if (DDDLineControl* below = FindLineBelow(this)) {
    below->Field(0)->FocusAtEnd();
    if (book != nullptr) book->ScrollFocusIntoView(false);
  }
}

void DDDLineControl::KindCheck() {
  const uint16_t kind = NotebookKind();
  if (kind == kind_) return;
  // This refuses while any part has text, so the call is harmless on a line that is only partly
  // emptied. The lines are laid out again because one field and three fields differ in height.
  ChangeEmptyLineType(kind);
  if (DDDGraphNoteBook* book = SurfaceNotebookOf(this)) book->RelayoutLines();
}

void DDDLineControl::ContentChanged(int index) {
  LineField* field = fields_[index];
  if (field->NormalizedText() != storedText_[index]) edited_ = 1;
  const bool empty = field->IsEmpty();
  // Only a change between empty and filled goes further. The first character typed into an empty
  // field passes this test; the second one returns here, with just edited_ updated.
  if (empty == (hasText_[index] == 0)) return;
  hasText_[index] = empty ? 0 : 1;
  BuildLabels();
  if (empty) {
    if (index == 0) {
      // Emptying one part deletes the items of every part. The texts left in the other fields then
      // exist only on screen until the line is stored again.
      Delete3DFunction(number_);
      if (!IsParametric()) {
        SetSelected(false);
        KindCheck();
      } else {
        if (hasText_[1] == 0) {
          SetSelected(false);
          KindCheck();
        }
        // When the check before this has already changed the kind, both calls here return at once,
        // because the line is deselected and its kind matches the notebook's.
        if (hasText_[2] == 0) {
          SetSelected(false);
          KindCheck();
        }
      }
    } else {
      Delete3DFunction(number_);
      if (hasText_[0] == 0) {
        SetSelected(false);
        if (NotebookKind() != kind_) {
          // The focus moves to the first field before KindCheck, which may detach the second and
          // third fields while one of them is being edited.
          fields_[0]->FocusAtEnd();
          KindCheck();
        }
      }
    }
  }
  // The left edge of the fields depends on the first text flag and label, both of which may just
  // have changed.
  LayoutFields();
  Invalidate();
  Draw();
}

void DDDLineControl::ApplyColours(uint16_t colour, uint16_t colour2) {
  // One of the two colours may be absent, but not both.
  if (colour == kNoColour && colour2 == kNoColour) {
    shell::ShowMessageBox(shell::MessageTextOr(340, "ERROR!"), shell::MessageTextOr(2135, "Invalid Setting"), 0x22);
    return;
  }
  colour_ = colour;
  colour2_ = colour2;
  // The colours live in the stored block, so saving them means storing the line's current texts
  // again. The unchecked store keeps the old item when a text fails and shows no error.
  StoreLine(false);
  Invalidate();
  Draw();
}

void DDDLineControl::OpenStyleDialog() {
  // The dialog's line style stands for the second colour and its area style for the first.
  // kNoColour becomes the clear style here and is turned back after OK, so the 0 given with a
  // clear style never reaches the surface.
  QVStyleRecord record{};
  record.line.kind = colour2_ == kNoColour ? kStyleColorClear : kStyleColorFixed;
  record.line.colour = colour2_ == kNoColour ? 0 : colour2_;
  record.area.kind = colour_ == kNoColour ? kStyleColorClear : kStyleColorFixed;
  record.area.colour = colour_ == kNoColour ? 0 : colour_;
  auto* dialog = new QVStyleSetting(&record);
  // Character colour and plot type are not the surface's.
  dialog->GreyRowsArgs(0, 1);
  dialog->SetExcludedArgs(2, 3308, 3309);
  dialog->SetExcludedArgs(3, 3308, 3309);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk) return;
  // The choices are read from the local record, which outlives the dialog disposed of above.
  ApplyColours(record.area.kind == kStyleColorClear ? kNoColour : record.area.colour,
               record.line.kind == kStyleColorClear ? kNoColour : record.line.colour);
}

void DDDLineControl::PointerReleased(PegPoint point) {
  if (!outer.ContainsXY(point.x, point.y)) return;
  // On a line spanning x 0 to 300, points up to 26 select it and points from 273 open the style
  // dialog; those between do nothing here. Clicking the radio button of a selected line does not
  // deselect it.
  if (point.x <= outer.left + kRadioWidth + 2) {
    if (selected_ == 0) SetSelected(true);
    Invalidate();
    Draw();
    return;
  }
  if (point.x >= outer.right - kSampleWidth + 4 &&
      (hasText_[0] != 0 || (IsParametric() && hasText_[1] != 0 && hasText_[2] != 0)))
    OpenStyleDialog();
}

int DDDLineControl::FieldIndex(const PegThing* thing) const {
  for (int i = 0; i < 3; ++i)
    if (thing != nullptr && thing == fields_[i]) return i;
  // A null source or one that is not a field gives -1, which HandleMessage tests before it uses
  // the index.
  return -1;
}

int32_t DDDLineControl::HandleMessage(const PegMessage& message) {
  const int index = FieldIndex(message.source);
  switch (message.type) {
    case kMsgKey:
      if (index >= 0 && message.iData == 606) {
        MoveUp(index);
        return 0;
      }
      if (index >= 0 && message.iData == 607) {
        MoveDown(index);
        return 0;
      }
      break;
    case kMsgMathSizeChanged:
      FollowFieldHeight<DDDGraphNoteBook>(this);
      return 0;
    case kMsgMathContentChanged:
      if (index >= 0) ContentChanged(index);
      // Typed into while scrolled away, the line comes back into view.
      if (DDDGraphNoteBook* book = SurfaceNotebookOf(this)) book->ShowTypedField();
      return 0;
    // The constructor numbers the fields kFirstFieldId + i, so the second and third ids have to
    // follow directly for these cases to match.
    case PegSignalType(kFirstFieldId, kSignalClicked):
      StoreOnExe(0);
      return 0;
    case PegSignalType(kSecondFieldId, kSignalClicked):
      StoreOnExe(1);
      return 0;
    case PegSignalType(kThirdFieldId, kSignalClicked):
      StoreOnExe(2);
      return 0;
    default:
      break;
  }
  return EditorLineWindow::HandleMessage(message);
}

void DDDLineControl::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The background covers the whole line, so it has to be painted first; the fields are drawn
  // last, over everything else.
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  const int16_t middle = I16((outer.top + outer.bottom) / 2);
  DrawRadio(this, I16(outer.left + 2), I16(middle - kRadioWidth / 2), selected_ != 0);
  const PegFont* font = EditorLineFont();
  const int16_t half = I16(screen->TextHeight("A", font) / 2);
  const int16_t x = I16(outer.left + kRadioWidth + 3);
  const PegColor black{0x0000, 0xFFFF, 0};
  for (int i = 0; i < (IsParametric() ? 3 : 1); ++i) {
    // A parametric label is centred on its own field, whose height can differ from the others,
    // while a z label uses the middle of the line.
    const int16_t centre = IsParametric() ? I16((fields_[i]->outer.top + fields_[i]->outer.bottom) / 2) : middle;
    screen->DrawText(this, PegPackPoint(x, I16(centre - half)), labels_[i].c_str(), black, font);
  }
  if (IsDefined()) {
    // The sample is filled with the first colour and framed with the second, and a missing one is
    // replaced by the other. With no first colour and 0x001F as the second, both fill and frame
    // are 0x001F.
    const uint16_t sample = colour_ != kNoColour ? colour_ : colour2_;
    const int16_t left = I16(outer.right - kSampleWidth + 1);
    const int16_t top = I16(middle - kSampleHeight / 2);
    screen->Rectangle(this, PegRect::Make(left, top, I16(left + kSampleWidth - 1), I16(top + kSampleHeight - 1)),
                      PegColor{colour2_ == kNoColour ? sample : colour2_, sample, kColorFill}, 1);
  }
  DrawChildren();
  screen->EndDraw();
}

namespace {

// The sibling line whose number is the nearest one before (step -1) or
// after (step 1) the line's.
DDDLineControl* NeighbourLine(const DDDLineControl* line, int step) {
  if (line->parent == nullptr) return nullptr;
  DDDLineControl* best = nullptr;
  for (PegThing* c = line->parent->first_child; c != nullptr; c = c->next) {
    auto* other = dynamic_cast<DDDLineControl*>(c);
    if (other == nullptr || other == line) continue;
    const bool beyond = step < 0 ? other->Number() < line->Number() : other->Number() > line->Number();
    if (!beyond) continue;
    if (best == nullptr || (step < 0 ? other->Number() > best->Number() : other->Number() < best->Number()))
      best = other;
  }
  return best;
}

}  // namespace

DDDLineControl* FindLineAbove(const DDDLineControl* line) { return NeighbourLine(line, -1); }

DDDLineControl* FindLineBelow(const DDDLineControl* line) { return NeighbourLine(line, 1); }

}  // namespace graphtable
