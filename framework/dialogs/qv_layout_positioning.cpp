#include "framework/dialogs/qv_layout_positioning.h"

#include <algorithm>

#include "guikit/core/peg_thing.h"

namespace {

int16_t WidthOf(const PegRect& r) { return I16(r.right - r.left + 1); }
int16_t HeightOf(const PegRect& r) { return I16(r.bottom - r.top + 1); }

// The offset that aligns [low, high] inside [p_low, p_high]: 0 or 3 to the
// low edge, 1 to the high edge, 2 centred.
int16_t AlignOffset(int mode, int16_t low, int16_t high, int16_t p_low, int16_t p_high) {
  switch (mode) {
    case 1: return I16(p_high - high);
    case 2: {
      const int16_t p_size = I16(p_high - p_low + 1);
      const int16_t size = I16(high - low + 1);
      return I16(p_low + (p_size - size) / 2 - low);
    }
    default: return I16(p_low - low);
  }
}

}  // namespace

// ---- items -----------------------------------------------------------------------------

PositionRect::PositionRect() = default;

PositionRect::PositionRect(const PegRect& rect) : natural(rect), placed(rect) {}

void PositionRect::AlignRect(PegRect& r) const {
  const int16_t dx = AlignOffset(flags & 3, r.left, r.right, placed.left, placed.right);
  const int16_t dy = AlignOffset((flags >> 2) & 3, r.top, r.bottom, placed.top, placed.bottom);
  r.Shift(dx, dy);
}

PositionThing::PositionThing(PegThing* thing)
    : PositionRect(thing != nullptr ? thing->outer : PegRect{}), thing_(thing) {}

PositionThing::PositionThing(PegThing* thing, const PegRect& rect) : PositionRect(rect), thing_(thing) {}

void PositionThing::Position() {
  if (thing_ == nullptr) return;
  PegRect r = thing_->outer;
  AlignRect(r);
  thing_->Resize(r);
}

PositionList::~PositionList() {
  while (Count() != 0) delete reinterpret_cast<PositionRect*>(RemoveLast());
}

// ---- groups ------------------------------------------------------------------------------

PositionGroup::PositionGroup(uint8_t group_spacing) { spacing = group_spacing; }

PositionGroup::PositionGroup(const PegRect& rect, uint8_t group_spacing) : PositionRect(rect) {
  spacing = group_spacing;
}

PositionGroup::~PositionGroup() { DeleteItems(); }

void PositionGroup::DeleteItems() {
  while (items_.Count() != 0) delete reinterpret_cast<PositionRect*>(items_.RemoveLast());
}

void PositionGroup::Accept(PositionGroupVisitor& visitor) {
  const int32_t n = static_cast<int32_t>(items_.Count());
  for (int32_t i = 0; i < n; ++i) visitor.Visit(items_.ItemAt(i));
}

void PositionGroup::Position() {
  Distribute();
  Order();
  PositionVisitor visitor(this);
  Accept(visitor);
}

PositionRow::PositionRow() : PositionGroup(8) {}
PositionRow::PositionRow(const PegRect& rect) : PositionGroup(rect, 8) {}

PositionColumn::PositionColumn() : PositionGroup(6) {}
PositionColumn::PositionColumn(const PegRect& rect) : PositionGroup(rect, 6) {}

void PositionRow::Order() {
  OrderRowVisitor visitor(this);
  visitor.Begin();
  Accept(visitor);
}

void PositionColumn::Order() {
  OrderColumnVisitor visitor(this);
  visitor.Begin();
  Accept(visitor);
}

void PositionRow::Distribute() {
  DimensionVisitor dimensions(this);
  Accept(dimensions);
  int32_t spare = WidthOf(placed) - dimensions.fixed_width - static_cast<int32_t>(Count() + 1) * spacing;
  if (spare < 0) spare = 0;
  DistributeRowVisitor distribute(this, dimensions.flexible_width, spare);
  Accept(distribute);
}

// ---- visitors ------------------------------------------------------------------------------

void DimensionVisitor::Visit(PositionRect* item) {
  const int16_t w = WidthOf(item->natural);
  const int16_t h = HeightOf(item->natural);
  if (item->IsFixedSize()) {
    fixed_width = I16(fixed_width + w);
    fixed_height = I16(fixed_height + h);
  } else {
    flexible_width = I16(flexible_width + w);
    flexible_height = I16(flexible_height + h);
  }
}

OrderVisitor::OrderVisitor(PositionGroup* group)
    : PositionGroupVisitor(group),
      cursor(group->placed.left, group->placed.top),
      limit(group->placed.right, group->placed.bottom) {}

void OrderVisitor::Begin() { Advance(PegRect::Make(cursor.x, cursor.y, cursor.x, cursor.y)); }

void OrderVisitor::Visit(PositionRect* item) {
  PegRect& r = item->placed;
  r.Shift(I16(cursor.x - r.left), I16(cursor.y - r.top));
  Advance(r);
}

void OrderRowVisitor::Advance(const PegRect& rect) {
  cursor.x = I16(std::min<int>(rect.right + group_->spacing, limit.x));
}

void OrderColumnVisitor::Advance(const PegRect& rect) {
  cursor.y = I16(std::min<int>(rect.bottom + group_->spacing, limit.y));
}

DistributeRowVisitor::DistributeRowVisitor(PositionGroup* group, int32_t flexible_total, int32_t spare)
    : PositionGroupVisitor(group), flexible_width_total(flexible_total), spare_width(spare) {}

void DistributeRowVisitor::Visit(PositionRect* item) {
  if (item->IsFixedSize()) return;
  // Flexible items whose natural widths add up to nothing cannot share the
  // spare width: each keeps one pixel at its natural left, as with no spare.
  const int32_t share =
      flexible_width_total > 0 ? WidthOf(item->natural) * spare_width / flexible_width_total : 0;
  const PegRect& n = item->natural;
  item->placed = PegRect::Make(n.left, n.top, n.left + share, n.bottom);
}
