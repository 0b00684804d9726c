// The bitmap editor's module window (window kind 232): it owns the picture,
// the options and the view, keeps the tool bar buttons and the floating tool
// bar in step with the view, answers the menu and tool bar commands and
// stores the picture and the options in main memory.
//
// Work-copy mode keeps the picture in the item "BMSave" of folder "system"
// (item type 77) and remembers the folder and item name of the picture last
// opened or saved (shown in the title); direct mode edits one named item.
#pragma once

#include <cstdint>

#include "apps/more/bitmapeditor/bitmap_editor_options.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "framework/clipboard/qv_bitmap.h"
#include "framework/qv_module_window.h"
#include "plot/sliders/qv_float_toolbar.h"
#include "storage/objects/qv_string.h"

class QVDropDownButton;
class QVMultiButton;
class QVReadFile;
class QVWriteFile;

constexpr uint8_t kBitmapEditorKind = 232;
inline constexpr char kBitmapWorkCopyItem[] = "BMSave";
// Pictures are 1 to 1000 pixels in each direction.
constexpr int32_t kBitmapMaxSide = 1000;

// Message ids the editor shows.
enum : uint32_t {
  kBitmapMessageInvalidDimension = 351,
  kBitmapMessageUntitled = 1695,
};

// Command ids of the module beyond the drawing modes and settings.
enum : uint16_t {
  kBitmapToolDropDown = 2251,
  kBitmapModeDropDown = 2265,
  kBitmapStorageDialog = 2286,
  kBitmapNew = 2287,
  kBitmapOpen = 2288,
  kBitmapSave = 2290,
  kBitmapResize = 2292,
  kBitmapInvert = 2293,
  kBitmapFlipVertical = 2294,
  kBitmapFlipHorizontal = 2295,
  kBitmapRotate180 = 2297,
  kBitmapFloatingToolbarItem = 2301,
  kBitmapDrawOpaqueItem = 2303,
  kBitmapCut = 1026,
  kBitmapCopy = 1027,
  kBitmapPaste = 1028,
  kBitmapSelectAll = 1030,
  kBitmapClearAll = 1031,
};

// The bitmap at the new size with its top-left part kept, new areas white;
// false (unchanged) when there is no room.
bool ResizeKeepingContent(QVBitmap& bitmap, int32_t width, int32_t height);

class BitmapEditorModule : public QVModuleWindow {
 public:
  BitmapEditorModule(const PegRect& rect, QVMainFrame* frame, bool workCopy);
  BitmapEditorModule(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item, bool workCopy);
  ~BitmapEditorModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void OnActivate() override;
  void OnActivationLost() override;
  void FillToolbar() override;
  // The tool bar goes with the frame: its buttons are forgotten.
  void DetachFromFrame() override;
  void Refresh() override;
  const PegMenuDescription* GetMenuDescription() override;

  // Writes the picture and the options (nothing once the saved flag is
  // set); the writer's error code, 0 on success.
  int32_t SaveWorkCopy();
  void LoadWorkCopy();
  void SyncToolbar();
  void UpdateTitle();
  void SyncMenuChecks();
  void ShowFloatingToolbar(bool on);
  void SetDrawOpaque(bool on);

  QVBitmap& Picture() { return picture_; }
  BitmapEditorOptions& Options() { return *options_; }
  BitmapEditorWindow* View() const { return view_; }
  const QVString& ItemName() const { return itemName_; }
  const QVString& FolderName() const { return folderName_; }
  bool IsDirect() const { return direct_ != 0; }
  bool IsSaved() const { return saved_ != 0; }
  PQVFloatToolbar& FloatingToolbar() { return floating_; }
  QVDropDownButton* FillDropDown() const { return fillButton_; }
  // The title as UpdateTitle builds it.
  void BuildTitle(QVString& out);

 private:
  void Init();
  // A white picture of the size (each side 1 to 1000), or of the client
  // area when there is none.
  void RecreatePicture(int32_t width, int32_t height);
  void ReadPicture(QVReadFile& reader);
  void WritePicture(QVWriteFile& writer);
  int32_t RunSignal(uint16_t id, uint8_t signal, uint16_t data);

  // The clipboard and the edits of the floating selection
  // (bitmap_editor_edit_commands.cpp).
  void EnsureSelection();
  void Cut();
  void Copy();
  void Paste();
  void EditSelection(uint16_t command);
  // New and Resize (bitmap_editor_size_commands.cpp), Open and Save through
  // the storage dialog (bitmap_editor_file_commands.cpp).
  void NewPicture();
  void ResizePicture();
  void FileDialog(int32_t mode);

  uint16_t active_ = 0;
  BitmapEditorOptions* options_ = nullptr;
  BitmapEditorWindow* view_ = nullptr;
  PQVFloatToolbar floating_;
  QVDropDownButton* modeButton_ = nullptr;
  QVDropDownButton* toolButton_ = nullptr;
  QVDropDownButton* fillButton_ = nullptr;
  QVMultiButton* colourButton_ = nullptr;
  QVMultiButton* widthButton_ = nullptr;
  QVString itemName_;
  QVString folderName_;
  QVBitmap picture_;
  uint8_t direct_ = 0;
  uint8_t saved_ = 0;
};
