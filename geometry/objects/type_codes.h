// The stream type codes of the geometry classes: the u32 that heads every
// object's stream form and that GetTypeCode answers. Named once here and used
// by name everywhere; the gaps (9, 12, 14, 26, 30, 35, 45, 52) belong to no
// class.
#pragma once

#include <cstdint>

namespace gtype {

constexpr uint32_t kArc = 1;
constexpr uint32_t kEllipse = 2;
constexpr uint32_t kEllipse3Points = 3;
constexpr uint32_t kBasicCircle = 4;
constexpr uint32_t kCircle = 5;
constexpr uint32_t kLine = 6;
constexpr uint32_t kPoint = 7;
constexpr uint32_t kPolygon = 8;
constexpr uint32_t kSegment = 10;
constexpr uint32_t kSemiInfiniteLine = 11;
constexpr uint32_t kVector = 13;
constexpr uint32_t kExpression = 15;
constexpr uint32_t kGraph = 16;
constexpr uint32_t kFunction = 17;
constexpr uint32_t kPointPlot = 18;
constexpr uint32_t kPolarFunction = 19;
constexpr uint32_t kParametricCurve = 20;
constexpr uint32_t kTransform = 21;
constexpr uint32_t kTranslation = 22;
constexpr uint32_t kReflection = 23;
constexpr uint32_t kRotation = 24;
constexpr uint32_t kDilatation = 25;
constexpr uint32_t kIncidence = 27;
constexpr uint32_t kTangency = 28;
constexpr uint32_t kDistance = 29;
constexpr uint32_t kCongruence3 = 31;
constexpr uint32_t kCongruence4 = 32;
constexpr uint32_t kAngle = 33;
constexpr uint32_t kDirection = 34;
constexpr uint32_t kRadius = 36;
constexpr uint32_t kConcentric = 37;
constexpr uint32_t kEllipseCenter = 38;
constexpr uint32_t kEllipseAxisPoint = 39;
constexpr uint32_t kImage = 40;
constexpr uint32_t kTransformDefinition = 41;
constexpr uint32_t kPerpendicularBisector = 42;
constexpr uint32_t kAngleBisector = 43;
constexpr uint32_t kMidpoint = 44;
constexpr uint32_t kDependency = 46;
constexpr uint32_t kDefinition = 47;
constexpr uint32_t kVectorDifference = 48;
constexpr uint32_t kOnCurve = 49;
constexpr uint32_t kOpposite = 50;
constexpr uint32_t kCurveTangent = 51;
constexpr uint32_t kAnimation = 53;
constexpr uint32_t kNgon = 54;
constexpr uint32_t kNgonCenter = 55;
constexpr uint32_t kNgonPoint = 56;
constexpr uint32_t kMeasurement = 57;
constexpr uint32_t kAnnotation = 58;
constexpr uint32_t kAnnotation2D = 59;
constexpr uint32_t kConicFocus = 60;
constexpr uint32_t kCentralConic = 61;
constexpr uint32_t kParabolaDirectrix = 62;
constexpr uint32_t kEllipseTangency = 63;

// Kinds of a geometry record: the codes of the circle, line, point and vector.
constexpr uint32_t kRecordCircle = kCircle;
constexpr uint32_t kRecordLine = kLine;
constexpr uint32_t kRecordPoint = kPoint;
constexpr uint32_t kRecordVector = kVector;

}  // namespace gtype
