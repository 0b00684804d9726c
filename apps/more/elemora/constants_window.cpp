#include "apps/more/elemora/constants_window.h"

#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_artwork.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/generated/element_tables.h"
#include "apps/more/elemora/store_dialog.h"
#include "framework/draw_bracket.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "framework/framework_services.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace elemora {

namespace {

constexpr uint16_t kFirstValueId = 3100;
constexpr uint16_t kRowStyle = 0x8001;


PegPrompt* NewTitle(int16_t x, int16_t y, const char* text) {
  PegPromptLook look;
  static const uint16_t kColours[2] = {kTitleText, 0xFFFF};
  look.colours = kColours;
  look.shadow = 1;
  look.shadow_colour = kTitleShadow;
  auto* title = new PegPrompt(x, y, text, 0, 0x2081, PegGetTitleFont(), look);
  title->RemoveStatus(kStatusAcceptsFocus);
  return title;
}

const PegMenuDescription kEditMenu[] = {
    {nullptr, kMsgTextStore, kCmdStore, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kViewMenu[] = {
    {nullptr, kMsgTextTop, kCmdTopPage, kMenuEnabled, nullptr},
    {nullptr, 3162, kCmdFirstPage, kMenuEnabled, nullptr},
    {nullptr, 3163, kCmdFirstPage + 1, kMenuEnabled, nullptr},
    {nullptr, 3164, kCmdFirstPage + 2, kMenuEnabled, nullptr},
    {nullptr, 3165, kCmdFirstPage + 3, kMenuEnabled, nullptr},
    {nullptr, 3166, kCmdFirstPage + 4, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kConstantsMenuBar[] = {
    {nullptr, kMsgTextEdit, 0, kMenuEnabled, kEditMenu},
    {nullptr, kMsgTextView, 0, kMenuEnabled, kViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

}  // namespace

ConstantRecord GetConstant(int index) {
  const int i = index < 0 ? 0 : index >= kConstantCount ? kConstantCount - 1 : index;
  const ConstantRow& row = kConstantRows[i];
  return {row.symbol, row.value, static_cast<uint32_t>(kMsgTextFirstConstant + i), row.unit, row.page};
}

int FirstConstantOfPage(int page) {
  for (int i = 0; i < kConstantCount; ++i)
    if (kConstantRows[i].page == page) return i;
  return -1;
}

int LastConstantOfPage(int page) {
  for (int i = kConstantCount - 1; i >= 0; --i)
    if (kConstantRows[i].page == page) return i;
  return -1;
}

int32_t ElemoraNotebook::HandleMessage(const PegMessage& message) {
  // Tapping the notebook does not change the page; keys go to the window.
  if (message.type == kMsgPointerDown) return 0;
  if (message.type == kMsgKey && parent != nullptr) return parent->HandleMessage(message);
  return PegResizableNotebook::HandleMessage(message);
}

void ElemoraNotebook::Draw() {
  DrawBracket bracket(this);
  DrawFrame(true);
  DrawChildren();
}

ElemoraString::ElemoraString(const PegRect& rect, const char* text, uint16_t id, ElemoraConstantModuleWindow* window)
    : PegString(rect, text, id, kRowStyle, 1365), window_(window) {
  SetColor(2, 0x0000);
  SetTextShadow(0);
  SetFont(PegGetDefaultFont());
  RemoveStatus(0x44);
}

int32_t ElemoraString::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey && window_ != nullptr) return window_->HandleMessage(message);
  if (window_ != nullptr && id >= kFirstValueId) {
    if (message.type == kMsgMayGainFocus) window_->OnValueFocus(id - kFirstValueId);
    if (message.type == kMsgMayLoseFocus) window_->OnValueFocus(-1);
  }
  return PegString::HandleMessage(message);
}

ElemoraConstantModuleWindow::ElemoraConstantModuleWindow(QVMainFrame* frame, const PegRect& rect)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kConstantWindowKind;
  const int L = outer.left, T = outer.top, R = outer.right;
  notebook_ = new ElemoraNotebook(PegRect::Make(L, T, R, T + 400), kFramePlain, kConstantPages, 8);
  for (int page = 0; page < kConstantPages; ++page) {
    auto* client = new PegWindow(PegRect::Make(L, T, R, T + 220), kFramePlain);
    if (page == 0) {
      client->AddChildToEnd(NewTitle(static_cast<int16_t>(L + 11), static_cast<int16_t>(T + 11), shell::MessageTextOr(kMsgTextConstants)), false);
      for (int k = 0; k < 5; ++k) {
        auto* button = new PegTextButton(PegRect::Make(L + 21, T + 39 + 40 * k, R - 40, T + 59 + 40 * k),
                                         shell::MessageTextOr(kMsgTextFirstPage + k), static_cast<uint16_t>(kCmdFirstPage + k), 0x8041,
                                         0xFFFF);
        button->RemoveStatus(kStatusAcceptsFocus);
        client->AddChildToEnd(button, false);
      }
      client->SetScrollMode(kScrollVAuto);
    } else {
      client->AddChildToEnd(
          NewTitle(static_cast<int16_t>(L + 11), static_cast<int16_t>(T + 11), shell::MessageTextOr(kMsgTextFirstPage + page - 1)), false);
      const int first = FirstConstantOfPage(page);
      for (int i = first; i <= LastConstantOfPage(page); ++i) {
        const int k = i - first;
        const int top = T + 40 + 21 * k, bottom = T + 62 + 21 * k;
        const ConstantRecord c = GetConstant(i);
        client->AddChildToEnd(new ElemoraString(PegRect::Make(L + 20, top, L + 70, bottom), c.symbol, 0, this), false);
        client->AddChildToEnd(new ElemoraString(PegRect::Make(L + 70, top, L + 90, bottom), "=", 0, this), false);
        auto* value = new ElemoraString(PegRect::Make(L + 90, top, R - 1, bottom), c.value,
                                        static_cast<uint16_t>(kFirstValueId + i), this);
        value->AddStatus(0x44);
        client->AddChildToEnd(value, false);
        if (k == 0) firstValue_[page - 1] = value;
      }
    }
    notebook_->SetPageClient(static_cast<uint8_t>(page), client);
  }
  AddChild(notebook_, false);
}

const PegMenuDescription* ElemoraConstantModuleWindow::GetMenuDescription() { return kConstantsMenuBar; }

void ElemoraConstantModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || toolbar->FindChildById(kCmdConstantDetail, false) != nullptr) return;
  AddToolbarIcon(this, Icon::kConstants, kCmdTopPage);
  AddToolbarIcon(this, Icon::kDetail, kCmdConstantDetail);
  AddToolbarIcon(this, Icon::kStore, kCmdStore);
}

void ElemoraConstantModuleWindow::SelectPage(int page, bool focusFirst) {
  DrawBracket bracket(this);
  notebook_->SetCurrentPage(static_cast<uint8_t>(page));
  if (page == 0) {
    current_ = -1;
    PegSetFocus(this);
  } else if (focusFirst && firstValue_[page - 1] != nullptr) {
    PegSetFocus(firstValue_[page - 1]);
    current_ = static_cast<int16_t>(FirstConstantOfPage(page));
  }
  notebook_->Invalidate();
  notebook_->Draw();
}

void ElemoraConstantModuleWindow::MoveCurrent(int step) {
  const int16_t old = current_;
  const int next = current_ + step;
  PegThing* field = next >= 0 ? FindChildById(static_cast<uint16_t>(kFirstValueId + next), true) : nullptr;
  if (field != nullptr && field->IsVisible()) {
    PegSetFocus(field);
    current_ = static_cast<int16_t>(next);
    // Where the window scrolls (the landscape screen), the page follows the
    // focus so that the current constant stays in sight.
    if (VScrollBar() != nullptr) ScrollIntoView(field->outer);
  } else {
    current_ = old;
  }
}

void ElemoraConstantModuleWindow::RunStore() {
  if (current_ < 0) return;
  RunStoreDialog(kMsgTextValueColon, GetConstant(current_).value);
}

void ElemoraConstantModuleWindow::RunDetail() {
  if (current_ < 0) return;
  auto* dialog = new ElemoraConstDetailDialog(current_);
  ModalRunner runner;
  runner.Attach(dialog);
  runner.Run();
  runner.Dispose();
}

int32_t ElemoraConstantModuleWindow::HandleMessage(const PegMessage& message) {
  int32_t result = 0;
  if (HandleRotation(this, message, rotating_, true, &result)) return result;
  const uint16_t type = message.type;
  if (type == kMsgKey) {
    const int page = notebook_->CurrentPage();
    switch (message.iData) {
      case kKeyUp: MoveCurrent(-1); break;
      case kKeyDown: MoveCurrent(1); break;
      case kKeyLeft: SelectPage(page == 0 ? kConstantPages - 1 : page - 1, true); break;
      case kKeyRight: SelectPage(page == kConstantPages - 1 ? 0 : page + 1, true); break;
      default: break;  // other keys end here
    }
    return 0;
  }
  if (type == kMsgMayLoseFocus) current_ = -1;
  if (type == kMsgMayGainFocus && message.source != nullptr && message.source->type_code == kTypeString &&
      message.source->id >= kFirstValueId)
    current_ = static_cast<int16_t>(message.source->id - kFirstValueId);
  if (const uint16_t id = ClickedCommand(type); id != 0) {
    if (id == kCmdTopPage) {
      SelectPage(0, false);
      return 0;
    }
    if (id >= kCmdFirstPage && id < kCmdFirstPage + 5) {
      SelectPage(id - kCmdTopPage, true);
      return 0;
    }
    if (id == kCmdConstantDetail) {
      RunDetail();
      return 0;
    }
    if (id == kCmdStore) {
      RunStore();
      return 0;
    }
  }
  return QVModuleWindow::HandleMessage(message);
}

void ElemoraConstantModuleWindow::Resize(const PegRect& rect) {
  DrawBracket bracket(this);
  QVModuleWindow::Resize(rect);
  SetScrollMode(kScrollVAuto);
  clip = outer;
  if (platform::IsLandscapeScreen()) {
    if (PegThing* v = VScrollBar()) v->HandleMessage(PegMessage(kMsgParentResized));
  }
  Draw();
}

void ElemoraConstantModuleWindow::Dump(std::FILE* out) const {
  const int page = notebook_->CurrentPage();
  std::fprintf(out, "constants page=%d current=%d\n", page, current_);
  if (page == 0) return;
  for (int i = FirstConstantOfPage(page); i <= LastConstantOfPage(page); ++i) {
    const ConstantRecord c = GetConstant(i);
    std::fprintf(out, "constant %d %s = %s %s\n", i, Utf8FromCalcTextEscaped(c.symbol).c_str(),
                 Utf8FromCalcTextEscaped(c.value).c_str(), Utf8FromCalcTextEscaped(c.unit).c_str());
  }
}

ElemoraConstDetailDialog::ElemoraConstDetailDialog(int index)
    : QVDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kMsgTextDetail), nullptr, 4, 0), index_(index) {
  const ConstantRecord c = GetConstant(index);
  const int L = outer.left, T = outer.top, R = outer.right;
  auto add = [&](PegThing* thing, bool shadow) {
    thing->SetTextShadow(shadow ? 1 : 0);
    thing->SetColor(2, 0x0000);
    thing->RemoveStatus(0x44);
    AddChild(thing, false);
  };
  auto* box = new PegTextBox(PegRect::Make(L + 5, T + 40, R - 3, T + 80), 0, 0x2401, shell::MessageTextOr(static_cast<int32_t>(c.name_id)), 1000);
  box->SetFont(PegGetTitleFont());
  add(box, true);
  const struct {
    int32_t label;
    const char* value;
  } rows[3] = {{kMsgTextSymbolColon, c.symbol}, {kMsgTextValueColon, c.value}, {kMsgTextUnitColon, c.unit}};
  for (int k = 0; k < 3; ++k) {
    auto* label = new PegString(PegRect::Make(L + 5, T + 100 + 25 * k, L + 80, T + 125 + 25 * k), shell::MessageTextOr(rows[k].label), 0,
                                0x8101, 1365);
    label->SetFont(PegGetTitleFont());
    add(label, true);
    auto* value = new PegString(PegRect::Make(L + 80, T + 99 + 25 * k, R - 3, T + 124 + 25 * k), rows[k].value, 0,
                                0x8101, 1365);
    value->SetFont(PegGetDefaultFont());
    add(value, false);
  }
  const int width = client.right - client.left + 1;
  const int x = client.left + (width + 1) / 2 - 48;
  const int y = client.bottom - 40;
  AddChild(new PegTextButton(PegRect::Make(x, y, x + 96, y + 33), shell::MessageTextOr(kMsgTextOk), kButtonOk, 0x8080, 0xFFFF), false);
}

void ElemoraConstDetailDialog::Dump(std::FILE* out) const {
  const ConstantRecord c = GetConstant(index_);
  std::fprintf(out, "constant detail %d\n", index_);
  std::fprintf(out, "name %s\n", Utf8FromCalcTextEscaped(shell::MessageTextOr(static_cast<int32_t>(c.name_id))).c_str());
  std::fprintf(out, "symbol %s\n", Utf8FromCalcTextEscaped(c.symbol).c_str());
  std::fprintf(out, "value %s\n", Utf8FromCalcTextEscaped(c.value).c_str());
  std::fprintf(out, "unit %s\n", Utf8FromCalcTextEscaped(c.unit).c_str());
}

uint8_t ElemoraConstantModuleWindow::FrameTraits() const { return type_code == kConstantWindowKind ? kFrameTurns : 0; }

}  // namespace elemora
