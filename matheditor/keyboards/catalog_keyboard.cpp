/*
 * Lets the user pick a catalog entry and types it into the input focus. The category box and the
 * letter keys both end in new contents for the command list, through LoadCategory or JumpToLetter.
 * A click on the list or on INPUT leads to InsertSelected, which loads the entry into a hidden
 * text key and makes that key send a click. The parts share one id, so HandleMessage tells them
 * apart by their source. The portrait and landscape forms differ only in the measures, letter
 * pages and form label that Build and ShowLetterPage choose.
 */
#include "matheditor/keyboards/catalog_keyboard.h"

#include "guikit/core/kit_globals.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "matheditor/keyboards/cat_list_box_contents.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/soft_keys.h"
#include "matheditor/keyboards/text_keyboard_pictures.h"

namespace {

constexpr uint16_t kCatalogPartId = 3000;
constexpr uint16_t kCommandMessage = 0xF01;
constexpr uint32_t kNoCategory = 0xFFFFFFFFu;
constexpr int kLetterCell = 29;

// The letter pages, portrait and landscape.
const char* const kPortraitLetters[5] = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZ*   "};
// Each string has one character per grid cell, 8 here and 6 in portrait; the blanks fill up the
// last page.
const char* const kLandscapeLetters[4] = {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZ*     "};

// The combo box's lines in order and the category each stands for.
constexpr uint32_t kNameMessages[5] = {112, 330, 331, 332, 333};
constexpr uint32_t kLineCategory[5] = {4, 0, 2, 1, 3};
constexpr int16_t kUserLine = 4;


}  // namespace

// The cast holds only while the list is given no other kind of contents, as in Build, LoadCategory
// and JumpToLetter.
CatListBoxContents* CatListBox::Contents() const { return static_cast<CatListBoxContents*>(contents_); }

CATKeyboard::CATKeyboard(const PegRect& rect) : CATKeyboard(rect, true) {}

HCATKeyboard::HCATKeyboard(const PegRect& rect) : CATKeyboard(rect, false) {}

CATKeyboard* NewCatalogKeyboard(const PegRect& rect, bool portrait) {
  return portrait ? new CATKeyboard(rect) : new HCATKeyboard(rect);
}

CATKeyboard::CATKeyboard(const PegRect& rect, bool portrait) : QVKeyboard(rect, 0x21), portrait_(portrait ? 1 : 0) {
  // The names must be in place before Build hands the array to the combo box. The sixth element
  // stays null and ends the list.
  for (int i = 0; i < 5; ++i) category_names_[i] = WidgetMessageText(static_cast<int32_t>(kNameMessages[i]), "");
  Build();
}

void CATKeyboard::Build() {
  const int x0 = client.left, y0 = client.top, x1 = client.right;
  const int cells = portrait_ ? 6 : 8;

  // The hidden key that delivers the chosen entry.
  insert_key_ = new QVTextKey(PegRect::Make(0, 0, 0, 0), nullptr, nullptr, kCatalogPartId, kKeyStyle);
  insert_key_->style |= kKeyHidden;
  AddChild(insert_key_, false);

  prev_letters_ = new QVKey(PegRect::Make(x0, y0, x0 + kLetterCell, y0 + kLetterCell), "", kCatalogPartId, kKeyStyle);
  prev_letters_->SetBitmap(LetterPagePrevPicture());
  prev_letters_->PostToFocus = 0;
  AddChild(prev_letters_, false);
  letter_grid_ = new QVKeyGrid(nullptr, PegPoint{I16(x0 + kLetterCell), I16(y0)}, static_cast<uint16_t>(cells), 1,
                               kLetterCell, kLetterCell, QVKeyGrid::kGridStyle);
  letter_grid_->id = kCatalogPartId;
  letter_grid_->PostToFocus = 0;
  AddChild(letter_grid_, false);
  // Just right of the grid: 29 + 6 x 29 = 203 from x0 in portrait, 29 + 8 x 29 = 261 in landscape.
  const int next_left = x0 + kLetterCell + cells * kLetterCell;
  next_letters_ = new QVKey(PegRect::Make(next_left, y0, next_left + kLetterCell, y0 + kLetterCell), "",
                            kCatalogPartId, kKeyStyle);
  next_letters_->SetBitmap(LetterPageNextPicture());
  next_letters_->PostToFocus = 0;
  AddChild(next_letters_, false);

  {
    // The list and the combo box are built in font 18.
    PegFontOverride list_font(8, 18);
    // Both overrides live until the closing brace, so the list and the box must be created inside
    // this block and the INPUT and EXE keys after it.
    PegFontOverride box_font(6, 18);
    CatListBoxContents all(4);
    // The landscape list ends level with the EXE key, at the keyboard's
    // bottom, so that its scroll bar's lower arrow stays on the screen.
    command_list_ = new CatListBox(PegRect::Make(x0, y0 + 33, x0 + (portrait_ ? 163 : 310), y0 + (portrait_ ? 202 : 131)),
                                   &all, kCatalogPartId, 0x8048);
    command_list_->SetListFont(PegGetFont(18));
    // An assignment, not an added bit: the click is the only signal left in the mask.
    command_list_->signal_mask = 1 << kSignalClicked;
    AddChild(command_list_, false);

    if (portrait_) {
      form_label_ = new PegPrompt(PegRect::Make(x1 - 80, y0 + 30, x1, y0 + 52), WidgetMessageText(130, ""), kCatalogPartId, 0);
      AddChild(form_label_, false);
    }
    QVListBoxConstantContents names(category_names_);
    const int box_top = portrait_ ? y0 + 52 : y0 + 2;
    category_box_ = new QVComboBox(PegRect::Make(x1 - 80, box_top, x1, box_top + 121), kCatalogPartId, &names);
    category_box_->List()->SetListFont(PegGetFont(18));
    category_box_->signal_mask = 1 << kSignalClicked;
    AddChild(category_box_, false);
    // The box takes the keys for now, as a pop-up does, while the pen or
    // its open list works it: a choice, Escape, or a press on its prompt
    // ended gives them back to the field the catalog types into.
    category_box_->AddStatus(kStatusAcceptsFocus | kStatusPopup);
  }

  const int input_top = portrait_ ? y0 + 118 : y0 + 54;
  input_key_ = new QVKey(PegRect::Make(x1 - 80, input_top, x1 - 2, input_top + 33), WidgetMessageText(97, ""), kCatalogPartId,
                         kKeyStyle);
  input_key_->SetFont(PegGetFont(3));
  input_key_->PostToFocus = 0;
  AddChild(input_key_, false);
  const int exe_top = portrait_ ? y0 + 169 : y0 + 98;
  exe_key_ = new QVTextKey(PegRect::Make(x1 - 80, exe_top, x1 - 2, exe_top + 33), WidgetMessageText(95, ""), "\x0d",
                           kCatalogPartId, kKeyStyle);
  exe_key_->SetFont(PegGetFont(3));
  AddChild(exe_key_, false);

  // The page and its count must be set before UpdateArrows and ShowLetterPage read them, and the
  // category before LoadCategory.
  letter_page_ = 0;
  letter_page_count_ = portrait_ ? 5 : 4;
  category_ = 4;
  UpdateArrows();
  ShowLetterPage();
  LoadCategory();
}

void CATKeyboard::DrawSeparator() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  // Two pixels below the portrait list, which ends at 202.
  const int16_t y = I16(client.top + 204);
  screen->BeginDraw(this);
  Line(client.left, y, client.right, y, PegColor{0x0000, 0x0000, 0}, 1);
  screen->EndDraw();
}

