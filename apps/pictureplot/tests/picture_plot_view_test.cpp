// CentreYRange between the short (split-screen) and the tall layout of the
// 528-dot screen: the preset's short form, the round trip that returns a
// short range to itself, and the clamp of a huge range.
#include <gtest/gtest.h>

#include <string>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace {

std::string T(const OBCD& v) {
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  return text;
}

OBCD N(const char* text) {
  OBCD v{};
  BcdFromDecimalText(text, &v);
  return v;
}

TEST(PictViewWindow, ThePresetsShortFormHas208RowsOfItsDot) {
  ViewWindowRecord r{};
  LoadViewWindowPreset(r, kPresetInitial);
  CentreYRange(r, true, false);
  EXPECT_EQ(T(r.ymin), "-5.2E+0");
  EXPECT_EQ(T(r.ymax), "5.2E+0");
  // The tall form keeps the dot and the centre over 424 rows.
  CentreYRange(r, false, false);
  EXPECT_EQ(T(r.ymin), "-1.06E+1");
  EXPECT_EQ(T(r.ymax), "1.06E+1");
}

TEST(PictViewWindow, AShortRangeComesBackFromTheTallForm) {
  ViewWindowRecord r{};
  r.ymin = N("-1.3");
  r.ymax = N("3.9");
  r.ydot = N("0.025");
  ViewWindowRecord tall = r;
  CentreYRange(tall, false, true);
  EXPECT_EQ(T(tall.ydot), "2.5E-2");
  EXPECT_EQ(T(tall.ymin), "-4E+0");
  EXPECT_EQ(T(tall.ymax), "6.6E+0");
  CentreYRange(tall, true, true);
  EXPECT_EQ(T(tall.ymin), T(r.ymin));
  EXPECT_EQ(T(tall.ymax), T(r.ymax));
}

TEST(PictViewWindow, AHugeShortRangeIsClamped) {
  ViewWindowRecord r{};
  r.ymin = N("-9E997");
  r.ymax = N("9E997");
  r.ydot = N("1E996");
  CentreYRange(r, true, false);
  EXPECT_EQ(T(r.ymin), "-9.99999999999992E+996");
  EXPECT_EQ(T(r.ymax), "9.99999999999992E+996");
}

}  // namespace
