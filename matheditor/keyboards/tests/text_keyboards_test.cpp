// The abc page's keyboards and the catalog: the alphabet's layouts and
// levels, the paged keyboards' page keys, and the catalog's letter jumps,
// category choice and delivery to the input focus.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/catalog_lists.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_list_box.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/notebook.h"
#include "matheditor/keyboards/abc_keyboards.h"
#include "matheditor/keyboards/abc_page.h"
#include "matheditor/keyboards/cat_list_box_contents.h"
#include "matheditor/keyboards/catalog_keyboard.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/soft_keys.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

// The input focus: records what reaches it and the clipboard text of pastes.
class FocusWindow : public qvtest::RecordingWindow {
 public:
  // The window ends at y = 150 and the keyboards in these tests start at y = 250 or lower, so a
  // tap on a key cannot land on the focus window by mistake.
  FocusWindow() : qvtest::RecordingWindow(PegRect::Make(0, 0, 319, 150), 2) {}
  int32_t HandleMessage(const PegMessage& message) override {
    // The text is read while the paste message is being handled, because a later paste may put
    // something else on the clipboard. Without a clipboard an empty string is recorded, so
    // pasted.size() equals the number of paste messages received.
    if (message.type == kMsgPaste) {
      QVString text;
      if (QVClipboard* clip = CurrentClipboard()) clip->GetText(text);
      pasted.push_back(text.Text());
    }
    return qvtest::RecordingWindow::HandleMessage(message);
  }
  std::vector<std::string> pasted;
  // Filters the log down to key messages in order of arrival, so that pointer, focus or paint
  // messages in between do not disturb the comparisons.
  std::vector<uint16_t> Keys() const {
    std::vector<uint16_t> keys;
    for (const PegMessage& m : log)
      if (m.type == kMsgKey) keys.push_back(m.iData);
    return keys;
  }
};

// Keyboard under test and recorder are separate windows: keys are tapped on the one, and what they
// deliver is read from the other.
struct TextKeyboards : ::testing::Test {
  void SetUp() override {
    // Main memory holds both the layout setting and the user functions, so it is emptied before
    // anything else; leftovers of an earlier test would change rows and lists.
    McsInitArena();
    focus = new FocusWindow;
    run.manager().AddChild(focus, false);
  }
  void Focus() { run.manager().SetFocus(focus); }
  template <typename T>
  T* Show(T* keyboard) {
    // The focus is set after the keyboard is added, so whatever adding a window does to the focus,
    // the recorder holds it when the first tap comes.
    run.manager().AddChild(keyboard, false);
    Focus();
    return keyboard;
  }
  void Tap(const PegRect& r) {
    // The middle is rounded down by the integer division: a key from left to left + 27 is touched
    // at left + 13. Press and release use the same point, so the release stays inside the key.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    qvtest::Route(run, kMsgPointerDown, x, y);
    qvtest::Route(run, kMsgPointerUp, x, y);
  }
  static void SetLayout(uint32_t setting) {
    uint8_t index = 0;
    McsCreateFolder("@REV3", &index);
    // The item is the four bytes of the setting. A failed ASSERT leaves only this helper and not
    // the test that called it, so the test would go on without the setting.
    ASSERT_EQ(McsStoreItem("@REV3", "softkey", 5, 4, &setting), 0);
  }

  qvtest::KitRun run;
  FocusWindow* focus = nullptr;
};

// What a row grid shows at its current level, cell by cell.
std::string RowText(QVKeyGrid* grid, int cells) {
  // The flag given to CurrentContents goes on to GetCellLabel, so the labels are asked for in the
  // state that belongs to these contents.
  bool swap = false;
  QVKeyGridContents* contents = grid->CurrentContents(swap);
  std::string text;
  // Counts cells, not bytes: the first row of layout 2 has 11 cells but 15 bytes, as four of its
  // labels are two bytes long. A null label adds nothing, so blanks in an expected text must come
  // from labels that hold a space.
  for (int16_t cell = 0; contents != nullptr && cell < cells; ++cell) {
    const char* label = contents->GetCellLabel(cell, swap);
    text += label != nullptr ? label : "";
  }
  return text;
}

constexpr PegRect kArea = PegRect{3, 300, 311, 432};

