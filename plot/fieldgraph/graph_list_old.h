// The equation list of the oldest stored form (documents of version 3),
// read only: each entry holds one or two right-hand sides and two further
// expressions; the document converts them into equations.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"
#include "plot/fieldgraph/qv_ob_array.h"

class VGraphDataOld : public QVObject {
 public:
  // Not written: the old form is only read.
  int Write(QVWriteFile&) override { return 0; }
  // Four expressions, then the u16 count from version 2 on (before: 1 when
  // the second expression is empty, else 2).
  int Read(QVReadFile& file) override;

  QVFuzzyExpression first;
  QVFuzzyExpression second;
  QVExpression third;
  QVExpression fourth;
  int32_t count = 1;
};

class VGraphListOld : public QVObArray {
 public:
  QVObject* CreateElement() override { return new VGraphDataOld(); }
};
