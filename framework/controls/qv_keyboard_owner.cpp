/*
 * Holds one factory and one keyboard owner in file-wide pointers, each made on first need, and
 * forwards the free functions to them. The owner looks up the screen orientation on each call,
 * picks the matching keypad and adds it to or removes it from the presentation manager; a keypad
 * counts as shown while its parent is set. Destruction runs both ways: deleting the owner deletes
 * its unparented keypads, and a dying keypad reports back and takes the owner with it, unless
 * g_swapping holds that back.
 */
#include "framework/controls/qv_keyboard_owner.h"

#include "framework/controls/qv_keypad.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "platform/host_display.h"

namespace {

constexpr uint16_t kPortraitKeypadId = 2000;
constexpr uint16_t kLandscapeKeypadId = 2001;

QVKeyboardInstance::Factory* g_factory = nullptr;
QVKeyboardOwner* g_owner = nullptr;
// While true, DeleteKeyboardOwner does nothing and a dying keypad merely clears its slots, so
// keypads can be deleted without losing the owner.
bool g_swapping = false;

// The landscape keypad goes with every landscape screen: the landscape
// window's and the one turned in the skin.
bool PresentIsPortrait() { return !platform::IsLandscapeScreen(); }

class StandardFactory : public QVKeyboardInstance::Factory {
 public:
  QVKeyboardOwner* CreateOwner() override { return new QVStandardKeyboardOwner(GetPortraitArea(), GetLandscapeArea()); }
  PegRect GetPortraitArea() override { return PegRect::Make(2, 285, 317, 495); }
  PegRect GetAreaAboveKeypad() override { return QVMainFrame::UpperHalf(); }
  PegRect GetLandscapeArea() override { return PegRect::Make(2, 177, 208, 317); }
};

// A null g_factory means the standard one is made here, also after DeleteKeyboardFactory or an
// installed null.
QVKeyboardInstance::Factory* Factory() {
  if (g_factory == nullptr) g_factory = new StandardFactory;
  return g_factory;
}

// The current owner, made by the factory on first use.
QVKeyboardOwner* Owner() {
  if (g_owner == nullptr) g_owner = Factory()->CreateOwner();
  return g_owner;
}

}  // namespace

// Both keypads are built at once, whatever the orientation; neither has a window parent until Show
// adds it.
QVKeyboardOwner::QVKeyboardOwner(const PegRect& portraitArea, const PegRect& landscapeArea) {
  portrait_ = new QVKeypad(portraitArea, true);
  portrait_->id = kPortraitKeypadId;
  landscape_ = new QVKeypad(landscapeArea, false);
  landscape_->id = kLandscapeKeypadId;
}

QVKeyboardOwner::~QVKeyboardOwner() {
  // The keypads must not take this owner with them while it goes.
  const bool swapping = g_swapping;
  g_swapping = true;
  QVKeypad* current = Current();
  // A shown keypad is taken from the manager first, so that its parent is null and the deletes
  // below apply to it.
  if (current != nullptr && current->parent != nullptr) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->RemoveChild(current, true);
  }
  QVKeypad* portrait = portrait_;
  QVKeypad* landscape = landscape_;
  portrait_ = nullptr;
  landscape_ = nullptr;
  // A keypad that still has a parent is left to that parent. After UseSingleKeypad both slots hold
  // the same pointer, so the landscape test compares the pointers before it reads
  // landscape->parent, which would otherwise touch a deleted object.
  if (portrait != nullptr && portrait->parent == nullptr) delete portrait;
  if (landscape != nullptr && landscape != portrait && landscape->parent == nullptr) delete landscape;
  // The earlier value is put back rather than false, so a swap already in progress stays
  // protected.
  g_swapping = swapping;
}

QVKeypad* QVKeyboardOwner::Current() const { return PresentIsPortrait() ? portrait_ : landscape_; }

int QVKeyboardOwner::IsShown() {
  QVKeypad* keypad = Current();
  return keypad != nullptr && keypad->parent != nullptr ? 1 : 0;
}

void QVKeyboardOwner::Show(bool redraw) {
  QVKeypad* keypad = Current();
  PegPresentationManager* manager = PegGetPresentationManager();
  // The parent test makes a second Show harmless: a keypad already in the manager is not added
  // again.
  if (keypad != nullptr && keypad->parent == nullptr && manager != nullptr) manager->AddChild(keypad, redraw);
}

void QVKeyboardOwner::Hide() {
  QVKeypad* keypad = Current();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (keypad != nullptr && manager != nullptr && keypad->parent != nullptr) manager->RemoveChild(keypad, true);
}

// Show and Hide are virtual, so a standard owner also moves the frame's windows here.
void QVKeyboardOwner::Toggle() {
  if (IsShown() != 0) {
    Hide();
  } else {
    Show(false);
  }
}

