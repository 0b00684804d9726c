#include "storage/flash/formats/picture_file.h"

#include <algorithm>
#include <cstring>

#include "storage/flash/flash_codes.h"
#include "storage/flash/formats/view_window_flags.h"

namespace {

constexpr char kMaker[] = "Tarvo";
// Check-byte addends of the header (writer and reader agree on them).
constexpr uint8_t kCheck20IfZero = 0x5A, kCheck20Else = 0x33;
constexpr uint8_t kCheck29IfZero = 0x27, kCheck29Else = 0x6C;

constexpr int kWriteFailed = -7;
constexpr int kNoMemory = -6;

PictureScreenFn& ScreenHook() {
  static PictureScreenFn hook = nullptr;
  return hook;
}

int DefaultLoadViewWindow(OBCD values[11]) {
  std::memset(values, 0xFF, sizeof(OBCD) * 11);
  return 0;
}

LoadViewWindowFn& ViewWindowHook() {
  static LoadViewWindowFn hook = DefaultLoadViewWindow;
  return hook;
}

uint32_t Get32(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
uint16_t Get16(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void Put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
uint32_t GetBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
void PutBig32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24); p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8); p[3] = static_cast<uint8_t>(v);
}
// Host order and big-endian differ on a little-endian host only; these
// convert a field in place between the two, whichever way.
void Swap32(uint8_t* p) { uint32_t v = Get32(p); PutBig32(p, v); }
void Swap32Back(uint8_t* p) { Put32(p, GetBig32(p)); }
void Swap16(uint8_t* p) { std::swap(p[0], p[1]); }
// The exponent word of a number (bytes 10 and 11).
void SwapExponent(uint8_t* number) { std::swap(number[10], number[11]); }

const int kInfo16[] = {8, 10, 12, 14, 16, 18, 20, 22};

void InfoToHost(uint8_t* info) {
  Swap32Back(info + 4);
  for (int at : kInfo16) Swap16(info + at);
}
void InfoToFile(uint8_t* info) {
  Swap32(info + 4);
  for (int at : kInfo16) Swap16(info + at);
}

struct ImageShape {
  int width, height, depth;
  bool compressed;
  int frames;
};
ImageShape ShapeOf(const uint8_t* hostInfo) {
  return {Get16(hostInfo + 10), Get16(hostInfo + 12), Get16(hostInfo + 14), hostInfo[25] == 1,
          hostInfo[27]};
}

bool IsBitmapFrameCount(int frames) { return frames >= 2 && frames <= 30; }

uint32_t ViewWindowOffset(const uint8_t* directory) {
  return kPictureSectionsStart + Get32(directory + 24) + Get32(directory + 28) + Get32(directory + 32);
}

int LowestBit(uint16_t flags, int from, int to) {
  for (int bit = from; bit <= to; ++bit)
    if (flags & (1u << bit)) return bit;
  return -1;
}

}  // namespace

bool PictureInfoHasDrawableSides(const uint8_t* info) {
  const ImageShape shape = ShapeOf(info);
  return shape.width >= 1 && shape.width <= kPictureMaxSide && shape.height >= 1 && shape.height <= kPictureMaxSide;
}

void SetPictureScreenHook(PictureScreenFn hook) { ScreenHook() = hook; }
void SetLoadViewWindowHook(LoadViewWindowFn hook) { ViewWindowHook() = hook ? hook : DefaultLoadViewWindow; }
int LoadViewWindowVariables(OBCD values[11]) { return ViewWindowHook()(values); }

void PictureViewWindowInit(uint8_t section[kPictureViewWindowBytes]) {
  std::memset(section, 0xFF, kPictureViewWindowBytes);
  std::memcpy(section, "0100", 4);
  Put32(section + 4, 140);
  section[140] = 0;
  section[141] = 0;
}

