// The engine's transformation operations: transformations defined by an
// object of the figure, the image relation pairs and the images themselves.
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"

// The transformation goes in before the relation that names it, so the relation does not enter the
// engine ahead of the object it ties down.
void constraint_engine::RegisterDefined(gtransform* transformation, gobject* definer) {
  Register(transformation);
  Register(new gtransform_definition(transformation, definer));
}

// The direction read here is only the starting value; the definition relation registered with the
// translation is what links it to the object from then on. A null object registers nothing and
// gives null.
gtranslation* constraint_engine::AddTranslation(gobject* vectorObject) {
  if (vectorObject == nullptr) return nullptr;
  auto* t = new gtranslation(vectorObject->GetDirection());
  RegisterDefined(t, vectorObject);
  return t;
}

gcentral_transform* constraint_engine::AddRotation(gobject* centre, const OBCD& angle) {
  if (centre == nullptr) return nullptr;
  auto* t = new grotation(centre->GetPoint(), angle);
  RegisterDefined(t, centre);
  return t;
}

gcentral_transform* constraint_engine::AddDilatation(gobject* centre, const OBCD& factor) {
  if (centre == nullptr) return nullptr;
  auto* t = new gdilatation(centre->GetPoint(), factor);
  RegisterDefined(t, centre);
  return t;
}

greflection* constraint_engine::AddReflection(gobject* line) {
  if (line == nullptr) return nullptr;
  auto* t = new greflection(line->GetLine());
  RegisterDefined(t, line);
  return t;
}

// Both relations are registered before either gets its partner, because each must exist before the
// other can point to it.
void constraint_engine::AddImageRelation(gtransform* transformation, gobject* source, gobject* image) {
  auto* from = new gimage(transformation, source, 1);
  auto* to = new gimage(transformation, image, 0);
  Register(from);
  Register(to);
  from->SetPartner(to);
  to->SetPartner(from);
}

gobject* constraint_engine::CreateImage(gtransform* transformation, gobject* source, gobject* stop, uint16_t a,
                                        uint16_t b, uint16_t c) {
  // This test comes before the one on the transformation, so a null source or the stop object is
  // answered even when the transformation is null.
  if (source == nullptr || source == stop) return source;
  if (transformation == nullptr) return nullptr;
  if (gobject* existing = source->FindImageUnder(transformation)) return existing;
  gobject* image = source->CreateImage(transformation);
  if (image == nullptr) return nullptr;
  // Name, style and attributes are set before registration, so the engine takes in a finished
  // image.
  image->DeriveNameFrom(source);
  image->CopyStyleFrom(source);
  image->attrA = a;
  image->attrB = b;
  image->attrC = c;
  // The image follows its source: only when the source is among the user's objects does it go
  // through AddObject, otherwise it is just registered.
  if (userObjects.Contains(source)) AddObject(image);
  else Register(image);
  AddImageRelation(transformation, source, image);
  return image;
}
