// The field graph's cursor modes: VFieldCursorMode, whose blinking cursor
// the pen and the arrow keys move and whose position the status line shows
// ("x,y:(x,y)", or "t,x:"/"t,y:" in Picture Plot by its plot mode);
// VFieldValueMode (kind 1018) on the field's cell centres, VFieldPointMode
// (903) anywhere, 2 pixels a key press, and VFieldTraceMode (915) along the
// solution curves.
#pragma once

#include <cstdint>
#include <string>

#include "framework/qv_geometry.h"
#include "numbers/obcd.h"
#include "plot/fieldgraph/field_modes.h"

class VGraphCursor;

// A cursor coordinate as the status line shows it: the display rounding
// with 4 (the whole part kept, the fraction cut to what leaves five
// significant digits: 1.23456 shows as 1.2346, 12345.678 as 12345).
std::string FieldCoordinateText(const OBCD& v);

inline constexpr int32_t kFieldModePoint = 903;
inline constexpr int32_t kFieldModeValue = 1018;
inline constexpr int32_t kFieldModeTrace = 915;

class VFieldCursorMode : public VFieldMode {
 public:
  // The cursor at the centre of the window's outer rectangle, or at pixel.
  explicit VFieldCursorMode(VFieldGraphWindow* window);
  VFieldCursorMode(VFieldGraphWindow* window, const QVPoint& at);
  // A copy without a cursor: every cursor has one owner.
  VFieldCursorMode(const VFieldCursorMode& other) : VFieldMode(other) {}
  ~VFieldCursorMode() override;

  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void HideCursor() override;
  void RefreshCursor() override;
  bool MoveBy(int32_t dx, int32_t dy) override;
  virtual void Step(int32_t dx, int32_t dy) = 0;
  // world from pixel (the Value and Trace modes snap both).
  virtual void UpdateFromPixel();
  void UpdateStatusText(bool clear);

  VGraphCursor* cursor = nullptr;

 protected:
  // The cursor moved to pixel and the status line updated.
  void MoveCursor();
  // The cursor hidden, taken from the window and destroyed.
  void DropCursor();
};

class VFieldValueMode : public VFieldCursorMode {
 public:
  explicit VFieldValueMode(VFieldGraphWindow* window);
  VFieldValueMode(VFieldGraphWindow* window, const QVPoint& at);
  VFieldValueMode(const VFieldValueMode&) = default;
  int32_t Kind() override { return kFieldModeValue; }
  TZWMode* Clone() override { return new VFieldValueMode(*this); }
  void Step(int32_t dx, int32_t dy) override;
  void UpdateFromPixel() override;
};

class VFieldPointMode : public VFieldCursorMode {
 public:
  explicit VFieldPointMode(VFieldGraphWindow* window) : VFieldCursorMode(window) {}
  VFieldPointMode(VFieldGraphWindow* window, const QVPoint& at) : VFieldCursorMode(window, at) {}
  VFieldPointMode(const VFieldPointMode&) = default;
  int32_t Kind() override { return kFieldModePoint; }
  TZWMode* Clone() override { return new VFieldPointMode(*this); }
  void Step(int32_t dx, int32_t dy) override;
};

class VFieldTraceMode : public VFieldCursorMode {
 public:
  explicit VFieldTraceMode(VFieldGraphWindow* window);
  VFieldTraceMode(const VFieldTraceMode&) = default;
  int32_t Kind() override { return kFieldModeTrace; }
  TZWMode* Clone() override { return new VFieldTraceMode(*this); }
  void Step(int32_t dx, int32_t dy) override;
  void UpdateFromPixel() override;

  int32_t curve = -1;
  int32_t point = -1;
};
