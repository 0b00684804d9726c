/*
 * Builds the notebook of slider pages, reads the texts of their fields back as numbers and stores
 * the ranges that pass the checks. BuildPage fills fields_ and parameter_ from the slider records,
 * and from then on the texts on the pages hold the edits: Default and Parameter put new texts
 * there, and RunOk evaluates them afresh before it writes records, variables and window slots.
 * HandleMessage sends each signal to its handler, and a field is recognised by its pointer because
 * all fields share one id. currentPage_ tells the handlers which page to act on, so it has to
 * follow the notebook. A scratch record carries the data to the variables dialog and back.
 */
#include "plot/sliders/slider_setting_dialog.h"

#include <algorithm>
#include <cstring>

#include "algebra/core/output/number_text.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/notebook.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_discovery.h"
#include "plot/sliders/slider_records.h"
#include "plot/sliders/slider_variables_dialog.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kButtonStyle = 0x8080, kButtonColour = 0x633F, kButtonTakesFocus = 0x40;
constexpr uint16_t kFieldStyle = 0x102, kFieldLength = 255;
constexpr uint16_t kNotebookStyle = 0x504;
constexpr uint8_t kSignalFieldFocus = 2, kSignalPrevious = 11, kSignalNext = 12, kSignalExe = 13;
constexpr int kRowGap = 28, kFirstRow = 30, kLabelLeft = 23;
constexpr int32_t kErrMinMax = 81, kErrAboveMax = 160, kErrBelowMin = 161, kErrRange = 28, kErrDomain = 16;

std::string NumberText(const OBCD& x) {
  char text[64] = {};
  ObcdToTextFormatted(&x, text, 9, 2, 0);
  return text;
}

// A missing field and a field without text both read as "", so callers need no null check and
// ReadNumberField reports either one as an empty field.
const char* FieldText(const PegString* field) {
  return field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
}

// A page of the notebook: its fields and Parameter button end 10 pixels
// left of the client edge, beside the vertical bar once the page is
// shorter than its rows (the dialog shrunk above the soft keyboard).
class SliderPage : public PegWindow {
 public:
  explicit SliderPage(const PegRect& rect) : PegWindow(rect, 0) { SetScrollMode(kScrollVAuto); }

  // The base call comes first because the loop needs the client edge that belongs to the new
  // rectangle. With client.right at 300 the fields and the Parameter button end at 290; their left
  // edges stay, and the prompts are not touched. Children already ending there are skipped, which
  // saves a needless resize.
  void Resize(const PegRect& rect) override {
    PegWindow::Resize(rect);
    const int16_t right = static_cast<int16_t>(client.right - 10);
    for (PegThing* c = first_child; c != nullptr; c = c->next) {
      if ((c->id != kSliderFieldId && c->id != kSliderParameterId) || c->outer.right == right) continue;
      PegRect r = c->outer;
      r.right = right;
      c->Resize(r);
    }
  }
};

}  // namespace

void AddSliderDialogButton(PegThing* dialog, uint16_t id, const char* text, int x) {
  // Measured from the client's bottom edge, so the dialog must have its final client area before a
  // button is added.
  const int y = dialog->client.bottom - 40;
  auto* button = new PegTextButton(PegRect::Make(x, y, x + 97, y + 34), text, id, kButtonStyle, kButtonColour);
  button->RemoveStatus(kButtonTakesFocus);
  dialog->AddChild(button, false);
}