uint16_t BlendRgb565(uint16_t c, uint16_t d, int percent) {
  if (percent < 1) return c;
  if (percent >= 100) return d;
  auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
  int red = mix((c >> 8) & 0xF8, (d >> 8) & 0xF8);
  int green = mix((c >> 3) & 0xFC, (d >> 3) & 0xFC);
  int blue = mix((c & 0x1F) << 3, (d & 0x1F) << 3);
  return static_cast<uint16_t>((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
}

void ScaleAndFadeImage(uint16_t* pixels, int width, int height, int scale, int fade) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  int n = scale < 1 ? 1 : scale;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
  auto stored = [&](int x, int y) {
    const uint8_t* p = bytes + (static_cast<size_t>(y) * width + x) * 2;
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
  };
  int outWidth = width / n, outHeight = height / n;
  std::vector<uint16_t> out(static_cast<size_t>(outWidth) * outHeight);
  if (n < 2) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = BlendRgb565(stored(x, y), 0xFFFF, fade);
  } else {
    uint32_t red = 0, green = 0, blue = 0, count = 0;
    for (int band = 0; band * n < height; ++band) {
      int b = band * n;
      int outColumn = 0;
      for (int x = 0; x < width; ++x) {
        int lowest = b == 0 ? b : b - n + 1;
        for (int y = b; y >= lowest; --y) {
          uint16_t v = stored(x, y);
          red += v & 0xF800u; green += v & 0x07E0u; blue += v & 0x001Fu;
          ++count;
        }
        if (x % n != 0) continue;
        // The output stays inside the image whatever the remainders.
        if (band < outHeight && outColumn < outWidth) {
          uint16_t v = static_cast<uint16_t>(((red / count) & 0xF800u) | ((green / count) & 0x07E0u) |
                                             ((blue / count) & 0x001Fu));
          out[static_cast<size_t>(band) * outWidth + outColumn] = BlendRgb565(v, 0xFFFF, fade);
        }
        ++outColumn;
        red = green = blue = count = 0;
      }
    }
  }
  std::copy(out.begin(), out.end(), pixels);
}

uint32_t PictureRawSize(int width, int height, int depth) {
  uint32_t pixels = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  if (depth == 16) return pixels * 2;
  if (depth == 3) return pixels / 2;
  return pixels / 8;
}

// ---- Reading ----

int FlashPathSet::ReadAt(int32_t handle, void* buffer, int32_t count, uint32_t position) {
  if (position > 0x7FFFFFFFu) return 1;
  int32_t got = path_.ReadFile(handle, buffer, count, static_cast<int32_t>(position));
  return got == count ? 0 : 1;
}

int FlashPathSet::ReadHeader(int32_t handle, uint8_t* header, const char* tag) {
  if (header == nullptr) return -1;
  if (ReadAt(handle, header, kPictureHeaderBytes, 0) != 0) return 1;
  for (int i = 0; i < kPictureHeaderBytes; ++i) header[i] = static_cast<uint8_t>(~header[i]);
  // The check bytes become the outcome of their comparison (not used to
  // refuse a file).
  header[20] = header[20] == static_cast<uint8_t>(header[25] + kCheck20IfZero) ? 0 : 1;
  header[26] = header[26] == static_cast<uint8_t>(header[25] + kCheck29Else) ? 0 : 1;
  if (std::memcmp(header, kMaker, 4) != 0 || std::memcmp(header + 8, tag, 3) != 0) return -2;
  return 0;
}

int FlashPathSet::ReadPictureHeader(int32_t handle, uint8_t* header) { return ReadHeader(handle, header, "q2p"); }
int FlashPathSet::ReadBitmapHeader(int32_t handle, uint8_t* header) { return ReadHeader(handle, header, "q2b"); }

int FlashPathSet::ReadSectionTable(int32_t handle, uint8_t* directory) {
  if (directory == nullptr) return -1;
  if (ReadAt(handle, directory, kPictureDirectoryBytes, kPictureHeaderBytes) != 0) return -1;
  if (directory[0] != 'Q' || directory[1] != 'W') return -2;
  Swap32Back(directory + 16);
  Swap16(directory + 22);
  for (int i = 0; i < 32; ++i) Swap32Back(directory + 24 + 4 * i);
  return 0;
}

int FlashPathSet::ReadImageInfo(int32_t handle, uint8_t* info) {
  if (info == nullptr) return -1;
  uint8_t directory[kPictureDirectoryBytes];
  if (int code = ReadSectionTable(handle, directory)) return code;
  if (ReadAt(handle, info, kPictureInfoBytes, kPictureSectionsStart) != 0) return -1;
  InfoToHost(info);
  return 0;
}

