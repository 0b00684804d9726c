// Generates the kit's built-in fonts (guikit/screen/generated/font_*.h) by
// rasterising DejaVu Sans through FreeType into the kit's font record format:
// one record per character page, a bit-offset table and a glyph strip of
// `height` rows, most significant bit leftmost.
//
// Usage: gen_fonts [--fonts DIR] [--out DIR] [--check]
//   DIR of the fonts defaults to /usr/share/fonts/truetype/dejavu; the output
//   folder to guikit/screen/generated of the repository. --check compares the
//   committed files with what would be written and exits 1 when they differ.
//
// Which picture a two-byte calculator character gets comes from the
// calculator-to-Unicode page runs below (with a few readable replacements for
// characters the font has no glyph for); a character with no picture gets
// width 0, which the kit draws as its "missing" glyph. Widths of the space and
// of A, i and W are forced to the values the kit's layouts were made for.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- calculator characters to Unicode ---------------------------------------

struct Run {
  uint16_t first, last;
  uint32_t unicode;
  int step;  // 1 consecutive, 2 every second
};

const Run kRuns[] = {
    // page EC
    {0xEC01, 0xEC17, 0x00C0, 1}, {0xEC18, 0xEC1F, 0x00D8, 1}, {0xEC20, 0xEC20, 0x0178, 1},
    {0xEC21, 0xEC2F, 0x0100, 2}, {0xEC30, 0xEC30, 0x01E6, 1}, {0xEC31, 0xEC3C, 0x0120, 2},
    {0xEC3D, 0xEC44, 0x0139, 2}, {0xEC45, 0xEC5B, 0x014A, 2}, {0xEC5C, 0xEC5E, 0x0179, 2},
    {0xEC5F, 0xEC5F, 0x01A0, 1}, {0xEC60, 0xEC60, 0x01AF, 1}, {0xEC61, 0xEC66, 0x01CD, 2},
    {0xEC67, 0xEC77, 0x0391, 1}, {0xEC78, 0xEC7E, 0x03A3, 1}, {0xEC7F, 0xEC84, 0x0410, 1},
    {0xEC85, 0xEC85, 0x0401, 1}, {0xEC86, 0xEC9F, 0x0416, 1}, {0xECA0, 0xECA0, 0x0404, 1},
    {0xECA1, 0xECBA, 0x0041, 1}, {0xECF0, 0xECFB, 0x2080, 1},
    // page ED
    {0xED01, 0xED17, 0x00E0, 1}, {0xED18, 0xED1E, 0x00F8, 1}, {0xED1F, 0xED1F, 0x00DF, 1},
    {0xED20, 0xED2F, 0x00FF, 2}, {0xED30, 0xED30, 0x01E7, 1}, {0xED31, 0xED3C, 0x0121, 2},
    {0xED3D, 0xED44, 0x013A, 2}, {0xED45, 0xED5B, 0x014B, 2}, {0xED5C, 0xED5E, 0x017A, 2},
    {0xED5F, 0xED5F, 0x01A1, 1}, {0xED60, 0xED60, 0x01B0, 1}, {0xED61, 0xED66, 0x01CE, 2},
    {0xED67, 0xED77, 0x03B1, 1}, {0xED78, 0xED7E, 0x03C3, 1}, {0xED7F, 0xED84, 0x0430, 1},
    {0xED85, 0xED85, 0x0451, 1}, {0xED86, 0xED9F, 0x0436, 1}, {0xEDA0, 0xEDA0, 0x0454, 1},
    {0xEDA1, 0xEDBA, 0x0061, 1}, {0xEDE0, 0xEDE0, 0x0232, 1}, {0xEDE1, 0xEDE3, 0x2032, 1},
    {0xEDF0, 0xEDF0, 0x2070, 1}, {0xEDF1, 0xEDF1, 0x00B9, 1}, {0xEDF2, 0xEDF2, 0x00B2, 1},
    {0xEDF3, 0xEDF3, 0x00B3, 1}, {0xEDF4, 0xEDFB, 0x2074, 1},
    // page EE
    {0xEE01, 0xEE01, 0x2148, 1}, {0xEE02, 0xEE02, 0x2147, 1}, {0xEE03, 0xEE03, 0x1D31, 1},
    {0xEE04, 0xEE04, 0x03C0, 1}, {0xEE05, 0xEE05, 0x221E, 1}, {0xEE06, 0xEE06, 0x00B0, 1},
    {0xEE07, 0xEE07, 0x02B3, 1}, {0xEE08, 0xEE08, 0x0442, 1}, {0xEE09, 0xEE09, 0x0027, 1},
    {0xEE0A, 0xEE0A, 0x006E, 1}, {0xEE0B, 0xEE0B, 0x2220, 1}, {0xEE0C, 0xEE0C, 0x0078, 1},
    {0xEE0D, 0xEE0D, 0x0079, 1}, {0xEE0E, 0xEE0E, 0x1E55, 1}, {0xEE0F, 0xEE0F, 0x21D2, 1},
    {0xEE10, 0xEE10, 0x00D7, 1}, {0xEE11, 0xEE11, 0x2260, 1}, {0xEE12, 0xEE13, 0x2264, 1},
    {0xEE14, 0xEE14, 0x00B1, 1}, {0xEE15, 0xEE15, 0x00F7, 1}, {0xEE16, 0xEE16, 0x2252, 1},
    {0xEE17, 0xEE17, 0x00AB, 1}, {0xEE18, 0xEE18, 0x00BB, 1}, {0xEE19, 0xEE19, 0x220A, 1},
    {0xEE1A, 0xEE1A, 0x220D, 1}, {0xEE1B, 0xEE1B, 0x2286, 1}, {0xEE1C, 0xEE1C, 0x2287, 1},
    {0xEE1D, 0xEE1D, 0x2282, 1}, {0xEE1E, 0xEE1E, 0x2283, 1}, {0xEE1F, 0xEE1F, 0x22C3, 1},
    {0xEE20, 0xEE20, 0x22C2, 1}, {0xEE21, 0xEE21, 0x221F, 1}, {0xEE22, 0xEE22, 0x2228, 1},
    {0xEE23, 0xEE23, 0x2200, 1}, {0xEE24, 0xEE24, 0x2227, 1}, {0xEE25, 0xEE25, 0x22A5, 1},
    {0xEE26, 0xEE26, 0x2261, 1}, {0xEE27, 0xEE27, 0x2A4D, 1}, {0xEE28, 0xEE28, 0x2207, 1},
    {0xEE29, 0xEE29, 0x2206, 1}, {0xEE2A, 0xEE2A, 0x2235, 1}, {0xEE2B, 0xEE2B, 0x2234, 1},
    {0xEE2C, 0xEE2C, 0x2018, 1}, {0xEE2D, 0xEE2D, 0x201B, 1}, {0xEE2E, 0xEE2E, 0x201D, 1},
    {0xEE2F, 0xEE2F, 0x201C, 1}, {0xEE30, 0xEE30, 0x21B5, 1}, {0xEE31, 0xEE31, 0x25E2, 1},
    {0xEE32, 0xEE32, 0x002D, 1}, {0xEE33, 0xEE33, 0x2115, 1}, {0xEE34, 0xEE34, 0x2124, 1},
    {0xEE35, 0xEE35, 0x211A, 1}, {0xEE36, 0xEE36, 0x211D, 1}, {0xEE37, 0xEE37, 0x2102, 1},
    {0xEE38, 0xEE38, 0x00A8, 1}, {0xEE39, 0xEE39, 0x2032, 1}, {0xEE3A, 0xEE3A, 0x2035, 1},
    {0xEE3B, 0xEE3B, 0x02C6, 1}, {0xEE3C, 0xEE3C, 0x02DC, 1}, {0xEE3D, 0xEE3D, 0x02DA, 1},
    {0xEE3E, 0xEE3E, 0x0061, 1}, {0xEE3F, 0xEE3F, 0x006F, 1}, {0xEE40, 0xEE40, 0x2213, 1},
    {0xEE41, 0xEE41, 0x2248, 1}, {0xEE42, 0xEE42, 0x21D4, 1}, {0xEE43, 0xEE43, 0x2203, 1},
    {0xEE44, 0xEE44, 0x2209, 1}, {0xEE45, 0xEE45, 0x2284, 1}, {0xEE46, 0xEE46, 0x2288, 1},
    {0xEE47, 0xEE47, 0x220C, 1}, {0xEE48, 0xEE48, 0x2285, 1}, {0xEE49, 0xEE49, 0x228B, 1},
    {0xEE4B, 0xEE4B, 0x2221, 1}, {0xEE4D, 0xEE4D, 0x2245, 1}, {0xEE4E, 0xEE4E, 0x2262, 1},
    {0xEE4F, 0xEE4F, 0x221D, 1}, {0xEE50, 0xEE50, 0x221A, 1}, {0xEE51, 0xEE51, 0x2211, 1},
    {0xEE52, 0xEE52, 0x220F, 1}, {0xEE53, 0xEE53, 0x222B, 1}, {0xEE54, 0xEE54, 0x222C, 1},
    {0xEE55, 0xEE55, 0x222E, 1}, {0xEE56, 0xEE56, 0x0258, 1}, {0xEE57, 0xEE57, 0x00BF, 1},
    {0xEE58, 0xEE5A, 0x00A1, 1}, {0xEE5B, 0xEE5B, 0x00A5, 1}, {0xEE5C, 0xEE5D, 0x20A3, 0},
    {0xEE5E, 0xEE5E, 0x20AC, 1}, {0xEE5F, 0xEE5F, 0x2A0D, 1}, {0xEE60, 0xEE60, 0x00C5, 1},
    {0xEE61, 0xEE61, 0x2103, 1}, {0xEE62, 0xEE62, 0x2109, 1}, {0xEE63, 0xEE6C, 0x2190, 1},
    {0xEE6D, 0xEE6F, 0x00BC, 1}, {0xEE70, 0xEE70, 0x00A7, 1}, {0xEE71, 0xEE71, 0x203B, 1},
    {0xEE72, 0xEE72, 0x00B6, 1}, {0xEE73, 0xEE73, 0x00A4, 1}, {0xEE74, 0xEE74, 0x2016, 1},
    {0xEE75, 0xEE75, 0x00A6, 1}, {0xEE78, 0xEE78, 0x22BF, 1}, {0xEE79, 0xEE7A, 0x266A, 1},
    {0xEE7D, 0xEE7D, 0x25A1, 1}, {0xEE7E, 0xEE7E, 0x25A0, 1}, {0xEE7F, 0xEE7F, 0x2611, 1},
    {0xEE80, 0xEE80, 0x2660, 1}, {0xEE81, 0xEE81, 0x2663, 1}, {0xEE82, 0xEE82, 0x2665, 1},
    {0xEE83, 0xEE83, 0x2662, 1}, {0xEE84, 0xEE84, 0x2225, 1}, {0xEE85, 0xEE85, 0x25B4, 1},
    {0xEE86, 0xEE86, 0x25B8, 1}, {0xEE87, 0xEE87, 0x25BE, 1}, {0xEE88, 0xEE88, 0x25C2, 1},
    {0xEE89, 0xEE89, 0x25CB, 1}, {0xEE8A, 0xEE8A, 0x25CE, 1}, {0xEE8B, 0xEE8B, 0x25C9, 1},
    {0xEE8C, 0xEE8C, 0x25CF, 1}, {0xEE8D, 0xEE8D, 0x00A9, 1}, {0xEE8E, 0xEE8E, 0x00AE, 1},
    {0xEE8F, 0xEE8F, 0x2026, 1}, {0xEE90, 0xEE90, 0x22EF, 1}, {0xEE91, 0xEE91, 0x25FD, 1},
    {0xEE92, 0xEE92, 0x00B7, 1}, {0xEE93, 0xEE93, 0x2A2F, 1}, {0xEE94, 0xEE94, 0x21B1, 1},
    {0xEE95, 0xEE95, 0x21B4, 1}, {0xEE96, 0xEE96, 0x21B3, 1}, {0xEE97, 0xEE97, 0x2934, 1},
    {0xEE98, 0xEE98, 0x22A0, 1}, {0xEE99, 0xEE99, 0x2020, 1}, {0xEE9A, 0xEE9A, 0x2223, 1},
    {0xEE9B, 0xEE9B, 0x271B, 1}, {0xEE9D, 0xEE9D, 0x2B06, 1}, {0xEE9E, 0xEE9E, 0x02FF, 1},
    {0xEEA2, 0xEEA5, 0x2295, 1}, {0xEEA6, 0xEEA6, 0x2226, 1}, {0xEEAD, 0xEEAD, 0x2237, 1},
};

