// Reading the background picture for the graph window and the bookkeeping
// of a load: the previous picture comes back when a new one cannot be read
// or its graphs cannot be drawn.
#include <cstring>

#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/flash/formats/view_window_flags.h"
#include "system/messages.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr int32_t kStateShowingPicture = 37;

// Copies by position through the table of member pointers, so the order of the table has to match
// the order of the values in the picture file.
void ToViewRecord(const OBCD values[11], ViewWindowRecord* record) {
  for (int i = 0; i < kViewWindowFieldCount; ++i) (*record).*kViewWindowFields[i] = values[i];
}

// The logarithmic-axis flags of the stored View Window.
void ReadAxisFlags(bool* xLog, bool* yLog) {
  *xLog = ViewWindowRecordField(1) != 0;
  *yLog = ViewWindowRecordField(2) != 0;
}
void WriteAxisFlags(bool xLog, bool yLog) {
  SetViewWindowRecordField(1, xLog ? 1 : 0);
  SetViewWindowRecordField(2, yLog ? 1 : 0);
}

}  // namespace

// Nearest pixel, each output pixel from the source pixel it falls on.
PegBitmap* StretchPictureBitmap(const PictureBitmap& source, int width, int height) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || width <= 0 || height <= 0 || source.width == 0 || source.height == 0) return nullptr;
  PegBitmap* bitmap = screen->CreateBitmap(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  if (bitmap == nullptr) return nullptr;
  bitmap->transparent = 0x00FF;
  uint16_t* out = bitmap->Pixels16();
  for (int y = 0; y < height; ++y) {
    // Rounds down, and y stays below height, so the row stays inside the source: 100 source rows
    // stretched to 250 give row 99 for y = 249. Columns work the same way.
    const int sy = y * source.height / height;
    for (int x = 0; x < width; ++x)
      out[y * width + x] = source.pixels[static_cast<size_t>(sy) * source.width + x * source.width / width];
  }
  return bitmap;
}

// The ratio num / den is the new width over the old one. On a logarithmic axis both ends have to
// be positive, because their logarithms are taken.
void ZoomRangeAboutCentre(OBCD& a, OBCD& b, double num, double den, bool logarithmic) {
  if (den == 0 || num == den) return;
  OBCD q{};
  BcdObcdFromDouble(num / den, &q);
  const OBCD one = ObcdFromInt(1), two = ObcdFromInt(2);
  if (logarithmic) {
    // k decades added on either side.
    const OBCD k = ObcdDivide(ObcdMultiply(ObcdMinus(q, one), ObcdMinus(ObcdLog10(b), ObcdLog10(a))), two);
    // For 1 to 100 and a ratio of 2, k is (2 - 1) * 2 / 2 = 1 and the factor 10, so the range
    // becomes 0.1 to 1000: four decades in place of two.
    const OBCD factor = ObcdPow(ObcdFromInt(10), k);
    a = ObcdDivide(a, factor);
    b = ObcdMultiply(b, factor);
    return;
  }
  // Half width and centre are both worked out before a is overwritten. For -2 to 6 and a ratio of
  // 1.5 the half width is 6 and the centre 2, giving -4 to 8.
  const OBCD half = ObcdDivide(ObcdMultiply(ObcdMinus(b, a), q), two);
  const OBCD centre = ObcdDivide(ObcdPlus(a, b), two);
  a = ObcdMinus(centre, half);
  b = ObcdPlus(centre, half);
}

