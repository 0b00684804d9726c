// The root window of the kit's tree and its message loop: routes every
// message, keeps the input focus and moves it with a two-way query, brings
// windows to the front when they are activated, keeps stacks of pointer
// captures and of focus objects saved by modal windows, tracks the object
// under the pointer and owns the kit's clipboard object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/core/peg_window.h"

class PegClipboard;

class PegPresentationManager : public PegWindow {
 public:
  static constexpr int kStackDepth = 8;

  explicit PegPresentationManager(const PegRect& rect);
  ~PegPresentationManager() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void AddChild(PegThing* child, bool redraw = true) override;
  PegThing* RemoveChild(PegThing* child, bool redraw = true) override;
  void CenterChild(PegThing* child) override;
  void Resize(const PegRect& rect) override;
  uint16_t Execute() override;
  // Routes one message; root is where pointer hit tests start.
  virtual int32_t DispatchInput(PegThing* root, const PegMessage& message);

  PegThing* FindObjectAt(PegThing* root, uint32_t point) const;

  // Focus.
  PegThing* GetFocus();
  // What GetFocus returns, without ending a temporary focus (a drop-down's
  // open grid keeps it): for views that only read, such as text dumps.
  PegThing* PeekFocus() const { return saved_focus_ != nullptr ? saved_focus_ : focus_; }
  // Whether thing holds the focus for a while, the focus it took saved.
  bool HoldsTemporaryFocus(const PegThing* thing) const { return saved_focus_ != nullptr && focus_ == thing; }
  // Whether a pop-up holds the input for now (a drop-down's open grid, a
  // menu): the keys go to it, not to what PeekFocus returns.
  bool HoldsTemporaryFocus() const { return saved_focus_ != nullptr; }
  void SetFocus(PegThing* thing);
  void SetFocusFromPointer(PegThing* thing);
  void FocusNearestAncestor(PegThing* thing);
  void SetTemporaryFocus(PegThing* thing);
  int RestoreSavedFocus();
  void PostActivate(PegThing* window);
  void Activate(PegThing* thing);
  void AddTopLevel(PegThing* window, bool redraw) { AddChild(window, redraw); }

  // Pointer captures and the pointer owner.
  void CapturePointer(PegThing* thing);
  void ReleasePointer(PegThing* thing);
  PegThing* CaptureTop() const { return capture_count_ > 0 ? captures_[capture_count_ - 1] : nullptr; }
  int CaptureCount() const { return capture_count_; }
  // Where the keys go once the pen holding a capture is lifted (the focus
  // itself while nothing holds the pen).
  PegThing* FocusAfterCapture() const { return capture_count_ > 0 ? focus_before_capture_ : focus_; }
  void SetPointerOwner(PegThing* thing) { pointer_owner_ = thing; }
  PegThing* GetPointerOwner() const { return pointer_owner_; }
  PegThing* ObjectUnderPointer() const { return under_pointer_; }
  // The packed point of the last pointer message routed.
  uint32_t LastPointerPoint() const { return last_point_; }
  void ForgetPointerObject(PegThing* thing);
  // The pen, still down, went to point where a modal loop lets it reach
  // nothing: the object under it is left there, as a move there would have
  // left it (a menu bar pressed and dragged off a dialog gives the keys back).
  void LeavePointerObjectAt(uint32_t point);

  // Focus objects saved by modal windows.
  void PushModalFocus(PegThing* thing);
  PegThing* PopModalFocus();
  uint16_t ModalDepth() const { return modal_depth_; }
  // The window whose modal loop runs innermost (null outside any): a press
  // made up for a move without one is dropped where that loop would drop a
  // press of the pen.
  PegWindow* RunningModal() const { return running_modal_; }
  // Also notes the top-level windows on the screen as the loop starts (or
  // resumes): until it ends none of them takes the focus.
  void SetRunningModal(PegWindow* window);