// Characters drawn as a sequence of Unicode pictures (sub- and superscripts
// the page runs give as plain letters, marks and pairs). Tried first.
struct Picture {
  uint16_t code;
  std::vector<uint32_t> units;
};

const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {0xECE0, {0x2080}}, {0xECE1, {0x2081}}, {0xECE2, {0x2082}}, {0xECE3, {0x2083}}, {0xECE4, {0x2084}},
      {0xECE5, {0x2085}}, {0xECE6, {0x2086}}, {0xECE7, {0x2087}}, {0xECE8, {0x2088}}, {0xECE9, {0x2089}},
      {0xECEA, {0x208A}}, {0xECEB, {0x208B}}, {0xECFC, {0x208B, 0x2081}}, {0xECFD, {0x2098}},
      {0xECFE, {0x2099}}, {0xEDE4, {0x207D}}, {0xEDE5, {0x207E}}, {0xEDE6, {0x02E3}}, {0xEDE7, {0x02B8}},
      {0xEDE8, {0x2071}}, {0xEDE9, {0x02B2}}, {0xEDEA, {0x1D4F}}, {0xEDFC, {0x207B, 0x00B9}},
      {0xEDFD, {0x02E3}}, {0xEDFE, {0x02B8}}, {0xEE01, {0x0069}}, {0xEE02, {0x0065}}, {0xEE03, {0x0045}},
      {0xEE0C, {0x0078, 0x0305}}, {0xEE0D, {0x0079, 0x0305}}, {0xEE0E, {0x0070, 0x0302}},
      {0xEE4C, {0x223E}}, {0xEE5F, {0x0192}}, {0xEE76, {0x3010}}, {0xEE77, {0x3011}}, {0xEE83, {0x2666}},
      {0xEE91, {0x25AB}}, {0xEE93, {0x02E3}}, {0xEE9C, {0x21EA}}, {0xEE9D, {0x21E7}}, {0xEE9E, {0x21BA}},
      {0xEEA1, {0x21E6}}, {0xEEA8, {0x007A, 0x0305}}, {0xEEA9, {0x0041, 0x0305}}, {0xEEAA, {0x0042, 0x0305}},
      {0xEEAB, {0x0050, 0x0305}}, {0xEEAC, {0x0051, 0x0305}},
  };
  return pictures;
}

