/*
 * Runs a modal dialog that edits the text of one key at a time, reaching the assignments through
 * the installed service table. The dialog never stores anything itself: when its fields validate,
 * it copies the key and the text into a ShiftKeyChoice owned by RunShiftKeyAssignDialog, which
 * stores them after OK and then reloads the translator. ShowKey keeps the key list, its field and
 * the text in step. The describe function reads the same controls for a window that is already
 * open.
 */
#include "system/application/shift_key_assign_dialog.h"

#include <vector>

#include "framework/framework_services.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"
#include "system/setup/setup_dialogs.h"

namespace shell {

namespace {

// Not owned: the table must stay valid while a dialog is open. The dialog uses it without a null
// check, so RunShiftKeyAssignDialog refuses to start when none is installed.
const ShiftKeyServices* g_shiftKeys = nullptr;

// The controls' ids keep their signals below the command messages: the
// positioning window reads a field's Up, Down and EXE signals only there, so
// a field of a higher id would keep every Enter and never move the focus on.
constexpr uint16_t kKeyComboId = 960;
constexpr uint16_t kAssignmentId = 961;
constexpr uint16_t kReadyMadeId = 962;
// Each id has 16 signals, so testing signal 15 of the highest id covers the two lower ids as well.
static_assert(PegSignalType(kReadyMadeId, 15) < kMsgFirstCommand);
// The ready-made assignments under the text field: the four edit commands by
// the names the key translator shows them with, and the empty text.
constexpr const char* kReadyMadeTexts[] = {"Copy", "Cut", "Paste", "Undo", ""};
constexpr int kReadyMadeCount = 5;
constexpr int16_t kKeyComboWidth = 150;
constexpr int16_t kKeyComboHeight = 120;
constexpr int16_t kAssignmentWidth = 150;
constexpr uint16_t kComboSelectionSignal = 13;

struct ShiftKeyChoice {
  int key = 0;
  std::string text;
};

class ShiftKeyAssignDialog : public QVAutoFitDialog {
 public:
  explicit ShiftKeyAssignDialog(ShiftKeyChoice& chosen)
      : QVAutoFitDialog(QVDialogSize{1, 0}, MessageTextOr(2118, "Shift Key Assign"), 0), chosen_(chosen) {
    keys_ = new QVAutoComboBox(kKeyComboWidth, kKeyComboHeight, kKeyComboId, 8);
    // The names are complete before their pointers are collected, because a growing vector moves
    // its strings. They stay in a member since ShowKey and Describe index them by key.
    for (int i = 0; i < kShiftKeyAssignCount; ++i) names_.push_back(ShiftKeyName(g_shiftKeys->keyCode(i)));
    std::vector<const char*> texts;
    for (const std::string& name : names_) texts.push_back(name.c_str());
    texts.push_back(nullptr);
    keys_->FillFromTexts(texts.data());
    keys_->FitDropHeight(false);
    Positioning()->AddRow(MessageTextOr(2120, "Key"), keys_, 0);
    assignment_ = new QVValidateString(kAssignmentWidth, "", kAssignmentId);
    // The empty text clears the key's assignment.
    assignment_->SetEmptyAllowed(true);
    Positioning()->AddRow(MessageTextOr(2123, "Assign key to:"), assignment_, 0);
    readyMade_ = new QVAutoComboBox(kKeyComboWidth, kKeyComboHeight, kReadyMadeId, 8);
    // Leaves out the empty last text, whose row reads "Clear Assignment" instead. Row 4 therefore
    // still maps to "" when it is chosen.
    std::vector<const char*> choices(kReadyMadeTexts, kReadyMadeTexts + kReadyMadeCount - 1);
    choices.push_back(MessageTextOr(2121, "Clear Assignment"));
    choices.push_back(nullptr);
    readyMade_->FillFromTexts(choices.data());
    readyMade_->FitDropHeight(false);
    Positioning()->AddRow(nullptr, readyMade_, 0);
    Positioning()->Fit();
    ShowKey(0);
  }

  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == PegSignalType(kKeyComboId, kComboSelectionSignal)) {
      // Loads the stored text of the new key over the field, so text typed for the previous key is
      // lost unless OK came first.
      ShowKey(keys_->GetSelectedIndex());
      return 0;
    }
    if (message.type == PegSignalType(kReadyMadeId, kComboSelectionSignal)) {
      const int32_t choice = readyMade_->GetSelectedIndex();
      if (choice >= 0 && choice < kReadyMadeCount) {
        assignment_->SetText(kReadyMadeTexts[choice]);
        Invalidate();
      }
      return 0;
    }
    return QVAutoFitDialog::HandleMessage(message);
  }

