#include "framework/dialogs/qv_style_dialogs.h"

#include <tuple>

#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"

namespace {


constexpr uint16_t kDialogStyle = kFrameRaised;
constexpr QVDialogSize kStyleDialogSize{1, 1};
constexpr uint16_t kButtonStyle = 0x8080;
constexpr uint16_t kButtonColour = 0xFFFF;
constexpr uint16_t kColorButtonStyle = 0xA000;
constexpr uint16_t kPlotButtonStyle = 0x8000;
constexpr uint16_t kPromptStyle = 0x41;
constexpr uint16_t kGreyText = 0xE71C;
constexpr uint16_t kStyleTitle = 2537;
constexpr uint16_t kColorTitle = 2621;
constexpr uint16_t kPlotTypeTitle = 740;
constexpr uint16_t kFirstPromptMessage = 2538;
constexpr uint16_t kOkMessage = 93;
constexpr uint16_t kCancelMessage = 94;

const char* Message(uint32_t id) {
  const char* text = kit_shell::GetMessageText(id);
  return text != nullptr ? text : "";
}

// OK at the client's bottom left and Cancel at its bottom right, 98 x 35,
// leaving the focus where it is.
void AddOkCancel(PegThing* dialog) {
  const PegRect& c = dialog->client;
  const PegRect ok = PegRect::Make(c.left + 5, c.bottom - 40, c.left + 5 + 97, c.bottom - 40 + 34);
  const PegRect cancel = PegRect::Make(c.right - 100, c.bottom - 40, c.right - 100 + 97, c.bottom - 40 + 34);
  for (auto [rect, text, id] :
       {std::tuple{ok, kOkMessage, kButtonOk}, std::tuple{cancel, kCancelMessage, kButtonCancel}}) {
    auto* button = new PegTextButton(rect, Message(text), id, kButtonStyle, kButtonColour);
    button->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
    dialog->AddChild(button, false);
  }
}

void DrawPicture(PegThing* thing, int x, int y, const PegBitmap* bitmap) {
  if (bitmap == nullptr) return;
  if (PegScreen* screen = PegGetScreen()) screen->Bitmap(thing, PegPoint{I16(x), I16(y)}, bitmap, false, kRopCopy);
}

// In landscape the dialogs do not answer keypad requests while the keypad is hidden.
void LandscapeKeypadRequests(QVDialog* dialog) {
  if (platform::IsLandscapeScreen()) dialog->SetKeypadRequestsEnabled(false);
}

}  // namespace

std::vector<int32_t> ExclusionList(std::span<const int32_t> list) {
  std::vector<int32_t> kept;
  for (int32_t value : list) {
    if (value == -1) break;
    kept.push_back(value);
  }
  return kept;
}

// ---- choice dialogs -----------------------------------------------------------------

QVStyleChoiceDialog::QVStyleChoiceDialog(uint16_t title_message)
    : QVDialog(kStyleDialogSize, Message(title_message), nullptr, kDialogStyle, 0) {
  LandscapeKeypadRequests(this);
  AddOkCancel(this);
}

void QVStyleChoiceDialog::SetExcluded(std::span<const int32_t> values) {
  excluded_ = ExclusionList(values);
  for (int32_t value : excluded_) {
    const int index = ButtonOfValue(value);
    if (index >= 0) ButtonAt(index)->Disable();
  }
}

int32_t QVStyleChoiceDialog::ExcludedAt(int index) const {
  return index >= 0 && index < ExcludedCount() ? excluded_[static_cast<size_t>(index)] : -1;
}

// ---- colour dialog ----------------------------------------------------------------

QVColorSetting::QVColorSetting(QVStyleColor* result) : QVStyleChoiceDialog(kColorTitle), result_(result) {
  MakeMixSample(mix_);
  const int h = (client.right - client.left) / 2;
  const int selected = result_ != nullptr ? FindStyleColor(*result_) : -1;
  for (int k = 0; k < kStyleColorChoices; ++k) {
    const int c = k / 5, i = k % 5;
    const PegRect r = PegRect::Make(client.left + c * h + 5, client.top + 40 * i + 10, client.left + c * h + h,
                                    client.top + 40 * i + 38);
    const QVStyleColorEntry& entry = StyleColorTable()[k];
    buttons_[k] = new PegRadioButton(r, Message(entry.message_id), entry.button_id, kColorButtonStyle);
    if (k == selected) buttons_[k]->SetSelected(true);
    AddChild(buttons_[k], false);
  }
}

int QVColorSetting::ButtonOfValue(int32_t id) const {
  for (int k = 0; k < kStyleColorChoices; ++k)
    if (buttons_[k]->id == id) return k;
  return -1;
}

void QVColorSetting::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  QVDialog::Draw();
  const int h = (client.right - client.left) / 2;
  for (int k = 0; k < kStyleColorChoices; ++k) {
    const int c = k / 5, i = k % 5;
    const int x = c == 0 ? client.left + h - 35 : client.right - 35;
    DrawPicture(this, x, client.top + 40 * i + 10, ColorSwatch(k, true));
  }
  screen->EndDraw();
}

int32_t QVColorSetting::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgStyleOk && result_ != nullptr) {
    for (int k = 0; k < kStyleColorChoices; ++k) {
      if (!buttons_[k]->IsSelected()) continue;
      result_->kind = StyleColorTable()[k].kind;
      result_->colour = StyleColorTable()[k].colour;
    }
  }
  return QVDialog::HandleMessage(message);
}

