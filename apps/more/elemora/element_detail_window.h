// ElemoraDetailModuleWindow (kind 249): one element in full (picture,
// symbol, number, name, class, family, description, electron configuration
// and weight). It steps through the elements by itself and keeps the table
// window beside it on the same element; it opens the table beside itself and
// the store dialog for the element's weight.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/qv_module_window.h"
#include "guikit/screen/peg_bitmap.h"

class PegBitmapButton;
class PegString;
class PegTextBox;

namespace elemora {

class ElemoraDetailModuleWindow : public QVModuleWindow {
 public:
  ElemoraDetailModuleWindow(QVMainFrame* frame, int z, const PegRect& rect);
  ~ElemoraDetailModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  // Fills the children from the current element (wrapped first) and moves a
  // table window beside this one to it.
  void ShowElement();
  void SetElement(int z) { current_ = static_cast<uint16_t>(z); }
  int Current() const { return current_; }
  const std::string& RawWeight() const { return raw_weight_; }
  // The pixels shown, native RGB565 (null before the first element).
  const uint16_t* Pixels() const { return pixels_.get(); }
  void Dump(std::FILE* out) const;

 private:
  void OpenTable();
  void Step(int z);

  PegBitmapButton* picture_ = nullptr;
  PegString* lines_[5] = {};
  PegTextBox* description_ = nullptr;
  PegString* configuration_ = nullptr;
  PegString* weight_ = nullptr;
  std::string raw_weight_;
  uint16_t rotating_ = 0;
  PegBitmap record_{};
  std::unique_ptr<uint16_t[]> pixels_;
  uint16_t current_ = 1;
};

}  // namespace elemora
