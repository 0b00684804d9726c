// QVLineItem: one line of a file list: a check box, a folder icon or lock
// mark, the name and, for plain lines, a size column. A folder line owns a
// sub-list (a QVFileList) with its contents, shown indented below its row
// while the folder is open and detached (still owned) while it is closed.
// Pointer presses and keys check, select, open and close lines; the owning
// dialog hears of it through messages 137 to 142 (see qv_file_list.h).
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_text_thing.h"

class QVFileList;

// Style bits of a line.
enum : uint16_t {
  kLineSelected = 0x0004,
  kLineChecked = 0x0400,
  kLineExpanded = 0x1000,
  kLineCopiesName = 0x2000,
};

// Display flags of a line.
enum : uint8_t {
  kLineShowsFileName = 0x01,  // the file name instead of the name, no size column
  kLineNoCheckBox = 0x02,
  kLineNoIcon = 0x10,
};

// pointerState bits.
enum : uint32_t {
  kPressOnCheckBox = 0x1,
  kPressOnIcon = 0x2,
  kPressActive = 0x4,
  kLineLocked = 0x8,
};

class QVLineItem : public PegWindow, public PegTextThing {
 public:
  QVLineItem(const char* name, uint16_t id, uint16_t style);
  QVLineItem(const char* name, uint16_t id, uint32_t size, uint16_t style, uint8_t display_flags);
  QVLineItem(const char* name, uint16_t id, uint32_t size, uint16_t style, const char* file_name, uint32_t root,
             uint32_t ignored, uint8_t display_flags);
  ~QVLineItem() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  virtual bool IsChecked() { return (style & kLineChecked) != 0; }
  virtual int16_t ChildCheckState();
  virtual bool IsSelected() { return (style & kLineSelected) != 0; }
  virtual bool IsExpanded() { return (style & kLineExpanded) != 0; }
  virtual bool IsFolder() { return subList != nullptr; }
  virtual void SetChecked(bool on);
  virtual int32_t SetSelected(bool on);
  virtual int32_t SetExpanded(bool open);
  virtual void AttachSubList(QVFileList* list);

  bool IsSubListEmpty() const;
  void SetLevel(uint8_t value) { level = value; }
  int32_t IsLocked() const { return (pointerState & kLineLocked) != 0 ? -1 : 0; }
  void SetLocked(bool on);
  void FormatSize();
  // The first characters of text (at most 7 bytes) as the size column, no unit.
  void SetSizeText(const char* text);
  void ToggleFileNameView();
  // The line's own row (without an open folder's contents).
  PegRect LineRect() const;
  int16_t TextLeft() const;
  QVFileList* OwningTopList();
  QVLineItem* OwnerLine();
  // The name of the folder line holding this line ("" for a folder line and
  // at the top level).
  const char* OwnerFolderName();
  int32_t SelectInTopList();
  void ToggleCheck();
  void ToggleExpand();
  void SetExpandedAndRedraw(bool open);
  void CheckTree(bool on);
  void DrawLine();
  // The check box the line shows: 0 unchecked, 1 checked, 2 partly (a main-
  // memory folder whose contents are partly checked).
  int32_t CheckMarkShown();

  // The displayed name ("" without one).
  const char* Name() const { return DataGet() != nullptr ? DataGet() : ""; }
  // The file name when it is not empty, else the name.
  const char* OperationName() const { return fileName[0] != 0 ? fileName : Name(); }
  bool IsStorageLine() const { return root != 0; }

  uint32_t pointerState = kLineLocked;
  uint8_t level = 0;
  QVFileList* subList = nullptr;
  uint32_t size = 0;
  uint32_t root = 0;
  uint8_t displayFlags = 0;
  char sizeText[8] = {};
  char unitText[6] = {};
  char fileName[257] = {};
  uint32_t activatedByPointer = 0;

 private:
  void Init(const char* name, uint16_t id, uint16_t style);
  int32_t PointerDown(const PegMessage& message);
  int32_t Key(uint16_t key);
  void SendToParent(uint16_t type);
  // The line, and its open sub-list, fitted to the width of the list that
  // holds it (as a ResizeLineVisitor pass fits them).
  void FitToList();
  void SendCheckState() { SendToParent(IsChecked() ? kMsgLineCheckedValue : kMsgLineUncheckedValue); }
  int16_t TextRowHeight() const { return text_height_; }
  static constexpr uint16_t kMsgLineUncheckedValue = 137;
  static constexpr uint16_t kMsgLineCheckedValue = 138;
  int16_t text_height_ = 0;
};
