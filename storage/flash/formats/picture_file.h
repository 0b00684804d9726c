// Folder storage/flash/formats: the files kept on the flash drive — picture
// and bitmap files with the View Window flags they carry and the colour
// bars test picture, exchange files with their records and the safe
// replacement of the items they import, and CSV tables. It calls the flash
// access layer and the zlib wrappers (storage/flash), main memory, the
// storage files and the managers' services (screens/).
//
// Picture (.q2p) and bitmap (.q2b) files on the flash drive: a bit-inverted
// 32-byte header, a 152-byte section directory ("QW"), the image information
// and image data (raw, or length-prefixed zlib streams), the View Window and
// the optional bitmap and trailing sections. FlashPathSet holds the access
// object, two compressors and the write offset; one is built per operation.
//
// Writers never damage an existing file: the new file is written to a
// staging file beside it and then replaces the target in one step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/zlib_wrappers.h"

constexpr int kPictureHeaderBytes = 32;
constexpr int kPictureDirectoryBytes = 152;
constexpr int kPictureInfoBytes = 32;
constexpr int kPictureViewWindowBytes = 148;
constexpr int kPictureCallerRecordBytes = 232;
constexpr int kPictureBitmapInfoBytes = 20;
constexpr int kPictureMaxSide = 528;
constexpr uint32_t kPictureSectionsStart = 184;
constexpr uint32_t kPictureDataStart = 216;

// Loader results.
constexpr int kPictureCannotOpen = 146;
constexpr int kPictureNotPicture = 32;
constexpr int kPictureNoImage = 95;

// The View Window record the loader fills: 11 values and three flags (has a
// View Window, x logarithmic, y logarithmic).
struct PictureViewWindow {
  OBCD values[11];
  uint8_t present = 0;
  uint8_t xLog = 0;
  uint8_t yLog = 0;
};

// The kit bitmap record the loader produces (the caller owns the pixels).
struct PictureBitmap {
  uint8_t kind = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t transparent = 0;
  std::vector<uint16_t> pixels;  // native 16-bit values, width to a row
};

struct PictureRect {
  int16_t x0, y0, x1, y1;  // inclusive corners
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// The LCD surface that a capture reads (the kit's screen surface).
struct PictureScreenSurface {
  const uint16_t* pixels = nullptr;  // native 16-bit values
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels a row
  bool landscape = false;
};
using PictureScreenFn = bool (*)(PictureScreenSurface* surface);
// The host installs the kit screen's surface at start; without a hook there
// is no surface, and a capture keeps a white picture.
void SetPictureScreenHook(PictureScreenFn hook);

// The 11 View Window values (the graph applications' LoadViewWindowVariables):
// 0, 48 or 84. Stand-in until the graph applications install theirs: every
// value 0xFF bytes (not set) and result 0.
using LoadViewWindowFn = int (*)(OBCD values[11]);
void SetLoadViewWindowHook(LoadViewWindowFn hook);
int LoadViewWindowVariables(OBCD values[11]);

// The 148-byte View Window section with version "0100", 140, the values
// 0xFF and both flags 0.
void PictureViewWindowInit(uint8_t section[kPictureViewWindowBytes]);

uint16_t BlendRgb565(uint16_t c, uint16_t d, int percent);
// Reads pixels stored high byte first and writes (w / n) * (h / n) native
// pixels over the start of the same buffer, blended toward white.
void ScaleAndFadeImage(uint16_t* pixels, int width, int height, int scale, int fade);

// The image data size given by the dimensions and depth.
uint32_t PictureRawSize(int width, int height, int depth);

// Whether image information (host order) has sides a picture is drawn
// with: 1 to 528 pixels each.
bool PictureInfoHasDrawableSides(const uint8_t* info);

// Everything a picture file holds, as stored (image data not decompressed).
struct PictureContents {
  uint16_t flags = 0;
  uint8_t info[kPictureInfoBytes] = {};  // host order
  std::vector<uint8_t> data;             // the image data, or one frame's length-prefixed stream
  uint8_t callerRecord[kPictureCallerRecordBytes] = {};
  std::vector<uint8_t> times;            // the bitmap's time table as stored
  std::vector<uint8_t> trailing;         // the trailing record with its 8-byte head
};

class FlashPathSet {
 public:
  FlashPathSet() : compressor_(&path_), second_(&path_) {}
  FlashPath& Path() { return path_; }
  uint32_t WriteOffset() const { return writeOffset_; }