  // Clears every reference to thing or an object below it.
  void ForgetObject(PegThing* thing);
  // Thing is about to go (a list's row removed in a refill): the focus it
  // holds, and the focus kept for it to get back (after a modal window, a
  // pop-up, a capture), go to successor instead of being lost with it.
  void HandOnFocus(PegThing* thing, PegThing* successor);
  // A dying object: clears every reference equal to it.
  void ForgetDeleted(PegThing* thing);

  // The application frame registered by the framework's main frame.
  void SetApplicationFrame(PegThing* frame) { app_frame_ = frame; }
  PegThing* GetApplicationFrame() const { return app_frame_; }
  // A message id shown in an error box by the loop.
  void SetPendingError(uint32_t id) { pending_error_ = id; }
  uint32_t PendingError() const { return pending_error_; }
  // When off, the Shift key is passed on as key code 45.
  void SetShiftLatchSwitch(bool on) { shift_switch_ = on; }
  void SetSyntheticPointerSuppressed(bool on) { synthetic_suppressed_ = on ? 1 : 0; }
  bool PrimaryPointerPressed() const { return primary_pressed_ != 0; }
  // Forgets that the primary pointer is down, so that a press handed on by a
  // closing pop-up is routed again as a fresh press.
  void ClearPrimaryPressed() { primary_pressed_ = 0; }
  const PegRect& SavedClientRect() const { return saved_client_; }

  // Clipboard.
  void ClearClipboard();
  void SetClipboard(PegClipboard* clipboard, bool export_to_host);
  void SetClipboardText(const char* text);
  void SetPendingClipboardText(const char* text);
  void TakePendingText();
  PegClipboard* GetClipboard();
  PegClipboard* ExchangeClipboard(PegClipboard* replacement);
  PegClipboard* SetClipboardTextTemporarily(const char* text);
  std::string GetClipboardText();

 private:
  int32_t Deliver(PegThing* receiver, const PegMessage& message);
  int32_t RoutePointerDown(PegThing* root, const PegMessage& message, bool make_up_release);
  int32_t RoutePointerMove(PegThing* root, const PegMessage& message);
  int32_t RoutePointerUp(PegThing* root, const PegMessage& message, bool secondary);
  int32_t RouteKey(const PegMessage& message);
  int32_t RouteCloseRequest(const PegMessage& message);
  void TrackEnterLeave(PegThing* now_under);
  void MakeUpPointer(uint16_t type);
  void MoveFocus(PegThing* thing);
  // True when a modal window runs and thing lies in a top-level window that
  // was on the screen before it.
  bool BehindRunningModal(const PegThing* thing) const;
  void BringToFront(PegThing* window);

  PegThing* saved_focus_ = nullptr;
  PegThing* app_frame_ = nullptr;
  PegThing* pointer_owner_ = nullptr;
  PegThing* modal_stack_[kStackDepth] = {};
  PegWindow* running_modal_ = nullptr;
  std::vector<const PegThing*> before_modal_;
  uint32_t pending_error_ = 0;
  uint32_t last_point_ = 0;
  PegThing* focus_ = nullptr;
  PegThing* focus_before_capture_ = nullptr;
  // Whether focus_before_capture_ is a focus moved while the pen was held
  // (the one the press found was gone).
  bool focus_moved_under_capture_ = false;
  PegThing* under_pointer_ = nullptr;
  PegThing* captures_[kStackDepth] = {};
  std::string pending_text_;
  bool has_pending_text_ = false;
  uint16_t modal_depth_ = 0;
  uint8_t capture_count_ = 0;
  uint8_t activation_pending_ = 0;
  uint8_t primary_pressed_ = 0;
  // Set from a primary press outside the screen to its release: the moves
  // in between are no press in the screen, wherever they go.
  uint8_t pressed_outside_ = 0;
  uint8_t secondary_pressed_ = 0;
  uint8_t synthetic_suppressed_ = 0;
  PegRect saved_client_{};
  PegClipboard* clipboard_ = nullptr;
  bool shift_switch_ = true;
};

// Exchanges the given pointer with the kit's clipboard.
void PegSwapClipboard(PegClipboard*& clipboard);
