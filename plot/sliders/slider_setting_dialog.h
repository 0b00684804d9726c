// The slider window's Settings: the "Slider Settings" dialog with one page
// per slider (Parameter, Value, Min, Max, Step; Geometry owners get the
// four pages Angle, SuppAngl, Length and Radius without Parameter and
// Value), which checks the ranges and stores them into the slider records,
// the variables and the window. A page's Parameter button opens the
// variables dialog (slider_variables_dialog.h), which hands the chosen
// variable's record back through "SLD_GRAS".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class FloatSliderWindow;
class PegNotebook;
class PegString;
class PegTextButton;
class PegWindow;

inline constexpr uint16_t kSliderFieldId = 3000, kSliderParameterId = 1045, kSliderDefaultId = 1034;

class SliderSettingDialog : public QVDialog {
 public:
  enum Role { kValue, kMinimum, kMaximum, kStep };

  SliderSettingDialog(FloatSliderWindow* window, uint16_t sliderCount, int16_t ownerKind);
  ~SliderSettingDialog() override;
  int32_t HandleMessage(const PegMessage& message) override;

  // 0, or -1 after the error was shown ("Please enter a value" for an
  // empty field, else the evaluation's error).
  int32_t ReadNumberField(PegString* field, OBCD* out);
  uint8_t CurrentPage() const { return currentPage_; }
  int PageCount() const { return pageCount_; }
  PegString* Field(int page, Role role) const { return fields_[page][role]; }
  PegTextButton* ParameterButton(int page) const { return parameter_[page]; }
  FloatSliderWindow* SliderWindow() const { return window_; }
  bool IsGeometry() const { return ownerKind_ >= 2; }
  void SelectPage(uint8_t page);
  void Dump(std::FILE* out) const;

 private:
  void BuildPage(int page);
  // The dialog's result: non-zero once it closed.
  int32_t RunOk();
  void RunDefault();
  void RunParameter();
  void TakeFieldOnExe(const PegThing* field);
  bool IsAnglePage(int page) const { return IsGeometry() && page < 2; }
  void RecordName(int page, char out[9]) const;
  void ShowNumber(PegString* field, const OBCD& x);
  void FocusField(int page, Role role);
  // The focus into a field of a page, the page scrolled to show it.
  void ShowField(int page, int role);
  // The pair (page, role) of a field of this dialog; false for another one.
  bool FindField(const PegThing* thing, int* page, Role* role) const;

  FloatSliderWindow* window_;
  PegNotebook* notebook_ = nullptr;
  uint8_t currentPage_ = 0;
  int pageCount_ = 0;
  PegWindow* page_[4] = {};
  PegTextButton* parameter_[4] = {};
  PegString* fields_[4][4] = {};
  uint16_t sliderCount_;
  int16_t ownerKind_;
  OBCD accepted_[4] = {};
};

// A button of the slider dialogs: 98 x 35 pixels at x, 40 pixels above the
// client's bottom, not taking the focus.
void AddSliderDialogButton(PegThing* dialog, uint16_t id, const char* text, int x);
// Runs the setting dialog modally over the window; its result.
uint32_t RunSliderSettingDialog(FloatSliderWindow* window);
// The dialog's text form for headless checks; false for another dialog.
bool DumpSliderSettingDialog(PegThing* dialog, std::FILE* out);
