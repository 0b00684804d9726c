#include "plot/graphwindow/graph_window_dump.h"

#include "framework/qv_resizable_line_edit.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_layer_pixels.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_access.h"
#include "storage/objects/qv_string.h"

GraphWindow* GraphWindowHolding(PegThing* thing) {
  for (PegThing* t = thing; t != nullptr; t = t->parent)
    if (t->type_code == kGraphWindowKind) return static_cast<GraphWindow*>(t);
  return nullptr;
}

void DumpGraphWindow(const GraphWindow& window, std::FILE* out) {
  const GraphPlotEngine* engine = window.Engine();
  std::fprintf(out, "graph kind=%u state=%d layout=%s draw=%u graphs=%d\n", window.WindowKind(), window.StateCode(),
               window.IsFullHeight() ? "full" : "half", window.LastDrawCommand(),
               engine != nullptr ? engine->GraphCount() : 0);
  ViewWindowRecord record;
  LoadViewWindowVariables(record);
  std::string line = "view";
  for (auto field : kViewWindowFields) {
    char text[48];
    BcdToText(&(record.*field), text, sizeof text);
    line += std::string(" ") + text;
  }
  std::fprintf(out, "%s\n", line.c_str());
  for (int32_t i = 0; engine != nullptr && i < engine->GraphCount(); ++i) {
    const PlotGraphRecord* g = engine->Graph(i);
    std::fprintf(out, "record %d 0x%X 0x%04X\n", g->number, g->typeFlags, g->colour);
  }
  // The value fields (0 to 3), the sketch prompt field (4) and the title
  // boxes (5, 6) that are shown.
  const PegPrompt* fields[7] = {window.ValueField(0), window.ValueField(1), window.ValueField(2),
                                window.ValueField(3), window.ExtraField(),  window.TitleBox(0),
                                window.TitleBox(1)};
  for (int i = 0; i < 7; ++i)
    if (fields[i] != nullptr)
      std::fprintf(out, "field %d %s\n", i, fields[i]->DataGet() != nullptr ? fields[i]->DataGet() : "");
  QVString text;
  if (window.TextLine() != nullptr) window.TextLine()->GetText(text);
  std::fprintf(out, "text %s\n", text.Text());
  // The Dynamic Graph slider rows while its window is shown.
  if (const QVFloatSliderWindowMain* sliders = window.SliderWindow(); sliders != nullptr && sliders->IsShown())
    sliders->DumpRows(out);
}

bool DumpGraphLayerPixel(const GraphWindow& window, const std::string& layer, int column, int row, std::FILE* out) {
  int index = -1;
  if (layer.size() == 1 && layer[0] >= '0' && layer[0] <= '7') index = layer[0] - '0';
  else if (layer == "E") index = GraphBitmapWindow::kLayerE;
  else if (layer == "blink") index = GraphBitmapWindow::kLayerBlink;
  const GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (index < 0 || bitmap == nullptr) return false;
  std::fprintf(out, "pixel %s %d %d 0x%04X\n", layer.c_str(), column, row,
               ReadLayerPixel(column, row, bitmap->LayerBytes(index)));
  return true;
}
