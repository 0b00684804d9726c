// A bitmap editor view on a kit run for tests: a parent window with a
// client area of a chosen size holding the view over a white picture, and
// pointer events fed to the view as a user's pen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "guikit/core/peg_window.h"
#include "testing/kit_fixture.h"

namespace bitmaptest {

class ViewTest : public ::testing::Test {
 protected:
  // A parent whose client area is clientWidth x clientHeight at (10, 20),
  // the view over a white picture of the size.
  void Open(int width, int height, int clientWidth = 200, int clientHeight = 150) {
    ASSERT_TRUE(CreateWhitePicture(picture, width, height));
    parent = new PegWindow(PegRect::Make(10, 20, 10 + clientWidth - 1, 20 + clientHeight - 1), 0);
    view = new BitmapEditorWindow(parent->client, &picture, nullptr);
    parent->AddChild(view, false);
    run.manager().AddChild(parent, false);
    view->Relayout();
  }
  void TearDown() override {
    if (parent == nullptr) return;
    run.manager().RemoveChild(parent, false);
    run.queue().PurgeObject(parent);
    delete parent;
  }

  void Event(int32_t kind, int x, int y) {
    TZEvent e{kind, 0, QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))};
    view->HandleEvent(&e);
  }
  // A tap at a view point (client coordinates of the view).
  void Tap(int x, int y) {
    Event(kTZPointerDown, x, y);
    Event(kTZPointerUp, x, y);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Event(kTZPointerDown, x1, y1);
    Event(kTZPointerMove, x2, y2);
    Event(kTZPointerUp, x2, y2);
  }
  void Key(int32_t code) {
    TZEvent e{code == 8 || code > 255 ? kTZKey : kTZChar, code, QVPoint()};
    view->HandleEvent(&e);
  }
  BitmapEditorMode* Mode() { return view->CurrentMode(); }

  // The picture's black pixels as (x, y) pairs.
  std::vector<std::pair<int, int>> Black() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.GetPixel(x, y)) out.emplace_back(x, y);
    return out;
  }
  int BlackCount() const { return static_cast<int>(Black().size()); }

  qvtest::KitRun run;
  QVBitmap picture;
  PegWindow* parent = nullptr;
  BitmapEditorWindow* view = nullptr;
};

}  // namespace bitmaptest
