// GraphPlotEngine: what a graph window draws. It holds the View Window in
// plotting form (logarithmic axes as common logarithms, dots recomputed), the
// plot area, the table of drawn graphs, the current point of an interactive
// function and the drawing state; it converts between world values and the
// pixels of the graph layers. The graph window makes it in its constructor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/plot_graph_record.h"
#include "plot/graphwindow/view_window_record.h"

class GraphWindow;
struct GraphPointState;

// Outside codes of the world-to-pixel conversions (combined as bits).
enum : uint32_t {
  kOutsideNone = 0,
  kOutsideAbove = 256,
  kOutsideBelow = 512,
  kOutsideRight = 1024,
  kOutsideLeft = 2048,
  kOutsideYNotFinite = 4096,
  kOutsideXNotFinite = 8192,
};

// Axis flags.
enum : uint16_t {
  kAxisConnect = 0x1,
  kAxisDerivative = 0x2,
  kAxisCoordinates = 0x4,
  kAxisNames = 0x8,
  kAxisFormula = 0x10,
  kAxisByte21 = 0x20,
  kAxisShown = 0x40,
  kAxisGrid = 0x80,
  kAxisLeadingCursor = 0x200,
  kAxisXLog = 0x400,
  kAxisYLog = 0x800,
};

constexpr int kMaxDrawnGraphs = 32;
constexpr int kGraphsPerSheet = 20;

struct PlotArea {
  int16_t right = 0, bottom = 0, width = 0, height = 0, left = 0, top = 0;
};

class GraphPlotEngine {
 public:
  explicit GraphPlotEngine(GraphWindow* window);
  ~GraphPlotEngine();
  GraphPlotEngine(const GraphPlotEngine&) = delete;
  GraphPlotEngine& operator=(const GraphPlotEngine&) = delete;

  // ---- plot area and conversions ----
  void SetPlotArea(bool fullHeight);
  void PixelToWorldX(OBCD* out, uint16_t column) const;
  void PixelToWorldY(OBCD* out, uint16_t row) const;
  uint32_t WorldToPixelX(int32_t* column, const OBCD& x) const;
  uint32_t WorldToPixelY(int32_t* row, const OBCD& y) const;
  uint32_t WorldToPixelYForRecord(int32_t* row, const OBCD& y, const ViewWindowRecord& record) const;
  uint32_t WorldToPixelXWithMargin(int32_t* column, const OBCD& x) const;
  uint32_t WorldToPixelYWithMargin(int32_t* row, const OBCD& y) const;
  bool IsYRangeWithinOneDecade() const;
  int32_t StepIndexOfT(const OBCD& t) const;
  uint32_t IsValueOutsideView(const OBCD& value) const;
  uint32_t ClampToTRange(OBCD* value, OBCD* min, OBCD* max) const;

  // ---- the View Window ----
  // Reads, checks and converts the stored View Window for plotting; 0 with
  // out written, or the first failing code with out left as it was.
  uint32_t LoadViewWindow(ViewWindowRecord& out, bool fullHeight);
  // Stores a record held in plotting form (back to the half-height form and
  // out of logarithms); 0.
  uint32_t StoreViewWindow(ViewWindowRecord& record);
  // The Initial preset and the t-theta preset stored through StoreViewWindow.
  void InitialiseViewWindow();

  // ---- the graph table ----
  void ClearDrawnGraphs();
  void RemoveLastDrawnGraph();
  void BuildGraphTable();
  // Appends while fewer than 32 records exist (a further one is dropped).
  void AddDrawnGraph(std::unique_ptr<PlotGraphRecord> record);
  void InitTextGraphRecord(PlotGraphRecord& record, bool marks, uint32_t flags, const std::string& text,
                           int32_t number, int32_t style, uint16_t colour, bool option);
  void InitParametricTextRecord(PlotGraphRecord& record, bool marks, uint32_t flags, const std::string& xText,
                                const std::string& yText, int32_t number, int32_t style, uint16_t colour,
                                bool option);
  void InitSequenceRecord(PlotGraphRecord& record, const std::string& text, int32_t number, uint16_t typeId,
                          uint8_t kind, bool connected, bool web, uint16_t colour);
  int32_t GraphCount() const { return graphCount_; }
  const PlotGraphRecord* Graph(int32_t index) const;

