/*
 * Places and drives one progress window through a factory and a placement hook shared by all
 * references. Open asks the hook for the screen facts, computes the area and lets the factory make
 * the window; Update and Close then act on that window. Without a window, both do nothing.
 */
#include "storage/flash/screens/progress_popup.h"

namespace {

ProgressPopupFactory& Factory() {
  static ProgressPopupFactory factory = nullptr;
  return factory;
}

ProgressPlacement DefaultPlacement() { return ProgressPlacement{}; }

ProgressPlacementFn& PlacementHook() {
  static ProgressPlacementFn hook = DefaultPlacement;
  return hook;
}

// The calculator's one-character ellipsis.
constexpr char kEllipsis[] = "\xEE\x8F";

}  // namespace

void SetProgressPopupFactory(ProgressPopupFactory factory) { Factory() = factory; }
void SetProgressPlacementHook(ProgressPlacementFn hook) { PlacementHook() = hook ? hook : DefaultPlacement; }

std::string NowCalculatingTitle() { return std::string("Now calculating") + kEllipsis; }
std::string OneMomentPleaseText() { return std::string("One moment please") + kEllipsis; }

ProgressPopupRect PlaceProgressPopup(const ProgressPlacement& p) {
  if (p.hasFrame) return p.frameClient;
  // On the default 320 by 528 screen this is (3, 69) to (316, 495). Landscape takes both vertical
  // edges from the placement window; portrait takes only the lower one, and only while the
  // keyboard is shown.
  ProgressPopupRect area{3, 69, p.screenWidth - 4, p.screenHeight - 33};
  if (p.hasPlacementWindow) {
    if (p.landscape) {
      area.y0 = p.placementWindow.y0;
      area.y1 = p.placementWindow.y1;
    } else if (p.keyboardShown) {
      area.y1 = p.placementWindow.y1;
    }
  }
  return area;
}

void ProgressPopupRef::Open(const std::string& title, const std::string& text,
                            const ProgressPopupRect* placementWindow) {
  // A reference that already holds a window keeps it, so a second Open cannot lose the first one.
  if (popup_ != nullptr || Factory() == nullptr) return;
  ProgressPlacement placement = PlacementHook()();
  placement.hasPlacementWindow = placementWindow != nullptr;
  if (placementWindow != nullptr) placement.placementWindow = *placementWindow;
  popup_ = Factory()({title, text, PlaceProgressPopup(placement)});
  percent_ = 0;
}

void ProgressPopupRef::Update(uint32_t done, uint32_t total) {
  if (total == 0 || popup_ == nullptr) return;
  // The product is formed in 64 bits, since done * 100 passes 32 bits from about 43 million on. An
  // unchanged percentage causes no redraw: with total 1000, steps 10 to 19 all give 1.
  uint16_t percent = static_cast<uint16_t>(uint64_t{done} * 100 / total);
  if (percent == percent_) return;
  percent_ = percent;
  popup_->SetPercent(percent);
}

// The reference owns the window, so the factory must make it with new. Nulling the pointer lets
// the destructor call Close again without harm.
void ProgressPopupRef::Close() {
  delete popup_;
  popup_ = nullptr;
}
