// The Differential Equation Graph's View Window dialog and its notebook.
#include "apps/diffeq/fieldgraph/dialogs/field_window_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "apps/diffeq/fieldgraph/document/field_document.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace {

// Moves a view record between the graph, a set of controls and back. The constructor fills the
// record from the graph, BuildPages makes the controls of both pages from it, and ReadControls
// carries their values back into it. A changed direction, independent variable or axis runs
// ReadControls and then BuildPages, because these choices decide which rows exist. Each build
// replaces the control pointers, so anything typed has to be read before the next build or it is
// lost. The graph stays untouched until OpenViewWindowDialog sees OK, reads the controls a last
// time and applies the record.
constexpr uint16_t kNotebookId = 1;
constexpr uint16_t kNotebookStyle = 0x501;
constexpr uint8_t kNotebookFlags = 8;
constexpr uint16_t kNotebookStatusRemoved = 0x2C0;
constexpr uint16_t kPageStyle = 1;
constexpr int16_t kButtonRoom = 40;
constexpr int16_t kEditWidth = 120;
constexpr int16_t kComboWidth = 120;
constexpr int16_t kAxisComboHeight = 155;
constexpr int16_t kIndependentComboHeight = 40;
constexpr int16_t kSmallComboHeight = 60;
constexpr uint16_t kComboStyle = 8;
constexpr uint16_t kItemStyle = 0xA041;
constexpr uint16_t kFixedPromptStyle = 0x6041;
constexpr uint8_t kSelectionSignal = 13;
constexpr int32_t kRatioLimit = 100000;
constexpr int32_t kPages = 2;
// The dialog's own request: the first field takes the focus.
constexpr uint16_t kMsgFocusFirstField = 152;

const char* Text(int32_t id) { return shell::MessageTextOr(id, ""); }

// The edit's value: its text evaluated, the fallback when that fails.
OBCD EditValue(const QVOBCDEdit* edit, const OBCD& fallback) {
  OBCD v{};
  if (edit == nullptr || EvaluateInputText(edit->DataGet(), &v, 1) != 0) return fallback;
  return v;
}

// Builds a combo box from pairs of text and item id and preselects the item whose id is
// selectedId. Callers use ids one above the value they stand for; ReadChoice takes the one off
// again, while SelectedIndex works with the position in the list.
QVAutoComboBox* MakeCombo(uint16_t id, int16_t height, const std::vector<std::pair<std::string, uint16_t>>& items,
                          uint16_t selectedId) {
  auto* combo = new QVAutoComboBox(kComboWidth, height, id, kComboStyle);
  // When no item carries selectedId the first one stays selected. This happens if a variable is no
  // longer on offer: with t replaced by x as the independent variable, an axis list holds ids 2
  // and 4 to 13, so an axis still set to t (id 1) falls back to the first item, x.
  int16_t selected = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    combo->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, items[i].first.c_str(), items[i].second, kItemStyle, nullptr),
                         true);
    if (items[i].second == selectedId) selected = static_cast<int16_t>(i);
  }
  combo->FitDropHeight(false);
  combo->SetSelectedIndex(selected);
  if (auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected()); item != nullptr && combo->Field() != nullptr)
    combo->Field()->SetText(item->DataGet());
  return combo;
}

PegThing* FixedPrompt(const char* text) { return new PegPrompt(0, 0, text, 0, kFixedPromptStyle, PegGetDefaultFont()); }

// The variable control of an axis row: the variable's name for a direction
// field or phase plane, else a choice of the variable numbered extra and
// y1 to y10 (item ids one above the variables).
PegThing* CreateAxisVariableControl(int32_t kind, int32_t selected, int32_t extra, uint16_t id) {
  if (kind == 1 || kind == 2) return FixedPrompt(VarName(selected).Text());
  std::vector<std::pair<std::string, uint16_t>> items;
  // The independent variable comes first, whatever its number. With extra 0 the ids run 1, then 4
  // to 13; the variable numbered 3 has id 4, and ReadChoice turns 4 back into 3.
  items.emplace_back(VarName(extra).Text(), static_cast<uint16_t>(extra + 1));
  for (int32_t v = 3; v <= 12; ++v) items.emplace_back(VarName(v).Text(), static_cast<uint16_t>(v + 1));
  return MakeCombo(id, kAxisComboHeight, items, static_cast<uint16_t>(selected + 1));
}

