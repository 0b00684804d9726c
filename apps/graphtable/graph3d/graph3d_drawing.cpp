// The 3D picture drawn from the computed points: every point projected,
// the patches of every cell built with their keys, sorted when the first
// surface is filled, filled in order and lightened along it, then the box
// or the axes with the labels x, y and z by setup bytes 28 and 29.
#include <new>
#include <vector>

#include "apps/graphtable/graph3d/graph3d_window.h"
#include "framework/documents/app_state_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

// Draws into the off-screen bitmap of picture_ and then has the window repainted from it.
// DrawSurfaces takes the points, grid counts and box corners left by the evaluation together with
// the current angles and scale, so turning or zooming needs no new evaluation. BuildSurfacePatches
// projects the points and makes the patches, DrawPatch paints them one by one, and the box or axes
// go on top. CycleAxesDisplay changes the two setup bytes and calls DrawSurfaces again.
constexpr uint8_t kSetupAxes = 28;
constexpr uint8_t kSetupLabels = 29;

void DrawPatch(PegScreen* screen, const PegRect& clip, const SurfacePatch& patch, uint16_t fill, uint16_t line) {
  PegPoint points[5];
  // A triangle repeats its third corner as the fourth. The closing point then goes to points[3],
  // or to points[4] for a quadrilateral, hence the array of five.
  const bool four = patch.corner[3][0] != patch.corner[2][0] || patch.corner[3][1] != patch.corner[2][1];
  const int count = four ? 4 : 3;
  for (int c = 0; c < count; ++c) points[c] = PegPoint{patch.corner[c][0], patch.corner[c][1]};
  points[count] = points[0];
  // 0xFFFF stands for no colour, for the fill as for the line. The outline comes after the fill,
  // which would otherwise cover it.
  if (fill != 0xFFFF) screen->PolygonRaw(clip, points, static_cast<int16_t>(count + 1), fill);
  if (line != 0xFFFF) {
    for (int c = 0; c < count; ++c)
      screen->LineRaw(points[c].x, points[c].y, points[c + 1].x, points[c + 1].y, clip, PegColor{line, line, 0}, 1,
                      kRopCopy);
  }
}

}  // namespace

