/*
 * Decides what a dragged package may do over a target and carries out the drop. AllowedEffects
 * gives the mask of possible effects, DropEffect picks one from the modifier keys and the storages
 * involved, and DropMenuEntries turns a mask into menu entries whose ids are effects.
 * RunDropTransfer takes one such effect and sets the package's transfer type before the progress
 * runner starts.
 */
#include "exchange/ui/qwx_drag_drop.h"

#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_progress.h"
#include "platform/files/wildcard.h"

namespace {

bool AllCanBeCut(const QWXPackage& package) {
  for (const QWXObjectRef& object : package.Objects())
    if (!object->CanCut()) return false;
  // An empty package passes the loop without a refusal, so it is turned down here.
  return !package.IsEmpty();
}

// The storage of the package: the client of its first object's parent.
QWXClient* PackageClient(const QWXPackage& package) {
  if (package.IsEmpty()) return nullptr;
  const QWXObjectRef& first = package.Objects().front();
  return first->GetChildClientFromParent();
}

}  // namespace

bool CanTakePackage(const QWXPackage& package, QWXObjectRef target) {
  if (!target || package.IsEmpty()) return false;
  for (const QWXObjectRef& object : package.Objects())
    if (!target->CanDrop(object)) return false;
  return true;
}

int DropEffect(const QWXPackage& package, QWXObjectRef target, uint32_t keys) {
  const bool shift = (keys & kDropKeyShift) != 0, ctrl = (keys & kDropKeyCtrl) != 0, alt = (keys & kDropKeyAlt) != 0;
  // Shift with Ctrl has to be tested before Ctrl alone, or a link would come out as a copy.
  if (shift && ctrl) return kDropLink;
  if (ctrl) return kDropCopy;
  if (alt) return AllCanBeCut(package) && CanTakePackage(package, target) ? kDropMove : kDropCopy;
  if (!target) return kDropNone;
  // Without keys, a drop inside one storage moves and a drop into another storage copies. The
  // storages are compared by client pointer.
  if (target->GetChildClient() != PackageClient(package)) return kDropCopy;
  return AllCanBeCut(package) ? kDropMove : kDropCopy;
}

int RunDropTransfer(QWXPackage& package, QWXObjectRef target, int effect) {
  switch (effect) {
    case kDropCopy: package.SetTransferType(QWXPackage::kCopy); break;
    case kDropMove: package.SetTransferType(QWXPackage::kMove); break;
    case kDropLink: package.SetTransferType(QWXPackage::kDragCopy); break;
    default: return kDropNone;
  }
  return RunWithProgress(&package, target, nullptr) ? effect : kDropNone;
}

bool AcceptsDroppedFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Folds ASCII letters only, to meet the lower-case patterns: "/tmp/A.QXZ" is matched as "a.qxz".
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* pattern : {"*.fls", "*.mcs", "*.qvz", "*.qxz", "*.q1a", "*.lng"})
    if (platform::WildcardMatch(name, pattern)) return true;
  return false;
}

int AllowedEffects(const QWXPackage& package) {
  // The effects are bits: 1 | 4 gives 5 for copy and link, and 7 when move joins them.
  return kDropCopy | kDropLink | (AllCanBeCut(package) ? kDropMove : 0);
}

std::vector<QWXDropMenuEntry> DropMenuEntries(const QWXPackage& package, QWXObjectRef target, int allowed) {
  std::vector<QWXDropMenuEntry> entries;
  if ((allowed & kDropMove) != 0 && CanTakePackage(package, target)) entries.push_back({"Move To Here", kDropMove});
  if ((allowed & kDropCopy) != 0) entries.push_back({"Copy To Here", kDropCopy});
  entries.push_back({"", -1});
  entries.push_back({"Cancel", kDropNone});
  return entries;
}
