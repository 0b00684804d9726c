// The values the graph style dialogs edit and the pictures that show them:
// colour values and style records, the table of colour choices and of plot
// types, the line-style samples and colour swatches (our own simple artwork,
// made in code), and text drawn into a picture of its own (the "Mix" sample).
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/screen/peg_bitmap.h"

// Colour kinds: a fixed colour, automatic, clear, and several objects with
// different colours (shown, never chosen).
enum : uint32_t {
  kStyleColorFixed = 0,
  kStyleColorAuto = 1,
  kStyleColorClear = 2,
  kStyleColorMix = 3,
};

// A colour value: the kind and, for kind 0, the RGB565 colour.
struct QVStyleColor {
  uint32_t kind = kStyleColorFixed;
  uint16_t colour = 0;
  uint16_t unused = 0;
};
static_assert(sizeof(QVStyleColor) == 8);

// Plot-type code of several objects with different plot types.
constexpr uint32_t kPlotTypeMix = 7;
// Plot-type code the plot-type dialog selects for mixed plot types (Thin).
constexpr uint32_t kPlotTypeThin = 6;

// The style of one graph: character colour, plot type, line and area colour.
struct QVStyleRecord {
  QVStyleColor character;
  uint32_t plot_type = 0;
  QVStyleColor line;
  QVStyleColor area;
};
static_assert(sizeof(QVStyleRecord) == 28);

struct QVStyleColorEntry {
  uint32_t kind;
  uint16_t colour;
  uint16_t message_id;
  uint16_t button_id;  // 0: not a choice
};

struct QVPlotTypeEntry {
  uint32_t code;
  uint16_t message_id;
  uint16_t button_id;
};

// The colour table (Black ... White, Auto, Clear, Mix) and the plot types.
const QVStyleColorEntry* StyleColorTable();
constexpr int kStyleColorCount = 11;
// The choices of the colour dialog: the first ten entries.
constexpr int kStyleColorChoices = 10;
const QVPlotTypeEntry* PlotTypeTable();
constexpr int kPlotTypeCount = 5;

// The index of the colour entry of a value (kind, and for kind 0 also the
// colour), or -1.
int FindStyleColor(const QVStyleColor& value);
// The index of a plot-type code in the table, or -1.
int FindPlotType(uint32_t code);

// 70 x 16: the line-style sample of a plot-type code, or null for a code
// without one.
const PegBitmap* PlotTypeSample(uint32_t code);
constexpr int kPlotSampleWidth = 70;
constexpr int kPlotSampleHeight = 16;
// The swatches of colour entry `index` (0 to 9): the first 40 x 16, the
// second (in the colour dialog) 30 x 24; null for any other index.
const PegBitmap* ColorSwatch(int index, bool second);

// A picture that is either shared artwork or a text drawn into a picture of
// its own (on the kit's transparent colour, with its text shadow 2 pixels
// lower).
class QVSampleBitmap {
 public:
  QVSampleBitmap() = default;
  QVSampleBitmap(const QVSampleBitmap&) = delete;
  QVSampleBitmap& operator=(const QVSampleBitmap&) = delete;

  void SetShared(const PegBitmap* bitmap);
  // Draws the text in font `font_id` and colour with its shadow; false (and
  // no picture) without a screen or text.
  bool SetText(const char* text, uint8_t font_id, uint16_t colour, uint16_t shadow);
  void Clear();
  const PegBitmap* Get() const { return shared_ != nullptr ? shared_ : (own_.data != nullptr ? &own_ : nullptr); }

 private:
  const PegBitmap* shared_ = nullptr;
  std::vector<uint16_t> pixels_;
  PegBitmap own_{};
};

// Message 2685 ("Mix") drawn in font 5, colour 0x5ACB, shadow 0xE71C.
bool MakeMixSample(QVSampleBitmap& holder);

// The sample of a colour value: for kind 3 the "Mix" text (message 2685);
// for the other kinds the first swatch of the value's entry (the second with
// `alternate`) and the entry's name id. False when no entry matches.
bool GetColorSample(QVSampleBitmap& holder, uint32_t kind, uint16_t colour, bool alternate, uint16_t* message_id);
