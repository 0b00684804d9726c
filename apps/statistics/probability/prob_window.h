// ProbabilityWindow: the Probability application's module window (window
// 231, kind 231). Each experiment set up in the ProbabilityInputPopup and
// simulated appends a block of entries: the description (and, for a
// container, its contents table and the trials), then the result in the
// current display mode; the other view of the result is kept hidden, and
// Display swaps the focused result between the frequency table and the
// sample. The window keeps the last 30 experiments, deletes single ones,
// and stores all of them in a main-memory item of its own signature
// ("Probability"/"Prob"), loaded at once when the window has one and
// written back when it closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/statistics/probability/prob_entry.h"
#include "framework/qv_module_window.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/objects/qv_string.h"

class QVReadFile;
class QVWriteFile;
class ProbabilityInputPopup;

constexpr uint8_t kProbabilityWindowKind = 231;
constexpr uint8_t kProbabilityItemType = 78;
constexpr uint8_t kProbabilityFormat = 3;
constexpr size_t kProbMaxBlocks = 30;

enum : uint16_t {
  kProbCmdCopy = 1027,
  kProbCmdDelete = 1029,
  kProbCmdStorage = 1038,
  kProbCmdNew = 1039,
  kProbCmdOpen = 1040,
  kProbCmdSave = 1041,
  kProbCmdClearAll = 1914,
  kProbCmdDistribution = 2250,
  kProbCmdSampleData = 2251,
  kProbCmdAdd = 3116,
};

// The status bar: one text field (id 1, 280 wide) with the title.
class ProbabilityStatusBar : public PegStatusBar {
 public:
  ProbabilityStatusBar();
};

// The storage dialog's validator: only items that start with the
// Probability signature.
class ProbabilityItemValidator : public FileValidater {
 public:
  int AcceptItem(const char* folder, const char* item) override;
};

class ProbabilityWindow : public QVModuleWindow {
 public:
  // With a folder name the window loads the item at once; Loaded() tells
  // whether that worked (else the caller starts the first experiment).
  ProbabilityWindow(const PegRect& rect, QVMainFrame* frame, const std::string& folder, const std::string& item);
  ~ProbabilityWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  bool Loaded() const { return loaded_; }
  // The set-up dialog, the run and the new block (until OK gives a run
  // without an error, or Cancel). The dialog starts from 1 Die, or with
  // fromLast from the kind, trials, faces and balls of the experiment
  // last made in the window (ADD, beside the experiment it shows).
  void AddExperiment(bool fromLast = false);
  void DeleteExperiment();
  void ClearAll();
  // The shown result and the other view of an experiment in the current
  // display mode, run with the window's ball counts; 0 or the error code.
  uint32_t RunExperiment(const std::string& trials, const std::string& faces, uint8_t kind, LMORef* shown,
                         LMORef* other);

  MathWindowQV* AddTextEntry(const QVString& text);
  MathWindowQV* AddMathEntry(const LMORef& object, bool attach, uint8_t flag);
  void LayoutEntries();
  void TrimHistory();
  void ApplyDisplayMode();

  // 0, 370 (no such item) or 366 (not a Probability item).
  int32_t LoadFromItem(const std::string& folder, const std::string& name);
  // 1 when the item was written; nothing is written without a name.
  int32_t SaveToItem(const std::string& folder, const std::string& name);
  void RunStorageDialog(uint32_t mode);
  bool WriteBody(QVWriteFile& file);
  // 0, or 366 for a body that is not a Probability body (the window keeps
  // its entries then).
  uint32_t ReadBody(QVReadFile& file);
  // True when the last body read stopped at an object it could not read
  // (that entry shows the kernel's text for a damaged object).
  bool ReadStoppedAtDamage() const { return damaged_; }
  // True when the document read holds an entry the window cannot show as
  // stored (damaged, or too long for its entry): it is kept as stored, and
  // nothing is saved over it or from it.
  bool KeptAsStored() const { return keptAsStored_; }
  // Says so in a box.
  void TellKeptAsStored() const;

  // Entry operations.
  ProbabilityEntry* FocusedEntry() const;
  ProbabilityEntry* PreviousEntry(ProbabilityEntry* entry) const;
  ProbabilityEntry* NextEntry(ProbabilityEntry* entry) const;
  ProbabilityEntry* LastEntry() const;
  void FocusEntry(ProbabilityEntry* entry);
  // The focused result and its other view (false when no result has the
  // focus).
  bool FocusedResultPair(ProbabilityEntry** entry, ProbabilityEntry** partner) const;
  PegRect ContentsBounds() const;

  const std::vector<ProbabilityEntry*>& Entries() const { return entries_; }
  bool IsAttached(const ProbabilityEntry* entry) const { return entry->parent == this; }
  uint32_t Count() const { return count_; }
  uint8_t DisplayMode() const { return displayMode_; }
  const std::string& Title() const { return title_; }
  const std::string& StorageFolder() const { return folder_; }
  const std::string& StorageItem() const { return item_; }

 private:
  // The number of entries of the block starting at index (3 or 5).
  size_t BlockLength(size_t index) const;
  void RemoveEntries(size_t first, size_t count);
  void DestroyEntries();
  void RefreshTitle();
  void MoveFocus(uint16_t key);
  void FocusFrameWindow();
  ProbabilityEntry* NewEntry(uint8_t kind, const LMORef& object, int16_t gap);
  // The body's entries as read, before they replace the window's.
  struct ReadEntry {
    uint8_t kind;
    uint8_t flag;
    LMORef object;
  };
  uint32_t ParseBody(QVReadFile& file, std::vector<ReadEntry>* read, bool* damaged) const;

  std::vector<ProbabilityEntry*> entries_;
  std::string title_;
  ProbabilityStatusBar* bar_ = nullptr;
  std::string folder_;
  std::string item_;
  std::string trials_ = "1";
  std::string faces_ = "6";
  uint8_t kind_ = 0;
  uint32_t count_ = 0;
  uint32_t balls_[6] = {1, 0, 0, 0, 0, 0};
  uint8_t storage_ = 0;
  uint8_t displayMode_ = 1;
  bool loaded_ = false;
  bool damaged_ = false;
  // An entry refused its object since the last body read began.
  bool refused_ = false;
  bool keptAsStored_ = false;
  // The box of TellKeptAsStored is owed once the window runs.
  bool tellKept_ = false;
};

// The title a text entry gives the window: its text up to the first line
// break.
std::string ProbabilityTitleOf(const std::string& text);