  int ReadPictureHeader(int32_t handle, uint8_t* header);
  int ReadBitmapHeader(int32_t handle, uint8_t* header);
  int ReadSectionTable(int32_t handle, uint8_t* directory);
  int ReadImageInfo(int32_t handle, uint8_t* info);
  int ReadPictureImage(int32_t handle, uint8_t* buffer, uint32_t capacity);
  int ReadBitmapFrame(int32_t handle, uint8_t* buffer, uint32_t capacity, int frame);
  int ReadViewWindow(int32_t handle, uint8_t* section);
  int ReadBitmapInfo(int32_t handle, uint8_t* info);
  int ReadBitmapTimes(int32_t handle, OBCD* table, int count);

  int WriteHeader(int32_t handle, const uint8_t* header);
  int WriteSectionTable(int32_t handle, const uint8_t* directory);
  int WriteImageInfo(int32_t handle, const uint8_t* info);
  int WriteImageData(int32_t handle, uint8_t* info, const uint8_t* pixels);
  int WriteViewWindow(int32_t handle, const uint8_t* section);
  int WriteBitmapInfo(int32_t handle, const uint8_t* info);
  int WriteBitmapTimes(int32_t handle, const uint8_t* info, OBCD* table);

  int CreateFolders(const char16_t* folderPath);

  // The full writer: flags name the sections; info is the 32-byte image
  // information; pixels hold imageSize bytes as stored; bitmapInfo and
  // times are used for a bitmap (frame count 2 to 30 at info offset 27);
  // trailing is the caller's record (its 8-byte head and its length at
  // offset 4, big-endian) or null.
  int SavePicture(const char16_t* path, uint16_t flags, const uint8_t* info, const uint8_t* pixels,
                  const uint8_t* callerRecord, const uint8_t* bitmapInfo, OBCD* times, uint32_t imageSize,
                  const uint8_t* trailing);
  int CapturePicture(const char16_t* path, const PictureRect& screenArea, const PictureRect& picture,
                     int destinationOffset, uint8_t callerByte);
  int LoadPictureBitmap(const char16_t* path, PictureRect target, int scale, int fade, int frame,
                        PictureBitmap* bitmap, PictureViewWindow* viewWindow);
  // The frame count (2 to 30) or 0; the data size and the trailing
  // record's size (0 unless a flag of bits 0 to 3 is set).
  int ReadPictureInfo(const char16_t* path, uint32_t* dataSize, uint32_t* trailingSize);
  // 0, -2 no room for the data, 146, 32 or 95.
  int LoadPictureAll(const char16_t* path, PictureContents& contents, int frame);

 private:
  int ReadHeader(int32_t handle, uint8_t* header, const char* tag);
  int ReadAt(int32_t handle, void* buffer, int32_t count, uint32_t position);
  int Append(int32_t handle, const void* buffer, int32_t count);
  int ReadImage(int32_t handle, uint8_t* buffer, uint32_t capacity, int frame);
  // Creates the staging file of a save after the target's checks: the
  // staging handle or a converted code (negative).
  int32_t OpenForSave(const char16_t* path, std::u16string& staging);
  // Moves the finished staging file over the target: 0 or -7.
  int FinishSave(const char16_t* path, const std::u16string& staging);
  void AbandonSave(int32_t handle, const std::u16string& staging);

  FlashPath path_;
  ZlibCompressor compressor_;
  ZlibCompressor second_;
  uint32_t writeOffset_ = 0;
};

// ProgressPopupSet: three progress references (index 0, 2, 3) and a flag
// (index 1) that Picture Plot and the graph windows keep beside pictures.
struct ProgressPopupSlot {
  void* popup = nullptr;
  uint16_t percent = 0;
};
struct ProgressPopupSet {
  ProgressPopupSlot slots[4];
  uint32_t flag = 0;
  void Set(int index, void* popup, uint16_t percent);
  void SetFlag(int index, uint32_t value);
};
