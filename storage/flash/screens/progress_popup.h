// The non-modal progress pop-up of long storage work, held through a small
// reference record. The window itself belongs to the GUI kit: it installs a
// factory that makes one; without a factory no pop-up can be created and the
// reference stays empty, so updates do nothing.
#pragma once

#include <cstdint>
#include <string>

// The kit's progress window as the storage code sees it.
class ProgressPopupWindow {
 public:
  virtual ~ProgressPopupWindow() = default;
  // Sets the bar to the percentage and redraws it.
  virtual void SetPercent(int percent) = 0;
};

struct ProgressPopupRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where the pop-up goes and what the kit needs to make it.
struct ProgressPopupRequest {
  std::string title;
  std::string text;
  ProgressPopupRect area;
};

// Makes the window (style 4, status 4354, no close button, shown without
// being modal): the window or null.
using ProgressPopupFactory = ProgressPopupWindow* (*)(const ProgressPopupRequest& request);
void SetProgressPopupFactory(ProgressPopupFactory factory);

// What the placement depends on: the application frame's client area when
// there is a frame, else the placement window (when given) in the LCD area.
struct ProgressPlacement {
  bool hasFrame = false;
  ProgressPopupRect frameClient;
  bool hasPlacementWindow = false;
  ProgressPopupRect placementWindow;
  bool landscape = false;
  bool keyboardShown = false;
  int screenWidth = 320;
  int screenHeight = 528;
};
ProgressPopupRect PlaceProgressPopup(const ProgressPlacement& placement);

// The shell's placement facts, installed by the host; the default is the
// portrait LCD with no frame and no soft keyboard.
using ProgressPlacementFn = ProgressPlacement (*)();
void SetProgressPlacementHook(ProgressPlacementFn hook);

// The calculator's "Now calculating" and "One moment please" texts with the
// calculator's ellipsis character.
std::string NowCalculatingTitle();
std::string OneMomentPleaseText();

class ProgressPopupRef {
 public:
  ProgressPopupRef() = default;
  ~ProgressPopupRef() { Close(); }
  ProgressPopupRef(const ProgressPopupRef&) = delete;
  ProgressPopupRef& operator=(const ProgressPopupRef&) = delete;

  // placementWindow: whether a placement window was given, and its area.
  void Open(const std::string& title, const std::string& text, const ProgressPopupRect* placementWindow);
  void Update(uint32_t done, uint32_t total);
  void Close();
  bool IsOpen() const { return popup_ != nullptr; }
  uint16_t LastPercent() const { return percent_; }

 private:
  ProgressPopupWindow* popup_ = nullptr;
  uint16_t percent_ = 0;
};
