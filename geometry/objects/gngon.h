// gngon: the regular n-gon of a figure, held by its centre point, its first
// vertex point (vertex 0) and its side count. Its other vertices are points
// tied to it by gngon_point relations and computed by the n-gon
// constructions; vertex k is the first vertex turned by −2πk/n.
#pragma once

#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gobject.h"

class gpoint;

// The curve classes of the two relations that tie points to an n-gon.
constexpr uint32_t kNgonCenterClass = 33;
constexpr uint32_t kNgonPointClass = 34;

class gngon : public vertex {
 public:
  gngon() = default;
  gngon(gpoint* centrePoint, gpoint* firstVertexPoint, uint32_t sides);
  ~gngon() override;

  uint32_t GetTypeCode() const override { return 54; }
  uint32_t GetCEType() const override { return 14; }
  uint32_t GetCurveClass() const override { return 14; }
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  void InheritDoomed() override;
  void InheritMarkedThroughOwner() override;
  void OrphanParts() override;
  void RescueParts() override;
  void PassMarkToParts() override;
  gobject* CloneInto(gob_list& target) override;
  bool GetConstruction(construction** out, bool make) override;
  void CopyValueFrom(gobject* other) override;
  virtual gngon* CreateLike(gpoint* centrePoint, gpoint* firstVertexPoint) const;

  gpoint* CentrePoint() const;
  gpoint* FirstVertex() const;
  // Vertex k: the first vertex turned about the centre by −2πk/n.
  OBCDPoint VertexPosition(uint32_t k) const;

  QVLinkableRef centre;
  QVLinkableRef firstVertex;
  uint32_t sideCount = 0;
};

// The turn 2π·k/n, formed with the integer multiply and divide.
OBCD NgonTurn(uint32_t k, uint32_t n);
