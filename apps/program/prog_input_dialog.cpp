/*
 * Asks for a program's type, folder and name in a modal dialog, either to open an existing program
 * or to name a new one. The choices go straight into the caller's buffers as the user makes them,
 * so these must outlive the dialog and may have changed even after Cancel. HandleMessage keeps
 * type, folder and file list in step, and Accept decides whether OK may close the dialog.
 */
#include "apps/program/prog_input_dialog.h"

#include <cstring>
#include <string>

#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

enum : int32_t {
  kMsgOk = 93,
  kMsgCancel = 94,
  kMsgFolderLabel = 129,
  kMsgTypeLabel = 152,
  kMsgWarning = 450,
  kMsgFunction = 904,
  kMsgLockedProgram = 1063,
  kMsgNameLabel = 1065,
  kMsgProgramNormal = 1082,
  kMsgProgramText = 1083,
};

enum : int32_t {
  kErrNameExists = 24,
  kErrCantEdit = 63,
  kErrNoFile = 89,
  kErrCompressed = 108,
};

constexpr uint16_t kButtonStyle = 0x8080;
constexpr uint16_t kItemStyle = 0x8041;

// An empty text stands in for a missing message, because the constructor builds a std::string from
// the result and that must not be given null.
const char* Text(int32_t id) {
  const char* text = shell::GetMessageText(id);
  return text != nullptr ? text : "";
}

const char* TypeName(uint8_t type) {
  if (type == kProgTypeText) return Text(kMsgProgramText);
  if (type >= 3 && type <= 5) return Text(kMsgFunction);
  return Text(kMsgProgramNormal);
}

}  // namespace