// Subscript letters with no Unicode subscript form (the constants'
// symbols: N_A, mu_B, K_J, R_K, mu_N, the Planck P, e, p, u, mu, tau and
// infinity): the letter drawn at three fifths of the font's size, its
// baseline lowered to the strip's bottom rows.
struct Subscript {
  uint16_t code;
  uint32_t unit;
};

const Subscript kSubscripts[] = {
    {0xEEB3, 0x0041}, {0xEEB4, 0x0042}, {0xEEB5, 0x004A}, {0xEEB6, 0x004B}, {0xEEB7, 0x004E}, {0xEEB8, 0x0050},
    {0xEEB9, 0x0065}, {0xEEBA, 0x0070}, {0xEEBB, 0x0075}, {0xEEBC, 0x03BC}, {0xEEBD, 0x03C4}, {0xEEBE, 0x221E},
};

const Subscript* SubscriptOf(uint16_t code) {
  for (const Subscript& s : kSubscripts)
    if (s.code == code) return &s;
  return nullptr;
}

std::vector<uint32_t> UnitsOf(uint16_t code) {
  if (const Subscript* s = SubscriptOf(code)) return {s->unit};
  if (code < 0x100) {
    if (code >= 0x20 && code <= 0x7E) return {code};
    return {};
  }
  for (const Picture& p : Pictures())
    if (p.code == code) return p.units;
  for (const Run& r : kRuns) {
    if (code < r.first || code > r.last) continue;
    return {r.unicode + static_cast<uint32_t>(r.step * (code - r.first))};
  }
  return {};
}