// The independent variable's control: its name for a phase plane, else a
// choice of t and x.
PegThing* CreateIndependentVariableControl(VFieldGraph& graph, int32_t kind, int32_t selected) {
  if (kind == 2) return FixedPrompt(graph.CurrentList()->IndependentVarName().Text());
  return MakeCombo(kIndependentBoxId, kIndependentComboHeight, {{"t", 1}, {"x", 2}},
                   static_cast<uint16_t>(selected + 1));
}

// The selected item's id − 1 of a combo box, or the value as it was.
void ReadChoice(PegThing* control, int32_t& value) {
  // A fixed prompt fails the cast, so kinds whose variable cannot be chosen keep the value already
  // in the record.
  if (auto* combo = dynamic_cast<PegComboBox*>(control); combo != nullptr && combo->GetSelected() != nullptr)
    value = combo->GetSelectedId() - 1;
}

int32_t SelectedIndex(QVAutoComboBox* combo, int32_t fallback) {
  return combo != nullptr && combo->GetSelectedIndex() >= 0 ? combo->GetSelectedIndex() : fallback;
}

void ShowRefusal(uint32_t message) { RunMessageBox(Text(340), Text(static_cast<int32_t>(message)), 1); }

}  // namespace

// ---- QVValidateNotebook -------------------------------------------------------------------------

QVValidateNotebook::QVValidateNotebook(const PegRect& rect, uint16_t style, uint8_t pages, uint8_t flags)
    : PegResizableNotebook(rect, style, pages, flags) {
  id = kNotebookId;
}

// Asks the controls page by page, hidden pages included, and stops at the first one that answers
// with something other than 0. A request aimed at another object goes to the base class, as do all
// other messages.
int32_t QVValidateNotebook::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgValidateRequest || (message.target != nullptr && message.target != this))
    return PegResizableNotebook::HandleMessage(message);
  for (uint8_t p = 0; p < PageCount(); ++p) {
    PegThing* client = GetPageClient(p);
    if (client == nullptr || client->type_code != kTypePositioningWindow) continue;
    for (PegThing* child = client->first_child; child != nullptr; child = child->next) {
      // Children with id 0 are passed over and never asked to validate.
      if (child->id == 0) continue;
      PegMessage request(kMsgValidateRequest, child);
      request.iData = child->id;
      // The answer is narrowed to 16 signed bits, and kValidateRefused is narrowed the same way
      // below; comparing the two at different widths could miss a match.
      const auto answer = static_cast<int16_t>(child->HandleMessage(request));
      if (answer == 0) continue;
      // The page has to be in front before its control takes the focus, otherwise the keys would
      // go to a control the user cannot see.
      if (CurrentPage() != p) SetCurrentPage(p);
      PegSetFocus(child);
      // An answer other than kValidateRefused is passed on as an error code to be shown. For
      // kValidateRefused itself no message is raised here. In both cases the caller gets
      // kValidateRefused and not the control's own code.
      if (answer != static_cast<int16_t>(kValidateRefused)) GetCalcErrorMessage(answer);
      return static_cast<int32_t>(kValidateRefused);
    }
  }
  return 0;
}

// ---- VFieldWindowDialog ---------------------------------------------------------------------------

VFieldWindowDialog::VFieldWindowDialog(VFieldGraph* g, int32_t p)
    : QVAutoFitDialog(QVDialogSize{3, 0}, Text(155), 2), graph(g), page(p < 0 || p >= kPages ? 0 : p) {
  // The record has to be filled before BuildPages runs, since the kind, the choices and every
  // start value of the controls come from it.
  if (graph != nullptr) graph->GetViewSettings(record);
  QVPositioningWindow* rows = Positioning();
  PegRect area = rows->client;
  // Keeps a strip of kButtonRoom at the bottom of the client area free for the OK, Cancel and
  // Default buttons added below.
  area.bottom = static_cast<int16_t>(area.bottom - kButtonRoom);
  notebook = new QVValidateNotebook(area, kNotebookStyle, kPages, kNotebookFlags);
  notebook->status &= static_cast<uint16_t>(~kNotebookStatusRemoved);
  notebook->SetTabText(0, Text(1711));
  notebook->SetTabText(1, Text(1712));
  BuildPages();
  rows->AddChildToEnd(notebook, false);
  rows->AddOkCancelDefault();
  // Can be asked only after BuildPages, which creates the controls FirstFocus picks from.
  if (PegThing* first = FirstFocus()) rows->SetFocusTarget(first);
}

