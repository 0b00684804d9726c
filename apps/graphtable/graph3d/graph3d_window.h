// DDDGraphWindow: the 3D Graph application's picture (window kind 207). It
// draws the selected surfaces of the current sheet (or one dropped
// definition) inside the box of the 3D View Window; the pen and the cursor
// keys turn it, the Zoom menu and + and - zoom it, View-x/y/z and View-Init
// jump to preset views, Trace steps over a surface's grid with read-outs,
// z-Cal computes a typed point, a text sketch is placed with the pen, and
// Store Data / Recall Data keep the picture as a picture item. Evaluation,
// drawing, rotation and the trace live in their own sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/graphtable/graph3d/surface_projection.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "framework/qv_module_window.h"

class PegProgressWindow;
class QVResizableLineEdit;
struct PegBitmap;

namespace graphtable {

class OBCDPrompt;

inline constexpr uint8_t kGraph3DWindowKind = 207;

// The trace point of the trace and z-Cal.
struct TracePoint3D {
  OBCD paramT{}, stepU{}, stepV{}, paramS{};
  OBCD pointX{}, pointY{}, pointZ{};
  int32_t screenX = 0, screenY = 0;
  int32_t outside = 1;
  int32_t rowIndex = 0, columnIndex = 0;
};

// The child that holds and shows the 311 x 401 drawing bitmap, with the
// trace cursor drawn over it.
class Picture3DWindow : public PegWindow {
 public:
  explicit Picture3DWindow(const PegRect& rect);
  ~Picture3DWindow() override;
  void Draw() override;
  int32_t HandleMessage(const PegMessage& message) override;
  PegBitmap* Bitmap() const { return bitmap_; }
  // The cursor's centre in bitmap pixels; hidden with show false.
  void SetCursor(bool show, int32_t x, int32_t y);
  bool CursorShown() const { return cursorShown_ != 0; }

 private:
  PegBitmap* bitmap_ = nullptr;
  uint8_t cursorShown_ = 0;
  int32_t cursorX_ = 0, cursorY_ = 0;
};

class DDDGraphWindow : public QVModuleWindow {
 public:
  DDDGraphWindow(const PegRect& rect, QVMainFrame* frame);
  ~DDDGraphWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  void OnActivationLost() override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  // The picture takes the input focus (keys and pen drags turn it), not the
  // input line, unless the user left the focus in the line.
  PegThing* GetFocusTarget() override;

  // ---- the window (graph3d_window.cpp)
  void EndInteraction();
  void ClearDrawing();
  void ShowModeLabel(const char* text);
  void NextDropColour();
  // ReDraw (3014), the refresh 3121 and Cls (3101).
  void RecomputeGraph(uint16_t command);
  void DropDefinition();
  void StoreViewAngles();
  void ShowInputText(const std::string& text);

  // ---- evaluation (graph3d_evaluation.cpp): 0, or 1 after an error box.
  uint32_t EvaluateFunction();
  // The code the last EvaluateFunction showed (0 when it succeeded).
  uint32_t LastEvaluationCode() const { return lastCode_; }
  uint32_t EvaluateSurface();
  // One component (0 z(x, y), 1 x(s, t), 2 y(s, t), 3 z(s, t)) at a
  // parameter pair: 0 or an error code; math errors give undefined.
  uint32_t EvaluateComponent(OBCD* out, const OBCD& first, const OBCD& second, uint32_t component, bool chain);
  // The grid parameter ranges of the current surface (smaller bound first).
  void GridRanges(OBCD* loU, OBCD* hiU, OBCD* loV, OBCD* hiV) const;

  // ---- drawing (graph3d_drawing.cpp)
  void DrawSurfaces();
  void CycleAxesDisplay();
  uint32_t PatchesDrawn() const { return patchesDrawn_; }

  // ---- rotation, zoom and views (graph3d_rotation.cpp)
  void RotateByDrag(const PegMessage& message);
  void RotateByKey(uint16_t key);
  void AutoRotate3D(uint16_t command);
  void Zoom(bool in);
  void PresetView(uint16_t command);

  // ---- trace and z-Cal (graph3d_trace.cpp)
  uint32_t StartTrace();
  uint32_t TraceKey(uint16_t key);
  uint32_t ComputeTracePoint(const OBCD& a, const OBCD& b);
  void ValueEntry(uint16_t key, bool zCal);
  void ShowTraceCoordinates();
  void PlaceTraceCursor();
  void CreateValuePrompts();
  void RemoveValuePrompts();
  void RemoveTraceDisplay();

