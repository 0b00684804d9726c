/*
 * Shows calculation results as scrolling rows in a module window, with an output pane that pastes
 * labels, results and residuals into the spreadsheet. A show call sets the type and runs the
 * builder, which calls back to add prompts and selectors at layoutY_; FinishLayout then ends the
 * layout. The controls are kept in rowThings_ for deletion, and lines_ keeps texts for the dump.
 * Choosing the other of types 3 and 14 clears the rows and rebuilds them from a kept copy of the
 * result area. Functions at the end create the window and register it with its callers.
 */
#include "apps/statistics/calc/sw_disp_stat_window.h"

#include <cstring>

#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/calc_result_layouts.h"
#include "apps/statistics/calc/calc_text_combo_box.h"
#include "apps/statistics/calc/sw_disp_stat_builder.h"
#include "apps/statistics/wizard/sw_labeled_field.h"
#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/window_kinds.h"

namespace {

// The value 1 stands for calculation type 14, any other value for type 3.
constexpr uint32_t kSetupLinearForm = 51;
constexpr uint32_t kSetupCopyFormula = 55;
constexpr uint16_t kResidualToken = 0xE463;
constexpr int32_t kNoItemsChecked = 49;
constexpr int16_t kRowHeight = 18;
// Values start at this x; the label and the relation sign end to the left of it.
constexpr int16_t kValueX = 130;
// The result view's buttons stand at the bottom - 40, 35 high.
constexpr int16_t kButtonRowHeight = 44;
constexpr uint16_t kKeyRowUp = 606, kKeyRowDown = 607;
// The rows keep copies of their texts: the builder hands them over in
// buffers of its own.
constexpr uint16_t kRowPromptLeft = kPromptTextLeft | kPromptCopyText;
constexpr uint16_t kRowPromptRight = kPromptTextRight | kPromptCopyText;
constexpr uint8_t kSignalOn = 9, kSignalOff = 10, kSignalChanged = 13;

// Code 4 gives an empty text, for which AddResultRow leaves the sign out and widens the label; a
// code outside 1 to 4 counts as "=".
const char* RelationText(int relation) {
  switch (relation) {
    case 1: return "\xee\x11";
    case 2: return ">";
    case 3: return "<";
    case 4: return "";
    default: return "=";
  }
}

PegCheckBox* NewCheckBox(int16_t x, int16_t y, const char* text, uint16_t id, bool on) {
  // A box without text is 20 pixels square.
  auto* box = text[0] == 0 ? new PegCheckBox(PegRect::Make(x, y, x + 19, y + 19), text, id, 0x8000)
                           : new PegCheckBox(x, y, text, id, 0x8000);
  // HandleMessage follows the boxes through these two signals: they set the flags Paste reads and
  // the link setting.
  box->signal_mask = static_cast<uint16_t>(box->signal_mask | (1u << kSignalOn) | (1u << kSignalOff));
  if (on) box->SetChecked(true);
  return box;
}

// The button is made at 0, 0 with its final size, 98 by 35 pixels; Resize gives it its place.
PegTextButton* NewButton(int32_t message, const char* fallback, uint16_t id) {
  return new PegTextButton(PegRect::Make(0, 0, 97, 34), shell::MessageTextOr(message, fallback), id, 0x8080, 0xFFFF);
}

// A null thing is passed over, so Resize can name buttons that this kind of window does not have.
void MoveTo(PegThing* thing, int16_t x, int16_t y) {
  if (thing == nullptr) return;
  PegRect r = thing->outer;
  r.MoveTo(x, y);
  thing->Resize(r);
}

// Deletes what is no child of anything (a child goes with its parent).
template <typename T>
void DeleteLoose(T*& thing) {
  // A control taken off the screen has no parent that would delete it. The pointer is cleared in
  // both cases, also when the parent still owns the control.
  if (thing != nullptr && thing->parent == nullptr) delete thing;
  thing = nullptr;
}

}  // namespace

// Moves the child keeping its size: code bits 0-1 choose x (1 left +
// margin, 3 right - width - margin, else centred), bits 2-3 y (4 top +
// margin, 12 bottom - height - margin, else centred).
void AlignChildInRect(PegThing* child, const PegRect& rect, int code, int16_t dx, int16_t dy) {
  const int16_t w = static_cast<int16_t>(child->outer.right - child->outer.left);
  const int16_t h = static_cast<int16_t>(child->outer.bottom - child->outer.top);
  int16_t x = 0, y = 0;
  // Code 14, used for the Link box, has 2 in bits 0-1 and so is centred, which ignores dx; its
  // bits 2-3 give 12 below, the bottom edge less dy.
  switch (code & 3) {
    case 1: x = static_cast<int16_t>(rect.left + dx); break;
    case 3: x = static_cast<int16_t>(rect.right - w - dx); break;
    default: x = static_cast<int16_t>(rect.left + (rect.right - rect.left) / 2 - w / 2); break;
  }
  switch (code & 12) {
    case 4: y = static_cast<int16_t>(rect.top + dy); break;
    case 12: y = static_cast<int16_t>(rect.bottom - h - dy); break;
    default: y = static_cast<int16_t>(rect.top + (rect.bottom - rect.top) / 2 - h / 2); break;
  }
  MoveTo(child, x, y);
}

