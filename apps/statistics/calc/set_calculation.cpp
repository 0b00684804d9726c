/*
 * Lets the user pick lists for a statistics calculation, runs it and shows the result.
 * RunSetCalculation runs the dialog modally; the OK signal reaches OnOk through HandleMessage,
 * Calculate turns the combo boxes into a fresh request_, and RunRequest computes, stores the
 * results and copies residuals and formula. OnOk then reads request_ and the saved result areas,
 * so it needs a successful run first. The residual combo depends on the other list combos and is
 * rebuilt when one of them signals a choice. Two further functions reopen the last results and
 * print the dialog's texts.
 */
#include "apps/statistics/calc/set_calculation.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/regression_function.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr uint16_t kSetCalcPromptStyle = 0x6041;
constexpr uint32_t kSetCalcLinearFormFlag = 51;
constexpr int16_t kSetCalcRowPitch = 30;

// Heading message and fallback of a calculation type.
const char* SetCalcHeading(uint16_t type) {
  static const char* const kFallbacks[] = {"One-Variable",      "Two-Variable",    "Linear Reg",
                                           "MedMed Line",       "Quadratic Reg",   "Cubic Reg",
                                           "Quartic Reg",       "Logarithmic Reg", "Exponential Reg",
                                           "abExponential Reg", "Power Reg",       "Sinusoidal Reg",
                                           "Logistic Reg"};
  // Both linear forms share one heading. The message id and the fallback run in step: type 5 takes
  // message 547 and "Quadratic Reg" at index 4.
  if (type == 14) type = 3;
  if (type < 1 || type > 13) return nullptr;
  return shell::MessageTextOr(542 + type, kFallbacks[type - 1]);
}

constexpr int32_t kResidualSearchLimit = 100;

}  // namespace

// Position 0 is "Off" and position n is "y"+n, so Calculate can pass the position on as the
// function number without converting it.
OffYnSelectComboBox::OffYnSelectComboBox(const PegRect& rect, uint16_t id, int32_t selected)
    : CalcTextComboBox(rect, id, [] {
        std::vector<std::string> texts{shell::MessageTextOr(140, "Off")};
        for (int n = 1; n <= 20; ++n) texts.push_back("y" + std::to_string(n));
        return texts;
      }(), selected) {}

int32_t FindResidualListItem() {
  // A throwaway combo with no exclusions and no "1" gives unbroken ids from 1, so the position
  // found here plus 1 is the list's item id.
  ListSelectComboBox combo(PegRect::Make(0, 0, 100, 100), 0, false, 0, 0, nullptr);
  const std::string wanted = ListSelectComboBox::ItemText(kStatSystemFolder, StatResultName(0xE463).text, true);
  int32_t position = 0;
  for (PegThing* item = combo.first_child; item != nullptr && position < kResidualSearchLimit; item = item->next) {
    // Children that are not list items must not be counted, or the position would no longer match
    // the id.
    if (!PegList::IsItem(item)) continue;
    const auto* prompt = dynamic_cast<PegPrompt*>(item);
    if (prompt != nullptr && prompt->DataGet() != nullptr && wanted == prompt->DataGet()) return position;
    ++position;
  }
  return -1;
}

