// Picture Plot against the 60 Hz frame budget: the module window built
// with its sheet over the module area and its stored document of 50 rows of
// x, y and t and five graph formulas read back (target: three frames,
// 50 ms); opening a 310 x 401 still picture, its sizes, blocks and read
// (target: three frames, 50 ms); one frame of a 30-frame picture at fade 50
// stretched to 311 x 401, the wait of every playback step (target: one
// frame, 16.7 ms); a full redraw of the short x-y graph window over a
// 311 x 401 picture with 50 points and two fitted curves (target: one
// frame); G-Solve's first root of a quintic from xmin in a 308-pixel plot
// area (target: two frames, 33 ms); one step of the variable sliders'
// animation with five formula curves added again and redrawn (target: two
// frames: the step comes every 495 ms and the screen stays responsive); one
// pen move of a drag in the t-x window over 50 points, the rectangle moved
// and the status text (target: a quarter frame, 4.2 ms); a full redraw of
// the t-x window with 50 points and one fit (target: one frame); a tap of
// the plot tool, its cells written and the linear curve fitted again
// (target: two frames); one frame of manual playback of a 30-frame picture
// with its one-row plot rebuilt (target: one frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_solving.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "apps/pictureplot/sliders/slider_function_source.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "framework/canvas/tz_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/ggraph.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_bitmap.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "bench/bench_math_kernel.h"
#include "bench/frame_time.h"
#include "framework/framework_shell_hooks.h"
#include "numbers/obcd_text.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_colour_bars.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/objects/qv_string.h"
#include "testing/flash_home.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

// The kernel (started once a process) over a fresh main memory, so that no
// benchmark meets what one before it stored: the document the application
// keeps in "system" when it closes, formulas, sliders' variables.
bool FreshCalculator() {
  if (!BenchMathKernelStarted()) return false;
  McsInitArena();
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  return true;
}

const char* const kFormulas[5] = {"x^2-1", "sin(x)", "2x+3", "sqrt(x)", "x^3/6"};

void StoreFormulas() {
  const uint8_t attributes[8] = {0, 0, 0, 1, 0x3F, 0x63, 0, 0};
  for (int i = 0; i < 5; ++i) {
    uint32_t pos = 0;
    StoreTokenisedText("system", ("py" + std::to_string(i + 1)).c_str(), kFormulas[i], "", attributes, &pos);
  }
}

// The stored document: 50 rows of x, y and t and the five formulas.
std::vector<uint8_t> StoredDocument() {
  InstallPicturePlotServices();
  auto* window = new PicturePlotModuleWindow(PegRect::Make(0, 64, 319, 500), nullptr, nullptr, true);
  QVSpreadSheetDocument* sheet = window->Sheet();
  for (int32_t row = 1; row <= 50; ++row) {
    sheet->SetTextAt(std::to_string(row * 3).c_str(), row, 1, 2);
    sheet->SetTextAt(std::to_string(row * row).c_str(), row, 2, 2);
  }
  window->FillTimeColumn();
  StoreFormulas();
  delete window;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("system", "PictSave", nullptr, nullptr, &data, &size) != 0 || data == nullptr) return {};
  return std::vector<uint8_t>(data, data + size);
}

