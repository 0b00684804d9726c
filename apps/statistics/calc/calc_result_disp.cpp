/*
 * Builds and runs the dialog that lists statistics results as label and value rows. The static
 * builders and BuildFromRequest lead to ShowLayout, which finds the layout for a calculation type,
 * builds the frame and then turns the layout's row specs into text taken from a raw result area.
 * One module-wide state holds the linear form on show, a copy of the result area and pointers to
 * the live selectors, so a selector signal can rebuild the content from that copy. ShowLayout must
 * set the linear form before the frame is built, because the frame reads it to choose between a
 * subtitle and a selector.
 */
#include "apps/statistics/calc/calc_result_disp.h"

#include <cstring>

#include "algebra/core/output/number_text.h"
#include "apps/statistics/calc/calc_result_layouts.h"
#include "apps/statistics/calc/regression_function.h"
#include "apps/statistics/calc/calc_text_combo_box.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr uint32_t kSetupLinearFormFlag = 51;
constexpr uint16_t kResultPromptStyle = 0x6041;
constexpr uint16_t kACoefToken = 0xE486;
constexpr uint16_t kBCoefToken = 0xE487;
constexpr int kResultRowPitch = 18;
// The part of the result area OK hands on (42 words).
constexpr size_t kPicturePlotResultBytes = 168;

// Codes can come straight from words in the result area, so the default matters: 0 or an unlisted
// code reads as "=". Code 4 gives an empty string, for rows where nothing should stand before the
// value.
const char* ResultRelationText(int relation) {
  switch (relation) {
    case 1: return "\xee\x11";
    case 2: return ">";
    case 3: return "<";
    case 4: return "";
    default: return "=";
  }
}

// Copies the bytes out instead of casting the pointer, since the area is a plain byte buffer and
// the offset need not suit the alignment of OBCD.
OBCD ResultSlotAt(const uint8_t* area, int offset) {
  OBCD value;
  std::memcpy(&value, area + offset, sizeof value);
  return value;
}

// One instance serves whichever dialogs exist, so code that uses a selector pointer from it first
// checks that the selector's parent is the dialog at hand.
CalcResultState g_state;

}  // namespace

CalcResultState& CalcResultModuleState() { return g_state; }

// Resets the form and the area flag. The selector pointers stay as they are; ClearContent and the
// destructor look after those.
void ClearCalcResultState() {
  g_state.formType = 0;
  g_state.areaShown = false;
}

// Derives the format from setup flags 0 and 1. Mode 1 with 4 digits gives {0, 4} and mode 2 gives
// {1, 4}. In other modes the digit setting picks the format: 1 gives format 2, anything else gives
// format 3.
CalcNumberFormat CalcResultNumberFormat() {
  const uint8_t mode = shell::GetSetupFlag(0);
  const uint8_t digits = shell::GetSetupFlag(1);
  if (mode == 1) return CalcNumberFormat{0, digits};
  if (mode == 2) return CalcNumberFormat{1, digits};
  return CalcNumberFormat{static_cast<uint16_t>(digits == 1 ? 2 : 3), digits};
}

// An error value becomes an empty string, so its row still appears with the label and relation but
// no number. The buffer holds 2 * 9 + 1 + 8 = 27 bytes for a width of 9 places.
std::string CalcResultValueText(const OBCD& value) {
  if (BcdErrorCode(&value) != 0) return std::string();
  constexpr uint16_t kWidth = 9;
  // Two-byte characters can take two bytes a place.
  char text[2 * kWidth + 1 + 8] = {};
  const CalcNumberFormat f = CalcResultNumberFormat();
  ObcdToTextFormatted(&value, text, kWidth, f.format, f.digits);
  return std::string(text);
}

// The dialog kind leaves type_code as the base class set it; other kinds overwrite it, and
// HandleMessage later tests it for Picture Plot. Clearing formType makes a new dialog start with a
// plain subtitle unless its layout turns out to be a linear one.
CalcResultDisp::CalcResultDisp(uint8_t kind)
    : QVDialog(QVDialogSize{1, 0}, shell::MessageTextOr(586, "Stat Calculation"), nullptr, 0, 0) {
  if (kind != kCalcResultKindDialog) type_code = kind;
  g_state.formType = 0;
}