// ---- fonts --------------------------------------------------------------------

struct PageRange {
  uint16_t first, last;
};

struct FontSpec {
  const char* name;      // C++ name of the font
  const char* file;      // output file name
  const char* face;      // TrueType file
  int pixel_w, pixel_h;  // FreeType scale
  int height, baseline;  // rows of the strip; row of the baseline
  int space, a, i, w;    // forced widths
  std::vector<PageRange> pages;
};

const std::vector<FontSpec>& Specs() {
  static const std::vector<FontSpec> specs = {
      {"PegFontWide16", "font_wide16.h", "DejaVuSans.ttf", 19, 14, 16, 12, 12, 13, 6, 16,
       {{0x00, 0x7F}, {0xEC01, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEC0}}},
      {"PegFontRegular16", "font_regular16.h", "DejaVuSans.ttf", 17, 14, 16, 12, 11, 12, 5, 16,
       {{0x00, 0x7F}, {0xEC00, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEC1}}},
      {"PegFontSmall11", "font_small11.h", "DejaVuSans.ttf", 12, 10, 11, 8, 6, 8, 4, 10,
       {{0x20, 0x7F}, {0xECE0, 0xECEB}, {0xED6E, 0xED6E}, {0xEE01, 0xEE50}}},
      {"PegFontNarrow16", "font_narrow16.h", "DejaVuSans.ttf", 13, 14, 16, 12, 5, 9, 5, 13,
       {{0x20, 0x7F}, {0xEC01, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEC1}}},
      {"PegFontNarrow16Alt", "font_narrow16_alt.h", "DejaVuSans-Bold.ttf", 12, 14, 16, 12, 5, 9, 5, 13,
       {{0x20, 0x7F}, {0xEC01, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEC1}}},
  };
  return specs;
}

