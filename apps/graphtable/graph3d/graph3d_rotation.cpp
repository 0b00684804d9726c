// Turning and zooming the 3D picture: the pen drag (a degree a pixel, slow
// drags adding up), the cursor keys (ten degrees), the 30-second automatic
// rotation with its 50 ms steps, Zoom In and Out and the preset views. Each
// only projects the computed points again.
#include <cstdlib>

#include "apps/graphtable/graph3d/graph3d_window.h"
#include "platform/break_poll.h"
#include "platform/tick_clock.h"
#include "system/busy_state.h"

namespace graphtable {

namespace {

// Changes theta_, phi_ or scale_ and calls DrawSurfaces, which projects the existing points anew.
// The angle changes also store the new angles through StoreViewAngles; a zoom does not.
// Throughout, phi_ is kept in 0 to 359 and theta_ in -179 to 180.
constexpr uint32_t kRotationStepMs = 50;
constexpr uint32_t kRotationLengthMs = 30000;

// One turn is added or taken off, which is enough for changes below 360 degrees: -10 becomes 350
// and 360 becomes 0.
void NormaliseAngle360(int32_t& a) {
  if (a < 0) {
    a += 360;
  } else if (a >= 360) {
    a -= 360;
  }
}

// -180 becomes 180 and 181 becomes -179, so each direction has a single value.
void NormaliseAngle180(int32_t& a) {
  if (a < -179) {
    a += 360;
  } else if (a > 180) {
    a -= 360;
  }
}

// The busy state is put back however the rotation is left.
struct BusyScope {
  BusyScope() : wasBusy(shell::ShellBusyFlag() != 0) { shell::BusyBegin(); }
  ~BusyScope() {
    // If the shell was busy before, it stays busy for whoever set that state.
    if (!wasBusy) shell::IdleNotify();
  }
  bool wasBusy;
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

void DDDGraphWindow::RotateByDrag(const PegMessage& message) {
  const PegPoint pen = PegUnpackPoint(message.Point());
  // Pen down only sets the reference point; the picture turns with the moves that follow.
  if (message.type == kMsgPointerDown) {
    lastPointer_[0] = pen.x;
    lastPointer_[1] = pen.y;
    return;
  }
  if (message.type != kMsgPointerMove || !outer.ContainsXY(pen.x, pen.y)) return;
  const int32_t dx = pen.x - lastPointer_[0], dy = pen.y - lastPointer_[1];
  // The reference point is kept here, so two moves of one pixel each add up to a turn of two
  // degrees.
  if (std::abs(dx) < 2 && std::abs(dy) < 2) return;
  phi_ -= dy;
  theta_ -= dx;
  NormaliseAngle360(phi_);
  NormaliseAngle180(theta_);
  lastPointer_[0] = pen.x;
  lastPointer_[1] = pen.y;
  DrawSurfaces();
  StoreViewAngles();
}

void DDDGraphWindow::RotateByKey(uint16_t key) {
  switch (key) {
    case 606:
      phi_ += 10;
      if (phi_ > 359) phi_ -= 360;
      break;
    case 607:
      phi_ -= 10;
      if (phi_ < 0) phi_ += 360;
      break;
    case 608:
      theta_ += 10;
      if (theta_ > 180) theta_ -= 360;
      break;
    case 609:
      theta_ -= 10;
      if (theta_ < -179) theta_ += 360;
      break;
    default:
      return;
  }
  DrawSurfaces();
  StoreViewAngles();
}

void DDDGraphWindow::AutoRotate3D(uint16_t command) {
  const uint32_t start = platform::TickCountMs();
  BusyScope busy;
  if (platform::PollCalculationBreak() != 0) return;
  for (;;) {
    platform::WaitTicksMs(kRotationStepMs);
    // The time spent drawing counts too, so a slow picture makes fewer steps within the 30
    // seconds.
    if (platform::TickCountMs() - start >= kRotationLengthMs) return;
    switch (command) {
      case 3055:
        theta_ -= 10;
        if (theta_ < -179) theta_ += 360;
        break;
      case 3056:
        theta_ += 10;
        if (theta_ >= 181) theta_ -= 360;
        break;
      case 3057:
        phi_ -= 10;
        if (phi_ < 0) phi_ += 360;
        break;
      default:
        phi_ += 10;
        if (phi_ >= 360) phi_ -= 360;
        break;
    }
    DrawSurfaces();
    StoreViewAngles();
    if (platform::PollCalculationBreak() != 0) return;
  }
}

void DDDGraphWindow::Zoom(bool in) {
  if (!CurrentHasDefinition()) return;
  EndInteraction();
  // A smaller scale_ gives a larger picture. Starting at 32 in steps of 2, zooming in stops at 4
  // and zooming out at 62.
  if (in && scale_ > 5) scale_ -= 2;
  if (!in && scale_ < 61) scale_ += 2;
  DrawSurfaces();
}

void DDDGraphWindow::PresetView(uint16_t command) {
  // The initial view also resets the zoom to 32, whereas the three axis views keep the present
  // scale.
  if (command == 3045) {
    if (CurrentHasDefinition()) {
      EndInteraction();
      theta_ = lastGraphTheta;
      phi_ = lastGraphPhi;
      scale_ = 32;
    }
    DrawSurfaces();
    StoreViewAngles();
    return;
  }
  if (!CurrentHasDefinition()) return;
  EndInteraction();
  if (command == 3052) theta_ = 0, phi_ = 90;
  if (command == 3053) theta_ = 90, phi_ = 90;
  if (command == 3054) theta_ = -90, phi_ = 0;
  DrawSurfaces();
  StoreViewAngles();
}

}  // namespace graphtable