int FlashPathSet::ReadImage(int32_t handle, uint8_t* buffer, uint32_t capacity, int frame) {
  if (buffer == nullptr) return -1;
  uint8_t directory[kPictureDirectoryBytes];
  if (int code = ReadSectionTable(handle, directory)) return code;
  if ((Get16(directory + 22) & 1) == 0) return 1;
  uint8_t info[kPictureInfoBytes];
  if (int code = ReadImageInfo(handle, info)) return code;
  ImageShape shape = ShapeOf(info);
  if (!shape.compressed) {
    uint32_t size = PictureRawSize(shape.width, shape.height, shape.depth);
    if (size > capacity) return -1;
    return ReadAt(handle, buffer, static_cast<int32_t>(size), kPictureDataStart) == 0 ? 0 : -1;
  }
  uint32_t position = kPictureDataStart;
  uint8_t length[4];
  for (int k = 0; k < frame; ++k) {
    if (ReadAt(handle, length, 4, position) != 0) return -1;
    uint64_t next = uint64_t{position} + 4 + GetBig32(length);
    if (next > 0x7FFFFFFFu) return -1;
    position = static_cast<uint32_t>(next);
  }
  if (ReadAt(handle, length, 4, position) != 0) return -1;
  int32_t at = static_cast<int32_t>(position + 4);
  uint32_t produced = capacity;
  return compressor_.ZlibInflateFile(handle, &at, buffer, &produced) == 0 ? 0 : -3;
}

int FlashPathSet::ReadPictureImage(int32_t handle, uint8_t* buffer, uint32_t capacity) {
  return ReadImage(handle, buffer, capacity, 0);
}

int FlashPathSet::ReadBitmapFrame(int32_t handle, uint8_t* buffer, uint32_t capacity, int frame) {
  return ReadImage(handle, buffer, capacity, frame < 0 ? 0 : frame);
}

int FlashPathSet::ReadViewWindow(int32_t handle, uint8_t* section) {
  if (section == nullptr) return -1;
  uint8_t directory[kPictureDirectoryBytes];
  if (int code = ReadSectionTable(handle, directory)) return code;
  if ((Get16(directory + 22) & 0x38) == 0) return 1;
  if (ReadAt(handle, section, kPictureViewWindowBytes, ViewWindowOffset(directory)) != 0) return -1;
  if (GetBig32(section + 4) != 140) return -2;
  Swap32Back(section + 4);
  for (int i = 0; i < 11; ++i) SwapExponent(section + 8 + 12 * i);
  return 0;
}

int FlashPathSet::ReadBitmapInfo(int32_t handle, uint8_t* info) {
  if (info == nullptr) return -1;
  uint8_t directory[kPictureDirectoryBytes];
  if (int code = ReadSectionTable(handle, directory)) return code;
  if ((Get16(directory + 22) & 0x38) == 0) return 1;
  if (ReadAt(handle, info, kPictureBitmapInfoBytes, ViewWindowOffset(directory) + 380) != 0) return -1;
  Swap32Back(info + 4);
  Swap16(info + 18);
  return 0;
}

int FlashPathSet::ReadBitmapTimes(int32_t handle, OBCD* table, int count) {
  if (table == nullptr || count < 0 || count > 2) return -1;
  uint8_t directory[kPictureDirectoryBytes];
  if (int code = ReadSectionTable(handle, directory)) return code;
  if (count == 0) return 0;
  if (ReadAt(handle, table, 12 * count, ViewWindowOffset(directory) + 400) != 0) return -1;
  for (int i = 0; i < count; ++i) SwapExponent(table[i].b);
  return 0;
}

// ---- Writing ----

int FlashPathSet::Append(int32_t handle, const void* buffer, int32_t count) {
  if (path_.WriteFile(handle, buffer, count) != count) return -4;
  writeOffset_ += static_cast<uint32_t>(count);
  return 0;
}

int FlashPathSet::WriteHeader(int32_t handle, const uint8_t* header) {
  if (header == nullptr) return -1;
  uint8_t copy[kPictureHeaderBytes];
  std::memcpy(copy, header, sizeof copy);
  copy[20] = static_cast<uint8_t>(copy[25] + (copy[20] == 0 ? kCheck20IfZero : kCheck20Else));
  copy[29] = static_cast<uint8_t>(copy[25] + (copy[28] == 0 ? kCheck29IfZero : kCheck29Else));
  // The reader compares byte 26 with the addend chosen for byte 29 of a
  // header whose byte 28 is set (0xFF, as every writer leaves it).
  for (uint8_t& b : copy) b = static_cast<uint8_t>(~b);
  return Append(handle, copy, sizeof copy);
}

