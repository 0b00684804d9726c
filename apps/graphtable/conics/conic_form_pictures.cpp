#include "apps/graphtable/conics/conic_form_pictures.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "apps/graphtable/conics/conic_tables.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/linear_math_object.h"
#include "storage/objects/qv_string.h"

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

// A colour's share of ink (0 paper to 255 ink) and the colour of a share.
int InkShareForm(uint16_t pixel) {
  const int r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
  return 255 - (r * 255 / 31 + g * 255 / 63 + b * 255 / 31) / 3;
}

uint16_t GreyOfShareForm(int share) {
  const int level = 255 - share;
  return static_cast<uint16_t>(((level >> 3) << 11) | ((level >> 2) << 5) | (level >> 3));
}

// The drawn formula (width × height pixels) shrunk by the factor scale /
// 1024 into the picture at (left, top), each picture pixel the mean of the
// formula pixels it covers, as grey.
void ShrinkIntoForm(const PegBitmap& drawn, int width, int height, int scale, PegBitmap& picture, int left, int top) {
  const int outWidth = width * scale / 1024, outHeight = height * scale / 1024;
  for (int y = 0; y < outHeight; ++y) {
    const int y0 = y * 1024 / scale, y1 = std::max(y0 + 1, (y + 1) * 1024 / scale);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = x * 1024 / scale, x1 = std::max(x0 + 1, (x + 1) * 1024 / scale);
      int sum = 0, count = 0;
      for (int v = y0; v < y1 && v < height; ++v)
        for (int u = x0; u < x1 && u < width; ++u, ++count) sum += InkShareForm(drawn.Pixels16()[v * drawn.width + u]);
      if (count > 0 && sum > 0) PlotForm(picture, left + x, top + y, GreyOfShareForm(std::min(255, sum * 3 / (count * 2))));
    }
  }
}

// The template as a formula in natural display, as the editor shows it
// when the form is inserted: laid out at its natural size, drawn through a
// canvas into a bitmap of that size and put into the picture's text part
// centred on its height, shrunk where it is taller or wider (a fraction is
// 61 pixels high); false when the text gives no formula.
bool DrawNaturalForm(PegScreen& screen, PegBitmap* picture, const char* text) {
  LMORef formula;
  LinearTextToMathObject(formula, QVString(text), 1, 0, 1, nullptr, nullptr);
  if (formula.Get() == nullptr) return false;
  formula->Layout(nullptr);
  QVRectWithBaseline bounds;
  formula->GetRectWithBaseline(bounds);
  const int width = bounds.right - bounds.left + 1, height = bounds.bottom - bounds.top + 1;
  if (width <= 0 || height <= 0 || width > 4 * kSketchLeftForm || height > 4 * kConicFormPictureHeight) return false;
  PegBitmap* drawn = screen.CreateBitmap(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  if (drawn == nullptr || drawn->data == nullptr) return false;
  for (int i = 0; i < width * height; ++i) drawn->Pixels16()[i] = kPaperForm;
  const PegRect area = PegRect::Make(0, 0, I16(width - 1), I16(height - 1));
  TZWindow canvas(area, 0, 0, 1);
  canvas.clip = area;
  screen.BeginDrawToBitmap(&canvas, drawn);
  formula->MoveTo(QVPoint(0, 0));
  formula->Draw(&canvas, 0);
  screen.EndDrawToBitmap(&canvas);
  const int room = kSketchLeftForm - 6;
  const int scale = std::min({1024, room * 1024 / width, kConicFormPictureHeight * 1024 / height});
  const int top = (kConicFormPictureHeight - height * scale / 1024) / 2;
  if (scale == 1024) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) PlotForm(*picture, 2 + x, top + y, drawn->Pixels16()[y * width + x]);
  } else {
    ShrinkIntoForm(*drawn, width, height, scale, *picture, 2, top);
  }
  screen.DestroyBitmap(drawn);
  return true;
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
  if (!DrawNaturalForm(*screen, bitmap, kConicForms[index].text)) {
    // A template the math objects cannot take stays readable as its text.
    const PegRect clip = PegRect::Make(0, 0, I16(kSketchLeftForm - 4), I16(kConicFormPictureHeight - 1));
    const char* text = kConicForms[index].text;
    const int16_t height = screen->TextHeight(text, nullptr);
    screen->BeginDrawToBitmap(nullptr, bitmap);
    screen->DrawTextRaw(PegPoint{2, I16((kConicFormPictureHeight - height) / 2)}, text,
                        PegColor{kInkForm, kPaperForm, 0}, nullptr, -1, clip);
    screen->EndDrawToBitmap(nullptr);
  }
  DrawSketchForm(*bitmap, index);
  pictures[index] = bitmap;
  return bitmap;
}

}  // namespace graphtable
