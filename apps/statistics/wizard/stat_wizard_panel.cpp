#include "apps/statistics/wizard/stat_wizard_panel.h"

#include <string>

#include "apps/statistics/wizard/sw_arg_subpanels.h"
#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "apps/statistics/wizard/wizard_distribution_graph.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "plot/graphwindow/graph_app_services.h"
#include "system/setup_flags.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "statistics/commands/wizard_text.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr int16_t kSWBandPlain = 50;
constexpr int16_t kSWBandHelp = 176;
constexpr int16_t kSWLandscapeHeight = 336;
constexpr uint16_t kSWHelpBoxStyle = 0x8401;
constexpr uint8_t kSWSignalChecked = 9;
constexpr uint8_t kSWSignalUnchecked = 10;
constexpr uint8_t kSWSignalChanged = 13;
constexpr uint16_t kSWGraphButtonId = 3097;
constexpr uint32_t kSWStatViewSetupFlag = 24;

int16_t SWClientHeight(const PegRect& r) { return static_cast<int16_t>(r.bottom - r.top + 1); }

// The chi-squared test and the ANOVAs have panels of their own.
SWArgPanel* CreateArgumentPanel(const PegRect& rect, int calc, int input, bool fromSpreadsheet) {
  switch (calc) {
    case kSWChiSquaredCalc: return new SWChiSquaredPanel(rect, fromSpreadsheet);
    case kSWOneWayAnovaCalc: return new SWOneWayAnovaPanel(rect, fromSpreadsheet);
    case kSWTwoWayAnovaCalc: return new SWTwoWayAnovaPanel(rect, fromSpreadsheet);
    default: return new SWArgPanel(rect, calc, input, fromSpreadsheet);
  }
}

}  // namespace

StatWizardPanel::StatWizardPanel(const PegRect& rect, QVMainFrame* frame, int mode, bool fromSpreadsheet)
    : QVModuleWindow(rect, nullptr, nullptr, frame), fromSpreadsheet_(fromSpreadsheet) {
  type_code = kStatWizardWindowKind;
  id = static_cast<uint16_t>(mode == 0 ? kStatWizardTestId
                             : mode == 1 ? kStatWizardIntervalId
                             : mode == 2 ? kStatWizardDistributionId
                                         : kStatWizardInvDistributionId);
  start_ = new SWStartPanel(PanelRect(), mode, fromSpreadsheet);
  current_ = start_;
  AddChild(start_, false);
  back_ = new PegTextButton(PegRect::Make(0, 0, 97, 34), WizardTextOrEmpty(3), kSWBackId, 0x8040, 0xFFFF);
  next_ = new PegTextButton(PegRect::Make(0, 0, 97, 34), WizardTextOrEmpty(2), kSWNextId, 0x8020, 0xFFFF);
  AddChild(next_, false);
  helpCheck_ = new PegCheckBox(0, 0, WizardTextOrEmpty(46), kSWHelpId, 0x8000);
  helpCheck_->signal_mask = static_cast<uint16_t>(helpCheck_->signal_mask | (1u << kSWSignalChecked) |
                                                  (1u << kSWSignalUnchecked));
  // The help box tells of the field that holds the keys, so neither it nor
  // its check box takes them: a press on the box leaves them with the
  // panel's field (else this window took them, the help box added to the
  // focused window took them next, and they went with it when it was
  // removed).
  helpCheck_->AddStatus(kStatusPressKeepsFocus);
  AddChild(helpCheck_, false);
  outputButton_ = new PegTextButton(PegRect::Make(0, 0, 97, 34), shell::MessageTextOr(2248, "Output>>"), kSWOutputId,
                                    0x8080, 0xFFFF);
  pasteButton_ = new PegTextButton(PegRect::Make(0, 0, 97, 34), shell::MessageTextOr(46, "Paste"), kSWPasteId, 0x8080,
                                   0xFFFF);
  closeButton_ = new PegTextButton(PegRect::Make(0, 0, 97, 34), shell::MessageTextOr(105, "Close"), kSWCloseId, 0x8080,
                                   0xFFFF);
  helpBox_ = new PegTextBox(rect, 0, kSWHelpBoxStyle, "", 1000);
  helpBox_->SetScrollMode(2);
  helpBox_->RemoveStatus(kStatusAcceptsFocus);
  if (SWClientHeight(client) <= kSWLandscapeHeight) HideHelp();
  Layout();
  // The window is shown after it is built: the focus it is given then goes
  // to the start panel's first choice, so that keys choose from the start.
  SetFocusTarget(start_->TypeRow()->Control());
}