void CATKeyboard::ShowLetterPage() {
  const char* letters = portrait_ ? kPortraitLetters[letter_page_] : kLandscapeLetters[letter_page_];
  letter_grid_->SetCharContentsWithFont(letters, PegGetFont(3), 0);
  if (letter_grid_->IsVisible()) letter_grid_->Draw();
  DrawSeparator();
}

void CATKeyboard::UpdateArrows() {
  prev_letters_->Greyed = letter_page_ == 0;
  next_letters_->Greyed = letter_page_ + 1 >= letter_page_count_;
  if (prev_letters_->IsVisible()) prev_letters_->Draw();
  if (next_letters_->IsVisible()) next_letters_->Draw();
  DrawSeparator();
}

void CATKeyboard::LoadCategory() {
  CatListBoxContents contents(category_);
  // Selection and top go back to 0 before the contents change, so that a position from a long
  // category isn't applied to a shorter one.
  command_list_->SetSelected(0);
  command_list_->SetTop(0);
  command_list_->SetContents(&contents);
  command_list_->SetSelected(contents.Total() > 0 ? 0 : -1);
  if (command_list_->IsVisible()) command_list_->Draw();
}

void CATKeyboard::JumpToLetter(uint8_t letter) {
  CatListBoxContents contents(category_);
  contents.Load(0, letter);
  const int total = contents.Total();
  int16_t line = contents.First() == kCatalogNoPosition ? I16(total - 1) : I16(contents.First());
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && IsVisible()) screen->BeginDraw(this);
  command_list_->SetContents(&contents);
  command_list_->SetSelected(line);
  command_list_->SetTop(line);
  if (command_list_->IsVisible()) command_list_->Draw();
  // Has to repeat the condition used for BeginDraw, or the two calls would no longer pair up.
  if (screen != nullptr && IsVisible()) screen->EndDraw();
}