// The picture pointer and the flags are reset at once, even if the read then fails, while view is
// written only after the file has been read. A caller that passes its live view and wants it back
// after a failure has to keep a copy.
uint32_t OpenPictureForGraph(GraphWindow& window, const std::u16string& path, uint32_t fadeLevel,
                             PegBitmap** picture, ViewWindowRecord* view, bool* hasView, bool* xLog, bool* yLog) {
  *picture = nullptr;
  *hasView = *xLog = *yLog = false;
  ViewWindowRecord current{};
  // Fetched as the fall-back for a file without a View Window; with no engine the record stays
  // zeroed.
  if (window.Engine() != nullptr) window.Engine()->LoadViewWindow(current, false);
  if (path.empty()) return kPictureCannotOpen;
  FlashPathSet reader;
  PictureBitmap bitmap;
  PictureViewWindow carried;
  const PictureRect whole{0, 0, kPictureMaxSide - 1, kPictureMaxSide - 1};
  const int code = reader.LoadPictureBitmap(path.c_str(), whole, 0, static_cast<int>(fadeLevel), -1, &bitmap, &carried);
  if (code != 0) return static_cast<uint32_t>(code);
  // The picture is stretched to the layers; the View Window it carries is
  // widened on the axis whose fill factor is the larger, so the picture's
  // coordinates stay under the graphs.
  const int width = platform::LcdWidth() - 9, height = platform::LcdHeight() - 127;
  *hasView = carried.present != 0;
  if (*hasView) {
    // The file's own values are copied in anew on each read, so reading again at another fade
    // level does not widen an already widened range.
    ToViewRecord(carried.values, view);
    *xLog = carried.xLog != 0;
    *yLog = carried.yLog != 0;
    const double scaleX = static_cast<double>(platform::LcdWidth() - 10) / bitmap.width;
    const double scaleY = static_cast<double>(platform::LcdHeight() - 127) / bitmap.height;
    // With factors of 2 across and 1.6 down the x range grows by 2 / 1.6 = 1.25, so -4 to 4
    // becomes -5 to 5. Equal factors take the other branch, where a ratio of 1 changes nothing.
    if (scaleX > scaleY) ZoomRangeAboutCentre(view->xmin, view->xmax, scaleX, scaleY, *xLog);
    else ZoomRangeAboutCentre(view->ymin, view->ymax, scaleY, scaleX, *yLog);
  } else {
    *view = current;
  }
  *picture = StretchPictureBitmap(bitmap, width, height);
  // Code 4 means the stretched bitmap could not be made; view and the flags are already filled in
  // by then.
  return *picture != nullptr ? 0 : 4;
}

// Fills the window's own view record in place along with the picture. After a failure the bitmap
// window is left with no picture, and the stored fade level is not touched here.
uint32_t ReloadPictureAtFadeLevel(GraphWindow& window, uint32_t fadeLevel) {
  GraphWindow::PictureView& view = window.PictureViewWindow();
  PegBitmap* picture = nullptr;
  const uint32_t code = OpenPictureForGraph(window, window.PicturePath(), fadeLevel, &picture, &view.record,
                                            &view.present, &view.xLog, &view.yLog);
  if (window.BitmapWindow() != nullptr) window.BitmapWindow()->SetPicture(code == 0 ? picture : nullptr);
  return code;
}