namespace {

// The construction offsets count from the client area's corner.
int16_t ClientX(const CalcResultDisp* dialog, int16_t x) { return static_cast<int16_t>(dialog->client.left + x); }
int16_t ClientY(const CalcResultDisp* dialog, int16_t y) { return static_cast<int16_t>(dialog->client.top + y); }

}  // namespace

// A failed build still returns a dialog. The code stays in buildError_, and Execute then destroys
// the dialog instead of running it, so callers need no separate check before Execute.
CalcResultDisp* CalcResultDisp::OneVariable(int16_t x, int16_t y, const uint8_t* area) {
  auto* dialog = new CalcResultDisp(kCalcResultKindPlain);
  dialog->buildError_ =
      static_cast<uint32_t>(dialog->ShowOneVariable(ClientX(dialog, x), ClientY(dialog, y), area));
  if (dialog->buildError_ != 0) shell::ShowErrorBox(static_cast<int32_t>(dialog->buildError_), 0);
  return dialog;
}

CalcResultDisp* CalcResultDisp::TwoVariable(int16_t x, int16_t y, const uint8_t* area) {
  auto* dialog = new CalcResultDisp(kCalcResultKindDialog);
  dialog->ShowTwoVariable(ClientX(dialog, x), ClientY(dialog, y), area);
  return dialog;
}

// A type outside 3 to 14 builds nothing, and the returned dialog then has no frame and no rows.
CalcResultDisp* CalcResultDisp::Regression(int16_t x, int16_t y, const uint8_t* area, int16_t type) {
  auto* dialog = new CalcResultDisp(kCalcResultKindDialog);
  dialog->ShowRegression(ClientX(dialog, x), ClientY(dialog, y), area, type);
  return dialog;
}

// form_ outlives the build because HandleMessage needs it again when the linear form is switched
// and the content is rebuilt.
CalcResultDisp* CalcResultDisp::RegressionForm(int16_t x, int16_t y, const uint8_t* area, int16_t type, int32_t form) {
  auto* dialog = new CalcResultDisp(kCalcResultKindPicturePlot);
  dialog->form_ = form;
  dialog->ShowRegressionForm(ClientX(dialog, x), ClientY(dialog, y), area, type, form);
  return dialog;
}

// Collects the current results and runs the dialog modally. If collecting fails, an error box is
// shown and no dialog is created.
void ShowPicturePlotRegressionResult(int16_t type, int32_t form) {
  StatCalcSetup results;
  if (CollectStatResults(&results) != 0) {
    shell::ShowErrorBox(33, 0);
    return;
  }
  CalcResultDisp* dialog = CalcResultDisp::RegressionForm(3, 3, results.area, type, form);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->AddChild(dialog, true);
  dialog->Execute();
}

// The position arguments are ignored; BuildFromRequest places the content 3 pixels inside the
// client area.
CalcResultDisp* CalcResultDisp::FromRequest(int16_t, int16_t, const StatCalcSetup* request, bool closeFlag) {
  auto* dialog = new CalcResultDisp(kCalcResultKindPlain);
  dialog->BuildFromRequest(request, closeFlag);
  return dialog;
}

// Type 1 reports a failure in a box and keeps it in buildError_, which stops Execute. Type 2
// returns 0 whatever ShowLayout says, and other types pass its code back without storing it.
int32_t CalcResultDisp::BuildFromRequest(const StatCalcSetup* request, bool closeFlag) {
  closeFlag_ = closeFlag ? 1 : 0;
  const int16_t x = static_cast<int16_t>(client.left + 3);
  const int16_t y = static_cast<int16_t>(client.top + 3);
  const int16_t type = request->type;
  if (type == 1) {
    buildError_ = static_cast<uint32_t>(ShowOneVariable(x, y, request->area));
    if (buildError_ != 0) shell::ShowErrorBox(static_cast<int32_t>(buildError_), 0);
    return static_cast<int32_t>(buildError_);
  }
  if (type == 2) {
    ShowTwoVariable(x, y, request->area);
    return 0;
  }
  return ShowLayout(x, y, request->area, type);
}

