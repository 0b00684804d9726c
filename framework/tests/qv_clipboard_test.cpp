// The calculator clipboards: formats, texts, the stored form and "ClipData".
#include "framework/clipboard/qv_clipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

std::string Stored(const QVClipboard& clipboard) {
  MemoryWriteFile writer;
  clipboard.Write(writer);
  writer.Open();
  clipboard.Write(writer);
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

TEST(QVClipboard, TextFormatsAndLineEnds) {
  QVTextClipboard empty("");
  EXPECT_TRUE(empty.HasFormat(kClipText));
  EXPECT_FALSE(empty.HasFormat(kClipMultiLineText));
  EXPECT_EQ(Stored(empty), std::string("\0\1\0\0\0\0\0\0", 8));  // version 1, kind 0, length 0

  EXPECT_TRUE(QVTextClipboard("a\rb").HasFormat(kClipMultiLineText));
  EXPECT_TRUE(QVTextClipboard("a\nb").HasFormat(kClipMultiLineText));
  EXPECT_FALSE(QVTextClipboard("a\xED\rb").HasFormat(kClipMultiLineText));  // second byte of a character
  EXPECT_FALSE(QVTextClipboard("a\xED").HasFormat(kClipMultiLineText));
  for (int format : {kClipMathInput, kClipObject, kClipMultiLineMath, kClipBitmap, kClipKeyboardText})
    EXPECT_FALSE(QVTextClipboard("a").HasFormat(format)) << format;
  QVKeyboardClipboard typed("sin(");
  EXPECT_TRUE(typed.HasFormat(kClipKeyboardText));
  EXPECT_TRUE(typed.HasFormat(kClipText));
  EXPECT_EQ(typed.GetText(), "sin(");
}

TEST(QVClipboard, ConvertedTextEndsAtTheFirstLineEndWithTabsAsBlanks) {
  struct Case {
    const char* text;
    const char* converted;
  };
  for (Case c : {Case{"x\ty\rz", "x y"}, Case{"\rabc", ""}, Case{"a\xEC\x09" "b\nc", "a\xEC\x09" "b"},
                 Case{"a\xEE\rb", "a\xEE\rb"}}) {
    QVString out("junk");
    QVTextClipboard(c.text).GetTextConverted(out);
    EXPECT_STREQ(out.Text(), c.converted) << c.text;
  }
  QVString none("junk");
  QVClipboard().GetTextConverted(none);
  EXPECT_STREQ(none.Text(), "");
}

TEST(QVClipboard, BitmapClipboardsHandOutCopies) {
  QVBitmapClipboard empty;
  for (int format : {kClipText, kClipObject, kClipBitmap}) EXPECT_FALSE(empty.HasFormat(format));
  EXPECT_EQ(Stored(empty), std::string("\0\1\xFF\xFF", 4));

  QVBitmap source(8, 2);
  source.SetPixel(2, 1, false);
  QVBitmapClipboard cut(source, PegRect::Make(1, 1, 4, 1));
  ASSERT_TRUE(cut.HasFormat(kClipBitmap));
  QVBitmap out;
  cut.GetData(&out, kClipBitmap);
  ASSERT_EQ(out.Width(), 4);
  EXPECT_FALSE(out.GetPixel(1, 0));
  EXPECT_TRUE(out.GetPixel(0, 0));
  cut.GetData(nullptr, kClipBitmap);  // no target: nothing

  std::unique_ptr<QVClipboard> back;
  {
    MemoryReadFile reader(Stored(cut));
    back.reset(QVClipboard::Read(reader));
    EXPECT_TRUE(reader.IsOk());
  }
  ASSERT_NE(back, nullptr);
  QVBitmap reread;
  back->GetData(&reread, kClipBitmap);
  EXPECT_EQ(reread.Width(), 4);
  EXPECT_FALSE(reread.GetPixel(1, 0));
}

TEST(QVClipboard, StoredFormIsReadDefensively) {
  struct Case {
    std::string bytes;
    bool clipboard;   // a clipboard comes back
    bool hasText;     // it answers format 0
    int32_t error;    // the stream's error afterwards
  };
  const Case cases[] = {
      {std::string("\0\1\0\0\0\0\0\2hi", 10), true, true, 0},
      {std::string("\0\1\0\7", 4), true, false, kStreamErrorUnknownType},  // an unknown kind
      {std::string("\0\2\0\0\0\0\0\0", 8), false, false, 0},               // another version
      {std::string("\0\1\xFF\xFF", 4), true, false, 0},
      {std::string("\0\1\0\0\x7F\xFF\xFF\xFFhi", 10), false, false, -1},  // a length past the item
      {std::string("\0\1\0\0\0\0", 6), false, false, -1},                  // cut short
  };
  for (const Case& c : cases) {
    MemoryReadFile reader(c.bytes);
    std::unique_ptr<QVClipboard> read(QVClipboard::Read(reader));
    EXPECT_EQ(read != nullptr, c.clipboard) << testing::PrintToString(c.bytes);
    if (read != nullptr) {
      EXPECT_EQ(read->HasFormat(kClipText), c.hasText);
    }
    if (c.error > 0) {
      EXPECT_EQ(reader.GetError(), c.error);
    } else if (c.error < 0) {
      EXPECT_FALSE(reader.IsOk());
    }
  }
}

TEST(QVClipboard, ClipDataKeepsTheClipboardInMainMemory) {
  McsInitArena();
  QVTextClipboard text("a\tb");
  ASSERT_TRUE(SaveClipData(&text));
  uint8_t type = 0;
  ASSERT_EQ(McsFindItem(kClipDataFolder, kClipDataItem, &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(type, kClipDataItemType);
  std::unique_ptr<QVClipboard> loaded(LoadClipData());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetText(), "a\tb");
  PegTextClipboard kit("plain");  // a kit text clipboard is stored as text
  ASSERT_TRUE(SaveClipData(&kit));
  loaded.reset(LoadClipData());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetText(), "plain");
  EXPECT_FALSE(SaveClipData(nullptr));  // removes the item
  EXPECT_EQ(LoadClipData(), nullptr);
}

}  // namespace