  // A code from the base class returns first and leaves chosen_ untouched. chosen_ refers to the
  // caller's variable, so the result survives the disposal of the dialog.
  uint32_t ValidateAll() override {
    if (const uint32_t code = QVAutoFitDialog::ValidateAll()) return code;
    chosen_.key = keys_->GetSelectedIndex();
    chosen_.text = assignment_->DataGet() != nullptr ? assignment_->DataGet() : "";
    return 0;
  }

  // The dump's lines: the chosen key and its text.
  void Describe(SetupDialogView& view) {
    view.title = MessageTextOr(2118, "Shift Key Assign");
    const int key = keys_->GetSelectedIndex();
    view.fields.emplace_back(MessageTextOr(2120, "Key"), key >= 0 ? names_[static_cast<size_t>(key)] : "");
    view.fields.emplace_back(MessageTextOr(2123, "Assign key to:"),
                             assignment_->DataGet() != nullptr ? assignment_->DataGet() : "");
  }

 private:
  void ShowKey(int32_t key) {
    // No selection (-1) and indexes past the table fall back to the first key.
    if (key < 0 || key >= kShiftKeyAssignCount) key = 0;
    keys_->SetSelectedIndex(static_cast<int16_t>(key));
    if (keys_->Field() != nullptr) keys_->Field()->SetText(names_[static_cast<size_t>(key)].c_str());
    assignment_->SetText(g_shiftKeys->shownAssignment(key).c_str());
    Invalidate();
  }

  ShiftKeyChoice& chosen_;
  QVAutoComboBox* keys_ = nullptr;
  QVValidateString* assignment_ = nullptr;
  QVAutoComboBox* readyMade_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace

void SetShiftKeyServices(const ShiftKeyServices* services) { g_shiftKeys = services; }

std::string ShiftKeyName(uint16_t code) {
  if (code == 13) return "EXE";
  std::string name;
  // Codes above 0xFF are two-byte characters, high byte first: 0x1234 gives the bytes 0x12 and
  // 0x34.
  if (code > 0xFF) name += static_cast<char>(code >> 8);
  name += static_cast<char>(code & 0xFF);
  return name;
}

uint16_t RunShiftKeyAssignDialog() {
  if (g_shiftKeys == nullptr) return kButtonCancel;
  g_shiftKeys->switchOn(true);
  ShiftKeyChoice chosen;
  // Replaces the default 0, which is a real key, so a dialog that ends without filling in the
  // choice stores nothing.
  chosen.key = -1;
  ModalRunner runner;
  runner.Attach(new ShiftKeyAssignDialog(chosen));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result != kButtonOk || chosen.key < 0 || chosen.key >= kShiftKeyAssignCount) return kButtonCancel;
  // The store must come before the reload, which reads the stored assignments.
  g_shiftKeys->storeAssignment(chosen.key, chosen.text.c_str());
  g_shiftKeys->reload();
  return kButtonOk;
}

bool DescribeShiftKeyAssignDialog(PegThing* window, SetupDialogView& view) {
  // The cast also gives null for a null window, so both that and another kind of window return
  // false before the view is changed.
  auto* dialog = dynamic_cast<ShiftKeyAssignDialog*>(window);
  if (dialog == nullptr) return false;
  view.fields.clear();
  dialog->Describe(view);
  return true;
}

}  // namespace shell
