// QVBitmap: a 1-bit picture the framework owns (the bitmap clipboard's and
// the picture items' type), with its stored form, copying, cutting, resizing,
// mirroring and inversion. The record is the kit's PegBitmap with one bit per
// pixel: height rows of (width + 7) / 8 bytes, the leftmost pixel in the most
// significant bit, a set bit black. QVBitmapSelection adds a rectangle.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_bitmap.h"

class QVReadFile;
struct QVBitmapRecord;
class QVWriteFile;

// Main-memory item type of stored pictures.
constexpr uint8_t kBitmapItemType = 77;

// Asks the heap for room for a plane of `bytes` plus the working margin of a
// bitmap; when there is none, every pointer capture is released.
bool CheckBitmapMemory(uint32_t bytes);
bool CheckBitmapMemory(int32_t width, int32_t height);

// A new 1-bit record of at least 1 x 1 with every bit set, or null.
PegBitmap* CreateMonochromeRecord(int32_t width, int32_t height);
void DestroyMonochromeRecord(PegBitmap* record);
inline uint32_t MonochromeRowBytes(const PegBitmap& record) { return (uint32_t{record.width} + 7) / 8; }
inline uint32_t MonochromePlaneSize(const PegBitmap& record) {
  return MonochromeRowBytes(record) * record.height;
}

class QVBitmap {
 public:
  QVBitmap() = default;
  // Takes ownership of the record (null allowed).
  explicit QVBitmap(PegBitmap* record);
  QVBitmap(int32_t width, int32_t height);
  QVBitmap(const QVBitmap& other);
  QVBitmap& operator=(const QVBitmap&) = delete;
  virtual ~QVBitmap();

  PegBitmap* Record() const { return record_; }
  int32_t Width() const { return record_ != nullptr ? record_->width : 0; }
  int32_t Height() const { return record_ != nullptr ? record_->height : 0; }
  int32_t PlaneSize() const { return planeSize_; }
  bool IsEmpty() const { return record_ == nullptr; }
  // The pixel at (x, y); false outside the bitmap.
  bool GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, bool set);

  void Clear();
  void Adopt(PegBitmap* record);
  PegBitmap* Detach();
  // A new record of at least 1 x 1 with all bits set replaces the current
  // one; false (nothing changed) when there is no room.
  bool Create(int32_t width, int32_t height);
  bool CreateForScreen();
  PegBitmap* Clone() const;
  void CopyFrom(const QVBitmap& other);
  // The part of source inside rect (pixels of rect outside the source stay set).
  virtual void CopyRect(const QVBitmap& source, const PegRect& rect);
  bool Resize(int32_t width, int32_t height);
  void FlipVertical();
  void FlipHorizontal();
  void Invert();
  virtual void Write(QVWriteFile& writer, int mode);
  virtual void Read(QVReadFile& reader);
  // The pixels of a record the reader gave; false (the bitmap empty) for a
  // record without a size or when there is no room.
  bool AdoptStored(const QVBitmapRecord& stored);
  bool LoadFromItem(const char* name, const char* folder);
  bool SaveToItem(const char* name, const char* folder);

 private:
  PegBitmap* record_ = nullptr;
  int32_t planeSize_ = 0;
};

class QVBitmapSelection : public QVBitmap {
 public:
  explicit QVBitmapSelection(PegBitmap* record = nullptr);
  void CopyRect(const QVBitmap& source, const PegRect& rect) override;
  QVPoint Position() const { return QVPoint{rect_.left, rect_.top}; }
  const PegRect& Rect() const { return rect_; }
  // Where the pixels are placed (a moved or pasted selection).
  void SetRect(const PegRect& rect) { rect_ = rect; }

 private:
  PegRect rect_{};
};
