// The constructions of the transformations and their images: the image of
// an object under a transformation (or under its inverse, from the image
// side), and the constructions that move a transformation's own parameters
// onto the objects that define it (a centre point, a mirror line, a pair of
// a point and its mirror image, a vector) or a point onto a centre.
#pragma once

#include <cstdint>

#include "geometry/constraints/construction_parts.h"

// The image := the source mapped by the transformation; with direction
// non-zero by its inverse (the source is then the image side).
class construct_transformation_image : public output_construction {
 public:
  construct_transformation_image(gobject* t, gobject* src, gobject* image, int32_t dir);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_transformation_image"; }

  QVLinkableRef transformation;
  QVLinkableRef source;
  int32_t direction = 0;
  int32_t orientation = 1;
};

// The central transformation's centre := the point.
class construct_central_transform_p : public output_construction {
 public:
  construct_central_transform_p(gobject* point, gobject* t);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_central_transform_p"; }

  QVLinkableRef point;
};

// The point := the central transformation's centre.
class construct_p_central_transform : public output_construction {
 public:
  construct_p_central_transform(gobject* t, gobject* out);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_p_central_transform"; }

  QVLinkableRef transformation;
};

// The reflection's mirror := the perpendicular bisector of a point and its image.
class construct_reflection_p_p : public output_construction {
 public:
  construct_reflection_p_p(gobject* point, gobject* image, gobject* reflection);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_reflection_p_p"; }

  QVLinkableRef point;
  QVLinkableRef image;
};

// The reflection's mirror := the line.
class construct_reflection_l : public output_construction {
 public:
  construct_reflection_l(gobject* line, gobject* reflection);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_reflection_l"; }

  QVLinkableRef line;
};

// The translation's vector := the vector object's direction.
class construct_translation_v : public output_construction {
 public:
  construct_translation_v(gobject* vectorObject, gobject* translation);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_translation_v"; }

  QVLinkableRef vectorObject;
};

class edge;

// The choice row that points, circles, lines and conics share: an object
// whose one active relation is a gimage is the image of the object that the
// partner relation joins to the transformation.
bool ChooseImageConstruction(edge* relation, construction** out, bool make);
