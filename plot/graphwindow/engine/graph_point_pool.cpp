// The recorded points of the drawn curves: 16-byte entries {i32 column, i32
// row, i32 separator, i32 code} (little-endian, whatever the host) in the
// bitmap window's point pool (307,200 bytes at the portrait plot's width,
// more for a wider plot), each curve's room reserved up front; and the
// colours of the curves of a list-defined graph.
#include <cstring>

#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"

namespace {

// Returned both when the pool cannot hold a new reservation and when a reserved room is already
// full.
constexpr uint32_t kInsufficientMemory = 4;

void PutWord(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Counts whole entries only: 307,200 bytes give 19,200 entries of 16 bytes.
uint32_t PoolEntries(const GraphBitmapWindow& b) { return b.PointPoolBytes() / GraphPlotEngine::kPointEntryBytes; }

uint32_t GetWord(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{at[i]} << (8 * i);
  return v;
}

}  // namespace

// Only the bookkeeping is reset. The old bytes stay in the pool, and rooms reserved before this
// call must no longer be used, since the next reservation starts again at entry 0.
void GraphPlotEngine::ResetPointPool() {
  poolCursor_ = 0;
  for (int32_t i = 0; i < graphCount_; ++i) {
    graphs_[i]->pointCapacity = 0;
    graphs_[i]->pointFirst = 0;
    graphs_[i]->pointCurves = 0;
  }
}

// The unsigned subtraction relies on the cursor never passing the pool's entry count, which
// ReservePointRoom ensures by checking before it advances.
uint32_t GraphPlotEngine::PoolFreeEntries() const {
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (b == nullptr || b->PointPool() == nullptr) return 0;
  return PoolEntries(*b) - poolCursor_;
}

// Rooms are handed out one behind the other and cannot be given back singly. On failure neither
// the room nor the cursor changes.
uint32_t GraphPlotEngine::ReservePointRoom(PointRoom* room, uint32_t entries) {
  if (entries > PoolFreeEntries()) return kInsufficientMemory;
  room->first = poolCursor_;
  room->size = entries;
  room->used = 0;
  poolCursor_ += entries;
  return 0;
}

// The index counts from the start of the pool, not of a room, and is checked against the pool's
// end only. On false the output is left untouched.
bool GraphPlotEngine::ReadRecordedPoint(uint32_t entry, RecordedPoint* out) const {
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (b == nullptr || b->PointPool() == nullptr || entry >= PoolEntries(*b)) return false;
  const uint8_t* at = b->PointPool() + size_t{entry} * kPointEntryBytes;
  out->column = static_cast<int32_t>(GetWord(at));
  out->row = static_cast<int32_t>(GetWord(at + 4));
  out->separator = static_cast<int32_t>(GetWord(at + 8));
  out->code = GetWord(at + 12);
  return true;
}

// The repeat test comes before the full test, so repeating the last point succeeds even in a full
// room.
uint32_t GraphPlotEngine::AppendPointIfNew(PointRoom& room, int32_t column, int32_t row, uint32_t code) {
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (b == nullptr || b->PointPool() == nullptr) return 0;
  if (room.used > 0) {
    RecordedPoint last;
    ReadRecordedPoint(room.first + room.used - 1, &last);
    // A run break is stored with column, row and code 0, so without the separator test a point at
    // 0, 0 with code 0 right after a break would be dropped as a repeat.
    if (last.separator == 0 && last.column == column && last.row == row && last.code == code) return 0;
  }
  if (room.used >= room.size) return kInsufficientMemory;
  uint8_t* at = b->PointPool() + size_t{room.first + room.used} * kPointEntryBytes;
  PutWord(at, static_cast<uint32_t>(column));
  PutWord(at + 4, static_cast<uint32_t>(row));
  PutWord(at + 8, 0);
  PutWord(at + 12, code);
  ++room.used;
  return 0;
}

uint32_t GraphPlotEngine::AppendRunBreak(PointRoom& room) {
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (b == nullptr || b->PointPool() == nullptr) return 0;
  if (room.used >= room.size) return kInsufficientMemory;
  uint8_t* at = b->PointPool() + size_t{room.first + room.used} * kPointEntryBytes;
  std::memset(at, 0, kPointEntryBytes);
  PutWord(at + 8, 1);
  ++room.used;
  return 0;
}

// Fills the unused tail with breaks, so stale entries are not read as points: a room of 10 with 7
// used gets 3.
void GraphPlotEngine::CloseRoom(PointRoom& room) {
  while (room.used < room.size)
    if (AppendRunBreak(room) != 0) break;
}

uint16_t GraphPlotEngine::ChooseCurveColour(int32_t graph, int32_t curve) const {
  static constexpr uint16_t kByNumber[5] = {kGraphBlack, kGraphBlue, kGraphRed, kGraphGreen, kGraphMagenta};
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return kGraphBlue;
  uint16_t colour = g->colour;
  // The double remainder keeps the index in 0 to 4 for negative numbers too: 7 gives 2 (red), -1
  // gives 4 (magenta).
  if (colour == kGraphCyan || colour == kGraphYellow) colour = kByNumber[((g->number % 5) + 5) % 5];
  uint16_t cycle[5];
  ColorCycleFrom(colour, cycle);
  if (curve <= 1) return colour;
  // Curves count from 1 and repeat every five: curves 2 and 7 both take cycle[1].
  return cycle[(curve - 1) % 5];
}