TEST_F(TextKeyboards, AlphabetFollowsTheLayoutSetting) {
  struct Case {
    int setting;  // -1: no "softkey" item
    const char* row0;
    const char* row1;
    const char* row3;
  };
  // A missing item (-1) and a number without a layout of its own (9) must both give the rows of
  // layout 1.
  const Case cases[] = {
      {-1, "1234567890-", "qwertyuiop@", "zxcvbnm,."},
      {1, "1234567890-", "qwertyuiop@", "zxcvbnm,."},
      {2, "&\xed\x0a\"'(\xed\x09_\xed\x08\xed\x01)=", "azertyuiop\\", "wxcvbn,;:"},
      {3, "1234567890\xec\x1f", "qwertzuiop\xed\x1c", "yxcvbnm,."},
      {4, "1234567890-", "abcdefghij@", "tuvwxyz,."},
      {9, "1234567890-", "qwertyuiop@", "zxcvbnm,."},
  };
  for (const Case& c : cases) {
    // Emptied for each case, since otherwise the setting of the case before would still be there.
    // The new setting is stored before the keyboard is built, so it is in place however early the
    // keyboard reads it.
    McsInitArena();
    if (c.setting >= 0) SetLayout(static_cast<uint32_t>(c.setting));
    AbcKeyboard keyboard(kArea, true);
    EXPECT_EQ(RowText(keyboard.Row(0), 11), c.row0) << c.setting;
    EXPECT_EQ(RowText(keyboard.Row(1), 11), c.row1) << c.setting;
    EXPECT_EQ(RowText(keyboard.Row(3), 9), c.row3) << c.setting;
  }
}

TEST_F(TextKeyboards, ShiftAndCapsLockChooseTheLevels) {
  struct Case {
    int layout;
    uint8_t caps, shift;
    const char* row1;
  };
  // Caps lock and shift cancel each other for letters, while the last key of layout 1 follows
  // shift alone: caps gives "P@", shift gives "P/", both together give "p/". In layout 3 the last
  // key behaves like a letter, so caps lock changes it too.
  const Case cases[] = {
      {1, 0, 0, "qwertyuiop@"}, {1, 0, 1, "QWERTYUIOP/"},  {1, 1, 0, "QWERTYUIOP@"},
      {1, 1, 1, "qwertyuiop/"}, {3, 1, 0, "QWERTZUIOP\xec\x1c"}, {3, 1, 1, "qwertzuiop\xed\x1c"},
  };
  for (const Case& c : cases) {
    McsInitArena();
    SetLayout(static_cast<uint32_t>(c.layout));
    AbcKeyboard keyboard(kArea, true);
    // The fields are set directly, without taps on the keys, and the row is read afterwards
    // because its text depends on their values at that moment.
    keyboard.CapsLock = c.caps;
    keyboard.Shift = c.shift;
    EXPECT_EQ(RowText(keyboard.Row(1), 11), c.row1) << c.layout << " caps " << int(c.caps) << " shift " << int(c.shift);
  }
}

TEST_F(TextKeyboards, AlphabetKeysTypeAndShiftIsOneShot) {
  AbcKeyboard* keyboard = Show(new AbcKeyboard(kArea, true));
  QVKeyGrid* row1 = keyboard->Row(1);
  // The first cell of the row, worked out from the grid's client area; the tap lands 13 to the
  // right of and 16 below its corner.
  const PegRect q = PegRect::Make(row1->client.left, row1->client.top, row1->client.left + 27, row1->client.top + 32);
  keyboard->Shift = 1;
  Tap(q);
  Tap(q);
  // The first tap uses the shift up and the second finds it gone, which is why the same key gives
  // 'Q' and then 'q'.
  EXPECT_EQ(focus->Keys(), (std::vector<uint16_t>{'Q', 'q'}));
  EXPECT_EQ(keyboard->Shift, 0);
}

