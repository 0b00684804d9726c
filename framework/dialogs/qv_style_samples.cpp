#include "framework/dialogs/qv_style_samples.h"

#include <array>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

#include "framework/generated/graph_style_tables.inc"

static_assert(sizeof(kStyleColorTable) / sizeof(kStyleColorTable[0]) == kStyleColorCount);
static_assert(sizeof(kPlotTypeTable) / sizeof(kPlotTypeTable[0]) == kPlotTypeCount);

constexpr uint16_t kOutline = 0x8410;
constexpr uint16_t kInk = 0x0000;
constexpr uint16_t kMixMessage = 2685;

// A picture made once in code: its pixels live as long as the program.
template <int W, int H>
struct Artwork {
  std::array<uint16_t, W * H> pixels{};
  PegBitmap bitmap{};

  Artwork() {
    pixels.fill(kTransparentColor);
    bitmap.flags = kBitmapNotOwned;
    bitmap.bits_per_pixel = 16;
    bitmap.width = W;
    bitmap.height = H;
    bitmap.data = reinterpret_cast<uint8_t*>(pixels.data());
  }
  void Put(int x, int y, uint16_t c) {
    if (x >= 0 && x < W && y >= 0 && y < H) pixels[static_cast<size_t>(y) * W + x] = c;
  }
  void Fill(int left, int top, int right, int bottom, uint16_t c) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) Put(x, y, c);
  }
  void Frame(uint16_t c) {
    for (int x = 0; x < W; ++x) {
      Put(x, 0, c);
      Put(x, H - 1, c);
    }
    for (int y = 0; y < H; ++y) {
      Put(0, y, c);
      Put(W - 1, y, c);
    }
  }
};

using PlotSample = Artwork<kPlotSampleWidth, kPlotSampleHeight>;

// A horizontal line across the sample, centred on rows 7 and 8: `rows` thick,
// drawn in runs of `on` pixels separated by `off` (0: solid).
void DrawSampleLine(PlotSample& a, int rows, int on, int off) {
  const int top = 8 - rows / 2;
  for (int x = 2; x < kPlotSampleWidth - 2; ++x) {
    if (off != 0 && (x - 2) % (on + off) >= on) continue;
    a.Fill(x, top, x, top + rows - 1, kInk);
  }
}

PlotSample* MakePlotSample(uint32_t code) {
  auto* a = new PlotSample;
  switch (code) {
    case 0: DrawSampleLine(*a, 2, 0, 0); break;   // Normal
    case 1: DrawSampleLine(*a, 4, 0, 0); break;   // Thick
    case 2: DrawSampleLine(*a, 4, 9, 5); break;   // Broken Thick
    case 5: DrawSampleLine(*a, 2, 2, 5); break;   // Dot Plot Type
    default: DrawSampleLine(*a, 1, 0, 0); break;  // Thin
  }
  return a;
}

// A swatch: a grey outline around the colour; White is white inside the
// outline, Auto shows four bands of colours, Clear a light checkerboard
// crossed by a red diagonal.
template <int W, int H>
Artwork<W, H>* MakeSwatch(const QVStyleColorEntry& entry) {
  auto* a = new Artwork<W, H>;
  switch (entry.kind) {
    case kStyleColorAuto: {
      static constexpr uint16_t kBands[] = {0x633F, 0xF986, 0x0660, 0xF99B};
      for (int x = 1; x < W - 1; ++x) a->Fill(x, 1, x, H - 2, kBands[(x - 1) * 4 / (W - 2)]);
      break;
    }
    case kStyleColorClear:
      for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) a->Put(x, y, ((x / 4 + y / 4) & 1) != 0 ? 0xD69A : 0xFFFF);
      for (int x = 1; x < W - 1; ++x) {
        const int y = 1 + (x - 1) * (H - 3) / (W - 3);
        a->Put(x, y, 0xF986);
      }
      break;
    default: a->Fill(1, 1, W - 2, H - 2, entry.colour); break;
  }
  a->Frame(kOutline);
  return a;
}

}  // namespace

const QVStyleColorEntry* StyleColorTable() { return kStyleColorTable; }
const QVPlotTypeEntry* PlotTypeTable() { return kPlotTypeTable; }

