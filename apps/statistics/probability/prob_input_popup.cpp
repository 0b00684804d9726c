/*
 * Builds both layouts at once, attaches the one that fits the kind and swaps them when a radio
 * button is pressed. HandleMessage keeps kind_, the picture, the Yes/No boxes and the focus in
 * step with what the user does. RunProbabilityInputPopup opens the dialog modally and, after OK,
 * calls ReadFields before it copies the kind and counts out and deletes the dialog.
 * RunProbabilitySetup is the way in for callers and lets an installed runner answer instead.
 */
#include "apps/statistics/probability/prob_input_popup.h"

#include <tuple>
#include <vector>

#include "apps/statistics/probability/prob_artwork.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "statistics/app/parse_integer.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kOptionStyle = 0x8041;
constexpr uint16_t kFieldStyle = 0x102;
constexpr uint16_t kPromptStyle = 0x41;
constexpr uint32_t kWrongArgumentType = 43;

// Centres a layout 320 wide: a display 400 wide gives (400 - 320) / 2 = 40. In height the same is
// done for 528, except on a landscape screen, where the layout starts at 0.
int16_t OriginX() { return static_cast<int16_t>((platform::LcdWidth() - 320) / 2); }
int16_t OriginY() {
  return platform::IsLandscapeScreen() ? 0 : static_cast<int16_t>((platform::LcdHeight() - 528) / 2);
}

PegPrompt* Prompt(int x, int y, const char* text, uint16_t style = kPromptStyle) {
  return new PegPrompt(static_cast<int16_t>(x), static_cast<int16_t>(y), text, 0, style, nullptr);
}

PegString* Field(int left, int top, int right, int bottom, const std::string& text, uint16_t id, uint16_t length) {
  auto* field = new PegString(PegRect::Make(left, top, right, bottom), text.c_str(), id, kFieldStyle, length);
  // Bits 11 to 13 match the signal numbers HandleMessage passes to MoveFocusFrom; without them the
  // fields would not report the keys that move the focus.
  field->signal_mask = static_cast<uint16_t>(field->signal_mask | (1u << 11) | (1u << 12) | (1u << 13));
  return field;
}

}  // namespace

ProbabilityInputPopup::ProbabilityInputPopup(uint8_t kind, const std::string& trials, const std::string& faces,
                                             const uint32_t counts[6])
    : QVDialog(QVDialogSize{1, 0}, shell::MessageTextOr(1547), nullptr, 0x21, 0), kind_(kind) {
  const int cx = OriginX(), cy = OriginY();
  // The counts are kept even for a dice kind, so they are handed back unchanged if the container
  // layout is never read.
  for (int c = 0; c < 6; ++c) counts_[c] = counts[c];
  picture_ = ProbPictureOfKind(kind);
  const int32_t radioTexts[4] = {1550, 1551, 1552, 1553};
  for (int i = 0; i < 4; ++i) {
    auto* radio = new PegRadioButton(static_cast<int16_t>(cx + 178), static_cast<int16_t>(cy + 37 + 24 * i),
                                     shell::MessageTextOr(radioTexts[i]), static_cast<uint16_t>(kProbRadioOneDie + i), kOptionStyle);
    radio->AddStatus(0x1000);
    AddChild(radio, false);
  }
  // Kinds 0 to 2 have their own buttons, 800 to 802. Kinds 3 and 4 share 803, because the Yes/No
  // boxes tell them apart.
  const uint16_t chosen = static_cast<uint16_t>(kind <= 2 ? kProbRadioOneDie + kind : kProbRadioContainer);
  if (auto* radio = dynamic_cast<PegRadioButton*>(FindChildById(chosen, false))) radio->SetSelected(true);

  diceTrialsPrompt_ = Prompt(cx + 55, cy + 162, shell::MessageTextOr(1554));
  diceTrials_ = Field(cx + 176, cy + 157, cx + 227, cy + 180, trials, kProbDiceTrialsId, 4);
  diceFacesPrompt_ = Prompt(cx + 55, cy + 188, shell::MessageTextOr(1555));
  diceFaces_ = Field(cx + 176, cy + 183, cx + 227, cy + 206, faces, kProbTrialsId, 4);

  const char* names[6] = {"A", "B", "C", "D", "E", "F"};
  // Three columns 85 apart in two rows: E, with c = 4, gets column 1 of the second row, so x is cx
  // + 118 and y is cy + 188.
  for (int c = 0; c < 6; ++c) {
    const int x = cx + 33 + 85 * (c % 3);
    const int y = cy + (c < 3 ? 162 : 188);
    countPrompts_[c] = Prompt(x, y + 4, names[c]);
    countFields_[c] = Field(x + 13, y, x + 13 + 50, y + 23, std::to_string(counts[c]),
                            static_cast<uint16_t>(kProbFirstCountId + c), 2);
  }
  containerTrials_ = Field(cx + 216, cy + 214, cx + 267, cy + 237, trials, kProbTrialsId, 4);
  containerTrialsPrompt_ = Prompt(cx + 96, cy + 218, shell::MessageTextOr(2205), 0x21);
  replacePrompt_ = Prompt(cx + 45, cy + 139, shell::MessageTextOr(1556));
  yes_ = new PegCheckBox(static_cast<int16_t>(cx + 135), static_cast<int16_t>(cy + 133), shell::MessageTextOr(1557), kProbReplaceYesId,
                         kOptionStyle);
  no_ = new PegCheckBox(static_cast<int16_t>(cx + 219), static_cast<int16_t>(cy + 133), shell::MessageTextOr(1558), kProbReplaceNoId,
                        kOptionStyle);

  // kind_ is already set in the initialiser list, so ShowsContainer can choose the layout here.
  if (ShowsContainer()) {
    AttachContainer();
    SetReplace(kind == 3);
  } else {
    AttachDice();
  }
  const PegRect& c = client;
  for (const auto& [message, id, left] : {std::tuple<int32_t, uint16_t, int>{93, 1002, c.left + 5},
                                          std::tuple<int32_t, uint16_t, int>{94, 1003, c.right - 100}}) {
    auto* button = new PegTextButton(PegRect::Make(left, c.bottom - 40, left + 97, c.bottom - 6), shell::MessageTextOr(message), id,
                                     0x8080, 0xFFFF);
    button->RemoveStatus(0x40);
    AddChild(button, false);
  }
}

