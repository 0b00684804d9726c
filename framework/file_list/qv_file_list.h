// Folder framework/file_list: the file-list widgets of the storage screens
// and of other choice dialogs (the Elemora search, folder choosers): lists of
// lines with check boxes, folder icons, lock marks, names and sizes, folder
// lines that open to show their contents below them, and visitors that walk
// such a tree of lists; and the lines of the Variable Manager's lists
// (val_line_control.h). It calls the GUI kit and the message texts.
//
// QVFileList: a vertical list of QVLineItem lines. A top-level list belongs to
// the dialog that shows it; a sub-list belongs to the folder line whose
// contents it holds and is that line's child while the folder is open. The
// selection is kept by the top list of a tree: selecting any line, at any
// depth, makes it the top list's selected line and tells the line's parent
// with message 142 (sent synchronously). QVFileWindow is the top-level list
// of the storage screen.
#pragma once

#include <cstdint>

#include "guikit/widgets/lists/peg_list.h"

class QVLineItem;

// Object type codes of the file lists and their lines.
enum : uint8_t {
  kTypeFileList = 94,
  kTypeLineItem = 95,
};

// Messages a line sends to its parent (iData = the line's id, source = the
// line), and the left key of a storage line passed on to the dialog.
enum : uint16_t {
  kMsgLineUnchecked = 137,
  kMsgLineChecked = 138,
  kMsgFolderOpened = 139,
  kMsgFolderClosed = 140,
  kMsgLineSelected = 142,
  kMsgStorageLineLeft = 1736,
};

// Values of QVFileList::selectState.
enum : uint32_t {
  kSelectIdle = 0,
  kSelectMoving = 1,
  kSelectRebuilt = 2,  // set by the dialog that rebuilt the list inside a 142
};

class QVFileList : public PegVertList {
 public:
  QVFileList(const PegRect& rect, PegThing* owner, uint16_t id, uint16_t style);
  ~QVFileList() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // The selected line of this list's top list.
  PegThing* GetSelected() override;
  // Lines keep their heights and stack from the scroll range's top.
  void PositionItems() override;

  QVLineItem* SelectedLine();
  // The top list of this list's tree (walking up through folder lines); null
  // when the chain breaks.
  QVFileList* TopList();
  // Makes line the selection, gives it the focus and sends 142 to its parent:
  // 0 for no line, 2 when the dialog rebuilt the list meanwhile, else 1.
  int32_t SetSelection(PegThing* line);
  // The full selection step (the old line redrawn unselected, the new one
  // selected, drawn and scrolled into view): 0, 1 or 2 as SetSelection.
  int32_t SelectItem(PegThing* line);
  int32_t SelectNext();
  int32_t SelectPrevious();
  int32_t SelectLast();
  int32_t SelectOwnerLine();
  void ClearSelection(QVLineItem* line);
  // Takes a line out of the list without restacking the others (a line
  // about to be destroyed); the selection forgets it.
  void TakeOutLine(PegThing* line);
  // Gives a focus held by the line (or by a line of its sub-list) to the
  // line beside it, before the line goes.
  void HandOnFocusOf(PegThing* line);

  // Children stacked anew from the scroll range's top, keeping their heights.
  void RestackItems();
  // Children stacked from the client top at the client width; the list's
  // bottom follows the last child.
  void FitToContent();

  // The first line whose name equals name (same byte length, exact or
  // case-insensitive); recursive searches open sub-lists depth first.
  QVLineItem* FindItem(const char* name, bool recursive, bool no_case);
  // As FindItem, storage lines compared by their file names: mode 1 folder
  // lines only (no descent), mode 2 plain lines and inside matching folders.
  QVLineItem* FindItemByMode(const char* name, bool recursive, bool no_case, int mode);

  PegThing* owner = nullptr;
  uint32_t selectState = kSelectIdle;
};

class QVFileWindow : public QVFileList {
 public:
  QVFileWindow(const PegRect& rect, PegThing* owner, uint16_t id, uint16_t style);
};

// The lines of a list, in order (non-client children skipped).
inline bool IsLineItem(const PegThing* thing) { return thing != nullptr && thing->type_code == kTypeLineItem; }
inline bool IsFileList(const PegThing* thing) { return thing != nullptr && thing->type_code == kTypeFileList; }

// Name comparisons of the lists: byte-wise, or with both sides upper-cased
// (a to z, and two-byte characters with lead byte 0xED and a second byte
// below 0xE0 to lead byte 0xEC).
bool LineNamesEqual(const char* a, const char* b, bool no_case);
// Index of the first occurrence of part in text; -1 when text is empty or
// part does not occur (an empty part matches at 0).
int TextFind(const char* text, const char* part);
