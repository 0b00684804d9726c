/*
 * Runs the wizard's ANOVA calculations from lists picked in drop-downs, handing them to
 * RunWizardAnova instead of writing a command text. The one-way panel uses the fields its base
 * class builds. The two-way panel swaps two pages inside one panel, and a_ and b_ carry the chosen
 * table size from the buttons of the first to the list fields of the second. others_ and radios_
 * point to the things of the page being shown, so ClearPage has to run before another page is
 * built.
 */
#include "apps/statistics/wizard/sw_arg_subpanels.h"

#include <cstring>
#include <string>

#include "apps/statistics/calc/list_select_combo_box.h"
#include "apps/statistics/wizard/wizard_anova.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"

namespace {

constexpr int32_t kSWDataTableMessage = 2177;
constexpr int32_t kSWDimensionsHelp = 2175;
constexpr int32_t kSWTableHelp = 2176;
constexpr uint16_t kSWDimensionBase = 500;
constexpr uint16_t kSWDimensionRadioStyle = 0x8041;
constexpr uint8_t kSWRadioSelected = 11;

// The table sizes offered, a row of buttons each.
struct SWDimensionRow {
  int top;
  int a;
  int firstB;
  int lastB;
};
// The largest tables, 2 by 9 and 3 by 6, have 18 cells. A new size must stay within kSWMaxFields
// (20), because BuildTable writes one fields_ slot per cell without a check.
constexpr SWDimensionRow kSWDimensionRows[] = {{36, 2, 2, 5}, {58, 2, 6, 9}, {84, 3, 3, 6}, {110, 4, 4, 4}};

}  // namespace

// The outputs are written only on success. A text box, as used for lists with sheet input, gives
// false at the first test.
bool SWSelectedList(SWLabeledThing* field, std::string* folder, std::string* name) {
  if (field == nullptr || !field->IsDropDown() || field->SelectedIndex() < 0) return false;
  auto* combo = dynamic_cast<ListSelectComboBox*>(field->Control());
  if (combo == nullptr) return false;
  // Entry 0 of this kind of drop-down is "Off", not a list.
  if (dynamic_cast<ListOrOffSelectComboBox*>(combo) != nullptr && field->SelectedIndex() == 0) return false;
  char f[9] = {}, n[9] = {};
  // A nonzero result from GetSelectedList counts as failure here.
  if (combo->GetSelectedList(f, n) || n[0] == '\0') return false;
  *folder = f;
  *name = n;
  return true;
}

bool SWOneWayAnovaPanel::GetAnovaList(int i, std::string* folder, std::string* name) const {
  return i >= 0 && i < 6 && SWSelectedList(Field(i), folder, name);
}

int32_t SWOneWayAnovaPanel::RunCalculation(StatCalcSetup* out) {
  std::vector<WizardAnovaList> lists;
  for (int i = 0; i < 6; ++i) {
    WizardAnovaList list;
    if (!GetAnovaList(i, &list.folder, &list.name)) continue;
    // Levels count the lists found, not the fields: lists in fields 0 and 2 get levels 1 and 2.
    list.levelA = static_cast<int>(lists.size()) + 1;
    lists.push_back(list);
  }
  return RunWizardAnova(lists, false, out);
}

SWTwoWayAnovaPanel::SWTwoWayAnovaPanel(const PegRect& rect, bool fromSpreadsheet)
    : SWArgPanel(rect, 0, fromSpreadsheet) {
  // The base constructor used here sets calc_ to 0 and builds no fields, so the index is set
  // afterwards.
  calc_ = kSWTwoWayAnovaCalc;
  BuildDimensions();
  SetScrollMode(10);
}

// Deletes the page's prompts and buttons; the base destructor then deletes the list fields.
SWTwoWayAnovaPanel::~SWTwoWayAnovaPanel() { ClearPage(); }

void SWTwoWayAnovaPanel::ClearPage() {
  for (PegThing* thing : others_) {
    if (thing->parent != nullptr) thing->parent->RemoveChild(thing, false);
    delete thing;
  }
  others_.clear();
  // The buttons are also in others_ and were deleted there, so these pointers are just dropped.
  radios_.clear();
}

