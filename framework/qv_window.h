// QVWindow: the framework's window. Pointer messages become three
// overridable operations with client coordinates, keys go to one operation,
// a dragged-over window scrolls itself (timer 1011), focused children are
// kept in view, tool-bar buttons line up in a row, and the commands of the
// application menu every frame shows (setup dialogs, View Window, Variable
// Manager) are executed here.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

// Commands of the application menu.
enum : uint16_t {
  kCmdApplicationMenu = 1900,
  kCmdVariableManager = 1904,
  kCmdViewWindow = 1905,
  kCmdDefaultSetup = 1907,
  kCmdGraphFormat = 1910,
  kCmdBasicFormat = 1911,
  kCmdFinancialFormat = 1950,
  kCmdAdvancedFormat = 1952,
  kCmdGeometryFormat = 1953,
};

constexpr uint16_t kTimerAutoScroll = 1011;

// The standard tool-bar button rectangle (0, 0, 41, 36).
PegRect GetToolbarButtonRect();

class QVWindow : public PegWindow {
 public:
  QVWindow(const PegRect& rect, uint16_t style) : PegWindow(rect, style) {}
  explicit QVWindow(uint16_t style) : PegWindow(style) {}
  ~QVWindow() override = default;

  int32_t HandleMessage(const PegMessage& message) override;

  // The point is relative to the client rectangle's top-left corner, packed
  // x low / y high.
  virtual void OnPointerDown(uint32_t point);
  virtual void OnPointerUp(uint32_t point);
  virtual void OnPointerMove(uint32_t point);
  // Keys come here; the base passes the message to PegWindow.
  virtual int32_t DefaultMessage(const PegMessage& message);
  // Places the button right of the children, sharing their border column.
  virtual void AppendButton(PegThing* button, bool redraw);
  // Every drop-down button child selects its entry 0.
  virtual void ResetDropDownButtons();

  // Asks child (message 61) for its caret or selection rectangle and
  // scrolls it into view.
  void ScrollChildIntoView(PegThing* child);

 private:
  void AutoScrollStep();
  int32_t RunMenuCommand(uint16_t command);
};
