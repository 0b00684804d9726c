// The keypad notebook with its keyboard pages: the page order and keyboard
// classes of both forms, the edit-key row of the portrait pages, turning
// pages (tabs, the abc page's leave key) and the page kept while hidden.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "framework/controls/qv_keypad.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/keyboards/abc_page.h"
#include "matheditor/keyboards/catalog_keyboard.h"
#include "matheditor/keyboards/grid_keyboards.h"
#include "matheditor/keyboards/keypad_edit_keys.h"
#include "matheditor/keyboards/keypad_pages.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"

namespace {

const PegRect kPortraitArea = PegRect::Make(2, 285, 317, 495);
const PegRect kLandscapeArea = PegRect::Make(2, 177, 208, 317);

struct KeypadRun {
  KeypadRun() { InstallKeypadPages(); }
  ~KeypadRun() {
    InstallKeypadPageBuilder(nullptr);
    LineModeFlag = 0;
    platform::ResetHostDisplay();
  }
  std::unique_ptr<QVKeypad> Make(bool portrait) {
    return std::make_unique<QVKeypad>(portrait ? kPortraitArea : kLandscapeArea, portrait);
  }
  qvtest::KitRun run;
};

bool HasChildWithId(PegThing* parent, uint16_t id) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next) {
    if (child->id == id) return true;
  }
  return false;
}

TEST(KeypadPages, BothKeypadsHoldTheirKeyboardsInOrder) {
  KeypadRun k;
  struct Page {
    const char* tab;
    const std::type_info& keyboard;  // the page keyboard's class; void for the abc page
  };
  const Page portrait[] = {
      {"Math1", typeid(Math1Keyboard)}, {"Math2", typeid(Math2Keyboard)}, {"Math3", typeid(Math3Keyboard)},
      {"Trig", typeid(TrigKeyboard)},   {"Var", typeid(VarKeyboard)},     {"abc", typeid(void)},
      {"Catalog", typeid(CATKeyboard)}, {"Advance", typeid(AdvKeyboard)}, {"Number", typeid(NumberKeyboard)},
  };
  const Page landscape[] = {
      {"Number", typeid(HNumberKeyboard)}, {"Math1", typeid(HMath1Keyboard)}, {"Math2", typeid(HMath2Keyboard)},
      {"Math3", typeid(HMath3Keyboard)},   {"Trig", typeid(HTrigKeyboard)},   {"Var", typeid(HVarKeyboard)},
      {"Catalog", typeid(HCATKeyboard)},   {"abc", typeid(void)},             {"Advance", typeid(HAdvKeyboard)},
  };
  for (bool is_portrait : {true, false}) {
    std::unique_ptr<QVKeypad> keypad = k.Make(is_portrait);
    EXPECT_EQ(keypad->Portrait, is_portrait ? 1u : 0u);
    EXPECT_EQ(keypad->CurrentPage(), 0);
    ASSERT_EQ(keypad->PageCount(), kKeypadPageCount);
    const Page* pages = is_portrait ? portrait : landscape;
    for (uint8_t page = 0; page < kKeypadPageCount; ++page) {
      SCOPED_TRACE(testing::Message() << (is_portrait ? "portrait" : "landscape") << " page " << int(page));
      EXPECT_STREQ(keypad->TabText(page), pages[page].tab);
      PegThing* client = keypad->GetPageClient(page);
      ASSERT_NE(client, nullptr);
      if (pages[page].keyboard == typeid(void)) {
        EXPECT_NE(dynamic_cast<QVSoftKeyboad_window*>(client), nullptr);
        continue;
      }
      auto* tab = dynamic_cast<QVSoftKeyboad_tabwindow*>(client);
      ASSERT_NE(tab, nullptr);
      ASSERT_NE(tab->PageKeyboard, nullptr);
      EXPECT_EQ(typeid(*tab->PageKeyboard), pages[page].keyboard);
      EXPECT_EQ(tab->PageKeyboard->parent, tab);
      // The edit keys sit under every portrait page but the catalog; the
      // landscape keyboards carry their own.
      const bool row = is_portrait && pages[page].keyboard != typeid(CATKeyboard);
      for (uint16_t id : {kEditKeyDeleteId, kEditKeyCopyId, kEditKeyPasteId, kEditKeyAnsId, kEditKeyExeId}) {
        EXPECT_EQ(HasChildWithId(tab, id), row) << id;
      }
    }
  }
}

