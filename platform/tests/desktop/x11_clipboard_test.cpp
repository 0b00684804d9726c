// The X11 clipboard against another program of the desktop (xclip): what
// this program offers, text and a picture, reaches it in each form it asks
// for; what it offers is read, in parts when it is large. Run by
// scripts/run_with_xvfb.sh; without a display the tests are skipped.
#include "platform/desktop/x11_clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/picture_png.h"
#include "testing/xclip.h"

// Xlib's macros of these names would replace the test framework's own.
#include <X11/Xlib.h>
#undef Bool
#undef Status
#undef True
#undef False

namespace {

using platform::HostPicture;
using platform::X11Clipboard;
using qvtest::XclipOffer;
using qvtest::XclipOutput;

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != 0;
}

#define SKIP_WITHOUT_DISPLAY() \
  if (!HasDisplay()) GTEST_SKIP() << "no display server could be started: the X11 clipboard is not checked"

// xclip offers the bytes; true once this program's clipboard says it holds
// them.
bool OtherProgramOffers(const std::string& target, const std::string& bytes, bool picture) {
  if (!XclipOffer(target, bytes)) return false;
  X11Clipboard* clipboard = X11Clipboard::Instance();
  return picture ? clipboard->HasPicture() : clipboard->HasText();
}

HostPicture Checkerboard(uint32_t width, uint32_t height) {
  HostPicture picture;
  picture.width = width;
  picture.height = height;
  const uint32_t stride = (width + 7) / 8;
  picture.rows.assign(size_t{stride} * height, 0);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      if ((x / 3 + y / 2) % 2 == 0) picture.rows[y * stride + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
  return picture;
}

class X11ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) return;
    ASSERT_TRUE(qvtest::XclipInstalled()) << "xclip is missing (scripts/install-deps.sh)";
    clipboard = X11Clipboard::Instance();
    ASSERT_NE(clipboard, nullptr);
  }
  // Taking the clipboard back ends a background xclip.
  void TearDown() override {
    if (clipboard != nullptr) clipboard->Empty();
  }
  X11Clipboard* clipboard = nullptr;
};

