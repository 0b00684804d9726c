// The icon menu (application index 0): a full-screen window with a grid of
// the registered applications in index order, each an icon drawn in code
// above its caption. The first is selected at start; the arrow keys and the
// pen select, EXE or a tap on the selected icon launches. Typing the keys
// 7 3 5 1 in a row toggles the decimal engine between modes 1 and 0.
// The grid takes as many columns of 80 pixels as the screen is wide (four
// on the portrait screen), more and narrower ones (down to 72 pixels, room
// for the widest caption) while its rows would not fit the screen's height:
// seven on the landscape screen, so that every icon is in view there too.
#pragma once

#include <cstdint>
#include <cstdio>

#include "guikit/core/peg_window.h"

class PegPresentationManager;

namespace shell {

constexpr int kIconCellWidth = 80;
constexpr int kIconMinCellWidth = 72;
constexpr int kIconCellHeight = 84;
constexpr int kIconMenuTop = 6;
// The hidden sequence that toggles the decimal engine mode.
constexpr uint16_t kEngineToggleKeys[4] = {'7', '3', '5', '1'};

class IconMenuWindow : public PegWindow {
 public:
  IconMenuWindow(int width, int height);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // The application indexes shown, in grid order.
  int Count() const { return count_; }
  int ApplicationAt(int position) const { return position >= 0 && position < count_ ? shown_[position] : -1; }
  int Selected() const { return selected_; }
  void Select(int position);
  // The grid cell of a position, in screen coordinates.
  PegRect CellRect(int position) const;

  // Its text form:
  //   iconmenu columns=C rows=R selected=S
  //   icon P L T R B WIDTH CAPTION    (per icon: its cell, the caption's
  //     widest line in pixels, the caption with "|" for its line break)
  void Dump(std::FILE* out) const;

 private:
  void Launch();
  void KeyForSequence(uint16_t key);
  int PositionAt(int16_t x, int16_t y) const;

  int shown_[20] = {};
  int count_ = 0;
  int selected_ = 0;
  int sequence_ = 0;
  int pressed_ = -1;
  int columns_ = 4;
  int cellWidth_ = kIconCellWidth;
  int left_ = 0;  // the grid's left edge within the client area
};

// Builds the icon menu as the manager's child.
void LaunchIconMenu(PegPresentationManager* manager);

// The icon menu among the manager's children, or null.
IconMenuWindow* ShownIconMenu();

}  // namespace shell
