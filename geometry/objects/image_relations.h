// The two relations of the transformations. gimage ties a transformation to
// a source (direction 1) or to its image (direction 0); the engine makes them
// in pairs, each the other's partner and held in the other's relation list,
// so that the planner reaches one from the other. gtransform_definition ties
// a transformation to the point, line or vector that defines it.
#pragma once

#include "geometry/objects/edge.h"

class gimage : public edge {
 public:
  gimage() = default;
  gimage(gobject* transformation, gobject* object, uint32_t dir);
  ~gimage() override;
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 40; }
  uint32_t GetCEType() const override { return 25; }
  // The pair is removed together.
  void OrphanParts() override;
  void RescueParts() override {}
  void Detach() override;
  edge* CreateLike(gobject* first, gobject* second) override { return new gimage(first, second, direction); }
  // Pairs the two relations (each enters the other's relation list).
  void SetPartner(gimage* other);

  gimage* partner = nullptr;
  uint32_t direction = 0;
};

class gtransform_definition : public edge {
 public:
  gtransform_definition() = default;
  gtransform_definition(gobject* transformation, gobject* definer) : edge(transformation, definer) { SetDegrees(2); }
  uint32_t GetTypeCode() const override { return 41; }
  uint32_t GetCEType() const override { return 26; }
  edge* CreateLike(gobject* first, gobject* second) override { return new gtransform_definition(first, second); }
};
