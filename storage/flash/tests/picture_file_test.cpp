// Picture and bitmap files: the inverted header and its type checks, capture
// -> save -> load pixel round trips, fitting, scaling and fading, bitmap
// frames, and saves that must leave the old file and the settings alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/flash/formats/view_window_flags.h"
#include "storage/flash/zlib_wrappers.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/element_variables.h"
#include "testing/flash_home.h"
#include "testing/picture_files.h"

namespace {

std::u16string PictureName(const std::string& name) { return WidenText("\\\\fls0\\" + name); }

// A fake LCD surface of 320 x 240 with a pattern of distinct colours.
std::vector<uint16_t>& Surface() {
  static std::vector<uint16_t> pixels;
  return pixels;
}
bool FakeScreen(PictureScreenSurface* surface) {
  surface->pixels = Surface().data();
  surface->width = 320;
  surface->height = 240;
  surface->pitch = 320;
  surface->landscape = false;
  return true;
}

uint16_t Pattern(int x, int y) { return static_cast<uint16_t>(x * 131 + y * 7919); }

struct PictureFixture : ::testing::Test {
  void SetUp() override {
    Surface().assign(320 * 240, 0);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) Surface()[y * 320 + x] = Pattern(x, y);
    SetPictureScreenHook(FakeScreen);
  }
  void TearDown() override { SetPictureScreenHook(nullptr); }
  qvtesting::FlashHome home;
};

std::vector<uint8_t> RawInfo(int width, int height, bool compressed = false, uint8_t frames = 0xFF) {
  return qvtesting::RawPictureInfo(width, height, compressed, frames);
}

std::vector<uint8_t> Fill(int width, int height, uint16_t colour) { return qvtesting::FilledPixels(width, height, colour); }

int SaveRaw(const std::string& name, int width, int height, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> info = RawInfo(width, height);
  std::vector<uint8_t> record(232, 0);
  FlashPathSet set;
  return set.SavePicture(PictureName(name).c_str(), 0x9, info.data(), pixels.data(), record.data(), nullptr, nullptr,
                         static_cast<uint32_t>(pixels.size()), nullptr);
}

TEST_F(PictureFixture, CaptureSaveLoadRoundTrip) {
  FlashPathSet set;
  PictureRect area{10, 20, 109, 69};  // 100 x 50
  ASSERT_EQ(set.CapturePicture(PictureName("pics\\shot.q2p").c_str(), area, {0, 0, 99, 49}, 0, 7), 0);
  EXPECT_FALSE(home.Exists("pics/shot.q2p~"));
  std::string file = home.Read("pics/shot.q2p");
  // The header is stored inverted, and its size is the file's.
  std::string plain;
  for (int i = 0; i < 32; ++i) plain += static_cast<char>(~file[i]);
  EXPECT_EQ(plain.substr(0, 5), "Tarvo");
  EXPECT_EQ(plain.substr(8, 3), "q2p");
  uint32_t size = (uint8_t(plain[22]) << 24) | (uint8_t(plain[23]) << 16) | (uint8_t(plain[24]) << 8) | uint8_t(plain[25]);
  EXPECT_EQ(size, file.size());
  EXPECT_EQ(file.substr(32, 2), "QW");

  PictureBitmap bitmap;
  PictureViewWindow view;
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("pics\\shot.q2p").c_str(), {0, 0, 99, 49}, 1, 0, -1, &bitmap, &view), 0);
  EXPECT_EQ(bitmap.width, 100);
  EXPECT_EQ(bitmap.height, 50);
  EXPECT_EQ(bitmap.bitsPerPixel, 16);
  EXPECT_EQ(bitmap.transparent, 255u);
  EXPECT_EQ(view.present, 1);
  bool same = true;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) same = same && bitmap.pixels[y * 100 + x] == Pattern(x + 10, y + 20);
  EXPECT_TRUE(same);

  // A smaller target at the origin takes the centred cut.
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("pics\\shot.q2p").c_str(), {0, 0, 9, 9}, 1, 0, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(bitmap.width, 10);
  EXPECT_EQ(bitmap.pixels[0], Pattern(10 + 45, 20 + 20));
  // An offset target that would run past the image is clamped into it.
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("pics\\shot.q2p").c_str(), {95, 45, 104, 54}, 1, 0, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(bitmap.width, 10);
  EXPECT_EQ(bitmap.pixels[0], Pattern(10 + 90, 20 + 40));
  // A larger target keeps the whole picture; fade 100 whitens it.
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("pics\\shot.q2p").c_str(), {0, 0, 299, 199}, 1, 100, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(bitmap.width, 100);
  EXPECT_EQ(bitmap.height, 50);
  for (uint16_t v : bitmap.pixels) ASSERT_EQ(v, 0xFFFF);
}

