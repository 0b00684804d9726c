// Elemora, entry 18 of the application table: its frame (a QVMainFrame)
// with the top window as base window, the top window with its two choices,
// the opening of the periodic table and of the constants, the screen
// rotation that all four module windows share, and the text dump of the
// window the user sees for `qvprobe screen`.
#pragma once

#include <cstdint>
#include <cstdio>

#include "apps/more/elemora/elemora_artwork.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"

class PegPresentationManager;

namespace elemora {

class ElemoraFrame : public QVMainFrame {
 public:
  explicit ElemoraFrame(const PegRect& rect) : QVMainFrame(rect) {}
};

class ElemoraTopModuleWindow : public QVModuleWindow {
 public:
  ElemoraTopModuleWindow(const PegRect& rect, QVMainFrame* frame);

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void FillToolbar() override;
  // The page follows the window (the keypad shown below it shortens it).
  void Resize(const PegRect& rect) override;

 private:
  PegWindow* content_ = nullptr;
  uint16_t rotating_ = 0;
};

// The screen rotation of every Elemora window: 66 asks for it (refused with
// "Can't Rotate" when the frame does not allow landscape), a resize while it
// runs posts a redraw, and that redraw ends it (drawing the window unless
// draw is false) and closes the drawing bracket. Answers true with *result
// when the message ended here; false when the base handler is to have it.
bool HandleRotation(QVModuleWindow* window, const PegMessage& message, uint16_t& rotating, bool draw,
                    int32_t* result);

// The other window of the frame's visible pair beside window when it is of
// the kind, else null.
QVModuleWindow* PartnerOfKind(const QVModuleWindow* window, uint8_t kind);
// Opens a window of the kind beside the frame's active window, as the table
// and the detail open each other: nothing when the active window is of the
// kind; the partner of the kind takes the active window's place and the
// focus; otherwise make() creates one over the split rectangle, which
// takes that place and (unless giveFocus is false) the focus.
using BesideWindowMaker = QVModuleWindow* (*)(QVMainFrame* frame, const PegRect& rect, intptr_t argument);
void OpenBeside(uint8_t kind, BesideWindowMaker make, intptr_t argument, bool giveFocus);
// A tool-bar picture button of the window's tool bar (type 12, style 0x8000).
void AddToolbarIcon(QVModuleWindow* window, Icon icon, uint16_t id);
// Places a button on a tool bar.
void AppendToToolbar(PegThing* toolbar, PegThing* button);

// Creates the frame with the top window and shows it.
void LaunchElemora(PegPresentationManager* manager);
// Registers Elemora with the launcher.
void RegisterElemoraApplication();

// The table window and the detail beside it (the top window's command 3000).
void OpenPeriodicTable();
// The constants window (the top window's command 3002).
void OpenConstants();

// The dump of the search dialog while it runs, else of the active Elemora
// module window; false (nothing written) when neither is shown.
bool DumpElemora(std::FILE* out);

}  // namespace elemora
