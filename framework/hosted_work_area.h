// A work area of entry and result lines inside an application other than
// Main (the Sequence application's RUN window). The work area belongs to the
// Main application, which installs its factory when it registers; the other
// application brings its own part, the guest: its window kind and history
// item, its menus and toolbar buttons, its commands and a rewrite of each
// entry text before it is evaluated. The hosted work area has a one-line
// field along its bottom edge that shows the linear text of the entry line
// that has the focus.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class QVMainFrame;
class QVModuleWindow;
struct PegMenuDescription;
struct PegRect;

class WorkAreaGuest {
 public:
  virtual ~WorkAreaGuest() = default;

  virtual uint8_t Kind() const = 0;
  virtual const char* HistoryFolder() const = 0;
  virtual const char* HistoryItem() const = 0;
  virtual const PegMenuDescription* MenuDescription() = 0;
  // Adds the guest's buttons to the area's toolbar.
  virtual void FillToolbar(QVModuleWindow* area) = 0;
  // The toolbar and its buttons went.
  virtual void ForgetToolbar() {}
  virtual void OnActivate(QVModuleWindow*) {}
  // A clicked command of the guest's menus or toolbar: true when taken.
  virtual bool HandleCommand(QVModuleWindow* area, uint16_t command) = 0;
  // Clear All was confirmed and the lines went.
  virtual void AfterClearAll(QVModuleWindow*) {}
  // The entry text as it is evaluated.
  virtual std::string RewriteEntry(const std::string& text) { return text; }
};

struct HostedWorkAreaServices {
  // A new work area that owns the guest; null when none can be made.
  QVModuleWindow* (*create)(const PegRect& rect, QVMainFrame* frame, std::unique_ptr<WorkAreaGuest> guest);
  // The area's text form for `qvprobe screen`: its lines, the answer, the
  // status bar and the linear-text field.
  bool (*dump)(QVModuleWindow* area, std::FILE* out);
};

// Null restores the defaults (no work area, no dump).
void SetHostedWorkAreaServices(const HostedWorkAreaServices* services);
const HostedWorkAreaServices& HostedWorkArea();