// Open and New offer a type list, while other modes show the caller's type as fixed text. Only
// Open lists files; the rest have a name field, so either fileCombo_ or nameEntry_ is set and the
// code below tests which.
ProgInputDialog::ProgInputDialog(const char* title, char* folderOut, char* nameOut, uint8_t* typeOut, uint32_t mode)
    // Kept clear of the soft keypad (the Program editor shows it): its OK
    // and Cancel would lie under the keypad.
    : QVDialog(QVDialogSize{1, 1}, title, nullptr, kFrameThin, 2),
      folderOut_(folderOut),
      nameOut_(nameOut),
      typeOut_(typeOut),
      mode_(mode) {
  const int16_t x = static_cast<int16_t>(client.left + 10);
  const int16_t y = client.top;
  const int16_t right = static_cast<int16_t>(client.right - 10);
  const PegFont* font = PegGetDefaultFont();
  // Type row.
  if (mode_ == kProgDialogOpen || mode_ == kProgDialogNew) {
    auto* label = new PegPrompt(x, static_cast<int16_t>(y + 15), Text(kMsgTypeLabel), 0, 0, font);
    AddChild(label, false);
    // Placed from the label's measured right edge, because the label's width depends on the
    // message text.
    typeCombo_ = new PegComboBox(PegRect::Make(label->outer.right + 1, y + 10, right, y + 124), kIdProgDialogType, 0);
    typeCombo_->SetScrollMode(kScrollVAuto);
    const int32_t items[] = {kMsgProgramNormal, kMsgProgramText, kMsgFunction};
    // The ids run 1 normal, 2 text, 3 function; HandleMessage maps them back to type and list
    // kind, so the order here must match it.
    uint16_t id = 1;
    for (int32_t item : items)
      typeCombo_->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, Text(item), id++, kItemStyle | 0x2000, nullptr), false);
    typeCombo_->SetSelectedIndex(0);
    if (typeCombo_->Field() != nullptr) typeCombo_->Field()->SetText(Text(kMsgProgramNormal));
    AddChild(typeCombo_, false);
    *typeOut_ = kProgTypeNormal;
  } else {
    // Text and the function types 3 to 5 are kept; any other value, such as 9, becomes normal.
    if (*typeOut_ != kProgTypeText && (*typeOut_ < 3 || *typeOut_ > 5)) *typeOut_ = kProgTypeNormal;
    const std::string line = std::string(Text(kMsgTypeLabel)) + TypeName(*typeOut_);
    AddChild(new PegPrompt(x, static_cast<int16_t>(y + 10), line.c_str(), 0, kPromptCopyText, font), false);
  }
  // Folder row.
  auto* folderLabel = new PegPrompt(x, static_cast<int16_t>(y + 49), Text(kMsgFolderLabel), 0, 0, font);
  AddChild(folderLabel, false);
  folderCombo_ = new ProgFolderComboBox(PegRect::Make(folderLabel->outer.right + 1, y + 44, right, y + 206),
                                        kIdProgDialogFolder, 0);
  folderCombo_->SetScrollMode(kScrollVAuto);
  AddChild(folderCombo_, false);
  // Takes over the list's first selection, so OK works even if the user never touches the folder.
  CopyProgName(folderOut_, folderCombo_->GetSelectedName());
  // Name row.
  auto* nameLabel = new PegPrompt(x, static_cast<int16_t>(y + 83), Text(kMsgNameLabel), 0, 0, font);
  AddChild(nameLabel, false);
  if (mode_ == kProgDialogOpen) {
    fileCombo_ = new ProgFileComboBox(PegRect::Make(nameLabel->outer.right + 1, y + 78, right, y + 206),
                                      kIdProgDialogFile, 0, listKind_);
    fileCombo_->SetScrollMode(kScrollVAuto);
    AddChild(fileCombo_, false);
    if (CountProgItems(listKind_) > 0) {
      fileCombo_->Fill(listKind_, nameOut_);
      CopyProgName(nameOut_, fileCombo_->GetSelectedName());
    }
  } else {
    nameEntry_ = new PegString(PegRect::Make(nameLabel->outer.right + 1, y + 78, right, y + 103), "",
                               kIdProgDialogName, 0x102 | kStringCopyText, 8);
    AddChild(nameEntry_, false);
  }
  // Buttons.
  auto buttonAt = [](int x, int y) { return PegRect::Make(x, y, x + 97, y + 34); };
  AddChild(new PegTextButton(buttonAt(outer.left + 5, outer.bottom - 40), Text(kMsgOk), kButtonOk, kButtonStyle, 0x633F),
           false);
  AddChild(new PegTextButton(buttonAt(outer.right - 100, outer.bottom - 40), Text(kMsgCancel), kButtonCancel,
                             kButtonStyle, 0x633F),
           false);
}

ProgInputDialog::~ProgInputDialog() = default;

void ProgInputDialog::RefillFiles() {
  if (fileCombo_ == nullptr) return;
  fileCombo_->Fill(listKind_, nullptr);
  // Emptied before the count is tested: in a folder with no program of the kind the name stays
  // empty, and Accept refuses it.
  nameOut_[0] = 0;
  if (CountProgItems(listKind_) > 0) CopyProgName(nameOut_, fileCombo_->GetSelectedName());
  fileCombo_->Invalidate();
  fileCombo_->Draw();
}

