// The page switch of the interactive differential calculus and the small
// functions by which its module windows message each other. The Function
// page is the equation module alone; pages 1 to 3 split the screen into the
// page's own module (upper half) and the graph module (lower half). Every
// messaging function answers 0, or -1 when there is no application frame or
// no receiving window.
#pragma once

#include <cstdint>

struct PegMessage;
class QVModuleWindow;

namespace diffcalc {

// Window kinds.
inline constexpr uint8_t kEquationModuleKind = 199;
inline constexpr uint8_t kTangentModuleKind = 198;
inline constexpr uint8_t kDerivativeModuleKind = 197;
inline constexpr uint8_t kTraceModuleKind = 196;
inline constexpr uint8_t kGraphModuleKind = 255;
// Command ids of the graph module's messages.
inline constexpr uint16_t kPartnerFirstFocusId = 3328;
inline constexpr uint16_t kGraphRefreshId = 3329;
inline constexpr uint16_t kValuesChangedId = 3330;
// The message type that ends a page (back to the Function page).
inline constexpr uint16_t kEndPageMessage = 3881;
// "Insufficient Memory", the code the pages report for a failed store, and
// OK of their dialogs.
inline constexpr int32_t kCodeNoMemory = 4;
inline constexpr uint16_t kDialogOk = 1002;

// Rebuilds the windows for the document's page.
void ShowPage();

int32_t PostToOtherWindow(const PegMessage& message, QVModuleWindow* sender, uint16_t value);
int32_t SendToGraphModule(const PegMessage& message, QVModuleWindow* sender, uint16_t value, bool focus);
int32_t PostToGraphModule(const PegMessage& message, QVModuleWindow* sender, uint16_t value, bool focus);
int32_t PostGraphRefresh(QVModuleWindow* sender);
int32_t SendGraphRefresh(QVModuleWindow* sender);
int32_t PostValuesChanged(QVModuleWindow* sender);
int32_t CloseGraphModule();
int32_t CloseGraphPartner();
// Unless code is 0 or -1 the error box for it; then the frame is asked to
// close the current page (message 3845), which brings back the Function page.
void ReportErrorAndClosePage(int32_t code);
// 2 when the View Window state flag is clear; else the automatic View Window
// of the function text: 0, or -1 after the reset to the initial preset.
int32_t AutoFitViewWindow(QVModuleWindow* window, const char* functionText);

}  // namespace diffcalc
