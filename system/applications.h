// The launcher's application table, the launcher and the window factory.
//
// The table has 20 entries (0 the icon menu, 1 Main, 2 Worksheaf, ... 19 the
// Solvaro add-in), each with a text identifier and the message of its icon
// caption. An application takes part once its creation function is
// registered; the icon menu shows the registered ones. The window factory
// (CreateModuleWindow) is a registry by window id that applications fill.
#pragma once

#include <cstdint>

class PegPresentationManager;
class QVDocument;
class QVMainFrame;
class QVModuleWindow;
struct PegRect;

namespace shell {

constexpr int kApplicationCount = 20;
constexpr int kIconMenuIndex = 0;

using ApplicationCreateFn = void (*)(PegPresentationManager* manager);

// Registers the creation function of an index (null unregisters); a caption
// replaces the caption message (tests and stand-in applications).
void RegisterApplication(int index, ApplicationCreateFn create, const char* caption = nullptr);
bool IsApplicationRegistered(int index);
// An application that runs on the portrait screen only: it is refused on
// the landscape screen ("Change to vertical view") however it is started.
void SetApplicationPortraitOnly(int index, bool portraitOnly);
bool IsApplicationPortraitOnly(int index);
// A window id or strip code of such an application: the window factories
// below refuse it on the landscape screen the same way (a notebook strip's
// icon, another application's tool bar button).
void SetWindowPortraitOnly(uint16_t windowId);
// True, after the "Change to vertical view" box, when the window of the id
// cannot open on the screen as it is.
bool RefuseWindowOnThisScreen(uint16_t windowId);
// The text identifier of an index ("" outside 0-19).
const char* ApplicationIdentifier(int index);
// The index of a text identifier, -1 when none has it.
int ApplicationIndexOf(const char* identifier);
// The icon caption: the registered caption, else the caption message, else
// the identifier.
const char* ApplicationCaption(int index);

// The application the next launch starts (an index outside 0-19, or one
// without a creation function, starts the icon menu).
void SetCurrentApplicationIndex(int index);
int CurrentApplicationIndex();
// True when the most recent launch started the icon menu.
bool PreviousApplicationWasMenu();
// Calls the current application's creation function with the manager (the
// icon menu when the index has none), registers the launcher as the kit's
// restart callback and draws the whole screen.
void LaunchCurrentApplication(PegPresentationManager* manager);
// The host launched something else than the table's application (a test
// tree): PreviousApplicationWasMenu answers false again.
void ForgetLastLaunch();
// Makes index the current application and restarts the kit's loop with it
// (the running application closes first). An application refused on this
// screen shows why, and the running one stays.
void SwitchToApplication(int index);

// ---- Window factory ----------------------------------------------------------

// Creates (or brings forward) the module window of an id in the frame.
using ModuleWindowCreateFn = QVModuleWindow* (*)(uint16_t windowId, QVMainFrame* frame, bool focus,
                                                  intptr_t argument);
void RegisterModuleWindow(uint16_t windowId, ModuleWindowCreateFn create);
// The window made for the id; null (and nothing done) for an id nobody
// registered.
QVModuleWindow* CreateModuleWindow(uint16_t windowId, QVMainFrame* frame, bool focus, intptr_t argument);
// True when an application registered a window for the id.
bool HasModuleWindow(uint16_t windowId);

// The window an embedded application opens on a notebook strip's data, by
// strip code: built in the rectangle on the frame, told the folder and the
// item of its data (empty for none); it is not yet shown.
using StripWindowCreateFn = QVModuleWindow* (*)(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame,
                                                 const char* folder, const char* item);
void RegisterStripWindow(uint16_t stripCode, StripWindowCreateFn create);
// The window made for the code; null for a code nobody registered.
QVModuleWindow* CreateStripWindow(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                  const char* item);

// The same for an application whose strip keeps its document inside the
// notebook's own stream (no item of its own): the window is made on that
// document. Null for a code nobody registered.
using StripDocumentWindowCreateFn = QVModuleWindow* (*)(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame,
                                                         QVDocument* document);
void RegisterStripDocumentWindow(uint16_t stripCode, StripDocumentWindowCreateFn create);
QVModuleWindow* CreateStripDocumentWindow(uint16_t stripCode, const PegRect& rect, QVMainFrame* frame,
                                          QVDocument* document);
bool HasStripDocumentWindow(uint16_t stripCode);

// Forgets every registration and the current index (tests).
void ResetApplications();

}  // namespace shell
