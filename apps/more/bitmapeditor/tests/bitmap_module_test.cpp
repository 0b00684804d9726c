// The bitmap editor's module: its first start, the work copy and the
// options in main memory, reading pictures of every size, undo through the
// frame, the tool bars and menus, and the editor opened from Main's window
// drop-down in a headless run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/more/bitmapeditor/bitmap_editor_application.h"
#include "apps/more/bitmapeditor/bitmap_editor_toolbar.h"
#include "apps/more/bitmapeditor/tests/bitmap_fixture.h"
#include "framework/framework_shell_hooks.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "storage/hooks/exchange_export.h"
#include "storage/messages/message_box.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  Boxes().push_back(std::string(title) + "|" + text);
  return kButtonOk;
}
int RecordFileBox(const char* title, const char* text, int) { return static_cast<int>(RecordBox(title, text, 0)); }

// The menu item of the id, depth first through the submenus.
PegMenuButton* FindMenuItem(PegThing* container, uint16_t id) {
  for (PegThing* child = container != nullptr ? container->first_child : nullptr; child != nullptr; child = child->next) {
    auto* button = dynamic_cast<PegMenuButton*>(child);
    if (button != nullptr && button->id == id && button->Submenu() == nullptr) return button;
    if (PegMenuButton* found = FindMenuItem(button != nullptr ? static_cast<PegThing*>(button->Submenu()) : child, id)) return found;
  }
  return nullptr;
}

// The bytes of a main-memory item, empty when it does not exist.
std::string ItemBytes(const char* folder, const char* name) {
  uint32_t size = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, nullptr, &size) != kMcsOk) return {};
  std::string bytes(size, '\0');
  McsReadItemData(folder, name, 0, size, bytes.data());
  return bytes;
}

// Stores a picture of the size as item type 77.
void StorePicture(const char* folder, const char* name, int width, int height) {
  QVBitmap bitmap;
  ASSERT_TRUE(CreateWhitePicture(bitmap, width, height));
  bitmap.SetPixel(width - 1, height - 1, true);
  ASSERT_TRUE(bitmap.SaveToItem(name, folder));
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    SetRunMessageBoxHook(RecordFileBox);
    NewFrame();
  }
  void TearDown() override {
    DeleteFrame();
    shell::SetBoxRunner(nullptr);
    SetRunMessageBoxHook(nullptr);
  }
  void NewFrame() {
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
  }
  // The frame goes with its windows.
  void DeleteFrame() {
    if (frame == nullptr) return;
    run.manager().RemoveChild(frame, false);
    run.queue().PurgeObject(frame);
    delete frame;
    frame = nullptr;
  }
  BitmapEditorModule* Open() {
    auto* editor = new BitmapEditorModule(QVMainFrame::ModuleArea(), frame, true);
    frame->ShowPrimaryWindow(editor, false);
    return editor;
  }
  // A close request as the frame passes it on, then the editor goes with
  // its frame; a new frame takes its place.
  void Close(BitmapEditorModule* editor) {
    editor->HandleMessage(PegMessage(kMsgCloseRequest, editor));
    run.Flush();
    DeleteFrame();
    NewFrame();
  }
  bool Checked(BitmapEditorModule* editor, uint16_t id) {
    PegMenuButton* item = FindMenuItem(editor->MenuBar(), id);
    EXPECT_NE(item, nullptr) << id;
    return item != nullptr && (item->style & kMenuChecked) != 0;
  }

  qvtest::KitRun run;
  QVMainFrame* frame = nullptr;
};