SliderSettingDialog::SliderSettingDialog(FloatSliderWindow* window, uint16_t sliderCount, int16_t ownerKind)
    : QVDialog(QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}, "Slider Settings", nullptr, 0, 0),
      window_(window),
      sliderCount_(sliderCount),
      ownerKind_(ownerKind) {
  // Slider owners get one page per slider but no more than three, so a count of 5 still makes 3
  // pages. Every page index below stays under pageCount_, which also keeps it inside the
  // four-entry arrays.
  pageCount_ = IsGeometry() ? 4 : std::min<int>(sliderCount_, 3);
  AddSliderDialogButton(this, kButtonOk, "OK", client.left + 5);
  if (IsGeometry()) {
    AddSliderDialogButton(this, kButtonCancel, "Cancel", client.left + (client.Width() - 98) / 2);
    AddSliderDialogButton(this, kSliderDefaultId, "Default", client.right - 100);
  } else {
    AddSliderDialogButton(this, kButtonCancel, "Cancel", client.right - 100);
  }
  // The notebook ends 46 pixels above the client's bottom while the buttons start 40 above it, so
  // the pages stay clear of the button row.
  const PegRect area = PegRect::Make(client.left + 3, client.top + 4, client.right - 3, client.bottom - 46);
  notebook_ = new PegNotebook(area, kNotebookStyle, static_cast<uint8_t>(pageCount_), 0);
  AddChild(notebook_, false);
  for (int p = 0; p < pageCount_; ++p) BuildPage(p);
  // Geometry kinds 2 to 5 open pages 0 to 3; other owners open the page of the window's selected
  // row, which counts from 1. The clamp below catches values outside the pages and needs at least
  // one page, so a slider owner must pass a count of 1 or more.
  const int start = IsGeometry() ? ownerKind_ - 2 : (window_ != nullptr ? window_->SelectedRow() - 1 : 0);
  SelectPage(static_cast<uint8_t>(std::clamp(start, 0, pageCount_ - 1)));
  // The dialog hands the focus it is given as it opens to this field.
  PegString* first = fields_[currentPage_][IsGeometry() ? kMinimum : kValue];
  // Geometry pages have no Value field, so their first entry is Min. The pointer is read after
  // SelectPage, which has set currentPage_ to the page being opened.
  if (first != nullptr) SetFocusTarget(first);
}

SliderSettingDialog::~SliderSettingDialog() = default;

// Pages count from 0 and records from 1, so page 0 uses record 1. The buffer holds 8 characters
// and the terminator.
void SliderSettingDialog::RecordName(int page, char out[9]) const { SliderRecordName(IsGeometry(), page + 1, out); }

// Creates the page's children from its stored record and notes the editable ones in fields_ and
// parameter_. The notebook and its tabs must exist before this runs, since the page takes its
// rectangle from them.
void SliderSettingDialog::BuildPage(int page) {
  char item[9];
  RecordName(page, item);
  SliderRecord record;
  ReadSliderRecord(item, record);
  // The page below the tabs, across the notebook.
  const PegRect& inside = notebook_->client;
  const PegRect area = PegRect::Make(inside.left, notebook_->PageArea().top, inside.right, inside.bottom);
  auto* client = new SliderPage(area);
  page_[page] = client;
  if (IsGeometry()) {
    notebook_->SetTabText(static_cast<uint8_t>(page), kGeometrySliderDefaults[page].caption);
  } else {
    const std::string tab = "Slider" + std::to_string(page + 1);
    notebook_->SetTabText(static_cast<uint8_t>(page), tab.c_str());
  }
  struct Row {
    const char* label;
    int role;  // -1 the Parameter button
  };
  const Row graphRows[5] = {{"Parameter", -1}, {"Value", kValue}, {"Min", kMinimum}, {"Max", kMaximum}, {"Step", kStep}};
  const Row geometryRows[3] = {{"Min", kMinimum}, {"Max", kMaximum}, {"Step", kStep}};
  const Row* rows = IsGeometry() ? geometryRows : graphRows;
  const int rowCount = IsGeometry() ? 3 : 5;
  const int colon = area.left + kLabelLeft + 80;
  // Indexed by Role, so this order must match the enum: value, minimum, maximum, step.
  const OBCD* numbers[4] = {&record.value, &record.minimum, &record.maximum, &record.step};
  for (int r = 0; r < rowCount; ++r) {
    // The first row starts 8 pixels below the page's top (30 - 22) and the others follow at steps
    // of 28, so the five rows of a slider page start at 8, 36, 64, 92 and 120.
    const int y = area.top + kFirstRow - 22 + kRowGap * r;
    client->AddChildToEnd(new PegPrompt(PegRect::Make(area.left + kLabelLeft, y + 3, colon - 1, y + 21), rows[r].label, 0,
                                   kPromptTransparent | kPromptTextLeft),
                     false);
    const PegRect box = PegRect::Make(colon + 8, y, area.right - 10, y + 24);
    if (rows[r].role < 0) {
      // The text comes from a record local to this call, so the button is told to keep its own
      // copy; a mere pointer would dangle once BuildPage returns.
      parameter_[page] = new PegTextButton(box, record.name, kSliderParameterId, kButtonStyle | kButtonCopyText, kButtonColour);
      client->AddChildToEnd(parameter_[page], false);
      continue;
    }
    client->AddChildToEnd(new PegPrompt(PegRect::Make(colon, y + 3, colon + 6, y + 21), ":", 0, kPromptTransparent), false);
    PegString* field = CreateGraphValueField(box, NumberText(*numbers[rows[r].role]).c_str(), kSliderFieldId,
                                             kFieldStyle, kFieldLength);
    // Roles without a row keep their null entry, as Value does on geometry pages. The code that
    // walks the roles relies on this to skip them.
    fields_[page][rows[r].role] = field;
    client->AddChildToEnd(field, false);
  }
  notebook_->SetPageClient(static_cast<uint8_t>(page), client);
  for (int role = 0; role < 4; ++role) accepted_[role] = *numbers[role];
}

