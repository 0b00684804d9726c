// Folder apps/diffeq/calculus/tangent: the Tangent page. Its module window
// (kind 198) carries the page notebook with the value panel below as the
// client of the Tangent tab and routes commands between the page's toolbar,
// the panel and the graph view; the graph view's kind 1 (the tangent graph)
// draws f, the points D and E, the secant through them and the tangent at
// the active point. The two sides keep in step through the point variables
// and the commands 3328, 3329 and 3330. It calls the application's
// variables, texts, checks, fields, toolbars and graph view.
//
// IADiffCalcTangentWindow: the value panel. The user types the x of D and
// of E; y of D and E, the rise, the run, the slope of the secant and its
// equation are computed by the kernel from texts and shown as texts
// ("Undefined" where f is not defined).
#pragma once

#include <cstdint>
#include <string>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

class IADiffCalcDocument;
class IADiffCalcEditBox;

inline constexpr int kTangentBoxCount = 8;
inline constexpr uint16_t kTangentFirstFieldId = 3320;
// The boxes: D's x and y, E's x and y, rise, run, slope, equation.
enum : int { kBoxDx = 0, kBoxDy, kBoxEx, kBoxEy, kBoxRise, kBoxRun, kBoxSlope, kBoxEquation };
// The leave states.
inline constexpr int16_t kLeaveNone = -1, kLeavePassed = 1, kLeaveClosing = 2;
// The page's commands.
inline constexpr uint16_t kMovePointE = 3303, kFixPointE = 3304;

class IADiffCalcTangentWindow : public IADiffCalcBaseWindow {
 public:
  struct BoxRecord {
    IADiffCalcEditBox* box = nullptr;
    int16_t leftMargin = 0, rightMargin = 0;
    BoxRecord* next = nullptr;
    BoxRecord* up = nullptr;
    BoxRecord* down = nullptr;
    BoxRecord* previous = nullptr;
    BoxRecord* following = nullptr;
  };

  IADiffCalcTangentWindow(const PegRect& rect, IADiffCalcDocument* document, uint16_t style);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  bool CanLeavePage(int16_t& row) override;
  void OnLeaveRefused(int16_t row) override;
  uint16_t ReportLeaveRefusal() override;

  // Boxes 0 to 7 filled from the x texts of D and E and f; nothing when
  // either x box is empty.
  void Recompute();
  // The boxes' values into the point variables and the secant's text: 0 or
  // the calculator error of the first failed store.
  int32_t StoreValues();
  // D and E from their variables (1 and 2 when missing or outside the View
  // Window, then stored).
  void LoadPoints();

  IADiffCalcEditBox* Box(int index) const { return boxes_[index].box; }
  const BoxRecord& Record(int index) const { return boxes_[index]; }
  std::string BoxText(int index) const;
  int16_t CurrentBox() const { return currentBox_; }
  int16_t LeaveState() const { return leaveState_; }
  void SetLeaveState(int16_t state) { leaveState_ = state; }
  uint16_t ErrorCode() const { return errorCode_; }
  const OBCD& ValueD() const { return valueD_; }
  const OBCD& ValueE() const { return valueE_; }
  const std::string& FunctionText() const { return functionText_; }
  bool HasCondition() const { return hasCondition_ != 0; }

 private:
  void BuildBoxes(const PegRect& rect);
  // The boxes placed across the window (Resize, and when it is shown).
  void PlaceBoxes();
  void LinkBoxes();
  void LoadFunction();
  void LoadPoint(int box, const char* variable, const char* fallback, OBCD& value);
  // Step A: boxes 0 and 2 checked and their values stored; failing gets the
  // box whose check failed (-1: none).
  int32_t CheckAndStoreInputs(int16_t* row, int* failing);
  // The commit of a field signal or a focus leave: 0, or 1 when the focus
  // stays on a box that failed.
  int32_t Commit(const PegMessage& message);
  void MoveFocus(const PegMessage& message);
  void FocusBox(const BoxRecord* record);
  void SetBoxText(int index, const char* text);
  void SetBoxNumber(int index, const OBCD& value);
  // Command 3329 to the module window above.
  void AskForRefresh();
  int BoxOfField(const PegThing* thing) const;

  BoxRecord boxes_[kTangentBoxCount];
  int16_t currentBox_ = 0;
  OBCD valueD_{};
  OBCD valueE_{};
  std::string functionText_;
  uint8_t hasCondition_ = 0;
  uint16_t errorCode_ = 0;
  int16_t leaveState_ = kLeaveNone;
};

}  // namespace diffcalc