StatWizardPanel::~StatWizardPanel() {
  if (output_ != nullptr && output_->parent != nullptr) output_->parent->RemoveChild(output_.get(), false);
  output_.reset();
  // The current panel and the shown buttons go with the window tree.
  for (SWPanel* panel : {static_cast<SWPanel*>(start_), static_cast<SWPanel*>(arguments_),
                         static_cast<SWPanel*>(results_)}) {
    if (panel != nullptr && panel->parent == nullptr) delete panel;
  }
  for (PegThing* thing : {static_cast<PegThing*>(back_), static_cast<PegThing*>(next_),
                          static_cast<PegThing*>(helpCheck_), static_cast<PegThing*>(helpBox_),
                          static_cast<PegThing*>(outputButton_), static_cast<PegThing*>(pasteButton_),
                          static_cast<PegThing*>(closeButton_)}) {
    if (thing != nullptr && thing->parent == nullptr) delete thing;
  }
}

PegRect StatWizardPanel::PanelRect() const {
  PegRect r = client;
  r.bottom = static_cast<int16_t>(r.bottom - reserved_);
  return r;
}

void StatWizardPanel::AddButton(PegThing* button) {
  if (button != nullptr && button->parent == nullptr) AddChild(button, false);
}

void StatWizardPanel::RemoveButton(PegThing* button) {
  if (button != nullptr && button->parent == this) RemoveChild(button, false);
}

void StatWizardPanel::Layout() {
  const PegRect panel = PanelRect();
  for (SWPanel* p : {static_cast<SWPanel*>(start_), static_cast<SWPanel*>(arguments_),
                     static_cast<SWPanel*>(results_), static_cast<SWPanel*>(output_.get())}) {
    if (p != nullptr) p->Resize(panel);
  }
  const int16_t top = static_cast<int16_t>(client.bottom - 40);
  back_->Resize(PegRect::Make(client.left + 5, top, client.left + 5 + 97, top + 34));
  next_->Resize(PegRect::Make(client.right - 100, top, client.right - 100 + 97, top + 34));
  outputButton_->Resize(next_->outer);
  closeButton_->Resize(next_->outer);
  const int16_t middle = static_cast<int16_t>(client.left + (client.right - client.left + 1) / 2 - 48);
  pasteButton_->Resize(PegRect::Make(middle, top, middle + 97, top + 34));
  const int16_t w = static_cast<int16_t>(helpCheck_->outer.right - helpCheck_->outer.left);
  const int16_t h = static_cast<int16_t>(helpCheck_->outer.bottom - helpCheck_->outer.top);
  const int16_t x = static_cast<int16_t>(outer.left + (outer.right - outer.left - w) / 2);
  const int16_t bottom = static_cast<int16_t>(outer.bottom - 11);
  helpCheck_->Resize(PegRect::Make(x, bottom - h, x + w, bottom));
  helpBox_->Resize(PegRect::Make(panel.left + 6, panel.bottom + 6, panel.right - 2, panel.bottom + 126));
}

void StatWizardPanel::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (SWClientHeight(client) <= kSWLandscapeHeight) HideHelp();
  Layout();
}

