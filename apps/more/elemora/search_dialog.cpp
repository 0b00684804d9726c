/*
 * Builds the element list and turns the user's pick into an atomic number. A sort command, from
 * the menu or the strip, reaches HandleMessage, which notes the selected element, empties the list
 * and has Fill append the lines again in the new order. Each line's id encodes its atomic number,
 * so a selection can be read back whatever the order. The field chosen_ carries the element across
 * a re-sort and out to the caller, so it has to be set before Fill runs.
 */
#include "apps/more/elemora/search_dialog.h"

#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/elemora_artwork.h"
#include "apps/more/elemora/elemora_ids.h"
#include "framework/draw_bracket.h"
#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace elemora {

namespace {

// A line's id is this base plus the atomic number: element 26 has id 3125, and 3125 - 3099 gives
// 26 again. ReadSelection and Dump rely on this.
constexpr uint16_t kFirstLineId = 3099;


// Top to bottom.
const PegMenuDescription kSortMenu[] = {
    {nullptr, kMsgTextAtomicNo, kCmdSortNumber, kMenuEnabled, nullptr},
    {nullptr, kMsgTextSymbol, kCmdSortSymbol, kMenuEnabled, nullptr},
    {nullptr, kMsgTextName, kCmdSortName, kMenuEnabled, nullptr},
    {nullptr, kMsgTextWeight, kCmdSortWeight, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kSearchMenuBar[] = {
    {nullptr, kMsgTextSort, 0, kMenuEnabled, kSortMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// Every button is 96 by 33. Resize writes the same sizes out by hand (left + 5 to left + 101,
// bottom - 40 to bottom - 7), so change both places together.
PegTextButton* NewButton(int left, int top, int32_t text, uint16_t id) {
  return new PegTextButton(PegRect::Make(left, top, left + 96, top + 33), shell::MessageTextOr(text), id, 0x8080, 0xFFFF);
}

}  // namespace

std::string SearchLineText(int z) {
  const ElementRecord e = GetElement(z);
  const size_t letters = std::string(e.symbol).size();
  // The extra blanks make the names start at the same character: symbol and blanks take 1 + 3 + 2,
  // 2 + 3 + 1 or 3 + 3 + 0 characters, six each time.
  return NumberText(z) + "  " + e.symbol + "   " + std::string(letters == 1 ? 2 : letters == 2 ? 1 : 0, ' ') +
         ElementMessageText(e.name_id) + "  ";
}

ElemoraSearchDialog::ElemoraSearchDialog(int current) : QVDialog(nullptr, nullptr, 4, 2) {
  AddChild(new PegMenuBar(kSearchMenuBar, kTypeMenuBar), false);
  AddChild(new PegTitle(shell::MessageTextOr(kMsgTextSearch), 0x880), false);
  PegRect area = QVMainFrame::ModuleArea();
  area.bottom = static_cast<int16_t>(area.bottom + 2);
  // The base version is called by name because this class's own Resize returns at once while list_
  // is still null.
  PegWindow::Resize(area);
  RemoveStatus(0x18);
  UpdateClientRect();
  const PegRect c = client;
  strip_ = new QVTabbedPanel(PegRect::Make(c.left, c.top + 1, c.right, c.top + 35), kFramePlain);
  strip_->RemoveStatus(kStatusAcceptsFocus);
  const struct {
    Icon icon;
    uint16_t id;
  } icons[] = {{Icon::kSortNumber, kCmdSortNumber},
               {Icon::kSortSymbol, kCmdSortSymbol},
               {Icon::kSortName, kCmdSortName},
               {Icon::kSortWeight, kCmdSortWeight}};
  // The strip buttons carry the same command ids as the Sort menu entries, so one branch in
  // HandleMessage serves both.
  for (const auto& i : icons)
    strip_->AppendButton(
        new PegBitmapButton(GetToolbarButtonRect(), IconPicture(i.icon), i.id, 0x8000, kTypeBitmapButton, true), false);
  AddChild(strip_, false);
  // The list ends 46 above the client's bottom and the buttons start 40 above it, which leaves a
  // gap of 6.
  list_ = new QVFileWindow(PegRect::Make(c.left + 4, strip_->client.bottom + 2, c.right - 4, c.bottom - 46), this, 0, 2);
  list_->SetScrollMode(kScrollVAuto | kScrollContinuous);
  AddChildToEnd(list_, false);
  ok_ = NewButton(c.left + 5, c.bottom - 40, kMsgTextOk, kButtonOk);
  cancel_ = NewButton(c.right - 100, c.bottom - 40, kMsgTextCancel, kButtonCancel);
  AddChild(ok_, false);
  AddChild(cancel_, false);
  // Must precede Fill, which selects the line of chosen_. Wrapping keeps the number within 1 to
  // 118, so some line always matches.
  chosen_ = static_cast<uint16_t>(WrapElement(current));
  Fill(kCmdSortNumber);
}

// Only appends, so a caller that sorts again must clear the list first. A command that is none of
// the other three sort commands sorts by atomic number.
void ElemoraSearchDialog::Fill(uint16_t command) {
  DrawBracket bracket(this);
  SortKey key = SortKey::kNumber;
  if (command == kCmdSortName) key = SortKey::kName;
  if (command == kCmdSortSymbol) key = SortKey::kSymbol;
  if (command == kCmdSortWeight) key = SortKey::kWeight;
  const uint16_t* order = SortOrder(key, shell::GetLanguageSetting());
  QVLineItem* selected = nullptr;
  for (int i = 0; i < kElementCount; ++i) {
    const int z = order[i];
    auto* line = new QVLineItem(SearchLineText(z).c_str(), static_cast<uint16_t>(kFirstLineId + z), 0, 0xA041,
                                 kLineNoCheckBox | kLineNoIcon);
    list_->AddChildToEnd(line, false);
    if (z == chosen_) {
      line->SetSelected(true);
      selected = line;
    }
    line->SetSizeText(WeightDisplayText(z).c_str());
  }
  ResizeLineVisitor().Visit(list_);
  // Uses the line's rectangle, so it comes after all lines are in and the visitor has gone over
  // them.
  if (selected != nullptr) list_->ScrollIntoView(selected->outer);
  // Up and Down move the selection from the start.
  SetFocusTarget(selected != nullptr ? static_cast<PegThing*>(selected) : list_);
}

// With no line selected, chosen_ keeps its earlier value.
void ElemoraSearchDialog::ReadSelection() {
  if (QVLineItem* line = list_->SelectedLine()) chosen_ = static_cast<uint16_t>(line->id - kFirstLineId);
}

int32_t ElemoraSearchDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  const uint16_t id = ClickedCommand(type);
  // A range test: it holds as long as kCmdSortName is the lowest and kCmdSortWeight the highest of
  // the sort commands, with no other command between them.
  if (id >= kCmdSortName && id <= kCmdSortWeight) {
    if (list_ != nullptr) {
      // The selection lives in the lines, so it is read before Clear removes them; Fill then
      // selects the same element at its new place.
      ReadSelection();
      list_->Clear();
      Fill(id);
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRedraw, this));
    }
    return 0;
  }
  // OK only records the choice here; the message still goes on to the base class below.
  if (type == PegSignalType(kButtonOk, kSignalClicked) && list_ != nullptr) ReadSelection();
  if (type == kMsgParentResized) {
    PegRect area = QVMainFrame::ModuleArea();
    Resize(area);
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

void ElemoraSearchDialog::Resize(const PegRect& rect) {
  // In landscape the dialog keeps its size and layout.
  if (platform::IsLandscapeScreen() || list_ == nullptr) return;
  const PegRect before = outer;
  // Only the right and bottom edges follow the request; left and top stay. The added 2 matches the
  // constructor's area.
  PegRect r = PegRect::Make(before.left, before.top, rect.right, rect.bottom + 2);
  PegWindow::Resize(r);
  // Measured from the rectangle actually set, not from the request. A request 40 above the old
  // bottom gives 38 above it after the added 2, so dy is -38 and the list's bottom moves by the
  // same amount.
  const int16_t dx = static_cast<int16_t>(outer.right - before.right);
  const int16_t dy = static_cast<int16_t>(outer.bottom - before.bottom);
  PegRect list = list_->outer;
  list.right = static_cast<int16_t>(list.right + dx);
  list.bottom = static_cast<int16_t>(list.bottom + dy);
  list_->Resize(list);
  ResizeLineVisitor().Visit(list_);
  PegRect strip = strip_->outer;
  strip.right = outer.right;
  strip_->Resize(strip);
  const PegRect c = client;
  ok_->Resize(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 101, c.bottom - 7));
  cancel_->Resize(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 4, c.bottom - 7));
}

void ElemoraSearchDialog::Dump(std::FILE* out) const {
  QVLineItem* selected = list_ != nullptr ? list_->SelectedLine() : nullptr;
  std::fprintf(out, "search selected=%d\n", selected != nullptr ? selected->id - kFirstLineId : 0);
  for (PegThing* c = list_ != nullptr ? list_->first_child : nullptr; c != nullptr; c = c->next) {
    // The list can hold children other than lines; they are passed over before the cast.
    if (!IsLineItem(c)) continue;
    auto* line = static_cast<QVLineItem*>(c);
    std::fprintf(out, "row %d %s|%s\n", line->id - kFirstLineId, Utf8FromCalcTextEscaped(line->Name()).c_str(),
                 Utf8FromCalcTextEscaped(line->sizeText).c_str());
  }
}

}  // namespace elemora
