// ProgAplWindow: the Program application's frame. Its primary window is the
// loader; while a program is paused and no message window is open it hands
// the resume message (48) to the loader; its menu opens the loader, the
// editor, the last shown text and the Main work area.
#pragma once

#include <cstdint>

#include "framework/qv_main_frame.h"

// The frame's own commands (signal 8 of the id).
enum : uint16_t {
  kCmdProgShowLoader = 3290,
  kCmdProgLastText = 3291,
};

class ProgAplWindow : public QVMainFrame {
 public:
  explicit ProgAplWindow(const PegRect& rect) : QVMainFrame(rect) {}
  ~ProgAplWindow() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuBarDescription() override;
};
