/*
 * Lays out a style button and four text fields on a scrolling panel and keeps the chosen style and
 * colour in members until OK. HandleMessage drives the rest: it opens the style dialog, moves the
 * focus between the fields and on OK copies texts, style and colour to the caller's result. The
 * texts go out as typed, with no evaluation here. Every message is passed on to QVDialog
 * afterwards, so the result is already filled when the base class sees OK.
 */
#include "apps/graphtable/dialogs/draw_shade_popup.h"

#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr uint16_t kFieldStyle = 0x102;
constexpr uint16_t kFieldLength = 1365;
constexpr uint16_t kLabelColour = 0xE71C;
constexpr uint16_t kStyleButtonStyle = 0x8000;

// Centres a 320 by 528 layout on the display: at a width of 320 dx is 0 and the dialog spans x 5
// to 308, at 400 dx is 40 and it spans 45 to 348. In landscape the dialog stays at the top edge
// and is 174 high instead of 260.
PegRect ShadeRect() {
  const bool landscape = platform::IsLandscapeScreen();
  const int dx = (platform::LcdWidth() - 320) / 2;
  const int dy = landscape ? 0 : (platform::LcdHeight() - 528) / 2;
  return PegRect::Make(DialogPx(5 + dx), DialogPx(dy), DialogPx(308 + dx), DialogPx((landscape ? 174 : 260) + dy));
}

// Maps 800 to 803 onto 0 to 3 and any other id onto -1, so 802 gives 2 and 804 gives -1.
int FieldIndex(uint16_t id) { return id >= kShadeFirstFieldId && id < kShadeFirstFieldId + 4 ? id - kShadeFirstFieldId : -1; }

}  // namespace

// The result pointer is kept and written later, so its target must outlive the dialog. A null text
// gives an empty field.
DrawShadePopUp::DrawShadePopUp(const char* lower, const char* upper, const char* xMin, const char* xMax, int8_t style,
                               uint16_t colour, DrawShadeResult* result)
    : QVDialog(ShadeRect(), shell::MessageTextOr(1534, "Draw Shade"), nullptr, 0, 0),
      style_(style),
      colour_(colour),
      result_(result) {
  const int cx = client.left, cy = client.top;
  panel_ = new PegWindow(PegRect::Make(DialogPx(cx + 4), DialogPx(cy + 10), DialogPx(client.right - 4), DialogPx(client.bottom - 42)), 0);
  panel_->RemoveStatus(kStatusAcceptsFocus);
  panel_->SetScrollMode(kScrollVAuto);
  AddChild(panel_, false);
  const PegPromptLook look;
  const struct {
    int32_t message;
    const char* fallback;
    int y;
  } labels[] = {{2645, "Style", 11}, {1536, "Lower Func", 50}, {1537, "Upper Func", 78}, {1538, "x min", 106},
                {1539, "x max", 134}};
  for (const auto& l : labels) {
    auto* label = new PegPrompt(DialogPx(cx + 5), DialogPx(cy + l.y), shell::MessageTextOr(l.message, l.fallback), 0, kDialogLabelStyle,
                                PegGetDefaultFont(), look);
    label->SetColor(0, kLabelColour);
    panel_->AddChild(label, false);
    // The style button belongs to the Style row, so it is made in the same pass as that label.
    if (l.message == 2645) {
      styleButton_ = new PegBitmapButton(DialogPx(cx + 174), DialogPx(cy + 15), SelectShadeLineStyle(style_, colour_),
                                         kShadeStyleButtonId, kStyleButtonStyle, true);
      panel_->AddChild(styleButton_, false);
    }
  }
  // The fields from the bottom up, each put at the front: the panel's child
  // order runs 800 to 803.
  const char* texts[4] = {lower, upper, xMin, xMax};
  for (int i = 3; i >= 0; --i) {
    // Tops run 45, 73, 101 and 129 below cy, each 5 above the y of the matching label (50, 78,
    // 106, 134).
    const int top = cy + 45 + 28 * i;
    fields_[i] = new LineEdit(PegRect::Make(DialogPx(cx + 134), DialogPx(top), DialogPx(cx + 265), DialogPx(top + 24)),
                              texts[i] != nullptr ? texts[i] : "", static_cast<uint16_t>(kShadeFirstFieldId + i),
                              kFieldStyle, kFieldLength);
    panel_->AddChild(fields_[i], false);
  }
  panel_->SetScrollMode(kScrollVAuto);
  AddOkCancelButtons(this);
  SetFocusTarget(fields_[0]);
}

