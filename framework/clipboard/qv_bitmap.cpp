// The framework's 1-bit bitmap. Records are built here with one bit per
// pixel; copying a part of a bitmap copies bits directly (a drawing through
// the 16-bit screen would not read a 1-bit plane).
#include "framework/clipboard/qv_bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "storage/hooks/heap_check.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Heap kept free beyond the plane when a bitmap is made.
constexpr uint32_t kBitmapMemoryMargin = 20496;
// The record keeps its sides in 16-bit fields; a longer side would be cut off when stored.
constexpr int32_t kMaxSide = 0xFFFF;

int32_t AtLeastOne(int32_t side) { return side < 1 ? 1 : side; }

// Both sides must be at least 1 here; the callers see to that. The heap margin is not checked
// either, only the allocations themselves. The plane stays in its unique_ptr until the record
// exists too, so a failure of either allocation frees the other.
PegBitmap* NewRecord(int32_t width, int32_t height) {
  if (width > kMaxSide || height > kMaxSide) return nullptr;
  const uint32_t size = ((static_cast<uint32_t>(width) + 7) / 8) * static_cast<uint32_t>(height);
  std::unique_ptr<uint8_t[]> plane(new (std::nothrow) uint8_t[size]);
  PegBitmap* record = new (std::nothrow) PegBitmap;
  if (!plane || record == nullptr) {
    delete record;
    return nullptr;
  }
  // Sets the unused bits at the end of each row as well as the pixels.
  std::memset(plane.get(), 0xFF, size);
  record->flags = 0;
  record->bits_per_pixel = 1;
  record->width = static_cast<uint16_t>(width);
  record->height = static_cast<uint16_t>(height);
  record->reserved = 0;
  record->transparent = 0;  // ink: black
  record->data = plane.release();
  return record;
}

// The bits of `source` row `y` from pixel `x0`, `count` pixels, into `row`
// of `target` from pixel `tx` (bit by bit; bitmaps are small).
void CopyBits(const PegBitmap& source, int32_t sx, int32_t sy, PegBitmap& target, int32_t tx, int32_t ty,
              int32_t count) {
  // Nothing is checked against the sides of either bitmap; CopyRect clips the range before it
  // calls.
  const uint8_t* from = source.data + static_cast<size_t>(sy) * MonochromeRowBytes(source);
  uint8_t* to = target.data + static_cast<size_t>(ty) * MonochromeRowBytes(target);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t a = sx + i;
    const int32_t b = tx + i;
    // Pixel 10 is in byte 1 (10 >> 3) under the mask 0x20 (0x80 >> 2).
    const bool set = (from[a >> 3] & (0x80 >> (a & 7))) != 0;
    if (set)
      to[b >> 3] = static_cast<uint8_t>(to[b >> 3] | (0x80 >> (b & 7)));
    else
      to[b >> 3] = static_cast<uint8_t>(to[b >> 3] & ~(0x80 >> (b & 7)));
  }
}

// Each nibble is reversed by table and the two change places: 0x12 gives 4 for its low nibble and
// 8 for its high one, so 0x48.
uint8_t ReverseByte(uint8_t value) {
  static constexpr uint8_t kReversedNibble[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  return static_cast<uint8_t>((kReversedNibble[value & 15] << 4) | kReversedNibble[value >> 4]);
}

}  // namespace

// The margin is added in 64 bits, so a large plane size cannot wrap round and pass. On failure the
// pointer captures are already released when the caller gets false.
bool CheckBitmapMemory(uint32_t bytes) {
  if (CheckHeapAvailable(uint64_t{bytes} + kBitmapMemoryMargin, 0)) return true;
  ReleaseAllCaptures();
  return false;
}

// Raises the sides to 1 just as CreateMonochromeRecord does, so the size asked for is the size
// allocated: 9 x 4 pixels take 2 bytes a row, 8 in all.
bool CheckBitmapMemory(int32_t width, int32_t height) {
  width = AtLeastOne(width);
  height = AtLeastOne(height);
  return CheckBitmapMemory(((static_cast<uint32_t>(width) + 7) / 8) * static_cast<uint32_t>(height));
}