TEST_F(PictureFixture, HeaderTypeChecks) {
  ASSERT_EQ(SaveRaw("a.q2p", 4, 4, Fill(4, 4, 0x1234)), 0);
  FlashPathSet set;
  int32_t handle = set.Path().OpenFile(PictureName("a.q2p").c_str(), 1);
  uint8_t header[32];
  EXPECT_EQ(set.ReadPictureHeader(handle, header), 0);
  EXPECT_EQ(set.ReadBitmapHeader(handle, header), -2);
  EXPECT_EQ(set.ReadPictureHeader(handle, nullptr), -1);
  set.Path().CloseFile(handle);

  std::string file = home.Read("a.q2p");
  file[0] = static_cast<char>(~'X');
  home.Write("bad.q2p", file);
  home.Write("short.q2p", file.substr(0, 20));
  handle = set.Path().OpenFile(PictureName("bad.q2p").c_str(), 1);
  EXPECT_EQ(set.ReadPictureHeader(handle, header), -2);
  set.Path().CloseFile(handle);
  handle = set.Path().OpenFile(PictureName("short.q2p").c_str(), 1);
  EXPECT_EQ(set.ReadPictureHeader(handle, header), 1);
  set.Path().CloseFile(handle);

  PictureBitmap bitmap;
  EXPECT_EQ(set.LoadPictureBitmap(PictureName("bad.q2p").c_str(), {0, 0, 3, 3}, 1, 0, -1, &bitmap, nullptr), 32);
  EXPECT_EQ(set.LoadPictureBitmap(PictureName("none.q2p").c_str(), {0, 0, 3, 3}, 1, 0, -1, &bitmap, nullptr), 146);
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("a.q2p").c_str(), {0, 0, 3, 3}, 1, 0, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(bitmap.pixels[5], 0x1234);
}

TEST_F(PictureFixture, DimensionLimits) {
  ASSERT_EQ(SaveRaw("big.q2p", 528, 528, Fill(528, 528, 0x0F0F)), 0);
  ASSERT_EQ(SaveRaw("wide.q2p", 529, 1, Fill(529, 1, 0x0F0F)), 0);
  FlashPathSet set;
  PictureBitmap bitmap;
  EXPECT_EQ(set.LoadPictureBitmap(PictureName("big.q2p").c_str(), {0, 0, 527, 527}, 1, 0, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(set.LoadPictureBitmap(PictureName("wide.q2p").c_str(), {0, 0, 10, 0}, 1, 0, -1, &bitmap, nullptr), 95);
}

TEST_F(PictureFixture, ScaleAveragesAndFadeBlends) {
  // Left half red, right half blue: scale 2 averages within each half.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      uint16_t c = x < 160 ? 0xF800 : 0x001F;
      pixels.push_back(static_cast<uint8_t>(c >> 8));
      pixels.push_back(static_cast<uint8_t>(c));
    }
  ASSERT_EQ(SaveRaw("half.q2p", 320, 240, pixels), 0);
  FlashPathSet set;
  PictureBitmap bitmap;
  ASSERT_EQ(set.LoadPictureBitmap(PictureName("half.q2p").c_str(), {0, 0, 319, 239}, 2, 0, -1, &bitmap, nullptr), 0);
  EXPECT_EQ(bitmap.width, 160);
  EXPECT_EQ(bitmap.height, 120);
  EXPECT_EQ(bitmap.pixels.size(), 160u * 120u);
  EXPECT_EQ(bitmap.pixels[10], 0xF800);
  EXPECT_EQ(bitmap.pixels[150], 0x001F);
  EXPECT_EQ(BlendRgb565(0x0000, 0xFFFF, 0), 0x0000);
  EXPECT_EQ(BlendRgb565(0x0000, 0xFFFF, 100), 0xFFFF);
  // Each channel halfway: red 124 and green 126 masked to their fields, blue 124 >> 3.
  EXPECT_EQ(BlendRgb565(0x0000, 0xFFFF, 50), 0x7BEF);
}

TEST_F(PictureFixture, BitmapFramesFollowEachOther) {
  // Three compressed frames of 8 x 8, each one colour.
  std::vector<uint8_t> data;
  for (uint16_t colour : {0x1111, 0x2222, 0x3333}) {
    std::vector<uint8_t> frame = Fill(8, 8, colour);
    std::vector<uint8_t> out(1024);
    struct One {
      uint8_t* data;
      bool given;
    } one{out.data(), false};
    auto once = [](uint32_t* count, void* argument) -> uint8_t* {
      auto* o = static_cast<One*>(argument);
      if (o->given) return nullptr;
      o->given = true;
      *count = 1024;
      return o->data;
    };
    uint32_t length = 0;
    ASSERT_EQ(ZlibCompressToCallback(once, &one, &length, frame.data(), 128, 6, 11, 5), 0);
    for (int shift : {24, 16, 8, 0}) data.push_back(static_cast<uint8_t>(length >> shift));
    data.insert(data.end(), out.begin(), out.begin() + length);
  }
  std::vector<uint8_t> info = RawInfo(8, 8, true, 3);
  uint32_t storedSize = static_cast<uint32_t>(data.size());
  std::memcpy(info.data() + 4, &storedSize, 4);
  std::vector<uint8_t> bitmapInfo(20, 0);
  uint32_t timeBytes = 24;
  std::memcpy(bitmapInfo.data() + 4, &timeBytes, 4);
  OBCD times[2] = {};
  times[0].b[10] = 0x01;
  times[0].b[11] = 0x02;
  std::vector<uint8_t> record(232, 0);
  FlashPathSet set;
  ASSERT_EQ(set.SavePicture(PictureName("anim.q2b").c_str(), 0x9, info.data(), data.data(), record.data(), bitmapInfo.data(),
                            times, static_cast<uint32_t>(data.size()), nullptr),
            0);
  PictureBitmap bitmap;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(set.LoadPictureBitmap(PictureName("anim.q2b").c_str(), {0, 0, 7, 7}, 1, 0, k, &bitmap, nullptr), 0) << k;
    EXPECT_EQ(bitmap.pixels[0], 0x1111 * (k + 1)) << k;
  }
  uint32_t dataSize = 0, trailingSize = 0;
  EXPECT_EQ(set.ReadPictureInfo(PictureName("anim.q2b").c_str(), &dataSize, &trailingSize), 3);
  EXPECT_EQ(dataSize, data.size());
  PictureContents contents;
  ASSERT_EQ(set.LoadPictureAll(PictureName("anim.q2b").c_str(), contents, 1), 0);
  uint32_t firstFrame = (data[0] << 24 | data[1] << 16 | data[2] << 8 | data[3]) + 4;
  uint32_t secondFrame = (data[firstFrame] << 24 | data[firstFrame + 1] << 16 | data[firstFrame + 2] << 8 | data[firstFrame + 3]) + 4;
  EXPECT_EQ(contents.data, std::vector<uint8_t>(data.begin() + firstFrame, data.begin() + firstFrame + secondFrame));
  EXPECT_EQ(contents.times.size(), 24u);
  ASSERT_EQ(set.LoadPictureAll(PictureName("anim.q2b").c_str(), contents, -1), 0);
  EXPECT_EQ(contents.data, data);
  int32_t handle = set.Path().OpenFile(PictureName("anim.q2b").c_str(), 1);
  uint8_t header[32];
  EXPECT_EQ(set.ReadBitmapHeader(handle, header), 0);
  EXPECT_EQ(set.ReadPictureHeader(handle, header), -2);
  uint8_t readInfo[20];
  ASSERT_EQ(set.ReadBitmapInfo(handle, readInfo), 0);
  uint32_t readTimes;
  std::memcpy(&readTimes, readInfo + 4, 4);
  EXPECT_EQ(readTimes, 24u);
  OBCD readBack[2];
  ASSERT_EQ(set.ReadBitmapTimes(handle, readBack, 2), 0);
  EXPECT_EQ(readBack[0].b[10], 0x01);
  EXPECT_EQ(readBack[0].b[11], 0x02);
  set.Path().CloseFile(handle);
}