TEST_F(ModuleTest, FirstStartIsAnUntitledWhitePictureOfTheClientSize) {
  BitmapEditorModule* editor = Open();
  const int w = editor->client.Width(), h = editor->client.Height();
  EXPECT_EQ(editor->Picture().Width(), w);
  EXPECT_EQ(editor->Picture().Height(), h);
  EXPECT_EQ(CountBlackPixels(*editor), 0);
  QVString title;
  editor->BuildTitle(title);
  EXPECT_STREQ(title.Text(), ("<untitled>  " + std::to_string(w) + "x" + std::to_string(h)).c_str());
  EXPECT_EQ(editor->View()->CurrentModeId(), kBitmapModePencil);
  EXPECT_FALSE(editor->FloatingToolbar().IsShown());
  EXPECT_TRUE(Checked(editor, kBitmapDrawOpaqueItem));
  EXPECT_FALSE(Checked(editor, kBitmapFloatingToolbarItem));
  Close(editor);
}

TEST_F(ModuleTest, TheWorkCopyAndTheOptionsComeBackAndAreWrittenOnce) {
  BitmapEditorModule* editor = Open();
  editor->Picture().SetPixel(3, 4, true);
  editor->SetDrawOpaque(false);
  Close(editor);
  ASSERT_FALSE(ItemBytes("system", "BMSave").empty());
  // The close saved: the destructor does not write again.
  McsDeleteItem("system", "BMSave");
  EXPECT_TRUE(ItemBytes("system", "BMSave").empty());

  StorePicture("system", "BMSave", 30, 20);
  editor = Open();
  EXPECT_EQ(editor->Picture().Width(), 30);
  EXPECT_TRUE(editor->Picture().GetPixel(29, 19));
  EXPECT_EQ(editor->Options().drawOpaque, 0);
  EXPECT_EQ(editor->View()->RasterOp(), kBitmapRopOr);
  EXPECT_FALSE(Checked(editor, kBitmapDrawOpaqueItem));
  Close(editor);
}

TEST_F(ModuleTest, PicturesUpToAThousandLoadAndLargerOnesAreRefused) {
  StorePicture("system", "BMSave", 1000, 1000);
  BitmapEditorModule* editor = Open();
  EXPECT_EQ(editor->Picture().Width(), 1000);
  EXPECT_EQ(editor->Picture().Height(), 1000);
  EXPECT_TRUE(Boxes().empty());
  Close(editor);

  // A record of 1001 x 5 pixels: "Invalid Dimension", and a white picture
  // of the size the editor had before.
  StorePicture("system", "BMSave", 1001, 5);
  editor = Open();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Invalid Dimension"), std::string::npos);
  EXPECT_EQ(editor->Picture().Width(), 320);  // the screen-sized picture it starts with
  EXPECT_EQ(CountBlackPixels(*editor), 0);
  Close(editor);

  // A stored record of 60000 x 60000 with a few bytes: refused before its
  // pixels are allocated.
  uint8_t damaged[16] = {0x80, 1, 0x60, 0xEA, 0x60, 0xEA};
  McsDeleteItem("system", "BMSave");
  ASSERT_EQ(McsStoreItem("system", "BMSave", kBitmapItemType, sizeof damaged, damaged), kMcsOk);
  Boxes().clear();
  editor = Open();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Invalid Dimension"), std::string::npos);
  Close(editor);
}