void StatWizardPanel::ShowPanel(SWPanel* panel, int step) {
  if (current_ != nullptr && current_->parent == this) RemoveChild(current_, false);
  current_ = panel;
  AddChild(panel, false);
  if (step == kStepStart) {
    RemoveButton(back_);
  } else {
    AddButton(back_);
  }
  step_ = step;
  FocusPage();
}

void StatWizardPanel::FocusPage() {
  if (current_ == nullptr) return;
  current_->FocusFirstField();
  KeepPageFocus();
}

// The field of the page that holds the focus is the one the wizard gives it
// back to (after a menu, another window or a tap on the wizard's
// background); a page that holds none gives its first field.
void StatWizardPanel::KeepPageFocus() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (current_ != nullptr && focus != current_ && current_->IsAncestorOf(focus)) SetFocusTarget(focus);
}

const char* StatWizardPanel::HelpText() const {
  const char* text = helpBox_->DataGet();
  return text != nullptr ? text : "";
}

void StatWizardPanel::RefreshHelp() {
  if (!helpShown_ || current_ == nullptr) return;
  const char* text = current_->GetHelpText();
  helpBox_->SetText(text != nullptr ? text : "");
  if (PegStatusBar* bar = StatusBar(); bar != nullptr && bar->FindField(1) != nullptr) bar->SetFieldText(1, "");
}

// The help box takes 176 px below the panels: with the soft keyboard up the
// window can be shorter than that (105 px in landscape), the box and the
// panels then running past it with no scroll bar. The keyboard goes first
// (its resize of this window finds the help not shown yet).
void StatWizardPanel::ShowHelp() {
  if (QVMainFrame::IsSoftKeyboardShown() != 0) QVMainFrame::HideSoftKeyboard();
  helpShown_ = true;
  reserved_ = kSWBandHelp;
  RefreshHelp();
  if (helpBox_->parent == nullptr) {
    AddChild(helpBox_, false);
    if (!helpCheck_->IsChecked()) helpCheck_->style = static_cast<uint16_t>(helpCheck_->style | 0x10);
    Layout();
  }
  Redraw();
}

void StatWizardPanel::HideHelp() {
  if (!helpShown_) return;
  reserved_ = kSWBandPlain;
  if (helpBox_->parent != nullptr) RemoveChild(helpBox_, false);
  helpShown_ = false;
  helpCheck_->style = static_cast<uint16_t>(helpCheck_->style & ~0x10);
  Layout();
  Redraw();
}

void StatWizardPanel::GoToArguments() {
  calc_ = start_->CalculationIndex();
  input_ = start_->InputMode();
  const StatCalcRecord* record = WizardRecord(calc_);
  if (record == nullptr) return;
  if (PegStatusBar* bar = StatusBar(); bar != nullptr && bar->FindField(1) != nullptr) {
    bar->SetFieldText(1, record->name);
  }
  // The chi-squared test and one-way ANOVA always take lists.
  // The sheet's cells are entered as the lists are (ranges in the fields).
  const int chosen = input_ == kWizardInputCell ? kWizardInputList : input_;
  const int input = (calc_ == 7 || calc_ == 9) ? kWizardInputList : calc_ == 10 ? 0 : chosen;
  if (arguments_ == nullptr || arguments_->Calculation() != calc_ || arguments_->InputMode() != input ||
      arguments_->FromSpreadsheet() != (fromSpreadsheet_ && input_ == kWizardInputCell)) {
    delete arguments_;
    arguments_ = CreateArgumentPanel(PanelRect(), calc_, input, fromSpreadsheet_ && input_ == kWizardInputCell);
  }
  ShowPanel(arguments_, kStepArguments);
  if (arguments_->Field(0) != nullptr) {
    arguments_->SetCurrentField(0);
    FocusPage();
  }
}