DrawShadePopUp::~DrawShadePopUp() = default;

// The index is not checked and must be 0 to 3; a null text comes back as an empty string.
std::string DrawShadePopUp::FieldText(int index) const {
  const char* text = fields_[index]->DataGet();
  return text != nullptr ? text : "";
}

// The button is taken off the panel while its bitmap changes, then added again and invalidated so
// that the new line style gets drawn.
void DrawShadePopUp::RefreshStyleButton() {
  panel_->RemoveChild(styleButton_);
  styleButton_->SetBitmap(SelectShadeLineStyle(style_, colour_));
  panel_->AddChild(styleButton_, false);
  styleButton_->Invalidate();
}

void DrawShadePopUp::OpenStyleDialog() {
  QVStyleRecord record;
  record.line.colour = colour_;
  // The cast through uint8_t stops sign extension: a style of -1 goes in as 255, not 0xFFFFFFFF.
  record.plot_type = static_cast<uint32_t>(static_cast<uint8_t>(style_));
  auto* dialog = new QVStyleSetting(&record);
  dialog->GreyRowsArgs(0, 3);
  dialog->SetExcludedArgs(2, 3310, 3309, 3308);
  // Style and colour are taken over together on OK; any other result leaves both members and the
  // button as they were.
  if (dialog->Execute() == kButtonOk) {
    style_ = static_cast<int8_t>(record.plot_type);
    colour_ = record.line.colour;
    RefreshStyleButton();
  }
}

int32_t DrawShadePopUp::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) && result_ != nullptr) {
    for (int i = 0; i < 4; ++i) result_->texts[i] = FieldText(i);
    result_->style = style_;
    result_->colour = colour_;
  } else if (message.type == kShadeStyleMessage) {
    // Just the low byte of iData counts: 0x0103 gives 3 + 12 = 15.
    style_ = static_cast<int8_t>((message.iData & 0xFF) + 12);
  } else if (message.type == PegSignalType(kShadeStyleButtonId, kSignalClicked)) {
    OpenStyleDialog();
  } else if (message.type >= kMsgFirstSignal) {
    // A signal's offset from kMsgFirstSignal holds the widget id above the low four bits and the
    // signal number in them. An offset of 801 * 16 + 2 = 12818 splits into id 801 and signal 2.
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) >> 4);
    const uint16_t signal = static_cast<uint16_t>((message.type - kMsgFirstSignal) & 15);
    const int index = FieldIndex(id);
    if (index >= 0 && signal == kFieldSignalUp) {
      // Adding 3 modulo 4 is one step back without a negative index: field 0 goes to 3, field 2 to
      // 1.
      PegSetFocus(fields_[(index + 3) % 4]);
    } else if (index >= 0 && (signal == kFieldSignalDown || signal == kFieldSignalExe)) {
      // Down wraps from the last field to the first, but the execute key there gives the focus to
      // the dialog itself, which ends the entry.
      if (index == 3 && signal == kFieldSignalExe) FocusItself();
      else PegSetFocus(fields_[(index + 1) % 4]);
    }
  }
  return QVDialog::HandleMessage(message);
}

void DrawShadePopUp::Dump(std::FILE* out) const {
  uint16_t focus = 0;
  PegPresentationManager* manager = PegGetPresentationManager();
  // The focus may sit on a child inside a field, so ancestors count too; the id stays 0 when none
  // of the four fields holds it.
  PegThing* current = manager != nullptr ? manager->GetFocus() : nullptr;
  for (LineEdit* field : fields_)
    if (current != nullptr && (current == field || field->IsAncestorOf(current))) focus = field->id;
  std::fprintf(out, "shade style=%d colour=%04X focus=%u\n", style_, colour_, focus);
  for (int i = 0; i < 4; ++i)
    std::fprintf(out, "field %u %s\n", kShadeFirstFieldId + i, Utf8FromCalcTextEscaped(FieldText(i).c_str()).c_str());
}

// Returns false and writes nothing for a null pointer or another kind of dialog, so a caller can
// try several dump functions in turn.
bool DumpDrawShadePopUp(PegThing* dialog, std::FILE* out) {
  const auto* shade = dynamic_cast<const DrawShadePopUp*>(dialog);
  if (shade == nullptr) return false;
  shade->Dump(out);
  return true;
}

}  // namespace graphtable