TEST_F(ModuleTest, TheOptionsRecordAndItsOlderVersions) {
  BitmapEditorOptions options;
  options.showToolbar = 1;
  options.drawOpaque = 0;
  options.reserved = 1;
  options.toolbarX = 0x0102;
  options.toolbarY = 0x0304;
  options.folderName.Assign("main");
  options.itemName.Assign("pic");
  ASSERT_EQ(options.Save(), 0);
  const std::string bytes = ItemBytes("system", "BMPOpt");
  // After the 26-byte signature: version, flags, position, the two names.
  const std::string record = std::string("\x00\x03\x01\x00\x01\x01\x02\x03\x04", 9) +
                             std::string("\x00\x00\x00\x04main\x00\x00\x00\x03pic", 15);
  ASSERT_GE(bytes.size(), 26 + record.size());
  EXPECT_EQ(bytes.substr(26, record.size()), record);
  EXPECT_EQ(bytes.substr(4, 7), "BitEdit");

  BitmapEditorOptions back;
  back.Load();
  EXPECT_EQ(back.showToolbar, 1);
  EXPECT_EQ(back.drawOpaque, 0);
  EXPECT_EQ(back.toolbarY, 0x0304);
  EXPECT_STREQ(back.itemName.Text(), "pic");

  // Older versions read what they hold; version 4 gives the defaults.
  const std::string signature = bytes.substr(0, 26);
  struct Case {
    std::string record;
    uint8_t show, opaque, reserved;
  } cases[] = {
      {std::string("\x00\x00\x01\x00", 4), 1, 0, 0},
      {std::string("\x00\x02\x01\x00\x01", 5), 1, 0, 1},
      {std::string("\x00\x04\x01\x00\x01", 5), 0, 1, 0},
  };
  for (const Case& c : cases) {
    McsDeleteItem("system", "BMPOpt");
    std::string item = signature + c.record;
    item.resize((item.size() + 3) & ~size_t{3}, '\0');  // items are whole words
    ASSERT_EQ(McsStoreItem("system", "BMPOpt", 78, static_cast<uint32_t>(item.size()), item.data()), kMcsOk);
    BitmapEditorOptions read;
    read.itemName.Assign("kept");
    read.Load();
    EXPECT_EQ(read.showToolbar, c.show) << c.record.size();
    EXPECT_EQ(read.drawOpaque, c.opaque);
    EXPECT_EQ(read.reserved, c.reserved);
    EXPECT_STREQ(read.itemName.Text(), "kept");
  }
}

TEST_F(ModuleTest, UndoExchangesThePictureAndCommitsAPendingShapeFirst) {
  BitmapEditorModule* editor = Open();
  frame->SetActiveWindow(editor);
  BitmapEditorWindow* view = editor->View();
  TZEvent down{kTZPointerDown, 0, QVPoint(5, 5)};
  TZEvent up{kTZPointerUp, 0, QVPoint(5, 5)};
  view->HandleEvent(&down);
  view->HandleEvent(&up);
  ASSERT_EQ(CountBlackPixels(*editor), 1);
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_EQ(CountBlackPixels(*editor), 0);
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_EQ(CountBlackPixels(*editor), 1);

  // A line pending with its handles: Undo commits it, then restores the
  // picture from before it.
  view->SetModeById(kBitmapModeLine);
  for (int x : {10, 30}) {
    TZEvent tap{kTZPointerDown, 0, QVPoint(static_cast<int16_t>(x), 10)};
    view->HandleEvent(&tap);
    tap.kind = kTZPointerUp;
    view->HandleEvent(&tap);
  }
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_EQ(CountBlackPixels(*editor), 1);
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_EQ(CountBlackPixels(*editor), 1 + 21);
  // Code 8 ends the shape and queues Undo/Redo.
  TZEvent clear{kTZKey, 8, QVPoint()};
  view->HandleEvent(&clear);
  run.Flush();
  EXPECT_EQ(CountBlackPixels(*editor), 1);
  Close(editor);
}

TEST_F(ModuleTest, TheToolBarFollowsTheViewsModeAndSettings) {
  BitmapEditorModule* editor = Open();
  QVDropDownButton* fill = editor->FillDropDown();
  ASSERT_NE(fill, nullptr);
  EXPECT_FALSE(fill->IsEnabled());  // the pen and line tools take no fill
  editor->View()->SetModeById(kBitmapModePan);
  editor->View()->SetFillById(2280);
  fill->SelectItemById(2280, false);
  editor->SyncToolbar();
  EXPECT_TRUE(fill->IsEnabled());
  EXPECT_EQ(editor->View()->FillId(), 2280);  // still offered: kept
  editor->View()->SetModeById(kBitmapModeHVLine);
  editor->SyncToolbar();
  EXPECT_FALSE(fill->IsEnabled());
  // The horizontal/vertical line is on the tool drop-down and the floating
  // tool bar only, and the short fill table has three items.
  EXPECT_EQ(QVItemIndexOfId(BitmapToolItems(), kBitmapModeHVLine), 4);
  EXPECT_GE(QVItemIndexOfId(BitmapFloatingItems(), kBitmapModeHVLine), 0);
  EXPECT_EQ(QVItemLastIndex(BitmapShortFillItems()), 2);
  Close(editor);
}

