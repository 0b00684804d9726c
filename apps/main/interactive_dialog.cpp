#include "apps/main/interactive_dialog.h"

#include <string>
#include <vector>

#include "apps/main/generated/interactive_tables.h"
#include "apps/main/verify_input_popup.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace {

constexpr int32_t kOkTextId = 93;
constexpr int32_t kCancelTextId = 94;
constexpr int kRowPitch = 29;
constexpr int16_t kLandscapeBottom = 175;
constexpr uint8_t kSignalUp = 11;
constexpr uint8_t kSignalDown = 12;
constexpr uint8_t kSignalExe = 13;

// The field area: a scrolling window whose fields' Up, Down and EXE signals
// go on to the dialog, which moves the focus among them. A press on it
// beside the fields (a prompt, a heading, between the rows) keeps the keys
// in the field that has them: given the focus, the area would hand it to
// its first child that takes it (the first field, or a help line).
class InteractiveFieldArea : public PegWindow {
 public:
  explicit InteractiveFieldArea(const PegRect& rect) : PegWindow(rect, 1) { AddStatus(kStatusPressKeepsFocus); }
  int32_t HandleMessage(const PegMessage& message) override {
    // A closing button's signal that reaches the area (from a field that
    // passed it on) closes the dialog, not the area.
    const bool fromField = message.source != nullptr && message.source->type_code == kTypeString;
    if (parent != nullptr && message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand &&
        (fromField || IsClosingButtonSignal(message.type)))
      return parent->HandleMessage(message);
    // The popups' radio buttons (ids from 3000, past the command range)
    // report the form they turn on to the dialog too.
    if (parent != nullptr && message.type >= kMsgFirstSignal && message.source != nullptr &&
        message.source->type_code == kTypeRadioButton)
      return parent->HandleMessage(message);
    return PegWindow::HandleMessage(message);
  }
};

}  // namespace

int16_t InteractiveDialogHeight(uint16_t commandId) {
  for (const InteractiveActionRow& row : kInteractiveActions)
    if (commandId >= row.first && commandId <= row.last && row.action != kInteractiveWrap) return row.height;
  return 283;
}

RUNCASIntractive::RUNCASIntractive(uint16_t command, const char* title, char* selection)
    : QVDialog(nullptr, nullptr, 4, 0), commandId(command) {
  AddChild(new PegTitle(title != nullptr ? title : "", 0x880), false);
  PegRect rect = PegRect::Make(3, 0, 316, InteractiveDialogHeight(command));
  // The kit's landscape placement first, then the landscape height.
  rect.PlaceForOrientation(true);
  if (platform::IsLandscapeScreen()) {
    if (rect.bottom > kLandscapeBottom) rect.bottom = kLandscapeBottom;
  } else {
    const PegPoint d = InteractiveDialogOffset();
    rect.Shift(d.x, d.y);
  }
  SaveKeyboardState();
  Resize(rect);
  UpdateClientRect();
  fieldArea = new InteractiveFieldArea(PegRect::Make(client.left + 5, client.top + 5, client.right - 5,
                                                     client.bottom - 42));
  AddChild(fieldArea, false);
  fieldArea->SetScrollMode(kScrollVAuto);
  nextX = I16(fieldArea->client.left + 6);
  nextY = I16(fieldArea->client.top + 6);
  BuildGenericRows(selection);
  auto button = [this](int left, int32_t text, uint16_t id) {
    auto* b = new PegTextButton(PegRect::Make(left, client.bottom - 40, left + 97, client.bottom - 6),
                                shell::MessageTextOr(text, ""), id, 0x8080, 0xFFFF);
    b->RemoveStatus(kStatusAcceptsFocus);
    AddChild(b, false);
    return b;
  };
  okButton = button(client.left + 5, kOkTextId, kButtonOk);
  cancelButton = button(client.right - 100, kCancelTextId, kButtonCancel);
}

// The fields, prompts and buttons are children of the dialog or of its field
// area and die with them.
RUNCASIntractive::~RUNCASIntractive() = default;

void RUNCASIntractive::BuildGenericRows(char* selection) {
  const std::string selected = selection != nullptr ? selection : "";
  std::vector<const InteractiveFieldRow*> rows;
  for (const InteractiveFieldRow& row : kInteractiveFieldRows)
    if (row.command == commandId) rows.push_back(&row);
  // Rows run from the top in argument order; the kit puts each new child at
  // the head of the list, so they are added last row first and the list
  // holds the fields in argument order.
  const int16_t top = nextY;
  for (size_t i = rows.size(); i-- > 0;) {
    const InteractiveFieldRow& row = *rows[i];
    nextY = I16(top + kRowPitch * static_cast<int>(i));
    if (row.field == kInteractiveHeadingRow) {
      AddHeading(row.prompt);
      continue;
    }
    PegString* field = AddRow(row.field, row.prompt, row.takesSelection ? selected.c_str() : row.defaultText);
    if (row.field == kInteractiveFirstField) {
      firstField = field;
    } else if (row.field == kInteractiveField800) {
      field800 = field;
    } else {
      fields801to807[row.field - 801] = field;
      if (row.field - 800 > extraFieldCount) extraFieldCount = static_cast<int8_t>(row.field - 800);
    }
  }
  nextY = I16(top + kRowPitch * static_cast<int>(rows.size()));
}

