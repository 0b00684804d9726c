/*
 * Keeps the launcher's registrations and turns an application index, window id or strip code into
 * a call of the function registered for it. A switch only records the index and asks the kit to
 * restart; the restart callback, LaunchCurrentApplication, then creates the application and draws
 * it. Module windows, strip windows and strip document windows each have a map of their own, while
 * one set of portrait-only ids serves all three. Applications must register before they are
 * launched or their windows requested, since an unregistered index falls back to the icon menu and
 * an unregistered id gives null.
 */
#include "system/applications.h"

#include <cstring>
#include <map>
#include <set>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "system/icon_menu.h"
#include "system/messages.h"

namespace shell {

namespace {

struct ApplicationTableEntry {
  const char* identifier;
  // 0 means the entry has no caption message; ApplicationCaption then answers the identifier.
  int32_t captionMessage;
};
#include "system/generated/application_table.inc"

struct Registration {
  ApplicationCreateFn create = nullptr;
  // The pointer is kept as passed, without copying the text, so the string must outlive the
  // registration.
  const char* caption = nullptr;
  bool portraitOnly = false;
};

Registration g_registered[kApplicationCount];
// May hold an index outside the table or one without a creation function until
// LaunchCurrentApplication replaces it with the icon menu.
int g_current = kIconMenuIndex;
bool g_lastWasMenu = false;

// The map is a local static, built on the first call, so a registration made while another file's
// globals are being initialized still finds it ready.
std::map<uint16_t, ModuleWindowCreateFn>& WindowFactories() {
  static std::map<uint16_t, ModuleWindowCreateFn> factories;
  return factories;
}

bool InTable(int index) { return index >= 0 && index < kApplicationCount; }

// "Change to vertical view".
constexpr int32_t kVerticalViewText = 2669;

// Module window ids and strip codes share this set, so marking a number restricts it in all three
// window factories.
std::set<uint16_t>& PortraitOnlyWindows() {
  static std::set<uint16_t> ids;
  return ids;
}

}  // namespace

// The whole record is replaced, which sets portraitOnly back to false: call
// SetApplicationPortraitOnly after this, not before. Index 0 is refused because the launcher
// starts the icon menu directly.
void RegisterApplication(int index, ApplicationCreateFn create, const char* caption) {
  if (!InTable(index) || index == kIconMenuIndex) return;
  g_registered[index] = Registration{create, create != nullptr ? caption : nullptr};
}

bool IsApplicationRegistered(int index) { return InTable(index) && g_registered[index].create != nullptr; }

void SetApplicationPortraitOnly(int index, bool portraitOnly) {
  if (InTable(index)) g_registered[index].portraitOnly = portraitOnly;
}

bool IsApplicationPortraitOnly(int index) { return InTable(index) && g_registered[index].portraitOnly; }

void SetWindowPortraitOnly(uint16_t windowId) { PortraitOnlyWindows().insert(windowId); }

// Answering true also puts the message box on the screen, so ask only when the window is really
// about to open.
bool RefuseWindowOnThisScreen(uint16_t windowId) {
  if (!platform::IsLandscapeScreen() || PortraitOnlyWindows().count(windowId) == 0) return false;
  ShowErrorText(kVerticalViewText, "Change to vertical view");
  return true;
}

const char* ApplicationIdentifier(int index) { return InTable(index) ? kApplicationTable[index].identifier : ""; }

int ApplicationIndexOf(const char* identifier) {
  if (identifier == nullptr) return -1;
  for (int i = 0; i < kApplicationCount; ++i)
    if (std::strcmp(kApplicationTable[i].identifier, identifier) == 0) return i;
  return -1;
}

const char* ApplicationCaption(int index) {
  if (!InTable(index)) return "";
  if (g_registered[index].caption != nullptr) return g_registered[index].caption;
  if (kApplicationTable[index].captionMessage != 0) {
    if (const char* text = GetMessageText(kApplicationTable[index].captionMessage)) return text;
  }
  return kApplicationTable[index].identifier;
}

// Stored unchecked; with 25, for example, the next launch finds nothing registered and sets the
// index to 0.
void SetCurrentApplicationIndex(int index) { g_current = index; }
int CurrentApplicationIndex() { return g_current; }
bool PreviousApplicationWasMenu() { return g_lastWasMenu; }

void LaunchCurrentApplication(PegPresentationManager* manager) {
  PegSetRestartCallback(LaunchCurrentApplication);
  if (!IsApplicationRegistered(g_current)) g_current = kIconMenuIndex;
  // Set before the creation function runs, so code called from there already reads the answer for
  // this launch.
  g_lastWasMenu = g_current == kIconMenuIndex;
  if (g_lastWasMenu) {
    LaunchIconMenu(manager);
  } else {
    g_registered[g_current].create(manager);
  }
  // The whole screen shows the new application (a restart redraws nothing
  // by itself).
  if (PegScreen* screen = PegGetScreen()) {
    screen->Invalidate(manager->outer);
    screen->BeginDraw(manager);
    manager->Draw();
    screen->EndDraw();
  }
}

void ForgetLastLaunch() { g_lastWasMenu = false; }

// The portrait test comes before the index changes, so a refusal leaves the current index and the
// running application as they were. Nothing is created here: the new application appears once the
// kit restarts and calls the callback.
void SwitchToApplication(int index) {
  if (platform::IsLandscapeScreen() && IsApplicationPortraitOnly(index)) {
    ShowErrorText(kVerticalViewText, "Change to vertical view");
    return;
  }
  SetCurrentApplicationIndex(index);
  PegSetRestartCallback(LaunchCurrentApplication);
  PegRequestRestart();
}

void RegisterModuleWindow(uint16_t windowId, ModuleWindowCreateFn create) {
  if (create == nullptr) {
    WindowFactories().erase(windowId);
  } else {
    WindowFactories()[windowId] = create;
  }
}

QVModuleWindow* CreateModuleWindow(uint16_t windowId, QVMainFrame* frame, bool focus, intptr_t argument) {
  const auto found = WindowFactories().find(windowId);
  // The lookup comes first, so an unknown id returns null without a message box.
  if (found == WindowFactories().end() || RefuseWindowOnThisScreen(windowId)) return nullptr;
  return found->second(windowId, frame, focus, argument);
}

bool HasModuleWindow(uint16_t windowId) { return WindowFactories().count(windowId) != 0; }

namespace {

std::map<uint16_t, StripWindowCreateFn>& StripWindowFactories() {
  static std::map<uint16_t, StripWindowCreateFn> factories;
  return factories;
}

}  // namespace

void RegisterStripWindow(uint16_t stripCode, StripWindowCreateFn create) {
  if (create == nullptr) {
    StripWindowFactories().erase(stripCode);
  } else {
    StripWindowFactories()[stripCode] = create;
  }
}

QVModuleWindow* CreateStripWindow(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                  const char* item) {
  const auto found = StripWindowFactories().find(stripCode);
  if (found == StripWindowFactories().end() || RefuseWindowOnThisScreen(stripCode)) return nullptr;
  // Null names become empty strings, so a creation function can use both without a null test.
  return found->second(stripCode, rect, frame, folder != nullptr ? folder : "", item != nullptr ? item : "");
}

namespace {

std::map<uint16_t, StripDocumentWindowCreateFn>& StripDocumentWindowFactories() {
  static std::map<uint16_t, StripDocumentWindowCreateFn> factories;
  return factories;
}

}  // namespace

void RegisterStripDocumentWindow(uint16_t stripCode, StripDocumentWindowCreateFn create) {
  if (create == nullptr) StripDocumentWindowFactories().erase(stripCode);
  else StripDocumentWindowFactories()[stripCode] = create;
}

QVModuleWindow* CreateStripDocumentWindow(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame,
                                          QVDocument* document) {
  const auto found = StripDocumentWindowFactories().find(stripCode);
  // Here the refusal comes before the result of the lookup is used, so a portrait-only code on the
  // landscape screen shows the box even when no document window is registered for it.
  if (RefuseWindowOnThisScreen(stripCode)) return nullptr;
  return found != StripDocumentWindowFactories().end() ? found->second(stripCode, rect, frame, document) : nullptr;
}

bool HasStripDocumentWindow(uint16_t stripCode) { return StripDocumentWindowFactories().count(stripCode) != 0; }

void ResetApplications() {
  // Clears the captions and portrait-only marks along with the creation functions. The kit's
  // restart callback is left as it is.
  for (Registration& r : g_registered) r = Registration{};
  g_current = kIconMenuIndex;
  g_lastWasMenu = false;
  WindowFactories().clear();
  PortraitOnlyWindows().clear();
  StripWindowFactories().clear();
  StripDocumentWindowFactories().clear();
}

}  // namespace shell
