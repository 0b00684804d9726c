// ElemoraModuleWindow (kind 248): the periodic table in a normal, a large
// and a landscape layout, with a cursor on the current element that follows
// the cursor keys and the pen, an optional highlighted series with its
// legend and the status line of the current element. It opens the detail
// window beside itself, the search dialog and the store dialog, and keeps the
// detail window's element in step with its cursor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/more/elemora/elemora_artwork.h"
#include "framework/qv_module_window.h"

class PegPrompt;
class QVDropDownButton;
class QVMultiButton;

namespace elemora {

class ElemoraModuleWindow : public QVModuleWindow {
 public:
  ElemoraModuleWindow(QVMainFrame* frame, const PegRect& rect);
  ~ElemoraModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;
  void DetachFromFrame() override;
  const PegMenuDescription* GetMenuDescription() override;

  // Opens the detail window beside the table (or brings it forward); with
  // giveFocus false the focus stays where it is.
  void OpenDetail(bool giveFocus);
  // Makes z current (wrapped), refreshes the weight strings and the detail
  // window beside the table.
  void SetElement(int z);
  void Update();

  Layout CurrentLayout() const;
  // The cell of a grid position in the current layout, in screen coordinates.
  PegRect CellRect(int column, int row) const;
  // The element of the cell that holds the point, kNoElement when none.
  uint16_t HitTest(PegPoint point) const;

  int Current() const { return current_; }
  uint16_t Series() const { return series_; }
  bool IsLarge() const { return large_ != 0; }
  const std::string& RawWeight() const { return raw_weight_; }
  const std::string& WeightDisplay() const { return weight_display_; }
  void Dump(std::FILE* out) const;

 private:
  void SetSeries(uint16_t series);
  void SetLarge(bool large);
  void RunSearch();
  void RunStore();
  int16_t ScrollX() const;
  int16_t ScrollY() const;
  void DrawSeries(const LayoutGeometry& g);
  void PlaceMarkers(const PegRect& rect);

  QVDropDownButton* seriesButton_ = nullptr;
  QVMultiButton* zoomButton_ = nullptr;
  uint16_t large_ = 0;
  uint16_t rotating_ = 0;
  uint16_t landscapeMarker_ = 0;
  uint16_t series_ = 3000;
  // The current element's weight as shown and as stored (never drawn).
  std::string weight_display_ = "1.008";
  std::string raw_weight_ = "1.008";
  // Empty prompts that only extend the scrollable area.
  PegPrompt* markerA_ = nullptr;
  PegPrompt* markerB_ = nullptr;
  uint16_t current_ = 1;
};

// The legend's message for a series command, 0 for none.
int32_t SeriesNameMessage(uint16_t series);

}  // namespace elemora