// The panes and buttons are built first, at provisional places, and the closing Resize arranges
// them. The window shows no results until one of the show calls runs.
SWDispStatWindow::SWDispStatWindow(const PegRect& rect, QVMainFrame* frame, uint16_t windowId)
    : QVModuleWindow(rect, nullptr, nullptr, frame), windowId_(windowId) {
  // These three ids show a result in the form windowId - 3227, which ShowSheetResults passes on:
  // 3228 gives form 1.
  const bool formKind = windowId >= 3227 && windowId <= 3229;
  type_code = formKind ? kSheetStatFormWindowKind : kSheetStatResultWindowKind;
  id = windowId;
  // Set before BuildOutputPane, which reads it when it looks for free columns. It stays 0 for the
  // DispStat window, which therefore has no output pane, no buttons of its own and no Link box.
  withOutput_ = windowId == kDispStatWindowId ? 0 : 1;
  // A provisional type from the setup; ShowRequest and ShowRequestForm put the type of the request
  // in its place.
  type_ = static_cast<int16_t>(shell::GetSetupFlag(kSetupLinearForm) == 1 ? 14 : 3);
  resultPane_ = new PegWindow(client, 0);
  resultPane_->SetScrollMode(2);
  AddChild(resultPane_, false);
  startY_ = layoutY_ = static_cast<int16_t>(client.top + 10);
  if (withOutput_ != 0) BuildOutputPane();
  if (formKind) {
    // The OK button carries the id of the Close buttons, so the same branch of HandleMessage
    // closes the window.
    resultClose_ = NewButton(93, "OK", kDispStatCloseId);
    AddChild(resultClose_, false);
  } else if (withOutput_ != 0) {
    outputButton_ = NewButton(2248, "Output>>", kDispStatOutputId);
    resultClose_ = NewButton(105, "Close", kDispStatCloseId);
    AddChild(outputButton_, false);
    AddChild(resultClose_, false);
    const SWSpreadsheetServices& sheet = SpreadsheetServices();
    // Link starts checked only with an open sheet whose setting is 1; SwitchForm uses the same
    // test when it changes to type 14.
    link_ = sheet.isOpen() && sheet.linkSetting() == 1 ? 1 : 0;
    linkBox_ = NewCheckBox(0, 0, shell::MessageTextOr(2249, "Link"), kDispStatLinkId, link_ != 0);
    AddChild(linkBox_, false);
  }
  builder_ = std::make_unique<SWDispStatBuilder>(this);
  Resize(outer);
}

// The finished pane is not added to the window here. It stays without a parent until ShowOutput
// puts it in the place of the result rows.
void SWDispStatWindow::BuildOutputPane() {
  outputPane_ = new PegWindow(client, 0);
  outputRows_ = new PegWindow(client, 0);
  outputRows_->SetScrollMode(2);
  outputPane_->AddChild(outputRows_, false);
  const int16_t top = client.top;
  outputRows_->AddChild(new PegPrompt(PegRect::Make(10, top + 10, 150, top + 28),
                                      shell::MessageTextOr(2247, "Output:"), 0, kPromptCopyText));
  // Each field starts with the first cell of the next free column.
  int32_t column = 0;
  int16_t y = static_cast<int16_t>(top + 32);
  // The entries hold the addresses of the member pointers, so the loop below fills the box and
  // field members themselves.
  struct OutputControl {
    uint16_t id;
    int32_t message;
    const char* fallback;
    bool on;
    PegCheckBox** box;
    SWLabeledTextbox** field;
  };
  const OutputControl controls[] = {
      {kDispStatLabelsId, 227, "Labels", true, &labelsBox_, &labelsField_},
      {kDispStatResultsId, 2245, "Results", true, &resultsBox_, &resultsField_},
      {kDispStatResidualsId, 2246, "Residuals", false, &residualsBox_, &residualsField_}};
  for (const OutputControl& s : controls) {
    *s.box = NewCheckBox(10, y, "", s.id, s.on);
    outputRows_->AddChild(*s.box, false);
    const std::string cell = withOutput_ != 0 ? NextEmptySheetColumn(&column) : std::string();
    // The field takes no id: the check box beside it answers to the row's.
    *s.field = new SWLabeledTextbox(outputRows_, shell::MessageTextOr(s.message, s.fallback), 164, y, 136, 0, cell,
                                    false);
    (*s.field)->Attach();
    // The next row follows the height the field really has, plus a gap of 8.
    y = static_cast<int16_t>(y + (*s.field)->Height() + 8);
  }
  pasteButton_ = NewButton(46, "Paste", kDispStatPasteId);
  closeButton_ = NewButton(105, "Close", kDispStatCloseId);
  backButton_ = NewButton(1990, "<< Back", kDispStatBackId);
  // The buttons are children of outputPane_ and not of outputRows_, so they keep their place while
  // the rows scroll.
  for (PegThing* b : {static_cast<PegThing*>(pasteButton_), static_cast<PegThing*>(closeButton_),
                      static_cast<PegThing*>(backButton_)})
    outputPane_->AddChild(b, false);
}

