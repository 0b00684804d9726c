// The key glyph font: our own simple pictures of the templates and functions
// that the math keyboards' cells show, drawn once into a one-bit strip of
// fixed-width characters (30 x 25 pixels) from a short description per
// character. The descriptions use five strokes: a placeholder box, a line,
// a text in the kit's small font (also set one pixel tighter) and one in its
// regular font.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "guikit/screen/peg_font.h"
#include "matheditor/keyboards/key_artwork.h"

namespace {

constexpr int kGlyphWidth = 30;
constexpr int kGlyphHeight = 25;
constexpr uint16_t kFirst = 0x20;
constexpr uint16_t kLast = 0x7E;
constexpr int kGlyphCount = kLast - kFirst + 1;
constexpr int kBytesPerRow = (kGlyphCount * kGlyphWidth + 7) / 8;

// Pictures of the characters 0x21 to 0x47, in order. Strokes are separated
// by ';': "B x y w h" a placeholder box, "L x1 y1 x2 y2" a line, "T x y text"
// a text in the small font, "N x y text" the same set one pixel tighter
// (a word that would not fit the 30 pixels), "R x y text" one in the
// regular font.
const char* const kPictures[] = {
    /*21 abs*/ "L 8 4 8 20;L 21 4 21 20;B 12 9 6 7",
    /*22 matrix 1x2*/ "L 3 6 3 18;L 3 6 5 6;L 3 18 5 18;L 26 6 26 18;L 24 6 26 6;L 24 18 26 18;B 7 9 6 7;B 16 9 6 7",
    /*23 derivative*/ "T 4 0 d;L 2 12 12 12;T 2 13 dx;B 17 9 6 7",
    /*24 fraction*/ "B 12 3 6 7;L 8 12 21 12;B 12 15 6 7",
    /*25 e^x*/ "R 7 7 e;B 17 3 5 5",
    /*26 integral*/ "L 9 4 9 20;L 10 3 12 3;L 6 21 8 21;B 13 1 4 4;B 3 19 4 4;B 14 9 5 6;T 20 7 d;B 26 9 3 6",
    /*27 limit*/ "T 2 1 lim;B 1 15 4 5;L 7 17 13 17;L 11 15 13 17;L 11 19 13 17;B 15 15 4 5;B 22 6 6 7",
    /*28 log base*/ "T 0 5 log;B 19 15 4 5;B 23 6 6 7",
    /*29 parentheses*/ "L 9 5 7 9;L 7 9 7 15;L 7 15 9 19;L 20 5 22 9;L 22 9 22 15;L 22 15 20 19;B 12 9 6 7",
    /*2A*/ "",
    /*2B product*/ "L 5 5 17 5;L 7 5 7 19;L 15 5 15 19;B 9 0 4 4;B 9 21 4 4;B 20 9 6 7",
    /*2C nth root*/ "B 2 5 4 4;L 3 14 6 20;L 6 20 10 3;L 10 3 27 3;B 15 9 6 7",
    /*2D matrix 2x1*/ "L 8 2 8 22;L 8 2 10 2;L 8 22 10 22;L 21 2 21 22;L 19 2 21 2;L 19 22 21 22;B 12 4 6 7;B 12 14 6 7",
    /*2E simultaneous*/ "L 7 3 5 5;L 5 5 5 10;L 5 10 3 12;L 3 12 5 14;L 5 14 5 19;L 5 19 7 21;B 10 4 14 6;B 10 15 14 6",
    /*2F matrix 2x2*/ "L 3 2 3 22;L 3 2 5 2;L 3 22 5 22;L 26 2 26 22;L 24 2 26 2;L 24 22 26 22;B 7 4 6 7;B 16 4 6 7;B 7 14 6 7;B 16 14 6 7",
    /*30 square root*/ "L 4 14 7 20;L 7 20 11 3;L 11 3 25 3;B 15 9 6 7",
    /*31 sum*/ "L 5 5 16 5;L 5 5 11 12;L 11 12 5 19;L 5 19 16 19;B 9 0 4 4;B 9 21 4 4;B 20 9 6 7",
    /*32 list*/ "L 8 4 6 6;L 6 6 6 10;L 6 10 4 12;L 4 12 6 14;L 6 14 6 18;L 6 18 8 20;L 21 4 23 6;L 23 6 23 10;L 23 10 25 12;L 25 12 23 14;L 23 14 23 18;L 23 18 21 20;B 12 9 6 7",
    /*33 fourier*/ "R 2 5 F;B 12 9 6 7",
    /*34 inverse fourier*/ "R 2 5 F;T 10 1 -1;B 18 9 6 7",
    /*35 gamma*/ "L 3 6 10 6;L 4 6 4 18;L 10 6 10 8;B 14 9 6 7",
    /*36 laplace*/ "R 2 5 L;B 12 9 6 7",
    /*37 inverse laplace*/ "R 2 5 L;T 10 1 -1;B 18 9 6 7",
    /*38 heaviside*/ "R 2 5 H;B 14 9 6 7",
    /*39 delta*/ "L 4 5 9 5;L 5 5 9 10;R 3 7 o;B 14 9 6 7",
    /*3A delta derivative*/ "L 4 5 9 5;L 5 5 9 10;R 3 7 o;L 12 4 11 8;B 16 9 6 7",
    /*3B*/ "",
    /*3C nth derivative*/ "T 3 0 d;B 9 0 3 3;L 2 12 16 12;T 2 13 dx;B 14 13 3 3;B 20 9 6 7",
    /*3D piecewise*/ "L 7 3 5 5;L 5 5 5 10;L 5 10 3 12;L 3 12 5 14;L 5 14 5 19;L 5 19 7 21;B 9 4 6 6;T 16 2 ,;B 20 4 6 6;B 9 15 6 6;T 16 13 ,;B 20 15 6 6",
    /*3E brackets*/ "L 9 5 9 19;L 9 5 12 5;L 9 19 12 19;L 20 5 20 19;L 17 5 20 5;L 17 19 20 19",
    /*3F power*/ "B 8 10 7 8;B 18 4 4 5",
    /*40 log10*/ "T 0 6 log;L 21 14 21 20;L 20 15 21 14;B 24 14 5 7",
    /*41 dms*/ "T 4 5 o ' \"",
    /*42 Define*/ "T 2 6 Def",
    /*43 solve*/ "N 0 6 solve",
    /*44 to DMS*/ "L 0 8 3 11;L 0 14 3 11;L 0 8 0 14;N 4 6 DMS",
    /*45 inverse sinh*/ "N 0 7 sinh;T 19 1 -1",
    /*46 inverse cosh*/ "N 0 7 cosh;T 19 1 -1",
    /*47 inverse tanh*/ "N 0 7 tanh;T 19 1 -1",
};

struct GlyphCanvas {
  std::vector<uint8_t> strip = std::vector<uint8_t>(static_cast<size_t>(kBytesPerRow) * kGlyphHeight, 0);

