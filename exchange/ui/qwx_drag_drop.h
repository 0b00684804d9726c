// Drag and drop of exchange objects: rows dragged with the pen onto a row
// or the empty area of the view, and files dropped from the desktop. The
// drag keeps its package in the view itself: no address or other data of
// the package leaves the process, and nothing that comes from outside is
// read as one (a drop from the desktop is a list of paths).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/objects/qwx_object.h"

class QWXPackage;
class QWExchangeDocument;

// The modifier keys and button of a pen message (its second word).
enum QWXDropKeys : uint32_t {
  kDropKeyShift = 1,
  kDropKeyCtrl = 2,
  kDropKeyAlt = 4,
  kDropKeyRight = 8,  // the right mouse button
};

// Drop effects.
enum QWXDropEffect : int { kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4 };

// Whether target takes every object of the package (its CanDrop of each).
bool CanTakePackage(const QWXPackage& package, QWXObjectRef target);
// The effect a drop of the package on target would have with the keys.
int DropEffect(const QWXPackage& package, QWXObjectRef target, uint32_t keys);
// The package's transfer type from the effect, then the transfer under the
// progress runner; the effect carried out (kDropNone on failure or for any
// other effect).
int RunDropTransfer(QWXPackage& package, QWXObjectRef target, int effect);
// The names of desktop files a view takes: .fls, .mcs, .qvz, .qxz, .q1a, .lng.
bool AcceptsDroppedFile(const std::string& path);

// The menu of a right-button drop: "Move To Here" (2) when move is allowed
// and the target takes every object, "Copy To Here" (1) when copy is, a
// separator (-1) and "Cancel" (0).
struct QWXDropMenuEntry {
  std::string text;
  int id;
};
std::vector<QWXDropMenuEntry> DropMenuEntries(const QWXPackage& package, QWXObjectRef target, int allowed);
// The effects a drag of the package allows: copy and link, and move when
// every object can be cut.
int AllowedEffects(const QWXPackage& package);
