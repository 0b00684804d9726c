// The notebook window's toolbar (file button, Standard/Decimal of the
// current math strip, execute, font, strip kind), its menus and its status
// bar, kept in step with the current strip.
#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_module_window.h"

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "matheditor/generated/action_menu.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;

enum : uint16_t {
  kCmdStripHelp = 2511,
};

enum : int32_t {
  kLabelAction = 1243,
  kLabelInsert = 754,
  kLabelEdit = 41,
  kLabelFile = 53,
  kLabelAddStripHelp = 1583,
  kLabelRemoveStripHelp = 1584,
  kLabelClearAll = 48,
  kLabelClearVariables = 1572,
  kLabelReload = 1586,
  kLabelSave = 1194,
  kLabelOpen = 143,
  kLabelNew = 137,
};

// The row with label -1 closes the table. The label given here is just the starting one:
// RefreshToolbar exchanges the item's text between adding and removing help.
const PegMenuDescription kInsertMenu[] = {
    {"", kLabelAddStripHelp, kCmdStripHelp, 0, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kEditMenu[] = {
    {"", kLabelClearAll, kCmdWshfClearAll, 0x8000, nullptr},
    {"", kLabelClearVariables, kCmdWshfClearVariables, 0x8000, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kFileMenu[] = {
    {"", kLabelReload, kCmdWshfReload, 0x8000, nullptr},
    {"", kLabelSave, kCmdWshfSave, 0x8000, nullptr},
    {"", kLabelOpen, kCmdWshfOpen, 0x8000, nullptr},
    {"", kLabelNew, kCmdWshfNew, 0x8000, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kNotebookMenuBar[] = {
    {nullptr, kLabelAction, 0, kMenuEnabled, kActionMenuDescription},
    {nullptr, kLabelInsert, 0, kMenuEnabled, kInsertMenu},
    {nullptr, kLabelEdit, 0, kMenuEnabled, kEditMenu},
    {nullptr, kLabelFile, 0, kMenuEnabled, kFileMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// Item tables end with a null picture carrying the button's widget id.
const QVDropDownItem* StripKindItems() {
  // The table is static, so the returned pointer stays valid after the call. It is filled on the
  // first call, and a picture in the first entry marks it as done.
  static QVDropDownItem items[3];
  if (items[0].bitmap == nullptr) {
    items[0] = {ToolbarLabelPicture("MATH"), kStripMath};
    items[1] = {ToolbarLabelPicture("TEXT"), kStripText};
    items[2] = {nullptr, kStripText};
  }
  return items;
}

const QVDropDownItem* ResultModeItems() {
  static QVDropDownItem items[3];
  if (items[0].bitmap == nullptr) {
    items[0] = {ToolbarLabelPicture("STD"), kCmdWshfStandard};
    items[1] = {ToolbarLabelPicture("DEC"), kCmdWshfDecimal};
    items[2] = {nullptr, kCmdWshfStandard};
  }
  return items;
}

// The full table serves text strips, the short one the other strips, as RefreshToolbar chooses.
// Both are filled together, and the test looks at the first table alone; the short one copies its
// first entry, so the full one has to be filled before it.
const QVDropDownItem* FontItems(bool both) {
  static QVDropDownItem two[3];
  static QVDropDownItem one[2];
  if (two[0].bitmap == nullptr) {
    two[0] = {ToolbarLabelPicture("Aa"), kCmdWshfFontFirst};
    two[1] = {ToolbarLabelPicture("AA"), kCmdWshfFontSecond};
    two[2] = {nullptr, kCmdWshfFontFirst};
    one[0] = two[0];
    one[1] = {nullptr, kCmdWshfFontFirst};
  }
  return both ? two : one;
}

// The application strip types of the application button, in its order;
// each shows the picture of its strip's icon.
constexpr uint16_t kApplicationTypes[] = {204, 208, 207, 209, 206, 229, 221, 212, 222, 211,
                                          239, 235, 236, 231, 217, 210, 237, 203, 230, 244};
// The position in the array matters as well as the value: ApplicationItems builds the button's
// entries in this order, and SelectLastApplicationType hands the index to the button. Type 207,
// for instance, is entry 2. A type moved here moves in both places at once.
constexpr size_t kApplicationTypeCount = sizeof kApplicationTypes / sizeof kApplicationTypes[0];

// A type without a row in the table gets "-", so ApplicationItems has a text to draw for it all
// the same.
const char* StripLabel(uint16_t type) {
  for (const StripCodeRow& row : kStripCodeRows)
    if (row.code == type) return row.label;
  return "-";
}

const QVDropDownItem* ApplicationItems() {
  // One slot more than there are types, for the closing entry: 20 types make 21 slots.
  static QVDropDownItem items[kApplicationTypeCount + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < kApplicationTypeCount; ++i)
      items[i] = {ToolbarLabelPicture(StripLabel(kApplicationTypes[i])), kApplicationTypes[i]};
    items[kApplicationTypeCount] = {nullptr, kCmdWshfApplication};
  }
  return items;
}

// A QVWindow takes its buttons through AppendButton; another kind of parent gets the button as a
// plain child.
void Append(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, false);
  }
}

}  // namespace

PegStatusBar* WorksheafModuleWindow::CreateStatusBar() { return new WshfStatusBar; }

const PegMenuDescription* WorksheafModuleWindow::GetMenuDescription() { return kNotebookMenuBar; }

void WorksheafModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Can be called again without doubling the buttons. The test asks whether the strip kind button
  // stands in this very toolbar, not just whether it exists, so a toolbar that does not hold it is
  // filled with a new set and the members point to the new buttons.
  if (toolbar == nullptr || (stripKindButton_ != nullptr && toolbar->IsAncestorOf(stripKindButton_))) return;
  Append(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("FILE"), kCmdWshfFileDialog,
                                      kToolButtonStyle, kToolButtonType, true));
  resultModeButton_ = new QVMultiButton(GetToolbarButtonRect(), ResultModeItems(), kToolButtonStyle, false);
  Append(toolbar, resultModeButton_);
  Append(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("EXE"), kCmdWshfExecuteButton,
                                      kToolButtonStyle, kToolButtonType, true));
  fontButton_ = new QVMultiButton(GetToolbarButtonRect(), FontItems(true), kToolButtonStyle, false);
  Append(toolbar, fontButton_);
  stripKindButton_ = new QVMultiButton(GetToolbarButtonRect(), StripKindItems(), kToolButtonStyle, false);
  Append(toolbar, stripKindButton_);
  PegRect rect = GetToolbarButtonRect();
  applicationButton_ = new QVDropDownButton(rect, ApplicationItems(), 4, 1, 1, kToolButtonStyle);
  Append(toolbar, applicationButton_);
}

void WorksheafModuleWindow::SelectLastApplicationType() {
  // Zero stands for no type used yet and leaves the button's choice as it is. A type that is not
  // in the array does the same, as the loop then finds no match.
  if (applicationButton_ == nullptr || lastApplicationType_ == 0) return;
  for (size_t i = 0; i < kApplicationTypeCount; ++i)
    if (kApplicationTypes[i] == lastApplicationType_) applicationButton_->SelectItem(static_cast<int32_t>(i));
}

void WorksheafModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  // RefreshStatus ends in RefreshToolbar, so after the base class's setup the buttons already show
  // the state of the current strip.
  RefreshStatus();
}