TEST_F(TextKeyboards, PageKeysTurnPagesWithinTheTable) {
  AbcSymbolKeyboard* keyboard = Show(new AbcSymbolKeyboard(kArea, true));
  EXPECT_EQ(keyboard->PageCount(), 3);
  EXPECT_TRUE(keyboard->PageUpKey()->Greyed);
  EXPECT_EQ(RowText(keyboard->Row(0), 10), "!\"#$%&'()*");
  Tap(keyboard->PageUpKey()->outer);  // on the first page: nothing changes
  EXPECT_EQ(keyboard->CurrentPage(), 0);
  EXPECT_EQ(RowText(keyboard->Row(0), 10), "!\"#$%&'()*");
  // A greyed key must not stay pressed after the tap, or it would be drawn as held down although
  // no page was turned.
  EXPECT_EQ(keyboard->PageUpKey()->Pressed, 0);
  Tap(keyboard->PageDownKey()->outer);
  Tap(keyboard->PageDownKey()->outer);
  // Two taps lead from page 0 to page 2, the last of the three.
  EXPECT_EQ(keyboard->CurrentPage(), 2);
  EXPECT_TRUE(keyboard->PageDownKey()->Greyed);
  EXPECT_FALSE(keyboard->PageUpKey()->Greyed);
  Tap(keyboard->PageDownKey()->outer);  // on the last page: nothing changes
  EXPECT_EQ(keyboard->CurrentPage(), 2);
  // Row 2 of the last page: three keys two cells wide, then one normal key;
  // touching the left half of a wide key types its character.
  QVKeyGrid* row2 = keyboard->Row(2);
  Tap(PegRect::Make(row2->client.left + 2, row2->client.top + 2, row2->client.left + 4, row2->client.top + 4));
  // The wide keys fill cells 0 to 5, which is 6 * 28 = 168 pixels, so the normal key starts at 168
  // and is touched at 171.
  Tap(PegRect::Make(row2->client.left + 6 * 28 + 2, row2->client.top + 2, row2->client.left + 6 * 28 + 4,
                    row2->client.top + 4));
  EXPECT_EQ(focus->Keys(), (std::vector<uint16_t>{0xEE9E, 0xEEAD}));
  // The characters must arrive as key messages with their two-byte code, not as a paste through
  // the clipboard.
  EXPECT_TRUE(focus->pasted.empty());
  EXPECT_TRUE(keyboard->CapsKey()->style & kKeyHidden);
}

TEST_F(TextKeyboards, CharacterKeyboardsHoldTheirPages) {
  // Both keyboards are built on the stack and never added to the manager; page counts, keys and
  // row texts can be read without showing them.
  AbcAbrKeyboard abr(kArea, true);
  AbcMathKeyboard math(kArea, true);
  EXPECT_EQ(abr.PageCount(), 5);
  EXPECT_EQ(math.PageCount(), 4);
  EXPECT_FALSE(abr.CapsKey()->style & kKeyHidden);
  EXPECT_EQ(abr.PageUpKey()->outer.Height(), 51);
  EXPECT_EQ(RowText(math.Row(0), 10), "+-\xee\x10/^\xee\x15=\xee\x11<>");
  // Caps lock without caps contents shows the accented capitals.
  abr.CapsLock = 1;
  EXPECT_EQ(RowText(abr.Row(0), 2), "\xec\x67\xec\x68");
}

TEST_F(TextKeyboards, AbcPageHoldsFourTabsAndItsFixedKeys) {
  QVSoftKeyboad_window* page = Show(new QVSoftKeyboad_window(PegRect::Make(0, 260, 319, 527), true, false));
  EXPECT_EQ(page->Notebook()->id, 2002);
  EXPECT_EQ(page->Notebook()->PageCount(), 4);
  ASSERT_NE(page->LeaveKey(), nullptr);
  Tap(page->ExeKey()->outer);
  Tap(page->SpaceKey()->outer);
  Tap(page->DeleteKey()->outer);
  EXPECT_EQ(focus->Keys(), (std::vector<uint16_t>{13, ' ', 8}));
  // Moved, the page keeps its narrower client area and its keys' places.
  const int inset = page->client.left - page->outer.left;
  EXPECT_EQ(page->ExeKey()->outer.right, page->client.left + 311);
  // The rectangle moves up by 10 and keeps its size (260 to 527 becomes 250 to 517), so distances
  // measured from the client area must come out the same.
  page->Resize(PegRect::Make(0, 250, 319, 517));
  EXPECT_EQ(page->client.left - page->outer.left, inset);
  EXPECT_EQ(page->ExeKey()->outer.right, page->client.left + 311);
  EXPECT_EQ(page->ExeKey()->outer.bottom, page->client.bottom - 4);

  // With these flags the page has a single tab, a different notebook id and no leave key, so
  // LeaveKey() can be null and callers have to test it.
  QVSoftKeyboad_window reduced(PegRect::Make(0, 260, 319, 527), false, true);
  EXPECT_EQ(reduced.Notebook()->id, 2005);
  EXPECT_EQ(reduced.Notebook()->PageCount(), 1);
  EXPECT_EQ(reduced.LeaveKey(), nullptr);
}