void SWTwoWayAnovaPanel::BuildDimensions() {
  const int top = client.top;
  auto* title = new PegPrompt(10, static_cast<int16_t>(top + 10), shell::MessageTextOr(kSWDataTableMessage), 0,
                              0x4041, nullptr);
  AddChild(title, false);
  others_.push_back(title);
  for (const SWDimensionRow& row : kSWDimensionRows) {
    int x = 10;
    for (int b = row.firstB; b <= row.lastB; ++b) {
      const std::string text = std::to_string(row.a) + "\xee\x10" + std::to_string(b);
      // The id holds the size: 3 by 4 becomes 534. HandleMessage takes it apart again, which needs
      // b below 10.
      const uint16_t id = static_cast<uint16_t>(kSWDimensionBase + 10 * row.a + b);
      // The button copies its text: the string goes at the end of the loop.
      auto* radio = new PegRadioButton(static_cast<int16_t>(x), static_cast<int16_t>(top + row.top), text.c_str(),
                                       id, kSWDimensionRadioStyle | kButtonCopyText);
      // Without this bit the panel would not be told of a selection, and a_ and b_ would keep
      // their old values.
      radio->signal_mask = static_cast<uint16_t>(radio->signal_mask | (1u << kSWRadioSelected));
      // Marks the size held in a_ and b_, so the earlier choice shows again after going back.
      radio->SetSelected(row.a == a_ && b == b_);
      AddChild(radio, false);
      others_.push_back(radio);
      radios_.push_back(radio);
      x = radio->outer.right + 1 + 8;
    }
  }
}

void SWTwoWayAnovaPanel::BuildTable() {
  const int top = client.top;
  auto* title = new PegPrompt(10, static_cast<int16_t>(top + 10), shell::MessageTextOr(kSWDataTableMessage), 0,
                              0x6041, nullptr);
  AddChild(title, false);
  others_.push_back(title);
  int y = top + 32;
  count_ = a_ * b_;
  for (int i = 0; i < count_; ++i) {
    // Cells run row by row: with b_ 3, field 4 is (2,2). RunCalculation uses the same arithmetic
    // for the levels.
    const std::string label = "(" + std::to_string(i / b_ + 1) + "," + std::to_string(i % b_ + 1) + ")";
    auto* field = new SWLabeledListCombo(this, label.c_str(), PegRect::Make(150, y, 286, y + 110),
                                         static_cast<uint16_t>(i + 1), 0, false);
    fields_[static_cast<size_t>(i)] = field;
    field->Attach();
    y += 40;
  }
  // An empty prompt at the lowest reach of the last opened list.
  auto* bottom = new PegPrompt(static_cast<int16_t>(client.left), static_cast<int16_t>(y + 136), "", 0, 0x4041,
                               nullptr);
  AddChild(bottom, false);
  others_.push_back(bottom);
  LayoutFields();
}

void SWTwoWayAnovaPanel::ShowSecondPage() {
  // Building the table twice would overwrite the pointers in fields_ and lose the first set of
  // fields.
  if (page_ != 0) return;
  ClearPage();
  page_ = 1;
  current_ = 0;
  BuildTable();
  CheckAutoScroll();
  Invalidate();
}

// Going back drops the lists chosen in the table but keeps a_ and b_. With count_ at 0 a run would
// find no cells.
void SWTwoWayAnovaPanel::ShowFirstPage() {
  current_ = 0;
  if (page_ == 1) {
    DeleteFields();
    count_ = 0;
  }
  ClearPage();
  page_ = 0;
  BuildDimensions();
  CheckAutoScroll();
  Invalidate();
}

const char* SWTwoWayAnovaPanel::GetHelpText() {
  return shell::MessageTextOr(page_ == 0 ? kSWDimensionsHelp : kSWTableHelp);
}

int32_t SWTwoWayAnovaPanel::RunCalculation(StatCalcSetup* out) {
  std::vector<WizardAnovaList> lists;
  for (int i = 0; i < count_; ++i) {
    WizardAnovaList list;
    if (!SWSelectedList(fields_[static_cast<size_t>(i)], &list.folder, &list.name)) continue;
    // Levels come from the cell's position, so an empty cell is left out without shifting the
    // others.
    list.levelA = i / b_ + 1;
    list.levelB = i % b_ + 1;
    lists.push_back(list);
  }
  return RunWizardAnova(lists, true, out);
}

int32_t SWTwoWayAnovaPanel::HandleMessage(const PegMessage& message) {
  if (page_ == 0 && message.type >= kMsgFirstSignal) {
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    const uint8_t signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    if (signal == kSWRadioSelected && id > kSWDimensionBase && id < kSWDimensionBase + 50) {
      for (PegRadioButton* radio : radios_) {
        // The id range also covers sizes that are not offered, such as 541; matching a real button
        // keeps those out.
        if (radio->id != id) continue;
        a_ = (id - kSWDimensionBase) / 10;
        b_ = (id - kSWDimensionBase) % 10;
      }
    }
  }
  // The base class reads signal 11 as cursor up, but keyNavigation_ is false in this panel, so a
  // selected button moves no field.
  return SWArgPanel::HandleMessage(message);
}
