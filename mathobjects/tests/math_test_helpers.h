// Helpers of the math-object tests: a kit run (its screen measures text),
// runs and rows built from plain text, linear text as std::string, and a
// canvas that records the drawing primitives it is asked for.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "framework/canvas/tz_window.h"
#include "guikit/screen/peg_font.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/math_measure.h"
#include "mathobjects/string_math_object.h"
#include "testing/kit_fixture.h"

namespace mathtest {

inline LMORef MakeRun(const char* text, bool font26 = false) {
  auto* run = new StringMathObject(QVString(text));
  if (font26) run->SetFont(MathFont26());
  return LMORef(run);
}

inline StringMathObject* AsRun(const LMORef& ref) { return static_cast<StringMathObject*>(ref.Get()); }
inline VectoredCompoundLinearMathObject* AsRow(const LMORef& ref) {
  return static_cast<VectoredCompoundLinearMathObject*>(ref.Get());
}

inline std::string Linear(const LMORef& ref, const MathRange* selection = nullptr) {
  QVString out;
  ref->LinearMathObject::GetLinearText(out, selection);
  return out.Text();
}

inline int TextWidth(const char* text, bool font26 = false) {
  return MeasureTextSize(text, -1, font26 ? MathFont26() : MathFont25()).width;
}

// One recorded primitive: its name, the point or rectangle, the text and colour.
struct DrawCall {
  std::string what;
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  int count = 0;
  uint16_t colour = 0;
  const PegFont* font = nullptr;
};

class RecordingCanvas : public TZWindow {
 public:
  RecordingCanvas() : TZWindow(PegRect::Make(0, 0, 319, 200), 0, kTZColourDefault, 0) {}
  void DrawTextAt(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                  uint16_t shadowColour) override {
    calls.push_back({"text", p.x, p.y, 0, 0, text.Text(), count, GetFunctionColor(), font});
    inPlainText_ = true;
    TZWindow::DrawTextAt(p, text, font, count, shadow, shadowColour);
    inPlainText_ = false;
  }
  void DrawLabelText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) override {
    calls.push_back({"label", p.x, p.y, 0, 0, text.Text(), -1, colour, font});
    TZWindow::DrawLabelText(p, text, colour, font);
  }
  void FrameRect(const QVRect& r) override {
    calls.push_back({"frame", r.left, r.top, r.right, r.bottom, "", 0, GetFunctionColor(), nullptr});
    TZWindow::FrameRectColoured(r, GetFunctionColor());
  }
  void FrameRectColoured(const QVRect& r, uint16_t colour) override {
    calls.push_back({"frame", r.left, r.top, r.right, r.bottom, "", 0, colour, nullptr});
    TZWindow::FrameRectColoured(r, colour);
  }
  void PlotPointColoured(int16_t x, int16_t y, uint16_t colour) override {
    calls.push_back({"point", x, y, 0, 0, "", LineWidth, colour, nullptr});
    TZWindow::PlotPointColoured(x, y, colour);
  }
  void DrawSegmentColoured(const QVPoint& from, const QVPoint& to, uint16_t colour) override {
    calls.push_back({"segment", from.x, from.y, to.x, to.y, "", LineWidth, colour, nullptr});
    TZWindow::DrawSegmentColoured(from, to, colour);
  }
  void DrawTextAtColoured(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                          uint16_t shadowColour, uint16_t colour) override {
    if (!inPlainText_) calls.push_back({"text", p.x, p.y, 0, 0, text.Text(), count, colour, font});
    TZWindow::DrawTextAtColoured(p, text, font, count, shadow, shadowColour, colour);
  }
  // The recorded calls of one kind.
  std::vector<DrawCall> Of(const std::string& what) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }
  std::vector<DrawCall> calls;

 private:
  bool inPlainText_ = false;
};

// A leaf of a fixed size and baseline, for layouts that do not depend on glyphs.
class BoxRun : public StringMathObject {
 public:
  BoxRun(int w, int h, int baseline, const char* text = "b")
      : StringMathObject(QVString(text)), w_(w), h_(h), baseline_(baseline) {}
  void Layout(MathWindowQV*) override { SetBoxSize(Box, w_, h_); }
  uint16_t GetBaseline() const override { return static_cast<uint16_t>(baseline_); }
  BoxRun* Clone() const override { return new BoxRun(w_, h_, baseline_, Text.Text()); }

 private:
  int w_, h_, baseline_;
};

inline LMORef MakeBox(int w, int h, int baseline, const char* text = "b") { return LMORef(new BoxRun(w, h, baseline, text)); }

// A kit run with a visible canvas and an open drawing bracket over it.
class MathObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = new RecordingCanvas();
    run_.manager().AddChild(canvas_, false);
    run_.screen().Invalidate(canvas_->outer);
    run_.screen().BeginDraw(canvas_);
  }
  void TearDown() override { run_.screen().EndDraw(); }
  int FontHeight() const { return MathFont25()->height; }
  // The tree laid out and placed with its top-left corner at (x, y).
  static void Place(const LMORef& tree, int x = 0, int y = 0) {
    tree->Layout(nullptr);
    tree->MoveTo(QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
  }
  // True when the canvas pixel (x, y) is not white.
  bool InkAt(int x, int y) {
    const int sx = canvas_->client.left + x, sy = canvas_->client.top + y;
    return Inked(sx, sy, sx, sy) > 0;
  }
  // Non-white pixels of the canvas inside the rectangle (screen coordinates).
  int Inked(int l, int t, int r, int b) {
    int n = 0;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) n += run_.Pixel(x, y) != 0xFFFF ? 1 : 0;
    return n;
  }

  qvtest::KitRun run_;
  RecordingCanvas* canvas_ = nullptr;
};

}  // namespace mathtest