int FlashPathSet::WriteSectionTable(int32_t handle, const uint8_t* directory) {
  if (directory == nullptr) return -1;
  if (directory[0] != 'Q' || directory[1] != 'W') return -2;
  uint8_t copy[kPictureDirectoryBytes];
  std::memcpy(copy, directory, sizeof copy);
  Swap32(copy + 16);
  Swap16(copy + 22);
  for (int i = 0; i < 32; ++i) Swap32(copy + 24 + 4 * i);
  if (path_.WriteFile(handle, copy, sizeof copy) != static_cast<int32_t>(sizeof copy)) return -4;
  writeOffset_ = kPictureSectionsStart;
  return 0;
}

int FlashPathSet::WriteImageInfo(int32_t handle, const uint8_t* info) {
  if (info == nullptr) return -1;
  uint8_t copy[kPictureInfoBytes];
  std::memcpy(copy, info, sizeof copy);
  InfoToFile(copy);
  return Append(handle, copy, sizeof copy);
}

int FlashPathSet::WriteImageData(int32_t handle, uint8_t* info, const uint8_t* pixels) {
  if (info == nullptr || pixels == nullptr) return -1;
  ImageShape shape = ShapeOf(info);
  uint32_t raw = PictureRawSize(shape.width, shape.height, shape.depth);
  if (!shape.compressed) return Append(handle, pixels, static_cast<int32_t>(raw));
  uint32_t start = writeOffset_;
  uint8_t placeholder[4] = {0, 0, 0, 0};
  if (Append(handle, placeholder, 4) != 0) return -4;
  uint32_t length = 0;
  int result = compressor_.ZlibDeflateToFile(handle, &length, pixels, raw, 6, 11, 5);
  if (result == -4) return -6;
  if (result != 0) return -3;
  PutBig32(placeholder, length);
  if (path_.SeekFile(handle, static_cast<int32_t>(start), 0) < 0) return -4;
  if (path_.WriteFile(handle, placeholder, 4) != 4) return -4;
  writeOffset_ = start + 4 + length;
  if (path_.SeekFile(handle, static_cast<int32_t>(writeOffset_), 0) < 0) return -4;
  Put32(info + 4, length + 4);
  return 0;
}

int FlashPathSet::WriteViewWindow(int32_t handle, const uint8_t* section) {
  if (section == nullptr) return -1;
  uint8_t copy[kPictureViewWindowBytes];
  std::memcpy(copy, section, sizeof copy);
  Swap32(copy + 4);
  for (int i = 0; i < 11; ++i) SwapExponent(copy + 8 + 12 * i);
  return Append(handle, copy, sizeof copy);
}

int FlashPathSet::WriteBitmapInfo(int32_t handle, const uint8_t* info) {
  if (info == nullptr) return -1;
  uint8_t copy[kPictureBitmapInfoBytes];
  std::memcpy(copy, info, sizeof copy);
  Swap32(copy + 4);
  Swap16(copy + 8);
  Swap16(copy + 18);
  return Append(handle, copy, sizeof copy);
}

int FlashPathSet::WriteBitmapTimes(int32_t handle, const uint8_t* info, OBCD* table) {
  if (info == nullptr || table == nullptr) return -1;
  uint32_t size = Get32(info + 4);
  for (uint32_t i = 0; i < 2 && 12 * (i + 1) <= size; ++i) SwapExponent(table[i].b);
  return size == 0 ? 0 : Append(handle, table, static_cast<int32_t>(size));
}

int FlashPathSet::CreateFolders(const char16_t* folderPath) {
  std::u16string path = folderPath ? folderPath : u"";
  const size_t prefix = 7;  // "\\fls0\"
  int result = 0;
  for (size_t at = prefix; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != u'\\') continue;
    if (at == prefix) continue;
    result = path_.CreateEntry(path.substr(0, at).c_str(), 5, nullptr);
    if (result != 0 && result != kFlashExists) return result;
  }
  return result;
}