int FindStyleColor(const QVStyleColor& value) {
  for (int i = 0; i < kStyleColorCount; ++i) {
    const QVStyleColorEntry& e = kStyleColorTable[i];
    if (e.kind == value.kind && (e.kind != kStyleColorFixed || e.colour == value.colour)) return i;
  }
  return -1;
}

int FindPlotType(uint32_t code) {
  for (int i = 0; i < kPlotTypeCount; ++i)
    if (kPlotTypeTable[i].code == code) return i;
  return -1;
}

const PegBitmap* PlotTypeSample(uint32_t code) {
  static const std::array<PlotSample*, kPlotTypeCount> samples = [] {
    std::array<PlotSample*, kPlotTypeCount> made{};
    for (int i = 0; i < kPlotTypeCount; ++i) made[i] = MakePlotSample(kPlotTypeTable[i].code);
    return made;
  }();
  const int i = FindPlotType(code);
  return i < 0 ? nullptr : &samples[i]->bitmap;
}

const PegBitmap* ColorSwatch(int index, bool second) {
  using First = Artwork<40, 16>;
  using Second = Artwork<30, 24>;
  static const std::array<First*, kStyleColorChoices> firsts = [] {
    std::array<First*, kStyleColorChoices> made{};
    for (int i = 0; i < kStyleColorChoices; ++i) made[i] = MakeSwatch<40, 16>(kStyleColorTable[i]);
    return made;
  }();
  static const std::array<Second*, kStyleColorChoices> seconds = [] {
    std::array<Second*, kStyleColorChoices> made{};
    for (int i = 0; i < kStyleColorChoices; ++i) made[i] = MakeSwatch<30, 24>(kStyleColorTable[i]);
    return made;
  }();
  if (index < 0 || index >= kStyleColorChoices) return nullptr;
  return second ? &seconds[index]->bitmap : &firsts[index]->bitmap;
}

// ---- sample holder -------------------------------------------------------------

void QVSampleBitmap::Clear() {
  shared_ = nullptr;
  pixels_.clear();
  own_ = PegBitmap{};
}

void QVSampleBitmap::SetShared(const PegBitmap* bitmap) {
  Clear();
  shared_ = bitmap;
}

bool QVSampleBitmap::SetText(const char* text, uint8_t font_id, uint16_t colour, uint16_t shadow) {
  Clear();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || text == nullptr || *text == '\0') return false;
  const PegFont* font = PegGetFont(font_id);
  const int width = screen->TextWidth(text, font);
  const int height = screen->TextHeight(text, font) + 2;  // room for the shadow
  if (width <= 0 || height <= 2 || width > 2000 || height > 2000) return false;
  pixels_.assign(static_cast<size_t>(width) * height, kTransparentColor);
  own_.flags = kBitmapNotOwned;
  own_.bits_per_pixel = 16;
  own_.width = static_cast<uint16_t>(width);
  own_.height = static_cast<uint16_t>(height);
  own_.data = reinterpret_cast<uint8_t*>(pixels_.data());
  const PegRect all = PegRect::Make(0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1));
  screen->BeginDrawToBitmap(nullptr, &own_);
  screen->DrawTextRaw(PegPoint{0, 2}, text, PegColor{shadow, 0xFFFF, 0}, font, -1, all);
  screen->DrawTextRaw(PegPoint{0, 0}, text, PegColor{colour, 0xFFFF, 0}, font, -1, all);
  screen->EndDrawToBitmap(nullptr);
  return true;
}

bool MakeMixSample(QVSampleBitmap& holder) {
  return holder.SetText(kit_shell::GetMessageText(kMixMessage), 5, 0x5ACB, 0xE71C);
}

bool GetColorSample(QVSampleBitmap& holder, uint32_t kind, uint16_t colour, bool alternate, uint16_t* message_id) {
  if (kind == kStyleColorMix) {
    MakeMixSample(holder);
    if (message_id != nullptr) *message_id = kMixMessage;
    return true;
  }
  QVStyleColor value;
  value.kind = kind;
  value.colour = colour;
  const int i = FindStyleColor(value);
  if (i < 0) return false;
  holder.SetShared(ColorSwatch(i, alternate));
  if (message_id != nullptr) *message_id = kStyleColorTable[i].message_id;
  return true;
}