void CalcResultDisp::ClearContent() {
  // A rebuild replaces the content: the old controls go first, the focus
  // kept off them.
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  for (PegThing* thing : content_) {
    RemoveChild(thing, false);
    delete thing;
  }
  content_.clear();
  // The dialog's Enter and ESC buttons may have been among them.
  default_buttons_.Forget();
  // ShowLayout treats the next row as the first one while rows_ is empty, so a rebuild has to
  // clear it or the new text would be appended as a continuation.
  rows_.clear();
  pane_ = nullptr;
  // The two text boxes are children of pane_ and not entries in content_, so they go with the pane
  // and only their pointers are reset here.
  labelBox_ = valueBox_ = nullptr;
  g_state.formSelector = nullptr;
  g_state.copyFormulaSelector = nullptr;
}

// Lays out title, subtitle or form selector, the pane with its label and value columns, and OK.
// Two inputs shape it beyond the arguments: frameForm_ is 0 or more for a Picture Plot frame, and
// g_state.formType is nonzero when a linear form needs the selector.
void CalcResultDisp::BuildFrame(int16_t x, int16_t y, const char* title, const char* subtitle) {
  UpdateClientRect();
  const int16_t L = client.left, T = client.top, R = client.right, B = client.bottom;
  auto add = [&](PegThing* thing) {
    AddChild(thing, true);
    content_.push_back(thing);
  };
  title_ = title != nullptr ? title : "";
  subtitle_.clear();
  add(new PegPrompt(PegRect::Make(x + 6, y + 6, x + 294, y + 24), title, 0, kResultPromptStyle, PegPromptLook::Shadowed()));
  // A form layout (Picture Plot's) puts the selector beside the title and
  // leaves a line for its copy-formula row.
  const bool formLayout = frameForm_ >= 0;
  const int32_t form = formLayout ? frameForm_ : 0;
  // Extra vertical offsets that make room above the pane. A plain frame starts the pane at T + 48,
  // and one with the selector at T + 48 + 2 + 10 = T + 60. The Picture Plot frame starts it at T +
  // 60 + 18 = T + 78 without the selector and at T + 72 with it.
  int16_t e = 0, s = 0;
  if (g_state.formType == 0) {
    subtitle_ = subtitle != nullptr ? subtitle : "";
    add(new PegPrompt(PegRect::Make(x + 6, y + 26, x + 294, y + 44), subtitle != nullptr ? subtitle : "", 0,
                      kResultPromptStyle, PegPromptLook::Shadowed()));
    if (formLayout) s = 18;
  } else {
    const PegRect at = formLayout ? PegRect::Make(x + 158, y + 6, x + 284, y + 100)
                                  : PegRect::Make(x + 6, y + 26, x + 126, y + 118);
    // The item order is a contract with HandleMessage: index 0 is type 3 and index 1 is type 14.
    // The starting item comes from the setup flag, so the flag must already match the type being
    // shown.
    auto* selector = new CalcTextComboBox(at, kCalcFormSelectorId,
                                          {CalcRegressionFormula(3, form), CalcRegressionFormula(14, form)},
                                          shell::GetSetupFlag(kSetupLinearFormFlag) == 1 ? 1 : 0);
    add(selector);
    g_state.formSelector = selector;
    e = 2;
    s = 10;
  }
  const int16_t top = formLayout ? 60 : 48;
  pane_ = new PegWindow(PegRect::Make(L + 6, T + top + e + s, R - 6, B - 46), 2);
  pane_->SetScrollMode(2);
  // Both columns start with their bottom at T + 90, and AddTextRow moves it down as rows arrive.
  // Being children of the pane, the boxes may grow taller than the visible part.
  labelRect_ = PegRect::Make(L + 6, T + (formLayout ? top : 50) + e + s, L + 90, T + 90);
  valueRect_ = PegRect::Make(L + 92, T + (formLayout ? top : 50) + 2 * e + s, R - 6, T + 90);
  labelBox_ = new PegTextBox(labelRect_, 0, 0x2401, nullptr, 1000);
  valueBox_ = new PegTextBox(valueRect_, 0, 0x2401, nullptr, 1000);
  for (PegTextBox* box : {labelBox_, valueBox_}) {
    box->SetFont(PegGetDefaultFont());
    box->SetTextShadow(false);
    pane_->AddChild(box, false);
  }
  add(pane_);
  PegRect okRect = PegRect::Make(0, 0, 97, 34);
  // Centres the button horizontally: with L = 0 and R = 199 its left edge is 200 / 2 + 0 - 48 =
  // 52.
  okRect.MoveTo(static_cast<int16_t>((R - L + 1) / 2 + L - 48), static_cast<int16_t>(B - 40));
  add(new PegTextButton(okRect, shell::MessageTextOr(93, "OK"), kCalcResultOkId, 0x8080, 0xFFFF));
}