// Works in stages: check the room, read the new picture, store the fade level and View Window,
// redraw, and only then store the names. Until that last step the name items still point to the
// previous picture, which is what both fall-backs read again.
uint32_t LoadGraphPicture(GraphWindow& window, const std::string& file, const std::string& folder, uint32_t fadeLevel,
                          bool takeViewWindow, bool* reportError, bool loadOnly) {
  // Returns before *reportError is written, so the value the caller gave it stands.
  if (const uint32_t room = CheckPictureSettingRoom(folder, file)) return room;
  *reportError = true;
  GraphBitmapWindow* bitmapWindow = window.BitmapWindow();
  GraphPlotEngine* engine = window.Engine();
  if (bitmapWindow == nullptr || engine == nullptr) return kPictureNoWindow;
  std::string previousFolder, previousFile;
  ReadPictureSetting(&previousFolder, &previousFile);
  const uint32_t previousFade = ReadFadeLevelSetting();
  GraphWindow::PictureView& view = window.PictureViewWindow();
  // A copy is needed because the read below resets the flags of the live view even when it fails.
  const GraphWindow::PictureView previousView = view;

  PegBitmap* picture = nullptr;
  const uint32_t code = OpenPictureForGraph(window, GraphPicturePath(folder, file), fadeLevel, &picture, &view.record,
                                            &view.present, &view.xLog, &view.yLog);
  if (code != 0) {
    // The previous picture stays (read again), or none when it cannot be.
    view = previousView;
    PegBitmap* again = nullptr;
    // Takes the View Window of the repeated read, so that the view just put back is not
    // overwritten.
    GraphWindow::PictureView scratch;
    if (previousFile.empty() ||
        OpenPictureForGraph(window, GraphPicturePath(previousFolder, previousFile), previousFade, &again,
                            &scratch.record, &scratch.present, &scratch.xLog, &scratch.yLog) != 0) {
      bitmapWindow->SetPicture(nullptr);
      window.SetPictureLoaded(false);
    } else {
      bitmapWindow->SetPicture(again);
    }
    return code;
  }
  bitmapWindow->SetPicture(picture);
  window.SetPictureLoaded(true);
  // A fade level that cannot be stored is reported, but the load goes on.
  if (const int32_t fade = WriteFadeLevelSetting(fadeLevel)) shell::ShowErrorBox(fade, 0);
  window.SetFadeLevel(fadeLevel);
  // The View Window variables and axis flags are saved before the picture's own replace them; the
  // fall-back after a failed redraw writes them back.
  ViewWindowRecord scratch{};
  LoadViewWindowVariables(scratch);
  bool xLogBefore = false, yLogBefore = false;
  ReadAxisFlags(&xLogBefore, &yLogBefore);
  if (takeViewWindow && view.present) {
    WriteAxisFlags(view.xLog, view.yLog);
    StoreViewWindowVariables(view.record);
  }
  // A load-only call ends with the picture in place: nothing is redrawn and the name items stay as
  // they are.
  if (loadOnly) return 0;

  window.CancelFunctionMode(false, true, false, false);
  window.SetStateCode(kStateShowingPicture);
  uint32_t result = 0;
  if (takeViewWindow) {
    result = engine->RedrawGraphWindow();
    if (result != 0) {
      // The graphs cannot be drawn over it: the previous picture (one level
      // only) and View Window come back, or none.
      window.SetLastDrawCommand(0);
      *reportError = false;
      PegBitmap* again = nullptr;
      // Read into a local and copied to the window's view only when the read succeeds.
      GraphWindow::PictureView restored;
      if (!previousFile.empty() &&
          OpenPictureForGraph(window, GraphPicturePath(previousFolder, previousFile), previousFade, &again,
                              &restored.record, &restored.present, &restored.xLog, &restored.yLog) == 0) {
        bitmapWindow->SetPicture(again);
        view = restored;
        WriteFadeLevelSetting(previousFade);
        window.SetFadeLevel(previousFade);
      } else {
        window.ClearGraphPicture();
        WriteFadeLevelSetting(previousFade);
      }
      // Flags and variables go back before the second redraw, so that it runs with the earlier
      // View Window in place.
      WriteAxisFlags(xLogBefore, yLogBefore);
      StoreViewWindowVariables(scratch);
      engine->RedrawGraphWindow();
    }
  } else {
    // The View Window variables were not changed, so the layers are redrawn without the engine's
    // redraw and result stays 0.
    bitmapWindow->RedrawLayers();
  }
  window.UpdateMenus();
  window.SetStateCode(window.IsDrawOnlyView() ? 0 : 1);
  // Leaves before the names are stored, so a picture whose graphs failed is not the one loaded at
  // the next rebuild.
  if (result != 0) return result;
  // A failure here is shown but not returned, since the picture is already on the screen; the
  // window's path is then left as it was.
  if (const int32_t stored = WritePictureSetting(folder, file)) {
    shell::ShowErrorBox(stored, 0);
  } else {
    BuildGraphPicturePath(window, folder, file);
    WriteFadeLevelSetting(fadeLevel);
  }
  return 0;
}

// A null folder counts as the root folder. The file is checked before the window is looked up, so
// a missing file gives 65 even when no graph window is shown.
uint32_t LoadGraphPictureForProgram(const char* folder, const char* file, GraphWindow* window) {
  std::string name = file != nullptr ? file : "";
  const std::string inFolder = folder != nullptr ? folder : "";
  if (!AppendExtensionIfMissing(name, ".q2p")) return kPictureUndefined;
  if (!FlashFileExists(inFolder, name)) return kPictureUndefined;
  if (window == nullptr) window = FindFrameGraphWindow();
  if (window == nullptr) return kPictureNoWindow;
  bool reportError = false;
  // Level 0 is also stored as the new fade setting by the load.
  const uint32_t code = LoadGraphPicture(*window, name, inFolder, 0, true, &reportError, false);
  if (code == 0) {
    window->UpdateMenus();
    if (window->BitmapWindow() != nullptr) {
      window->BitmapWindow()->Invalidate();
      window->BitmapWindow()->Draw();
    }
  } else if (reportError) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  }
  return 0;
}

// Loads without taking the View Window and without a redraw, so the View Window variables and the
// name items keep their values.
uint32_t ReloadGraphPicture(GraphWindow& window) {
  std::string folder, file;
  ReadPictureSetting(&folder, &file);
  if (file.empty()) return 0;
  const uint32_t fade = ReadFadeLevelSetting();
  window.SetFadeLevel(fade);
  bool reportError = false;
  const uint32_t code = LoadGraphPicture(window, file, folder, fade, false, &reportError, true);
  // The load-only path returns before the window's picture path is set, so it is set here. Any
  // error code clears the picture instead.
  if (code == 0) BuildGraphPicturePath(window, folder, file);
  else window.ClearGraphPicture();
  return code;
}
