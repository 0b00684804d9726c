// The bitmap editor's drawing that a user waits for, against the 60 Hz frame
// budget (16.7 ms): the redraw of a 1000 x 1000 picture at zoom 4, one pen
// move of a pencil stroke, Undo/Redo of a 1000 x 1000 picture, one pen move
// of a 500 x 500 floating selection and the paste of a 1000 x 1000 picture;
// and the work copy of a 1000 x 1000 picture written twice through the
// compressing codec, against 100 ms.
#include <benchmark/benchmark.h>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"
#include "storage/memory/main_memory.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "apps/more/bitmapeditor/bitmap_undo_thing.h"
#include "guikit/core/peg_window.h"
#include "testing/kit_fixture.h"

namespace {

// A view over a 1000 x 1000 picture with a pattern on it, in a window of the
// editor's size in the lower half of the screen.
struct Editor {
  qvtest::KitRun run;
  QVBitmap picture;
  PegWindow* parent = nullptr;
  BitmapEditorWindow* view = nullptr;

  Editor() {
    CreateWhitePicture(picture, 1000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = (y * 7) % 5; x < 1000; x += 5) picture.SetPixel(x, y, true);
    parent = new PegWindow(PegRect::Make(3, 289, 316, 495), 0);
    view = new BitmapEditorWindow(parent->client, &picture, nullptr);
    parent->AddChild(view, false);
    run.manager().AddChild(parent, false);
    view->Relayout();
  }
  ~Editor() {
    run.manager().RemoveChild(parent, false);
    run.queue().PurgeObject(parent);
    delete parent;
  }
  void Event(int32_t kind, int x, int y) {
    TZEvent e{kind, 0, QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))};
    view->HandleEvent(&e);
  }
};

void BM_BitmapRedrawZoom4(benchmark::State& state) {
  Editor editor;
  editor.view->SetZoomLevel(3);
  editor.view->ScrollToPoint(QVPoint(2000, 2000));
  for (auto _ : state) editor.view->RedrawNow();
}
BENCHMARK(BM_BitmapRedrawZoom4)->Unit(benchmark::kMillisecond);

void BM_BitmapPencilStep(benchmark::State& state) {
  Editor editor;
  editor.Event(kTZPointerDown, 10, 10);
  int step = 0;
  for (auto _ : state) {
    ++step;
    editor.Event(kTZPointerMove, 10 + (step % 2) * 40, 10 + (step % 3) * 30);
  }
  editor.Event(kTZPointerUp, 10, 10);
}
BENCHMARK(BM_BitmapPencilStep)->Unit(benchmark::kMillisecond);

void BM_BitmapUndo1000(benchmark::State& state) {
  Editor editor;
  BitmapUndoThing record(editor.view, &editor.picture);
  editor.picture.SetPixel(0, 0, false);
  for (auto _ : state) {
    record.Undo();
    editor.view->RedrawNow();
  }
}
BENCHMARK(BM_BitmapUndo1000)->Unit(benchmark::kMillisecond);

void BM_BitmapSelectionDrag1000(benchmark::State& state) {
  Editor editor;
  editor.view->SetModeById(kBitmapModeSelect);
  editor.Event(kTZPointerDown, 0, 0);
  editor.Event(kTZPointerUp, 499, 499);  // 500 x 500 lifted
  editor.Event(kTZPointerDown, 100, 100);
  int step = 0;
  for (auto _ : state) {
    ++step;
    editor.Event(kTZPointerMove, 100 + step % 7, 100 + step % 5);
  }
  editor.Event(kTZPointerUp, 100, 100);
}
BENCHMARK(BM_BitmapSelectionDrag1000)->Unit(benchmark::kMillisecond);

void BM_BitmapPasteLarge(benchmark::State& state) {
  Editor editor;
  QVBitmap pixels(editor.picture);
  for (auto _ : state) {
    editor.view->EndModeEdit();
    auto* select = new BitmapEditorSelectMode(editor.view);
    select->Float(pixels, QVPoint(0, 0));
    editor.view->currentMode.Release();
    editor.view->SetMode(select);
    editor.view->CopyPictureToPreview();
    select->DrawShape(1, true);
    editor.view->RedrawNow();
  }
}
BENCHMARK(BM_BitmapPasteLarge)->Unit(benchmark::kMillisecond);

void BM_BitmapSavePicture1000(benchmark::State& state) {
  McsInitArena();
  Editor editor;
  for (auto _ : state) {
    if (!editor.picture.SaveToItem("BMSave", "system")) state.SkipWithError("the work copy was not written");
  }
}
BENCHMARK(BM_BitmapSavePicture1000)->Unit(benchmark::kMillisecond);

}  // namespace
