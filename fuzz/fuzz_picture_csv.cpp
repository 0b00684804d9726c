// Fuzz entry points of the picture/bitmap reader and the CSV reader.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "storage/flash/formats/csv_tables.h"
#include "storage/flash/formats/picture_file.h"
#include "testing/flash_home.h"

// The bytes become a file in a test flash home, then go through the full loader and through the
// single readers. A load may succeed or give one of three picture codes; any other code aborts.
int FuzzPictureFile(const uint8_t* data, size_t size) {
  qvtesting::FlashHome home;
  home.Write("in.q2p", std::string(reinterpret_cast<const char*>(data), size));
  const char16_t* path = u"\\\\fls0\\in.q2p";
  FlashPathSet set;
  struct Try {
    PictureRect target;
    int scale, fade, frame;
  } tries[] = {{{0, 0, 99, 49}, 1, 0, -1}, {{30, 500, 40, 600}, 3, 50, 0}, {{0, 0, 9, 9}, 2, 100, 2}};
  for (const Try& t : tries) {
    PictureBitmap bitmap;
    PictureViewWindow view;
    int code = set.LoadPictureBitmap(path, t.target, t.scale, t.fade, t.frame, &bitmap, &view);
    // A successful load must hold exactly one pixel entry per position, so 100 by 50 needs 5000;
    // width is widened to size_t before the product.
    if (code == 0 && (bitmap.width > kPictureMaxSide || bitmap.height > kPictureMaxSide ||
                      bitmap.pixels.size() != size_t{bitmap.width} * bitmap.height))
      std::abort();
    if (code != 0 && code != kPictureCannotOpen && code != kPictureNotPicture && code != kPictureNoImage) std::abort();
  }
  int32_t handle = set.Path().OpenFile(path, 1);
  // This part runs even when all three loads were refused, so the single readers also meet bytes
  // the loader turned down. Their results are ignored.
  if (handle > 0) {
    uint8_t buffer[kPictureViewWindowBytes];
    set.ReadBitmapInfo(handle, buffer);
    set.ReadViewWindow(handle, buffer);
    OBCD times[2];
    set.ReadBitmapTimes(handle, times, 2);
    set.Path().CloseFile(handle);
  }
  return 0;
}

int FuzzCsvReader(const uint8_t* data, size_t size) {
  // Pass 0 reads with comma and decimal point, pass 1 with semicolon and decimal comma, so the two
  // marks never coincide.
  for (int format = 0; format < 2; ++format) {
    CsvContext context;
    context.separator = format ? ';' : ',';
    context.decimalMark = format ? ',' : '.';
    uint32_t position = 0, length = static_cast<uint32_t>(size);
    int row = 1, column = 1;
    size_t produced = 0;
    for (size_t fields = 0;; ++fields) {
      int exponent = 0, end = 0;
      uint32_t before = position;
      std::string field = NextField(context, data, length, position, row, column, exponent, end);
      // The sum runs over all fields of a pass: 3 input bytes allow 6 in total, not 6 per field.
      produced += field.size();
      // Every byte gives at most two, and each call moves forward.
      if (produced > 2 * size || fields > size + 1 || (!end && position < before)) std::abort();
      std::string text = ToCsvText(context, reinterpret_cast<const uint8_t*>(field.data()),
                                   static_cast<uint32_t>(field.size()));
      if (text.size() > field.size()) std::abort();
      if (end) break;
      // An empty field may leave position where it was; this step still moves the loop on.
      ++position;
    }
  }
  return 0;
}