SWDispStatWindow::~SWDispStatWindow() {
  builder_.reset();
  // The fields' controls belong to the output pane: they go first.
  for (SWLabeledTextbox** field : {&labelsField_, &resultsField_, &residualsField_}) {
    delete *field;
    *field = nullptr;
  }
  // This comes before the output pane is deleted: an attached box goes with the pane, and after
  // that its parent could no longer be read. A box that ShowRequest has detached is deleted here.
  DeleteLoose(residualsBox_);
  DeleteLoose(linkBox_);
  // Of the two panes, the one not on show has no parent and is deleted here; the one on show goes
  // with the window.
  DeleteLoose(outputPane_);
  DeleteLoose(resultPane_);
  DeleteLoose(outputButton_);
  DeleteLoose(resultClose_);
}

// The base class resizes first, because every place below is computed from the client area. Both
// panes are resized even while one is detached, so ShowOutput can swap them without a new layout.
void SWDispStatWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  PegRect pane = client;
  pane.bottom = static_cast<int16_t>(pane.bottom - 1);
  // The rows scroll above the buttons of the result view, which stay in
  // sight and under the pen.
  PegRect rows = pane;
  // The DispStat window has neither of the two, so its rows use the whole pane down to the bottom.
  if (resultClose_ != nullptr || outputRows_ != nullptr)
    rows.bottom = static_cast<int16_t>(client.bottom - kButtonRowHeight);
  if (withOutput_ != 0 && outputPane_ != nullptr) {
    outputPane_->Resize(pane);
    outputRows_->Resize(rows);
    outputRows_->CheckAutoScroll();
    const int16_t L = client.left, R = client.right, B = client.bottom;
    // Centres the button: with L 0 and R 319 it starts at 320 / 2 - 48 = 112 and, being 98 wide,
    // ends at 209.
    MoveTo(pasteButton_, static_cast<int16_t>((R - L + 1) / 2 + L - 48), static_cast<int16_t>(B - 40));
    MoveTo(closeButton_, static_cast<int16_t>(R - 100), static_cast<int16_t>(B - 40));
    MoveTo(backButton_, static_cast<int16_t>(L + 5), static_cast<int16_t>(B - 40));
    // Output>> and the Close button of the result view take the same places as << Back and the
    // Close button of the output pane. ShowOutput takes one pair away when it shows the other.
    MoveTo(outputButton_, static_cast<int16_t>(L + 5), static_cast<int16_t>(B - 40));
    MoveTo(resultClose_, static_cast<int16_t>(R - 100), static_cast<int16_t>(B - 40));
    if (linkBox_ != nullptr) {
      AlignChildInRect(linkBox_, outer, 14, 3, 2);
      // How far the Output>> button reaches below the top of the box, plus 2, becomes the shift to
      // the right. With the button's bottom at 209 and the box's top at 194 the box moves 17
      // right, then 8 up.
      int16_t d = outputButton_ != nullptr
                      ? static_cast<int16_t>(outputButton_->outer.bottom - linkBox_->outer.top + 2)
                      : 0;
      if (d < 0) d = 0;
      MoveTo(linkBox_, static_cast<int16_t>(linkBox_->outer.left + d), static_cast<int16_t>(linkBox_->outer.top - 8));
    }
  } else if (resultClose_ != nullptr) {
    MoveTo(resultClose_, static_cast<int16_t>((client.right - client.left + 1) / 2 + client.left - 48),
           static_cast<int16_t>(client.bottom - 40));
  }
  if (resultPane_ != nullptr) {
    resultPane_->Resize(rows);
    resultPane_->CheckAutoScroll();
    // The rows were made for an earlier width, so those that now reach past the pane are cut.
    FitRowsToPane();
  }
  // Follows a moved client area for the next build. Rows already shown are not moved by it, and
  // layoutY_ takes the value over in ResetContent or SwitchForm.
  startY_ = static_cast<int16_t>(client.top + 10);
}

void SWDispStatWindow::FillToolbar() {
  if (withOutput_ == 0) return;
  PegThing* toolbar = Toolbar();
  // The search by id keeps a second call from adding the button again.
  if (toolbar == nullptr || toolbar->FindChildById(kDispStatSheetButtonId, false) != nullptr) return;
  auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("SHT"), kDispStatSheetButtonId,
                                     0x8000, 12, true);
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

// A raised line stands 30 above layoutY_, yet layoutY_ moves on by the full 26. With layoutY_ at
// 100 the prompt goes to 70 and layoutY_ to 126, so the copy-formula selector that follows, at
// layoutY_ - 60, stands at 66 beside it.
void SWDispStatWindow::AddTextLine(const char* text, bool raised) {
  const int16_t y = static_cast<int16_t>(raised ? layoutY_ - 30 : layoutY_);
  auto* prompt = new PegPrompt(PegRect::Make(8, y, client.right - 8, y + kRowHeight), text, 0, kRowPromptLeft);
  resultPane_->AddChild(prompt, false);
  // Whatever a build adds to the result pane is also listed here; ClearRows deletes exactly what
  // is on this list.
  rowThings_.push_back(prompt);
  lines_.push_back(Line{'l', text != nullptr ? text : "", "", ""});
  layoutY_ = static_cast<int16_t>(layoutY_ + kRowHeight + 8);
}

