// The services the host installs for the storage layer at start: a picture
// capture reads what the screen shows, file lists collate names as the
// calculator does, and the heap hold reaches the kernel.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/runtime/heap.h"
#include "guikit/core/kit_globals.h"
#include "host/ambrel_screen.h"
#include "host/storage_hooks.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/hooks/cas_heap_hold.h"
#include "testing/flash_home.h"

namespace {

TEST(StorageHooks, CapturedPictureHoldsTheDrawnLine) {
  qvtesting::FlashHome home;
  AmbrelScreen screen;
  PegSetScreen(&screen);
  InstallStorageHooks();
  // The screen starts white; a black line across row 30 (a raw line takes
  // its clipped extent).
  PegColor black;
  screen.LineRaw(10, 30, 109, 30, PegRect::Make(10, 30, 109, 30), black, 1, kRopCopy);

  FlashPathSet set;
  const std::u16string path = WidenText("\\\\fls0\\line.q2p");
  ASSERT_EQ(set.CapturePicture(path.c_str(), {0, 0, 319, 99}, {0, 0, 319, 99}, 0, 0), 0);
  PictureBitmap bitmap;
  ASSERT_EQ(set.LoadPictureBitmap(path.c_str(), {0, 0, 319, 99}, 1, 0, -1, &bitmap, nullptr), 0);
  ASSERT_EQ(bitmap.width, 320);
  EXPECT_EQ(bitmap.pixels[30 * 320 + 50], 0x0000);  // on the line
  EXPECT_EQ(bitmap.pixels[60 * 320 + 50], 0xFFFF);  // beside it
  PegSetScreen(nullptr);
  SetPictureScreenHook(nullptr);
}

TEST(StorageHooks, HeapHoldLocksTheKernelHeap) {
  InstallStorageHooks();
  ASSERT_FALSE(CasHeapLocked());
  HoldCasHeap();
  EXPECT_TRUE(CasHeapLocked());
  ReleaseCasHeap();
  EXPECT_FALSE(CasHeapLocked());
  SetCasHeapHoldHooks({});
}

}  // namespace
