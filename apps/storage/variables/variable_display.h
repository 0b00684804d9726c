// The variable display window VariableDispMain: the variables of one
// main-memory folder (name, type label and size) under a type filter, with
// check boxes, current and lock marks kept in main memory, the commands of
// its menus (Lock, Unlock, Move, Copy, Rename, Delete, Select and Deselect
// All, the "library" view, the type filter), viewing a value, INPUT of the
// variable's name and, in the export form, Export into a flash-drive folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"

class PegPrompt;
class PegTextButton;
class PegVScroll;
class ValLineControl;

constexpr uint16_t kVariableDisplayCloseManager = 2504;

enum : uint16_t {
  kVarDispInput = 2504,
  kVarDispScrollBarId = 2501,
  kVarDispTypeComboId = 2503,
  kVarDispUnlock = 2710,
  kVarDispLock = 2711,
  kVarDispMove = 2712,
  kVarDispCopy = 2713,
  kVarDispRename = 2714,
  kVarDispDelete = 2715,
  kVarDispLibrary = 2716,
  kVarDispFilter = 2717,
  kVarDispDeselectAll = 2718,
  kVarDispSelectAll = 2719,
};

// One listed variable: its name, type label, size text (the data size plus
// 20) and main-memory flag byte (bit 7 selected, 6 current, 0 locked).
struct VariableRecord {
  char name[9];
  char type[5];
  char size[7];
  uint8_t flags;
};
static_assert(sizeof(VariableRecord) == 22);

// The type label of an item ("OTHR" for a type without one).
const char* TypeLabelOf(uint8_t type, const uint8_t* data, uint32_t size);
// Whether the filter item (1 "ALL" ... 13 "MEM") admits the item.
bool FilterAdmits(uint8_t filter, uint8_t type, const uint8_t* data, uint32_t size);
// The filter item's label ("" for none).
const char* FilterLabel(uint8_t filter);

class VariableDispMain : public QVDialog {
 public:
  VariableDispMain(const char* folder, uint32_t exportMode, int32_t titleId);
  ~VariableDispMain() override;

  int32_t HandleMessage(const PegMessage& message) override;

  // Fills the records with the folder's variables that pass the filter
  // (pictures never): the count.
  uint32_t ListVariables(const char* folder, uint8_t filter);
  void RefreshVariableLines();
  void SelectAllVariables(bool on);

  // The commands; each answers 1002 when the list is to be refreshed.
  uint32_t Input();
  uint32_t LockVariables(bool lock);
  uint32_t MoveOrCopy(bool copy);
  uint32_t Rename();
  uint32_t Delete();
  uint32_t ChooseFilter();
  void View(const VariableRecord& record);
  // The export of the selected variables (or the current one) into the
  // flash-drive folder target: 0, 143, 24, 452 or 1.
  int32_t ExportVariables(const std::string& target, bool& exported);

  const std::string& Folder() const { return folder_; }
  uint8_t Filter() const { return filter_; }
  void SetFilter(uint8_t filter) { filter_ = filter; }
  const std::vector<VariableRecord>& Records() const { return records_; }
  const std::vector<ValLineControl*>& Lines() const { return lines_; }
  void Dump(std::FILE* out);

 private:
  void Build();
  const VariableRecord* RecordOf(uint16_t lineId) const;
  // The selected variables of the folder that pass the filter, else the
  // current one.
  std::vector<std::string> Targets() const;
  std::string CurrentName() const;
  void AfterCommand(uint32_t result);

  std::string folder_;
  uint32_t exportMode_;
  uint8_t filter_ = 1;
  uint16_t lineCount_ = 14;
  uint16_t first_ = 0;
  uint8_t moving_ = 0;
  std::vector<VariableRecord> records_;
  std::vector<ValLineControl*> lines_;
  PegPrompt* folderPrompt_ = nullptr;
  PegPrompt* countPrompt_ = nullptr;
  PegVScroll* scrollBar_ = nullptr;
  PegTextButton* closeButton_ = nullptr;
};

// Runs the window modally on the folder: its answer (2504 when the Variable
// Manager is to close after it).
uint16_t RunVariableDisplay(const char* folder, uint32_t exportMode, int32_t titleId);
