// Which module windows show the Differential Equation Graph's field graph,
// as that application says. The graph writes its cursor texts and the
// "Break" of an interrupted drawing into the status line of the application
// frame's active window only while that window is one of them or Picture
// Plot's graph window (shell::IsPicturePlotWindow). Only the application
// knows its windows: it installs its test when it registers; until then no
// window is one of them.
#pragma once

class QVModuleWindow;

using FieldGraphWindowTest = bool (*)(const QVModuleWindow* window);

// Installs the application's test; null: no window shows a field graph.
void SetFieldGraphWindowTest(FieldGraphWindowTest test);
bool IsFieldGraphWindow(const QVModuleWindow* window);
