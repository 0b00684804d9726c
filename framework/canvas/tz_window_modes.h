// Interaction modes of the drawing canvas: a canvas keeps one mode at a time
// and passes every event to it. A mode never deletes the running mode; it
// leaves the next mode as the window's pending mode, which the window takes
// over at the start of its next event, so no mode is freed while one of its
// own handlers runs.
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window.h"

class PegClipboard;
class TZWindowWithPMode;

class TZWMode {
 public:
  TZWMode() = default;
  explicit TZWMode(TZWindowWithPMode* window) : window_(window) {}
  // Bound to the other's window; the count is never copied.
  TZWMode(const TZWMode& other) : window_(other.window_) {}
  TZWMode& operator=(const TZWMode&) = delete;
  virtual ~TZWMode() = default;

  virtual int32_t Kind() { return 0; }
  virtual TZWindowWithPMode* GetWindow() { return window_; }
  virtual TZWindowWithPMode* SetWindow(TZWindowWithPMode* window) { return window_ = window; }
  virtual void DrawFeedback() {}
  virtual void OnPointerDown(TZEvent*) {}
  virtual void OnPointerUp(TZEvent*) {}
  virtual void OnPointerMove(TZEvent*) {}
  virtual void OnPointerEnter(TZEvent*) {}
  virtual void OnPointerLeave(TZEvent*) {}
  // A drag that left the window: the data it carries into the window under
  // the pointer (a clipboard already in out is replaced); none here.
  virtual void GetDragData(PegClipboard*& /*out*/) {}
  virtual int32_t OnChar(TZEvent*) { return 0; }
  virtual int32_t OnKey(TZEvent*) { return 0; }
  // A new copy of the concrete mode.
  virtual TZWMode* Clone() = 0;

  int32_t count = 0;

 private:
  TZWindowWithPMode* window_ = nullptr;
};

// A counted reference to a mode: the last release deletes it.
class TZWModeRef {
 public:
  TZWModeRef() = default;
  explicit TZWModeRef(TZWMode* mode) : mode_(mode) {
    if (mode_ != nullptr) ++mode_->count;
  }
  TZWModeRef(const TZWModeRef& other) : TZWModeRef(other.mode_) {}
  TZWModeRef& operator=(const TZWModeRef& other) {
    Assign(other.mode_);
    return *this;
  }
  ~TZWModeRef() { Release(); }

  // Decrements a count above 1, else deletes the mode; the reference is null.
  void Release();
  void Assign(TZWMode* mode);
  // Held more than once: this reference takes a clone instead.
  void MakeUnique();
  // out holds the same mode, or a clone when someone else holds it as well.
  void CopyUnique(TZWModeRef& out) const;
  TZWMode* Get() const { return mode_; }
  TZWMode* operator->() const { return mode_; }

 private:
  TZWMode* mode_ = nullptr;
};

class TZWindowWithPMode : public TZWindow {
 public:
  using TZWindow::TZWindow;

  // Promotes a pending mode, then dispatches by kind.
  int32_t HandleEvent(TZEvent* event) override;
  void OnPointerDownEvent(TZEvent* event) override;
  void OnPointerUpEvent(TZEvent* event) override;
  void OnPointerMoveEvent(TZEvent* event) override;
  int32_t OnCharEvent(TZEvent* event) override;
  int32_t OnKeyEvent(TZEvent* event) override;
  void DispatchModeEvent4(TZEvent* event);
  void DispatchModeEvent5(TZEvent* event);

  // From outside the modes' handlers: current := mode, bound to this window,
  // no pending mode.
  void SetMode(TZWMode* mode);
  // Promotes a pending mode, then out holds the current mode.
  void TakePendingMode(TZWModeRef& out);
  // The frame window's drawing and then the current mode's feedback, in one
  // drawing bracket; derived windows call it from their Draw.
  void DrawWithFeedback();
  // A drag's request for what it carries (the clipboard pointer of message
  // 3854): the current mode's drag data.
  void AnswerDragDataRequest(const PegMessage& message);

  TZWModeRef currentMode;
  // Assigned by a mode that wants another to follow it.
  TZWModeRef pendingMode;

 private:
  void PromotePending();
};

// Drags a feedback shape from an anchor point; showing and hiding are one
// operation because the feedback inverts itself.
class TZWRubberBandMode : public TZWMode {
 public:
  explicit TZWRubberBandMode(TZWindowWithPMode* window) : TZWMode(window) {}
  TZWRubberBandMode(const TZWRubberBandMode&) = default;
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  // Keeps the shown segment clipped to the client area.
  void OnPointerMove(TZEvent* event) override;
  TZWMode* Clone() override { return new TZWRubberBandMode(*this); }
  virtual void ToggleFeedback() { DrawShape(); }
  virtual void DrawShape() {}
  virtual void ShowFeedback() { ToggleFeedback(); }
  virtual void HideFeedback() { ToggleFeedback(); }

  QVPoint anchor;
  QVPoint current;
  uint8_t dragging = 0;
};

// The ordered rectangle between anchor and current point as four feedback
// lines; each corner lies on two of them and so keeps its pixel.
class TZWRubberRectangleMode : public TZWRubberBandMode {
 public:
  using TZWRubberBandMode::TZWRubberBandMode;
  TZWMode* Clone() override { return new TZWRubberRectangleMode(*this); }
  void DrawShape() override;
};