// False tells the builder that the type has no second form, so that it adds the subtitle or
// formula as a text line instead.
bool SWDispStatWindow::AddFormSelector() {
  if (type_ != 3 && type_ != 14) return false;
  const int16_t y = layoutY_;
  // Position 0 is type 3 and position 1 is type 14. The selection comes from the setup flag and
  // not from type_, which is why SwitchForm sets the flag before it rebuilds.
  auto* selector = new CalcTextComboBox(PegRect::Make(8, y, 128, y + 84), kDispStatFormId,
                                        {CalcRegressionFormula(3, 0), CalcRegressionFormula(14, 0)},
                                        shell::GetSetupFlag(kSetupLinearForm) == 1 ? 1 : 0);
  resultPane_->AddChild(selector, false);
  rowThings_.push_back(selector);
  formSelector_ = selector;
  lines_.push_back(Line{'f', "", "", ""});
  // The next row follows 34 pixels down, not below the whole 84-pixel rectangle of the selector.
  layoutY_ = static_cast<int16_t>(layoutY_ + 26 + 8);
  return true;
}

// Places the selector beside the line added last, at x 128 and 30 above layoutY_, so layoutY_ does
// not move.
bool SWDispStatWindow::AddFormSelector(int32_t form) {
  // Kept even when no selector is added; SwitchForm hands it back to ShowRegressionForm.
  form_ = form;
  if (type_ != 3 && type_ != 14) return false;
  const int16_t y = layoutY_;
  // Form 2 has formulas of its own; forms 0 and 1 share the other set.
  const int32_t itemsForm = form == 2 ? 2 : 1;
  auto* selector = new CalcTextComboBox(PegRect::Make(128, y - 30, 248, y + 54), kDispStatFormId,
                                        {CalcRegressionFormula(3, itemsForm), CalcRegressionFormula(14, itemsForm)},
                                        shell::GetSetupFlag(kSetupLinearForm) == 1 ? 1 : 0);
  resultPane_->AddChild(selector, false);
  rowThings_.push_back(selector);
  formSelector_ = selector;
  lines_.push_back(Line{'f', "", "", ""});
  return true;
}

void SWDispStatWindow::AddCopyFormulaSelector() {
  const int16_t y = layoutY_;
  // A rebuild keeps the choice made; the first build starts from the setup.
  const uint8_t setup = shell::GetSetupFlag(kSetupCopyFormula);
  // The items are Off and five functions, so a setup value above 5 has no position and gives Off.
  const int32_t chosen = copyFormula_ != 0 ? copyFormula_ : setup <= 5 ? setup : 0;
  auto* selector = new CalcTextComboBox(PegRect::Make(128, y - 60, 248, y + 64), kDispStatFormId,
                                        {"Off", "py1", "py2", "py3", "py4", "py5"}, chosen);
  resultPane_->AddChild(selector, false);
  rowThings_.push_back(selector);
  copyFormulaSelector_ = selector;
  copyFormula_ = chosen;
}

// Adds up to three prompts side by side. With a relation the label runs from x 8 to 117, the sign
// from 118 to 129 and the value from 130; without one the label runs on to 129.
void SWDispStatWindow::AddResultRow(const char* label, const char* value, int relation) {
  const int16_t y = layoutY_;
  const char* rel = RelationText(relation);
  const int16_t relWidth = rel[0] != 0 ? 12 : 0;
  auto add = [&](PegThing* thing) {
    resultPane_->AddChild(thing, false);
    rowThings_.push_back(thing);
  };
  add(new PegPrompt(PegRect::Make(8, y, kValueX - 1 - relWidth, y + kRowHeight), label, 0, kRowPromptRight));
  if (relWidth != 0) add(new PegPrompt(PegRect::Make(kValueX - relWidth, y, kValueX - 1, y + kRowHeight), rel, 0, kRowPromptRight));
  add(new PegPrompt(PegRect::Make(kValueX, y, client.right - 4, y + kRowHeight), value, 0, kRowPromptLeft));
  // The texts are kept a second time because the dump prints from lines_ and does not read the
  // prompts.
  lines_.push_back(Line{'r', label != nullptr ? label : "", rel, value != nullptr ? value : ""});
  layoutY_ = static_cast<int16_t>(layoutY_ + kRowHeight + 8);
}

void SWDispStatWindow::FinishLayout() {
  // An empty spacer line below the last row: the pane ends above the
  // buttons, so a row's gap is room enough.
  auto* spacer = new PegPrompt(PegRect::Make(8, layoutY_, 9, layoutY_ + 8), "", 0, kRowPromptLeft);
  resultPane_->AddChild(spacer, false);
  rowThings_.push_back(spacer);
  resultPane_->CheckAutoScroll();
  // Comes after the scroll check, since a scroll bar that appears there may narrow the client area
  // the rows are cut to.
  FitRowsToPane();
  Invalidate();
  Draw();
}

// Rows are only cut, not widened again: with the pane's client right at 300, a value that ends at
// 310 is brought back to 296. ClearRows and a new build give rows their full width.
void SWDispStatWindow::FitRowsToPane() {
  if (resultPane_ == nullptr) return;
  const int16_t right = static_cast<int16_t>(resultPane_->client.right - 4);
  bool cut = false;
  for (PegThing* thing : rowThings_) {
    // A thing that starts at or past the limit is left alone, as cutting it there would leave no
    // width.
    if (thing->parent != resultPane_ || thing->outer.right <= right || thing->outer.left >= right) continue;
    PegRect r = thing->outer;
    r.right = right;
    thing->Resize(r);
    cut = true;
  }
  // Narrower rows can change what has to scroll, so the check runs once more.
  if (cut) resultPane_->CheckAutoScroll();
}

