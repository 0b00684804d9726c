// The framework's services around the frame and the kit: finding the
// application frame, heap checks and the out-of-memory recovery, posting
// commands, error and status texts, running modal windows and message
// boxes, simulated clicks and menu commands, error-code maps, the Variable
// Manager. The Break-check scope is storage/hooks/break_suppress.h (storage
// and the kernel use it).
#pragma once

#include <cstdint>

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_rect.h"

class PegThing;
class PegWindow;

// Message types of the framework.
enum : uint16_t {
  kMsgCommand = 3841,
  kMsgFrameKeypadLayout = 3844,
  kMsgFrameClose = 3845,
  kMsgFrameUndo = 3846,
  kMsgFrameLeaveSplit = 3842,
  kMsgFrameEnterSplit = 3843,
  kMsgAskClipboardObject = 3854,
  kMsgWindowClosing = 3881,
  kMsgWindowAttached = 3882,
  kMsgWindowHidden = 3883,
  kMsgFrameActivateBase = 3884,
  kMsgHeapError = 3886,
  kMsgRefreshDocumentViews = 3887,
  kMsgShowErrorMessage = 3888,
  kMsgShowStatusMessage = 3889,
  kMsgForwardToOtherViews = 3914,
};

// The first top-level child of the presentation manager with type code 200
// (the application frame), or null. GetMainFrame (qv_main_frame.h) is the
// same look-up for callers that expect the frame's class.
PegThing* GetMainFrameThing();

void ReleaseAllCaptures();
// Unlinks and deletes every child / drops the child list, deleting nothing.
void DeleteAllChildren(PegThing* window);
void ForgetChildren(PegThing* window);
// The child's rectangle is given in client coordinates of window.
void AddChildAtClientOffset(PegWindow* window, PegThing* child, bool redraw);
// The bounding rectangle of the window's outer top-left corner and its
// children's rectangles.
PegRect ChildrenBoundingRect(const PegThing* window);
// The first descendant (depth first) with type code 7.
PegThing* FindVerticalScrollBar(PegThing* window);
// The window and its scroll-bar and corner children keep the focus where it
// is when pressed.
void MarkNoFocusOnPress(PegThing* window);
// 1 for tool-bar panels and tabbed tool bars (type codes 34, 35).
int IsToolbarPanel(const PegThing* window);

// True when a block of size bytes can be had (every size below 2^31). On
// failure with showError, RecoverFromHeapError (deferred). Installed as
// storage's CheckHeapAvailable (storage/hooks/heap_check.h), through which
// every layer calls it.
bool CheckHeapAvailableAndRecover(uint64_t size, int showError, int deferred);
// Releases the pointer captures, then shows the out-of-memory pop-up at once
// (a frame and not deferred) or posts message 3886 for the frame.
void RecoverFromHeapError(int deferred);

// Dispatches the queue, then queues command message 3841 (iData = id),
// replacing one already queued.
void PostCommandMessage(uint16_t id);
// Runs the dialog modally; unless it ended with 1000, 1003, 1005, 1007 or
// 1021, posts command id. Nothing for a null dialog.
void RunDialogAndPostCommand(PegWindow* dialog, uint16_t id);
// The same for a dialog that a hook ran, from its result.
void PostCommandAfterDialog(uint16_t result, uint16_t id);
// Queue types 3888 / 3889 with the message id (replacing one queued).
void PostErrorMessage(uint16_t messageId);
void PostStatusMessage(uint16_t messageId);
// post: queued (updating a queued one of the same type and target); else
// handed to the target's handler at once.
int32_t DeliverMessage(const PegMessage& message, bool post);
// The click signals of the object ids 3862 to 3880 and 3890 to 3913.
int IsSelectCommand(const PegMessage& message);

// Holds a window for a modal run and disposes of it afterwards.
class ModalRunner {
 public:
  void Attach(PegWindow* window);
  // The window's Execute result, or 1005 when nothing is held.
  uint16_t Run();
  // Purges the queued messages the held window sent; when any was purged the
  // window is destroyed now. Clears the holder.
  void Dispose();
  void Reset(PegWindow* window);
  PegWindow* Held() const { return window_; }

 private:
  PegWindow* window_ = nullptr;
  uint32_t owned_ = 0;
};

// A message box with OK: alternative set, the header/body form (style 34,
// layout 0); otherwise the one-line form (style 36). 1005 when the window
// cannot be made. Installed as storage's RunMessageBox
// (storage/messages/message_box.h), through which every layer calls it.
int RunMessageBoxWindow(const char* title, const char* text, int alternative);
// The header/body form with OK and Cancel (style 1058).
int RunMessageBoxStyled(const char* title, const char* text);
// The header/body form with the buttons the style's bits choose (Yes 0x40,
// No 0x80, OK 0x20, Cancel 0x400, ...); the answer is the pressed button.
int RunMessageBoxButtons(const char* title, const char* text, uint16_t style);

// A pointer-down and a pointer-up at point: queued (and with dispatchNow the
// queue dispatched after each) or handed to the presentation manager.
void SimulateClick(uint32_t point, bool post, bool dispatchNow);
void ClickCentre(const PegThing* thing, bool post, bool dispatchNow = false);
// The point limited to the rectangle and the screen, then clicked.
void ClickClamped(const PegRect& rect, PegPoint point, bool post);
// The child of a menu bar or menu on the way to the entry with that id.
PegThing* FindMenuPath(PegThing* container, uint16_t id);
// Clicks the way through the menus to the entry; 1 when it was clicked.
// Posted, the entry's own click waits in the queue for the loop in front.
int ClickMenuCommand(PegThing* menuBar, uint16_t id, bool post = false);

// Main-memory and file-system error codes as message ids.
int32_t McsErrorToMessageId(int32_t code);
int32_t FileErrorToMessageId(int32_t code);

// Runs the Variable Manager modally; posts command 1904 when main memory
// changed meanwhile and keeps change flags that were set before.
void OpenVariableManager();