// One rendered glyph: width columns of height rows.
struct Glyph {
  int width = 0;
  std::vector<std::vector<uint8_t>> rows;  // [row][column] 0/1
};

class Rasteriser {
 public:
  Rasteriser(FT_Library lib, const std::string& path, const FontSpec& spec) : spec_(spec) {
    ok_ = FT_New_Face(lib, path.c_str(), 0, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(spec.pixel_w), static_cast<FT_UInt>(spec.pixel_h)) == 0;
  }
  ~Rasteriser() {
    if (face_ != nullptr) FT_Done_Face(face_);
  }
  bool ok() const { return ok_; }

  Glyph Render(uint16_t code) {
    if (SubscriptOf(code) == nullptr) return RenderAt(code, spec_.baseline);
    // Smaller, and lowered so that the letter stands below the others'
    // baseline by a third of its own height.
    const auto scaled = [](int v) { return static_cast<FT_UInt>((v * 3 + 4) / 5); };
    FT_Set_Pixel_Sizes(face_, scaled(spec_.pixel_w), scaled(spec_.pixel_h));
    const int drop = (spec_.height - spec_.baseline + 1) / 2;
    Glyph g = RenderAt(code, spec_.baseline + drop);
    FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(spec_.pixel_w), static_cast<FT_UInt>(spec_.pixel_h));
    return g;
  }

 private:
  Glyph RenderAt(uint16_t code, int baseline) {
    Glyph g;
    std::vector<uint32_t> units = UnitsOf(code);
    for (uint32_t u : units) {
      if (FT_Get_Char_Index(face_, u) == 0) return g;  // no picture: width 0
    }
    if (units.empty()) return g;
    // Pen positions in pixels; the cell starts at 0.
    struct Piece {
      int left, top, w, h, pitch;
      std::vector<uint8_t> bits;
    };
    std::vector<Piece> pieces;
    int pen = 0;
    for (uint32_t u : units) {
      if (FT_Load_Char(face_, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
      FT_GlyphSlot slot = face_->glyph;
      const FT_Bitmap& b = slot->bitmap;
      Piece p{pen + slot->bitmap_left, baseline - slot->bitmap_top, static_cast<int>(b.width),
              static_cast<int>(b.rows), b.pitch < 0 ? -b.pitch : b.pitch, {}};
      for (unsigned r = 0; r < b.rows; ++r)
        for (int c = 0; c < p.pitch; ++c) p.bits.push_back(b.buffer[static_cast<long>(r) * b.pitch + c]);
      pieces.push_back(std::move(p));
      pen += static_cast<int>((slot->advance.x + 32) >> 6);
    }
    int width = pen;
    int shift = 0;
    const int forced = Forced(code);
    if (forced > 0) {
      shift = (forced - width) / 2;
      width = forced;
    }
    if (width < 1) width = 1;
    g.width = width;
    g.rows.assign(static_cast<size_t>(spec_.height), std::vector<uint8_t>(static_cast<size_t>(width), 0));
    for (const Piece& p : pieces) {
      for (int r = 0; r < p.h; ++r) {
        const int y = p.top + r;
        if (y < 0 || y >= spec_.height) continue;
        for (int c = 0; c < p.w; ++c) {
          const int x = p.left + c + shift;
          if (x < 0 || x >= width) continue;
          if (p.bits[static_cast<size_t>(r * p.pitch + c / 8)] & (0x80 >> (c & 7))) g.rows[y][x] = 1;
        }
      }
    }
    return g;
  }

  int Forced(uint16_t code) const {
    switch (code) {
      case ' ': return spec_.space;
      case 'A': return spec_.a;
      case 'i': return spec_.i;
      case 'W': return spec_.w;
      default: return 0;
    }
  }

  const FontSpec& spec_;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

void Hex(std::ostringstream& out, const std::vector<unsigned>& values, int digits, int per_line) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i % static_cast<size_t>(per_line) == 0) out << "\n   ";
    char buf[16];
    std::snprintf(buf, sizeof buf, " 0x%0*X,", digits, values[i]);
    out << buf;
  }
  out << "\n";
}