  // ---- read by the dump and the tests
  uint32_t Mode() const { return mode_; }
  int32_t Theta() const { return theta_; }
  int32_t Phi() const { return phi_; }
  int32_t Scale() const { return scale_; }
  uint32_t FunctionCount() const { return functionCount_; }
  uint32_t CurrentFunction() const { return currentFunction_; }
  uint32_t FunctionKind(uint32_t i) const { return i < functionKinds_.size() ? functionKinds_[i] : 0; }
  uint16_t FillColour(uint32_t i) const { return i < fillColours_.size() ? fillColours_[i] : 0; }
  uint16_t LineColour(uint32_t i) const { return i < lineColours_.size() ? lineColours_[i] : 0; }
  const std::string& DisplayText(uint32_t i) const { return displayTexts_[i < displayTexts_.size() ? i : 0]; }
  std::string InputText() const;
  const TracePoint3D* Trace() const { return traceRecord_; }
  OBCDPrompt* ValuePrompt(int i) const { return valuePrompts_[i]; }
  Picture3DWindow* Picture() const { return picture_; }
  const std::vector<GridPoint3D>& Points() const { return gridPoints_; }
  int32_t XGridCount() const { return xGridCount_; }
  int32_t YGridCount() const { return yGridCount_; }
  uint32_t NextDropColourValue() const { return nextDropColour_; }
  // The function list set directly (the Program language's 3D command and
  // the tests): texts are token strings.
  void SetFunctionList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                       const std::vector<std::string>& third, const std::vector<uint32_t>& kinds,
                       const std::vector<uint16_t>& fill, const std::vector<uint16_t>& line);
  void SetCurrentFunction(uint32_t i) { currentFunction_ = i; }
  void SetAngles(int32_t theta, int32_t phi) { theta_ = theta, phi_ = phi; }
  void SetScale(int32_t scale) { scale_ = scale; }

  static int32_t lastGraphTheta;
  static int32_t lastGraphPhi;

 private:
  void HandleKey(uint16_t key);
  void HandlePointer(const PegMessage& message);
  void TextSketch();
  void StorePicture();
  void RecallPicture();
  void ClearAllGraph();
  void ResizeArrays(uint32_t count);
  void FailedGraph();
  bool CurrentHasDefinition() const;
  void ComputePlotBounds();
  void LayoutChildren();
  void RemoveProgressWindow();

  uint32_t clearOnShow_ = 1;
  uint32_t tallLayout_ = 0;
  OBCDPrompt* valuePrompts_[6] = {};
  QVResizableLineEdit* inputLine_ = nullptr;
  std::vector<std::string> firstTexts_, secondTexts_, thirdTexts_, displayTexts_;
  std::vector<uint32_t> functionKinds_;
  uint32_t functionCount_ = 0;
  uint32_t currentFunction_ = 0;
  PegProgressWindow* progressWindow_ = nullptr;
  int32_t phi_ = 0;
  int32_t theta_ = 0;
  Picture3DWindow* picture_ = nullptr;
  uint32_t acceptsDrop_ = 1;
  uint16_t displayFlags_ = 0;
  TracePoint3D* traceRecord_ = nullptr;
  uint32_t mode_ = 0;
  int16_t lastPointer_[2] = {};
  int32_t scale_ = 32;
  int32_t xGridCount_ = 0, yGridCount_ = 0;
  ViewWindow3DValues viewValues_{};
  std::vector<GridPoint3D> gridPoints_;
  int16_t boxXLow_ = 0, boxXHigh_ = 0, boxYLow_ = 0, boxYHigh_ = 0, boxZLow_ = 0, boxZHigh_ = 0;
  std::string sketchText_;
  uint16_t plotRight_ = 0, plotBottom_ = 0, plotWidth_ = 0, plotHeight_ = 0, plotLeft_ = 0, plotTop_ = 0;
  std::vector<uint16_t> fillColours_, lineColours_;
  uint32_t nextDropColour_ = 0x633F;
  uint32_t patchesDrawn_ = 0;
  uint32_t lastCode_ = 0;
};

// The key starts typing a value: false for 0, 8, 9, 13, 27, 61, 600-616
// and 650-661.
bool IsValueInputKey(uint16_t key);

}  // namespace graphtable
