// The plot area of the screen saved as a picture file with the View Window
// (Save Picture, StoPict). Every host window here shows the LCD alone, so the
// plot area is captured in them as the fixed-size calculator window does.
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"

namespace {

constexpr int32_t kFrameLeft = 5, kFrameTop = 71;

}  // namespace

int32_t HalfHeightSaveRowOffset() { return GraphLayerRowOffset() - 1; }

int32_t SaveScreenPicture(const std::string& file, const std::string& folder, bool fullHeight, int32_t topRow,
                          int32_t bottomRow, bool lowerBy23) {
  const std::u16string path = GraphPicturePath(folder, file);
  if (path.empty()) return 0;
  const int32_t right = platform::LcdWidth() - 6, bottom = platform::LcdHeight() - 57;
  const PictureRect frame{kFrameLeft, kFrameTop, static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
  PictureRect area = frame;
  int32_t rowOffset = 0;
  if (!fullHeight) {
    area.y0 = static_cast<int16_t>(topRow);
    area.y1 = static_cast<int16_t>(lowerBy23 ? bottomRow - 23 : bottomRow);
    rowOffset = HalfHeightSaveRowOffset();
  }
  const PictureRect picture{0, 0, static_cast<int16_t>(frame.Width() - 1), static_cast<int16_t>(frame.Height() - 1)};
  FlashPathSet writer;
  return writer.CapturePicture(path.c_str(), area, picture, rowOffset * frame.Width() * 2, 0);
}

int32_t StorePictureForProgram(const char* folder, const char* file, GraphWindow* window) {
  if (window == nullptr) window = FindFrameGraphWindow();
  if (window == nullptr || window->BitmapWindow() == nullptr) return kPictureNoWindow;
  std::string name = file != nullptr ? file : "";
  if (!AppendExtensionIfMissing(name, ".q2p")) return 0;
  // The View Window goes into the file in its stored (half-height) form.
  if (GraphPlotEngine* engine = window->Engine()) {
    ViewWindowRecord record{};
    if (engine->LoadViewWindow(record, false) == 0) engine->StoreViewWindow(record);
  }
  const PegRect& client = window->BitmapWindow()->client;
  return SaveScreenPicture(name, folder != nullptr ? folder : "", window->IsFullHeight(), client.top, client.bottom,
                           false);
}
