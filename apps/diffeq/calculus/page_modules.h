// The module windows the page switch builds for pages 1 to 3 of the
// interactive differential calculus: the graph view beside each page (kind
// 255) and the tangent (198), derivative (197) and derivative-trace (196)
// modules. Each answers null when it cannot be made; the page switch then
// shows what it has.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class QVMainFrame;
class QVModuleWindow;

namespace diffcalc {

class IADiffCalcDocument;

// The graph module of the page given as kind, notified of changes when notify
// is set.
QVModuleWindow* CreateGraphModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame, uint8_t kind,
                                  uint8_t notify, int32_t argument);
// Marks a graph module as closing, so that it stores nothing back while the
// page switch closes it.
void SetGraphModuleClosing(QVModuleWindow* graph);
// The graph module's dump (window kind 255), registered with the application.
void RegisterGraphModuleDump();
QVModuleWindow* CreateTangentModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame);
QVModuleWindow* CreateDerivativeModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame);
// *code receives an error of the module's construction (0 when none).
QVModuleWindow* CreateDerivativeTraceModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame,
                                            int32_t* code);

}  // namespace diffcalc