SetCalculation::SetCalculation(int16_t x, int16_t y, CalcSetting* setting)
    : QVDialog(QVDialogSize{1, 0}, shell::MessageTextOr(656, "Set Calculation"), nullptr, 0, 0),
      setting_(setting) {
  const uint16_t type = setting_->type;
  const char* heading = SetCalcHeading(type);
  // A type outside 1 to 14 leaves the dialog without prompts, combo boxes or buttons.
  if (heading == nullptr) return;
  const PegRect& c = client;
  int16_t top = static_cast<int16_t>(c.top + y);
  const int16_t left = static_cast<int16_t>(c.left + x);
  AddChild(new PegPrompt(PegRect::Make(left, top, c.right - 3, top + 20), heading, 0, kSetCalcPromptStyle), false);
  // Each call first moves top down by one pitch, so the order of the calls is the order of the
  // rows on screen. It adds the prompt and returns the rectangle for the control beside it.
  auto row = [&](int32_t message, const char* fallback, int16_t controlLeft) {
    top = static_cast<int16_t>(top + kSetCalcRowPitch);
    AddChild(new PegPrompt(PegRect::Make(left, top, left + controlLeft - 4, top + 20),
                           shell::MessageTextOr(message, fallback), 0, kSetCalcPromptStyle),
             false);
    return PegRect::Make(left + controlLeft, top - 3, c.right - 6, top + 100);
  };
  // Every list combo leaves out "system\residual".
  residualId_ = static_cast<uint16_t>(FindResidualListItem() + 1);
  const uint16_t excluded[] = {residualId_, 0};
  xList_ = new ListSelectComboBox(row(587, "XList:", 100), 0, false, kSetCalcXListId, 0, excluded);
  AddChild(xList_, false);
  if (type != 1) {
    yList_ = new ListSelectComboBox(row(588, "YList:", 100), 1, false, kSetCalcYListId, 0, excluded);
    AddChild(yList_, false);
  }
  if (type != 12 && type != 13) {
    freq_ = new ListSelectComboBox(row(589, "Freq:", 100), 0, true, kSetCalcFreqId, 0, excluded);
    AddChild(freq_, false);
  }
  if (type >= 3 && type <= 14) {
    formula_ = new OffYnSelectComboBox(row(590, "Copy Formula:", 200), kSetCalcFormulaId, 0);
    AddChild(formula_, false);
    // The rectangle is kept because the combo is deleted and built again in the same place
    // whenever another list is chosen.
    residualRect_ = row(591, "Copy Residual:", 200);
    BuildResidualCombo(false);
  }
  const char* ok = shell::MessageTextOr(93, "OK");
  const char* cancel = shell::MessageTextOr(94, "Cancel");
  AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 101, c.bottom - 6), ok, kSetCalcOkId,
                             0x8080, 0x633F),
           false);
  AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 4, c.bottom - 6), cancel,
                             kSetCalcCancelId, 0x8080, 0x633F),
           false);
}

SetCalculation::~SetCalculation() = default;

void SetCalculation::BuildResidualCombo(bool on) {
  // The lists chosen as XList and YList (and Freq) and the residual list
  // itself are left out; at the start the default XList and YList.
  std::vector<uint16_t> excluded;
  if (residual_ == nullptr) {
    excluded = {1, 2};
  } else {
    if (xList_ != nullptr) excluded.push_back(static_cast<uint16_t>(xList_->Position() + 1));
    // Without a head item, position 0 is id 1, hence the + 1. Freq has "1" at position 0, so its
    // position 1 is already id 1, and position 0 excludes nothing.
    if (yList_ != nullptr) excluded.push_back(static_cast<uint16_t>(yList_->Position() + 1));
    if (freq_ != nullptr && freq_->Position() > 0) excluded.push_back(static_cast<uint16_t>(freq_->Position()));
    // The old combo is taken out of the dialog before it is deleted, so the dialog keeps no
    // pointer to it. Its position has to be read before this call, which is why the caller passes
    // it as on.
    RemoveChild(residual_, false);
    delete residual_;
  }
  if (residualId_ != 0) excluded.push_back(residualId_);
  excluded.push_back(0);
  residual_ = new OnOffListSelectComboBox(residualRect_, kSetCalcResidualId, true, excluded.data());
  // Only "On" is carried over to the new combo; otherwise it starts at "Off".
  if (on) residual_->SelectPosition(1);
  AddChild(residual_, false);
}

int32_t SetCalculation::Calculate() {
  // A new request replaces the previous one and stays alive after the run, because OnOk reads its
  // type and list names.
  request_ = std::make_unique<StatCalcSetup>();
  StatCalcSetup& r = *request_;
  r.ResetRequest();
  char folder[9], name[9];
  xList_->GetSelectedList(folder, name);
  r.SetListPair1(folder, name, false);
  if (setting_->type != 1 && yList_ != nullptr) {
    yList_->GetSelectedList(folder, name);
    r.SetListPair2(folder, name, false);
  }
  // The dialog has no Freq row for types 12 and 13, and a missing combo counts as frequency 1. The
  // null test must come first, since the call behind it uses freq_.
  const bool one = freq_ == nullptr || freq_->GetSelectedList(folder, name);
  if (one) {
    r.SetListPair3("", "1", true, false);
  } else {
    r.SetListPair3(folder, name, false, false);
  }
  setting_->frequencyOne = one ? 1 : 0;
  r.SetCalcType(static_cast<int16_t>(setting_->type), true);
  return RunRequest(formula_ != nullptr ? formula_->Position() : 0);
}

