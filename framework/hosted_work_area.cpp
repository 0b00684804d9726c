/*
 * Holds the current pair of work-area functions, which begins as do-nothing defaults and is
 * replaced as a whole.
 */
#include "framework/hosted_work_area.h"

namespace {

// The guest comes by value, so it is destroyed on return.
QVModuleWindow* NoWorkArea(const PegRect&, QVMainFrame*, std::unique_ptr<WorkAreaGuest>) { return nullptr; }
bool NoDump(QVModuleWindow*, std::FILE*) { return false; }

constexpr HostedWorkAreaServices kNoHostedWorkArea = {NoWorkArea, NoDump};
HostedWorkAreaServices gHostedWorkArea = kNoHostedWorkArea;

}  // namespace

void SetHostedWorkAreaServices(const HostedWorkAreaServices* services) {
  // Starting from the defaults keeps both pointers callable when services leaves one null.
  gHostedWorkArea = kNoHostedWorkArea;
  if (services == nullptr) return;
  if (services->create != nullptr) gHostedWorkArea.create = services->create;
  if (services->dump != nullptr) gHostedWorkArea.dump = services->dump;
}

const HostedWorkAreaServices& HostedWorkArea() { return gHostedWorkArea; }