void StatWizardPanel::Calculate() {
  StatCalcSetup record;
  const int32_t code = arguments_->RunCalculation(&record);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  if (results_ != nullptr) {
    if (results_->parent != nullptr) results_->parent->RemoveChild(results_, false);
    if (current_ == results_) current_ = nullptr;
    delete results_;
  }
  const std::vector<WizardArgValue> values = arguments_->Values();
  results_ = CreateResultPanel(PanelRect(), calc_, arguments_->InputMode(), record,
                               WizardResultFlag(calc_, record, values, arguments_->InputMode()), values,
                               arguments_->CommandText(), arguments_->LastChoice());
  RemoveButton(next_);
  ShowGraphButton(WizardHasDistributionGraph(calc_));
  if (SpreadsheetServices().isOpen()) AddButton(outputButton_);
  ShowPanel(results_, kStepResults);
}

void StatWizardPanel::GoToOutput() {
  if (results_ == nullptr || arguments_ == nullptr) return;
  helpBeforeOutput_ = helpCheck_->IsChecked();
  if (helpBeforeOutput_) HideHelp();
  ShowGraphButton(false);
  RemoveButton(outputButton_);
  RemoveButton(next_);
  RemoveButton(helpCheck_);
  AddButton(closeButton_);
  AddButton(pasteButton_);
  if (output_ != nullptr && output_->parent != nullptr) output_->parent->RemoveChild(output_.get(), false);
  if (current_ == output_.get()) current_ = nullptr;
  // The tests and intervals paste labels and values, the distributions
  // their command texts.
  const bool resultsOnly = !(calc_ <= 16 || calc_ == 56);
  output_ = std::make_unique<SWOutputPanel>(PanelRect(), arguments_, results_, resultsOnly);
  ShowPanel(output_.get(), kStepOutput);
}

void StatWizardPanel::BackFromOutput() {
  RemoveButton(closeButton_);
  RemoveButton(pasteButton_);
  AddButton(helpCheck_);
  ShowGraphButton(WizardHasDistributionGraph(calc_));
  if (SpreadsheetServices().isOpen()) AddButton(outputButton_);
  ShowPanel(results_, kStepResults);
  if (helpBeforeOutput_ && SWClientHeight(client) > kSWLandscapeHeight) ShowHelp();
}

void StatWizardPanel::ShowGraphButton(bool shown) {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr) return;
  if (PegThing* button = toolbar->FindChildById(kSWGraphButtonId, false)) {
    if (shown) return;
    toolbar->RemoveChild(button, false);
    delete button;
    toolbar->Invalidate();
    return;
  }
  if (!shown) return;
  auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("GRPH"), kSWGraphButtonId, 0x8000,
                                     12, true);
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, true);
  else toolbar->AddChild(button, true);
}

void StatWizardPanel::DrawGraph() {
  HideHelp();
  if (results_ == nullptr || arguments_ == nullptr) return;
  // The automatic statistics View Window draws on linear axes.
  if (shell::GetSetupFlag(kSWStatViewSetupFlag) == 0) {
    SetViewWindowXLog(0);
    SetViewWindowYLog(0);
  }
  DrawDistributionGraph(calc_, *arguments_, *results_);
}

void StatWizardPanel::Next() {
  switch (step_) {
    case kStepStart: GoToArguments(); break;
    case kStepArguments:
      if (arguments_->HasSecondPage()) {
        arguments_->ShowSecondPage();
        step_ = kStepSecondPage;
        FocusPage();
      } else {
        Calculate();
      }
      break;
    case kStepSecondPage: Calculate(); break;
    default: break;
  }
  RefreshHelp();
  Redraw();
}

void StatWizardPanel::Back() {
  switch (step_) {
    case kStepArguments:
      if (PegStatusBar* bar = StatusBar(); bar != nullptr && bar->FindField(1) != nullptr) bar->SetFieldText(1, "");
      ShowPanel(start_, kStepStart);
      break;
    case kStepSecondPage:
      arguments_->ShowFirstPage();
      step_ = kStepArguments;
      FocusPage();
      break;
    case kStepOutput: BackFromOutput(); break;
    case kStepResults:
      ShowGraphButton(false);
      RemoveButton(outputButton_);
      AddButton(next_);
      ShowPanel(arguments_, kStepArguments);
      if (arguments_->HasSecondPage()) step_ = kStepSecondPage;
      break;
    default: break;
  }
  RefreshHelp();
  Redraw();
}