ProbabilityInputPopup::~ProbabilityInputPopup() {
  // The layout children are the dialog's whether shown or not.
  std::vector<PegThing*> owned = {diceTrials_, diceFaces_, diceTrialsPrompt_, diceFacesPrompt_, containerTrials_,
                                  containerTrialsPrompt_, replacePrompt_, yes_, no_};
  for (int c = 0; c < 6; ++c) {
    owned.push_back(countFields_[c]);
    owned.push_back(countPrompts_[c]);
  }
  // Each part is unlinked before it is deleted, so the base destructor, which runs afterwards,
  // does not meet it again as a child. The radio buttons and the OK and Cancel buttons are not in
  // the list and stay with the dialog as its children.
  for (PegThing* child : owned) {
    if (child->parent != nullptr) child->parent->RemoveChild(child, false);
    delete child;
  }
}

// ReadFields identifies the strings by their place in the child list, A to F and then the trials,
// which is the reverse of the order they are added in here. A change to this order must be matched
// there.
void ProbabilityInputPopup::AttachContainer() {
  AddChild(containerTrials_, false);
  for (int c = 5; c >= 0; --c) AddChild(countFields_[c], false);
  for (PegPrompt* prompt : countPrompts_) AddChild(prompt, false);
  AddChild(containerTrialsPrompt_, false);
  AddChild(replacePrompt_, false);
  AddChild(yes_, false);
  AddChild(no_, false);
}

void ProbabilityInputPopup::DetachContainer() {
  std::vector<PegThing*> parts = {containerTrials_, containerTrialsPrompt_, replacePrompt_, yes_, no_};
  for (int c = 0; c < 6; ++c) {
    parts.push_back(countFields_[c]);
    parts.push_back(countPrompts_[c]);
  }
  // The parent test makes the call harmless when the layout is not attached. DetachDice relies on
  // the same test when the container button is pressed twice.
  for (PegThing* part : parts)
    if (part->parent == this) RemoveChild(part, false);
}

// The faces go in before the trials because ReadFields takes the first string it meets as the
// trials.
void ProbabilityInputPopup::AttachDice() {
  AddChild(diceTrialsPrompt_, false);
  AddChild(diceFacesPrompt_, false);
  AddChild(diceFaces_, false);
  AddChild(diceTrials_, false);
}

