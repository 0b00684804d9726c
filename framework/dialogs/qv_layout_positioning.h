// The positioning engine: layout items that place kit objects in rows and
// columns with fixed spacings, where the flexible items of a row share the
// row's spare width. A creator appends items to a group (which owns them
// from then on), sets the outermost group's rectangles to the area and calls
// its Position. The auto-fit dialogs lay out their rows of prompt and control
// with it.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/documents/qv_list.h"
#include "guikit/core/peg_rect.h"

class PegThing;

// Item flags: bits 0-1 horizontal alignment (0 left, 1 right, 2 centred,
// 3 as left), bits 2-3 vertical alignment (0 top, 1 bottom, 2 centred, 3 as
// top), bit 4 fixed size.
enum : uint8_t {
  kPositionAlignRight = 0x01,
  kPositionAlignCentre = 0x02,
  kPositionAlignBottom = 0x04,
  kPositionAlignMiddle = 0x08,
  kPositionFixedSize = 0x10,
};

class PositionRect {
 public:
  PositionRect();
  explicit PositionRect(const PegRect& rect);
  virtual ~PositionRect() = default;
  PositionRect(const PositionRect&) = delete;
  PositionRect& operator=(const PositionRect&) = delete;

  virtual void Position() {}
  virtual void Order() {}
  virtual void Distribute() {}

  // Moves r to its aligned place inside the placed rectangle; r keeps its size.
  void AlignRect(PegRect& r) const;
  bool IsFixedSize() const { return (flags & kPositionFixedSize) != 0; }
  void SetFixedSize(bool on) {
    flags = static_cast<uint8_t>(on ? flags | kPositionFixedSize : flags & ~kPositionFixedSize);
  }

  PegRect natural{};
  PegRect placed{};
  uint8_t spacing = 8;
  uint8_t flags = 0;
};

// Places one kit object (not owned).
class PositionThing : public PositionRect {
 public:
  // The rectangles start as the thing's outer rectangle.
  explicit PositionThing(PegThing* thing);
  PositionThing(PegThing* thing, const PegRect& rect);
  // The thing, aligned inside the placed rectangle, keeps its size.
  void Position() override;
  PegThing* Thing() const { return thing_; }

 private:
  PegThing* thing_;
};

// A QVList of item pointers that deletes the items it still holds.
class PositionList : public QVList {
 public:
  PositionList() = default;
  ~PositionList() override;
  void Append(PositionRect* item) { AppendPointer(item); }
  PositionRect* ItemAt(int32_t index) const { return reinterpret_cast<PositionRect*>(At(index)); }
};

class PositionGroupVisitor;

// A group of items in the order appended; the group owns them.
class PositionGroup : public PositionRect {
 public:
  explicit PositionGroup(uint8_t group_spacing);
  PositionGroup(const PegRect& rect, uint8_t group_spacing);
  ~PositionGroup() override;
  // Distribute, Order, then Position of each item in list order.
  void Position() override;
  // Deletes the items, last first; the group stays.
  void DeleteItems();
  // Calls the visitor's Visit for each item in list order.
  void Accept(PositionGroupVisitor& visitor);

  PositionList& Items() { return items_; }
  uint32_t Count() const { return items_.Count(); }

 private:
  PositionList items_;
};

class PositionRow : public PositionGroup {
 public:
  PositionRow();
  explicit PositionRow(const PegRect& rect);
  void Order() override;
  // The flexible items share the row's spare width in proportion to their
  // natural widths.
  void Distribute() override;
};

class PositionColumn : public PositionGroup {
 public:
  PositionColumn();
  explicit PositionColumn(const PegRect& rect);
  void Order() override;
};

// ---- group visitors ------------------------------------------------------------------

class PositionGroupVisitor {
 public:
  explicit PositionGroupVisitor(PositionGroup* group) : group_(group) {}
  virtual ~PositionGroupVisitor() = default;
  virtual void Visit(PositionRect* item) = 0;

 protected:
  PositionGroup* group_;
};

// Sums of the natural widths and heights, fixed and flexible (16-bit sums).
class DimensionVisitor : public PositionGroupVisitor {
 public:
  using PositionGroupVisitor::PositionGroupVisitor;
  void Visit(PositionRect* item) override;
  int16_t fixed_width = 0;
  int16_t fixed_height = 0;
  int16_t flexible_width = 0;
  int16_t flexible_height = 0;
};

// Puts each item's top-left at a cursor that advances by the item and the
// group's spacing, never past the limit.
class OrderVisitor : public PositionGroupVisitor {
 public:
  explicit OrderVisitor(PositionGroup* group);
  void Visit(PositionRect* item) override;
  virtual void Begin();
  virtual void Advance(const PegRect& rect) = 0;

  QVPoint cursor;
  QVPoint limit;
};

class OrderRowVisitor : public OrderVisitor {
 public:
  using OrderVisitor::OrderVisitor;
  void Advance(const PegRect& rect) override;
};

class OrderColumnVisitor : public OrderVisitor {
 public:
  using OrderVisitor::OrderVisitor;
  void Advance(const PegRect& rect) override;
};

class DistributeRowVisitor : public PositionGroupVisitor {
 public:
  DistributeRowVisitor(PositionGroup* group, int32_t flexible_total, int32_t spare);
  void Visit(PositionRect* item) override;
  int32_t flexible_width_total;
  int32_t spare_width;
};

class PositionVisitor : public PositionGroupVisitor {
 public:
  using PositionGroupVisitor::PositionGroupVisitor;
  void Visit(PositionRect* item) override { item->Position(); }
};