// Pages out of range are ignored. The notebook is asked to change only when it shows another page,
// so selecting the current one has no effect on it.
void SliderSettingDialog::SelectPage(uint8_t page) {
  if (page >= pageCount_) return;
  currentPage_ = page;
  if (notebook_ != nullptr && notebook_->CurrentPage() != page) notebook_->SetCurrentPage(page);
}

// A null field is ignored, so callers may pass a role that the page does not have.
void SliderSettingDialog::ShowNumber(PegString* field, const OBCD& x) {
  if (field != nullptr) field->SetText(NumberText(x).c_str());
}

// Turns to the page first, since ShowField sets the focus and scrolls but does not change the
// notebook's page.
void SliderSettingDialog::FocusField(int page, Role role) {
  SelectPage(static_cast<uint8_t>(page));
  ShowField(page, role);
}

void SliderSettingDialog::ShowField(int page, int role) {
  PegString* field = fields_[page][role];
  if (field == nullptr) return;
  PegSetFocus(field);
  if (page_[page] != nullptr) page_[page]->ScrollIntoView(field->outer);
}

// Compares pointers because the shared id cannot tell the fields apart. A null thing is rejected
// explicitly; otherwise it would match the empty entries of roles that a page lacks. On false,
// page and role keep the caller's values.
bool SliderSettingDialog::FindField(const PegThing* thing, int* page, Role* role) const {
  for (int p = 0; p < pageCount_; ++p)
    for (int r = 0; r < 4; ++r)
      if (thing != nullptr && fields_[p][r] == thing) {
        *page = p;
        *role = static_cast<Role>(r);
        return true;
      }
  return false;
}

// The error box has already been shown when this returns -1, so the caller just moves the focus
// and must not report the error again. The number in out counts only when the result is 0.
int32_t SliderSettingDialog::ReadNumberField(PegString* field, OBCD* out) {
  const char* text = FieldText(field);
  if (text[0] == 0) {
    shell::ShowMessageBox("ERROR!", "Please enter a value", shell::kBoxStyleError);
    return -1;
  }
  if (const int32_t code = EvaluateInputText(text, out, 1)) {
    shell::ShowErrorBox(code, 0);
    return -1;
  }
  return 0;
}

