/*
 * Builds a dialog from one table of argument texts, asked for by command id and argument number,
 * and adds the tail box that one command needs. The constructor makes rows until the table answers
 * null and stores the fields in the base's members, from which the base joins the argument text.
 * When the focus moves to a field, HandleMessage turns that field's id back into the argument
 * number and ShowHelp puts the matching text into the help line. FinishArguments works on the
 * joined text, so MakeArgumentText has to run first.
 */
#include "apps/main/interactive_distribution_popup.h"

#include <vector>

#include "guikit/core/peg_rect.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "statistics/commands/wizard_argument_text.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kNormPdfItem = 637;
constexpr uint16_t kNormCdfItem = 638;
constexpr uint16_t kInvNormCdfItem = 639;
constexpr uint16_t kTailBoxId = 820;
constexpr int kDistributionRowPitch = 31;
constexpr int kMostDistributionFields = 5;
constexpr uint16_t kDistributionLabelStyle = 0x4021;
constexpr uint16_t kTailItemStyle = 0xA041;
constexpr uint16_t kHelpLimit = 1000;
// The tail items as made; each goes to the head, so the box shows Left,
// Center, Right.
constexpr struct {
  int32_t message;
  uint16_t id;
} kTailItems[] = {{1450, 2}, {840, 1}, {1995, 3}};

// The tail box opens with no tail chosen (the kit's box would take its
// first item when shown).
class TailComboBox : public PegComboBox {
 public:
  using PegComboBox::PegComboBox;
  int32_t HandleMessage(const PegMessage& message) override {
    // A show that finds an item already selected goes straight to the base, so a choice survives a
    // later show. The clearing has to follow the base's handling, which would otherwise leave the
    // first item selected.
    if (message.type != kMsgShow || GetSelected() != nullptr) return PegComboBox::HandleMessage(message);
    const int32_t result = PegComboBox::HandleMessage(message);
    SetSelected(nullptr);
    if (Field() != nullptr) Field()->SetText("");
    return result;
  }
};

// Field 0 is 810, field 1 is 800 and field 4 is 803. HandleMessage holds the reverse of this
// mapping, so the two must change together.
uint16_t DistributionFieldId(int k) {
  return k == 0 ? kInteractiveFirstField : static_cast<uint16_t>(kInteractiveField800 + k - 1);
}

}  // namespace

std::string DistributionDefaultText(const char* selection, uint16_t id, int fieldIndex) {
  if (fieldIndex == 0) return selection != nullptr ? selection : "";
  // The pair 1 and 0 sits at indexes 1 and 2 for these two commands and one place later for
  // kNormCdfItem. The tail of kInvNormCdfItem is not a field and does not count in fieldIndex.
  if (id == kNormPdfItem || id == kInvNormCdfItem) return fieldIndex == 1 ? "1" : fieldIndex == 2 ? "0" : "";
  if (id == kNormCdfItem) return fieldIndex == 2 ? "1" : fieldIndex == 3 ? "0" : "";
  return "";
}

std::string DistributionTailArguments(const std::string& arguments, int position) {
  static constexpr char kTails[] = "LCR";
  if (position < 0 || position > 2) return "";
  // Position 1 with the arguments 0.5,1,0) gives "C",0.5,1,0) with the quotes as part of the text.
  return std::string("\"") + kTails[position] + "\"," + arguments;
}