PegBitmap* CreateMonochromeRecord(int32_t width, int32_t height) {
  width = AtLeastOne(width);
  height = AtLeastOne(height);
  // The sides are tested first because the plane size is computed in 32 bits, which unlimited
  // sides could overflow.
  if (width > kMaxSide || height > kMaxSide || !CheckBitmapMemory(width, height)) return nullptr;
  return NewRecord(width, height);
}

// Only for records whose plane came from new[], as NewRecord makes them; a record with a constant
// plane must not come here.
void DestroyMonochromeRecord(PegBitmap* record) {
  if (record == nullptr) return;
  delete[] record->data;
  delete record;
}

QVBitmap::QVBitmap(PegBitmap* record) { Adopt(record); }

// A failed Create leaves the bitmap empty, which IsEmpty tells the caller.
QVBitmap::QVBitmap(int32_t width, int32_t height) { Create(width, height); }

// A deep copy: each bitmap deletes its own record, so two may never share one. Without room for
// the clone the copy is empty.
QVBitmap::QVBitmap(const QVBitmap& other) { Adopt(other.Clone()); }

QVBitmap::~QVBitmap() { Clear(); }

bool QVBitmap::GetPixel(int32_t x, int32_t y) const {
  if (record_ == nullptr || x < 0 || y < 0 || x >= record_->width || y >= record_->height) return false;
  return (record_->data[static_cast<size_t>(y) * MonochromeRowBytes(*record_) + (x >> 3)] & (0x80 >> (x & 7))) != 0;
}

void QVBitmap::SetPixel(int32_t x, int32_t y, bool set) {
  if (record_ == nullptr || x < 0 || y < 0 || x >= record_->width || y >= record_->height) return;
  uint8_t& byte = record_->data[static_cast<size_t>(y) * MonochromeRowBytes(*record_) + (x >> 3)];
  byte = static_cast<uint8_t>(set ? byte | (0x80 >> (x & 7)) : byte & ~(0x80 >> (x & 7)));
}

void QVBitmap::Clear() {
  DestroyMonochromeRecord(record_);
  record_ = nullptr;
  planeSize_ = 0;
}

void QVBitmap::Adopt(PegBitmap* record) {
  // Adopting the record already held must do nothing, as Clear would delete it before it was
  // stored again.
  if (record == record_) return;
  Clear();
  record_ = record;
  planeSize_ = record != nullptr ? static_cast<int32_t>(MonochromePlaneSize(*record)) : 0;
}

// The caller owns the record from here on and frees it with DestroyMonochromeRecord, unless
// another bitmap adopts it.
PegBitmap* QVBitmap::Detach() {
  PegBitmap* record = record_;
  record_ = nullptr;
  planeSize_ = 0;
  return record;
}

bool QVBitmap::Create(int32_t width, int32_t height) {
  // The new record is made before Adopt deletes the old one. A failure therefore keeps the old
  // picture, but for a moment both need room.
  PegBitmap* record = CreateMonochromeRecord(width, height);
  if (record == nullptr) return false;
  Adopt(record);
  return true;
}

bool QVBitmap::CreateForScreen() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  // The manager's corners are inclusive, hence the + 1: 0 to 319 is 320 pixels.
  return Create(manager->outer.right - manager->outer.left + 1, manager->outer.bottom - manager->outer.top + 1);
}

// The copy belongs to the caller. Null means an empty bitmap or no room.
PegBitmap* QVBitmap::Clone() const {
  if (record_ == nullptr) return nullptr;
  if (!CheckBitmapMemory(static_cast<uint32_t>(planeSize_))) return nullptr;
  PegBitmap* copy = NewRecord(record_->width, record_->height);
  if (copy == nullptr) return nullptr;
  copy->flags = record_->flags;
  copy->bits_per_pixel = record_->bits_per_pixel;
  copy->reserved = record_->reserved;
  copy->transparent = record_->transparent;
  std::memcpy(copy->data, record_->data, MonochromePlaneSize(*record_));
  return copy;
}