// The panels and buttons are swapped without drawing; the window is drawn
// once when a step is done.
void StatWizardPanel::Redraw() {
  Invalidate();
  Draw();
}

int32_t StatWizardPanel::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kSWNextId, kSignalClicked)) {
    Next();
    return 0;
  }
  if (message.type == PegSignalType(kSWBackId, kSignalClicked)) {
    Back();
    return 0;
  }
  if (message.type == PegSignalType(kSWOutputId, kSignalClicked)) {
    GoToOutput();
    Redraw();
    return 0;
  }
  if (message.type == PegSignalType(kSWPasteId, kSignalClicked)) {
    if (step_ == kStepOutput && output_ != nullptr) {
      if (output_->ResultsOnly()) output_->ExportCommandTexts();
      else output_->Export();
    }
    return 0;
  }
  if (message.type == PegSignalType(kSWCloseId, kSignalClicked)) {
    // Nothing of this window is touched once the frame has closed it.
    if (QVMainFrame* frame = Frame()) frame->CloseModuleWindow(this);
    return 0;
  }
  if (message.type == PegSignalType(kSWGraphButtonId, kSignalClicked)) {
    if (step_ == kStepResults) DrawGraph();
    return 0;
  }
  if (message.type == PegSignalType(kSWHelpId, kSWSignalChecked)) {
    // The help box needs the whole screen's height: a wizard beside another
    // window leaves the split first, keeping itself (the check box takes no
    // focus, so a tap on it leaves the other window active) and giving its
    // page the keys.
    if (QVMainFrame::IsSoftKeyboardShown() != 0) QVMainFrame::HideSoftKeyboard();
    if (QVMainFrame* frame = Frame(); frame != nullptr && frame->GetOtherWindow(this) != nullptr) {
      if (frame->ActiveWindow() != this) frame->SetActiveWindow(this);
      frame->HandleMessage(PegMessage(kMsgFrameLeaveSplit, frame, this));
      FocusPage();
    }
    ShowHelp();
    return 0;
  }
  if (message.type == PegSignalType(kSWHelpId, kSWSignalUnchecked)) {
    HideHelp();
    return 0;
  }
  if (message.type == PegSignalType(kSWTypeComboId, kSWSignalChanged)) {
    // Another type returns to the start.
    if (current_ != start_) ShowPanel(start_, kStepStart);
    step_ = kStepStart;
    AddButton(next_);
    RefreshHelp();
    Redraw();
    return 0;
  }
  if (message.type == kSWNotifyMessage && message.source == current_) {
    KeepPageFocus();
    if (helpShown_) RefreshHelp();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

namespace {

QVModuleWindow* CreateStatWizard(uint16_t windowId, QVMainFrame* frame, bool focus, intptr_t argument) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kStatWizardWindowKind)) return shown;
  const int mode = windowId == kStatWizardTestId         ? 0
                   : windowId == kStatWizardIntervalId   ? 1
                   : windowId == kStatWizardDistributionId ? 2
                                                           : 3;
  // Half of the landscape module area is too short for a panel and its
  // buttons (the second box was cut to 3 pixels, the input choice hidden):
  // a window shown beside the one the wizard replaces is closed first, so
  // that the wizard takes the whole area.
  if (platform::IsLandscapeScreen()) {
    QVModuleWindow* active = frame->ActiveWindow();
    QVModuleWindow* beside = active != nullptr ? frame->GetOtherWindow(active) : nullptr;
    if (beside != nullptr && beside->IsVisible()) frame->CloseModuleWindow(beside);
  }
  auto* wizard = new StatWizardPanel(QVMainFrame::ModuleArea(), frame, mode, argument == kStatWizardFromSheet);
  frame->ShowPrimaryWindow(wizard, focus);
  // Opened with the focus, the wizard takes it on its first choice: keys
  // choose the calculation type at once.
  if (focus && wizard->IsVisible()) wizard->FocusPage();
  return wizard;
}