int32_t FlashPathSet::OpenForSave(const char16_t* path, std::u16string& staging) {
  std::u16string target = path ? path : u"";
  size_t slash = target.rfind(u'\\');
  if (slash != std::u16string::npos && slash > 6) {
    int result = CreateFolders(target.substr(0, slash).c_str());
    if (result != 0 && result != kFlashExists) return FlashCodeToErrorCode(result, true);
  }
  FlashEntryInfo entry;
  int found = path_.GetEntryInfo(target.c_str(), &entry);
  if (found == 0 && ((entry.type & kFlashAttributeReadOnly) || entry.readOnly))
    return FlashCodeToErrorCode(kFlashAccessDenied, true);
  staging = target + u"~";
  path_.DeleteEntry(staging.c_str());
  int created = path_.CreateEntry(staging.c_str(), 1, nullptr);
  if (created != 0 && created != kFlashExists) return FlashCodeToErrorCode(created, true);
  int32_t handle = path_.OpenFile(staging.c_str(), 3);
  if (handle < 0) {
    path_.DeleteEntry(staging.c_str());
    return FlashCodeToErrorCode(handle, true);
  }
  return handle;
}

void FlashPathSet::AbandonSave(int32_t handle, const std::u16string& staging) {
  path_.CloseFile(handle);
  path_.DeleteEntry(staging.c_str());
}

int FlashPathSet::FinishSave(const char16_t* path, const std::u16string& staging) {
  std::string contents;
  int code = path_.ReadWholeFile(staging.c_str(), 0x7FFFFFFF, contents);
  if (code == 0) code = path_.WriteWholeFile(path, contents.data(), contents.size());
  path_.DeleteEntry(staging.c_str());
  return code == 0 ? 0 : kWriteFailed;
}

int FlashPathSet::SavePicture(const char16_t* path, uint16_t flags, const uint8_t* info, const uint8_t* pixels,
                              const uint8_t* callerRecord, const uint8_t* bitmapInfo, OBCD* times,
                              uint32_t imageSize, const uint8_t* trailing) {
  if (info == nullptr || pixels == nullptr || callerRecord == nullptr) return kWriteFailed;
  // The View Window values go in with both logarithmic flags recorded as
  // off; the user's own settings are left as they are.
  uint8_t viewWindow[kPictureViewWindowBytes];
  PictureViewWindowInit(viewWindow);
  OBCD values[11];
  LoadViewWindowVariables(values);
  std::memcpy(viewWindow + 8, values, sizeof values);

  bool bitmap = IsBitmapFrameCount(info[27]) && bitmapInfo != nullptr;
  uint32_t trailingLength = trailing ? GetBig32(trailing + 4) : 0;
  uint8_t directory[kPictureDirectoryBytes] = {};
  std::memcpy(directory, "QW0100", 6);
  std::memcpy(directory + 6, kMaker, 5);
  uint16_t allFlags = static_cast<uint16_t>(flags | 0x8000);
  uint32_t sizes[32] = {};
  if (int bit = LowestBit(flags, 0, 2); bit >= 0) sizes[bit] = imageSize + 32;
  if (int bit = LowestBit(flags, 3, 5); bit >= 0) sizes[bit] = 380;
  uint32_t timeBytes = bitmap ? Get32(bitmapInfo + 4) : 0;
  if (bitmap) sizes[7] = timeBytes + 20;
  if (trailing) sizes[15] = trailingLength + 8;
  uint64_t total = 152;
  for (uint32_t s : sizes) total += s;
  if (total + 32 > 0x7FFFFFFFu) return kWriteFailed;
  Put32(directory + 16, static_cast<uint32_t>(total));
  Put16(directory + 22, allFlags);
  for (int i = 0; i < 32; ++i) Put32(directory + 24 + 4 * i, sizes[i]);

  uint8_t header[kPictureHeaderBytes];
  std::memset(header, 0xFF, sizeof header);
  std::memcpy(header, kMaker, 5);
  std::memcpy(header + 8, bitmap ? "q2b" : "q2p", 3);
  const uint8_t fixed[] = {0x00, 0x01, 0x00, 0x10, 0x00, 0x01};
  std::memcpy(header + 16, fixed, sizeof fixed);
  PutBig32(header + 22, static_cast<uint32_t>(total + 32));
  header[26] = 0;

  std::u16string staging;
  int32_t handle = OpenForSave(path, staging);
  if (handle < 0) return handle;
  uint8_t infoCopy[kPictureInfoBytes];
  std::memcpy(infoCopy, info, sizeof infoCopy);
  bool ok = WriteHeader(handle, header) == 0 && WriteSectionTable(handle, directory) == 0 &&
            WriteImageInfo(handle, infoCopy) == 0 && Append(handle, pixels, static_cast<int32_t>(imageSize)) == 0 &&
            WriteViewWindow(handle, viewWindow) == 0 &&
            Append(handle, callerRecord, kPictureCallerRecordBytes) == 0;
  if (ok && bitmap) {
    std::vector<uint8_t> table(timeBytes);
    if (times != nullptr) std::memcpy(table.data(), times, std::min<uint32_t>(timeBytes, 24) / 12 * 12);
    ok = WriteBitmapInfo(handle, bitmapInfo) == 0 &&
         (timeBytes == 0 || WriteBitmapTimes(handle, bitmapInfo, reinterpret_cast<OBCD*>(table.data())) == 0);
  }
  if (ok && trailing) ok = Append(handle, trailing, static_cast<int32_t>(trailingLength + 8)) == 0;
  if (!ok) {
    AbandonSave(handle, staging);
    return kWriteFailed;
  }
  path_.CloseFile(handle);
  return FinishSave(path, staging);
}