void QVBitmap::CopyFrom(const QVBitmap& other) {
  if (&other == this) return;
  // With equal sizes the plane is overwritten in place, which needs no memory and cannot fail; the
  // other fields of this record stay as they are. Otherwise the record is replaced by a clone, and
  // the bitmap ends up empty when the other is empty or there is no room.
  if (record_ != nullptr && other.record_ != nullptr && record_->width == other.record_->width &&
      record_->height == other.record_->height) {
    std::memcpy(record_->data, other.record_->data, MonochromePlaneSize(*record_));
    return;
  }
  Adopt(other.Clone());
}

void QVBitmap::CopyRect(const QVBitmap& source, const PegRect& rect) {
  // The Clear below would delete the source's pixels before they were read.
  if (&source == this) {
    // Cutting a bitmap out of itself works on a copy of it.
    QVBitmap copy(*this);
    CopyRect(copy, rect);
    return;
  }
  Clear();
  if (source.record_ == nullptr) return;
  const int32_t width = rect.right - rect.left + 1;
  const int32_t height = rect.bottom - rect.top + 1;
  if (width == source.Width() && height == source.Height()) {
    Adopt(source.Clone());
    return;
  }
  if (!Create(width, height)) return;
  // Clips the rectangle to the source. With left -3, width 8 and a source 10 wide, x0 is 0 and x1
  // is 5: five pixels go to target columns 3 to 7, and columns 0 to 2 keep the set bits from
  // Create.
  const int32_t x0 = std::max<int32_t>(rect.left, 0);
  const int32_t x1 = std::min<int32_t>(rect.left + Width(), source.Width());
  const int32_t y0 = std::max<int32_t>(rect.top, 0);
  const int32_t y1 = std::min<int32_t>(rect.top + Height(), source.Height());
  if (x0 >= x1) return;
  for (int32_t y = y0; y < y1; ++y) CopyBits(*source.record_, x0, y, *record_, x0 - rect.left, y - rect.top, x1 - x0);
}

// Keeps the top left part common to both sizes, without scaling. The old record is replaced only
// once the new one is filled, so false leaves the picture unchanged.
bool QVBitmap::Resize(int32_t width, int32_t height) {
  if (record_ == nullptr) return false;
  PegBitmap* fresh = CreateMonochromeRecord(width, height);
  if (fresh == nullptr) return false;
  // Entry n keeps the n leftmost pixels of a byte. For 13 common pixels one whole byte is copied
  // and the next is masked with entry 5, 0xF8.
  static constexpr uint8_t kMask[8] = {0, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
  const uint32_t oldRow = MonochromeRowBytes(*record_);
  const uint32_t newRow = MonochromeRowBytes(*fresh);
  const int32_t rows = std::min<int32_t>(record_->height, fresh->height);
  const int32_t pixels = std::min<int32_t>(record_->width, fresh->width);
  const int32_t whole = pixels / 8;
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* from = record_->data + static_cast<size_t>(y) * oldRow;
    uint8_t* to = fresh->data + static_cast<size_t>(y) * newRow;
    std::memcpy(to, from, static_cast<size_t>(whole));
    // When the common width is a multiple of 8 there is no partial byte, and index whole could lie
    // past the end of the row.
    if (pixels & 7) to[whole] = static_cast<uint8_t>(from[whole] & kMask[pixels & 7]);
  }
  fresh->transparent = record_->transparent;
  Adopt(fresh);
  return true;
}

void QVBitmap::FlipVertical() {
  if (record_ == nullptr || record_->height < 2) return;
  const uint32_t row = MonochromeRowBytes(*record_);
  const int32_t height = record_->height;
  // Swaps rows from the outside inwards: of 5 rows, 0 and 4 then 1 and 3 change places, and the
  // middle row stays.
  for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(record_->data + static_cast<size_t>(top) * row, record_->data + static_cast<size_t>(top + 1) * row,
                     record_->data + static_cast<size_t>(bottom) * row);
}