TEST_F(ModuleTest, CopyLiftsThePictureAndPasteFloatsItAtTheVisibleCorner) {
  StorePicture("system", "BMSave", 500, 400);  // one black pixel at (499, 399)
  BitmapEditorModule* editor = Open();
  frame->SetActiveWindow(editor);
  BitmapEditorWindow* view = editor->View();
  QVBitmap& picture = editor->Picture();
  picture.SetPixel(5, 5, true);
  // Nothing floats: Copy lifts the whole picture first.
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapCopy, kSignalClicked), editor));
  ASSERT_EQ(view->CurrentModeId(), kBitmapModeSelect);
  ASSERT_NE(view->CurrentSelection(), nullptr);
  EXPECT_EQ(view->CurrentSelection()->Rect().right, 499);
  auto* clipboard = dynamic_cast<QVClipboard*>(frame->GetClipboardContents());
  ASSERT_NE(clipboard, nullptr);
  EXPECT_TRUE(clipboard->HasFormat(kClipBitmap));
  view->SetModeById(kBitmapModePencil);  // dropped back
  EXPECT_EQ(CountBlackPixels(*editor), 2);

  // Scrolled so that picture point (100, 50) shows at the client's corner.
  PegRect moved = view->outer;
  moved.Shift(static_cast<int16_t>(-100), static_cast<int16_t>(-50));
  view->Resize(moved);
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapPaste, kSignalClicked), editor));
  ASSERT_NE(view->CurrentSelection(), nullptr);
  EXPECT_EQ(view->CurrentSelection()->Rect().left, 100);
  EXPECT_EQ(view->CurrentSelection()->Rect().top, 50);
  // A mode change drops it, after an undo record of the picture before: the
  // pasted (5, 5) lands at (105, 55); its white covers (499, 399).
  view->SetModeById(kBitmapModePencil);
  EXPECT_TRUE(picture.GetPixel(105, 55));
  EXPECT_TRUE(picture.GetPixel(5, 5));
  EXPECT_FALSE(picture.GetPixel(499, 399));
  frame->HandleMessage(PegMessage(3846, frame));
  EXPECT_FALSE(editor->Picture().GetPixel(105, 55));
  EXPECT_TRUE(editor->Picture().GetPixel(499, 399));
  Close(editor);
}

TEST_F(ModuleTest, TheClipboardCommandsWaitForACaptureAndTheEditsForASelection) {
  BitmapEditorModule* editor = Open();
  frame->SetActiveWindow(editor);
  BitmapEditorWindow* view = editor->View();
  editor->Picture().SetPixel(0, 0, true);
  frame->SetClipboardContents(new QVBitmapClipboard(editor->Picture()));
  view->CapturePointer();
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapPaste, kSignalClicked), editor));
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapCut, kSignalClicked), editor));
  EXPECT_EQ(view->CurrentModeId(), kBitmapModePencil);
  EXPECT_EQ(CountBlackPixels(*editor), 1);
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapCopy, kSignalClicked), editor));
  EXPECT_EQ(frame->GetClipboardContents(), nullptr);
  view->ReleasePointer();
  // Invert, the flips and Rotate need a floating selection.
  for (uint16_t id : {kBitmapInvert, kBitmapFlipVertical, kBitmapFlipHorizontal, kBitmapRotate180})
    editor->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), editor));
  EXPECT_EQ(CountBlackPixels(*editor), 1);
  // Select All, then Rotate 180 degrees: the pixel goes to the far corner.
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapSelectAll, kSignalClicked), editor));
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapRotate180, kSignalClicked), editor));
  view->EndModeEdit();
  EXPECT_TRUE(editor->Picture().GetPixel(editor->Picture().Width() - 1, editor->Picture().Height() - 1));
  EXPECT_EQ(CountBlackPixels(*editor), 1);
  // Cut takes the whole picture away.
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapCut, kSignalClicked), editor));
  view->EndModeEdit();
  EXPECT_EQ(CountBlackPixels(*editor), 0);
  Close(editor);
}

