// The n-gon constructions: the n-gon turned so that it passes through one
// given vertex (its centre stays) or through two (its centre moves), and a
// point placed on a vertex of the n-gon. Vertex k is the first vertex
// turned by −2πk/n about the centre.
#pragma once

#include <cstdint>

#include "geometry/constraints/construction_parts.h"

class construct_ngon_p : public construction {
 public:
  construct_ngon_p(gobject* ngon, edge* vertexRelation);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  gobject* Output() const override { return Held(output); }
  const char* Name() const override { return "construct_ngon_p"; }

  QVLinkableRef output;
  QVLinkableRef relation;
  QVLinkableRef point;
  uint32_t k = 0;
};

class construct_ngon_p_p : public construction {
 public:
  construct_ngon_p_p(gobject* ngon, edge* r1, edge* r2);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  gobject* Output() const override { return Held(output); }
  const char* Name() const override { return "construct_ngon_p_p"; }

  QVLinkableRef output;
  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef point1;
  QVLinkableRef point2;
  uint32_t k1 = 0;
  uint32_t k2 = 0;
};

class construct_c_ngon_special_point : public output_construction {
 public:
  construct_c_ngon_special_point(gobject* out, edge* vertexRelation, uint8_t keep);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_ngon_special_point"; }

  QVLinkableRef relation;
  QVLinkableRef ngon;
  uint8_t flag = 0;
};

// The centre of the regular n-gon through P1 (vertex k1) and P2 (vertex k2).
OBCDPoint NgonCentreThrough(const OBCDPoint& p1, uint32_t k1, const OBCDPoint& p2, uint32_t k2, uint32_t n);
