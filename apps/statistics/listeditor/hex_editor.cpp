/*
 * Runs the converter dialog: one input line and two output lines, laid out from top to bottom in
 * the constructor. Enter in the input line leads through HandleMessage to Convert, which keeps the
 * outcome in last_. The figure and spacing menus store their choice and call FormatHex, which lays
 * out the kept digits again without evaluating. have_digits_ tells whether there are digits to lay
 * out.
 */
#include "apps/statistics/listeditor/hex_editor.h"

#include "apps/statistics/listeditor/generated/hex_editor_menus.h"
#include "apps/statistics/listeditor/list_editor_child.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "system/messages.h"
#include "guikit/core/kit_globals.h"

namespace {

// The keypad opens on its page 5 while the converter runs (keyboard mode
// 3 + page).
constexpr int32_t kHexKeyboardMode = 8;
constexpr uint16_t kHexSectionStyle = 0x4041;
// Shared by the constructor, which starts the prompts 6 below this offset, and Draw, which puts
// the rule at it; the two must move together.
constexpr int16_t kHexRuleOffset = 38;
constexpr uint16_t kLineEnter = 13;

// Gives an empty string for a missing line or missing text, so callers can read the first
// character or build a string without a check.
const char* TextOf(const ListLineEditor* line) {
  const char* text = line != nullptr ? const_cast<ListLineEditor*>(line)->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace

HexEditor::HexEditor() : QVDialog(QVDialogSize{1, 0}, "Hex san", nullptr, 0, kHexKeyboardMode) {
  AddChild(new PegMenuBar(kHexEditorMenusDescription, kTypeMenuBar), false);
  const PegRect& c = client;
  const int16_t left = static_cast<int16_t>(c.left + 5);
  dec_radio_ = new PegRadioButton(left, static_cast<int16_t>(c.top + 8), "Dec", kHexDecRadioId, kButtonEnabled);
  auto* hexRadio = new PegRadioButton(static_cast<int16_t>(left + 70), static_cast<int16_t>(c.top + 8), "Hex",
                                      kHexHexRadioId, kButtonEnabled);
  dec_radio_->SetSelected(true);
  AddChild(dec_radio_, false);
  AddChild(hexRadio, false);
  suffix_ = new PegTextButton(PegRect::Make(static_cast<int16_t>(c.right - 60), static_cast<int16_t>(c.top + 3),
                                            static_cast<int16_t>(c.right - 5), static_cast<int16_t>(c.top + 33)),
                              "h", kHexSuffixButtonId, 0x8080, 0x633F);
  AddChild(suffix_, false);
  int16_t y = static_cast<int16_t>(c.top + kHexRuleOffset + 6);
  const int16_t width = static_cast<int16_t>(c.right - 5);
  // Both helpers place their widget at y and then move y below it, so the order of the calls is
  // the order on screen.
  auto addPrompt = [&](const char* text, const PegFont* font, uint16_t style, int16_t x) {
    auto* prompt = new PegPrompt(x, y, text, 0, style, font);
    AddChild(prompt, false);
    y = static_cast<int16_t>(prompt->outer.bottom + 4);
  };
  auto addLine = [&]() {
    auto* line = new ListLineEditor(PegRect::Make(left, y, width, static_cast<int16_t>(y + 28)));
    // All three lines carry the same id, so a handler has to compare the message source to tell
    // the input from the outputs.
    line->id = kHexLineId;
    AddChild(line, false);
    y = static_cast<int16_t>(line->outer.bottom + 6);
    return line;
  };
  addPrompt("<Input>", PegGetTitleFont(), 0, left);
  input_ = addLine();
  addPrompt("<Output>", PegGetTitleFont(), 0, left);
  addPrompt("Decimal", PegGetDefaultFont(), kHexSectionStyle, left);
  decimal_ = addLine();
  addPrompt("Hexadecimal", PegGetDefaultFont(), kHexSectionStyle, left);
  hex_ = addLine();
  SetFocusTarget(input_);
}

const char* HexEditor::DecimalText() const { return TextOf(decimal_); }
const char* HexEditor::HexText() const { return TextOf(hex_); }

void HexEditor::SetOutputs(const std::string& decimal, const std::string& hex) {
  decimal_->SetText(decimal.c_str());
  hex_->SetText(hex.c_str());
  decimal_->Invalidate();
  hex_->Invalidate();
}

// The error position counts bytes while the caret counts characters, hence the conversion through
// CharIndexOf. Without a position the whole input is selected. On an error the outputs and kept
// digits are cleared, so a later menu choice cannot bring back an earlier result.
bool HexEditor::Convert() {
  const std::string text = TextOf(input_);
  last_ = ConvertToHex(text.c_str());
  if (last_.code != 0) {
    shell::ShowErrorBox(last_.code, 0);
    if (last_.errorPosition != 0)
      input_->SetCaretCharIndex(CharIndexOf(text, static_cast<int32_t>(last_.errorPosition)));
    else
      input_->SelectAll();
    SetOutputs("", "");
    have_digits_ = false;
    last_.digits.clear();
    return false;
  }
  // Code 0 can still come without digits, as on overflow; the hexadecimal line then shows the
  // message.
  have_digits_ = !last_.digits.empty();
  decimal_->SetText(last_.decimal.c_str());
  decimal_->Invalidate();
  hex_->SetText(HexLineText(last_, figures_, spacing_).c_str());
  hex_->Invalidate();
  return true;
}

void HexEditor::FormatHex() {
  // Leaves a message or an empty line as it is. The new menu choice is already stored and takes
  // effect at the next conversion.
  if (!have_digits_) return;
  hex_->SetText(FormatHexDigits(last_.digits, last_.negative, figures_, spacing_).c_str());
  hex_->Invalidate();
  hex_->Draw();
}

int32_t HexEditor::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  // Menu ids are consecutive, so one loop covers the range, and the matching id itself is the
  // stored setting that FormatHexDigits decodes.
  for (uint16_t id = kHexFiguresAuto; id <= kHexFiguresLast; ++id)
    if (type == PegSignalType(id, 11)) {
      figures_ = id;
      FormatHex();
      return 0;
    }
  for (uint16_t id = kHexSpacingNone; id <= kHexSpacingLast; ++id)
    if (type == PegSignalType(id, 11)) {
      spacing_ = id;
      FormatHex();
      return 0;
    }
  if (type == PegSignalType(kHexDecRadioId, kSignalClicked) || type == PegSignalType(kHexHexRadioId, kSignalClicked)) {
    // The base handler runs first, and the selection is read afterwards for the label. The radio
    // choice affects only this button and the letter it types; Convert does not read it.
    const int32_t result = QVDialog::HandleMessage(message);
    suffix_->SetText(dec_radio_->IsSelected() ? "h" : "d");
    suffix_->Invalidate();
    suffix_->Draw();
    return result;
  }
  if (type == PegSignalType(kHexSuffixButtonId, kSignalClicked)) {
    // The letter goes in as a key press, so it lands where typing would put it.
    input_->HandleKey(static_cast<uint16_t>(dec_radio_->IsSelected() ? 'h' : 'd'));
    input_->Invalidate();
    input_->Draw();
    return 0;
  }
  if (type == PegSignalType(kHexLineId, kLineEnter) && message.source == input_) {
    // Empty input leaves the previous outputs standing. The input is selected only after a
    // success, because a failed Convert has already placed the caret or selection and it must stay
    // there.
    if (TextOf(input_)[0] != 0 && Convert()) {
      input_->SelectAll();
      input_->Invalidate();
      input_->Draw();
    }
    return 0;
  }
  // The lines' other signals (focus, edits) end nothing.
  uint16_t id = 0;
  uint8_t signal = 0;
  // Has to follow the Enter test above, since it swallows every remaining signal with the lines'
  // shared id.
  if (PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0 && id == kHexLineId) return 0;
  return QVDialog::HandleMessage(message);
}

void HexEditor::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) {
    QVDialog::Draw();
    return;
  }
  // The outer pair encloses the dialog's own drawing and the rule. The rule comes last so that the
  // dialog's drawing does not cover it; its top and bottom are the same y.
  screen->BeginDraw(this);
  QVDialog::Draw();
  const int16_t y = static_cast<int16_t>(client.top + kHexRuleOffset);
  screen->Rectangle(this, PegRect::Make(client.left, y, client.right, y), PegColor{0x0000, 0x0000, kColorFill}, 0);
  screen->EndDraw();
}

void RunHexEditor() {
  PegPresentationManager* manager = PegGetPresentationManager();
  // Without a presentation manager no editor is created. Otherwise it is centred before the modal
  // run starts.
  if (manager == nullptr) return;
  auto* editor = new HexEditor();
  manager->CenterChild(editor);
  editor->ExecuteModal(false, true);
}

bool DumpHexEditor(PegThing* window, std::FILE* out) {
  // A null pointer or another kind of window gives false and writes nothing. The texts are
  // converted from calculator text to UTF-8 for the output.
  auto* editor = dynamic_cast<HexEditor*>(window);
  if (editor == nullptr) return false;
  std::fprintf(out, "hex input=%s dec=%s hex=%s figures=%u spacing=%u\n",
               Utf8FromCalcText(TextOf(editor->Input())).c_str(), Utf8FromCalcText(editor->DecimalText()).c_str(),
               Utf8FromCalcText(editor->HexText()).c_str(), editor->Figures(), editor->Spacing());
  return true;
}