PegThing* VFieldWindowDialog::FirstFocus() const {
  // The page shown: a page switched to (by its tab or the arrow keys) gives
  // its own first control the keys, not the one of the page the dialog
  // opened on, which is no longer shown (the focus then stayed with the
  // page's window of rows, where typed keys went nowhere).
  const int shown = notebook != nullptr ? notebook->CurrentPage() : page;
  // The start value's row exists only when neither axis shows the independent variable; without it
  // the direction box, which each build creates, is the first choice.
  if (shown == 1) return startEdit != nullptr ? static_cast<PegThing*>(startEdit) : directionBox;
  return xminEdit;
}

// Adds the row to the page and also notes it in the list that DumpFieldWindowDialog walks. The
// list holds plain pointers to the controls, so it must be cleared whenever the pages are built
// again.
void VFieldWindowDialog::AddRow(QVPositioningWindow* target, std::vector<Row>& rows, const std::string& prompt,
                                PegThing* control) {
  target->AddRow(prompt.c_str(), control, kRowFixedControl);
  rows.push_back({prompt, control});
}

// Creates both pages and all their controls anew from the record, then hands the pages to the
// notebook and shows the one numbered by page. It never looks at the old controls; callers that
// want to keep typed values call ReadControls first. The notebook must already exist.
void VFieldWindowDialog::BuildPages() {
  // The page area follows the tabs.
  notebook->LayoutTabs();
  const PegRect pageArea = notebook->PageArea();
  windowPage = new QVPositioningWindow(pageArea, kPageStyle);
  solutionsPage = new QVPositioningWindow(pageArea, kPageStyle);
  windowRows_.clear();
  solutionRows_.clear();
  // These three edits are made for some choices only. ReadControls, ValidateAll and FirstFocus
  // take a null pointer to mean that the row is absent, so a pointer left from an earlier build
  // would be used as if its row were still there.
  startEdit = rangeMinEdit = rangeMaxEdit = nullptr;

  auto edit = [](const OBCD& v) { return new QVOBCDEdit(kEditWidth, v, 0); };
  xminEdit = edit(record.xRange.low);
  xmaxEdit = edit(record.xRange.high);
  yminEdit = edit(record.yRange.low);
  ymaxEdit = edit(record.yRange.high);
  AddRow(windowPage, windowRows_, Text(1721), xminEdit);
  AddRow(windowPage, windowRows_, Text(1722), xmaxEdit);
  AddRow(windowPage, windowRows_, Text(1723), yminEdit);
  AddRow(windowPage, windowRows_, Text(1724), ymaxEdit);
  // A hidden field gives item 3 whatever its mark style is; a visible one gives 2 for a nonzero
  // mark style and 1 for zero. ReadControls maps the positions 0, 1 and 2 back to the same three
  // states.
  const uint16_t fieldChoice = record.fieldVisible == 0 ? 3 : record.fieldMarkStyle != 0 ? 2 : 1;
  fieldBox = MakeCombo(kFieldBoxId, kSmallComboHeight, {{Text(698), 1}, {Text(1708), 2}, {Text(2133), 3}}, fieldChoice);
  AddRow(windowPage, windowRows_, Text(2132), fieldBox);
  stepsEdit = new QVIntEdit(kEditWidth, record.gridCount, 0);
  stepsEdit->SetIntRange(1, kFieldMaxCells);
  AddRow(windowPage, windowRows_, Text(1713), stepsEdit);

  // Direction 1 becomes item 2 and direction 2 becomes item 3; 0 and any unexpected value become
  // item 1. ReadControls stores the list position, so an unexpected value turns into 0 once the
  // controls are read.
  const uint16_t direction = record.solutionDirection == 1 || record.solutionDirection == 2
                                 ? static_cast<uint16_t>(record.solutionDirection + 1)
                                 : 1;
  directionBox = MakeCombo(kDirectionBoxId, kSmallComboHeight, {{Text(1715), 1}, {Text(1716), 2}, {Text(1717), 3}},
                           direction);
  AddRow(solutionsPage, solutionRows_, Text(1714), directionBox);
  independentControl = CreateIndependentVariableControl(*graph, record.kind, record.independentVar);
  AddRow(solutionsPage, solutionRows_, Text(1718), independentControl);
  const std::string name = VarName(record.independentVar).Text();
  // The start value and range are asked for here only when the independent variable is on neither
  // axis.
  if (record.NeitherAxisShowsIndependent()) {
    // The first letter of the variable's name picks the prompts: for x the range rows reuse the
    // texts of the window's own x limits, otherwise they take a separate pair.
    const bool x = !name.empty() && name[0] == 'x';
    startEdit = edit(record.startValue);
    AddRow(solutionsPage, solutionRows_, name + "0", startEdit);
    // Direction 1 drops the lower limit and direction 2 the upper one, so both range edits exist
    // together only for direction 0. That is why they are tested for null one by one.
    if (record.solutionDirection != 1) {
      rangeMinEdit = edit(record.rangeStart);
      AddRow(solutionsPage, solutionRows_, Text(x ? 1721 : 1725), rangeMinEdit);
    }
    if (record.solutionDirection != 2) {
      rangeMaxEdit = edit(record.rangeEnd);
      AddRow(solutionsPage, solutionRows_, Text(x ? 1722 : 1726), rangeMaxEdit);
    }
  }
  xAxisControl = CreateAxisVariableControl(record.kind, record.EffectiveXAxisVar(), record.independentVar, kXAxisBoxId);
  AddRow(solutionsPage, solutionRows_, Text(1719), xAxisControl);
  yAxisControl = CreateAxisVariableControl(record.kind, record.yAxisVar, record.independentVar, kYAxisBoxId);
  AddRow(solutionsPage, solutionRows_, Text(1720), yAxisControl);

  // The layout is done once all rows are in, and before the pages are given to the notebook.
  windowPage->ResetLayout();
  solutionsPage->ResetLayout();
  notebook->SetPageClient(0, windowPage);
  notebook->SetPageClient(1, solutionsPage);
  notebook->SetCurrentPage(static_cast<uint8_t>(page));
  fieldBox->Shift(2, 0);
}

