// ElemoraConstantModuleWindow (kind 250): the 39 fundamental physical
// constants on five category pages of a notebook, with a top page that lists
// the categories. The constant whose value field has the focus is current:
// its detail dialog shows it in full and Store puts its value into a
// variable. ElemoraNotebook and ElemoraString pass the keys on to the window
// so that the cursor keys work whatever has the focus.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "framework/qv_module_window.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/resizable_notebook.h"

namespace elemora {

constexpr int kConstantCount = 39;
constexpr int kConstantPages = 6;  // the top page and five categories

struct ConstantRecord {
  const char* symbol;
  const char* value;  // the exponent as 0xEE 0x03, its sign and digits
  uint32_t name_id;   // 3093 + index
  const char* unit;
  uint16_t page;
};
ConstantRecord GetConstant(int index);
// The first and last constant of a category page (1 to 5).
int FirstConstantOfPage(int page);
int LastConstantOfPage(int page);

class ElemoraNotebook : public PegResizableNotebook {
 public:
  using PegResizableNotebook::PegResizableNotebook;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
};

class ElemoraConstantModuleWindow;

class ElemoraString : public PegString {
 public:
  ElemoraString(const PegRect& rect, const char* text, uint16_t id, ElemoraConstantModuleWindow* window);
  int32_t HandleMessage(const PegMessage& message) override;

 private:
  ElemoraConstantModuleWindow* window_;
};

class ElemoraConstantModuleWindow : public QVModuleWindow {
 public:
  ElemoraConstantModuleWindow(QVMainFrame* frame, const PegRect& rect);

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  int Page() const { return notebook_->CurrentPage(); }
  int Current() const { return current_; }
  // The value fields report the focus: index when one takes it, -1 when it leaves.
  void OnValueFocus(int index) { current_ = static_cast<int16_t>(index); }
  void Dump(std::FILE* out) const;

 private:
  void SelectPage(int page, bool focusFirst);
  void MoveCurrent(int step);
  void RunStore();
  void RunDetail();

  ElemoraNotebook* notebook_ = nullptr;
  uint16_t rotating_ = 0;
  PegThing* firstValue_[5] = {};
  int16_t current_ = -1;
};

class ElemoraConstDetailDialog : public QVDialog {
 public:
  explicit ElemoraConstDetailDialog(int index);
  // "constant detail I", then the name, symbol, value and unit lines.
  void Dump(std::FILE* out) const;

 private:
  int index_;
};

}  // namespace elemora