// HandleMessage passes 1 or -1. Going down with the shown bottom at 200 asks for 201 to 226; going
// up with the shown top at 20 asks for -6 to 19, each one row of 26 pixels.
void SWDispStatWindow::ScrollRows(int16_t rows) {
  const PegRect& shown = resultPane_->client;
  const int16_t step = static_cast<int16_t>(rows * (kRowHeight + 8));
  // A row's height past the shown part's edge is brought into view.
  const int16_t edge = rows > 0 ? shown.bottom : shown.top;
  PegRect next = PegRect::Make(shown.left, static_cast<int16_t>(edge + (rows > 0 ? 1 : step)), shown.right,
                               static_cast<int16_t>(edge + (rows > 0 ? step : -1)));
  resultPane_->ScrollRectIntoView(next, 2);
}

// Empties the result pane but leaves layoutY_ and the builder as they are; callers that build
// again must reset both.
void SWDispStatWindow::ClearRows() {
  for (PegThing* thing : rowThings_) {
    // Taken out of the pane before it is deleted, so the pane keeps no pointer to it.
    if (thing->parent != nullptr) thing->parent->RemoveChild(thing, false);
    delete thing;
  }
  rowThings_.clear();
  lines_.clear();
  // Both selectors were on the list just deleted, so their pointers must not outlive it.
  formSelector_ = nullptr;
  copyFormulaSelector_ = nullptr;
}

void SWDispStatWindow::ClearDisplay() {
  // Followed at every refresh of the sheet: an empty window stays as drawn.
  if (rowThings_.empty() && lines_.empty()) return;
  DrawBracket bracket(this);
  ClearRows();
  Invalidate();
  Draw();
}

void SWDispStatWindow::ResetContent() {
  ClearRows();
  // The label and result texts of a builder only grow; with the old one, Paste would write the
  // rows of the earlier result too.
  builder_ = std::make_unique<SWDispStatBuilder>(this);
  layoutY_ = startY_;
}

void SWDispStatWindow::ShowRequest(const StatCalcSetup& request, bool closeFlag) {
  // Every show replaces what the window showed: a refresh of the sheet's
  // result shows it again, and its rows went below the first ones.
  ResetContent();
  // Set before the build, because AddFormSelector decides by type_ whether there is a selector.
  type_ = request.type;
  // The request belongs to the caller, but SwitchForm has to build the rows again later. It works
  // from this copy, kept for the two types that can be switched.
  if (type_ == 3 || type_ == 14) std::memcpy(shownArea_, request.area, kDispStatShownAreaSize);
  // The box is detached but not deleted: the member stays valid, HasLinkBox reports false and the
  // destructor frees it.
  if (type_ >= 100 && linkBox_ != nullptr && linkBox_->parent != nullptr) linkBox_->parent->RemoveChild(linkBox_, false);
  // Types 1, 2 and those from 100 offer no residuals. The field is deleted and its pointer
  // cleared, which Paste and OutputRows test; the box is just detached, and its missing parent
  // makes a later call skip this block.
  if ((type_ >= 100 || type_ == 1 || type_ == 2) && residualsBox_ != nullptr && residualsBox_->parent != nullptr) {
    residualsBox_->parent->RemoveChild(residualsBox_, false);
    delete residualsField_;
    residualsField_ = nullptr;
    if (outputRows_ != nullptr) outputRows_->CheckAutoScroll();
  }
  // The builder calls AddTextLine, AddResultRow and the selector methods of this window while it
  // runs.
  builder_->BuildFromRequest(&request, closeFlag);
  FinishLayout();
}

// Adds its rows from layoutY_ on without clearing anything. SwitchForm, which calls it, has
// already removed the old rows, made a new builder and set layoutY_.
void SWDispStatWindow::ShowRegression(const uint8_t* area, int16_t type) {
  builder_->ShowRegression(1, 1, area, type);
  FinishLayout();
}

// Works like ShowRequest but passes the form on to the builder, and leaves the Link box and the
// output rows alone.
void SWDispStatWindow::ShowRequestForm(const StatCalcSetup& request, int32_t form, bool closeFlag) {
  ResetContent();
  type_ = request.type;
  if (type_ == 3 || type_ == 14) std::memcpy(shownArea_, request.area, kDispStatShownAreaSize);
  builder_->BuildFromRequestForm(&request, closeFlag, form);
  FinishLayout();
}

void SWDispStatWindow::ShowRegressionForm(const uint8_t* area, int16_t type, int32_t form) {
  builder_->ShowRegressionForm(1, 1, area, type, form);
  FinishLayout();
}

// Brings the flag and the box into line with a state read elsewhere; the sheet's setting is
// written in HandleMessage, when the user changes the box.
void SWDispStatWindow::SetLinkState(bool on) {
  link_ = on ? 1 : 0;
  if (linkBox_ != nullptr) linkBox_->SetChecked(on);
}

