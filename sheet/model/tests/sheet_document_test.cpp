// The sheet document, recalculation and undo.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>

#include "platform/break_poll.h"
#include "sheet/model/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_document.h"
#include "sheet/model/sheet_undo.h"
#include "testing/cas_entry_fixture.h"

namespace {

class SheetDocumentTest : public qvtest::CasEntryTest {
 protected:
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    qvtest::CasEntryTest::TearDown();
  }

  void Set(QVSpreadSheetDocument& doc, const char* name, const char* text) {
    CellAddress a;
    ASSERT_EQ(ParseCellName(name, &a), kCellNameAtEnd);
    SheetDataCell* cell = doc.NewCellAt(a.row, a.column);
    ASSERT_EQ(cell->SetInputQuiet(text), 0) << text;
    doc.SetCellAt(a.row, a.column, cell);
  }
  static const SheetDataCell* At(const QVSpreadSheetDocument& doc, const char* name) {
    CellAddress a;
    ParseCellName(name, &a);
    return doc.DataCellAt(a.row, a.column);
  }
  static std::string Shown(const QVSpreadSheetDocument& doc, const char* name) {
    const SheetDataCell* cell = At(doc, name);
    return cell != nullptr ? cell->FittedText(80) : "none";
  }
  static uint32_t Status(const QVSpreadSheetDocument& doc, const char* name) {
    const SheetDataCell* cell = At(doc, name);
    return cell != nullptr ? cell->Status() : 99;
  }
};

TEST_F(SheetDocumentTest, NewDocumentsAndTheirLimits) {
  QVSpreadSheetDocument doc(1, 1);
  EXPECT_EQ(doc.ColumnFormats().SizeOf(0), 40);
  EXPECT_EQ(doc.RowFormats().SizeOf(0), 22);
  EXPECT_EQ(doc.ColumnFormats().SizeOf(5), 80);
  EXPECT_EQ(doc.RowFormats().SizeOf(5), 22);
  EXPECT_FALSE(doc.SetCellAt(1000, 1, new SheetDataCell()));
  EXPECT_EQ(doc.RowExtent(), 1);
  EXPECT_EQ(doc.PendingMessage(), kDataOutsideRange);
  doc.MarkChanged();
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  EXPECT_EQ(doc.PendingMessage(), 0);  // shown once
}

TEST_F(SheetDocumentTest, InsertingAndDeletingRows) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A995", "1");
  EXPECT_EQ(doc.InsertRows({1, 1, 10, 1, 0, 0}), 4);
  EXPECT_EQ(doc.LastPostedMessage(), kCannotAddRowOrColumn);
  EXPECT_EQ(doc.RowExtent(), 999);
  EXPECT_EQ(Shown(doc, "A999"), "");  // the cell moved down, not yet computed
  EXPECT_EQ(doc.DeleteRows({1, 1, 999, 1, 0, 0}), 999);
  EXPECT_EQ(doc.RowExtent(), 1);
  EXPECT_EQ(doc.CellAt(1, 1), nullptr);
}

TEST_F(SheetDocumentTest, PastingKeepsWhatFitsAndSharesUntilChanged) {
  QVSpreadSheetDocument source(1, 1);
  Set(source, "A1", "=B1+1");
  Set(source, "C3", "x");
  QVSpreadSheetDocument doc(1, 1);
  doc.Paste(source, {1, 1}, {1, 1, 3, 3, 0, 0}, {998, 1});
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  EXPECT_EQ(At(doc, "A998")->EditText(), "=B998+1");
  EXPECT_EQ(At(doc, "C999")->EditText(), "");
  QVSpreadSheetDocument copy(0, 0);
  ASSERT_TRUE(copy.CopyFrom(source));
  EXPECT_EQ(copy.CellAt(1, 1), source.CellAt(1, 1));
  Set(copy, "A1", "7");
  EXPECT_EQ(At(source, "A1")->EditText(), "=B1+1");
}

TEST_F(SheetDocumentTest, CyclesSelfReferencesAndSheetFunctions) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "=B1+1");
  Set(doc, "B1", "=A1+1");
  Set(doc, "C1", "=C1");
  Set(doc, "D1", "=sum(E1:E3)");
  Set(doc, "D2", "=row(C7)");
  Set(doc, "D3", "=col(C7)");
  Set(doc, "D4", "=count(C1:D4)");
  Set(doc, "D5", "=count(A1)");
  Set(doc, "D6", "=dim(A1:B3)");
  Set(doc, "D7", "=A1+1");
  RecalculateSheet(&doc);
  for (const char* name : {"A1", "B1", "C1"}) {
    EXPECT_EQ(Status(doc, name), kCellCircularError) << name;
    EXPECT_EQ(Shown(doc, name), "#REF") << name;
  }
  EXPECT_EQ(Status(doc, "D7"), kCellCircularError);
  const struct {
    const char* name;
    const char* shown;
  } values[] = {{"D1", "0"}, {"D2", "7"}, {"D3", "3"}, {"D4", "8"}, {"D5", "1"}, {"D6", "{3,2}"}};
  for (const auto& v : values) EXPECT_EQ(Shown(doc, v.name), v.shown) << v.name;
}