int32_t SetCalculation::CalculateWithLists(const char* folder, const char* xName, const char* yName, uint16_t type) {
  request_ = std::make_unique<StatCalcSetup>();
  StatCalcSetup& r = *request_;
  r.ResetRequest();
  // A name that does not fit 8 bytes becomes the empty name, which the list
  // check then refuses.
  auto fit = [](const char* text) { return text != nullptr && std::strlen(text) <= 8 ? text : ""; };
  r.SetListPair1(fit(folder), fit(xName), false);
  r.SetListPair2(fit(folder), fit(yName), false);
  r.SetListPair3("", "", true, false);
  r.SetCalcType(static_cast<int16_t>(type), true);
  r.frequencyOne = 1;
  // Formula 0 copies nothing: CopyRegressionToGraphFunction returns at once for it.
  return RunRequest(0);
}

int32_t SetCalculation::RunRequest(int32_t formula) {
  StatCalcSetup& r = *request_;
  int32_t code = RunStatCalculation(&r, true);
  // Each step runs only while the code is still 0, so the first failure is the code that the
  // caller gets.
  if (code == 0) code = StoreStatResults(&r);
  if (code == 0) {
    // OnOk hands these copies to the result dialog. All three are filled from the same area
    // whatever the type, and OnOk uses the one that fits.
    std::memcpy(oneVarArea_, r.area, sizeof oneVarArea_);
    std::memcpy(twoVarArea_, r.area, sizeof twoVarArea_);
    std::memcpy(regressionArea_, r.area, sizeof regressionArea_);
    // The name record is kept: its text lives inside it.
    const StatTokenName residualRecord = StatResultName(0xE463);
    const char* residualName = residualRecord.text;
    bool residualOk = true;
    if (residual_ != nullptr) {
      const int32_t position = residual_->Position();
      // "Off" still calls CopyResiduals, with an empty name, but its code is dropped and cannot
      // make the calculation fail.
      if (position <= 0) {
        CopyResiduals(&r, kStatSystemFolder, "");
      } else if (position == 1) {
        code = CopyResiduals(&r, kStatSystemFolder, residualName);
      } else {
        char folder[9], name[9];
        residual_->GetSelectedList(folder, name);
        // A list chosen by name receives the residuals first; the system residual list follows
        // only if that worked.
        code = CopyResiduals(&r, folder, name);
        if (code == 0) code = CopyResiduals(&r, kStatSystemFolder, residualName);
      }
      residualOk = code == 0;
    }
    // A failed residual copy also holds back the formula, so the graph function keeps its old
    // text.
    if (residualOk && formula_ != nullptr) CopyRegressionToGraphFunction(r, formula, false);
  }
  // Reached on success and failure alike, so the work lists are released after every run.
  ReleaseCalcWorkLists(&r);
  lastCode_ = code;
  return code;
}

void SetCalculation::OnOk() {
  // Comes before the calculation, so a run that fails returns with the clearing already done and
  // StatSysSetCalcGraph not called.
  StatSysClearCalcGraph();
  const int32_t code = Calculate();
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  StatCalcSetup& r = *request_;
  const StatListNames lists{r.xFolder, r.xName, r.yFolder, r.yName, r.fFolder, r.fName};
  StatSysSetCalcGraph(static_cast<uint32_t>(r.type), lists);
  CalcResultDisp* result = nullptr;
  const int16_t type = r.type;
  if (type == 1) {
    result = CalcResultDisp::OneVariable(3, 3, oneVarArea_);
  } else if (type == 2) {
    result = CalcResultDisp::TwoVariable(3, 3, twoVarArea_);
  } else if (type >= 3 && type <= 14) {
    setting_->type = static_cast<uint16_t>(type);
    result = CalcResultDisp::Regression(3, 3, regressionArea_, type);
  }
  if (result == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    // The dialog leaves the screen while the result shows (the result box
    // is smaller: the dialog's buttons would show around it); it comes back
    // unseen for its modal loop to end.
    PegThing* holder = parent;
    // The parent is remembered beforehand because it is needed to put the dialog back after the
    // result closes.
    if (holder != nullptr) holder->RemoveChild(this, true);
    manager->AddChild(result);
    result->Execute();
    if (holder != nullptr) holder->AddChild(this, false);
  } else {
    // With no presentation manager nothing takes over the result dialog, so it is freed here.
    delete result;
  }
  // The form chosen in the result dialog decides the graph of the fit.
  const uint8_t form = shell::GetSetupFlag(kSetCalcLinearFormFlag);
  // Acts only when the form now set differs from the one calculated: type 3 with flag 1 stores
  // graph type 23, type 14 with flag 0 stores 9. Otherwise the entry stays as StatSysSetCalcGraph
  // left it.
  if ((form == 1 && type == 3) || (form == 0 && type == 14)) {
    StatSysEntry entry;
    if (entry.Load(0) == 0) {
      entry.graphType = type == 3 ? 23 : 9;
      entry.Save(0);
    }
  }
}