TEST_F(TextKeyboards, LeaveKeyReachesTheKeypad) {
  auto* keypad = qvtest::MakeWindow(0, 250, 319, 527);
  run.manager().AddChild(keypad, false);
  auto* page = new QVSoftKeyboad_window(PegRect::Make(0, 260, 319, 527), true, false);
  // Show() is not used here because it adds the keyboard to the manager; the page has to be the
  // keypad's child for its signal to be counted there.
  keypad->AddChild(page, false);
  Focus();
  Tap(page->LeaveKey()->outer);
  EXPECT_EQ(keypad->Count(PegSignalType(kAbcLeaveKeyId, kSignalClicked)), 1);
}

// ---- the catalog ------------------------------------------------------------------------------

constexpr PegRect kCatalogArea = PegRect{3, 300, 250, 506};

// The entry a letter jump selects: the first at or after the letter, else the last.
int ExpectedJump(uint32_t category, uint8_t letter) {
  char page[kCatalogPageSlots][kCatalogSlotBytes];
  uint32_t first = 0;
  // The expected index is asked from the catalog itself, so the tests need no change when entries
  // are added. The entries copied to page are not used here, only the total and the position.
  const uint32_t total = CatalogPage(page, nullptr, nullptr, category, letter, &first);
  // With the two user functions "f" and "g", 'Z' finds no position and gives 2 - 1 = 1. An empty
  // category would give -1.
  return first == kCatalogNoPosition ? static_cast<int>(total) - 1 : static_cast<int>(first);
}

void SendKey(PegThing* thing, uint16_t code) {
  // The message goes straight to the object's handler and not through the manager, so it arrives
  // whichever window has the focus.
  PegMessage key(kMsgKey, thing);
  key.SetKey(code);
  thing->HandleMessage(key);
}

TEST_F(TextKeyboards, CatalogLettersJumpTheList) {
  CATKeyboard* catalog = Show(new CATKeyboard(kCatalogArea));
  EXPECT_EQ(catalog->Category(), 4u);
  EXPECT_EQ(catalog->CommandList()->Selected(), 0);
  SendKey(catalog, 'S');
  EXPECT_EQ(catalog->CommandList()->Selected(), ExpectedJump(4, 'S'));
  SendKey(catalog, '*');
  EXPECT_EQ(catalog->CommandList()->Selected(), ExpectedJump(4, '*'));
  // Guards the check above: without it, both sides could agree on entry 0 and the jump would prove
  // nothing.
  EXPECT_GT(catalog->CommandList()->Selected(), 0);

  // A letter after every entry of the category selects its last entry: the
  // user functions "f" and "g" under "Z".
  catalog->CategoryBox()->List()->SetSelected(4);  // "User"
  catalog->HandleMessage(PegMessage(PegSignalType(3000, kSignalClicked), catalog, catalog->CategoryBox()));
  EXPECT_EQ(catalog->Category(), 3u);
  EXPECT_EQ(catalog->CommandList()->Count(), 0);
  uint8_t index = 0;
  McsCreateFolder("library", &index);
  // "g" is stored before "f" on purpose. The jumps below expect "f" at 0 and "g" at 1, so the list
  // has to be ordered by name and not by time of storing.
  ASSERT_EQ(McsStoreItem("library", "g", 72, 4, "g\0\0\0"), 0);
  ASSERT_EQ(McsStoreItem("library", "f", 72, 4, "f\0\0\0"), 0);
  catalog->HandleMessage(PegMessage(0xF01, catalog));  // a command: the user list is read again
  EXPECT_EQ(catalog->CommandList()->Count(), 2);
  SendKey(catalog, 'G');
  EXPECT_EQ(catalog->CommandList()->Selected(), 1);
  SendKey(catalog, 'A');
  EXPECT_EQ(catalog->CommandList()->Selected(), 0);
  SendKey(catalog, 'Z');
  EXPECT_EQ(catalog->CommandList()->Selected(), 1);
  Tap(catalog->InputKey()->outer);
  ASSERT_EQ(focus->pasted.size(), 1u);
  // The pasted text is the selected name with an opening parenthesis added, which also confirms
  // that entry 1 is "g".
  EXPECT_EQ(focus->pasted[0], "g(");
}