// Takes the pages in order and reads, checks and stores each one before turning to the next. The
// first bad field ends the run with 0, which leaves the dialog open with the focus in that field;
// pages before it are stored by then.
int32_t SliderSettingDialog::RunOk() {
  for (int p = 0; p < pageCount_; ++p) {
    char item[9];
    RecordName(p, item);
    SliderRecord record;
    ReadSliderRecord(item, record);
    // Starts with the stored value because geometry pages have no field for it: there it passes
    // through unchanged into the record written below.
    OBCD numbers[4] = {record.value, {}, {}, {}};
    if (!IsGeometry()) {
      // Clears the whole array, as strncpy writes just 8 bytes and adds no terminator to a name
      // that fills them.
      std::memset(record.name, 0, sizeof record.name);
      std::strncpy(record.name, parameter_[p] != nullptr ? parameter_[p]->DataGet() : "", 8);
      if (ReadNumberField(fields_[p][kValue], &numbers[kValue]) != 0) return FocusField(p, kValue), 0;
    }
    for (Role role : {kMinimum, kMaximum, kStep})
      if (ReadNumberField(fields_[p][role], &numbers[role]) != 0) return FocusField(p, role), 0;
    if (IsAnglePage(p)) {
      // Angles go to degrees and back on a copy, which brings them into the form the records use.
      // Fields whose number changed are rewritten, and the checks below see the reduced numbers
      // rather than the typed ones.
      SliderRecord turned = record;
      turned.minimum = numbers[kMinimum];
      turned.maximum = numbers[kMaximum];
      turned.step = numbers[kStep];
      SliderAnglesToDegrees(turned);
      SliderAnglesFromDegrees(turned);
      const OBCD reduced[4] = {numbers[kValue], turned.minimum, turned.maximum, turned.step};
      for (Role role : {kMinimum, kMaximum, kStep}) {
        if (ObcdNotEqualOrError(reduced[role], numbers[role])) ShowNumber(fields_[p][role], reduced[role]);
        numbers[role] = reduced[role];
      }
    }
    const bool lengthPage = IsGeometry() && p == 2, radiusPage = IsGeometry() && p == 3;
    // The limit itself is allowed: a length of 9999999 passes, while 10000000 is refused with code
    // 16. Radii must be positive but have no upper limit here.
    const OBCD limit = ObcdFromInt(9999999);
    struct Check {
      bool fails;
      Role field;
      int32_t code;
    };
    // The loop below reports the first entry that fails, so the order decides which error appears.
    // With Min -10, Max 10 and Value 12 the second entry fails: Value gets the focus and code 160
    // is shown. Equal Min and Max fail at the first entry already.
    const Check checks[] = {
        {ObcdGreaterOrEqual(numbers[kMinimum], numbers[kMaximum]) != 0, kMinimum, kErrMinMax},
        {!IsGeometry() && ObcdGreater(numbers[kValue], numbers[kMaximum]) != 0, kValue, kErrAboveMax},
        {!IsGeometry() && ObcdLess(numbers[kValue], numbers[kMinimum]) != 0, kValue, kErrBelowMin},
        {(lengthPage || radiusPage) && ObcdLessOrEqual(numbers[kMinimum], 0) != 0, kMinimum, kErrRange},
        {(lengthPage || radiusPage) && ObcdLessOrEqual(numbers[kMaximum], 0) != 0, kMaximum, kErrRange},
        {lengthPage && ObcdGreater(numbers[kMinimum], limit) != 0, kMinimum, kErrDomain},
        {lengthPage && ObcdGreater(numbers[kMaximum], limit) != 0, kMaximum, kErrDomain},
        {lengthPage && ObcdGreater(numbers[kStep], limit) != 0, kStep, kErrDomain},
        {ObcdLessOrEqual(numbers[kStep], 0) != 0, kStep, kErrRange},
    };
    for (const Check& check : checks) {
      if (!check.fails) continue;
      FocusField(p, check.field);
      shell::ShowErrorBox(check.code, 0);
      return 0;
    }
    if (!IsGeometry() && window_ != nullptr) {
      // Done after the checks, so a value outside Min and Max is not stored in the window's
      // folder.
      McsCreateNumberVariable(window_->Folder(), record.name, &numbers[kValue]);
      accepted_[kValue] = numbers[kValue];
    }
    record.value = numbers[kValue];
    record.minimum = numbers[kMinimum];
    record.maximum = numbers[kMaximum];
    record.step = numbers[kStep];
    for (Role role : {kMinimum, kMaximum, kStep}) accepted_[role] = numbers[role];
    WriteSliderRecord(item, record);
    WriteSliderRecord(kSliderScratchName, record);
    if (!IsGeometry() && window_ != nullptr) {
      // The slider's colour as the functions give it.
      uint16_t colour = 0xB59F;
      std::string taken, name;
      int32_t index = 0;
      // Walks the owner's slider variables until one bears this page's name and takes its colour.
      // If the search ends early or finds no match in 20 rounds, the preset colour stays.
      for (int round = 0; round < 20; ++round) {
        uint16_t found = 0;
        if (FindNextSliderVariable(window_->OwnerKind(), &name, taken, &found, window_->Sheet(), index, false) != 0)
          break;
        if (name == record.name) {
          colour = found;
          break;
        }
      }
      SliderSlot slot;
      slot.name = record.name;
      slot.colour = colour;
      slot.used = 1;
      slot.record = record;
      slot.record.colour = colour;
      window_->StoreSlot(p, slot);
    }
  }
  // The owner is told once, after all pages are stored, so it finds the complete set of sliders.
  if (window_ != nullptr) window_->NotifyOwner();
  // Closed as Cancel closes it.
  PegMessage close(PegSignalType(kButtonCancel, kSignalClicked), this, this);
  close.iData = kButtonCancel;
  return QVDialog::HandleMessage(close);
}