void SWDispStatWindow::ShowOutput(bool on) {
  if (outputPane_ == nullptr) return;
  // The pane leaving the screen is removed but not deleted, so its fields, check marks and rows
  // are there when it comes back.
  PegThing* out = on ? static_cast<PegThing*>(resultPane_) : outputPane_;
  PegThing* in = on ? static_cast<PegThing*>(outputPane_) : resultPane_;
  if (out->parent == this) RemoveChild(out, false);
  // These three are children of the window and not of the result pane, so they have to leave and
  // return separately. The buttons of the output view travel with their pane.
  for (PegThing* b : {static_cast<PegThing*>(outputButton_), static_cast<PegThing*>(resultClose_),
                      static_cast<PegThing*>(linkBox_)}) {
    if (b == nullptr) continue;
    if (on && b->parent == this) RemoveChild(b, false);
    // The Link box comes back only where it was shown.
    if (!on && b->parent == nullptr && (b != linkBox_ || type_ < 100)) AddChild(b, false);
  }
  AddChild(in, false);
  // A field of the rows taking the keys is scrolled into sight.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (on && focus != nullptr && focus->parent == outputRows_) outputRows_->ScrollIntoView(focus->outer);
  Invalidate();
  Draw();
}

void SWDispStatWindow::Paste() {
  // A checked Residuals flag counts only while its field exists; if nothing else is checked, the
  // message appears.
  if (labelsOn_ == 0 && resultsOn_ == 0 && (residualsOn_ == 0 || residualsField_ == nullptr)) {
    shell::ShowErrorBox(kNoItemsChecked, 0);
    return;
  }
  // Each step ends the paste when it fails; the earlier ones stay pasted.
  if (labelsOn_ != 0 && PasteToSpreadsheet("{" + builder_->LabelsText() + "}", labelsField_->GetText()) != 0) return;
  // The builder's text is already separated by commas, so braces make it a list: values 3 and 5
  // are pasted as {3,5}.
  if (resultsOn_ != 0 && PasteToSpreadsheet("{" + builder_->ResultsText() + "}", resultsField_->GetText()) != 0) return;
  if (residualsOn_ == 0 || residualsField_ == nullptr) return;
  std::string text;
  const uint32_t n = StatVarListLength(kResidualToken);
  for (uint32_t row = 1; row <= n; ++row) {
    OBCD value;
    // The first row that cannot be read ends the list; the values before it are still pasted. If
    // there are none, nothing is pasted.
    if (!StatVarListRead(kResidualToken, row, &value)) break;
    if (!text.empty()) text += ',';
    text += CalcResultValueText(value);
  }
  if (!text.empty()) PasteToSpreadsheet("{" + text + "}", residualsField_->GetText());
}

// Rebuilds the rows in the other of types 3 and 14 from shownArea_, without running the
// calculation again.
void SWDispStatWindow::SwitchForm() {
  // Both selectors signal with id 509; the copy-formula choice is kept.
  if (type_code == kSheetStatFormWindowKind && copyFormulaSelector_ != nullptr)
    copyFormula_ = copyFormulaSelector_->GetSelectedIndex();
  if (formSelector_ == nullptr) return;
  const int32_t index = formSelector_->GetSelectedIndex();
  // Stays 0 when the selector already matches type_, as after a signal from the copy-formula
  // selector, and then nothing is rebuilt.
  int16_t type = 0;
  if (type_ == 3 && index == 1) type = 14;
  if (type_ == 14 && index == 0) type = 3;
  if (type == 0) return;
  DrawBracket bracket(this);
  PegScrollInfo info{};
  // Read before ClearRows, while the scroll range still belongs to the old rows.
  resultPane_->GetVScrollInfo(info);
  ClearRows();
  builder_ = std::make_unique<SWDispStatBuilder>(this);
  // Lays the emptied panes out again and refreshes startY_, which the next line needs.
  Resize(outer);
  layoutY_ = startY_;
  if (resultPane_->VScrollBar() != nullptr && info.current - info.minimum > 1)
    layoutY_ = static_cast<int16_t>(layoutY_ - (info.current - info.minimum));
  type_ = type;
  StatCalcWrite(static_cast<uint32_t>(type), 0);
  // The flag must be set before the rows are built, since the new selector takes its first
  // position from it.
  shell::SetSetupFlag(kSetupLinearForm, type == 14 ? 1 : 0);
  if (type_code == kSheetStatFormWindowKind) ShowRegressionForm(shownArea_, type, form_);
  else ShowRegression(shownArea_, type);
  // ClearRows deleted the selector that sent the signal; formSelector_ now points to the one the
  // rebuild added.
  if (auto* selector = dynamic_cast<CalcTextComboBox*>(formSelector_)) selector->SelectPosition(type == 14 ? 1 : 0);
  if (type == 14 && withOutput_ != 0) {
    const SWSpreadsheetServices& sheet = SpreadsheetServices();
    SetLinkState(sheet.isOpen() && sheet.linkSetting() == 1);
  }
}

// Also false while the output pane is shown, because ShowOutput detaches the box for that time.
bool SWDispStatWindow::HasLinkBox() const { return linkBox_ != nullptr && linkBox_->parent != nullptr; }
// The box belongs to the output rows, so this holds in both views until ShowRequest takes the row
// away.
bool SWDispStatWindow::HasResiduals() const { return residualsBox_ != nullptr && residualsBox_->parent != nullptr; }