void PicturePlotStart(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  McsCreateFolder("system", nullptr);
  const std::vector<uint8_t> document = StoredDocument();
  if (document.size() < 1000) return state.SkipWithError("no stored document");
  for (auto _ : state) {
    state.PauseTiming();
    McsDeleteItem("system", "PictSave");
    McsStoreItem("system", "PictSave", kPictDocumentType, static_cast<uint32_t>(document.size()), document.data());
    state.ResumeTiming();
    auto* window = new PicturePlotModuleWindow(PegRect::Make(0, 64, 319, 500), nullptr, nullptr, true);
    benchmark::DoNotOptimize(window->Sheet()->DataCellAt(50, 3));
    state.PauseTiming();
    const bool read = window->Sheet()->DataCellAt(50, 2) != nullptr;
    // The close writes the document back: not part of the start.
    delete window;
    state.ResumeTiming();
    if (!read) return state.SkipWithError("the document was not read");
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PicturePlotStart)->Unit(benchmark::kMillisecond);

int32_t ChooseStill(QVString& item, QVString& folder, int32_t, int32_t, uint16_t) {
  folder.Assign("");
  item.Assign("still.q2p");
  return 1002;
}

void PictureOpen(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtesting::FlashHome home;
  qvtest::KitRun run;
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  if (WriteColourBarPicture(WidenText("\\\\fls0\\still.q2p"), ColourBarPicture{}) != 0)
    return state.SkipWithError("no picture");
  FrameworkHooks().RunFlashFileDialog = ChooseStill;
  InstallPicturePlotServices();
  auto* window = new PicturePlotModuleWindow(PegRect::Make(0, 64, 319, 500), nullptr, nullptr, false);
  for (auto _ : state) {
    state.PauseTiming();
    window->ResetPicturePlotState();
    state.ResumeTiming();
    if (window->OpenPicture() != 0) {
      state.SkipWithError("not read");
      break;
    }
  }
  delete window;
  ResetFrameworkHooks();
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PictureOpen)->Unit(benchmark::kMillisecond);

void PictureFrameLoad(benchmark::State& state) {
  qvtesting::FlashHome home;
  ColourBarPicture walk;
  walk.frames = 30;
  const std::u16string path = WidenText("\\\\fls0\\walk.q2p");
  if (WriteColourBarPicture(path, walk) != 0) return state.SkipWithError("no picture");
  FlashPathSet reader;
  int frame = 0;
  for (auto _ : state) {
    PictureBitmap bitmap;
    if (reader.LoadPictureBitmap(path.c_str(), {0, 0, 310, 400}, 1, 50, frame, &bitmap, nullptr) != 0) {
      state.SkipWithError("not read");
      break;
    }
    benchmark::DoNotOptimize(bitmap.pixels.data());
    frame = (frame + 1) % 30;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PictureFrameLoad)->Unit(benchmark::kMillisecond);

// The application with the points (50 unless said) in its sheet and the
// x-y graph window opened beside it (null when it did not open).
PicturePlotApp* OpenGraphWindow(qvtest::KitRun& run, PicturePlotGraphModuleWindow** window, int32_t rows = 50) {
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  InstallPicturePlotServices();
  auto* frame = new PicturePlotApp(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  run.screen().EndDraw();
  run.Flush();
  PicturePlotModuleWindow* owner = frame->Module();
  for (int32_t row = 1; row <= rows; ++row) {
    owner->Sheet()->SetTextAt(std::to_string(row % 15 - 7).c_str(), row, 1, 2);
    owner->Sheet()->SetTextAt(std::to_string((row * 7) % 9 - 4).c_str(), row, 2, 2);
  }
  RecalculateSheet(owner->Sheet());
  owner->HandleMessage(PegMessage(PegSignalType(kCmdPictOpenGraph, kSignalClicked), owner));
  run.Flush();
  *window = dynamic_cast<PicturePlotGraphModuleWindow*>(owner->XYGraphWindow());
  return frame;
}

void CloseApplication(qvtest::KitRun& run, PicturePlotApp* frame) {
  run.manager().RemoveChild(frame, false);
  run.queue().PurgeObject(frame);
  delete frame;
}

void GraphRedraw(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  PicturePlotGraphModuleWindow* window = nullptr;
  PicturePlotApp* frame = OpenGraphWindow(run, &window);
  PPCalcGraph* graph = window != nullptr ? window->PPGraph() : nullptr;
  if (graph == nullptr || graph->AddRegression(1, false, 0) == nullptr || graph->AddRegression(2, false, 0) == nullptr) {
    CloseApplication(run, frame);
    return state.SkipWithError("no graph");
  }
  PegBitmap* picture = run.screen().CreateBitmap(311, 401);
  for (uint32_t i = 0; picture != nullptr && i < 311u * 401u; ++i)
    picture->Pixels16()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  window->SetBackgroundBitmap(picture);
  const uint32_t before = window->Geom()->FullDrawings();
  for (auto _ : state) window->RedrawGraph();
  const bool drew = window->Geom()->FullDrawings() - before >= state.iterations() &&
                    graph->DrawnMarks().size() == 50;
  CloseApplication(run, frame);
  if (!drew) return state.SkipWithError("a redraw did not draw every point");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GraphRedraw)->Unit(benchmark::kMillisecond);

// A tap of the plot tool: the point's two cells written into the next free
// row, the sheet refreshed, the graph rebuilt over the rows and its linear
// curve fitted again, and the window redrawn. The row is emptied again
// between taps, outside the timing.
void PlotPointStep(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  PicturePlotGraphModuleWindow* window = nullptr;
  PicturePlotApp* frame = OpenGraphWindow(run, &window, 20);
  PicturePlotModuleWindow* owner = window != nullptr ? window->Owner() : nullptr;
  if (owner == nullptr || window->PPGraph() == nullptr) {
    CloseApplication(run, frame);
    return state.SkipWithError("no graph");
  }
  window->SetDispStat(0);
  window->RegressionCommand(1);
  const PegRect& area = window->Geom()->client;
  const QVPoint tap(static_cast<int16_t>((area.left + area.right) / 2 - area.left),
                    static_cast<int16_t>((area.top + area.bottom) / 3 - area.top));
  bool wrote = true;
  for (auto _ : state) {
    window->PlotPointAt(tap);
    state.PauseTiming();
    wrote = wrote && owner->Sheet()->DataCellAt(21, 1) != nullptr && window->PPGraph() != nullptr &&
            window->PPGraph()->DrawnMarks().size() == 21;
    owner->Sheet()->SetCellAt(21, 1, nullptr);
    owner->Sheet()->SetCellAt(21, 2, nullptr);
    RecalculateSheet(owner->Sheet());
    owner->SetPlottedRows(20);
    state.ResumeTiming();
  }
  CloseApplication(run, frame);
  if (!wrote) return state.SkipWithError("a tap did not plot row 21");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlotPointStep)->Unit(benchmark::kMillisecond);

// One frame of manual playback of a 30-frame picture: the frame read and
// stretched, the plot rebuilt over its one row, and the window drawn. The
// frames are stepped forward and back between loads, outside the timing.
void PlaybackFrame(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtesting::FlashHome home;
  qvtest::KitRun run;
  ColourBarPicture walk;
  walk.frames = 30;
  if (WriteColourBarPicture(WidenText("\\\\fls0\\walk.q2p"), walk) != 0) return state.SkipWithError("no picture");
  PicturePlotGraphModuleWindow* window = nullptr;
  PicturePlotApp* frame = OpenGraphWindow(run, &window, 30);
  PicturePlotModuleWindow* owner = window != nullptr ? window->Owner() : nullptr;
  if (owner == nullptr) {
    CloseApplication(run, frame);
    return state.SkipWithError("no graph");
  }
  owner->SetPicturePathText("\\\\fls0\\walk.q2p");
  owner->SetPicturePresent(1);
  owner->SetAnimated(1);
  owner->SetFrameCount(30);
  owner->SetRowCount(30);
  window->Play(false);
  run.Flush();
  uint16_t step = 609;
  bool shown = true;
  for (auto _ : state) {
    window->HandleMessage(PegMessage(kMsgPicturePlotFirstFrame, window));
    state.PauseTiming();
    shown = shown && window->BackgroundBitmap() != nullptr && window->PPGraph() != nullptr &&
            window->PPGraph()->DrawnMarks().size() == 1;
    if (window->FrameCounter() == 29) step = 608;
    if (window->FrameCounter() == 0) step = 609;
    PegMessage key(kMsgKey, window);
    key.iData = step;
    window->HandleMessage(key);
    run.queue().PurgeObject(window);
    state.ResumeTiming();
  }
  owner->SetAnimated(0);
  CloseApplication(run, frame);
  if (!shown) return state.SkipWithError("a frame was not shown with its one point");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlaybackFrame)->Unit(benchmark::kMillisecond);

// The t-x window over 50 points of the sheet (null when it did not open).
PicturePlotTXTYWindow* OpenTxWindow(qvtest::KitRun& run, PicturePlotApp*& frame) {
  McsCreateFolder("system", nullptr);
  McsCreateFolder("@APLWORK", nullptr);
  InstallPicturePlotServices();
  frame = new PicturePlotApp(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  run.screen().EndDraw();
  run.Flush();
  PicturePlotModuleWindow* owner = frame->Module();
  for (int32_t row = 1; row <= 50; ++row) {
    owner->Sheet()->SetTextAt(std::to_string(row % 15 - 7).c_str(), row, 1, 2);
    owner->Sheet()->SetTextAt(std::to_string((row * 7) % 9 - 4).c_str(), row, 2, 2);
  }
  RecalculateSheet(owner->Sheet());
  owner->HandleMessage(PegMessage(PegSignalType(kCmdPictTransformTX, kSignalClicked), owner));
  run.Flush();
  return dynamic_cast<PicturePlotTXTYWindow*>(owner->TXTYWindow());
}

void CloseTxWindow(qvtest::KitRun& run, PicturePlotApp* frame) {
  run.manager().RemoveChild(frame, false);
  run.queue().PurgeObject(frame);
  delete frame;
}

void TxtyDragStep(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  PicturePlotApp* frame = nullptr;
  PicturePlotTXTYWindow* window = OpenTxWindow(run, frame);
  PPCalcGraph* graph = window != nullptr ? window->GetGraph() : nullptr;
  if (graph == nullptr || graph->DrawnMarks().size() != 50) {
    CloseTxWindow(run, frame);
    return state.SkipWithError("no t-x window");
  }
  // Point 25 selected, then pressed: the drag mode takes the pen.
  PicturePlotGeomWindow* area = window->DrawingArea();
  const PPCalcGraph::DrawnMark m = graph->DrawnMarks()[24];
  const QVPoint at(static_cast<int16_t>(m.x - area->client.left), static_cast<int16_t>(m.y - area->client.top));
  window->PickAt(at, true);
  TZEvent press;
  press.kind = kTZPointerDown;
  press.point = at;
  area->HandleEvent(&press);
  if (area->ModeKind() != PicturePlotTXTYDragMode::kKind) {
    CloseTxWindow(run, frame);
    return state.SkipWithError("the press did not start a drag");
  }
  int16_t dy = 0;
  for (auto _ : state) {
    TZEvent move;
    move.kind = kTZPointerMove;
    dy = static_cast<int16_t>(dy == 20 ? -20 : dy + 1);
    move.point = QVPoint(at.x, static_cast<int16_t>(at.y + dy));
    area->HandleEvent(&move);
  }
  const bool shown = !window->StatusText().empty();
  CloseTxWindow(run, frame);
  if (!shown) return state.SkipWithError("no drag status");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TxtyDragStep)->Unit(benchmark::kMillisecond);

void TxtyRedraw(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  PicturePlotApp* frame = nullptr;
  PicturePlotTXTYWindow* window = OpenTxWindow(run, frame);
  if (window == nullptr) {
    CloseTxWindow(run, frame);
    return state.SkipWithError("no t-x window");
  }
  window->FitRegression(1);
  PPCalcGraph* graph = window->GetGraph();
  const uint32_t before = window->DrawingArea()->FullDrawings();
  for (auto _ : state) window->Redraw();
  const bool drew = graph != nullptr && window->DrawingArea()->FullDrawings() - before >= state.iterations() &&
                    graph->DrawnMarks().size() == 50 && window->Objects().Count() > 0;
  CloseTxWindow(run, frame);
  if (!drew) return state.SkipWithError("a redraw did not draw every point and the fit");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TxtyRedraw)->Unit(benchmark::kMillisecond);

// The first root from xmin: the curve chosen by its first visible point,
// then the scan and the refinement of the leftmost of five roots near the
// right edge, so that the scan walks most of the 308 columns.
void GSolveRoot(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  OBCD xmin{}, xmax{}, ymin{}, ymax{};
  BcdFromText("-10", &xmin);
  BcdFromText("5", &xmax);
  BcdFromText("-20", &ymin);
  BcdFromText("20", &ymax);
  const GSolveView view = GSolveViewOver(xmin, xmax, ymin, ymax, 424);
  GSolveFunctionTable table;
  if (BuildGSolveFunctionTable(table, "(x-2.3)*(x-2.9)*(x-3.4)*(x-4.1)*(x-4.7)") != 0)
    return state.SkipWithError("no table");
  for (auto _ : state) {
    GSolveCursorRecord record;
    record.command = kGSolveRoot;
    uint32_t error = 0;
    if (ChooseGSolveCurve(view, table, record, &error) != kGSolveConfirmed ||
        SolveGSolveCommand(view, table, record) != 0) {
      state.SkipWithError("no root");
      break;
    }
    benchmark::DoNotOptimize(record.x);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(GSolveRoot)->Unit(benchmark::kMillisecond);

}  // namespace

// One step of the slider animation: the variable a of five drawn formulas
// stepped and stored, every curve dropped, the five function curves added
// again and the graph redrawn with its 50 points.
void SliderStep(benchmark::State& state) {
  if (!FreshCalculator()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  PicturePlotGraphModuleWindow* window = nullptr;
  PicturePlotApp* frame = OpenGraphWindow(run, &window);
  PicturePlotGraphAnalysis* analysis = window != nullptr ? window->Analysis() : nullptr;
  if (analysis == nullptr) {
    CloseApplication(run, frame);
    return state.SkipWithError("no graph window");
  }
  const char* const formulas[5] = {"a*x^2-1", "sin(a*x)", "2x+a", "sqrt(a*x)", "a*x^3/6"};
  const uint8_t attributes[8] = {0, 0, 0, 1, 0x3F, 0x63, 0, 0};
  auto entries = std::make_unique<PPGraphFunctions>();
  for (int i = 0; i < 5; ++i) {
    uint32_t pos = 0;
    StoreTokenisedText("system", ("py" + std::to_string(i + 1)).c_str(), formulas[i], "", attributes, &pos);
    (*entries)[static_cast<size_t>(i)] = std::make_unique<gfunction>(formulas[i]);
  }
  analysis->SetEntries(std::move(entries));
  // The slider window finds its variables in "py1" to "py5" while the graph
  // window is active.
  InstallPicturePlotSliderSource();
  frame->ActivateWindow(window, true);
  if (analysis->OpenSliderWindow() != 0 || analysis->Animation().SliderWindow() == nullptr) {
    CloseApplication(run, frame);
    return state.SkipWithError("no slider window");
  }
  for (auto _ : state) analysis->Animation().StepSliderAnimation(true);
  int32_t curves = 0;
  gob_iterator it;
  for (gobject* o = window->Objects().First(it); o != nullptr; o = window->Objects().Next(it)) ++curves;
  CloseApplication(run, frame);
  if (curves != 5) return state.SkipWithError("a step did not add the five curves");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SliderStep)->Unit(benchmark::kMillisecond);