// Changes the texts of the current geometry page only. The stored record keeps its old range until
// RunOk reads the fields, so Cancel still drops the defaults.
void SliderSettingDialog::RunDefault() {
  if (!IsGeometry()) return;
  const int p = currentPage_;
  char item[9];
  RecordName(p, item);
  SliderRecord record;
  ReadSliderRecord(item, record);
  const SliderRecord defaults = GeometryDefaultSliderRecord(p);
  record.minimum = defaults.minimum;
  record.maximum = defaults.maximum;
  record.step = defaults.step;
  ShowNumber(fields_[p][kMinimum], record.minimum);
  ShowNumber(fields_[p][kMaximum], record.maximum);
  ShowNumber(fields_[p][kStep], record.step);
  accepted_[kMinimum] = record.minimum;
  accepted_[kMaximum] = record.maximum;
  accepted_[kStep] = record.step;
  Invalidate();
  Draw();
}

// Seeds the scratch record from the page's stored record, lets the variables dialog replace it and
// copies the result into the page. Any other ending than OK leaves the page as it was, and the
// page's own record is not written until RunOk.
void SliderSettingDialog::RunParameter() {
  if (IsGeometry()) return;
  const int p = currentPage_;
  char item[9];
  RecordName(p, item);
  SliderRecord record;
  ReadSliderRecord(item, record);
  WriteSliderRecord(kSliderScratchName, record);
  auto* dialog = new SliderVariablesDialog(this);
  if (dialog->Execute() != kButtonOk) return;
  SliderRecord chosen;
  if (ReadSliderRecord(kSliderScratchName, chosen) != 0) return;
  if (parameter_[p] != nullptr) parameter_[p]->SetText(chosen.name);
  ShowNumber(fields_[p][kValue], chosen.value);
  ShowNumber(fields_[p][kMinimum], chosen.minimum);
  ShowNumber(fields_[p][kMaximum], chosen.maximum);
  ShowNumber(fields_[p][kStep], chosen.step);
  Invalidate();
  Draw();
}

