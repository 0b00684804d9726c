// The kit's scroll bars with their parts: the dragged thumb and the two arrow
// buttons. A bar maps a position inside its track onto a value of a
// PegScrollInfo range and tells its parent when the value changes: a
// window's own bar (made without arguments, non-client) places itself in a
// 25-pixel band beside the window's client area and reports changes as
// message 24 (vertical) or 25 (horizontal); a bar made as a control reports
// them as signal 8 of its id.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"

// Ids of the arrow buttons.
enum : uint16_t {
  kArrowUpId = 900,
  kArrowDownId = 901,
  kArrowLeftId = 902,
  kArrowRightId = 903,
};

constexpr uint8_t kTypeScrollArrow = 31;

class PegScrollArrowButton : public PegBitmapButton {
 public:
  PegScrollArrowButton(const PegRect& rect, uint16_t id);
  ~PegScrollArrowButton() override = default;
  void Draw() override;
};

class PegScrollButton : public PegThing {
 public:
  explicit PegScrollButton(bool vertical);
  ~PegScrollButton() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Moves the thumb with the pointer, kept inside the track; true when it moved.
  virtual bool DragTo(int16_t coordinate);
  virtual void DrawThumb(const PegRect& rect);
  bool IsDragging() const { return dragging_ != 0; }

 protected:
  // Where a drag to `coordinate` puts the thumb: shifted by the pointer's
  // travel, kept inside the track without changing its length.
  PegRect DragTarget(int16_t coordinate) const;

 private:
  void SendDragReport();

  uint32_t vertical_ = 1;
  uint32_t dragging_ = 0;
  int16_t last_ = 0;
  int16_t start_ = 0;
  PegRect start_rect_{};
};

// What both bars share; `vertical` chooses the axis.
class PegScrollBar : public PegThing {
 public:
  ~PegScrollBar() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  void SetScrollInfo(const PegScrollInfo& info);
  const PegScrollInfo& ScrollInfo() const { return info_; }
  void Reset();
  void ClampAndNotify();
  void PositionThumb();
  PegScrollButton* Thumb() const { return thumb_; }
  PegScrollArrowButton* FirstArrow() const { return first_; }
  PegScrollArrowButton* SecondArrow() const { return second_; }
  bool IsVertical() const { return vertical_; }

 protected:
  // A window's own bar.
  explicit PegScrollBar(bool vertical);
  // A control with a rectangle, a range and an id.
  PegScrollBar(bool vertical, const PegRect& rect, const PegScrollInfo& info, uint16_t id);
  // Deletes the built arrows and thumb so that a derived bar can add its own
  // parts; `thumb` becomes the bar's thumb (positioned by PositionThumb).
  void ReplaceParts(PegScrollButton* thumb);

 private:
  friend void PegScrollClampCurrent(PegScrollBar* bar);
  void Build(const PegRect& first, const PegRect& second);
  void Notify(int16_t old_value);
  void Step(int direction);
  void Page(const PegMessage& message);
  void DragReport(const PegMessage& message);
  void PlaceBesideParent();
  int TrackStart() const { return vertical_ ? client.top : client.left; }
  int TrackLength() const { return vertical_ ? client.Height() : client.Width(); }
  void GetParentInfo();

  bool vertical_;
  PegScrollArrowButton* first_ = nullptr;
  PegScrollArrowButton* second_ = nullptr;
  PegScrollButton* thumb_ = nullptr;
  PegScrollInfo info_{0, 1, 0, 1, 1};
};

class PegVScroll : public PegScrollBar {
 public:
  PegVScroll() : PegScrollBar(true) {}
  PegVScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id) : PegScrollBar(true, rect, info, id) {}
};

class PegHScroll : public PegScrollBar {
 public:
  PegHScroll() : PegScrollBar(false) {}
  PegHScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id) : PegScrollBar(false, rect, info, id) {}
};

void PegScrollClampCurrent(PegScrollBar* bar);
bool PegScrollInfoEquals(const PegScrollInfo& a, const PegScrollInfo& b);
