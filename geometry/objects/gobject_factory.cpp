/*
 * Turns a numeric type code into a new, default-constructed geometry object. One switch holds the
 * whole mapping, and the factory class used by the object stream forwards to it, so both entry
 * points agree on which codes exist. The object's stored contents are filled in afterwards by its
 * own Read.
 */
#include "geometry/objects/gobject_factory.h"

#include "geometry/objects/ganimation.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpointplot.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "geometry/objects/relations.h"

// The caller receives a new object on each call and has to see to its release. gobject::Write puts
// GetTypeCode() ahead of the flag words, while gobject::Read starts at the flag words, so the code
// is consumed before the object exists. A class added to the figure therefore needs a case here
// under the same code its GetTypeCode returns. The order of the cases does not matter, and two
// equal codes would not compile.
gobject* CreateGeometryObject(uint32_t typeCode) {
  switch (typeCode) {
    case gtype::kPoint: return new gpoint();
    case gtype::kFunction: return new gfunction();
    case gtype::kPolarFunction: return new gpolar_function();
    case gtype::kParametricCurve: return new gparametric_curve();
    case gtype::kPointPlot: return new gpointplot();
    case gtype::kAnnotation: return new gannotation();
    case gtype::kAnnotation2D: return new gannotation2D();
    case gtype::kArc: return new garc();
    case gtype::kBasicCircle: return new gbasic_circle();
    case gtype::kCircle: return new gcircle();
    case gtype::kEllipse: return new gellipse();
    case gtype::kEllipse3Points: return new gellipse3points();
    case gtype::kCentralConic: return new gcentral_conic();
    case gtype::kLine: return new gline();
    // For documents below version 10, gobject::Read asks GetTypeCode whether it has a polygon or
    // one of the two congruences, and gives those attrC 0. The class made here thus affects how
    // old data is read.
    case gtype::kPolygon: return new gpolygon();
    case gtype::kNgon: return new gngon();
    case gtype::kSegment: return new gsegment();
    case gtype::kVector: return new gvector();
    case gtype::kSemiInfiniteLine: return new gsemi_infinite_line();
    case gtype::kMidpoint: return new gmidpoint();
    case gtype::kPerpendicularBisector: return new gperpendicular_bisector();
    case gtype::kAngleBisector: return new gangle_bisector();
    case gtype::kCurveTangent: return new gcurve_tangent();
    case gtype::kTransform: return new gtransform();
    case gtype::kTranslation: return new gtranslation();
    case gtype::kReflection: return new greflection();
    case gtype::kRotation: return new grotation();
    case gtype::kDilatation: return new gdilatation();
    case gtype::kImage: return new gimage();
    case gtype::kTransformDefinition: return new gtransform_definition();
    case gtype::kIncidence: return new gincidence();
    case gtype::kTangency: return new gtangency();
    case gtype::kDistance: return new gdistance();
    case gtype::kAngle: return new gangle();
    case gtype::kDirection: return new gdirection();
    case gtype::kRadius: return new gradius();
    case gtype::kConcentric: return new gconcentric();
    case gtype::kEllipseCenter: return new gellipse_center();
    case gtype::kEllipseAxisPoint: return new gellipse_axis_point();
    case gtype::kDependency: return new gdependency();
    case gtype::kVectorDifference: return new gvector_difference();
    case gtype::kOnCurve: return new gon_curve();
    case gtype::kOpposite: return new gopposite();
    case gtype::kAnimation: return new ganimation();
    case gtype::kNgonCenter: return new gngon_center();
    case gtype::kNgonPoint: return new gngon_point();
    case gtype::kConicFocus: return new gconic_focus();
    case gtype::kParabolaDirectrix: return new gparabola_directrix();
    // Has a code apart from kTangency, so gobject::IsTangentTo, which looks for kTangency, does
    // not report this relation.
    case gtype::kEllipseTangency: return new gellipse_tangency();
    case gtype::kCongruence3: return new gcongruence3();
    case gtype::kCongruence4: return new gcongruence4();
    case gtype::kMeasurement: return new gmeasurement();
    case gtype::kExpression: return new gexpression();
    // An unknown code records no error here; null is the only sign, so callers must test the
    // result before using it.
    default: return nullptr;
  }
}

// The conversion to the stream's base type keeps null as null, so an unknown code looks the same
// through either entry point. Code that needs a gobject can call CreateGeometryObject and avoid a
// cast back.
QVSequenceableObject* gobject_factory::CreateObject(uint32_t typeCode) { return CreateGeometryObject(typeCode); }