// Evaluates one field, shows the result as a plain number and moves on to the next field of the
// page: from Min to Max, for example. An error leaves both text and focus alone, so the input can
// be corrected. Checks between fields, such as Min below Max, wait for RunOk.
void SliderSettingDialog::TakeFieldOnExe(const PegThing* source) {
  int page = 0;
  Role role = kValue;
  if (!FindField(source, &page, &role)) return;
  OBCD x{};
  if (const int32_t code = EvaluateInputText(FieldText(fields_[page][role]), &x, 1)) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  if (IsAnglePage(page) && role != kValue) ReduceAngleDegrees(x);
  accepted_[role] = x;
  ShowNumber(fields_[page][role], x);
  for (int next = role + 1; next < 4; ++next)
    if (fields_[page][next] != nullptr) return ShowField(page, next);
  // The dialog itself, not its first field: the next Enter presses OK.
  FocusItself();
}

int32_t SliderSettingDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) || message.type == PegSignalType(1023, kSignalClicked)) {
    return RunOk();
  }
  if (message.type == PegSignalType(kSliderDefaultId, kSignalClicked)) {
    RunDefault();
    return 0;
  }
  if (message.type == PegSignalType(kSliderParameterId, kSignalClicked)) {
    RunParameter();
    return 0;
  }
  if (message.type == PegSignalType(kSliderFieldId, kSignalExe)) {
    TakeFieldOnExe(message.source);
    return 0;
  }
  if (message.type == PegSignalType(kSliderFieldId, kSignalPrevious) ||
      message.type == PegSignalType(kSliderFieldId, kSignalNext)) {
    int page = 0;
    Role role = kValue;
    if (!FindField(message.source, &page, &role)) return 0;
    const int step = message.type == PegSignalType(kSliderFieldId, kSignalNext) ? 1 : -1;
    // Skips roles without a field and does not wrap: going back from Min on a geometry page finds
    // no Value field, so the focus stays put.
    for (int r = role + step; r >= 0 && r < 4; r += step)
      if (fields_[page][r] != nullptr) {
        ShowField(page, r);
        break;
      }
    return 0;
  }
  if (message.type == PegSignalType(kSliderFieldId, kSignalFieldFocus)) {
    // The notebook can turn its page without SelectPage, so the page is taken over when a field
    // gets the focus. RunDefault and RunParameter then act on the page being shown.
    if (notebook_ != nullptr) currentPage_ = notebook_->CurrentPage();
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

// Writes the current page only, with the page counted from 1. Geometry pages give neither a
// parameter line nor a value line.
void SliderSettingDialog::Dump(std::FILE* out) const {
  std::fprintf(out, "slidersettings page=%u pages=%d\n", static_cast<unsigned>(currentPage_) + 1, pageCount_);
  constexpr const char* kRoles[4] = {"value", "min", "max", "step"};
  const int p = currentPage_;
  if (parameter_[p] != nullptr)
    std::fprintf(out, "parameter %s\n",
                 Utf8FromCalcTextEscaped(parameter_[p]->DataGet() != nullptr ? parameter_[p]->DataGet() : "").c_str());
  for (int r = 0; r < 4; ++r)
    if (fields_[p][r] != nullptr)
      std::fprintf(out, "field %s %s\n", kRoles[r], Utf8FromCalcTextEscaped(FieldText(fields_[p][r])).c_str());
}

uint32_t RunSliderSettingDialog(FloatSliderWindow* window) {
  if (window == nullptr) return kButtonCancel;
  auto* dialog = new SliderSettingDialog(window, static_cast<uint16_t>(window->RowCount()),
                                         static_cast<int16_t>(window->OwnerKind()));
  return dialog->Execute();
}

bool DumpSliderSettingDialog(PegThing* dialog, std::FILE* out) {
  // The cast also yields null for a null dialog, so that case returns false too.
  const auto* settings = dynamic_cast<const SliderSettingDialog*>(dialog);
  if (settings == nullptr) return false;
  settings->Dump(out);
  return true;
}
