// The Worksheaf notebook as a user waits for it: laying out a column of
// 1000 strips (target: one 60 Hz frame, 16.7 ms), writing and reading
// back a notebook of 500 math pairs (target 0.5 s), Select All over the
// 1000 strips with their highlight (one frame), and opening a Main
// strip's work area on a history of 30 executed lines beside the notebook
// (the settings restored, the lines read and laid out; the zoom box's own
// 125 ms run on a virtual clock, so that the figure is the work; target
// one frame).
#include <benchmark/benchmark.h>

#include <chrono>

#include "apps/main/main_application.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/qv_main_frame.h"
#include "mathobjects/string_math_object.h"
#include "platform/tick_clock.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

// A notebook window on its frame holding 500 input lines, each with its
// answer line.
struct NotebookOf1000 {
  NotebookOf1000() {
    McsInitArena();
    shell::StartAlgebraKernel();
    CreateDefaultSettings();
    McsCreateFolder("Wshf", nullptr);
    frame = new WorksheafApp(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
    window = new WorksheafModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, nullptr);
    frame->ShowPrimaryWindow(window, true);
    window->ClearNotebook(true);
    WorksheafDocument* notebook = window->Notebook();
    for (int i = 0; i < 500; ++i) {
      for (bool answer : {false, true}) {
        auto* strip = new WorksheafMathWindowQV(PegRect::Make(3, 1, 300, 20), answer ? 1 : 0, 0, kMathStripBufferSize);
        strip->SetResultMode(answer);
        strip->GetInnerWindow()->SetMathObject(LMORef(new StringMathObject(QVString(answer ? "3" : "1+2"))));
        notebook->InsertStrip(notebook->strips.size(), strip);
        window->AddChild(strip, false);
      }
    }
  }
  ~NotebookOf1000() {
    run.manager().RemoveChild(frame, false);
    run.queue().PurgeObject(frame);
    delete frame;
  }
  qvtest::KitRun run;
  WorksheafApp* frame = nullptr;
  WorksheafModuleWindow* window = nullptr;
};

void notebook_layout_1000(benchmark::State& state) {
  NotebookOf1000 book;
  for (auto _ : state) {
    // Nothing cached: every strip is out of its place before the layout.
    for (PegThing* strip : book.window->Notebook()->strips) {
      PegRect r = strip->outer;
      r.top = static_cast<int16_t>(r.top + 1);
      r.bottom = static_cast<int16_t>(r.bottom + 1);
      strip->Resize(r);
    }
    const auto start = std::chrono::steady_clock::now();
    book.window->LayoutStrips(false, false);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(notebook_layout_1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Select All over the 1000 strips: the band made and every strip's content
// highlighted, then the band ended again (target: one 60 Hz frame).
void notebook_select_all_1000(benchmark::State& state) {
  NotebookOf1000 book;
  book.window->LayoutStrips(false, false);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    book.window->Selection().SelectAll();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    book.window->Selection().EndSelection();
  }
}
BENCHMARK(notebook_select_all_1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void notebook_stream_1000(benchmark::State& state) {
  NotebookOf1000 book;
  WorksheafDocument* notebook = book.window->Notebook();
  for (auto _ : state) {
    {
      QVWriteMCSFile writer("Bench", "@REV1", 78);
      writer.WriteObject(notebook);
      writer.Open();
      writer.WriteObject(notebook);
      writer.CloseItem();
    }
    QVReadMCSFile reader("Bench", "@REV1", 78);
    AddWorksheafFactory(reader);
    WorksheafDocument* read = reader.ReadObjectOf<WorksheafDocument>();
    if (read == nullptr || read->strips.size() != 1000) state.SkipWithError("the notebook did not come back");
    if (read != nullptr) read->ownsStrips = 1;
    delete read;
  }
}
BENCHMARK(notebook_stream_1000)->Unit(benchmark::kMillisecond);

void notebook_open_main_strip(benchmark::State& state) {
  McsInitArena();
  shell::StartAlgebraKernel();
  CreateDefaultSettings();
  McsCreateFolder("Wshf", nullptr);
  RegisterMainApplication();
  qvtest::KitRun run;
  platform::VirtualTickClock clock;
  platform::SetTickClock(&clock);
  auto* frame = new WorksheafApp(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  run.screen().EndDraw();
  auto* window = new WorksheafModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, nullptr);
  frame->ShowPrimaryWindow(window, true);
  frame->SetBaseWindow(window);
  auto* strip = static_cast<WorksheafContainer*>(window->InsertNewStrip(203, false, nullptr));
  // The strip's history: 30 entries with their results.
  window->OpenStrip(strip);
  if (auto* area = dynamic_cast<RUNCASModuleWindow*>(frame->GetOtherWindow(window))) {
    for (int i = 0; i < 30; ++i) {
      area->AddLine(LMORef(new StringMathObject(QVString("(x+1)^2"))), 0, 0);
      area->AddLine(LMORef(new StringMathObject(QVString("x^2+2x+1"))), 1, 0);
    }
  }
  window->CloseOpenStrip();
  window->CloseOtherWindows();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window->OpenStrip(strip);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (frame->GetOtherWindow(window) == nullptr) state.SkipWithError("the work area did not open");
    window->CloseOpenStrip();
    window->CloseOtherWindows();
  }
  run.manager().RemoveChild(frame, false);
  run.queue().PurgeObject(frame);
  delete frame;
  platform::SetTickClock(nullptr);
}
BENCHMARK(notebook_open_main_strip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