// Shows its own message for each refusal and answers whether the dialog may close.
bool ProgInputDialog::Accept() {
  if (mode_ == kProgDialogOpen) {
    if (nameOut_[0] == 0) {
      shell::ShowErrorBox(kErrNoFile, 0);
      return false;
    }
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // A name that is not found is accepted, so true does not prove that the item exists.
    if (McsFindItem(folderOut_, nameOut_, &type, nullptr, &data, &size) != 0) return true;
    if (type != kProgItemType && type != kFuncItemType) {
      shell::ShowErrorBox(kErrCantEdit, 0);
      return false;
    }
    // A compressed item has lost its source, so there is nothing to edit.
    if (ProgItemIsCompressed(data, size, type)) {
      shell::ShowErrorBox(kErrCompressed, 0);
      return false;
    }
    uint8_t flags = 0;
    // Bit 0 of the flags marks a locked program. It is not refused outright: the user is asked,
    // and OK in that box lets it through.
    if (McsGetItemFlags(folderOut_, nameOut_, &flags) == 0 && (flags & 1) != 0)
      return shell::ShowMessageBox(Text(kMsgWarning), Text(kMsgLockedProgram), shell::kBoxStyleQuestion) == kButtonOk;
    return true;
  }
  const char* typed = nameEntry_ != nullptr && nameEntry_->DataGet() != nullptr ? nameEntry_->DataGet() : "";
  if (typed[0] == 0) {
    shell::ShowErrorBox(kErrNoFile, 0);
    return false;
  }
  if (int32_t code = shell::NormalizeVariableName(typed)) {
    shell::ShowErrorBox(code, 0);
    return false;
  }
  char name[9] = {};
  // Cuts the name to 8 bytes before the lookup, so the name tested is the one handed back:
  // ABCDEFGHI is looked up as ABCDEFGH.
  CopyProgName(name, typed);
  // No type is asked for, so an item of any type with this name in the folder counts as a clash.
  if (McsFindItem(folderOut_, name, nullptr, nullptr, nullptr, nullptr) == 0) {
    shell::ShowErrorBox(kErrNameExists, 0);
    return false;
  }
  // Written only after all checks, so a refused name leaves the caller's buffer as it was.
  CopyProgName(nameOut_, name);
  return true;
}

int32_t ProgInputDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgGainFocus) {
    if (nameEntry_ != nullptr) {
      // The name field takes the focus when the dialog gains it, so typing can start at once.
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(nameEntry_);
    }
    return QVDialog::HandleMessage(message);
  }
  if (type == PegSignalType(kIdProgDialogType, 13)) {
    // Without a list the item counts as 1, which is the normal type.
    const uint16_t item = typeCombo_ != nullptr ? typeCombo_->GetSelectedId() : 1;
    if (item == 2) {
      *typeOut_ = kProgTypeText;
      listKind_ = kProgListText;
    } else if (item == 3) {
      *typeOut_ = kProgTypeFunction;
      listKind_ = kProgListFunctions;
    } else {
      *typeOut_ = kProgTypeNormal;
      listKind_ = kProgListNormal;
    }
    RefillFiles();
    return 0;
  }
  if (type == PegSignalType(kIdProgDialogFolder, 13)) {
    CopyProgName(folderOut_, folderCombo_->GetSelectedName());
    // Must come before the refill, because the programs are counted in the current program folder.
    // It may also write "main" into folderOut_ when the chosen folder cannot be selected. The
    // folder is shared with the loader and is not set back on Cancel.
    SetCurrentProgFolder(folderOut_);
    RefillFiles();
    return 0;
  }
  if (type == PegSignalType(kIdProgDialogFile, 13)) {
    if (CountProgItems(listKind_) > 0) CopyProgName(nameOut_, fileCombo_->GetSelectedName());
    return 0;
  }
  if (type == PegSignalType(kIdProgDialogName, 13)) {
    // Enter in the name field confirms the dialog, as OK does.
    PressAcceptButton();
    return 0;
  }
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    if (!Accept()) {
      if (PegPresentationManager* manager = PegGetPresentationManager())
        manager->SetFocus(nameEntry_ != nullptr ? static_cast<PegThing*>(nameEntry_) : this);
      // The click is not passed on to QVDialog, so the dialog stays open for another try with the
      // focus back on the name field, if there is one.
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

// Runs the dialog to its end and answers its result. The caller must test that result before using
// the buffers, since they are filled before OK is pressed.
uint16_t RunProgInputDialog(const char* title, char* folderOut, char* nameOut, uint8_t* typeOut, uint32_t mode) {
  ModalRunner runner;
  runner.Attach(new ProgInputDialog(title, folderOut, nameOut, typeOut, mode));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}
