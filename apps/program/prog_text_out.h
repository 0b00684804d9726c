// ProgTextOut (window id 226): shows the text of a text program read-only.
// When it closes it leaves a copy of the shown text in "@APLWORK" as
// "prg_mTxt" (a text program) and the shown item's name as "prg_mNam", so
// that the frame can show that text again later.
#pragma once

#include <cstdint>

#include "framework/qv_module_window.h"

class PegTextBox;

inline constexpr uint8_t kProgTextWindowId = 226;
inline constexpr const char* kProgTextCopyName = "prg_mTxt";
inline constexpr const char* kProgTextNameRecord = "prg_mNam";
inline constexpr uint8_t kProgTextNameType = 78;
inline constexpr uint32_t kProgTextNameSize = 12;

class ProgTextOut : public QVModuleWindow {
 public:
  ProgTextOut(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* name);
  ~ProgTextOut() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  virtual int AskSaveIfModified() { return 0; }

  PegTextBox* TextBox() const { return textBox_; }
  // The status bar's text: the shown item's name, or the stored name of
  // "prg_mTxt" ("Text File Contents" when that record is missing).
  const char* StatusText() const { return status_; }
  // Leaves the copy of the text and the name record behind (nothing without
  // a text box).
  void LeaveCopy();

 private:
  PegTextBox* textBox_ = nullptr;
  char folder_[9] = {};
  char name_[9] = {};
  char status_[64] = {};
  uint8_t kindCode_ = 0;
  uint32_t kindWord_ = 0;
  uint32_t shown_ = 0;
};

// Opens the window on folder/name and makes it the active window; 0.
uint16_t OpenProgTextOut(const char* folder, const char* name);