// Adds one line to both columns and records it in rows_ for the dump. Does nothing before
// BuildFrame has made the boxes. Both boxes grow by the same 18 pixels and get the same line
// break, which keeps a label level with its value; three rows move the bottom from T + 90 to T +
// 144.
void CalcResultDisp::AddTextRow(const char* label, const char* value, bool first, int relation) {
  if (labelBox_ == nullptr) return;
  const char* rel = ResultRelationText(relation);
  rows_.push_back(CalcResultRow{label, rel, value});
  labelRect_.bottom = static_cast<int16_t>(labelRect_.bottom + kResultRowPitch);
  valueRect_.bottom = static_cast<int16_t>(valueRect_.bottom + kResultRowPitch);
  labelBox_->Resize(labelRect_);
  valueBox_->Resize(valueRect_);
  if (first) {
    labelBox_->SetText(label);
    if (relation == 4) {
      valueBox_->SetText(value);
    } else {
      valueBox_->SetText(rel);
      valueBox_->AppendText(value, true);
    }
    return;
  }
  labelBox_->AppendText("\n", true);
  labelBox_->AppendText(label, true);
  valueBox_->AppendText("\n", true);
  valueBox_->AppendText(rel, true);
  valueBox_->AppendText(value, true);
}

// Returns false for an error value, but the row is added either way.
bool CalcResultDisp::AddValueRow(const char* label, const OBCD& value, bool first, int relation) {
  const bool ok = BcdErrorCode(&value) == 0;
  AddTextRow(label, CalcResultValueText(value).c_str(), first, relation);
  return ok;
}

// Shows a stored variable that may be one number or a list. A token with no variable adds nothing
// and counts as success; an unreadable number or another item type returns 32. The code matters to
// ShowLayout, which can hide later rows because of it.
int32_t CalcResultDisp::AddModeRows(const char* label, uint16_t token, bool first, int relation) {
  uint8_t itemType = 0;
  if (!StatVarType(token, &itemType)) return 0;
  if (itemType == 1) {
    OBCD value;
    if (!StatVarRead(token, &value)) return 32;
    AddValueRow(label, value, first, relation);
    return 0;
  }
  if (itemType != 10) return 32;
  const uint32_t n = StatVarListLength(token);
  // A list of 80 items or more is replaced by a single row that names ModeStat, which keeps the
  // text boxes to a bounded length.
  if (n >= 80) {
    AddTextRow(label, " \xee\x86 ModeStat", first, relation);
    return 0;
  }
  // List rows count from 1. With three items the first row carries the label and the next two have
  // blank ones. Only row 1 may start the boxes afresh, since a later row with first set would wipe
  // the text before it. An item that can't be read is skipped.
  for (uint32_t row = 1; row <= n; ++row) {
    OBCD value;
    if (!StatVarListRead(token, row, &value)) continue;
    AddValueRow(row == 1 ? label : "", value, row == 1 && first, relation);
  }
  return 0;
}

int32_t CalcResultDisp::ShowOneVariable(int16_t x, int16_t y, const uint8_t* area) { return ShowLayout(x, y, area, 1); }

void CalcResultDisp::ShowTwoVariable(int16_t x, int16_t y, const uint8_t* area) { ShowLayout(x, y, area, 2); }

void CalcResultDisp::ShowRegression(int16_t x, int16_t y, const uint8_t* area, int16_t type) {
  if (type >= 3 && type <= 14) ShowLayout(x, y, area, type);
}

// Keeps the type and a copy of the area for OK, then builds with buildForm_ set. That field is set
// just for the duration of the call, so a later ShowLayout through another path gets the ordinary
// frame.
void CalcResultDisp::ShowRegressionForm(int16_t x, int16_t y, const uint8_t* area, int16_t type, int32_t form) {
  if (type < 3 || type > 14) return;
  shownType_ = type;
  // The shown result area, which OK copies.
  if (area != g_state.area) std::memcpy(g_state.area, area, sizeof g_state.area);
  g_state.areaShown = true;
  buildForm_ = form;
  ShowLayout(x, y, area, type);
  buildForm_ = -1;
}