TEST_F(ModuleTest, AStoredRecordIsReadAsOneBitBlackInk) {
  // A damaged record that claims 16 bits a pixel and white ink: its plane is
  // one bit a pixel, and drawing must neither run past it nor lose its ink.
  QVBitmap bitmap;
  ASSERT_TRUE(CreateWhitePicture(bitmap, 20, 10));
  bitmap.SetPixel(4, 4, true);
  bitmap.Record()->bits_per_pixel = 16;
  bitmap.Record()->transparent = 0xFFFF;
  ASSERT_TRUE(bitmap.SaveToItem("BMSave", "system"));
  bitmap.Record()->bits_per_pixel = 1;
  BitmapEditorModule* editor = Open();
  ASSERT_EQ(editor->Picture().Width(), 20);
  EXPECT_EQ(editor->Picture().Record()->bits_per_pixel, 1);
  EXPECT_EQ(editor->Picture().Record()->transparent, 0u);
  // A pen stroke elsewhere keeps the pixel.
  TZEvent down{kTZPointerDown, 0, QVPoint(10, 2)};
  TZEvent up{kTZPointerUp, 0, QVPoint(10, 2)};
  editor->View()->HandleEvent(&down);
  editor->View()->HandleEvent(&up);
  EXPECT_TRUE(editor->Picture().GetPixel(4, 4));
  EXPECT_EQ(CountBlackPixels(*editor), 2);
  Close(editor);
}

// The storage dialog's answer and chosen names for the next File command.
struct StorageAnswer {
  uint16_t result = kButtonCancel;
  std::string item, folder;
  int runs = 0;
};
StorageAnswer& Answer() {
  static StorageAnswer answer;
  return answer;
}
int32_t FakeStorageDialog(QVString& item, QVString& folder, int32_t, uint8_t type, FileValidater* validator,
                          uint16_t) {
  delete validator;
  ++Answer().runs;
  EXPECT_EQ(type, kBitmapItemType);
  item.Assign(Answer().item.c_str());
  folder.Assign(Answer().folder.c_str());
  return Answer().result;
}
std::vector<std::string>& Exports() {
  static std::vector<std::string> exports;
  return exports;
}
void RecordExport(const char* item, const char* folder, uint32_t kind) {
  char line[64];
  std::snprintf(line, sizeof line, "%s:%s %08X", folder, item, kind);
  Exports().push_back(line);
}

