/*
 * Stores a curve as packed pixel words in a list of chunks and reads it back as segments.
 * Appending moves a writing position (chunkIndex, pointIndex), and reading moves a separate one
 * that ends where writing stopped. HitsRect, Draw and DrawHandles each rewind and run through
 * NextSegment, so they share one reading position and must not be called inside another such loop.
 */
#include "plot/framework/graphs/point_cache.h"

#include <new>

#include "plot/framework/tz_world_window.h"

namespace {

constexpr int32_t kField = 0x7FFF;

int32_t Clamp15(int32_t v) { return v < -16384 ? -16384 : v > 16383 ? 16383 : v; }

// Bit 14 is the sign: 0x7FFF becomes 32767 − 32768 = −1, while 0x3FFF stays 16383.
int32_t SignExtend15(uint32_t bits) { return (bits & 0x4000) != 0 ? static_cast<int32_t>(bits) - 0x8000 : bits; }

// Gives null when either allocation fails, and then leaves nothing allocated.
PointChunk* NewChunk() {
  auto* chunk = new (std::nothrow) PointChunk;
  if (chunk == nullptr) return nullptr;
  chunk->points = new (std::nothrow) uint32_t[PointCache::kChunkPoints];
  if (chunk->points == nullptr) {
    delete chunk;
    return nullptr;
  }
  chunk->capacity = PointCache::kChunkPoints;
  return chunk;
}

// Null is accepted because AppendPoint passes it on when no chunk could be made.
void FreeChunk(PointChunk* chunk) {
  if (chunk == nullptr) return;
  delete[] chunk->points;
  delete chunk;
}

}  // namespace

// The point (−1, 2) with the move flag gives 0x7FFF, 2 << 15 and bit 30, together 0x40017FFF.
uint32_t PointCache::Pack(QVPoint p, int32_t moveFlag) {
  // A coordinate beyond 15 bits is clamped, so that a far point stays on
  // its side of the screen.
  const uint32_t x = static_cast<uint32_t>(Clamp15(p.x)) & kField;
  const uint32_t y = static_cast<uint32_t>(Clamp15(p.y)) & kField;
  return x | (y << 15) | ((moveFlag & 1) != 0 ? kMoveFlag : 0);
}

QVPoint PointCache::Unpack(uint32_t word) {
  return QVPoint(static_cast<int16_t>(SignExtend15(word & kField)),
                 static_cast<int16_t>(SignExtend15((word >> 15) & kField)));
}

PointCache::PointCache() { Reset(); }

PointCache::~PointCache() { Clear(); }

void PointCache::Reset() {
  // A last of −1 marks the chunk as unused, which lets Trim free it if the next plot does not
  // reach it.
  for (int32_t i = 0; i < chunks.Size(); ++i) chunks[i]->last = -1;
  chunkIndex = pointIndex = -1;
  empty = 1;
}

void PointCache::Clear() {
  // Runs backwards so that a removal does not shift the chunks still to be visited.
  for (int32_t i = chunks.Size() - 1; i >= 0; --i) {
    FreeChunk(chunks[i]);
    chunks.RemoveAt(i);
  }
  Reset();
}

void PointCache::Trim() {
  for (int32_t i = chunks.Size() - 1; i >= 0; --i) {
    PointChunk* chunk = chunks[i];
    if (chunk->last < 0) {
      FreeChunk(chunk);
      chunks.RemoveAt(i);
      continue;
    }
    // A full chunk needs no copy. One of 256 holding 10 points shrinks to a capacity of 10, and
    // when the smaller block cannot be had the old one simply stays.
    if (chunk->last + 1 >= chunk->capacity) continue;
    auto* smaller = new (std::nothrow) uint32_t[chunk->last + 1];
    if (smaller == nullptr) continue;
    for (int32_t k = 0; k <= chunk->last; ++k) smaller[k] = chunk->points[k];
    delete[] chunk->points;
    chunk->points = smaller;
    chunk->capacity = chunk->last + 1;
  }
  if (chunkIndex >= chunks.Size()) {
    chunkIndex = chunks.Size() - 1;
    pointIndex = chunkIndex >= 0 ? chunks[chunkIndex]->last : -1;
  }
}