  // ---- state ----
  ViewWindowRecord& ViewWindow() { return viewWindow_; }
  const ViewWindowRecord& ViewWindow() const { return viewWindow_; }
  const PlotArea& Area() const { return area_; }
  uint16_t AxisFlags() const { return axisFlags_; }
  void SetAxisFlags(uint16_t flags) { axisFlags_ = flags; }
  GraphWindow* Window() const { return window_; }
  GraphPointState* Point() const { return point_.get(); }
  void SetPoint(std::unique_ptr<GraphPointState> point);
  uint16_t CurveColour() const { return curveColour_; }

 private:
  bool WindowFullHeight() const;
  uint32_t XToPixel(int32_t* column, const OBCD& x, int32_t margin) const;
  uint32_t YToPixel(int32_t* row, const OBCD& y, const OBCD& ymin, const OBCD& ydot, int32_t margin) const;

  ViewWindowRecord viewWindow_{};
  uint16_t axisFlags_ = 0;
  GraphWindow* window_ = nullptr;
  std::unique_ptr<GraphPointState> point_;
  int32_t graphCount_ = 0;
  std::array<std::unique_ptr<PlotGraphRecord>, kMaxDrawnGraphs> graphs_;
  uint16_t angleUnit_ = 0;
  uint32_t drawTarget_ = 0;
  PlotArea area_;
  uint16_t drawingFlags_ = 0;
  uint32_t inequalityCounter_ = 0;
  std::vector<uint8_t> boxPlotBuffer_;  // five {column, row, state} entries and their work space
  uint8_t labelFlags_[2] = {};
  std::vector<uint8_t> resultMarks_;    // the result-mark area
  int32_t resultMarkCount_ = 0;
  std::string formula_[2];              // the two formula lines
  uint16_t curveColour_ = 0x633F;
  uint32_t axisNamesAllowed_ = 1;
  uint8_t blinkDrawing_ = 0, twoLineFormula_ = 0, formulaEnabled_ = 1;
  OBCD areaValue_{};
  OBCD defaultValue_{}, zeros_[3]{};
  int16_t marks_[2] = {-1, -1};
  uint32_t leadingCursor_[2] = {};
  OBCD undefined_{};
  std::string sliderExpression_;
  std::string scratch_;
};

// The graph applications' data reset: the Initial preset and the t-theta
// preset of the angle unit stored, both logarithmic axes off.
void ResetViewWindowToInitial();
// Each double printed with six decimals and read back as a number.
void DoublesToNumbers(OBCD* a, OBCD* b, double x, double y);
uint16_t BuildAxisFlagsWord();
bool IsSameOutsideCode(uint32_t a, uint32_t b);
// The y values of a record between the half-height and full-height plot
// areas (logY: the record holds the real bounds of a logarithmic axis).
void ConvertYRangeBetweenLayouts(ViewWindowRecord& record, bool logY, bool fullToHalf, bool recomputeDot);
// The conversion the plotting code asks for: (1, 0, 1) half to full after
// loading, (0, 1, 1) full to half before storing; the record is in plotting
// form.
void AdjustViewWindowForLayout(ViewWindowRecord& record, bool toFull, bool toHalf, bool recomputeDot);
// x = cos(theta) × r, y = sin(theta) × r in the angle unit of setup byte 2.
void PolarToRectangular(OBCD* x, OBCD* y, const OBCD& r, const OBCD& theta);
// Tests on the stored View Window: xmin and xmax in one decade; few enough
// scale marks (at most 25 by 13, 42 by 6 in landscape).
bool IsXRangeWithinOneDecade();
bool AreScaleMarksSparse();