std::vector<SWDispStatWindow::OutputRow> SWDispStatWindow::OutputRows() const {
  std::vector<OutputRow> rows;
  const struct {
    PegCheckBox* box;
    SWLabeledTextbox* field;
  } parts[] = {{labelsBox_, labelsField_}, {resultsBox_, resultsField_}, {residualsBox_, residualsField_}};
  for (const auto& p : parts) {
    // A row that was taken away is left out, so the result has two or three entries for a window
    // with an output pane and none for one without.
    if (p.box == nullptr || p.field == nullptr || p.box->parent == nullptr) continue;
    const char* text = p.field->GetText();
    rows.push_back(OutputRow{p.box->id, p.box->IsChecked(), text != nullptr ? text : ""});
  }
  return rows;
}

// Handled messages return 0 at once; what is left goes to the base class.
int32_t SWDispStatWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kDispStatPasteId, kSignalClicked)) {
    Paste();
    return 0;
  }
  if (type == PegSignalType(kDispStatOutputId, kSignalClicked)) {
    ShowOutput(true);
    return 0;
  }
  if (type == PegSignalType(kDispStatBackId, kSignalClicked)) {
    ShowOutput(false);
    return 0;
  }
  if (type == PegSignalType(kDispStatCloseId, kSignalClicked)) {
    // Nothing of this window is touched once the frame has closed it.
    if (QVMainFrame* frame = Frame()) frame->CloseModuleWindow(this);
    return 0;
  }
  // One table ties the three check boxes to the flags Paste reads, so the on and off signals need
  // a single loop.
  const struct {
    uint16_t id;
    uint8_t* flag;
  } checks[] = {{kDispStatLabelsId, &labelsOn_}, {kDispStatResultsId, &resultsOn_}, {kDispStatResidualsId, &residualsOn_}};
  for (const auto& c : checks) {
    if (type == PegSignalType(c.id, kSignalOn) || type == PegSignalType(c.id, kSignalOff)) {
      *c.flag = type == PegSignalType(c.id, kSignalOn) ? 1 : 0;
      return 0;
    }
  }
  if (type == PegSignalType(kDispStatLinkId, kSignalOn) || type == PegSignalType(kDispStatLinkId, kSignalOff)) {
    link_ = type == PegSignalType(kDispStatLinkId, kSignalOn) ? 1 : 0;
    // The user's choice goes straight to the sheet, so SwitchForm and later windows read it back
    // from there.
    SpreadsheetServices().setLinkSetting(link_);
    return 0;
  }
  if (type == PegSignalType(kDispStatSheetButtonId, kSignalClicked)) {
    // An open spreadsheet comes forward, else a new one opens.
    shell::CreateModuleWindow(kSheetWindowKind, Frame(), true, 0);
    return 0;
  }
  if (type == PegSignalType(kDispStatFormId, kSignalChanged)) {
    SwitchForm();
    return 0;
  }
  // Up and Down scroll the rows a row at a time.
  if (type == kMsgKey && (message.iData == kKeyRowUp || message.iData == kKeyRowDown) && resultPane_->parent == this &&
      resultPane_->VScrollBar() != nullptr) {
    ScrollRows(message.iData == kKeyRowDown ? 1 : -1);
    return 0;
  }
  // The selector's items (ids 1 and 2) signal too; they change nothing.
  uint16_t signalId = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(type), signalId, signal) != 0 && signalId < 100) return 0;
  return QVModuleWindow::HandleMessage(message);
}

namespace {

// Null and windows of other kinds give null, so callers can pass on what the frame or the shell
// returned and test just once.
SWDispStatWindow* AsDispStat(QVModuleWindow* window) {
  if (window == nullptr ||
      (window->type_code != kSheetStatResultWindowKind && window->type_code != kSheetStatFormWindowKind))
    return nullptr;
  return dynamic_cast<SWDispStatWindow*>(window);
}

QVModuleWindow* CreateDispStatWindow(uint16_t windowId, QVMainFrame* frame, bool focus, intptr_t) {
  // Without a frame given, the main frame is used; if there is none either, no window is made and
  // the callers show nothing.
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // The Spreadsheet's results (its Calc commands and DispStat) go beside the
  // sheet, which keeps showing the range they follow.
  QVModuleWindow* sheet = frame->ActiveWindow();
  if ((windowId == kSheetStatResultWindowId || windowId == kDispStatWindowId) && sheet != nullptr &&
      sheet->type_code == kSheetWindowKind) {
    // A result window of the same id beside it is filled anew; another
    // window beside it gives its place up.
    QVModuleWindow* beside = frame->GetOtherWindow(sheet);
    SWDispStatWindow* shown = AsDispStat(beside);
    // Windows 3208 and 3210 do not stand in for each other: the id has to match before a window is
    // reused, as the two have different controls.
    if (shown == nullptr || shown->WindowId() != windowId) {
      shown = new SWDispStatWindow(frame->GetSplitRect(sheet), frame, windowId);
      frame->ReplaceInSlot(beside, shown, false, true);
    }
    if (focus && frame->ActiveWindow() != shown) frame->ActivateWindow(shown, true);
    return shown;
  }
  // All other cases use the full module area: the form windows 3227 to 3229, and results opened
  // while no sheet is active.
  auto* window = new SWDispStatWindow(QVMainFrame::ModuleArea(), frame, windowId);
  frame->ShowPrimaryWindow(window, focus);
  // Opened from the statistics graph window below it, the results become
  // the active window (the graph window kept the activation otherwise).
  if (focus && frame->ActiveWindow() != window) frame->ActivateWindow(window, true);
  return window;
}

// The statistics graph window's DispStat collects first, then fills the
// window it opened.
StatCalcSetup& LastCollected() {
  // Static, because collecting and filling are two separate calls. The graph window and the
  // refresh of the sheet's results share this one record, and each collection writes to it anew.
  static StatCalcSetup record;
  return record;
}

// CollectStatResults returns 0 on success, which becomes true here.
bool CollectForResultWindow() { return CollectStatResults(&LastCollected()) == 0; }

void FillStatResultWindow(QVModuleWindow* window) {
  if (SWDispStatWindow* shown = AsDispStat(window)) shown->ShowRequest(LastCollected(), false);
}

}  // namespace