// ---- plot-type dialog ---------------------------------------------------------------

GraphPlotTypeEx::GraphPlotTypeEx(uint32_t* result) : QVStyleChoiceDialog(kPlotTypeTitle), result_(result) {
  // Mixed plot types select Thin.
  const uint32_t current = result_ == nullptr ? kPlotTypeThin : (*result_ == kPlotTypeMix ? kPlotTypeThin : *result_);
  for (int i = 0; i < kPlotTypeCount; ++i) {
    const QVPlotTypeEntry& entry = PlotTypeTable()[i];
    const PegRect r =
        PegRect::Make(client.left + 3, client.top + 12 + 35 * i, client.right - 3, client.top + 40 + 35 * i);
    buttons_[i] = new PegRadioButton(r, Message(entry.message_id), entry.button_id, kPlotButtonStyle);
    if (entry.code == current) buttons_[i]->SetSelected(true);
    AddChild(buttons_[i], false);
  }
}

void GraphPlotTypeEx::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  QVDialog::Draw();
  for (int i = 0; i < kPlotTypeCount; ++i)
    DrawPicture(this, client.right - kPlotSampleWidth - 2, client.top + 18 + 35 * i,
                PlotTypeSample(PlotTypeTable()[i].code));
  screen->EndDraw();
}

int32_t GraphPlotTypeEx::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgStyleOk && result_ != nullptr) {
    for (int i = 0; i < kPlotTypeCount; ++i)
      if (buttons_[i]->IsSelected()) *result_ = PlotTypeTable()[i].code;
  }
  return QVDialog::HandleMessage(message);
}

// ---- style dialog -------------------------------------------------------------------

QVStyleSetting::QVStyleSetting(QVStyleRecord* record)
    : QVDialog(kStyleDialogSize, Message(kStyleTitle), nullptr, kDialogStyle, 0), record_(record) {
  LandscapeKeypadRequests(this);
  if (record_ != nullptr) working_ = *record_;
  PegPromptLook look = PegPromptLook::Shadowed();
  look.shadow_colour = kGreyText;
  for (int r = 0; r < kStyleRowCount; ++r) {
    const PegRect rect = PegRect::Make(client.left + 8, client.top + 24 + 35 * r, client.right - 73,
                                       client.top + 70 + 35 * r);
    prompts_[r] = new PegPrompt(rect, Message(kFirstPromptMessage + r), static_cast<uint16_t>(kStylePromptFirstId + r),
                                kPromptStyle, look);
    prompts_[r]->SetFontQuietly(PegGetFont(5));
    AddChild(prompts_[r], false);
  }
  AddOkCancel(this);
  MakeMixSample(mix_);
}

void QVStyleSetting::SetExcluded(int row, std::span<const int32_t> list) {
  if (row < 0 || row >= kStyleRowCount) return;
  excluded_[row] = ExclusionList(list);
}

void QVStyleSetting::GreyRows(std::span<const int32_t> rows) {
  for (int32_t row : ExclusionList(rows)) {
    if (row < 0 || row >= kStyleRowCount) continue;
    greyed_[row] = true;
    prompts_[row]->colors[2] = kGreyText;
    prompts_[row]->SetTextShadow(0);
  }
}

QVStyleColor* QVStyleSetting::RowColor(int row) {
  switch (row) {
    case 0: return &working_.character;
    case 2: return &working_.line;
    case 3: return &working_.area;
    default: return nullptr;
  }
}

const PegBitmap* QVStyleSetting::RowSample(int row) {
  if (row == 1) {
    if (working_.plot_type == kPlotTypeMix) return mix_.Get();
    return PlotTypeSample(working_.plot_type);
  }
  const QVStyleColor* value = RowColor(row);
  if (value == nullptr) return nullptr;
  if (!GetColorSample(swatch_, value->kind, value->colour, false, nullptr)) return nullptr;
  return swatch_.Get();
}

PegRect QVStyleSetting::RowRect(int row) const {
  return PegRect::Make(client.left, client.top + 35 + 35 * row, client.right - 4, client.top + 59 + 35 * row);
}

void QVStyleSetting::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  QVDialog::Draw();
  for (int r = 0; r < kStyleRowCount; ++r) {
    const PegBitmap* sample = RowSample(r);
    if (sample == nullptr) continue;
    DrawPicture(this, client.right - 74, client.top + 35 + 35 * r + (24 - sample->height) / 2, sample);
  }
  screen->EndDraw();
}

void QVStyleSetting::OpenRow(int row) {
  if (row < 0 || row >= kStyleRowCount || greyed_[row]) return;
  QVDialog* dialog = nullptr;
  if (row == 1) {
    auto* plot = new GraphPlotTypeEx(&working_.plot_type);
    plot->SetExcluded(excluded_[row]);
    dialog = plot;
  } else {
    auto* colour = new QVColorSetting(RowColor(row));
    colour->SetExcluded(excluded_[row]);
    dialog = colour;
  }
  dialog->Execute();
  Invalidate();
  if (IsVisible()) Draw();
}

int32_t QVStyleSetting::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerUp) {
    for (int r = 0; r < kStyleRowCount; ++r) {
      if (!RowRect(r).ContainsPoint(message.Point())) continue;
      OpenRow(r);  // a greyed row ends the search without opening anything
      return 0;
    }
  }
  if (message.type == kMsgStyleOk && record_ != nullptr) *record_ = working_;
  return QVDialog::HandleMessage(message);
}