void QVBitmap::FlipHorizontal() {
  if (record_ == nullptr) return;
  const uint32_t row = MonochromeRowBytes(*record_);
  // The number of unused bits at the end of a row. Reversing the whole row brings them to the
  // front, and the shift below pushes them out: at width 13 the row has 16 bits, so it moves 3 to
  // the left. The outer % 8 turns 8 into 0 for widths that fill their last byte.
  const int shift = (8 - record_->width % 8) % 8;
  for (int32_t y = 0; y < record_->height; ++y) {
    uint8_t* bytes = record_->data + static_cast<size_t>(y) * row;
    std::reverse(bytes, bytes + row);
    for (uint32_t i = 0; i < row; ++i) bytes[i] = ReverseByte(bytes[i]);
    if (shift == 0) continue;
    // Runs from left to right so that the next byte is still unshifted when its top bits are taken
    // over.
    for (uint32_t i = 0; i < row; ++i) {
      const uint8_t next = i + 1 < row ? bytes[i + 1] : 0;
      bytes[i] = static_cast<uint8_t>((bytes[i] << shift) | (next >> (8 - shift)));
    }
  }
}

void QVBitmap::Invert() {
  if (record_ == nullptr) return;
  const uint32_t size = MonochromePlaneSize(*record_);
  // The unused bits at row ends are inverted too; GetPixel never reads them, since it stops at the
  // width.
  for (uint32_t i = 0; i < size; ++i) record_->data[i] = static_cast<uint8_t>(~record_->data[i]);
}

// Stores a copy of the fields and the plane, leaving the bitmap as it was. An empty bitmap hands
// over a default-constructed record.
void QVBitmap::Write(QVWriteFile& writer, int mode) {
  QVBitmapRecord stored;
  if (record_ != nullptr) {
    stored.flags = record_->flags;
    stored.bitsPerPixel = record_->bits_per_pixel;
    stored.width = record_->width;
    stored.height = record_->height;
    stored.reserved = record_->reserved;
    stored.transparent = record_->transparent;
    stored.pixels.assign(record_->data, record_->data + MonochromePlaneSize(*record_));
  }
  writer.WriteBitmap(&stored, mode);
}

void QVBitmap::Read(QVReadFile& reader) {
  // The old picture goes first, so a failed read leaves the bitmap empty.
  Clear();
  std::unique_ptr<QVBitmapRecord> stored = reader.ReadBitmap();
  if (stored == nullptr || !reader.IsOk()) return;
  AdoptStored(*stored);
}

bool QVBitmap::AdoptStored(const QVBitmapRecord& stored) {
  Clear();
  if (stored.width == 0 || stored.height == 0) return false;
  PegBitmap* record = NewRecord(stored.width, stored.height);
  if (record == nullptr) return false;
  // The plane is used as plain rows of bits from here on, so the record must not be marked
  // compressed.
  record->flags = static_cast<uint8_t>(stored.flags & ~kBitmapFlagCompressed);
  // The plane is one bit a pixel whatever the stored record claims: a
  // record read as more would be drawn past its plane.
  record->reserved = stored.reserved;
  record->transparent = stored.transparent;
  // The smaller size bounds the copy on both sides: surplus stored bytes are dropped, and pixels
  // missing from a short record keep the set bits of NewRecord.
  std::memcpy(record->data, stored.pixels.data(), std::min<size_t>(stored.pixels.size(), MonochromePlaneSize(*record)));
  Adopt(record);
  return true;
}

bool QVBitmap::LoadFromItem(const char* name, const char* folder) {
  QVReadMCSFile reader(name, folder, kBitmapItemType);
  Read(reader);
  return reader.IsOk();
}

bool QVBitmap::SaveToItem(const char* name, const char* folder) {
  QVWriteMCSFile writer(name, folder, kBitmapItemType);
  // The picture is handed over twice with the same mode, before and after Open, as SaveClipData
  // does. The result is the writer's state after the second pass.
  Write(writer, 3);
  writer.Open();
  Write(writer, 3);
  return writer.IsOk();
}

QVBitmapSelection::QVBitmapSelection(PegBitmap* record) : QVBitmap(record) {
  if (record != nullptr) rect_ = PegRect::Make(0, 0, record->width, record->height);
}

// The rectangle is kept in the source's coordinates, so Position tells where the piece was cut out
// until SetRect moves it.
void QVBitmapSelection::CopyRect(const QVBitmap& source, const PegRect& rect) {
  QVBitmap::CopyRect(source, rect);
  rect_ = rect;
}