int FlashPathSet::CapturePicture(const char16_t* path, const PictureRect& area, const PictureRect& picture,
                                 int destinationOffset, uint8_t callerByte) {
  int width = picture.Width(), height = picture.Height();
  if (width < 1 || height < 1 || width > kPictureMaxSide || height > kPictureMaxSide) return kWriteFailed;
  uint8_t viewWindow[kPictureViewWindowBytes];
  PictureViewWindowInit(viewWindow);
  OBCD values[11];
  LoadViewWindowVariables(values);
  std::memcpy(viewWindow + 8, values, sizeof values);
  viewWindow[140] = ViewWindowRecordField(1);
  viewWindow[141] = ViewWindowRecordField(2);

  PictureScreenSurface surface;
  bool haveScreen = ScreenHook() != nullptr && ScreenHook()(&surface) && surface.pixels != nullptr;
  uint8_t info[kPictureInfoBytes];
  std::memset(info, 0xFF, sizeof info);
  std::memcpy(info, "0100", 4);
  Put16(info + 8, 2);
  Put16(info + 10, static_cast<uint16_t>(width));
  Put16(info + 12, static_cast<uint16_t>(height));
  Put16(info + 14, 16);
  Put16(info + 16, static_cast<uint16_t>(area.x0));
  Put16(info + 18, static_cast<uint16_t>(area.y0));
  Put16(info + 20, static_cast<uint16_t>(area.Width()));
  Put16(info + 22, static_cast<uint16_t>(area.Height()));
  info[24] = haveScreen && surface.landscape ? 1 : 0;
  info[25] = 1;
  info[26] = callerByte;

  // CaptureScreenRect: the screen area into a white picture, high byte
  // first; everything outside the surface or the picture is left white.
  size_t bytes = static_cast<size_t>(width) * height * 2;
  std::vector<uint8_t> pixels(bytes, 0xFF);
  if (haveScreen) {
    for (int y = area.y0; y <= area.y1; ++y)
      for (int x = area.x0; x <= area.x1; ++x) {
        int row = y, column = x;
        if (surface.landscape) {
          row = 527 + (surface.width - 528) - x;
          column = y;
        }
        if (row < 0 || column < 0 || row >= surface.height || column >= surface.pitch) continue;
        int64_t at = destinationOffset + (int64_t{y - area.y0} * width + (x - area.x0)) * 2;
        if (at < 0 || at + 2 > static_cast<int64_t>(bytes)) continue;
        uint16_t v = surface.pixels[static_cast<size_t>(row) * surface.pitch + column];
        pixels[at] = static_cast<uint8_t>(v >> 8);
        pixels[at + 1] = static_cast<uint8_t>(v);
      }
  }
  uint32_t compressed = ZlibCompressedSize(pixels.data(), static_cast<uint32_t>(bytes), 6);
  if (compressed == 0) return kNoMemory;
  Put32(info + 4, compressed + 4);
  uint8_t directory[kPictureDirectoryBytes] = {};
  std::memcpy(directory, "QW0100", 6);
  std::memcpy(directory + 6, kMaker, 5);
  Put32(directory + 16, compressed + 336);
  Put16(directory + 22, 9);
  Put32(directory + 24, compressed + 36);
  Put32(directory + 24 + 12, 148);
  uint8_t header[kPictureHeaderBytes];
  std::memset(header, 0xFF, sizeof header);
  std::memcpy(header, kMaker, 5);
  std::memcpy(header + 8, "q2p", 3);
  const uint8_t fixed[] = {0x00, 0x01, 0x00, 0x10, 0x00, 0x01};
  std::memcpy(header + 16, fixed, sizeof fixed);
  PutBig32(header + 22, compressed + 368);
  header[26] = 0;

  std::u16string staging;
  int32_t handle = OpenForSave(path, staging);
  if (handle < 0) return handle;
  int dataResult = 0;
  bool ok = WriteHeader(handle, header) == 0 && WriteSectionTable(handle, directory) == 0 &&
            WriteImageInfo(handle, info) == 0 && (dataResult = WriteImageData(handle, info, pixels.data())) == 0 &&
            WriteViewWindow(handle, viewWindow) == 0;
  if (!ok) {
    AbandonSave(handle, staging);
    return dataResult == -6 ? kNoMemory : kWriteFailed;
  }
  path_.CloseFile(handle);
  return FinishSave(path, staging);
}