int32_t CalcResultDisp::BuildFromRequestForm(const StatCalcSetup* request, bool closeFlag, int32_t form) {
  if (request->type < 3 || request->type > 14) return BuildFromRequest(request, closeFlag);
  closeFlag_ = closeFlag ? 1 : 0;
  ShowRegressionForm(static_cast<int16_t>(client.left + 3), static_cast<int16_t>(client.top + 3), request->area,
                     request->type, form);
  return 0;
}

// Lends frameForm_ to BuildFrame for one call; -1 afterwards means the ordinary frame again.
void CalcResultDisp::BuildFrameForm(int16_t x, int16_t y, const char* title, int32_t form, const char* formula) {
  frameForm_ = form;
  BuildFrame(x, y, title, formula);
  frameForm_ = -1;
}

// Runs after the frame, and its place depends on it. With the form selector in use there is no
// subtitle line, so the prompt moves up from y + 46 to y + 26. The controls go into content_ so
// that ClearContent removes them on a rebuild.
void CalcResultDisp::AddCopyFormulaRow(int16_t x, int16_t y, const char* prompt) {
  UpdateClientRect();
  const bool selector = g_state.formType != 0;
  auto* label = new PegPrompt(selector ? PegRect::Make(x + 6, y + 26, x + 294, y + 62)
                                       : PegRect::Make(x + 6, y + 46, x + 294, y + 64),
                              prompt, 0, kResultPromptStyle, PegPromptLook::Shadowed());
  AddChild(label, true);
  content_.push_back(label);
  auto* copy = new CalcTextComboBox(PegRect::Make(x + 158, selector ? y + 36 : y + 44, x + 284, y + 168),
                                    kCalcCopyFormulaId, {"Off", "py1", "py2", "py3", "py4", "py5"}, 0);
  AddChild(copy, true);
  content_.push_back(copy);
  g_state.copyFormulaSelector = copy;
}

// Returns an empty string when this dialog has no copy selector, which the dump uses to leave out
// its line.
std::string CalcResultDisp::CopyFormulaText() const {
  PegComboBox* selector = g_state.copyFormulaSelector;
  if (selector == nullptr || selector->parent != this || selector->Field() == nullptr) return std::string();
  const char* text = selector->Field()->DataGet();
  return text != nullptr ? text : "";
}

int32_t CalcResultDisp::ApplyCopyFormula(const StatCalcSetup& request) {
  PegComboBox* selector = g_state.copyFormulaSelector;
  if (selector == nullptr || selector->parent != this) return 0;
  // The index goes on unchanged: "Off" is 0 and "py3" is 3.
  CopyRegressionToPicturePlotFunction(request, selector->GetSelectedIndex());
  return 0;
}

// Composes a subtitle such as "Data=Variable" or "Data=List" from translated parts.
void CalcResultDisp::BuildFrameWithData(int16_t x, int16_t y, int32_t title, const char* fallback, bool variableData) {
  std::string subtitle = shell::MessageTextOr(592, "Data");
  subtitle += "=";
  subtitle += variableData ? shell::MessageTextOr(594, "Variable") : shell::MessageTextOr(593, "List");
  BuildFrame(x, y, shell::MessageTextOr(title, fallback), subtitle.c_str());
}