// The strip that holds inner decides what the buttons show. When none is found, as for the null
// RefreshStatus passes, the focused strip is taken. The strip may still be null after that, which
// is why its type is read behind a null test below.
void WorksheafModuleWindow::RefreshToolbar(PegThing* inner) {
  PegThing* strip = StripOfWindow(inner);
  if (strip == nullptr) strip = FocusedStrip();
  if (stripKindButton_ != nullptr) stripKindButton_->SelectById(IsMathStrip(strip) ? kStripMath : kStripText);
  // Strip help belongs to application strips: added, or removed when the
  // strip has it.
  if (MenuBar() != nullptr) {
    const bool application = strip != nullptr && strip->type_code == kStripApplication;
    SetMenuItemEnabled(kCmdStripHelp, application);
    // The cast holds only for an application strip, so the type test has to stand first in the
    // condition.
    const bool hasHelp = application && static_cast<WorksheafContainer*>(strip)->HasNoteButton();
    SetMenuItemText(kCmdStripHelp, shell::MessageTextOr(hasHelp ? kLabelRemoveStripHelp : kLabelAddStripHelp));
  }
  if (fontButton_ != nullptr) {
    const bool text = IsTextStrip(strip);
    // The table changes with the strip: both fonts and an enabled button for text, the first font
    // alone and a disabled button for anything else.
    fontButton_->SetTable(FontItems(text));
    if (text) {
      fontButton_->Enable();
    } else {
      fontButton_->Disable();
    }
  }
  if (resultModeButton_ != nullptr) {
    // The calculator's own mode gives the starting value, and an override of the math strip beats
    // it: 1 means Standard, 2 means Decimal, any other value leaves the mode in force. With
    // decimal mode 1 and override 1, the button first gets Decimal and ends at Standard.
    uint16_t selected = CasGetDecimalMode() == 1 ? kCmdWshfDecimal : kCmdWshfStandard;
    WorksheafMathWindowQV* math = nullptr;
    if (IsMathInput(strip)) math = static_cast<WorksheafMathWindowQV*>(strip);
    // An answer line takes the override from the math input directly before it, so the button
    // shows the same choice on both lines of a calculation.
    if (IsAnswerLine(strip) && IsMathInput(PreviousStrip(strip)))
      math = static_cast<WorksheafMathWindowQV*>(PreviousStrip(strip));
    if (math != nullptr && math->DecimalOverride() == 1) selected = kCmdWshfStandard;
    if (math != nullptr && math->DecimalOverride() == 2) selected = kCmdWshfDecimal;
    resultModeButton_->SelectById(selected);
  }
}

void WorksheafModuleWindow::RefreshStatus() {
  // The cast lets a window without this kind of status bar pass over the lock sign and still
  // refresh its toolbar.
  if (auto* bar = dynamic_cast<WshfStatusBar*>(StatusBar())) bar->SetLocked((windowFlags_ & kFlagFileLocked) != 0);
  RefreshToolbar(nullptr);
}
