// Visitors over a tree of file lists: each is made for one list and walks
// it, its lines and the sub-lists of its folder lines. The walks take the
// next sibling before visiting a line, so a visit may delete the line.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

class PegThing;
class QVFileList;
class QVFileSystem;
class QVLineItem;

class LineItemVisitor {
 public:
  explicit LineItemVisitor(QVFileList* list) : list_(list) {}
  virtual ~LineItemVisitor() = default;
  // A line goes to VisitThing; anything else answers 0.
  virtual int32_t Dispatch(PegThing* thing);
  // The walk: each folder line's sub-list (fitted to the walked list's
  // width) before the line itself.
  virtual int32_t Visit(QVFileList* list);
  virtual int32_t VisitThing(QVLineItem* /*line*/) { return 0; }

 protected:
  QVFileList* list_;
};

// Whether lines of the tree are checked: state -2 nothing seen, 0 none
// checked, 1 all checked, -1 mixed.
class IsCheckedVisitor : public LineItemVisitor {
 public:
  using LineItemVisitor::LineItemVisitor;
  int32_t VisitThing(QVLineItem* line) override;
  int16_t State();
  bool AnyChecked();
  bool HasCheckedFile();
  QVLineItem* FirstSelected();

 private:
  void Run();
  QVLineItem* firstSelected_ = nullptr;
  int16_t state_ = -2;
  uint8_t visited_ = 0;
  uint8_t hasCheckedFile_ = 0;
};

// Checks or unchecks every line of the tree (CheckTree on each).
class CheckAllVisitor : public LineItemVisitor {
 public:
  using LineItemVisitor::LineItemVisitor;
  int32_t VisitThing(QVLineItem* line) override;
};

class UnCheckAllVisitor : public LineItemVisitor {
 public:
  using LineItemVisitor::LineItemVisitor;
  int32_t VisitThing(QVLineItem* line) override;
};

// Removes and destroys every line, purging the messages they sent.
class ClearAllVisitor : public LineItemVisitor {
 public:
  using LineItemVisitor::LineItemVisitor;
  int32_t VisitThing(QVLineItem* line) override;
};

// Fits every line to its list's client width.
class ResizeLineVisitor : public LineItemVisitor {
 public:
  explicit ResizeLineVisitor(QVFileList* list = nullptr) : LineItemVisitor(list) {}
  int32_t Visit(QVFileList* list) override;
  int32_t VisitThing(QVLineItem* line) override;
};

// The first line after startAfter whose name (or file name) contains the
// text, both in lower case; an empty text finds the first non-empty name.
class SearchVisitor : public LineItemVisitor {
 public:
  SearchVisitor(QVFileList* list, QVLineItem* start_after, const QVString& text, uint32_t by_file_name = 0);
  int32_t Visit(QVFileList* list) override;
  int32_t VisitThing(QVLineItem* line) override;
  QVLineItem* Found() const { return found_; }

 private:
  QVLineItem* startAfter_;
  QVString text_;
  QVLineItem* found_ = nullptr;
  uint32_t byFileName_;
};

// The base of the operations on checked lines: each checked line (or, with
// nothing checked, the selected one) is handed to Operate by name, with the
// file system's folder set to the line's folder; a line whose item Operate
// reports gone (0) is removed.
class CheckedFileVisitor : public LineItemVisitor {
 public:
  CheckedFileVisitor(QVFileList* list, QVFileSystem* file_system);
  int32_t Visit(QVFileList* list) override;
  int32_t VisitThing(QVLineItem* line) override;
  virtual int32_t Operate(const char* name) = 0;
  virtual void SetFolder(const char* text);

  uint32_t status = 0;
  uint32_t nothingChecked = 0;
  uint32_t root = 0;

 protected:
  bool Takes(QVLineItem* line);
  QVFileSystem* fileSystem_;
  QVString currentFolder_;
  QVString spareA_;
  QVString spareB_;
};

// Moves checked plain lines: walks every folder's sub-list whatever the
// root, removes no line; VisitThing answers 1 when Operate answered 0.
class MoveCheckedVisitor : public CheckedFileVisitor {
 public:
  using CheckedFileVisitor::CheckedFileVisitor;
  int32_t Visit(QVFileList* list) override;
  int32_t VisitThing(QVLineItem* line) override;
  virtual int32_t Reserved5() { return 0; }
};
