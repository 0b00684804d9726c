/*
 * Creates, updates and removes one progress bar, held in g_bar from ShowStatusProgress to
 * HideStatusProgress; outside that span setting or hiding does nothing. g_statusBar records which
 * status bar was covered, so that hiding redraws that one alone.
 */
#include "framework/status_progress.h"

#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/qv_progress_bar.h"

namespace {

constexpr uint8_t kTypeStatusBar = 16;
constexpr uint16_t kStatusHidesOnPress = 0x40;
constexpr uint16_t kStatusProgressTop = 0xC000;

QVProgressBar* g_bar = nullptr;
PegThing* g_statusBar = nullptr;

PegThing* FindStatusBar() {
  PegThing* owner = GetMainFrame();
  if (owner == nullptr) owner = PegGetPresentationManager();
  if (owner == nullptr) return nullptr;
  for (PegThing* child = owner->first_child; child != nullptr; child = child->next)
    if (child->type_code == kTypeStatusBar) return child;
  return nullptr;
}

}  // namespace

void ShowStatusProgress() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (g_bar != nullptr || manager == nullptr) return;
  PegThing* status = FindStatusBar();
  if (status == nullptr) return;
  int32_t width = 0, height = 0;
  PegGetLcdSize(width, height);
  const PegRect& r = status->outer;
  // The first pixel row of the status bar stays visible, and so does its right end: on a screen
  // 320 wide the bar stops at 269, leaving 50 columns.
  PegRect rect = PegRect::Make(r.left, r.top + 1, width - 51, r.bottom);
  g_bar = new QVProgressBar(rect, 2, 0x1101, 0, 100, 0);
  g_bar->RemoveStatus(kStatusHidesOnPress);
  g_bar->AddStatus(kStatusProgressTop);
  g_statusBar = status;
  manager->AddChild(g_bar);
}

void SetStatusProgress(uint16_t value) {
  if (g_bar == nullptr) return;
  DrawBracket bracket(g_bar);
  g_bar->SetValue(value, false);
  g_bar->Draw();
}

void HideStatusProgress() {
  QVProgressBar* bar = g_bar;
  // Cleared before the destruction, so that code running meanwhile no longer finds the bar.
  g_bar = nullptr;
  if (bar == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager())
    manager->Destroy(bar);
  else
    delete bar;
  PegThing* status = FindStatusBar();
  // The remembered pointer is only compared, not followed, as that status bar may have been
  // replaced or removed since.
  if (status != nullptr && status == g_statusBar) {
    status->Invalidate();
    DrawBracket bracket(status);
    status->Draw();
  }
  g_statusBar = nullptr;
}

QVProgressBar* GetStatusProgress() { return g_bar; }