std::string Tag(const PageRange& r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X", r.first);
  return buf;
}

// Emits the pages last to first so that each record's next page is defined
// before it; the font's own name is the first page.
std::string EmitFont(Rasteriser& raster, const FontSpec& spec) {
  std::ostringstream out;
  out << "// Generated by tools/gen/gen_fonts.cpp from DejaVu (" << spec.face << "); do not edit.\n";
  out << "// " << spec.name << ": " << spec.height << " rows, " << spec.pages.size() << " pages.\n";
  out << "// NOLINTBEGIN\n";
  for (size_t k = spec.pages.size(); k-- > 0;) {
    const PageRange& range = spec.pages[k];
    std::vector<Glyph> glyphs;
    for (uint32_t c = range.first; c <= range.last; ++c) glyphs.push_back(raster.Render(static_cast<uint16_t>(c)));
    std::vector<unsigned> offsets{0};
    for (const Glyph& g : glyphs) offsets.push_back(offsets.back() + static_cast<unsigned>(g.width));
    const unsigned bytes_per_row = (offsets.back() + 7) / 8;
    std::vector<unsigned> strip(static_cast<size_t>(bytes_per_row) * static_cast<size_t>(spec.height), 0);
    for (size_t gi = 0; gi < glyphs.size(); ++gi) {
      const Glyph& g = glyphs[gi];
      for (int y = 0; y < spec.height && g.width > 0; ++y) {
        for (int x = 0; x < g.width; ++x) {
          if (!g.rows[y][x]) continue;
          const unsigned bit = offsets[gi] + static_cast<unsigned>(x);
          strip[static_cast<size_t>(y) * bytes_per_row + bit / 8] |= 0x80u >> (bit & 7);
        }
      }
    }
    const std::string tag = std::string(spec.name) + "_" + Tag(range);
    out << "\nstatic const uint16_t " << tag << "_offsets[] = {";
    Hex(out, offsets, 4, 12);
    out << "};\nstatic const uint8_t " << tag << "_strip[] = {";
    Hex(out, strip, 2, 16);
    out << "};\n";
    const std::string next = k + 1 < spec.pages.size()
                                 ? "&" + std::string(spec.name) + "_" + Tag(spec.pages[k + 1])
                                 : std::string("nullptr");
    char head[256];
    std::snprintf(head, sizeof head, "{0x01, %d, 0, %d, %u, 0x%04X, 0x%04X, 0, ", spec.height, spec.height,
                  bytes_per_row, range.first, range.last);
    out << (k == 0 ? "const PegFont " + std::string(spec.name) : "static const PegFont " + tag) << " = " << head
        << tag << "_offsets, 0, " << next << ", " << tag << "_strip};\n";
  }
  out << "// NOLINTEND\n";
  return out.str();
}