void QVStandardKeyboardOwner::Show(bool redraw) {
  // The frame is asked before the keypad is added, and also when the keypad is already shown.
  if (QVMainFrame* frame = GetMainFrame()) frame->MakeRoomForKeypad();
  QVKeyboardOwner::Show(redraw);
}

void QVStandardKeyboardOwner::Hide() {
  if (QVMainFrame* frame = GetMainFrame()) frame->RestoreAfterKeypad();
  QVKeyboardOwner::Hide();
}

// Each call passes a new object, so the equality test in InstallKeyboardFactory does not stop it.
void QVStandardKeyboardOwner::InstallFactory() { InstallKeyboardFactory(new StandardFactory); }

void InstallKeyboardFactory(QVKeyboardInstance::Factory* factory) {
  // Installing the present factory again must end here, or the delete below would free the one
  // just stored. Otherwise the factory belongs to this file from now on.
  if (factory == g_factory) return;
  QVKeyboardInstance::Factory* old = g_factory;
  g_factory = factory;
  delete old;
  // The owner was made by the old factory; dropping it lets the next use build one with the new
  // factory's keypads and areas.
  if (!g_swapping) DeleteKeyboardOwner();
}

void DeleteKeyboardFactory() {
  delete g_factory;
  g_factory = nullptr;
}

void DeleteKeyboardOwner() {
  if (g_owner == nullptr || g_swapping) return;
  QVKeyboardOwner* owner = g_owner;
  // Cleared before the delete, so that the keypads' destructors, which call OnKeypadDestroyed,
  // find no owner and return at once.
  g_owner = nullptr;
  delete owner;
}

QVKeyboardInstance::Factory* GetKeyboardFactory() { return g_factory; }

QVKeyboardOwner* GetKeyboardOwner() { return g_owner; }

int IsSoftKeyboardShown() { return Owner()->IsShown(); }

void ShowSoftKeyboard() { Owner()->Show(true); }

void HideSoftKeyboard() {
  if (g_owner != nullptr) g_owner->Hide();
}

void ToggleSoftKeyboard() { Owner()->Toggle(); }

QVKeypad* GetCurrentKeypad() { return Owner()->Current(); }

QVKeypad* GetKeypad(bool portrait) { return Owner()->Slot(portrait); }

PegRect GetKeypadArea() { return PresentIsPortrait() ? Factory()->GetPortraitArea() : Factory()->GetLandscapeArea(); }

PegRect GetAreaAboveKeypad() { return Factory()->GetAreaAboveKeypad(); }

// A positive mode sets the stays-in-front status, a negative one clears it and 0 leaves it alone.
// The keypad is fetched before the mode is tested, so even mode 0 makes the owner if there is
// none.
void SetKeypadMarker(int mode) {
  QVKeypad* keypad = GetCurrentKeypad();
  if (keypad == nullptr || mode == 0) return;
  if (mode > 0) {
    keypad->AddStatus(kStatusStaysInFront);
  } else {
    keypad->RemoveStatus(kStatusStaysInFront);
  }
}

void ShowKeypadMarked(int mode) {
  ShowSoftKeyboard();
  SetKeypadMarker(mode);
}

void HideKeypadMarked(int mode) {
  HideSoftKeyboard();
  SetKeypadMarker(mode);
}

void ToggleKeypadMarked(int mode) {
  if (IsSoftKeyboardShown() != 0) {
    HideSoftKeyboard();
  } else {
    Owner()->Show(true);
  }
  SetKeypadMarker(mode);
}

// Runs from the QVKeypad destructor. Both slots are checked since one keypad can fill both, and
// they are cleared before the owner is deleted, so the owner does not delete this keypad a second
// time.
void OnKeypadDestroyed(QVKeypad* keypad) {
  if (g_owner == nullptr) return;
  if (g_owner->Slot(false) == keypad) {
    g_owner->Slot(false) = nullptr;
  }
  if (g_owner->Slot(true) == keypad) g_owner->Slot(true) = nullptr;
  if (!g_swapping) DeleteKeyboardOwner();
}

// Puts one keypad in both slots, which the owner then holds, and deletes those it replaces.
void UseSingleKeypad(QVKeypad* keypad) {
  QVKeyboardOwner* owner = Owner();
  PegPresentationManager* manager = PegGetPresentationManager();
  g_swapping = true;
  for (bool portrait : {true, false}) {
    QVKeypad*& slot = owner->Slot(portrait);
    QVKeypad* old = slot;
    slot = keypad;
    // An old keypad found in both slots survives the first pass, because the other slot still
    // names it, and is deleted in the second. With S in both slots and K new, pass one leaves K
    // and S, pass two leaves K and K and deletes S.
    if (old != nullptr && old != keypad && old != owner->Slot(!portrait)) {
      if (manager != nullptr && old->parent != nullptr) manager->RemoveChild(old, false);
      delete old;
    }
  }
  g_swapping = false;
}
