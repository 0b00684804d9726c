// The file-list widgets the storage screens and the Variable Manager show,
// in the least form other applications call so far: QVFileWindow, a
// scrolling list of QVLineItem lines of which one can be selected (pen or
// Up and Down), QVLineItem, one line with a main text, a side text of at most
// 7 characters on its right and an object id, and ResizeLineVisitor, which
// fits a list's lines to its width.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_window.h"

class QVLineItem : public PegThing {
 public:
  QVLineItem(const char* text, uint16_t id, uint32_t reserved, uint16_t style, int16_t height);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  void SetSelected(bool on);
  bool IsSelected() const { return selected_; }
  // Keeps at most the first 7 characters.
  void SetSideText(const char* text);
  const std::string& Text() const { return text_; }
  const std::string& SideText() const { return side_; }
  int16_t LineHeight() const { return height_; }

 private:
  std::string text_;
  std::string side_;
  int16_t height_;
  bool selected_ = false;
};

class QVFileWindow : public PegWindow {
 public:
  QVFileWindow(const PegRect& rect, PegThing* owner, uint32_t reserved, uint8_t mode);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Appends a line below the last one.
  void AddChildToEnd(PegThing* child, bool redraw = true) override;
  // Removes and deletes every line.
  void Clear();
  // The selected line, or null.
  QVLineItem* GetSelected() const;
  // Selects line (only one at a time) and scrolls it into view.
  void Select(QVLineItem* line);

 private:
  void SelectNeighbour(int step);
  PegThing* owner_;
};

// Fits every line of a list to the list's client width.
struct ResizeLineVisitor {
  void Visit(QVFileWindow* list);
};
