// PointCache: a drawn curve kept as polylines of screen pixels, for
// redrawing it without evaluating it again, testing a rectangle against it
// and drawing handles along it. Points are packed into 32-bit words (x in
// bits 0–14, y in bits 15–29, both 15-bit two's complement and clamped to
// −16384 … 16383; bit 30 marks a point that starts a new polyline) and kept
// in chunks of 256, at most 100 of them.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "storage/objects/qv_array.h"

class TZWorldWindow;

struct PointChunk {
  int32_t capacity = 0;
  int32_t last = -1;
  uint32_t* points = nullptr;
};

class PointCache {
 public:
  static constexpr int32_t kChunkPoints = 256;
  static constexpr int32_t kMaxChunks = 100;
  static constexpr uint32_t kMoveFlag = 1u << 30;

  PointCache();
  ~PointCache();
  PointCache(const PointCache&) = delete;
  PointCache& operator=(const PointCache&) = delete;

  // Empties the cache, keeping the chunks for reuse.
  void Reset();
  // Frees every chunk.
  void Clear();
  // Gives back what the last plot did not fill.
  void Trim();
  // False when the cache is full.
  bool AppendPoint(QVPoint p, int32_t moveFlag);
  // Continues the polyline when a is its last point.
  bool AppendSegment(QVPoint a, QVPoint b);
  // The next segment from the reading position (Rewind sets it to the start).
  bool NextSegment(QVSegment& out);
  void Rewind();
  bool HitsRect(const QVRect& rect);
  void Draw(TZWorldWindow& window, uint16_t colour);
  void DrawHandles(TZWorldWindow& window, uint16_t colour);

  static uint32_t Pack(QVPoint p, int32_t moveFlag);
  static QVPoint Unpack(uint32_t word);
  // The stored words, in order (tests and the probe).
  int32_t PointCount() const;
  uint32_t WordAt(int32_t index) const;

  uint32_t empty = 1;
  int32_t chunkIndex = -1;
  int32_t pointIndex = -1;
  int32_t iterChunk = 0;
  int32_t iterPoint = 0;
  QVArrayOf<PointChunk*> chunks;

 private:
  // The word at the reading position, which then moves on; false at the end.
  bool TakePoint(uint32_t* word);
};
