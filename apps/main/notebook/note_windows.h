// The note windows of the notebook: Notes2DModuleWindow (window kind 237)
// opens on a notes strip's item, HelpTextModuleWindow (240) on the help text
// behind a strip's note button. Both edit one 2D math text in a scrolling
// editor (Scrollable2DWindow) and keep it as a stored math object (item
// type 6): loaded when built, saved when asked to store (message 45), when
// the notebook saves and when closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/qv_module_window.h"
#include "guikit/core/peg_window.h"

class MathWindowQV;
class QVMultiButton;

constexpr uint8_t kNoteWindowKind = 237;
constexpr uint8_t kHelpTextWindowKind = 240;
constexpr uint8_t kScrollable2DKind = 82;

// A math editor filling the client area, with scroll bars when its content
// is wider or taller than the client area.
class Scrollable2DWindow : public PegWindow {
 public:
  explicit Scrollable2DWindow(const PegRect& rect);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // Lays the editor out and lets the scroll bars follow the content.
  void UpdateScroll();
  MathWindowQV* Editor() const { return editor_; }

 private:
  MathWindowQV* editor_ = nullptr;
};

class Notes2DModuleWindow : public QVModuleWindow {
 public:
  Notes2DModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item);
  ~Notes2DModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;
  // The font button follows the editor: waiting without content, else
  // showing the editor's font.
  void UpdateFontButton();

  void Load();
  // An older note (item type 71) becomes one line of text and is stored
  // anew; true when it did.
  bool ConvertTextItem();
  void Save();
  // A locked notebook's help is shown without editing.
  void SetEditable(bool editable);

  MathWindowQV* GetEditor() const;
  Scrollable2DWindow* Scroller() const { return editor_; }
  const std::string& ItemName() const { return itemName_; }
  const std::string& FolderName() const { return folderName_; }
  bool IsDirty() const { return dirty_ != 0; }

 private:
  Scrollable2DWindow* editor_ = nullptr;
  QVMultiButton* fontButton_ = nullptr;
  std::string itemName_;
  std::string folderName_;
  uint8_t dirty_ = 0;
  uint8_t pasting_ = 0;
};

class HelpTextModuleWindow : public Notes2DModuleWindow {
 public:
  HelpTextModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item);
};

// Registers the note window as the notes strips' window (codes 237) and
// both kinds' dumps.
void RegisterNoteWindows();
// "note NAME", then "| LINE" for each line of the editor; false when the
// active window is no note window.
bool DumpNoteWindow(std::FILE* out);
