// QVAlphaToolbar: the Spreadsheet's toolbar strip. It shows its pages of
// buttons, or in their place QVAlphaToolbarPane, a strip of character keys
// for typing text (the entry line and the sheet dialogs show it while they
// are active): two rows of keys of one character group, and a scroll key at
// each end that steps through the groups.
#pragma once

#include <cstdint>

#include "framework/controls/qv_tabbed_window.h"

class QVKey;
class QVKeyGrid;

// The scroll keys' id (their clicks are message 48136).
inline constexpr uint16_t kAlphaScrollKeyId = 3000;

class QVAlphaToolbarPane : public QVTabbedPanel {
 public:
  explicit QVAlphaToolbarPane(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  int16_t FirstGroup() const { return firstGroup_; }
  int16_t GroupCount() const { return groupCount_; }
  // Shows the group's keys (clamped to the groups there are).
  void ShowGroup(int16_t group);
  QVKeyGrid* Row(int which) const { return which == 0 ? top_ : bottom_; }

 private:
  void Layout();

  QVKey* left_ = nullptr;
  QVKey* right_ = nullptr;
  QVKeyGrid* top_ = nullptr;
  QVKeyGrid* bottom_ = nullptr;
  int16_t firstGroup_ = 0;
  int16_t groupCount_ = 0;
};

class QVAlphaToolbar : public QVResizableTabbedWindow {
 public:
  explicit QVAlphaToolbar(const PegRect& rect);
  ~QVAlphaToolbar() override;
  QVAlphaToolbar(const QVAlphaToolbar&) = delete;
  QVAlphaToolbar& operator=(const QVAlphaToolbar&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  // The character strip in place of the page shown (nothing when it shows).
  void ShowAlphaPane();
  // The remembered page back (nothing while the pages show).
  void ShowPages();
  bool ShowsAlphaPane() const { return state_ != -1; }
  int32_t State() const { return state_; }
  QVAlphaToolbarPane* Pane() const { return pane_; }

 private:
  QVAlphaToolbarPane* pane_ = nullptr;
  PegRect remembered_{};
  int32_t state_ = -1;
};