TEST_F(SheetDocumentTest, OnlyDependantsRecompute) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "1");
  Set(doc, "A2", "=A1*10");
  Set(doc, "B1", "2");
  Set(doc, "B2", "=B1*10");
  RecalculateSheet(&doc);
  Set(doc, "A1", "3");
  RecalculateSheet(&doc);
  EXPECT_EQ(Status(doc, "A1"), kCellRecomputed);
  EXPECT_EQ(Status(doc, "A2"), kCellRecomputed);
  EXPECT_EQ(Status(doc, "B1"), kCellCurrent);
  EXPECT_EQ(Status(doc, "B2"), kCellCurrent);
  EXPECT_EQ(Shown(doc, "A2"), "30");
}

TEST_F(SheetDocumentTest, ReferencesCarriedOffTheSheetAreErrors) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A2", "=A1");
  doc.DeleteRows({1, 1, 1, 64, 0, 0});
  RecalculateSheet(&doc);
  EXPECT_EQ(At(doc, "A1")->EditText(), "=??");
  EXPECT_EQ(Status(doc, "A1"), kCellReferenceError);
  EXPECT_EQ(Shown(doc, "A1"), "#REF");
}

TEST_F(SheetDocumentTest, BreakLeavesCellsDirtyAndMarksAllForTheNextRecalculation) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "1");
  Set(doc, "A2", "=A1+1");
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  RecalculateSheet(&doc);
  EXPECT_TRUE(doc.RecalcAll());
  EXPECT_EQ(Status(doc, "A2"), kCellDirty);
  platform::SetBreakPoll(nullptr);
  RecalculateSheet(&doc);
  EXPECT_FALSE(doc.RecalcAll());
  EXPECT_EQ(Shown(doc, "A2"), "2");
}

TEST_F(SheetDocumentTest, UndoAndRedo) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "5");
  Set(doc, "A2", "=A1*2");
  RecalculateSheet(&doc);
  QVSpreadSheetUndoThing undo(&doc);
  ASSERT_TRUE(undo.Take());
  Set(doc, "A1", "7");
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "14");
  undo.Undo();
  EXPECT_EQ(Status(doc, "A2"), kCellDirty);
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "10");
  undo.Undo();  // redo
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "14");
}

// A chain A1 = 1, An = A(n-1) + 1 through column A and on into column B.
void Chain(QVSpreadSheetDocument& doc, int32_t cells) {
  for (int32_t i = 0; i < cells; ++i) {
    const int32_t row = i % kSheetRows + 1, column = i / kSheetRows + 1;
    SheetDataCell* cell = doc.NewCellAt(row, column);
    if (i == 0) {
      cell->SetInputQuiet("1");
    } else {
      const int32_t prev = i - 1;
      const std::string name = PrintCellName({static_cast<int16_t>(prev % kSheetRows + 1),
                                              static_cast<int16_t>(prev / kSheetRows + 1)});
      cell->SetInputQuiet(("=" + name + "+1").c_str());
    }
    doc.SetCellAt(row, column, cell);
  }
}

TEST_F(SheetDocumentTest, LongChainsNeedNoDeepStack) {
  // The last cell of a 5,000-cell chain asked for first, on a thread with a
  // 256 KB stack.
  QVSpreadSheetDocument doc(1, 1);
  Chain(doc, 5000);
  struct Run {
    QVSpreadSheetDocument* doc;
    std::string shown;
  } run{&doc, ""};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* p) -> void* {
                  auto* r = static_cast<Run*>(p);
                  CurrentSheetScope scope(r->doc);
                  SheetDataCell* last = r->doc->DataCellAt(5000 - kSheetRows * 5, 6);
                  EvaluateCell(last);
                  r->shown = last->FittedText(80);
                  return nullptr;
                },
                &run),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(run.shown, "5000");
}

TEST_F(SheetDocumentTest, AChainThroughTheWholeSheet) {
  QVSpreadSheetDocument doc(1, 1);
  Chain(doc, kSheetRows * kSheetColumns);
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "BL999"), "63936");
  EXPECT_EQ(Status(doc, "BL999"), kCellRecomputed);
}

}  // namespace
