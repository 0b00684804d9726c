#include "apps/graphtable/conics/conic_form_pictures.h"

#include <cmath>
#include <cstring>

#include "apps/graphtable/conics/conic_tables.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"

namespace graphtable {

namespace {

constexpr uint16_t kPaperForm = 0xFFFF, kInkForm = 0x0000, kCurveForm = 0x633F, kAxisForm = 0xBDF7;
// The sketch's square at the right of the picture.
constexpr int kSketchLeftForm = 224, kSketchSizeForm = 30;

// The curve of a form sampled in the sketch's unit square (-1 to 1 each
// way): a parabola opening right or up, a circle, an ellipse, the two
// hyperbolas and, for the general form, a turned ellipse.
bool CurvePointForm(int32_t index, double s, double* x, double* y) {
  switch (index) {
    case 0: case 1: *x = s * s * 1.6 - 0.8, *y = s; return true;
    case 2: case 3: *x = s, *y = s * s * 1.6 - 0.8; return true;
    case 4: case 5: *x = 0.8 * std::cos(s * M_PI), *y = 0.8 * std::sin(s * M_PI); return true;
    case 6: *x = 0.9 * std::cos(s * M_PI), *y = 0.5 * std::sin(s * M_PI); return true;
    case 7: case 8: {
      // One branch for s < 0, the other for s >= 0.
      const double t = (s < 0 ? s + 0.5 : s - 0.5) * 2.4;
      const double u = 0.4 * std::cosh(t) * (s < 0 ? -1 : 1), v = 0.4 * std::sinh(t);
      if (std::fabs(u) > 1 || std::fabs(v) > 1) return false;
      *x = index == 7 ? u : v, *y = index == 7 ? v : u;
      return true;
    }
    default: {
      const double c = 0.9 * std::cos(s * M_PI), d = 0.45 * std::sin(s * M_PI);
      *x = (c - d) * 0.7071, *y = (c + d) * 0.7071;
      return true;
    }
  }
}

void PlotForm(PegBitmap& bitmap, int x, int y, uint16_t colour) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return;
  bitmap.Pixels16()[y * bitmap.width + x] = colour;
}

void DrawSketchForm(PegBitmap& bitmap, int32_t index) {
  const int top = (kConicFormPictureHeight - kSketchSizeForm) / 2, middle = kSketchSizeForm / 2;
  for (int i = 0; i < kSketchSizeForm; ++i) {
    PlotForm(bitmap, kSketchLeftForm + i, top + middle, kAxisForm);
    PlotForm(bitmap, kSketchLeftForm + middle, top + i, kAxisForm);
  }
  for (int k = -400; k <= 400; ++k) {
    double x = 0, y = 0;
    if (!CurvePointForm(index, k / 400.0, &x, &y)) continue;
    const int px = kSketchLeftForm + middle + static_cast<int>(std::lround(x * (middle - 1)));
    const int py = top + middle - static_cast<int>(std::lround(y * (middle - 1)));
    PlotForm(bitmap, px, py, kCurveForm);
  }
}

}  // namespace

PegBitmap* ConicFormPicture(int32_t index) {
  static PegBitmap* pictures[kConicFormButtons] = {};
  if (index < 0 || index >= kConicFormButtons) return nullptr;
  if (pictures[index] != nullptr) return pictures[index];
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return nullptr;
  PegBitmap* bitmap = screen->CreateBitmap(kConicFormPictureWidth, kConicFormPictureHeight);
  if (bitmap == nullptr || bitmap->data == nullptr) return nullptr;
  uint16_t* pixels = bitmap->Pixels16();
  for (int i = 0; i < kConicFormPictureWidth * kConicFormPictureHeight; ++i) pixels[i] = kPaperForm;
  // The template in the default font, centred on the picture's height.
  const PegRect clip = PegRect::Make(0, 0, I16(kSketchLeftForm - 4), I16(kConicFormPictureHeight - 1));
  const char* text = kConicForms[index].text;
  const int16_t height = screen->TextHeight(text, nullptr);
  screen->BeginDrawToBitmap(nullptr, bitmap);
  screen->DrawTextRaw(PegPoint{2, I16((kConicFormPictureHeight - height) / 2)}, text, PegColor{kInkForm, kPaperForm, 0},
                      nullptr, -1, clip);
  screen->EndDrawToBitmap(nullptr);
  DrawSketchForm(*bitmap, index);
  pictures[index] = bitmap;
  return bitmap;
}

}  // namespace graphtable