// An unknown type returns 0 with no frame built. Otherwise the result is the code of the last mode
// row, or 0 if there was none.
int32_t CalcResultDisp::ShowLayout(int16_t x, int16_t y, const uint8_t* area, int16_t type) {
  const CalcResultLayout* layout = FindCalcResultLayout(type);
  if (layout == nullptr) return 0;
  const char* title = shell::MessageTextOr(layout->title, layout->titleText);
  // The selector between the two linear forms stands in for the formula.
  auto keepLinearForm = [&]() {
    g_state.formType = static_cast<uint16_t>(type);
    if (area != g_state.area) std::memcpy(g_state.area, area, sizeof g_state.area);
    g_state.areaShown = true;
    shell::SetSetupFlag(kSetupLinearFormFlag, type == 14 ? 1 : 0);
  };
  if (buildForm_ >= 0 && type >= 3 && type <= 14) {
    if (layout->frame == kCalcFrameLinear) keepLinearForm();
    BuildFrameForm(x, y, title, buildForm_, CalcRegressionFormula(type, buildForm_));
    AddCopyFormulaRow(x, y, shell::MessageTextOr(590, "Copy Formula:"));
  } else {
    switch (layout->frame) {
      case kCalcFrameData: BuildFrameWithData(x, y, layout->title, layout->titleText, area[0] != 0); break;
      case kCalcFrameText:
      case kCalcFrameFormula: BuildFrame(x, y, title, layout->subtitle); break;
      case kCalcFrameLinear:
        keepLinearForm();
        BuildFrame(x, y, title, nullptr);
        break;
      default: BuildFrame(x, y, title, nullptr); break;
    }
  }
  // What these bytes mean depends on the layout, so they are read up front and used just by rows
  // that ask for them. If the word at 0 is 3, rows marked for alternative 3 appear, and a row
  // taking its relation from there shows "<".
  uint32_t alternative0 = 0, alternative4 = 0;
  std::memcpy(&alternative0, area, sizeof alternative0);
  std::memcpy(&alternative4, area + 4, sizeof alternative4);
  int32_t modeCode = 0;
  for (int i = 0; i < layout->rowCount; ++i) {
    const CalcResultRowSpec& row = layout->rows[i];
    bool shown = true;
    switch (row.when) {
      case kCalcRowIfByte0Zero: shown = area[0] == 0; break;
      case kCalcRowIfByte1Set: shown = area[1] != 0; break;
      case kCalcRowIfAlternative2: shown = alternative0 == 2; break;
      case kCalcRowIfAlternative3: shown = alternative0 == 3; break;
      case kCalcRowIfAlternativeOther: shown = alternative0 != 2 && alternative0 != 3; break;
      // Depends on a mode row handled earlier in the loop, so the order of rows in the layout
      // table matters. Before one has run the code is 0 and the row is shown.
      case kCalcRowIfModeOk: shown = modeCode == 0; break;
      default: break;
    }
    if (!shown) continue;
    int relation = row.relation;
    if (relation == kCalcRelationAt0) relation = static_cast<int>(alternative0);
    if (relation == kCalcRelationAt4) relation = static_cast<int>(alternative4);
    // Asked anew for each row instead of testing i == 0, because conditions may have skipped the
    // leading rows.
    const bool first = rows_.empty();
    if (row.kind == kCalcRowMode) {
      modeCode = AddModeRows(row.label, row.value, first, relation);
    } else if (row.kind == kCalcRowText) {
      AddTextRow(row.label, row.text, first, relation);
    } else {
      AddValueRow(row.label, ResultSlotAt(area, row.value), first, relation);
    }
  }
  // Stores the coefficients for the form on show. The area keeps its slots in one order, so the
  // two forms read them crosswise: type 3 takes the first token from offset 0 and the second from
  // 12, type 14 the reverse. A form switch passes here too and so swaps the stored values.
  if (layout->frame == kCalcFrameLinear) {
    StatVarStore(kACoefToken, ResultSlotAt(area, type == 14 ? 12 : 0));
    StatVarStore(kBCoefToken, ResultSlotAt(area, type == 14 ? 0 : 12));
  }
  return modeCode;
}

CalcResultDisp::~CalcResultDisp() {
  // The selector dies with this dialog's children: the shared state must not
  // keep pointing at it (a later dump or signal would read freed memory).
  if (g_state.formSelector != nullptr && g_state.formSelector->parent == this) g_state.formSelector = nullptr;
  if (g_state.copyFormulaSelector != nullptr && g_state.copyFormulaSelector->parent == this)
    g_state.copyFormulaSelector = nullptr;
}

std::string CalcResultDisp::FormText() const {
  PegComboBox* selector = g_state.formSelector;
  if (selector == nullptr || selector->parent != this || selector->Field() == nullptr) return std::string();
  const char* text = selector->Field()->DataGet();
  return text != nullptr ? text : "";
}

