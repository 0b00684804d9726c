// The transformations of a figure: vertex objects that map the plane onto
// itself. gtransform holds a general affine map by its matrix; the central
// ones (rotation, dilatation) rebuild theirs from a centre and one number,
// the reflection from its mirror line and the translation from its vector.
// Objects are mapped through them by their CreateImage, and the engine keeps
// an image in step with its source through a pair of gimage relations.
#pragma once

#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gobject.h"

class gtransform : public vertex {
 public:
  explicit gtransform(bool preserves = false) : preservesCircles(preserves) {}

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t GetTypeCode() const override { return 21; }
  // Removed with the object that defines it.
  void InheritDoomed() override;
  void SaveState() override;
  int SwapState() override;
  void MarkForRebuild() override { engineFlags |= gengine::kDoomed; }
  // Rank 0 keeps the own value; a plain map has no other construction.
  bool GetConstruction(construction** out, bool make) override;

  virtual bool PreservesCircles() const { return preservesCircles; }
  // Rebuilds the matrix from the class's own parameters (none here).
  virtual void UpdateTransform() {}

  OBCDTransform transform;
  OBCDTransform savedTransform;
  bool preservesCircles = false;
  // Set for a map typed as the identity with a translation.
  uint8_t translationOnly = 0;

 protected:
  // Sets the defined and computed bits after the matrix was rebuilt.
  void MarkRebuilt() { SetDefined(true); }
};

// A rotation or dilatation about a centre; parameter is the angle in
// radians or the scale factor.
class gcentral_transform : public gtransform {
 public:
  gcentral_transform() = default;
  gcentral_transform(const OBCDPoint& c, const OBCD& p) : centre(c), parameter(p) {}

  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void SaveState() override;
  int SwapState() override;
  bool GetConstruction(construction** out, bool make) override;
  // Dragging the figure moves the centre from where it was saved.
  void ApplyTransform(const OBCDTransform& t) override;
  bool PreservesCircles() const override { return true; }

  OBCDPoint centre;
  OBCDPoint savedCentre;
  OBCD parameter{};
  OBCD savedParameter{};
};

class grotation : public gcentral_transform {
 public:
  grotation() = default;
  grotation(const OBCDPoint& c, const OBCD& angle) : gcentral_transform(c, angle) { UpdateTransform(); }
  uint32_t GetTypeCode() const override { return 24; }
  uint32_t GetCEType() const override { return 7; }
  void UpdateTransform() override;
};

class gdilatation : public gcentral_transform {
 public:
  gdilatation() = default;
  gdilatation(const OBCDPoint& c, const OBCD& factor) : gcentral_transform(c, factor) { UpdateTransform(); }
  uint32_t GetTypeCode() const override { return 25; }
  uint32_t GetCEType() const override { return 6; }
  void UpdateTransform() override;
};

class greflection : public gtransform {
 public:
  greflection();
  explicit greflection(const OBCDLine& line);
  uint32_t GetTypeCode() const override { return 23; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void SaveState() override;
  int SwapState() override;
  bool GetConstruction(construction** out, bool make) override;
  bool PreservesCircles() const override { return true; }
  void UpdateTransform() override;

  OBCDLine mirror;
  OBCDLine savedMirror;
};

class gtranslation : public gtransform {
 public:
  gtranslation() = default;
  explicit gtranslation(const OBCDPoint& v) : vector(v) { UpdateTransform(); }
  uint32_t GetTypeCode() const override { return 22; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void SaveState() override;
  int SwapState() override;
  bool GetConstruction(construction** out, bool make) override;
  OBCDPoint GetDirection() const override { return vector; }
  bool PreservesCircles() const override { return true; }
  void UpdateTransform() override;

  OBCDPoint vector;
  OBCDPoint savedVector;
};

class constraint_engine;

// The image of a defining part of an object (its points, a parabola's
// directrix) with the part's image colours: the one it has or a new one.
gobject* ImageOfPart(constraint_engine* engine, gtransform* t, gobject* part, gobject* stop);
// The name (when derived), the style and the three colours of an image copy.
void StyleImageCopy(gobject* copy, gobject* source, uint16_t a, uint16_t b, uint16_t c, bool deriveName);

// Whether the linear part (a, b, c, d) of the matrix is a similarity,
// (s·cos, −s·sin, s·sin, s·cos) or its mirror (s·cos, s·sin, s·sin, −s·cos),
// within 1e-10.
bool IsSimilarity(const OBCDTransform& t);
