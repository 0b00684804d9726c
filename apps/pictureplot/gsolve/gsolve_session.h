// G-Solve in the graph window: the command's start, the keys while a
// result is shown, the cursor overlay, "xc" and "yc" and the status text.
// The session owns the function table, the cursor record (allocated by
// each new command, kept until the next) and the cursor overlay, a child of
// the geometry window: the window ends the session before it deletes the
// geometry window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_window_services.h"

class GraphCursor;

// The colour of the G-Solve cursor and the analysis states.
constexpr uint16_t kGSolveCursorColour = 0xF99B;
constexpr int32_t kGSolveChoosing = 6, kGSolveShowing = 7;

class PPGSolveSession {
 public:
  explicit PPGSolveSession(PPGSolveWindowServices& window);
  ~PPGSolveSession();
  PPGSolveSession(const PPGSolveSession&) = delete;
  PPGSolveSession& operator=(const PPGSolveSession&) = delete;

  // The command 3060 to 3063 from the menu: "Need series selected" without
  // a curve; else the slider window closed, select mode, the view synced,
  // the function table built, the cursor removed, state 6, StartGSolve.
  void RunCommand(uint32_t command);
  // command != 0: a new record and the curve chosen (0, 1 nothing to
  // solve, 2 cancelled, 5 confirmed); 0: the command solved at the
  // confirmed curve and shown (0, or 2 after an error box).
  int32_t StartGSolve(uint32_t command);
  // 602, 608 and 609 while a result is shown.
  void HandleGSolveKey(uint16_t key);
  // The cursor of the style at the record's point (parked at (0, 0) when
  // the point is off the plot area).
  void PlaceCursor(int32_t style);
  // The cursor removed and the analysis state 0.
  void RemoveCursor();
  // Only the cursor removed (the window's own RemoveCursor keeps state 38):
  // whether there was one.
  bool DropCursor();

  const GSolveCursorRecord* Record() const { return record_.get(); }
  const GraphCursor* Cursor() const { return cursor_; }
  // "gsolve command=C x=X y=Y flags=0xFFFF" while a result is shown, else "".
  std::string DumpLine() const;

 private:
  // "xc", "yc", the cursor and the status text of the record's point.
  void ShowPoint();

  PPGSolveWindowServices& window_;
  GSolveView view_;
  GSolveFunctionTable table_;
  std::unique_ptr<GSolveCursorRecord> record_;
  GraphCursor* cursor_ = nullptr;
};