  void Set(int glyph, int x, int y) {
    if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight) return;
    const int bit = glyph * kGlyphWidth + x;
    strip[static_cast<size_t>(y) * kBytesPerRow + static_cast<size_t>(bit >> 3)] |=
        static_cast<uint8_t>(0x80u >> (bit & 7));
  }
  void Line(int glyph, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    for (;;) {
      Set(glyph, x1, y1);
      if (x1 == x2 && y1 == y2) return;
      const int e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        x1 += sx;
      }
      if (e2 < dx) {
        err += dx;
        y1 += sy;
      }
    }
  }
  void Box(int glyph, int x, int y, int w, int h) {
    Line(glyph, x, y, x + w - 1, y);
    Line(glyph, x, y + h - 1, x + w - 1, y + h - 1);
    Line(glyph, x, y, x, y + h - 1);
    Line(glyph, x + w - 1, y, x + w - 1, y + h - 1);
  }
  void Text(int glyph, int x, int y, const std::string& text, const PegFont* font, int tighter = 0) {
    for (unsigned char c : text) {
      const PegGlyph g = PegFindGlyph(font, c);
      for (int row = 0; row < g.page->height; ++row) {
        const uint8_t* bits = g.page->strip + static_cast<size_t>(row) * g.page->bytes_per_row;
        for (int col = 0; col < g.width; ++col) {
          const unsigned bit = g.start + static_cast<unsigned>(col);
          if ((bits[bit >> 3] & (0x80u >> (bit & 7))) != 0) Set(glyph, x + col, y + row);
        }
      }
      x += g.width - tighter;
    }
  }

  void Paint(int glyph, const char* picture) {
    std::string all(picture);
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find(';', start);
      if (end == std::string::npos) end = all.size();
      Stroke(glyph, all.substr(start, end - start));
      start = end + 1;
    }
  }

  void Stroke(int glyph, const std::string& stroke) {
    if (stroke.size() < 2) return;
    const char kind = stroke[0];
    const char* p = stroke.c_str() + 1;
    auto number = [&p]() {
      char* end = nullptr;
      const long v = std::strtol(p, &end, 10);
      p = end;
      return static_cast<int>(v);
    };
    const int a = number(), b = number();
    if (kind == 'T' || kind == 'N' || kind == 'R') {
      if (*p == ' ') ++p;
      Text(glyph, a, b, p, kind == 'R' ? &PegFontRegular16 : PegGetSmallFont(), kind == 'N' ? 1 : 0);
      return;
    }
    const int c = number(), d = number();
    if (kind == 'B') Box(glyph, a, b, c, d);
    if (kind == 'L') Line(glyph, a, b, c, d);
  }
};

}  // namespace

const PegFont* KeyGlyphFont() {
  static const GlyphCanvas canvas = [] {
    GlyphCanvas made;
    constexpr int count = static_cast<int>(sizeof kPictures / sizeof kPictures[0]);
    for (int i = 0; i < count; ++i) made.Paint(0x21 - kFirst + i, kPictures[i]);
    return made;
  }();
  static const PegFont font = {0, 20, 5, kGlyphHeight, kBytesPerRow, kFirst, kLast, 0, nullptr,
                               kGlyphWidth, nullptr, canvas.strip.data()};
  return &font;
}
