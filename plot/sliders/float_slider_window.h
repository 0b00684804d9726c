// The floating slider window of Dynamic Graph and Geometry: up to three
// rows, each driving one variable (its name on a band of the slider's
// colour, minimum, value and maximum, and a slider control). A step of a
// row's slider stores the new value into the variable and into its slider
// record and tells the owner to redraw. The rows are found from the owner's
// functions (slider_discovery.h) and their ranges kept in the slider records
// (slider_records.h), so the same sliders come back when it opens again.
#pragma once

#include "guikit/widgets/menus/menu_description.h"

#include <cstdint>
#include <string>

#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/sliders/slider_records.h"

class PegPrompt;
class QVSliderScroll;

struct SliderSlot {
  std::string name;
  uint16_t colour = 0;
  uint8_t used = 0;
  SliderRecord record;
};

inline constexpr uint32_t kSliderErrorNoCandidate = 153, kSliderErrorRefused = 24;
inline constexpr uint16_t kMsgSliderWindowClosed = 70, kMsgOwnerClosesSliders = 73;
inline constexpr uint16_t kSliderChangedKey = 38;
// The menu's commands (Auto Play of rows 2 and 3: 1053, 1054).
inline constexpr uint16_t kSliderCmdSettings = 1050, kSliderCmdMinimize = 1051, kSliderCmdAutoPlay = 1052;

class PegMenuBar;

class FloatSliderWindow : public QVFloatSliderWindowMain {
 public:
  // Kinds 0 and 1 find their rows in the owner's functions of the sheet;
  // 2 to 5 (Geometry) get the one row of their measurement. On failure the
  // window has no rows and *errorOut the code (when no drawing pass is
  // open); the owner deletes it unshown.
  FloatSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind, int16_t sheet, uint32_t* errorOut,
                    const std::string& measurement);
  ~FloatSliderWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void SetShown(bool shown) override;
  bool IsShown() const override { return shown_ != 0; }
  bool HandleKey(const PegMessage& message) override;
  bool SettingsOpen() const override { return settingsOpen_ != 0; }
  void DumpRows(std::FILE* out) const override;

  bool IsGeometryOwner() const { return ownerKind_ >= 2 && ownerKind_ <= 5; }
  // Playing: set while an owner animates a row (Auto Play of a Geometry or
  // Picture Plot owner); the window then takes only the owner's message 73,
  // which stops it. Keep-open: closing by the owner leaves the window alive.
  bool Playing() const { return animating_ != 0; }
  void SetPlaying(bool playing) { animating_ = playing ? 1 : 0; }
  bool KeepOpen() const { return keepOpen_ != 0; }
  void SetKeepOpen(bool keep) { keepOpen_ = keep ? 1 : 0; }
  int16_t RowCount() const { return count_; }
  int16_t SelectedRow() const { return selectedRow_; }
  uint16_t OwnerKind() const { return ownerKind_; }
  int16_t Sheet() const { return sheet_; }
  const char* Folder() const { return folder_; }
  const SliderSlot& Slot(int i) const { return slots_[i]; }
  QVSliderScroll* SliderOf(int i) const { return i >= 0 && i < 3 ? slider_[i] : nullptr; }
  const PegPrompt* MinPrompt(int i) const { return i >= 0 && i < 3 ? minPrompt_[i] : nullptr; }
  const PegPrompt* ValuePrompt(int i) const { return i >= 0 && i < 3 ? valuePrompt_[i] : nullptr; }
  const PegPrompt* MaxPrompt(int i) const { return i >= 0 && i < 3 ? maxPrompt_[i] : nullptr; }
  bool IsActive() const { return active_ != 0; }
  // Set while the owner runs the slider by itself (Auto Play of a Geometry
  // bar); the owner clears it when its run ends.
  bool Animating() const { return animating_ != 0; }
  void SetAnimating(bool on) { animating_ = on ? 1 : 0; }
  // The setting dialog's OK: the slot takes name, colour and record.
  void StoreSlot(int index, const SliderSlot& slot);
  // Writes the window rectangle and the shown flag into "SLD_INFO".
  void StoreShownFlag(uint8_t flag);
  // Posts the value change to the owner (key 38 to a graph window).
  void NotifyOwner();
  // The rows' texts and controls brought up to their records and variables;
  // the plot engine's slider expression follows (slider_discovery.h).
  void RefreshRows() override;
  // The row (1 to 3) under a pointer position; 0 for none.
  int16_t RowAtPoint(PegPoint point) const;

 private:
  // "SLD_INFO" with the window's rectangle and the flag; the destructor
  // also clears the bytes after the flag.
  void WriteInfo(uint8_t shown, bool clearRest);
  void BuildGraphSliders(uint32_t* error);
  void InitGeometrySliders(const std::string& measurement);
  void AddSlot(const std::string& name, uint16_t colour);
  void CompactSlots();
  void ComputeRect(const PegRect& requested);
  uint32_t BuildRows();
  void OnSliderChange(const PegMessage& message);
  void RunSettings();
  void RunAutoPlay();
  void Minimize();
  void Close();
  void ReplaceSliderControl(int row, const OBCD& value);
  // The menu over the first row's swatch (float_slider_menu.cpp).
  void BuildMenu();
  const char* RecordNameOf(int row, char out[9]) const;

  PegThing* owner_ = nullptr;
  PegRect closeMarkRect_{};
  char folder_[9] = {};
  PegPrompt* namePrompt_[3] = {};
  PegPrompt* minPrompt_[3] = {};
  PegPrompt* valuePrompt_[3] = {};
  PegPrompt* maxPrompt_[3] = {};
  SliderSlot slots_[3];
  int16_t count_ = 0;
  int16_t selectedRow_ = 1;
  uint8_t rowSelectedByPointer_ = 0;
  OBCD currentValue_{};
  uint16_t ownerKind_ = 0;
  int16_t sheet_ = 0;
  uint8_t animating_ = 0;
  uint8_t keepOpen_ = 0;
  uint8_t refreshValue_ = 1;
  uint8_t shown_ = 0;
  QVSliderScroll* slider_[3] = {};
  uint8_t settingsOpen_ = 0;
  uint8_t active_ = 0;
  PegThing* focusBefore_ = nullptr;
  // The menu's tables (the bar keeps pointers into them) and the Auto Play
  // items' labels, the variable names.
  PegMenuDescription barTable_[2] = {};
  PegMenuDescription menuTable_[4] = {};
  PegMenuDescription autoPlayTable_[4] = {};
  char menuLabels_[3][9] = {};
  PegMenuBar* menuBar_ = nullptr;

 public:
  PegMenuBar* MenuBar() const { return menuBar_; }
};

// Picture Plot's graph window (an owner of kind 243) shows the slider
// button of its status bar while the window is minimised and drops it when
// the window comes back; Picture Plot installs the call (none by default).
using PicturePlotSliderButtonFn = void (*)(PegThing* owner, bool show);
void SetPicturePlotSliderButton(PicturePlotSliderButtonFn show);

// The maker the graph window calls for Dynamic Graph.
QVFloatSliderWindowMain* MakeFloatSliderWindow(const PegRect& requested, PegThing* owner, uint16_t ownerKind,
                                               int16_t sheet, uint32_t* errorOut);