TEST_F(ModuleTest, FileSaveAndOpenGoThroughTheStorageDialog) {
  FrameworkHooks().RunStorageDialog = FakeStorageDialog;
  SetExportToExchangeFileHook(RecordExport);
  Exports().clear();
  BitmapEditorModule* editor = Open();
  editor->Picture().SetPixel(2, 2, true);
  const std::string size = std::to_string(editor->Picture().Width()) + "x" + std::to_string(editor->Picture().Height());
  // Save as main\pic: written, exported once, the title names it.
  Answer() = {1006, "pic", "main", 0};
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapSave, kSignalClicked), editor));
  EXPECT_FALSE(ItemBytes("main", "pic").empty());
  ASSERT_EQ(Exports().size(), 1u);
  EXPECT_EQ(Exports()[0], "main:pic 5F4D4353");
  QVString title;
  editor->BuildTitle(title);
  EXPECT_STREQ(title.Text(), ("main:pic  " + size).c_str());
  // Open of a missing item: "Not Found", and nothing changes.
  Answer() = {kButtonOk, "none", "main", 0};
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapOpen, kSignalClicked), editor));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "ERROR!|Not Found");
  editor->BuildTitle(title);
  EXPECT_STREQ(title.Text(), ("main:pic  " + size).c_str());
  // Open of another picture (after the Clear All question): read, titled.
  StorePicture("main", "other", 40, 30);
  Answer() = {kButtonOk, "other", "main", 0};
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapOpen, kSignalClicked), editor));
  EXPECT_EQ(editor->Picture().Width(), 40);
  EXPECT_TRUE(editor->Picture().GetPixel(39, 29));
  editor->BuildTitle(title);
  EXPECT_STREQ(title.Text(), "main:other  40x30");
  // Cancel changes nothing.
  Answer() = {kButtonCancel, "pic", "main", 0};
  editor->HandleMessage(PegMessage(PegSignalType(kBitmapOpen, kSignalClicked), editor));
  EXPECT_EQ(editor->Picture().Width(), 40);
  EXPECT_EQ(Exports().size(), 1u);
  Close(editor);

  // In direct mode the title shows only the size.
  auto* direct = new BitmapEditorModule(QVMainFrame::ModuleArea(), frame, "main", "other", false);
  frame->ShowPrimaryWindow(direct, false);
  EXPECT_EQ(direct->View()->CurrentModeId(), kBitmapModeSelect);
  direct->View()->EndModeEdit();
  direct->BuildTitle(title);
  EXPECT_STREQ(title.Text(), "  40x30");
  Answer() = {1006, "third", "main", 0};
  direct->HandleMessage(PegMessage(PegSignalType(kBitmapSave, kSignalClicked), direct));
  direct->BuildTitle(title);
  EXPECT_STREQ(title.Text(), "  40x30");
  Close(direct);
  ResetFrameworkHooks();
  SetExportToExchangeFileHook(nullptr);
}

// ---- through headless scripts ------------------------------------------------------------------

std::string RunScript(const std::vector<std::string>& script) {
  McsInitArena();
  RegisterMainApplication();
  RegisterBitmapEditor();
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  std::FILE* out = std::tmpfile();
  const HeadlessResult result = RunHeadlessScript(script, "", nullptr, out);
  EXPECT_EQ(result.errors, 0);
  EXPECT_FALSE(result.watchdog_fired);
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    if (std::strncmp(buffer, "end ", 4) != 0) text += buffer;
  }
  std::fclose(out);
  shell::ResetApplications();
  return text;
}

TEST(BitmapEditorScript, OpensFromMainsWindowDropDownAndDrawsZoomsAndUndoes) {
  const std::string text = RunScript({"launch MAIN", "signal 2301 232", "dump", "down 100 350", "up 100 350", "dump",
                                      "key 8", "dump", "key 8", "key 43", "dump"});
  // The client size of the lower half of the split screen, without scroll bars.
  const std::string size = "312x209";
  const std::string settings = "colour=2273 width=1 fill=2275 opaque=1 toolbar=0";
  const std::string head = "bitmap mode=2254 zoom=1 " + settings + " client=" + size + "\ntitle <untitled>  " + size +
                           "\npicture " + size;
  EXPECT_EQ(text, head + " black=0\n" + head + " black=1\n" + head + " black=0\n" + "bitmap mode=2254 zoom=2 " +
                      settings + " client=287x184\ntitle <untitled>  " + size + "\npicture " + size + " black=1\n");
}

TEST(BitmapEditorScript, TheMenuAndToolBarCommandsSetTheModeAndTheSettings) {
  // Each command reaches the editor through the focused view, as a menu
  // item's or a tool bar button's signal does.
  const std::string text = RunScript({"launch MAIN", "signal 2301 232", "signal 2256", "signal 2266 2269",
                                      "signal 2271 2272", "signal 2274 2280", "dump", "signal 2251 2257",
                                      "signal 2265 2299", "dump"});
  EXPECT_NE(text.find("bitmap mode=2256 zoom=1 colour=2272 width=3 fill=2280 "), std::string::npos) << text;
  EXPECT_NE(text.find("bitmap mode=2257 zoom=2 colour=2272 width=3 fill=2280 "), std::string::npos) << text;
}