int32_t CalcResultDisp::HandleMessage(const PegMessage& message) {

  if (message.type == kMsgClose && closeFlag_ != 0) {
    // The dialog is gone after this call, so the function returns at once without touching a
    // member.
    Destroy(this);
    return 1167;
  }
  // Handles a new choice in the form selector. From type 3, index 1 switches to 14; from 14, index
  // 0 switches back to 3. Picking the form already on show leaves type at 0 and nothing is
  // rebuilt.
  if (message.type == PegSignalType(kCalcFormSelectorId, 13) && g_state.formSelector != nullptr && g_state.areaShown) {
    const int32_t index = g_state.formSelector->GetSelectedIndex();
    int16_t type = 0;
    if (g_state.formType == 3 && index == 1) type = 14;
    if (g_state.formType == 14 && index == 0) type = 3;
    if (type != 0) {
      StatCalcWrite(static_cast<uint32_t>(type), 0);
      // The old controls must go before the new layout is added, since building only adds. The
      // result area survives in g_state, so no recalculation is needed to show the other form.
      ClearContent();
      const int16_t x = static_cast<int16_t>(client.left + 3), y = static_cast<int16_t>(client.top + 4);
      if (type_code == kCalcResultKindPicturePlot)
        ShowRegressionForm(x, y, g_state.area, type, form_);
      else
        ShowRegression(x, y, g_state.area, type);
      default_buttons_.Forget();
      // The rebuild made a new OK button, so the default buttons are looked up again among the
      // current children.
      default_buttons_.FindButtons(this);
      Invalidate();
      Draw();
    }
    return 0;
  }
  // The work for OK is done before the base class sees the message, while the copy selector is
  // still there to be asked for its choice.
  if (message.type == PegSignalType(kCalcResultOkId, kSignalClicked) && type_code == kCalcResultKindPicturePlot) {
    // The shown result as a request of its own: the statistics graph of the
    // last calculation follows it, and the fit goes into the chosen py n.
    StatCalcSetup request;
    request.resultsValid = 0;
    request.type = shownType_;
    std::memcpy(request.area, g_state.area, kPicturePlotResultBytes);
    StatSysClearCalcGraph();
    ApplyCopyFormula(request);
    StatSysSetCalcGraph(static_cast<uint32_t>(request.type),
                        StatListNames{request.xFolder, request.xName, request.yFolder, request.yName, request.fFolder,
                                      request.fName});
    return QVDialog::HandleMessage(message);
  }
  // The form selector's items (ids 1 and 2) signal too; they end nothing.
  uint16_t id = 0;
  uint8_t signal = 0;
  // Signals from ids below 100 stop here with 0, so the base class does not take a list item for a
  // button that closes the dialog.
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) != 0 && id < 100) return 0;
  return QVDialog::HandleMessage(message);
}

// After a failed build the dialog destroys itself and returns 0 without entering the modal loop,
// so the caller must not use the pointer afterwards.
uint16_t CalcResultDisp::Execute() {
  if (buildError_ != 0) {
    Destroy(this);
    return 0;
  }
  return PegWindow::Execute();
}

// Writes the dialog as text lines and returns false for a window of another class. A dialog with a
// form selector gets a "form" line in place of "subtitle", and a row without a relation leaves
// that part out.
bool DumpCalcResultDisp(PegThing* window, std::FILE* out) {
  auto* dialog = dynamic_cast<CalcResultDisp*>(window);
  if (dialog == nullptr) return false;
  std::fprintf(out, "result %s\n", Utf8FromCalcText(shell::MessageTextOr(586, "Stat Calculation")).c_str());
  std::fprintf(out, "title %s\n", Utf8FromCalcText(dialog->TitleText().c_str()).c_str());

  const std::string form = dialog->FormText();
  if (!form.empty()) {
    std::fprintf(out, "form %s\n", Utf8FromCalcText(form.c_str()).c_str());
  } else {
    std::fprintf(out, "subtitle %s\n", Utf8FromCalcText(dialog->SubtitleText().c_str()).c_str());
  }
  const std::string copy = dialog->CopyFormulaText();
  if (!copy.empty()) std::fprintf(out, "copy %s\n", copy.c_str());
  for (const CalcResultRow& row : dialog->Rows()) {
    std::string line = "row " + Utf8FromCalcText(row.label.c_str());
    if (!row.relation.empty()) line += " " + Utf8FromCalcText(row.relation.c_str());
    line += " " + Utf8FromCalcText(row.value.c_str());
    std::fprintf(out, "%s\n", line.c_str());
  }
  return true;
}