void CATKeyboard::InsertSelected() {
  const char* text = command_list_->SelectedText();
  if (text == nullptr) return;
  // The text must be set before the signal, because the click is what delivers it. Going through a
  // text key gives the entry the same route as a typed key.
  insert_key_->SetInsertText(text);
  insert_key_->CheckSendSignal(kSignalClicked);
}

int32_t CATKeyboard::HandleMessage(const PegMessage& message) {
  // The hidden insert key and EXE carry this id as well, but no branch below names them, so their
  // clicks go on to the base class.
  if (message.type == PegSignalType(kCatalogPartId, kSignalClicked)) {
    if (message.source == prev_letters_ || message.source == next_letters_) {
      const bool back = message.source == prev_letters_;
      // On the first or last page the click changes nothing but still counts as handled. With 5
      // pages, page 4 can't advance because 4 + 1 < 5 is false.
      if (back ? letter_page_ > 0 : letter_page_ + 1 < letter_page_count_) {
        letter_page_ = static_cast<uint16_t>(back ? letter_page_ - 1 : letter_page_ + 1);
        ShowLetterPage();
        UpdateArrows();
      }
      return 0;
    }
    if (message.source == category_box_) {
      const int16_t line = category_box_->List()->Selected();
      // A line outside the table, such as -1 for no selection, becomes kNoCategory instead of an
      // index past the array.
      category_ = line >= 0 && line < 5 ? kLineCategory[line] : kNoCategory;
      LoadCategory();
      return 0;
    }
    if (message.source == input_key_ || message.source == command_list_) {
      InsertSelected();
      return 0;
    }
  }
  switch (message.type) {
    case kMsgKey:
      // The star is accepted because the last letter page offers it next to Y and Z; other keys go
      // on to the base class.
      if ((message.iData >= 'A' && message.iData <= 'Z') || message.iData == '*') {
        JumpToLetter(static_cast<uint8_t>(message.iData));
        return 0;
      }
      break;
    case kCommandMessage:
      // Reloading also moves the selection back to the first line, so other categories keep their
      // place here. The message is passed on in either case.
      if (category_box_->List()->Selected() == kUserLine) LoadCategory();
      return QVKeyboard::HandleMessage(message);
    case kMsgShow:
      // Makes the next request for a line read the catalog again, while the selected line and the
      // category stay as they were.
      if (CatListBoxContents* contents = command_list_->Contents()) contents->Forget();
      break;
    default:
      break;
  }
  return QVKeyboard::HandleMessage(message);
}

void CATKeyboard::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible() || (style & kKeyHidden) != 0) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawChildren();
  // Comes after the children so that none of them paints over the line.
  DrawSeparator();
  screen->EndDraw();
}