PegString* RUNCASIntractive::NewField(uint16_t fieldId, int16_t top, int16_t leftInset, int16_t rightInset,
                                      const char* text) {
  PegThing* area = fieldArea;
  auto* field = new PegString(
      PegRect::Make(area->client.left + leftInset, top, area->client.left + rightInset, top + 25),
                              text, fieldId, 0x102, kInteractiveFieldLimit);
  field->signal_mask |= (1u << kSignalUp) | (1u << kSignalDown) | (1u << kSignalExe);
  return field;
}

PegPrompt* RUNCASIntractive::NewPrompt(int32_t promptId, int16_t top) {
  return new PegPrompt(nextX, I16(top + 4), shell::MessageTextOr(promptId, ""), 0, 0x41, nullptr);
}

PegString* RUNCASIntractive::AddRow(uint16_t fieldId, int32_t promptId, const char* text) {
  PegString* field = NewField(fieldId, nextY, 134, 280, text);
  fieldArea->AddChild(field, true);
  PegPrompt* prompt = NewPrompt(promptId, nextY);
  fieldArea->AddChild(prompt, true);
  lastPrompt = prompt;
  return field;
}

void RUNCASIntractive::AddHeading(int32_t promptId) { fieldArea->AddChild(NewPrompt(promptId, nextY), true); }

PegString* RUNCASIntractive::FieldById(uint16_t id) const {
  if (id == kInteractiveFirstField) return firstField;
  if (id == kInteractiveField800) return field800;
  if (id >= 801 && id <= 807) return fields801to807[id - 801];
  return nullptr;
}

uint16_t InteractiveRingTarget(uint16_t field, uint8_t signal, int n, bool has800) {
  constexpr uint16_t kFirst = kInteractiveFirstField;
  // Past the last field Down wraps to 810 and EXE leaves the fields.
  const uint16_t past = signal == kSignalExe ? kInteractiveRingDialog : kFirst;
  if (field == kFirst) {
    if (signal == kSignalUp) return n >= 1 && n <= 7 ? static_cast<uint16_t>(800 + n) : kInteractiveRingStay;
    return has800 ? 800 : past;
  }
  if (field == 800) {
    if (signal == kSignalUp) return kFirst;
    return n >= 1 ? 801 : past;
  }
  const int k = field - 800;
  if (signal == kSignalUp) return k == 1 && !has800 ? kFirst : static_cast<uint16_t>(field - 1);
  return k < 7 && n >= k + 1 ? static_cast<uint16_t>(field + 1) : past;
}

int32_t RUNCASIntractive::HandleMessage(const PegMessage& message) {
  if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand) {
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    const auto signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    if ((signal == kSignalUp || signal == kSignalDown || signal == kSignalExe) &&
        (id == kInteractiveFirstField || (id >= 800 && id <= 807))) {
      const uint16_t to = InteractiveRingTarget(id, signal, extraFieldCount, field800 != nullptr);
      if (to == kInteractiveRingDialog) {
        // The dialog itself holds the focus: the next Enter is its OK.
        FocusItself();
        return QVDialog::HandleMessage(message);
      }
      PegThing* target = FieldById(to);
      PegPresentationManager* manager = PegGetPresentationManager();
      if (target != nullptr && manager != nullptr) {
        manager->SetFocus(target);
        // A field below or above the area's shown part is scrolled into
        // sight, so that what is typed next lands where it is seen.
        if (target->parent == fieldArea) fieldArea->ScrollIntoView(target->outer);
      }
    }
  }
  return QVDialog::HandleMessage(message);
}

namespace {

// The dialog's text fields in the order MakeArgumentText reads them: the
// dialog's own children from the head, continuing into the field area's
// children on reaching it and never coming back.
std::vector<const char*> FieldTexts(PegThing* dialog, PegThing* area) {
  std::vector<const char*> texts;
  for (PegThing* c = dialog->first_child; c != nullptr; c = c->next) {
    if (c == area) {
      for (PegThing* f = area->first_child; f != nullptr; f = f->next)
        if (f->type_code == kTypeString) texts.push_back(static_cast<PegString*>(f)->DataGet());
      break;
    }
    if (c->type_code == kTypeString) texts.push_back(static_cast<PegString*>(c)->DataGet());
  }
  return texts;
}

}  // namespace

std::string InteractiveArgumentText(const std::vector<const char*>& texts, const char* separator) {
  std::string out;
  bool first = true;
  for (const char* t : texts) {
    if (t != nullptr && *t != 0) {
      if (!first) out += separator == nullptr ? std::string(",") : std::string(" ") + separator + " ";
      out += t;
      first = false;
    } else if (first) {
      out += "ans";
      first = false;
    }
  }
  if (separator == nullptr) out += ")";
  return out;
}

std::string InteractiveDefineText(const std::vector<const char*>& texts, const char* prefix) {
  std::string out = std::string(prefix != nullptr ? prefix : "") + " ";
  int k = 0;
  for (const char* t : texts) {
    if (t != nullptr && *t != 0) {
      out += t;
      if (k == 0) {
        out += "(";
      } else if (k == 1) {
        out += ")=";
      }
      if (k < 2) ++k;
    } else if (k == 2) {
      out += "ans";
    }
  }
  return out;
}

void RUNCASIntractive::MakeArgumentText(QVString& out, MathWindowQV*, const char* separator) {
  out = QVString(InteractiveArgumentText(FieldTexts(this, fieldArea), separator).c_str());
}

void RUNCASIntractive::MakeDefineText(QVString& out, MathWindowQV*, const char* prefix) {
  out = QVString(InteractiveDefineText(FieldTexts(this, fieldArea), prefix).c_str());
}
