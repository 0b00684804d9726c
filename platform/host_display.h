// What the calculator's screen machinery asks of the program that hosts it:
// the window mode and the LCD size, pumping one host event while the
// calculator waits, and calling off a pending close. The host installs its
// own implementation of HostPump; without one, pumping does nothing.
#pragma once

#include <cstdint>

namespace platform {

// Window modes of the host.
enum : int {
  kWindowModeSkinned = 0,       // skinned calculator face
  kWindowModeLcd = 1,           // resizable LCD window (the default)
  kWindowModeLandscapeLcd = 2,  // landscape LCD window
};

// The host's event pump, one event a call.
class HostPump {
 public:
  virtual ~HostPump() = default;
  // Processes exactly one host event; the host may push calculator messages
  // from inside it.
  virtual void PumpOne() = 0;
  // Called by the Break poll while a calculation runs: takes what the
  // window system has queued without waiting. A host that can hold input
  // back keeps it for after the calculation instead of pushing it into the
  // calculator's queue; the default pumps one event.
  virtual void PollWhileBusy() { PumpOne(); }
  // A close request was called off after the exit-save warning.
  virtual void CancelPendingClose() {}
  // The calculator answered a wait with a quit instead of pumping (it is
  // closing); a host that guards against runs that never end counts these.
  virtual void QuitAnsweredWithoutPump() {}
  // True when a key-down waits in the host's input, not yet taken: a
  // program's Wait ends on it and leaves it for after the wait.
  virtual bool KeyDownPending() { return false; }
};

// Installs the pump (null: none). The caller keeps ownership.
void SetHostPump(HostPump* pump);
HostPump* GetHostPump();

// Processes one host event through the installed pump, with the
// waiting-in-the-pump flag set meanwhile.
void PumpOneHostMessage();
// The Break poll's pass through the installed pump (HostPump::PollWhileBusy),
// with the waiting-in-the-pump flag set meanwhile.
void PollHostWhileBusy();
// True while PumpOneHostMessage runs: the host pushes input only then.
bool IsWaitingInHostPump();
void CancelPendingClose();
void NoteQuitAnsweredWithoutPump();
// HostPump::KeyDownPending of the installed pump (false without one).
bool HostKeyDownPending();

// Window mode (0, 1 or 2) and the calculator's visible screen size.
int WindowMode();
void SetWindowMode(int mode);
int32_t& LcdWidth();
int32_t& LcdHeight();

// True in mode 2, or in mode 0 when the LCD width is not 320.
bool IsLandscapeScreen();
// True only in mode 0 with an LCD width other than 320: a landscape screen is
// then stored turned by a quarter in the frame buffer.
bool IsScreenRotatedInSkin();
// True in modes 1 and 2.
bool IsLcdWindowMode();
bool IsLcdOnlyWindowMode();

// Back to mode 1, 320 x 528, no pump (for tests and for the start of a run).
void ResetHostDisplay();

}  // namespace platform