TEST_F(TextKeyboards, CatalogLetterKeysAndPages) {
  CATKeyboard* catalog = Show(new CATKeyboard(kCatalogArea));
  QVKeyGrid* letters = catalog->LetterGrid();
  EXPECT_EQ(RowText(letters, 6), "ABCDEF");
  EXPECT_TRUE(catalog->PrevLettersKey()->Greyed);
  Tap(catalog->PrevLettersKey()->outer);
  EXPECT_EQ(catalog->LetterPage(), 0);
  // Four taps reach the last page, 4; the fifth checks that the key stops there.
  for (int i = 0; i < 5; ++i) Tap(catalog->NextLettersKey()->outer);
  EXPECT_EQ(catalog->LetterPage(), 4);
  // The 26 letters and '*' make 27 cells, six to a page: four full pages take 24, and the fifth
  // holds the other three and three blanks.
  EXPECT_EQ(RowText(letters, 6), "YZ*   ");
  EXPECT_TRUE(catalog->NextLettersKey()->Greyed);
  // The letter cells report to the catalog, not to the focus.
  Tap(PegRect::Make(letters->client.left + 2 * 29 + 3, letters->client.top + 3, letters->client.left + 2 * 29 + 5,
                    letters->client.top + 5));
  // The point touched is 2 * 29 + 4 = 62 from the left edge, inside the third cell, which shows
  // '*' on this page.
  EXPECT_EQ(catalog->CommandList()->Selected(), ExpectedJump(4, '*'));
  EXPECT_TRUE(focus->Keys().empty());
}

TEST_F(TextKeyboards, CatalogDeliversToTheFocus) {
  CATKeyboard* catalog = Show(new CATKeyboard(kCatalogArea));
  Tap(catalog->ExeKey()->outer);
  EXPECT_EQ(focus->Keys(), (std::vector<uint16_t>{13}));
  catalog->CategoryBox()->List()->SetSelected(1);  // "Func": its first entry
  catalog->HandleMessage(PegMessage(PegSignalType(3000, kSignalClicked), catalog, catalog->CategoryBox()));
  Tap(catalog->InputKey()->outer);
  ASSERT_EQ(focus->pasted.size(), 1u);
  EXPECT_EQ(focus->pasted[0], "abs(");
  // A category with no entries gives an empty list; INPUT types nothing.
  catalog->CategoryBox()->List()->SetSelected(4);  // "User"
  catalog->HandleMessage(PegMessage(PegSignalType(3000, kSignalClicked), catalog, catalog->CategoryBox()));
  EXPECT_EQ(catalog->Category(), 3u);
  EXPECT_EQ(catalog->CommandList()->Count(), 0);
  Tap(catalog->InputKey()->outer);
  // Both counts are unchanged from before the tap: still one paste and the single key 13.
  EXPECT_EQ(focus->pasted.size(), 1u);
  EXPECT_EQ(focus->Keys(), (std::vector<uint16_t>{13}));
}

TEST_F(TextKeyboards, CatalogListReadsSevenEntriesAtATime) {
  CatListBoxContents contents(0);
  char page[kCatalogPageSlots][kCatalogSlotBytes];
  // Here the position is an input: with letter 0 the page is read from entry 20 on, so page[0] is
  // entry 20. In a letter jump the same argument brings the result back.
  uint32_t first = 20;
  const uint32_t total = CatalogPage(page, nullptr, nullptr, 0, 0, &first);
  EXPECT_EQ(contents.Total(), total);
  // Before any item is asked for, the window covers entries 0 to 6. Asking for entry 20 then moves
  // it so that it starts there.
  EXPECT_EQ(contents.End(), 7u);
  ASSERT_NE(contents.ItemText(20), nullptr);
  EXPECT_STREQ(contents.ItemText(20), page[0]);
  EXPECT_EQ(contents.First(), 20u);
  // Valid indices run from 0 to total - 1; the first index past the end and a negative one both
  // give null instead of a text.
  EXPECT_EQ(contents.ItemText(static_cast<int16_t>(total)), nullptr);
  EXPECT_EQ(contents.ItemText(-1), nullptr);
  // A copy keeps the loaded window.
  std::unique_ptr<QVListBoxContents> copy(contents.Clone());
  // Only the original is told to forget, so the copy must not depend on the entries the original
  // holds.
  contents.Forget();
  EXPECT_STREQ(copy->ItemText(20), page[0]);
}

TEST_F(TextKeyboards, LandscapeCatalogHasFourLetterPages) {
  CATKeyboard* catalog = Show(NewCatalogKeyboard(PegRect::Make(3, 300, 397, 436), false));
  // Eight cells to a page instead of six: 27 cells fill three pages, and the last three go on a
  // fourth.
  EXPECT_EQ(catalog->LetterPageCount(), 4);
  EXPECT_EQ(RowText(catalog->LetterGrid(), 8), "ABCDEFGH");
  EXPECT_EQ(catalog->NextLettersKey()->outer.left, catalog->client.left + 261);
}

}  // namespace
