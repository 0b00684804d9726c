#include "host/ambrel_screen.h"

#include "guikit/screen/pixel_rows.h"
#include "platform/host_display.h"

void LcdViewImage::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFFFF);
}

AmbrelScreen::AmbrelScreen() : L16Screen(PegRect::Make(0, 0, kSide - 1, kSide - 1)) {
  // White, as one memset over the 9 MB frame (a pixel loop took a good part
  // of a headless run's time in the sanitizer build).
  FillPixels(FrameBuffer(), kSide * kSide, 0xFFFF);
}

AmbrelScreen::~AmbrelScreen() = default;

void AmbrelScreen::AddView(LcdViewImage* view) {
  if (view == nullptr) return;
  views_.push_back(view);
  view->SetSize(platform::LcdWidth(), platform::LcdHeight());
}

void AmbrelScreen::RemoveView(LcdViewImage* view) { std::erase(views_, view); }

void AmbrelScreen::PresentAll() { Present(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1)); }

void AmbrelScreen::MemoryToScreen() {
  if (InvalidCount() <= 0) return;
  // The status area lies outside the window tree: it is drawn again over
  // whatever the windows drew and presented with the invalid area.
  DrawStatusArea(false);
  PegRect area = InvalidRect();
  area.Union(PegStatusAreaRect(platform::LcdWidth(), platform::LcdHeight()));
  Present(area);
}

void AmbrelScreen::Present(const PegRect& area) {
  const int w = platform::LcdWidth();
  const int h = platform::LcdHeight();
  const PegRect visible = area & PegRect::Make(0, 0, w - 1, h - 1);
  for (LcdViewImage* view : views_) {
    if (view->Width() != w || view->Height() != h) {
      view->SetSize(w, h);
      // A new size shows the whole screen again.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) view->Set(x, y, GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    } else if (!visible.IsEmpty()) {
      for (int y = visible.top; y <= visible.bottom; ++y) {
        int width = 0;
        if (const uint16_t* row = PlainRow(y, &width); row != nullptr && visible.right < width) {
          view->SetSpan(visible.left, y, row + visible.left, visible.Width());
          continue;
        }
        for (int x = visible.left; x <= visible.right; ++x)
          view->Set(x, y, GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)));
      }
    }
    ++view->presented;
  }
}