namespace {

// The Spreadsheet's Calc results: window 3210 beside the sheet, DispStat
// (3208) with the focus; Picture Plot's 3227 to 3229 in the form of its
// axes kind (0 x-y, 1 t-x, 2 t-y).
bool ShowSheetResults(uint16_t windowId, const StatCalcSetup& results) {
  const bool focus = windowId == kDispStatWindowId;
  SWDispStatWindow* window = AsDispStat(shell::CreateModuleWindow(windowId, GetMainFrame(), focus, 0));
  // Null when there is no frame to show the window in; the caller learns it from the false.
  if (window == nullptr) return false;
  if (windowId >= 3227 && windowId <= 3229)
    window->ShowRequestForm(results, windowId - 3227, false);
  else
    window->ShowRequest(results, false);
  return true;
}

// The stored results shown again.
void RefreshSheetResultWindow(QVModuleWindow* window) {
  SWDispStatWindow* shown = AsDispStat(window);
  // Collects only when there is a window to fill. If collecting fails, the window keeps the rows
  // it showed before.
  if (shown != nullptr && CollectForResultWindow()) shown->ShowRequest(LastCollected(), false);
}

void ClearSheetResultWindow(QVModuleWindow* window) {
  if (SWDispStatWindow* shown = AsDispStat(window)) shown->ClearDisplay();
}

}  // namespace

// The result is 0 whether or not a window could be shown.
int32_t OpenDispStatWindow(const StatCalcSetup& record) {
  // Without a frame (a program run with no screen) nothing is shown.
  if (SWDispStatWindow* window = AsDispStat(shell::CreateModuleWindow(kDispStatWindowId, GetMainFrame(), true, 0)))
    window->ShowRequest(record, false);
  return 0;
}

// Has to run before any of the five ids is opened, since the shell creates these windows through
// the function registered here.
void RegisterDispStatWindow() {
  for (uint16_t id : {kDispStatWindowId, kSheetStatResultWindowId, uint16_t{3227}, uint16_t{3228}, uint16_t{3229}})
    shell::RegisterModuleWindow(id, CreateDispStatWindow);
  RegisterWindowDump(kSheetStatResultWindowKind, DumpDispStatWindow);
  RegisterWindowDump(kSheetStatFormWindowKind, DumpDispStatWindow);
  SetStatResultWindowServices(CollectForResultWindow, FillStatResultWindow);
  SetStatResultDialogService(ShowPicturePlotRegressionResult);
  // The service is given the address of this table, so it is static and outlives the call.
  static const SheetStatResultServices sheetResults{ShowSheetResults, RefreshSheetResultWindow, ClearSheetResultWindow};
  SetSheetStatResultServices(&sheetResults);
}

// Prints the view on the screen: check boxes and fields for the output pane, else the recorded
// lines. A popup over the frame or another active window gives false and no output.
bool DumpDispStatWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  SWDispStatWindow* window = AsDispStat(frame != nullptr ? frame->ActiveWindow() : nullptr);
  if (window == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "dispstat id=%u type=%d link=%d\n", window->WindowId(), window->CalculationType(),
               window->Linked() ? 1 : 0);
  if (window->OutputShown()) {
    for (const SWDispStatWindow::OutputRow& row : window->OutputRows()) {
      std::fprintf(out, "check %u %s\n", row.id, row.on ? "on" : "off");
      std::fprintf(out, "field %u %s\n", row.id, Utf8FromCalcText(row.field.c_str()).c_str());
    }
    return true;
  }
  for (const SWDispStatWindow::Line& line : window->Lines()) {
    if (line.kind == 'l') {
      std::fprintf(out, "line %s\n", Utf8FromCalcText(line.label.c_str()).c_str());
    } else if (line.kind == 'f') {
      PegComboBox* selector = window->FormSelector();
      // The text comes from the selector itself, because its line holds none and the user can
      // change the choice after the build.
      const char* text = selector != nullptr && selector->Field() != nullptr ? selector->Field()->DataGet() : nullptr;
      std::fprintf(out, "form %s\n", Utf8FromCalcText(text != nullptr ? text : "").c_str());
    } else {
      std::string text = "row " + Utf8FromCalcText(line.label.c_str());
      // A row without a relation sign prints just the label and the value, with one space between
      // them.
      if (!line.relation.empty()) text += " " + Utf8FromCalcText(line.relation.c_str());
      text += " " + Utf8FromCalcText(line.value.c_str());
      std::fprintf(out, "%s\n", text.c_str());
    }
  }
  return true;
}