// Moves to the next chunk when the current one is full, reusing a chunk kept by Reset before
// making a new one. On failure the writing position is put back, so the points already stored
// remain readable. At full chunk size the limit is 100 · 256 = 25600 points.
bool PointCache::AppendPoint(QVPoint p, int32_t moveFlag) {
  const uint32_t word = Pack(p, moveFlag);
  const int32_t savedChunk = chunkIndex, savedPoint = pointIndex;
  ++pointIndex;
  if (chunkIndex < 0 || chunkIndex >= chunks.Size() || pointIndex >= chunks[chunkIndex]->capacity) {
    ++chunkIndex;
    pointIndex = 0;
    if (chunkIndex >= chunks.Size() || chunks[chunkIndex]->capacity <= 0) {
      PointChunk* chunk = chunks.Size() < kMaxChunks ? NewChunk() : nullptr;
      if (chunk == nullptr || !chunks.InsertAt(chunkIndex, chunk)) {
        FreeChunk(chunk);
        chunkIndex = savedChunk;
        pointIndex = savedPoint;
        return false;
      }
    }
  }
  PointChunk* chunk = chunks[chunkIndex];
  chunk->points[pointIndex] = word;
  chunk->last = pointIndex;
  empty = 0;
  return true;
}

bool PointCache::AppendSegment(QVPoint a, QVPoint b) {
  if (empty == 0 && chunkIndex >= 0) {
    const QVPoint last = Unpack(chunks[chunkIndex]->points[pointIndex]);
    // a is packed and unpacked before the comparison, since the stored point may have been
    // clamped: an x of 20000 is kept as 16383 and must still match.
    if (last == Unpack(Pack(a, 0))) return AppendPoint(b, 0);
  }
  return AppendPoint(a, 1) && AppendPoint(b, 0);
}

void PointCache::Rewind() {
  iterChunk = 0;
  iterPoint = 0;
}

bool PointCache::TakePoint(uint32_t* word) {
  while (iterChunk < chunks.Size() && iterChunk <= chunkIndex) {
    const PointChunk* chunk = chunks[iterChunk];
    // In the chunk being written pointIndex is the end; chunks after it are not read, even if kept
    // from an earlier plot.
    const int32_t last = iterChunk == chunkIndex ? pointIndex : chunk->last;
    if (iterPoint <= last) {
      *word = chunk->points[iterPoint++];
      return true;
    }
    ++iterChunk;
    iterPoint = 0;
  }
  return false;
}

// For the words A (move), B, C (move), D it gives A–B, then reads B again, meets the move at C,
// starts over from there and gives C–D. A start point with no successor in its polyline yields no
// segment.
bool PointCache::NextSegment(QVSegment& out) {
  if (empty != 0) return false;
  uint32_t first = 0, second = 0;
  if (!TakePoint(&first)) return false;
  for (;;) {
    if (!TakePoint(&second)) return false;
    if ((second & kMoveFlag) == 0) break;
    first = second;
  }
  out = QVSegment(Unpack(first).Packed(), Unpack(second).Packed());
  // The second point starts the next segment (TakePoint has just moved past
  // it within its chunk).
  --iterPoint;
  return true;
}

bool PointCache::HitsRect(const QVRect& rect) {
  Rewind();
  QVSegment s, piece;
  while (NextSegment(s)) {
    int visible = 0;
    QVSegment::Clip(s, rect, piece, visible);
    if (visible != 0) return true;
  }
  return false;
}

void PointCache::Draw(TZWorldWindow& window, uint16_t colour) {
  Rewind();
  QVSegment s;
  while (NextSegment(s)) window.DrawScreenSegment(s.start, s.end, colour);
}

void PointCache::DrawHandles(TZWorldWindow& window, uint16_t colour) {
  Rewind();
  QVSegment s;
  int32_t n = 0;
  while (NextSegment(s)) ++n;
  // Spaces the handles by segment count: 10 segments give k = 2 and handles on segments 2, 5 and
  // 8. Below 4 segments k is 0 and each segment gets one.
  const int32_t k = n / 4;
  Rewind();
  for (int32_t i = 0; NextSegment(s); ++i) {
    if (i < k || (i - k) % (k + 1) != 0) continue;
    const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
    const QVPoint mid(QVClamp16((a.x + b.x) / 2), QVClamp16((a.y + b.y) / 2));
    const QVRect handle(QVClamp16(mid.x - 3), QVClamp16(mid.y - 3), QVClamp16(mid.x + 3), QVClamp16(mid.y + 3));
    window.FillScreenRect(&handle, colour);
  }
}

int32_t PointCache::PointCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i <= chunkIndex && i < chunks.Size(); ++i) n += (i == chunkIndex ? pointIndex : chunks[i]->last) + 1;
  return empty != 0 ? 0 : n;
}

// Walks the chunks, taking off each one's count: with 256 points in the first, index 260 is word 4
// of the second. The 0 returned past the end is also the word of an unflagged point (0, 0), so
// PointCount has to bound the index.
uint32_t PointCache::WordAt(int32_t index) const {
  for (int32_t i = 0; i <= chunkIndex && i < chunks.Size(); ++i) {
    const int32_t count = (i == chunkIndex ? pointIndex : chunks[i]->last) + 1;
    if (index < count) return chunks[i]->points[index];
    index -= count;
  }
  return 0;
}
