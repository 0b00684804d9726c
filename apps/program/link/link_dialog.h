// LinkDialogClass: the Communication application's "Select Data" dialog.
// Its listings: the notebook folders of the flash drive (0) and the files of
// one (5), the application data (1), the main-memory folders (2), the items
// of "library" (3) and of one opened folder (4). The user marks what a
// transfer would carry: main-memory marks live in the folder and item flags
// (0x80 marked, 0x40 cursor), the others in the dialog's own lists. Cancel
// clears the main-memory marks; nothing else reads them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/program/link/link_disp_line.h"
#include "apps/program/link/link_entries.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/peg_window.h"
#include "system/folder_table.h"

class PegPrompt;
class PegTextButton;
class PegVScroll;

enum : uint16_t {
  kLinkFirstLineId = 3500,
  kLinkCmdWorksheafList = 3600,
  kLinkCmdApplicationStatus = 3601,
  kLinkCmdDataFolderList = 3602,
  kLinkCmdLibrary = 3603,
  kLinkCmdSelectList = 3610,
  kLinkCmdDeselectList = 3611,
  kLinkCmdSelectAllLists = 3612,
  kLinkCmdDeselectAllLists = 3613,
  kLinkScrollBarId = 3700,
  kLinkOkButtonId = 3710,
  kLinkBackButtonId = 3730,
  kLinkCancelButtonId = 1003,
};

enum : uint8_t {
  kLinkModeNotebooks = 0,
  kLinkModeApplications = 1,
  kLinkModeFolders = 2,
  kLinkModeLibrary = 3,
  kLinkModeFolderItems = 4,
  kLinkModeNotebookFiles = 5,
};

constexpr uint32_t kLinkLineCount = 15;
constexpr uint32_t kLinkMaxNotebookFiles = 1000;

class LinkDialogClass : public QVDialog {
 public:
  LinkDialogClass();
  ~LinkDialogClass() override;
  LinkDialogClass(const LinkDialogClass&) = delete;
  LinkDialogClass& operator=(const LinkDialogClass&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // The notebook folders ("*.SHF") with their files, ordered by name: 1
  // when there are more than 1000 files (after the warning box; the files
  // are not listed), else 0.
  uint32_t BuildNotebookList();
  void BuildApplicationList();
  // 0, or -1 for mode 4 and modes above 5 (listMode unchanged).
  int32_t OpenListing(uint8_t mode, PegScrollInfo* record);
  void SwitchListing(uint8_t mode);
  void FillLines(const PegScrollInfo& record);
  // The first row of the listing holding the cursor, or -1.
  int32_t CurrentIndex();
  // Lists the items of the folder (mode 4): 0 when it was found.
  int32_t OpenFolderListing(const char* folder, PegScrollInfo* record);

  uint8_t ListMode() const { return listMode_; }
  const std::string& Heading() const { return heading_; }
  QVList& NotebookFolders() { return notebookFolders_; }
  QVList& ApplicationData() { return applicationData_; }
  LinkDispLine2Class* Line(uint32_t i) const { return lineControls_[i]; }
  const PegScrollInfo& Record() const { return record_; }
  // "link mode=M heading=TEXT", then "[x] NAME" or "[ ] NAME" per shown row.
  void Dump(std::FILE* out) const;

 private:
  void Build();
  uint32_t RowCount() const;
  // The list of entries the listing shows (modes 0, 1 and 5), else null.
  QVList* ShownEntries();
  // The item record at index of the listed folder (null past its end).
  uint8_t* ItemRecord(uint32_t index) const;
  void FillItemLabel(LinkDispLine2Class* line, const uint8_t* record) const;
  void ReadFolderRecords();
  void MoveCursor(int32_t from, int32_t to);
  void HandleLineSignal(uint32_t row, uint8_t signal);
  void SelectList(bool select);
  void SelectAllLists(bool select);
  void ConfirmTransmit();
  void SetHeading(const std::string& text);
  void ShowBackButton(bool shown);
  void Refill();
  void Redraw();

  std::string openFolderName_;
  int32_t openFolderIndex_ = 0;
  uint8_t listMode_ = kLinkModeFolders;
  QVList notebookFolders_;
  QVList applicationData_;
  PegPrompt* headingPrompt_ = nullptr;
  PegTextButton* backButton_ = nullptr;
  PegTextButton* cancelButton_ = nullptr;
  PegTextButton* okButton_ = nullptr;
  PegVScroll* scrollBar_ = nullptr;
  std::string listedFolder_;  // the main-memory folder whose items are listed
  std::vector<shell::FolderRecord> folderRecords_;
  LinkDispLine2Class* lineControls_[kLinkLineCount] = {};
  uint16_t folderCount_ = 0;
  PegScrollInfo record_;
  std::string heading_;
};

// Constructs the dialog and runs it modally; the button that ended it.
uint16_t RunLinkDialog();
// Registers the dialog's text form with the screen dumps.
void RegisterLinkDialogDump();