// Copies the controls into the record, the counterpart of BuildPages. Text that does not evaluate
// leaves the record's old value in place, so this can run in the middle of an edit, before any
// validation. Rows that do not exist leave their values untouched, and these reappear when a later
// choice brings the row back.
void VFieldWindowDialog::ReadControls() {
  record.xRange = OBCDRange(EditValue(xminEdit, record.xRange.low), EditValue(xmaxEdit, record.xRange.high));
  record.yRange = OBCDRange(EditValue(yminEdit, record.yRange.low), EditValue(ymaxEdit, record.yRange.high));
  OBCD steps = EditValue(stepsEdit, ObcdFromInt(record.gridCount));
  record.gridCount = ObcdToIntClamped(steps);
  switch (SelectedIndex(fieldBox, 0)) {
    case 0:
      record.fieldMarkStyle = 0;
      record.fieldVisible = 1;
      break;
    case 1:
      record.fieldMarkStyle = 1;
      record.fieldVisible = 1;
      break;
    // The mark style is left alone when the field is hidden, so the record still knows the last
    // style.
    default: record.fieldVisible = 0; break;
  }
  record.solutionDirection = SelectedIndex(directionBox, 0);
  ReadChoice(independentControl, record.independentVar);
  ReadChoice(xAxisControl, record.xAxisVar);
  ReadChoice(yAxisControl, record.yAxisVar);
  if (startEdit != nullptr) record.startValue = EditValue(startEdit, record.startValue);
  if (rangeMinEdit != nullptr) record.rangeStart = EditValue(rangeMinEdit, record.rangeStart);
  if (rangeMaxEdit != nullptr) record.rangeEnd = EditValue(rangeMaxEdit, record.rangeEnd);
  // Remembers the page on show, so that BuildPages opens the same one again.
  page = notebook->CurrentPage();
}

