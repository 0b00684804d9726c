/*
 * Builds and runs the setup dialogs from the table kSetupFields, where each row names the command
 * of its dialog, its kind of control and where its value is stored. A dialog turns stored values
 * into list positions, lets the user change them and on OK copies the positions out; StoreChosen
 * turns them back into stored values after the dialog is gone. Both passes walk the table with the
 * same command filter, so the order of rows ties a position to its field. Nothing is stored on
 * Cancel.
 */
#include "system/setup/setup_dialogs.h"

#include <memory>

#include "algebra/matrix/financial/financial_format.h"
#include "framework/framework_services.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "storage/memory/calc_error_map.h"
#include "system/messages.h"
#include "system/setup/background_picture.h"
#include "system/setup/setup_table.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace shell {

namespace {

constexpr uint16_t kCmdDefaultSetup = 1907;
constexpr int16_t kSetupComboWidth = 150;
constexpr int16_t kSetupComboHeight = 120;
constexpr uint16_t kSetupComboStyle = 8;
constexpr uint8_t kSetupComboScroll = 2;  // the scroll bar only when the list needs it
// The number formats in the order shown: Normal 1 and 2, Fix 0-9, Sci 0-9.
constexpr uint16_t kFirstFormatMessage = 235;
constexpr int kFormatCount = 22;

const char* PromptOf(const SetupFieldSpec& f) { return MessageTextOr(f.prompt, f.prompt_text); }

// Covers the field's bits within its setup byte: width 2 and shift 4 give ((1 << 2) - 1) << 4 =
// 0x30. A width of 8 or more takes the whole byte.
uint8_t FieldMask(const SetupFieldSpec& f) {
  return static_cast<uint8_t>(f.width >= 8 ? 0xFF : ((1u << f.width) - 1u) << f.shift);
}

// The stored value of a row (its bits of the byte).
int StoredValue(const SetupFieldSpec& f, const FinancialFormat& finance) {
  // Finance, language and keyboard values come whole from their own stores; only setup bytes are
  // masked and shifted down. With mask 0x30 and shift 4, a byte of 0xE5 gives 2.
  switch (f.store) {
    case kSetupStoreFinance: return finance.Get(f.index);
    case kSetupStoreLanguage: return static_cast<int>(GetLanguageSetting());
    case kSetupStoreKeyboard: return static_cast<int>(GetSoftKeyboardLayout());
    default: break;
  }
  return (GetSetupFlag(f.index) & FieldMask(f)) >> f.shift;
}

// The Background row: "Off", then the picture items the user can choose.
std::vector<std::string> PictureEntries() {
  std::vector<std::string> texts{MessageTextOr(140, "Off")};
  for (const PictureItemName& picture : ListPictureItems()) texts.push_back(picture.folder + "\\" + picture.name);
  return texts;
}

// The shown picture's place among the entries, 0 ("Off") when none is shown.
int ShownPicturePosition() {
  PictureItemName shown;
  if (!BackgroundPictureShown() || !ReadBackgroundPicture(&shown)) return 0;
  const std::vector<PictureItemName> pictures = ListPictureItems();
  for (size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i].folder == shown.folder && pictures[i].name == shown.name) return static_cast<int>(i) + 1;
  // A picture that is still named but no longer among the items also shows as "Off".
  return 0;
}

// Entry 0 hides the picture; another names its picture in StupPict and
// shows it.
void StorePicturePosition(int position) {
  // The list is read again at store time and not kept from the dialog. A position beyond its end
  // is treated like "Off".
  const std::vector<PictureItemName> pictures = ListPictureItems();
  if (position <= 0 || static_cast<size_t>(position) > pictures.size()) {
    HideBackgroundPicture();
    return;
  }
  if (const int32_t code = ChooseBackgroundPicture(pictures[static_cast<size_t>(position) - 1]))
    ShowErrorBox(McsErrorToCalcError(code), 0);
}

// The position shown for a row: the number format's place in the list, the
// choice with the stored value (the first when none has it), or the check.
int ShownPosition(const SetupFieldSpec& f, const FinancialFormat& finance) {
  if (f.kind == kSetupFieldPicture) return ShownPicturePosition();
  if (f.kind == kSetupFieldFormat) {
    // The style index counts from 1 and the list from 0, so index 5 is shown at position 4. An
    // index outside 1 to 22 falls back to the first format.
    const int index = ComposeStyleIndex(GetSetupFlag(0), GetSetupFlag(1));
    return index >= 1 && index <= kFormatCount ? index - 1 : 0;
  }
  // Financial values are converted to the form the choice table uses before they are compared;
  // StoreChosen converts back with FromUiValue.
  const int stored = f.store == kSetupStoreFinance ? FinancialFormat::ToUiValue(f.index, StoredValue(f, finance))
                                                   : StoredValue(f, finance);
  for (int i = 0; i < f.choice_count; ++i)
    if (kSetupChoices[f.first_choice + i].value == stored) return i;
  return 0;
}