bool SetCalculation::Select(uint16_t id, int32_t position) {
  for (CalcTextComboBox* combo : std::initializer_list<CalcTextComboBox*>{xList_, yList_, freq_, formula_, residual_}) {
    if (combo == nullptr || combo->id != id) continue;
    combo->SelectPosition(position);
    // Sends the signal of a choice made by hand, so a new XList, YList or Freq also rebuilds the
    // residual combo.
    HandleMessage(PegMessage(PegSignalType(id, 13), combo));
    // Leaving the loop here matters: the message may have replaced residual_, and the list being
    // walked still holds the old pointer.
    return true;
  }
  return false;
}

int32_t SetCalculation::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (residual_ != nullptr && (type == PegSignalType(kSetCalcXListId, 13) || type == PegSignalType(kSetCalcYListId, 13) ||
                               type == PegSignalType(kSetCalcFreqId, 13))) {
    BuildResidualCombo(residual_->Position() == 1);
    Invalidate();
    Draw();
    return 0;
  }
  // The combo boxes' items (ids 1, 2, ...) signal too; they end nothing.
  uint16_t id = 0;
  uint8_t signal = 0;
  // This test has to follow the list combos' own signals above and relies on the dialog's control
  // ids starting at kSetCalcXListId, with the item ids below it.
  if (PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0 && id < kSetCalcXListId) return 0;
  if (type == PegSignalType(kSetCalcOkId, kSignalClicked)) {
    // The result dialog runs its own loop: the pen the OK button held is
    // let go first.
    PegPresentationManager* manager = PegGetPresentationManager();
    while (manager != nullptr && manager->CaptureCount() > 0) manager->ReleasePointer(manager->CaptureTop());
    OnOk();
  }
  // The OK signal goes on to the base class after OnOk, whether the calculation succeeded or not;
  // the outcome remains in lastCode_.
  return QVDialog::HandleMessage(message);
}

int32_t RunSetCalculation(uint32_t type) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return 18;
  // The dialog holds a pointer to this local, so it must be deleted before the function returns,
  // as happens below.
  CalcSetting setting;
  setting.type = static_cast<uint16_t>(type);
  auto* dialog = new SetCalculation(3, 3, &setting);
  manager->CenterChild(dialog);
  // The dialog is kept past its modal loop for its code.
  dialog->ExecuteModal(true, false);
  const int32_t code = dialog->LastCode();
  delete dialog;
  return code;
}

bool RunCalcResultDisp() {
  StatCalcSetup collected;
  // Without stored results nothing is shown and the caller gets false.
  if (CollectStatResults(&collected) != 0) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  CalcResultDisp* result = CalcResultDisp::FromRequest(3, 3, &collected, false);
  // Shown by its modal loop, which takes the focus from the field that
  // holds it and gives it back, with its caret, when the box closes.
  result->Execute();
  return true;
}

bool DumpSetCalculation(PegThing* window, std::FILE* out) {
  auto* dialog = dynamic_cast<SetCalculation*>(window);
  if (dialog == nullptr) return false;
  // The kit dialog's lines: the title, the combo boxes, then the prompts,
  // each in the order they were added (children are kept front to back).
  std::vector<PegThing*> children;
  for (PegThing* c = dialog->first_child; c != nullptr; c = c->next)
    if (c != dialog->TitleBar()) children.insert(children.begin(), c);
  std::fprintf(out, "dialog %s\n", Utf8FromCalcText(shell::MessageTextOr(656, "Set Calculation")).c_str());
  for (PegThing* c : children)
    if (auto* combo = dynamic_cast<PegComboBox*>(c))
      std::fprintf(out, "combo %u %s\n", c->id,
                   Utf8FromCalcText(combo->Field() != nullptr && combo->Field()->DataGet() != nullptr
                                        ? combo->Field()->DataGet()
                                        : "")
                       .c_str());
  for (PegThing* c : children)
    if (auto* prompt = dynamic_cast<PegPrompt*>(c); prompt != nullptr && c->type_code == kTypePrompt)
      std::fprintf(out, "prompt %s\n", Utf8FromCalcText(prompt->DataGet() != nullptr ? prompt->DataGet() : "").c_str());
  return true;
}