void DDDGraphWindow::DrawSurfaces() {
  ClearDrawing();
  PegScreen* screen = PegGetScreen();
  PegBitmap* bitmap = picture_ != nullptr ? picture_->Bitmap() : nullptr;
  const int32_t n = xGridCount_, m = yGridCount_;
  std::vector<SurfacePatch> patches;
  bool drawn = false;
  // The points are projected (and the patches counted) even without a
  // screen to draw on.
  if (!gridPoints_.empty() && gridPoints_.size() >= static_cast<size_t>(functionCount_) * n * m) {
    // Running out of memory leaves an empty list, so a half-built surface is not drawn and
    // patchesDrawn_ becomes 0.
    try {
      patches.reserve(static_cast<size_t>(functionCount_) * n * m);
      BuildSurfacePatches(gridPoints_.data(), static_cast<int32_t>(functionCount_), n, m, fillColours_.data(),
                          lineColours_.data(), theta_, phi_, scale_, patches);
    } catch (const std::bad_alloc&) {
      patches.clear();
    }
    drawn = !patches.empty() && screen != nullptr && bitmap != nullptr;
  }
  if (drawn) {
    const PegRect clip = PegRect::Make(0, 0, I16(bitmap->width - 1), I16(bitmap->height - 1));
    const int32_t c = static_cast<int32_t>(patches.size());
    // The first patch decides for the whole graph. Only filled patches cover one another, so a
    // wire picture skips the sort and the shading.
    const bool filled = patches[0].fill != 0xFFFF;
    if (filled) SortPatches(patches.data(), 0, c - 1);
    const bool ownOutline = patches[0].line != 0xFFFF;
    screen->BeginDrawToBitmap(picture_, bitmap);
    for (int32_t p = 0; p < c; ++p) {
      const SurfacePatch& patch = patches[p];
      if (!filled) {
        DrawPatch(screen, clip, patch, patch.fill, patch.line);
      } else {
        // The shade follows the patch's place p among the c sorted patches, so it has to be
        // computed after the sort.
        const uint16_t shade = ShadedColour(patch.fill, p, c, phi_);
        // Without a colour of its own, the outline takes the shade and blends into the fill.
        DrawPatch(screen, clip, patch, shade, ownOutline ? patch.line : shade);
      }
    }
    // The box, or the axes, and the label points.
    const ViewFactors f = ComputeViewFactors(theta_, phi_);
    auto project = [&](int32_t x, int32_t y, int32_t z) { return ProjectFixedPoint(f, scale_, x, y, z); };
    const PegColor black{0x0000, 0xFFFF, 0};
    ScreenPoint labels[3];
    const uint8_t axes = shell::GetSetupFlag(kSetupAxes);
    if (axes == 2) {
      const int32_t xs[2] = {boxXLow_, boxXHigh_}, ys[2] = {boxYLow_, boxYHigh_}, zs[2] = {boxZLow_, boxZHigh_};
      for (int a = 0; a < 8; ++a) {
        // The bits of a pick the corner: a = 5 gives high x, low y, high z. An edge is drawn only
        // where its bit is 0, so corner 0 draws three, corner 7 none, and each of the 12 edges
        // appears once.
        const int i = a & 1, j = (a >> 1) & 1, k = (a >> 2) & 1;
        const ScreenPoint from = project(xs[i], ys[j], zs[k]);
        // The edges from this corner toward the higher bounds.
        const ScreenPoint ends[3] = {project(xs[1], ys[j], zs[k]), project(xs[i], ys[1], zs[k]),
                                     project(xs[i], ys[j], zs[1])};
        const bool low[3] = {i == 0, j == 0, k == 0};
        for (int e = 0; e < 3; ++e)
          if (low[e]) screen->LineRaw(from.x, from.y, ends[e].x, ends[e].y, clip, black, 3, kRopCopy);
      }
      labels[0] = project(boxXHigh_, boxYLow_, boxZLow_);
      labels[1] = project(boxXLow_, boxYHigh_, boxZLow_);
      labels[2] = project(boxXLow_, boxYLow_, boxZHigh_);
    } else {
      const ScreenPoint origin = project(0, 0, 0);
      // These points are needed even when no axes are drawn, because the labels have their own
      // setup byte.
      labels[0] = project(boxXHigh_, 0, 0);
      labels[1] = project(0, boxYHigh_, 0);
      labels[2] = project(0, 0, boxZHigh_);
      if (axes == 1) {
        for (const ScreenPoint& end : labels)
          screen->LineRaw(origin.x, origin.y, end.x, end.y, clip, black, 3, kRopCopy);
      }
    }
    if (shell::GetSetupFlag(kSetupLabels) == 1) {
      const PegFont* font = PegGetFont(1) != nullptr ? PegGetFont(1) : PegGetDefaultFont();
      static const char* const kNames[3] = {"x", "y", "z"};
      for (int a = 0; a < 3; ++a)
        screen->DrawTextRaw(PegPoint{labels[a].x, labels[a].y}, kNames[a], PegColor{0x0000, 0xFFFF, kColorFill},
                            font, -1, clip);
    }
    screen->EndDrawToBitmap(picture_);
  }
  patchesDrawn_ = static_cast<uint32_t>(patches.size());
  Invalidate();
  if (IsVisible()) Draw();
}

// Starting with both bytes 0, repeated calls give axes, axes with labels, box without labels, then
// nothing again.
void DDDGraphWindow::CycleAxesDisplay() {
  {
    // The guard covers only the flag changes and is released before the redraw.
    McsChangeFlagsGuard guard;
    const uint8_t axes = shell::GetSetupFlag(kSetupAxes), labels = shell::GetSetupFlag(kSetupLabels);
    if (axes == 0) {
      shell::SetSetupFlag(kSetupAxes, 1);
    } else if (axes == 1 && labels != 1) {
      shell::SetSetupFlag(kSetupLabels, 1);
    } else if (axes == 1) {
      shell::SetSetupFlag(kSetupAxes, 2);
      shell::SetSetupFlag(kSetupLabels, 0);
    } else {
      shell::SetSetupFlag(kSetupAxes, 0);
      shell::SetSetupFlag(kSetupLabels, 0);
    }
  }
  DrawSurfaces();
}

}  // namespace graphtable