// A copy of text and a picture: another program lists both, takes the text
// as UTF-8 and as Latin-1 (a character beyond it as "?"), and the picture
// as a PNG of the same pixels; this program reads its own offer back.
TEST_F(X11ClipboardTest, TextAndPictureReachAnotherProgram) {
  SKIP_WITHOUT_DISPLAY();
  const std::string text = "x=\xCF\x80/2 \xC3\xA9";
  const HostPicture picture = Checkerboard(37, 11);
  clipboard->Empty();
  ASSERT_TRUE(clipboard->WriteText(text));
  ASSERT_TRUE(clipboard->WritePicture(picture));
  // The first answer can come before the offer is seen on a busy machine
  // (xclip then prints nothing): asked again for up to 3 s.
  std::string targets;
  for (int tries = 0; tries < 300 && targets.empty(); ++tries) {
    targets = XclipOutput("-t TARGETS");
    if (targets.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (const char* target : {"UTF8_STRING", "STRING", "text/plain;charset=utf-8", "image/png"})
    EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
  EXPECT_EQ(XclipOutput(""), text);
  EXPECT_EQ(XclipOutput("-t 'text/plain;charset=utf-8'"), text);
  EXPECT_EQ(XclipOutput("-t STRING"), "x=?/2 \xE9");
  HostPicture shown;
  ASSERT_TRUE(platform::DecodePngAsPicture(XclipOutput("-t image/png"), &shown));
  EXPECT_EQ(shown.width, picture.width);
  EXPECT_EQ(shown.height, picture.height);
  EXPECT_EQ(shown.rows, picture.rows);

  std::string own;
  HostPicture ownPicture;
  ASSERT_TRUE(clipboard->ReadText(&own));
  ASSERT_TRUE(clipboard->ReadPicture(&ownPicture));
  EXPECT_EQ(own, text);
  EXPECT_EQ(ownPicture.rows, picture.rows);
  // Emptied: nothing is offered, the targets alone.
  clipboard->Empty();
  EXPECT_FALSE(clipboard->HasText());
  EXPECT_FALSE(clipboard->HasPicture());
  EXPECT_EQ(XclipOutput("-t TARGETS"), "TARGETS\n");
}

// What another program offers is read: UTF-8 text, Latin-1 text, text
// larger than one transfer (sent in parts), and a picture; a text offer
// holds no picture, a picture offer no text.
TEST_F(X11ClipboardTest, WhatAnotherProgramOffersIsRead) {
  SKIP_WITHOUT_DISPLAY();
  std::string large;
  for (int i = 0; large.size() < (size_t{3} << 20); ++i) large += std::to_string(i) + ",";
  std::string png;
  const HostPicture picture = Checkerboard(64, 40);
  ASSERT_TRUE(platform::EncodePictureAsPng(picture, &png));
  struct Case {
    const char* target;
    std::string offered;
    std::string text;  // what reads as text; empty: no text
  };
  const Case cases[] = {
      {"UTF8_STRING", "1+\xE2\x88\x9A" "2", "1+\xE2\x88\x9A" "2"},
      {"STRING", "caf\xE9", "caf\xC3\xA9"},
      {"UTF8_STRING", large, large},
      {"image/png", png, ""},
  };
  for (const Case& c : cases) {
    const bool isPicture = c.text.empty();
    ASSERT_TRUE(OtherProgramOffers(c.target, c.offered, isPicture)) << c.target;
    EXPECT_EQ(clipboard->HasText(), !isPicture) << c.target;
    EXPECT_EQ(clipboard->HasPicture(), isPicture) << c.target;
    std::string text;
    HostPicture read;
    EXPECT_EQ(clipboard->ReadText(&text), !isPicture) << c.target;
    EXPECT_TRUE(text == c.text) << c.target << ": " << text.size() << " bytes";
    EXPECT_EQ(clipboard->ReadPicture(&read), isPicture) << c.target;
    if (isPicture) {
      EXPECT_EQ(read.rows, picture.rows);
    }
  }
}

// This program's copy takes the clipboard from another program: the other
// offer is gone (its picture with it) and the new text is what is read.
TEST_F(X11ClipboardTest, ACopyTakesTheClipboardBack) {
  SKIP_WITHOUT_DISPLAY();
  std::string png;
  ASSERT_TRUE(platform::EncodePictureAsPng(Checkerboard(8, 8), &png));
  ASSERT_TRUE(OtherProgramOffers("image/png", png, true));
  ASSERT_TRUE(clipboard->WriteText("12"));
  EXPECT_FALSE(clipboard->HasPicture());
  std::string text;
  ASSERT_TRUE(clipboard->ReadText(&text));
  EXPECT_EQ(text, "12");
  EXPECT_EQ(XclipOutput(""), "12");
  EXPECT_EQ(XclipOutput("-t TARGETS").find("image/png"), std::string::npos);
}

// A program that never answered is not asked again for a while; a program
// that takes the clipboard next under the same window id (the server gives
// a gone client's ids to the next one) is a new owner and is read at once.
TEST_F(X11ClipboardTest, ANewOwnerWithAHungOwnersWindowIsRead) {
  SKIP_WITHOUT_DISPLAY();
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Atom selection = XInternAtom(display, "CLIPBOARD", 0);
  auto hung = std::make_unique<qvtest::HungClipboardOwner>();
  ASSERT_TRUE(hung->Owns());
  const Window hungWindow = XGetSelectionOwner(display, selection);
  std::string text;
  EXPECT_FALSE(clipboard->ReadText(&text));
  hung.reset();
  ASSERT_TRUE(qvtest::XclipOffer("UTF8_STRING", "after"));
  const Window next = XGetSelectionOwner(display, selection);
  XCloseDisplay(display);
  if (next != hungWindow) GTEST_SKIP() << "the server gave the next owner another window id";
  ASSERT_TRUE(clipboard->ReadText(&text));
  EXPECT_EQ(text, "after");
}

}  // namespace