// Holds one control per matching table row and reports the chosen positions through a reference.
// The vector behind that reference must outlive the dialog.
class SetupDialog : public QVAutoFitDialog {
 public:
  // OK leaves the rows' chosen positions in chosen (the dialog is gone once
  // it has run).
  SetupDialog(uint16_t command, const char* title, std::vector<int>& chosen)
      : QVAutoFitDialog(QVDialogSize{1, 0}, title, 0), command_(command), chosen_(chosen) {
    FinancialFormat finance;
    ReadFinancialFormatItem(finance);
    uint16_t id = kSetupFieldFirstId;
    for (const SetupFieldSpec& f : kSetupFields) {
      // Ids are handed out only to matching rows, so they run without gaps from kSetupFieldFirstId
      // in table order.
      if (f.command != command) continue;
      rows_.push_back(Row{&f, AddControl(f, id++, ShownPosition(f, finance))});
    }
    // The size is fitted last, once all rows have been added.
    Positioning()->Fit();
  }

  uint16_t Command() const { return command_; }

  uint32_t ValidateAll() override {
    // A refusal by the base class is passed on and leaves the earlier positions as they were.
    // Clearing before filling keeps repeated validation from adding the rows twice.
    if (const uint32_t code = QVAutoFitDialog::ValidateAll()) return code;
    chosen_.clear();
    for (const Row& r : rows_) chosen_.push_back(PositionOf(r));
    return 0;
  }

  // Adds a prompt and value pair for each row without clearing the view first; DescribeSetupDialog
  // does that. A combo box without a field or text gives an empty value.
  void Describe(SetupDialogView& view) {
    for (const Row& r : rows_) {
      const int position = PositionOf(r);
      std::string value;
      if (r.spec->kind == kSetupFieldCheck) {
        value = MessageTextOr(position != 0 ? 141 : 140, position != 0 ? "On" : "Off");
      } else if (auto* combo = static_cast<PegComboBox*>(r.control);
                 combo->Field() != nullptr && combo->Field()->DataGet() != nullptr) {
        value = combo->Field()->DataGet();
      }
      view.fields.emplace_back(PromptOf(*r.spec), value);
    }
  }

 private:
  // Neither pointer is deleted by this class: spec points into kSetupFields, and control is the
  // widget that AddControl gave to the layout.
  struct Row {
    const SetupFieldSpec* spec;
    PegThing* control;
  };

  PegThing* AddControl(const SetupFieldSpec& f, uint16_t id, int position) {
    if (f.kind == kSetupFieldCheck) {
      auto* box = new PegCheckBox(0, 0, PromptOf(f), id, kButtonEnabled);
      box->SetChecked(position != 0);
      // The check box carries the prompt itself, so the row gets no separate label, unlike the
      // combo boxes below.
      Positioning()->AddRow(nullptr, box, kRowFixedControl);
      return box;
    }
    auto* combo = new QVAutoComboBox(kSetupComboWidth, kSetupComboHeight, id, kSetupComboStyle);
    std::vector<const char*> texts;
    // The texts vector holds bare pointers into these strings, so they must stay alive and
    // unchanged until FillFromTexts has run.
    const std::vector<std::string> pictures = f.kind == kSetupFieldPicture ? PictureEntries() : std::vector<std::string>{};
    if (f.kind == kSetupFieldPicture) {
      for (const std::string& text : pictures) texts.push_back(text.c_str());
    } else if (f.kind == kSetupFieldFormat) {
      for (int i = 0; i < kFormatCount; ++i) texts.push_back(MessageTextOr(kFirstFormatMessage + i));
    } else {
      for (int i = 0; i < f.choice_count; ++i) {
        const SetupChoice& choice = kSetupChoices[f.first_choice + i];
        texts.push_back(choice.text != nullptr ? choice.text : MessageTextOr(choice.message));
      }
    }
    // The list passed to FillFromTexts is ended by a null pointer, as it gets no count.
    texts.push_back(nullptr);
    combo->FillFromTexts(texts.data());
    combo->FitDropHeight(false);
    // A list longer than the screen (the 22 number formats) scrolls.
    combo->SetScrollMode(kSetupComboScroll);
    combo->SetSelectedIndex(static_cast<int16_t>(position));
    // The selected entry's text is copied into the field explicitly, so the closed combo box shows
    // the current choice. The cast yields null when nothing is selected or the entry is not a
    // text.
    if (auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected()); item != nullptr && combo->Field() != nullptr)
      combo->Field()->SetText(item->DataGet());
    Positioning()->AddRow(PromptOf(f), combo, 0);
    return combo;
  }

  static int PositionOf(const Row& r) {
    if (r.spec->kind == kSetupFieldCheck) return static_cast<PegCheckBox*>(r.control)->IsChecked() ? 1 : 0;
    // A negative index means no selection and counts as the first entry, so stored positions are
    // never negative.
    const int32_t index = static_cast<PegComboBox*>(r.control)->GetSelectedIndex();
    return index < 0 ? 0 : index;
  }

  uint16_t command_;
  std::vector<Row> rows_;
  std::vector<int>& chosen_;
};