void ProbabilityInputPopup::DetachDice() {
  for (PegThing* part : {static_cast<PegThing*>(diceTrialsPrompt_), static_cast<PegThing*>(diceFacesPrompt_),
                         static_cast<PegThing*>(diceFaces_), static_cast<PegThing*>(diceTrials_)})
    if (part->parent == this) RemoveChild(part, false);
}

void ProbabilityInputPopup::SetReplace(bool yes) {
  yes_->SetChecked(yes);
  no_->SetChecked(!yes);
}

// Carries the typed trials over to the dice field. The early return keeps a press on another dice
// button from replacing that text with the older one in the container field. It reads kind_, so
// the caller must change kind_ only afterwards.
void ProbabilityInputPopup::ShowDiceLayout() {
  if (!ShowsContainer()) return;
  diceTrials_->SetText(containerTrials_->DataGet());
  DetachContainer();
  AttachDice();
}

void ProbabilityInputPopup::ShowContainerLayout() {
  containerTrials_->SetText(diceTrials_->DataGet());
  DetachDice();
  // Pressing the container button again must not add the same children a second time.
  if (containerTrials_->parent != this) AttachContainer();
  SetReplace(true);
}

void ProbabilityInputPopup::MoveDetachedChild(PegThing* child, int16_t dx, int16_t dy) {
  PegRect r = child->outer;
  r.left = static_cast<int16_t>(r.left + dx);
  r.right = static_cast<int16_t>(r.right + dx);
  r.top = static_cast<int16_t>(r.top + dy);
  r.bottom = static_cast<int16_t>(r.bottom + dy);
  child->Resize(r);
}

// The base class moves the attached children; the parts of the hidden layout have no parent and
// would stay at the old place, then show up there when attached. The shift is taken before the
// base call because that call changes outer. Moving the left edge from 0 to 40 shifts each hidden
// part by 40.
void ProbabilityInputPopup::Resize(const PegRect& rect) {
  const int16_t dx = static_cast<int16_t>(rect.left - outer.left);
  const int16_t dy = static_cast<int16_t>(rect.top - outer.top);
  std::vector<PegThing*> parts = {diceTrials_, diceFaces_, diceTrialsPrompt_, diceFacesPrompt_, containerTrials_,
                                  containerTrialsPrompt_, replacePrompt_, yes_, no_};
  for (int c = 0; c < 6; ++c) {
    parts.push_back(countFields_[c]);
    parts.push_back(countPrompts_[c]);
  }
  for (PegThing* part : parts)
    if (part != nullptr && part->parent == nullptr) MoveDetachedChild(part, dx, dy);
  QVDialog::Resize(rect);
}

// The picture is drawn after the dialog, inside the same drawing bracket, so the dialog's
// background does not cover it. Without a screen only the base class is asked to draw.
void ProbabilityInputPopup::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) {
    QVDialog::Draw();
    return;
  }
  screen->BeginDraw(this);
  QVDialog::Draw();
  if (picture_ != nullptr)
    screen->Bitmap(this, PegPoint{static_cast<int16_t>(client.left + 42), static_cast<int16_t>(client.top + 7)},
                   picture_, false, kRopCopy);
  screen->EndDraw();
}

// Reads on after an error so that the caller still gets the other texts and can show them again;
// the first code found is the one returned.
uint32_t ProbabilityInputPopup::ReadFields(std::string* trials, std::string* faces) {
  trials->clear();
  faces->clear();
  uint32_t error = 0;
  int index = 0;
  std::vector<PegString*> strings;
  for (PegThing* c = first_child; c != nullptr; c = c->next)
    if (c->type_code == kTypeString) strings.push_back(static_cast<PegString*>(c));
  for (PegString* field : strings) {
    std::string text = field->DataGet() != nullptr ? field->DataGet() : "";
    if (text.empty()) {
      text = "0";
      if (error == 0) error = kWrongArgumentType;
    }
    if (!ShowsContainer()) {
      // An empty field has become "0" by now, so an empty *trials can only mean that this is the
      // first string.
      if (trials->empty()) {
        *trials = text;
      } else {
        *faces = text;
      }
    } else if (index < 6) {
      // The first six strings are the counts, and the seventh is the trials. The faces are set to
      // "6" so that the experiment's check of the faces passes for a container.
      uint32_t parse = 0;
      counts_[index] = static_cast<uint32_t>(ParseInteger(text.c_str(), &parse));
      if (parse != 0 && error == 0) error = parse;
    } else if (index == 6) {
      *trials = text;
      *faces = "6";
    }
    ++index;
  }
  return error;
}

