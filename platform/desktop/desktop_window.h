// The desktop window that shows the calculator's LCD (SDL2 underneath; no
// SDL type leaves this interface). It scales the LCD image by a whole-number
// zoom that follows the window's size, turns keyboard and mouse input into
// plain host events in LCD coordinates, and reports the window's close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Keys of the PC keyboard the calculator has a use for (printable characters
// arrive as text events instead).
enum class HostKey : uint8_t {
  kNone,
  kEnter,
  kBackspace,
  kDelete,
  kEscape,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kF2,  // the host's own key: back to the icon menu
  kF5,  // the host's own key: copy the focus as MathML
  kF6,  // the host's own key: paste MathML from the desktop clipboard
  kF7,  // the host's own key: export the focus as a MathML file
  kF3,  // the host's own key: the exchange window
  kF10,  // with Shift: the exchange window's context menu
  // Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z: the desktop's edit commands.
  kCopy,
  kCut,
  kPaste,
  kUndo,
};

struct HostEvent {
  enum Kind : uint8_t {
    kNothing,       // the wait timed out
    kClose,         // the user closed the window
    kKey,           // key (with shift)
    kText,          // text typed (UTF-8 in text)
    kPenDown,       // left button pressed at (x, y) on the LCD
    kPenMove,       // moved while pressed
    kPenUp,         // released
    kExposed,       // the window needs painting again (resized, shown)
    kDrop,          // text or a file name dropped on the window (UTF-8 in dropped)
    kGestureStart,  // a second finger touched: the two at (x, y) and (x2, y2), distance apart
    kGestureUpdate, // one of two fingers moved
    kGestureEnd,    // one of two fingers lifted (the points where they were)
  };
  Kind kind = kNothing;
  HostKey key = HostKey::kNone;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;     // pen events: the modifier keys held then
  bool right = false;   // pen events: the right button is the pen
  char text[32] = {};
  std::string dropped;
  int x = 0;
  int y = 0;
  int x2 = 0;        // gestures: the second finger
  int y2 = 0;
  int distance = 0;  // gestures: the fingers' distance in LCD pixels
};

struct DesktopWindowOptions {
  std::string title = "Calculator";
  int lcd_width = 320;
  int lcd_height = 528;
  int zoom = 1;       // whole-number zoom at the start (1 to 8)
  int x = -1;         // position; -1 lets the window system choose
  int y = -1;
};

class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window; false with a reason when no display can be used.
  bool Open(const DesktopWindowOptions& options, std::string* error);
  void Close();
  bool IsOpen() const;

  // Shows an RGB565 image of the LCD (width x height pixels, rows packed).
  void Present(const uint16_t* pixels, int width, int height);
  // Waits up to timeout_ms for one event and returns it (kNothing on timeout).
  HostEvent WaitEvent(uint32_t timeout_ms);
  // Takes one event already queued without waiting (kNothing when none).
  HostEvent PollEvent();
  // Queues a close, as if the user had closed the window.
  void RequestClose();
  // True once the display server reported an error on the window's
  // connection (the window destroyed by another program): the window is
  // gone, and its owner ends the run as a close does.
  bool Faulted() const;
  // Queue a key press or typed text as the window system delivers them (for
  // tests that drive the window as a user would).
  void QueueKey(HostKey key, bool shift = false);
  void QueueText(const std::string& utf8);
  // A left-button press and release at LCD point (x, y), in window pixels.
  void QueueTap(int x, int y);
  // A drag of the pen from one LCD point to another: down, a move a pixel
  // step along the way, up at the end.
  void QueueDrag(int x0, int y0, int x1, int y1);
  // Two touch fingers side by side about LCD point (x, y), from apart to
  // apart_end pixels apart in steps of two, then both lifted.
  void QueuePinch(int x, int y, int apart, int apart_end);

  // Whether the key of a host virtual-key code is held down at this moment:
  // 8 Backspace, 13 Enter, 16 Shift, 37 to 40 the arrows, 96 to 111 the
  // numeric keypad, 120 to 122 F9 to F11, and a printable character's code
  // for the key that types it unshifted (digits, letters, , - . / =).
  bool IsVirtualKeyDown(int virtualKey) const;

  // The current whole-number zoom and the window's position.
  int Zoom() const;
  void Position(int& x, int& y) const;
  // The colour of window pixel (x, y) as last drawn, RGB888; 0 when unknown.
  uint32_t ReadPixel(int x, int y);
  // The LCD as last drawn in the window, one RGB888 value a LCD pixel (the
  // top-left window pixel of each zoomed one), rows packed; false when the
  // window has shown nothing yet.
  bool ReadLcd(std::vector<uint32_t>& pixels, int& width, int& height);
  // Where the LCD's top-left corner lies in the window.
  void LcdOrigin(int& x, int& y) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
