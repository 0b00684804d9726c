// The graph window under test: a frame with the window opened in its lower
// half and shown, the graph functions kept in a map that the hook table's
// lookup reads, and the layers' pixels.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "system/busy_state.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace graphtest {

// Both texts are held as tokens, not as typed. The second stays empty unless the function is
// parametric.
struct StoredFunction {
  std::string tokens, second;
  GraphFunctionInfo info;
};
// Inline, so every source file that includes this header shares one map. It outlives a single test
// and is therefore cleared in both SetUp and TearDown.
inline std::map<int32_t, StoredFunction> g_functions;

// Serves as the lookup hook, which has no fixture to read from, hence the global map. Each output
// may be null when the caller does not want it, and an unknown number returns false with the
// outputs untouched.
inline bool FindStored(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  auto it = g_functions.find(number);
  if (it == g_functions.end()) return false;
  if (text != nullptr) *text = it->second.tokens;
  if (second != nullptr) *second = it->second.second;
  if (info != nullptr) *info = it->second.info;
  return true;
}

class GraphRedrawTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    // A failure here ends SetUp with run, frame and window still null; the test body is skipped,
    // but TearDown still runs.
    ASSERT_TRUE(shell::StartAlgebraKernel());
    g_functions.clear();
    GraphAppServices services;
    services.findGraphFunctionByNumber = FindStored;
    // Must be in place before the window is shown below, because the first show already draws.
    SetGraphAppServices(services);
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    window = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
    frame->ShowPrimaryWindow(window, true);
    PegMessage show(kMsgShow, window);
    window->HandleMessage(show);
  }
  void TearDown() override {
    // The window goes while the functions and the base fixture still exist. frame and window are
    // plain pointers that must not be used after this.
    run.reset();
    g_functions.clear();
    GraphFixture::TearDown();
  }
  static std::string Tokens(const char* text) {
    std::vector<uint8_t> tokens(4096, 0);
    uint32_t length = 0, position = 0;
    EXPECT_EQ(TokeniseText(text, tokens.data(), &length, &position), 0) << text;
    // The string ends at the first zero byte of the zero-filled buffer, so the reported length is
    // not needed.
    return std::string(reinterpret_cast<const char*>(tokens.data()));
  }
  // Only fills the map: nothing is drawn until a draw command, and a number used again replaces
  // the earlier function.
  static void Store(int32_t number, const char* text, uint16_t colour, bool selected, uint16_t type = 3123,
                    const char* second = nullptr, uint8_t style = 0) {
    StoredFunction f;
    f.tokens = Tokens(text);
    if (second != nullptr) f.second = Tokens(second);
    f.info.typeCode = type;
    f.info.selected = selected ? 1 : 0;
    f.info.colour = colour;
    f.info.lineStyle = style;
    g_functions[number] = f;
  }
  // Radian, with the t-theta variables already in radians.
  static void Radian() {
    shell::SetSetupFlag(2, 1);
    // Comes after the flag, since the conversion has to find the new angle unit already set.
    CasConvertAngleRangeVariables();
  }
  // The message is handled directly and not queued, so the draw code and the pixels can be read as
  // soon as this returns.
  void Command(uint16_t command) {
    PegMessage m(kMsgCommand, window);
    m.iData = command;
    window->HandleMessage(m);
  }
  // The functions stored as y1, y2, … selected in blue and drawn (3097).
  void DrawSheet(std::initializer_list<const char*> texts) {
    int32_t n = 1;
    for (const char* text : texts) Store(n++, text, kGraphBlue, true);
    Command(kCmdDrawSheet);
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(window->LastDrawCode(), 0u);
  }
  void Click(uint16_t command) {
    // The message type itself combines the control's id with the signal, so a click differs from
    // the plain command message above.
    PegMessage m(PegSignalType(command, kSignalClicked), window, window);
    m.iData = command;
    window->HandleMessage(m);
  }
  void Key(uint16_t key) {
    PegMessage m(kMsgKey, window);
    m.iData = key;
    window->HandleMessage(m);
  }
  GraphPlotEngine& Engine() { return *window->Engine(); }
  // Valid only while the engine has a point state, for instance during a trace.
  const GraphPointState& Point() { return *Engine().Point(); }
  uint16_t Pixel(int layer, int column, int row) const {
    return ReadLayerPixel(column, row, window->BitmapWindow()->LayerBytes(layer));
  }
  // Counts the pixels that are not white, so 0 means an untouched layer and a one-pixel-high line
  // over 25 columns gives 25.
  int32_t Ink(int layer) const {
    int32_t n = 0;
    for (int row = 0; row < GraphLayerHeight(); ++row)
      for (int column = 0; column < GraphLayerWidth(); ++column) n += Pixel(layer, column, row) != kGraphWhite;
    return n;
  }

  // The stored View Window as texts.
  struct ViewText {
    std::string xmin, xmax, xscl, xdot, ymin, ymax;
  };
  // Reads the variables anew at each call, so a view taken before a command can be compared with
  // one taken after it.
  static ViewText View() {
    ViewWindowRecord r;
    LoadViewWindowVariables(r);
    return ViewText{T(r.xmin), T(r.xmax), T(r.xscl), T(r.xdot), T(r.ymin), T(r.ymax)};
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  GraphWindow* window = nullptr;
};

}  // namespace graphtest