// Looks at the present controls to learn which variables the user may choose, so it has to run
// before BuildPages replaces them. Variables shown as fixed prompts keep their values, and so does
// the graph's kind.
void VFieldWindowDialog::ResetRecord() {
  const bool independentChoice = dynamic_cast<PegComboBox*>(independentControl) != nullptr;
  const bool xChoice = dynamic_cast<PegComboBox*>(xAxisControl) != nullptr;
  const bool yChoice = dynamic_cast<PegComboBox*>(yAxisControl) != nullptr;
  record.xRange = DefaultXRange();
  record.yRange = DefaultYRange();
  record.rangeStart = record.xRange.low;
  record.rangeEnd = record.xRange.high;
  // The start value is the middle of the default x range: half the width added to the lower end. A
  // range from 0 to 10, for instance, would give 10 / 2 + 0 = 5.
  record.startValue = ObcdPlus(ObcdDivideByInt(ObcdMinus(record.xRange.high, record.xRange.low), 2), record.xRange.low);
  record.fieldVisible = 1;
  record.fieldMarkStyle = 1;
  record.unitVectors = 0;
  record.gridCount = 12;
  record.solutionDirection = 0;
  if (independentChoice) record.independentVar = record.kind == 2 ? 0 : 1;
  if (xChoice) record.xAxisVar = 1;
  if (yChoice) record.yAxisVar = record.kind == 1 || record.kind == 2 ? 2 : 3;
}

int32_t VFieldWindowDialog::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgGainFocus: {
      // The first field takes the focus once the dialog runs (the notebook
      // gives it to its page when the page is shown): asked for after the
      // messages of the start.
      const int32_t result = QVAutoFitDialog::HandleMessage(message);
      if (focusPending_) {
        // Cleared before the message is posted, so the request goes out once and later gains of
        // focus leave the user's position alone.
        focusPending_ = false;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgFocusFirstField, this));
      }
      return result;
    }
    case kMsgFocusFirstField:
      if (PegThing* first = FirstFocus()) PegSetFocus(first);
      return 0;
    case PegSignalType(kDirectionBoxId, kSelectionSignal):
    case PegSignalType(kIndependentBoxId, kSelectionSignal):
    case PegSignalType(kXAxisBoxId, kSelectionSignal):
    case PegSignalType(kYAxisBoxId, kSelectionSignal): {
      PegScreen* screen = PegGetScreen();
      if (screen != nullptr) screen->BeginDraw(this);
      // The order matters: the values typed so far must be in the record before the controls
      // holding them are replaced. ReadControls also notes the current page, which the rebuild and
      // the calls after it show again.
      ReadControls();
      BuildPages();
      notebook->SetCurrentPage(0);
      notebook->SetCurrentPage(static_cast<uint8_t>(page));
      // The choice made again keeps the focus.
      const uint16_t chosen = PegSignalSource(message.type);
      for (PegThing* control : {static_cast<PegThing*>(directionBox), independentControl, xAxisControl, yAxisControl})
        if (control != nullptr && control->id == chosen) PegSetFocus(control);
      if (screen != nullptr) screen->EndDraw();
      PostRedraw();
      return 0;
    }
    // The Default button. The controls are deliberately not read, so typed values are dropped in
    // favour of the defaults, but the page on show is noted first because BuildPages returns to
    // it. The graph keeps its settings until OK.
    case PegSignalType(kButtonDefault, kSignalClicked): {
      page = notebook->CurrentPage();
      ResetRecord();
      PegScreen* screen = PegGetScreen();
      if (screen != nullptr) screen->BeginDraw(this);
      BuildPages();
      if (PegThing* first = FirstFocus()) PegSetFocus(first);
      Invalidate();
      Draw();
      if (screen != nullptr) screen->EndDraw();
      return 0;
    }
    default: return QVAutoFitDialog::HandleMessage(message);
  }
}