TEST(KeypadPages, PortraitPageGeometry) {
  KeypadRun k;
  std::unique_ptr<QVKeypad> keypad = k.Make(true);
  auto* math1 = dynamic_cast<QVSoftKeyboad_tabwindow*>(keypad->GetPageClient(0));
  ASSERT_NE(math1, nullptr);
  const PegRect& area = math1->client;
  EXPECT_EQ(math1->PageKeyboard->outer.left, area.left + 3);
  EXPECT_EQ(math1->PageKeyboard->outer.top, area.top + 4);
  // The edit row: 49 × 33 keys from (x0 + 3, y1 − 37), 49 pixels apart.
  int16_t left = static_cast<int16_t>(area.left + 3);
  for (PegThing* child = math1->first_child; child != nullptr; child = child->next) {
    if (child->id != kEditKeyDeleteId) continue;
    EXPECT_EQ(child->outer.left, left);
    EXPECT_EQ(child->outer.top, area.bottom - 37);
    EXPECT_EQ(child->outer.bottom, area.bottom - 4);
  }
  auto* var = dynamic_cast<QVSoftKeyboad_tabwindow*>(keypad->GetPageClient(4));
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->PageKeyboard->outer.left, var->client.left + 2);
}

TEST(KeypadPages, BuildingAKeypadTurnsLineModeOff) {
  KeypadRun k;
  LineModeFlag = 1;
  std::unique_ptr<QVKeypad> keypad = k.Make(true);
  EXPECT_EQ(LineModeFlag, 0u);
}

TEST(KeypadPages, PagesTurnAndStayWhileHidden) {
  KeypadRun k;
  std::unique_ptr<QVKeypad> portrait = k.Make(true);
  std::unique_ptr<QVKeypad> landscape = k.Make(false);
  k.run.manager().AddChild(portrait.get(), false);
  portrait->ShowPage(3);
  EXPECT_EQ(portrait->CurrentPage(), 3);
  EXPECT_EQ(portrait->GetPageClient(3)->parent, portrait.get());
  EXPECT_EQ(portrait->GetPageClient(0)->parent, nullptr);
  // The other keypad keeps its own page.
  EXPECT_EQ(landscape->CurrentPage(), 0);

  k.run.manager().RemoveChild(portrait.get(), false);
  k.run.manager().AddChild(portrait.get(), false);
  k.run.Flush();
  EXPECT_EQ(portrait->CurrentPage(), 3);
  EXPECT_EQ(portrait->GetPageClient(3)->parent, portrait.get());

  // The abc page's leave key turns the portrait keypad back to Math1.
  portrait->ShowPage(5);
  EXPECT_EQ(portrait->CurrentPage(), 5);
  portrait->HandleMessage(PegMessage(PegSignalType(kKeypadHomeId, kSignalClicked)));
  EXPECT_EQ(portrait->CurrentPage(), 0);
  k.run.manager().RemoveChild(portrait.get(), false);
}

TEST(KeypadPages, LeaveKeyTurnsTheTurnedKeypadToTheCatalog) {
  KeypadRun k;
  platform::SetWindowMode(platform::kWindowModeSkinned);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  ASSERT_TRUE(platform::IsScreenRotatedInSkin());
  std::unique_ptr<QVKeypad> landscape = k.Make(false);
  landscape->ShowPage(7);  // abc
  EXPECT_EQ(landscape->CurrentPage(), 7);
  landscape->HandleMessage(PegMessage(PegSignalType(kKeypadHomeId, kSignalClicked)));
  EXPECT_EQ(landscape->CurrentPage(), 6);
  EXPECT_STREQ(landscape->TabText(6), "Catalog");
}

}  // namespace