int FlashPathSet::LoadPictureBitmap(const char16_t* path, PictureRect target, int scale, int fade, int frame,
                                    PictureBitmap* bitmap, PictureViewWindow* viewWindow) {
  if (viewWindow != nullptr) *viewWindow = PictureViewWindow{};
  if (bitmap == nullptr) return kPictureNoImage;
  int32_t handle = path_.OpenFile(path, 1);
  if (handle < 0) return kPictureCannotOpen;
  struct Closer {
    FlashPath& path;
    int32_t handle;
    ~Closer() { path.CloseFile(handle); }
  } closer{path_, handle};
  uint8_t header[kPictureHeaderBytes];
  if (ReadPictureHeader(handle, header) != 0 && ReadBitmapHeader(handle, header) != 0) return kPictureNotPicture;
  uint8_t directory[kPictureDirectoryBytes];
  if (ReadSectionTable(handle, directory) != 0) return kPictureNoImage;
  if ((Get16(directory + 22) & 1) == 0) return kPictureNoImage;
  uint8_t info[kPictureInfoBytes];
  if (ReadImageInfo(handle, info) != 0) return kPictureNoImage;
  if (!PictureInfoHasDrawableSides(info)) return kPictureNoImage;
  ImageShape shape = ShapeOf(info);
  int w = shape.width, h = shape.height;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0xFFFF);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels.data());
  int read = frame < 0 ? ReadPictureImage(handle, bytes, static_cast<uint32_t>(pixels.size() * 2))
                       : ReadBitmapFrame(handle, bytes, static_cast<uint32_t>(pixels.size() * 2), frame);
  if (read != 0) return kPictureNoImage;
  uint8_t section[kPictureViewWindowBytes];
  int viewResult = ReadViewWindow(handle, section);
  if (viewResult < 0) return kPictureNoImage;
  if (viewResult == 0 && viewWindow != nullptr) {
    std::memcpy(viewWindow->values, section + 8, sizeof viewWindow->values);
    viewWindow->present = 1;
    viewWindow->xLog = section[140] ? 1 : 0;
    viewWindow->yLog = section[141] ? 1 : 0;
  }

  // Fit to the target: cut a centred or offset window, clamped to the image.
  int x0 = target.x0, y0 = target.y0, aw = target.Width(), ah = target.Height();
  if (aw != w || ah != h) {
    if (aw <= w) {
      if (x0 == 0) x0 = (w - aw + 1) / 2;
    } else {
      aw = w;
    }
    if (ah > h) {
      ah = h;
    } else if (y0 == 0) {
      y0 = (h - ah + 1) / 2;
    }
    aw = std::max(1, aw);
    ah = std::max(1, ah);
    x0 = std::clamp(x0, 0, w - aw);
    y0 = std::clamp(y0, 0, h - ah);
    std::vector<uint16_t> cut(static_cast<size_t>(aw) * ah);
    for (int y = 0; y < ah; ++y)
      std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y0 + y) * w + x0, aw, cut.begin() + static_cast<ptrdiff_t>(y) * aw);
    pixels.swap(cut);
    w = aw;
    h = ah;
  }
  int n = scale < 1 ? 1 : scale;
  ScaleAndFadeImage(pixels.data(), w, h, n, fade);
  pixels.resize(static_cast<size_t>(w / n) * (h / n));
  bitmap->kind = 0;
  bitmap->bitsPerPixel = static_cast<uint8_t>(shape.depth);
  bitmap->width = static_cast<uint16_t>(w / n);
  bitmap->height = static_cast<uint16_t>(h / n);
  bitmap->transparent = 255;
  bitmap->pixels = std::move(pixels);
  return 0;
}

