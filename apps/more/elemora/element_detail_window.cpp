/*
 * Shows one element and keeps the table window beside it in step. The constructor lays out the
 * children; ShowElement later fills them from the element tables for current_, so a new window has
 * no element texts until that call. Cursor keys and the previous and next commands go through
 * Step, which sets current_, lets ShowElement wrap it and refill the children, then draws. Resize
 * also calls ShowElement again after changing the layout.
 */
#include "apps/more/elemora/element_detail_window.h"

#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_artwork.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/periodic_table_window.h"
#include "apps/more/elemora/store_dialog.h"
#include "framework/draw_bracket.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace elemora {

namespace {

constexpr uint16_t kLineStyle = 0x8101;
constexpr uint16_t kLineLength = 1365;

// A text line that never takes the focus, in the title font.
PegString* NewLine(const PegRect& rect, const char* text, uint16_t colour) {
  auto* line = new PegString(rect, text, 0, kLineStyle, kLineLength);
  line->SetTextShadow(1);
  line->SetColor(2, colour);
  line->SetFont(PegGetTitleFont());
  line->RemoveStatus(0x44);
  return line;
}


const PegMenuDescription kEditMenu[] = {
    {nullptr, kMsgTextStore, kCmdStore, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kDetailMenuBar[] = {
    {nullptr, kMsgTextEdit, 0, kMenuEnabled, kEditMenu},
    {nullptr, -1, 0, 0, nullptr},
};

}  // namespace

ElemoraDetailModuleWindow::ElemoraDetailModuleWindow(QVMainFrame* frame, int z, const PegRect& rect)
    : QVModuleWindow(rect, nullptr, nullptr, frame), current_(static_cast<uint16_t>(z)) {
  type_code = kDetailWindowKind;
  const int L = outer.left, T = outer.top, R = outer.right;
  // The fixed part of the bitmap record is set once; its data pointer follows in ShowElement, when
  // the pixel buffer exists.
  record_.flags = kBitmapCapture;
  record_.bits_per_pixel = 16;
  record_.width = kPictureWidth;
  record_.height = kPictureHeight;
  record_.transparent = 0xFFFF;
  picture_ = new PegBitmapButton(PegRect::Make(L, T + 1, L + 200, T + 128), nullptr, 0, 1, kTypeBitmapButton, false);
  picture_->RemoveStatus(0x44);
  AddChildToEnd(picture_, false);
  for (int i = 0; i < 5; ++i) {
    lines_[i] = NewLine(PegRect::Make(L + 200, T + 3 + 21 * i, R, T + 25 + 21 * i), "", i == 0 ? kTitleText : kStatusText);
    AddChildToEnd(lines_[i], false);
  }
  description_ = new PegTextBox(PegRect::Make(L + 3, T + 128, R - 1, T + 167), 0, 0x2401, "", 1000);
  description_->SetFont(PegGetTitleFont());
  description_->RemoveStatus(0x44);
  AddChildToEnd(description_, false);
  // The two captions keep their text for the life of the window, so no member points to them.
  AddChildToEnd(NewLine(PegRect::Make(L + 3, T + 165, L + 160, T + 187), shell::MessageTextOr(kMsgTextElectronConfig), kStatusText), false);
  AddChildToEnd(NewLine(PegRect::Make(L + 3, T + 186, L + 160, T + 208), shell::MessageTextOr(kMsgTextWeight), kStatusText), false);
  configuration_ = NewLine(PegRect::Make(L + 161, T + 165, R - 1, T + 187), "", kStatusText);
  weight_ = NewLine(PegRect::Make(L + 161, T + 186, R - 1, T + 208), "", kStatusText);
  AddChildToEnd(configuration_, false);
  AddChildToEnd(weight_, false);
  if (platform::IsLandscapeScreen()) SetScrollMode(kScrollVAuto);
}

ElemoraDetailModuleWindow::~ElemoraDetailModuleWindow() = default;

const PegMenuDescription* ElemoraDetailModuleWindow::GetMenuDescription() { return kDetailMenuBar; }

void ElemoraDetailModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The previous button serves as the mark of a filled toolbar, so a second call adds no second
  // set of icons.
  if (toolbar == nullptr || toolbar->FindChildById(kCmdPrevious, false) != nullptr) return;
  AddToolbarIcon(this, Icon::kTable, kCmdPeriodicTable);
  AddToolbarIcon(this, Icon::kPrevious, kCmdPrevious);
  AddToolbarIcon(this, Icon::kNext, kCmdNext);
  AddToolbarIcon(this, Icon::kStore, kCmdStore);
}

void ElemoraDetailModuleWindow::ShowElement() {
  // Step may leave 0 or 119 here; wrapping before the lookup makes element 1 step back to 118,
  // where the lookup's own clamp would hold it at 1.
  current_ = static_cast<uint16_t>(WrapElement(current_));
  const ElementRecord e = GetElement(current_);
  lines_[0]->SetText(e.symbol);
  lines_[1]->SetText(("No." + NumberText(current_)).c_str());
  lines_[2]->SetText(ElementMessageText(e.name_id).c_str());
  lines_[3]->SetText(ElementMessageText(e.class_id).c_str());
  lines_[4]->SetText(ElementMessageText(e.family_id).c_str());
  description_->SetText(ElementMessageText(e.description_id).c_str());
  configuration_->SetText(e.configuration != nullptr ? e.configuration : "");
  weight_->SetText(WeightDisplayText(current_).c_str());
  // Kept apart from the text in weight_, which may carry brackets: a weight shown as [294] goes to
  // the store dialog as 294.
  raw_weight_ = e.weight;
  // One buffer of 25200 pixels serves all elements. record_ points into it, hence it is a member
  // and lives as long as the window.
  if (pixels_ == nullptr) pixels_ = std::make_unique<uint16_t[]>(kPictureBytes / 2);
  // A picture that fails to inflate shows white (LoadPicturePixels).
  LoadPicturePixels(GetElementPicture(current_), pixels_.get());
  record_.data = reinterpret_cast<uint8_t*>(pixels_.get());
  picture_->SetBitmap(&record_);
  // The table is moved only when it stands on another element, so a call that changes nothing does
  // not redraw it.
  if (auto* table = static_cast<ElemoraModuleWindow*>(PartnerOfKind(this, kTableWindowKind))) {
    if (table->Current() != current_) {
      table->SetElement(current_);
      table->Update();
      table->Draw();
    }
  }
}

void ElemoraDetailModuleWindow::Step(int z) {
  current_ = static_cast<uint16_t>(z);
  // ShowElement comes first because it settles current_ and fills the children that Draw then
  // paints.
  ShowElement();
  Invalidate();
  Draw();
}

void ElemoraDetailModuleWindow::OpenTable() {
  // A new table starts at element 1 and moves this window there.
  OpenBeside(
      kTableWindowKind,
      [](QVMainFrame* frame, const PegRect& rect, intptr_t) -> QVModuleWindow* {
        return new ElemoraModuleWindow(frame, rect);
      },
      0, true);
}

int32_t ElemoraDetailModuleWindow::HandleMessage(const PegMessage& message) {
  int32_t result = 0;
  // Rotation messages come first: those the helper consumes end here with its result, while the
  // rest, including the resize and redraw of a turn, go on to the window's own handling.
  if (HandleRotation(this, message, rotating_, true, &result)) return result;
  const uint16_t type = message.type;
  if (type == kMsgKey) {
    switch (message.iData) {
      case kKeyLeft: Step(current_ - 1); return 0;
      case kKeyRight: Step(current_ + 1); return 0;
      case kKeyUp: Step(ElementAbove(current_)); return 0;
      case kKeyDown: Step(ElementBelow(current_)); return 0;
      default: return QVModuleWindow::HandleMessage(message);
    }
  }
  if (type == kMsgWindowClosing) {
    // With the top window as base, table and detail close as a pair: the table beside goes first
    // and the base class then handles the closing of this one. With another base the table is left
    // alone.
    QVMainFrame* frame = GetMainFrame();
    if (frame != nullptr && frame->BaseWindow() != nullptr && frame->BaseWindow()->type_code == kTopWindowKind) {
      QVModuleWindow* other = frame->GetOtherWindow(this);
      if (other != nullptr && other->type_code == kTableWindowKind) frame->CloseModuleWindow(other);
    }
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == PegSignalType(kCmdPeriodicTable, kSignalClicked)) {
    OpenTable();
    return 0;
  }
  if (type == PegSignalType(kCmdPrevious, kSignalClicked)) {
    Step(current_ - 1);
    return 0;
  }
  if (type == PegSignalType(kCmdNext, kSignalClicked)) {
    Step(current_ + 1);
    return 0;
  }
  if (type == PegSignalType(kCmdStore, kSignalClicked)) {
    RunStoreDialog(kMsgTextWeight, raw_weight_);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

void ElemoraDetailModuleWindow::Draw() {
  DrawBracket bracket(this);
  Invalidate();
  DrawFrame(true);
  DrawChildren();
}

void ElemoraDetailModuleWindow::Resize(const PegRect& rect) {
  DrawBracket bracket(this);
  QVModuleWindow::Resize(rect);
  SetScrollMode(kScrollVAuto);
  // The description's right edge stays one inside the window's, as the constructor set it; an
  // unchanged edge needs no second layout.
  if (description_->outer.right != outer.right - 1) {
    PegRect box = description_->outer;
    box.right = static_cast<int16_t>(outer.right - 1);
    description_->Resize(box);
  }
  clip = outer;
  description_->clip = description_->outer;
  // A landscape window keeps its scroll bar and tells it of the new size; in portrait the bar is
  // removed.
  if (platform::IsLandscapeScreen()) {
    if (PegThing* v = VScrollBar()) v->HandleMessage(PegMessage(kMsgParentResized));
  } else if (PegThing* v = VScrollBar()) {
    Destroy(v);
  }
  ShowElement();
  Draw();
}

void ElemoraDetailModuleWindow::Dump(std::FILE* out) const {
  // What the lines show.
  auto shown = [](const PegTextThing* thing) {
    // A null widget or text becomes an empty string, so the line is still written with its label.
    const char* text = thing != nullptr ? thing->DataGet() : nullptr;
    return Utf8FromCalcTextEscaped(text != nullptr ? text : "");
  };
  std::fprintf(out, "detail element=%u\n", current_);
  const char* names[5] = {"symbol", "number", "name", "class", "family"};
  for (int i = 0; i < 5; ++i) std::fprintf(out, "%s %s\n", names[i], shown(lines_[i]).c_str());
  std::fprintf(out, "description %s\n", shown(description_).c_str());
  std::fprintf(out, "config %s\n", shown(configuration_).c_str());
  std::fprintf(out, "weight %s\n", shown(weight_).c_str());
}

// The detail window turns with the screen and draws while it is asked to
// close.
uint8_t ElemoraDetailModuleWindow::FrameTraits() const {
  return type_code == kDetailWindowKind ? kFrameTurns | kFrameDrawsWhileAsked : 0;
}

}  // namespace elemora
