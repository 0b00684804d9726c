// The module windows that one application opens, finds or tests of another.
// An application never includes another's folder, so the kinds they share
// are named here, once; the owning application uses the same names. A
// module window's kind (its type code) is also its id in the window factory
// (shell::CreateModuleWindow). The kinds an application alone uses stay in
// the application; the graph and table windows' kinds are the graph window
// layer's (plot/graphwindow/engine/graph_window_access.h), those of the cell viewer
// and of the statistics result windows beside a sheet are sheet/edit's
// (cell_viewer.h, sheet_stat_result_services.h); the "DispStat" window's id
// is here, since the statistics graph window below the sheet opens it too.
// The layers below the applications never test a window against these:
// where they must know, the application tells them through a hook.
#pragma once

#include <cstdint>

// Main's work area, which the Program and the Differential Equation Graph
// open again.
inline constexpr uint8_t kWorkAreaWindowKind = 203;
// The Geometry window, opened from Main's window menu.
inline constexpr uint8_t kGeometryWindowKind = 206;
// The Statistics application's list editor, a tool button of Graph &
// Table's statistics editor.
inline constexpr uint8_t kListEditorWindowKind = 212;
// The Program's loader: while it is shown, Graph & Table's refresh after a
// program closes the graph or table window it notified.
inline constexpr uint8_t kProgramLoaderWindowKind = 213;
// Graph & Table's summary table, which the Program opens.
inline constexpr uint8_t kSummaryTableWindowKind = 218;
// The Conics application's graph window as Main's window menu and the
// notebook's strip open it.
inline constexpr uint8_t kConicsGraphWindowKind = 222;
// The Spreadsheet's window: the Statistics application opens it, the sheet
// keeps its change flag under it (the number is also a sheet's stored type
// code).
inline constexpr uint8_t kSheetWindowKind = 228;
// The Spreadsheet's chart window, which Picture Plot's statistics leave
// alone.
inline constexpr uint8_t kChartWindowKind = 227;
// The Sequence application's recursion table (the factory id; the window's
// kind is the id cut to a byte), which the Program builds.
inline constexpr uint16_t kRecursionTableWindowId = 3003;
// The Statistics application's graph window as its two draw commands open
// it (factory ids: 3093 while the statistics graph switch is on, else
// 3091), which Graph & Table's statistics editor opens too.
inline constexpr uint16_t kStatGraphDrawFirstKind = 3091;
inline constexpr uint16_t kStatGraphDrawSecondKind = 3093;
// Graph & Table's function editor as the Statistics application opens it
// (factory id), from the list editor's and the statistics graph window's
// tool bars.
inline constexpr uint16_t kStatEditorWindowId = 3204;
// The Statistics application's "DispStat" window (factory id), which the
// Spreadsheet, the statistics graph window and programs open.
inline constexpr uint16_t kDispStatWindowId = 3208;
// Picture Plot's notebook strip.
inline constexpr uint16_t kPicturePlotStripCode = 244;
