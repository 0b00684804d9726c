/*
 * Covers two widgets: a close button whose cross colour depends on its state, read from the screen
 * after a full draw, and a notebook that lays out its tabs, its spin button and the current page's
 * client when it is resized.
 */
#include <gtest/gtest.h>

#include "guikit/widgets/menus/menu_close_button.h"
#include "guikit/widgets/menus/menu_description.h"
#include "guikit/widgets/windows/resizable_notebook.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

// The colour at the middle of the close button's cross for each state.
TEST(MenuCloseButton, FaceFollowsEnabledAndHighlighted) {
  struct Case {
    uint16_t style;
    bool highlighted;
    uint16_t cross;
  };
  const Case cases[] = {
      {0x8000, false, 0x8410},
      {0x8000, true, 0x0000},
      {0x0000, true, 0xDEDB},  // disabled wins over highlighted
      {0x0000, false, 0xDEDB},
  };
  // Each case gets a fresh run, so no pixel of the previous one can be mistaken for the result.
  for (const Case& c : cases) {
    KitRun run;
    const PegMenuDescription entry{nullptr, -1, 55, c.style, nullptr};
    auto* window = qvtest::MakeWindow(0, 0, 100, 100, kFramePlain);
    auto* button = new PegMenuCloseButton(entry);
    // 40 to 63 makes the button 24 pixels square, which puts offset 11 at its centre.
    button->Resize(PegRect::Make(40, 40, 63, 63));
    button->style = c.style;
    button->SetHighlighted(c.highlighted);
    window->AddChild(button, false);
    run.manager().AddChild(window, false);
    run.DrawAll();
    EXPECT_EQ(run.Pixel(button->client.left + 11, button->client.top + 11), c.cross) << c.style << c.highlighted;
  }
}

TEST(ResizableNotebook, ResizeFitsTabsAndTheCurrentPage) {
  KitRun run;
  auto* window = qvtest::MakeWindow(0, 0, 319, 400, kFramePlain);
  auto* book = new PegResizableNotebook(PegRect::Make(10, 10, 309, 200), kNotebookTextTabs, 3, 30);
  for (uint8_t i = 0; i < 3; ++i) book->SetTabText(i, "T");
  book->SetPageClient(0, qvtest::MakeWindow(0, 0, 5, 5));
  window->AddChild(book, false);
  run.manager().AddChild(window, false);
  EXPECT_EQ(book->SpinButton(), nullptr);
  // The width drops from 300 to 151 pixels, too narrow for the three tabs, so a spin button
  // appears; restoring the width removes it again.
  book->Resize(PegRect::Make(10, 10, 160, 200));
  EXPECT_NE(book->SpinButton(), nullptr);
  EXPECT_TRUE(book->GetPageClient(0)->outer.Equals(book->PageArea()));
  EXPECT_EQ(book->PageArea().right, book->client.right);
  // Without a client for the current page only the tabs are laid out.
  book->SetCurrentPage(1);
  book->Resize(PegRect::Make(10, 10, 309, 200));
  EXPECT_EQ(book->SpinButton(), nullptr);
  book->Shift(5, 7);
  // After the shift the page area still begins three rows under the tabs, measured from the moved
  // frame.
  EXPECT_EQ(book->PageArea().top, book->outer.top + book->TabHeight() + 3);
}

}  // namespace