// The "missing" font: 9 rows, glyph 0 an 8-wide hollow box, glyph 1 a 1-wide
// blank. Drawn by hand.
std::string EmitMissing() {
  std::ostringstream out;
  out << "// Generated by tools/gen/gen_fonts.cpp; do not edit.\n";
  out << "// PegFontMissing: 9 rows; glyph 0 (8 wide) stands for characters no page has.\n";
  out << "static const uint16_t PegFontMissing_offsets[] = {0x0000, 0x0008, 0x0009};\n";
  out << "static const uint8_t PegFontMissing_strip[] = {\n";
  const unsigned rows[9] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  out << "   ";
  for (unsigned r : rows) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " 0x%02X, 0x00,", r);
    out << buf;
  }
  out << "\n};\n";
  out << "const PegFont PegFontMissing = {0x01, 9, 0, 9, 2, 0x0000, 0x0001, 0, PegFontMissing_offsets, 0, nullptr, "
         "PegFontMissing_strip};\n";
  return out.str();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string fonts = "/usr/share/fonts/truetype/dejavu";
  std::string out_dir = std::string(QV_SOURCE_DIR) + "/guikit/screen/generated";
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--fonts" && i + 1 < argc) {
      fonts = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out_dir = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: gen_fonts [--fonts DIR] [--out DIR] [--check]\n");
      return 2;
    }
  }
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "gen_fonts: FreeType did not start\n");
    return 2;
  }
  std::map<std::string, std::string> files;
  for (const FontSpec& spec : Specs()) {
    Rasteriser raster(lib, fonts + "/" + spec.face, spec);
    if (!raster.ok()) {
      std::fprintf(stderr, "gen_fonts: cannot load %s/%s\n", fonts.c_str(), spec.face);
      FT_Done_FreeType(lib);
      return 2;
    }
    files[spec.file] = EmitFont(raster, spec);
  }
  files["font_missing.h"] = EmitMissing();
  FT_Done_FreeType(lib);

  int stale = 0;
  for (const auto& [name, text] : files) {
    const std::string path = out_dir + "/" + name;
    if (check) {
      if (ReadFile(path) != text) {
        std::fprintf(stderr, "gen_fonts: %s is not current; run gen_fonts\n", path.c_str());
        ++stale;
      }
      continue;
    }
    std::ofstream o(path, std::ios::binary);
    o << text;
    if (!o) {
      std::fprintf(stderr, "gen_fonts: cannot write %s\n", path.c_str());
      return 2;
    }
  }
  return stale == 0 ? 0 : 1;
}