TEST_F(PictureFixture, SavesKeepOldFilesAndSettings) {
  // The user's logarithmic axes stay set through a save.
  SetViewWindowRecordField(1, 1);
  SetViewWindowRecordField(2, 1);
  ASSERT_EQ(SaveRaw("log.q2p", 2, 2, Fill(2, 2, 5)), 0);
  EXPECT_EQ(ViewWindowRecordField(1), 1);
  EXPECT_EQ(ViewWindowRecordField(2), 1);
  // The record stays the three-element list the graph applications keep.
  uint16_t count = 0;
  EXPECT_EQ(McsGetListSize("system", "ViewWindow", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ViewWindowRecordField(0), 0);

  // A read-only target is refused and left as it was.
  home.Write("locked.q2p", "old contents");
  chmod(home.Host("locked.q2p").c_str(), 0444);
  EXPECT_NE(SaveRaw("locked.q2p", 2, 2, Fill(2, 2, 5)), 0);
  EXPECT_EQ(home.Read("locked.q2p"), "old contents");
  EXPECT_FALSE(home.Exists("locked.q2p~"));

  // A save that fails part-way (no caller record) leaves the old file whole.
  ASSERT_EQ(SaveRaw("keep.q2p", 2, 2, Fill(2, 2, 5)), 0);
  std::string before = home.Read("keep.q2p");
  std::vector<uint8_t> info = RawInfo(2, 2);
  std::vector<uint8_t> pixels = Fill(2, 2, 9);
  FlashPathSet set;
  EXPECT_EQ(set.SavePicture(PictureName("keep.q2p").c_str(), 0x9, info.data(), pixels.data(), nullptr, nullptr, nullptr, 8,
                            nullptr),
            -7);
  EXPECT_EQ(home.Read("keep.q2p"), before);
}

}  // namespace