// Stores the rows' chosen positions: the setup bytes through SetSetupFlag,
// the financial bytes in one store of "FinaForm".
void StoreChosen(uint16_t command, const std::vector<int>& chosen) {
  // Created at the first financial row, so a dialog without such rows never opens the financial
  // settings. All financial rows then share this one object.
  std::unique_ptr<FinancialFormatSettings> finance;
  size_t row = 0;
  for (const SetupFieldSpec& f : kSetupFields) {
    if (f.command != command) continue;
    if (row >= chosen.size()) break;
    // The row counter moves only for rows of this command, which pairs each position with the
    // field that produced it in the constructor.
    const int position = chosen[row++];
    if (f.kind == kSetupFieldFormat) {
      uint32_t kind = 0, digits = 1;
      // The position is turned back into an index counted from 1: position 4 asks for index 5. If
      // the mapping fails, both format bytes keep their values.
      if (MapStyleIndex(position + 1, &kind, &digits) == 0) {
        SetSetupFlag(0, static_cast<uint8_t>(kind));
        SetSetupFlag(1, static_cast<uint8_t>(digits));
      }
      continue;
    }
    if (f.kind == kSetupFieldPicture) {
      StorePicturePosition(position);
      continue;
    }
    // The position is used as an offset without a range check, so it must be below the field's
    // choice_count.
    const int value = kSetupChoices[f.first_choice + position].value;
    if (f.store == kSetupStoreLanguage) {
      SetLanguageSetting(static_cast<uint32_t>(value));
      continue;
    }
    if (f.store == kSetupStoreKeyboard) {
      SetSoftKeyboardLayout(static_cast<uint32_t>(value));
      continue;
    }
    if (f.store == kSetupStoreFinance) {
      if (!finance) finance = std::make_unique<FinancialFormatSettings>();
      finance->Set(f.index, static_cast<uint8_t>(FinancialFormat::FromUiValue(f.index, value)));
      continue;
    }
    const uint8_t mask = FieldMask(f);
    const uint8_t old = GetSetupFlag(f.index);
    // Only the field's own bits change, because other rows may share the byte. With old 0xD5, mask
    // 0x30, shift 4 and value 2, the kept bits are 0xC5 and the result is 0xE5.
    SetSetupFlag(f.index, static_cast<uint8_t>((old & ~mask) | ((value << f.shift) & mask)));
  }
  // The record is stored when the settings object goes.
}

}  // namespace

// Gives the title's message id, and 0 for a command that has no dialog here. RunSetupDialog uses
// that 0 to refuse unknown commands.
uint32_t SetupDialogTitle(uint16_t command) {
  switch (command) {
    case 1910: return 221;   // Graph Format
    case 1911: return 220;   // Basic Format
    case 1950: return 1568;  // Financial Format
    case 1952: return 1631;  // Advanced Format
    case 1953: return 1679;  // Geometry Format
    case 3104: return 983;   // Language (the System application)
    case 3105: return 984;   // Keyboard (the System application)
    default: return 0;
  }
}

uint16_t ConfirmDefaultSetup() {
  const uint32_t answer = ShowMessageBox(MessageTextOr(223, "Default Setup"), MessageTextOr(300, "Reset Setup Data?"),
                                         kBoxStyleQuestion);
  // Any answer other than OK or Yes counts as Cancel, and the settings are reset only after this
  // test.
  if (!AnswerConfirms(answer)) return kButtonCancel;
  ResetSetupDefaults();
  return kButtonOk;
}

uint16_t RunSetupDialog(uint16_t command) {
  if (command == kCmdDefaultSetup) return ConfirmDefaultSetup();
  const uint32_t title = SetupDialogTitle(command);
  if (title == 0) return kButtonCancel;
  // Declared before the runner so that it outlives the dialog that writes to it.
  std::vector<int> chosen;
  ModalRunner runner;
  runner.Attach(new SetupDialog(command, MessageTextOr(static_cast<int32_t>(title)), chosen));
  const uint16_t result = runner.Run();
  runner.Dispose();
  // An empty vector means that no positions were delivered, so it is answered as Cancel and
  // nothing is stored.
  if (result != kButtonOk || chosen.empty()) return kButtonCancel;
  StoreChosen(command, chosen);
  return kButtonOk;
}

bool DescribeSetupDialog(PegThing* window, SetupDialogView& view) {
  // The cast also recognizes a null pointer or a different window; both answer false and leave the
  // view unchanged.
  auto* dialog = dynamic_cast<SetupDialog*>(window);
  if (dialog == nullptr) return false;
  view.title = MessageTextOr(static_cast<int32_t>(SetupDialogTitle(dialog->Command())));
  view.fields.clear();
  dialog->Describe(view);
  return true;
}

}  // namespace shell