RUNCASInteractiveDistributionPopup::RUNCASInteractiveDistributionPopup(const char* title, char* selection,
                                                                       uint16_t id)
    : RUNCASIntractive(0, title, selection), distributionId(id) {
  const std::string selected = selection != nullptr ? selection : "";
  const int16_t left = fieldArea->client.left;
  int row = 0;
  auto rowTop = [this, &row] { return I16(fieldArea->client.top + 6 + kDistributionRowPitch * row); };
  auto label = [this, left](int16_t top, int16_t right, const char* text) {
    fieldArea->AddChild(new PegPrompt(PegRect::Make(left, top, left + right, top + 25), text, 0,
                                      kDistributionLabelStyle, PegPromptLook::Shadowed()),
                        false);
  };
  if (id == kInvNormCdfItem) {
    // The tail is argument 0 in the table, so the fields begin at argument 1; label and help
    // lookups both add this offset.
    argumentOffset = 1;
    const int16_t top = rowTop();
    tailBox = new TailComboBox(PegRect::Make(left + 154, top, left + 275, top + 116), kTailBoxId, 2);
    tailBox->SetScrollMode(kScrollVAuto);
    for (const auto& item : kTailItems)
      tailBox->AddChild(
          new PegComboBoxItemPrompt(0, 0, shell::MessageTextOr(item.message, ""), item.id, kTailItemStyle, nullptr),
          false);
    fieldArea->AddChild(tailBox, false);
    const char* tailLabel = StatWizardArgumentText(id, 0, false);
    label(top, 148, tailLabel != nullptr ? tailLabel : "");
    ++row;
  }
  std::vector<PegString*> fields;
  for (int k = 0; k < kMostDistributionFields; ++k) {
    const char* text = StatWizardArgumentText(id, static_cast<int>(argumentOffset) + k, false);
    if (text == nullptr) break;
    // Ends as the number of fields from 801 on: four fields stop at k = 3 and leave 2. A single
    // field leaves -1, which is raised to 0 after the loop.
    extraFieldCount = static_cast<int8_t>(k - 1);
    const int16_t top = rowTop();
    const uint16_t fieldId = DistributionFieldId(k);
    PegString* field = NewField(fieldId, top, 154, 275, DistributionDefaultText(selected.c_str(), id, k).c_str());
    fields.push_back(field);
    if (k == 0) {
      firstField = field;
    } else if (k == 1) {
      field800 = field;
    } else {
      fields801to807[k - 2] = field;
    }
    label(top, 149, text);
    ++row;
  }
  // Each added field goes to the head, so adding them backwards leaves 810 in front.
  for (size_t i = fields.size(); i-- > 0;) fieldArea->AddChild(fields[i], false);
  if (extraFieldCount < 0) extraFieldCount = 0;
  const int16_t top = rowTop();
  helpBox = new PegTextBox(PegRect::Make(left + 6, top, left + 275, top + 60), 0, 0x8401, "", kHelpLimit);
  // The help line tells of the focused field and takes no keys: a tap on it
  // leaves the keys in that field.
  helpBox->RemoveStatus(kStatusAcceptsFocus);
  fieldArea->AddChild(helpBox, false);
  ShowHelp(0);
  if (firstField != nullptr) SetFocusTarget(firstField);
}

void RUNCASInteractiveDistributionPopup::ShowHelp(int argument) {
  const char* help = StatWizardArgumentText(static_cast<uint16_t>(distributionId), argument, true);
  helpBox->SetText(help != nullptr ? help : "");
}

int32_t RUNCASInteractiveDistributionPopup::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgMayGainFocus) return RUNCASIntractive::HandleMessage(message);
  // The base dialog's handler is passed over for this message; the window's own handling runs
  // first and its result is returned whatever the help line does.
  const int32_t result = PegWindow::HandleMessage(message);
  const PegThing* subject = message.target;
  if (subject == nullptr || subject == this) return result;
  int argument = -1;
  if (subject->id == kTailBoxId && subject == tailBox) {
    argument = 0;
  } else if (subject->id == kInteractiveFirstField) {
    argument = static_cast<int>(argumentOffset);
  } else if (subject->id >= kInteractiveField800 && subject->id <= 807) {
    // With an offset of 1, field 801 is argument 1 + 1 + 1 = 3.
    argument = static_cast<int>(argumentOffset) + (subject->id - kInteractiveField800) + 1;
  }
  if (argument >= 0) {
    ShowHelp(argument);
    helpBox->Invalidate();
    helpBox->Draw();
    fieldArea->SetScrollMode(kScrollVAuto);
  }
  return result;
}

QVString RUNCASInteractiveDistributionPopup::FinishArguments(const QVString& arguments) const {
  const int position = tailBox != nullptr ? static_cast<int>(tailBox->GetSelectedIndex()) : -1;
  return QVString(DistributionTailArguments(arguments.Text(), position).c_str());
}