TEST(BitmapEditorScript, TheFloatingToolBarShowsFromTheViewMenuAndPicksTools) {
  // View > Floating Toolbar by pen; the palette at its stored place (0, 0),
  // two cells of 41 x 37 a row under its 34-pixel grip bar: its Line cell
  // (the seventh, from y = 145) picks the Line mode and the focus stays.
  const std::string text = RunScript({"launch MAIN", "signal 2301 232", "down 66 14", "up 66 14", "down 90 40",
                                      "up 90 40", "down 20 160", "up 20 160", "dump"});
  EXPECT_NE(text.find("bitmap mode=2256 zoom=1 colour=2273 width=1 fill=2275 opaque=1 toolbar=1 "),
            std::string::npos)
      << text;
}

TEST(BitmapEditorScript, SelectAllLiftsTheRectangleAndUndoBringsItBack) {
  // A 21 x 21 rectangle from two taps; Select All lifts the whole picture
  // (its area white), code 8 deletes the selection, Undo/Redo restores the
  // picture from before the lift.
  const std::string text = RunScript({"launch MAIN", "signal 2301 232", "signal 2261", "down 40 320", "up 40 320",
                                      "down 60 340", "up 60 340", "signal 2265 2252", "dump", "signal 1030", "dump",
                                      "key 8", "dump", "signal 3846", "dump"});
  const std::string head = "bitmap mode=2252 zoom=1 colour=2273 width=1 fill=2275 opaque=1 toolbar=0 client=312x209\n"
                           "title <untitled>  312x209\npicture 312x209 ";
  EXPECT_EQ(text, head + "black=80\n" + head + "black=0\nselection 0 0 311 208\n" + head + "black=0\n" + head +
                      "black=80\n");
}

TEST(BitmapEditorScript, TypedTextIsPlacedAndACancelledEntryPlacesNothing) {
  const std::string text = RunScript({"launch MAIN", "signal 2301 232", "signal 2260", "down 30 450", "up 30 450",
                                      "key 65", "key 66", "key 13", "signal 2254", "dump", "signal 2260",
                                      "down 100 450", "up 100 450", "key 27", "signal 2254", "dump"});
  const size_t first = text.find("black=");
  ASSERT_NE(first, std::string::npos);
  const int black = std::stoi(text.substr(first + 6));
  EXPECT_GT(black, 5);
  EXPECT_NE(text.find("black=" + std::to_string(black), first + 6), std::string::npos) << text;
}

TEST(BitmapEditorScript, ResizeAndNewTakeTheSizeDialogsAndUndoRestoresTheOldSize) {
  // Resize to 100 wide (OK at (98, 222)); Undo/Redo brings the old size
  // back; a size out of range is refused by the field and Cancel keeps all.
  const std::string text =
      RunScript({"launch MAIN", "signal 2301 232", "down 50 300", "up 50 300", "signal 2292", "key 49", "key 48",
                 "key 48", "down 98 222", "up 98 222", "dump", "signal 3846", "dump", "signal 2292", "key 57", "key 57",
                 "key 57", "key 57", "down 98 222", "up 98 222", "key 13", "down 210 222", "up 210 222", "dump",
                 // New asks first (its OK at the left, (57, 255)), then proposes the
                 // client size, and OK makes a white picture of it.
                 "signal 2287", "down 57 255", "up 57 255", "down 98 222", "up 98 222", "dump"});
  EXPECT_NE(text.find("picture 100x209 black=1\n"), std::string::npos) << text;
  const size_t undone = text.find("picture 312x209 black=1\n");
  ASSERT_NE(undone, std::string::npos) << text;
  EXPECT_NE(text.find("picture 312x209 black=1\n", undone + 1), std::string::npos) << text;
  EXPECT_NE(text.find("picture 312x209 black=0\n"), std::string::npos) << text;
}

}  // namespace