// Among the counts, signal 11 steps back and 12 and 13 step forward, with the trials field closing
// the ring: 11 on A and 12 on F both lead to it. On the last field of either layout 13 gives the
// focus to the dialog itself. The layout is tested first because id 805 is the faces field in one
// and the trials field in the other.
void ProbabilityInputPopup::MoveFocusFrom(uint16_t id, uint8_t signal) {
  PegThing* next = nullptr;
  if (!ShowsContainer()) {
    if (id == kProbDiceTrialsId) next = diceFaces_;
    if (id == kProbTrialsId) next = signal == 13 ? static_cast<PegThing*>(this) : diceTrials_;
  } else if (id >= kProbFirstCountId && id < kProbFirstCountId + 6) {
    const int c = id - kProbFirstCountId;
    if (signal == 11) {
      next = c == 0 ? static_cast<PegThing*>(containerTrials_) : countFields_[c - 1];
    } else {
      next = c == 5 ? static_cast<PegThing*>(containerTrials_) : countFields_[c + 1];
    }
  } else if (id == kProbTrialsId) {
    next = signal == 11 ? static_cast<PegThing*>(countFields_[5])
                        : signal == 12 ? static_cast<PegThing*>(countFields_[0]) : static_cast<PegThing*>(this);
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  if (next == nullptr || manager == nullptr) return;
  if (next == this) {
    FocusItself();
    return;
  }
  manager->SetFocus(next);
}

int32_t ProbabilityInputPopup::HandleMessage(const PegMessage& message) {
  if (message.type >= kMsgFirstSignal) {
    // A signal message packs id * 16 + signal above the first signal: an offset of 12859 is id
    // 803, signal 11.
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    const uint8_t signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    if (signal == 11 && id >= kProbRadioOneDie && id <= kProbRadioDiceMultiplied) {
      DrawBracket bracket(this);
      // The layout is switched before kind_ changes, since ShowDiceLayout looks at the old kind to
      // know whether there is anything to swap.
      ShowDiceLayout();
      kind_ = static_cast<uint8_t>(id - kProbRadioOneDie);
      picture_ = ProbPictureOfKind(kind_);
      Invalidate();
      Draw();
    } else if (signal == 11 && id == kProbRadioContainer) {
      DrawBracket bracket(this);
      ShowContainerLayout();
      kind_ = 3;
      picture_ = ProbPictureOfKind(kind_);
      Invalidate();
      Draw();
    } else if ((id == kProbReplaceYesId && signal == 9) || (id == kProbReplaceNoId && signal == 10)) {
      // Ticking one box or clearing the other means the same choice, so both cases set the kind
      // and then force the boxes to opposite states.
      kind_ = 3;
      SetReplace(true);
    } else if ((id == kProbReplaceYesId && signal == 10) || (id == kProbReplaceNoId && signal == 9)) {
      kind_ = 4;
      SetReplace(false);
    } else if ((signal == 11 || signal == 12 || signal == 13) && id >= kProbDiceTrialsId &&
               id < kProbFirstCountId + 6) {
      MoveFocusFrom(id, signal);
    }
  }
  // Signals handled above go on to the dialog class as well, not only the unhandled ones.
  return QVDialog::HandleMessage(message);
}

// Without a presentation manager nothing can be shown, and the answer is the same as Cancel. On
// Cancel *setup keeps its values; on OK it is filled even when *error is set, so the caller can
// offer the typed values again.
uint16_t RunProbabilityInputPopup(ProbSetup* setup, uint32_t* error) {
  *error = 0;
  if (PegGetPresentationManager() == nullptr) return 1003;
  auto* dialog = new ProbabilityInputPopup(setup->kind, setup->trials, setup->faces, setup->counts);
  const uint16_t answer = dialog->ExecuteModal(true, false);
  if (answer == 1002) {
    *error = dialog->ReadFields(&setup->trials, &setup->faces);
    setup->kind = dialog->Kind();
    for (int c = 0; c < 6; ++c) setup->counts[c] = dialog->Count(c);
  }
  delete dialog;
  return answer;
}

namespace {

ProbSetupRunner g_setupRunner = nullptr;

}  // namespace

void SetProbSetupRunner(ProbSetupRunner runner) { g_setupRunner = runner; }

uint16_t RunProbabilitySetup(ProbSetup* setup, uint32_t* error) {
  return g_setupRunner != nullptr ? g_setupRunner(setup, error) : RunProbabilityInputPopup(setup, error);
}