int FlashPathSet::ReadPictureInfo(const char16_t* path, uint32_t* dataSize, uint32_t* trailingSize) {
  if (dataSize != nullptr) *dataSize = 0;
  if (trailingSize != nullptr) *trailingSize = 0;
  int32_t handle = path_.OpenFile(path, 1);
  if (handle < 0) return 0;
  uint8_t directory[kPictureDirectoryBytes];
  uint8_t info[kPictureInfoBytes];
  int frames = 0;
  if (ReadSectionTable(handle, directory) == 0 && ReadImageInfo(handle, info) == 0) {
    if (dataSize != nullptr) *dataSize = Get32(info + 4);
    if (trailingSize != nullptr && (Get16(directory + 22) & 0x0F) != 0) *trailingSize = Get32(directory + 24 + 4 * 15);
    if (IsBitmapFrameCount(info[27])) frames = info[27];
  }
  path_.CloseFile(handle);
  return frames;
}

int FlashPathSet::LoadPictureAll(const char16_t* path, PictureContents& contents, int frame) {
  contents = PictureContents{};
  int32_t handle = path_.OpenFile(path, 1);
  if (handle < 0) return kPictureCannotOpen;
  struct Closer {
    FlashPath& path;
    int32_t handle;
    ~Closer() { path.CloseFile(handle); }
  } closer{path_, handle};
  uint8_t header[kPictureHeaderBytes];
  if (ReadPictureHeader(handle, header) != 0 && ReadBitmapHeader(handle, header) != 0) return kPictureNotPicture;
  uint8_t directory[kPictureDirectoryBytes];
  if (ReadSectionTable(handle, directory) != 0 || (Get16(directory + 22) & 1) == 0) return kPictureNoImage;
  if (ReadImageInfo(handle, contents.info) != 0) return kPictureNoImage;
  contents.flags = Get16(directory + 22);
  int32_t length = path_.GetFileLength(handle);
  uint32_t stored = Get32(contents.info + 4);
  uint32_t at = kPictureDataStart;
  if (length < 0 || stored > static_cast<uint32_t>(length)) return -2;
  if (frame >= 0 && contents.info[25] == 1) {
    uint8_t prefix[4];
    for (int k = 0;; ++k) {
      if (ReadAt(handle, prefix, 4, at) != 0) return kPictureNoImage;
      uint64_t next = uint64_t{at} + 4 + GetBig32(prefix);
      if (next > static_cast<uint32_t>(length)) return kPictureNoImage;
      if (k == frame) {
        stored = static_cast<uint32_t>(next - at);
        break;
      }
      at = static_cast<uint32_t>(next);
    }
  }
  contents.data.resize(stored);
  if (stored > 0 && ReadAt(handle, contents.data.data(), static_cast<int32_t>(stored), at) != 0) return kPictureNoImage;
  uint32_t view = ViewWindowOffset(directory);
  if ((contents.flags & 0x38) != 0 &&
      ReadAt(handle, contents.callerRecord, kPictureCallerRecordBytes, view + kPictureViewWindowBytes) != 0)
    return kPictureNoImage;
  uint32_t bitmapSection = Get32(directory + 24 + 4 * 7);
  if (bitmapSection >= 20 && bitmapSection - 20 <= static_cast<uint32_t>(length)) {
    contents.times.resize(bitmapSection - 20);
    if (!contents.times.empty() &&
        ReadAt(handle, contents.times.data(), static_cast<int32_t>(contents.times.size()), view + 400) != 0)
      return kPictureNoImage;
  }
  uint32_t trailing = Get32(directory + 24 + 4 * 15);
  if (trailing >= 8 && trailing <= static_cast<uint32_t>(length)) {
    contents.trailing.resize(trailing);
    if (ReadAt(handle, contents.trailing.data(), static_cast<int32_t>(trailing),
               static_cast<uint32_t>(length) - trailing) != 0)
      return kPictureNoImage;
  }
  return 0;
}

void ProgressPopupSet::Set(int index, void* popup, uint16_t percent) {
  if (index != 0 && index != 2 && index != 3) return;
  slots[index].popup = popup;
  slots[index].percent = percent;
}

void ProgressPopupSet::SetFlag(int index, uint32_t value) {
  if (index == 1) flag = value;
}