// Checks the fields one by one through the base class, then the relations between them. A result
// of 0 accepts; otherwise the number of the refusal is returned after its message has been shown.
// The record is not changed here.
uint32_t VFieldWindowDialog::ValidateAll() {
  if (const uint32_t fields = QVValidatingThing::ValidateAll(); fields != 0) return fields;
  const OBCD xmin = xminEdit->Value(), xmax = xmaxEdit->Value();
  const OBCD ymin = yminEdit->Value(), ymax = ymaxEdit->Value();
  const bool rangePresent = rangeMinEdit != nullptr && rangeMaxEdit != nullptr;
  // Equal limits are refused as well as reversed ones, for example 5 and 5. The checks on the
  // widths below rely on this.
  if (ObcdLessOrEqual(xmax, xmin) != 0 || ObcdLessOrEqual(ymax, ymin) != 0 ||
      (rangePresent && ObcdLessOrEqual(rangeMaxEdit->Value(), rangeMinEdit->Value()) != 0)) {
    ShowRefusal(kFieldRangeOrderMessage);
    return kFieldRangeOrderMessage;
  }
  // The start must lie strictly inside the range: with limits 0 and 10, a start of 0 or 10 is
  // refused and 5 is accepted.
  if (startEdit != nullptr && rangePresent &&
      !(ObcdLess(rangeMinEdit->Value(), startEdit->Value()) != 0 &&
        ObcdLess(startEdit->Value(), rangeMaxEdit->Value()) != 0)) {
    ShowRefusal(kFieldStartOutsideMessage);
    return kFieldStartOutsideMessage;
  }
  // Both widths are positive after the order check, so the division has no zero divisor. The wider
  // one is divided by the narrower, which lets a single limit serve both directions. Widths of 10
  // and 0.0001 give exactly 100000 and pass; 10 and 0.00005 give 200000 and are refused.
  const OBCD wx = ObcdMinus(xmax, xmin), wy = ObcdMinus(ymax, ymin);
  const bool xWider = ObcdLess(wy, wx) != 0;
  const OBCD ratio = ObcdDivide(xWider ? wx : wy, xWider ? wy : wx);
  if (ObcdLess(ObcdFromInt(kRatioLimit), ratio) != 0) {
    ShowRefusal(kFieldRatioMessage);
    return kFieldRatioMessage;
  }
  return 0;
}

bool OpenViewWindowDialog(VFieldDocument* document, uint32_t* page) {
  VFieldGraph* graph = document != nullptr ? document->GetGraph() : nullptr;
  if (graph == nullptr || PegGetPresentationManager() == nullptr) return false;
  // A page number outside the two pages is turned into 0 by the constructor, so a stale value in
  // *page does no harm.
  auto* dialog = new VFieldWindowDialog(graph, page != nullptr ? static_cast<int32_t>(*page) : 0);
  const uint16_t result = dialog->ExecuteModal(false, true);
  // Stored before the result is looked at, so the page is remembered after Cancel too.
  if (page != nullptr) *page = static_cast<uint32_t>(dialog->notebook->CurrentPage());
  if (result != kButtonOk) return false;
  // The record still holds the values of the last build or read, so the controls are read once
  // more before it is applied.
  dialog->ReadControls();
  graph->ApplyViewSettings(dialog->record);
  PostCommandMessage(kCmdFieldViewWindow);
  return true;
}

bool DumpFieldWindowDialog(PegThing* thing, std::FILE* out) {
  auto* dialog = dynamic_cast<VFieldWindowDialog*>(thing);
  if (dialog == nullptr) return false;
  const int32_t shown = dialog->notebook->CurrentPage();
  std::fprintf(out, "dialog View Window\npage %d\n", shown);
  PegThing* focus = PegGetPresentationManager() != nullptr ? PegGetPresentationManager()->GetFocus() : nullptr;
  std::string focused;
  for (const VFieldWindowDialog::Row& row : dialog->Rows(shown)) {
    const char* value = "";
    // A combo box is represented by the text of its selected item, other text controls by their
    // own text; a control that is neither prints an empty value.
    if (auto* combo = dynamic_cast<PegComboBox*>(row.control)) {
      auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected());
      value = item != nullptr && item->DataGet() != nullptr ? item->DataGet() : "";
    } else if (auto* text = dynamic_cast<PegTextThing*>(row.control)) {
      value = text->DataGet() != nullptr ? text->DataGet() : "";
    }
    std::fprintf(out, "row %s %s\n", Utf8FromCalcTextEscaped(row.prompt.c_str()).c_str(),
                 Utf8FromCalcTextEscaped(value).c_str());
    // The focus may sit on a part inside a control, so its chain of parents is climbed until one
    // of them is the row's control. If no row matches, the focus line is left out.
    for (PegThing* f = focus; f != nullptr; f = f->parent)
      if (f == row.control) focused = row.prompt;
  }
  if (!focused.empty()) std::fprintf(out, "focus %s\n", Utf8FromCalcTextEscaped(focused.c_str()).c_str());
  return true;
}