// UTF-8 with line breaks written as \r.
std::string WizardDumpText(const char* text) {
  std::string out;
  for (char c : Utf8FromCalcText(text != nullptr ? text : "")) {
    if (c == '\r') {
      out += "\\r";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

}  // namespace

void RegisterStatWizard() {
  for (uint16_t id : {kStatWizardTestId, kStatWizardIntervalId, kStatWizardDistributionId,
                      kStatWizardInvDistributionId}) {
    shell::RegisterModuleWindow(id, CreateStatWizard);
  }
  RegisterWindowDump(kStatWizardWindowKind, DumpStatWizard);
}

bool DumpStatWizard(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  auto* wizard = dynamic_cast<StatWizardPanel*>(active);
  if (wizard == nullptr) return false;
  std::fprintf(out, "wizard step=%d calc=%d input=%d\n", wizard->Step(), wizard->Calculation(), wizard->InputMode());
  SWPanel* panel = wizard->CurrentPanel();
  if (panel != nullptr && panel == wizard->StartPanel()) {
    SWStartPanel* start = wizard->StartPanel();
    std::fprintf(out, "type %s\n", WizardDumpText(start->TypeRow()->GetText()).c_str());
    std::fprintf(out, "calculation %s\n", WizardDumpText(start->CalculationRow()->GetText()).c_str());
    if (start->InputShown()) {
      for (PegRadioButton* radio : start->InputButtons())
        std::fprintf(out, "radio %u %s\n", radio->id, radio->IsSelected() ? "on" : "off");
    }
  } else if (panel != nullptr && panel == wizard->ArgumentPanel()) {
    SWArgPanel* args = wizard->ArgumentPanel();
    if (auto* twoWay = dynamic_cast<SWTwoWayAnovaPanel*>(args); twoWay != nullptr && twoWay->Page() == 0) {
      for (PegRadioButton* radio : twoWay->DimensionButtons())
        std::fprintf(out, "radio %u %s\n", radio->id, radio->IsSelected() ? "on" : "off");
    }
    for (int i = 0; i < args->FieldCount(); ++i) {
      SWLabeledThing* field = args->Field(i);
      if (field == nullptr) continue;
      std::fprintf(out, "arg %u %s %s\n", field->Id(), WizardDumpText(field->LabelText().c_str()).c_str(),
                   WizardDumpText(field->GetText()).c_str());
    }
  } else if (panel != nullptr && panel == wizard->ResultPanel()) {
    for (const WizardResultRow& row : wizard->ResultPanel()->Rows())
      if (!row.hidden)
        std::fprintf(out, "row %d %s %s\n", row.id, WizardDumpText(row.label.c_str()).c_str(),
                     WizardDumpText(row.value.c_str()).c_str());
  }
  if (panel != nullptr && panel == wizard->OutputPanel()) {
    SWOutputPanel* output = wizard->OutputPanel();
    if (!output->ResultsOnly()) {
      std::fprintf(out, "check %u %s\n", kSWOutputLabelsId, output->LabelsOn() ? "on" : "off");
      std::fprintf(out, "field %u %s\n", kSWOutputLabelsId, WizardDumpText(output->LabelsCell()).c_str());
    }
    std::fprintf(out, "check %u %s\n", kSWOutputResultsId, output->ResultsOn() ? "on" : "off");
    std::fprintf(out, "field %u %s\n", kSWOutputResultsId, WizardDumpText(output->ResultsCell()).c_str());
  }
  if (wizard->HelpShown()) std::fprintf(out, "help %s\n", WizardDumpText(wizard->HelpText()).c_str());
  return true;
}
