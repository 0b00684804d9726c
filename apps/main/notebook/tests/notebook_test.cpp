// The notebook driven headless as the user drives it (launch, keys, the
// dump), and its stream read back: versions, limits, the setup block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/notebook/tests/notebook_script_fixture.h"
#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/notebook/worksheaf_module_window.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "host/calculator_run.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"

namespace {

using notebookscript::NotebookTest;

// Checks the notebook in two halves. The script tests run lines on a fresh calculator and compare
// the dumps: a head line with the strip count and the focused strip, counted from 1, then a line
// for each strip, T for text, M for a math input and A for an answer. The stream tests write a
// document, or bytes put together by hand, into one item of main memory and read it back through
// Load.
TEST_F(NotebookTest, MathStripsExecuteAndTheNotebookSurvivesARestart) {
  const std::string out = All({"launch WORKSHF", "dump", "signal 2304", "type 1+2", "key 13", "dump", "menu",
                               "launch WORKSHF", "dump"});
  // EXE adds the answer and a new empty input, which makes four strips with the focus on the last.
  // After the restart the strips are the same, but the focus is back on the first.
  EXPECT_EQ(out,
            "notebook strips=1 focus=1\nT \n"
            "notebook strips=4 focus=4\nT \nM 1+2\nA 3\nM \n"
            "notebook strips=4 focus=1\nT \nM 1+2\nA 3\nM \n");
  // Without a flash drive the copy went to main memory and was loaded from
  // "WshfLoad", which is gone after loading.
  EXPECT_NE(McsFindItem("main", "WshfLoad", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

TEST_F(NotebookTest, ExeOnAnAnswerLineStoresItAndRecomputesTheInputsBelow) {
  // 1+2 -> 3, then ans+1 -> 4; editing nothing, EXE on the first answer
  // line stores 3 and executes ans+1 again (not 1+2 above it).
  const std::string out = All({"launch WORKSHF", "signal 2304", "type 1+2", "key 13", "type ans+1", "key 13",
                               "key 606", "key 606", "key 606", "key 13", "dump"});
  EXPECT_NE(out.find("M 1+2\nA 3\nM ans+1\nA 4\nM \n"), std::string::npos) << out;
}

TEST_F(NotebookTest, UndoTakesAnInsertedStripBackAndASecondUndoRedoesIt) {
  // Insert a math strip, undo, redo, then execute in the strip put back and
  // leave: the copy kept for the next run holds the redone strip.
  EXPECT_EQ(All({"launch WORKSHF", "signal 2304", "signal 3846", "dump", "signal 3846", "type 1+2", "key 13", "dump",
                 "menu", "launch WORKSHF", "dump"}),
            "notebook strips=1 focus=1\nT \n"
            "notebook strips=4 focus=4\nT \nM 1+2\nA 3\nM \n"
            "notebook strips=4 focus=1\nT \nM 1+2\nA 3\nM \n");
}

TEST_F(NotebookTest, TheFirstMathStripSeesAnswer0AndLaterOnesTheAnswerAbove) {
  // On a fresh calculator ans is 0, so ans+1 gives 1. The next input takes the answer above it: 1
  // * 10 = 10.
  EXPECT_EQ(All({"launch WORKSHF", "signal 2304", "type ans+1", "key 13", "type ans*10", "key 13", "dump"}),
            "notebook strips=6 focus=6\nT \nM ans+1\nA 1\nM ans*10\nA 10\nM \n");
}

TEST_F(NotebookTest, AStripInsertedAfterAnInputGoesAfterItsAnswer) {
  // Two presses of key 606 go from strip 4 to the input at 2. The new text strip lands at 4, below
  // the answer at 3, because an answer must stay directly under its input.
  EXPECT_EQ(All({"launch WORKSHF", "signal 2304", "type 1", "key 13", "key 606", "key 606", "signal 2308", "dump"}),
            "notebook strips=5 focus=4\nT \nM 1\nA 1\nT \nM \n");
}

TEST_F(NotebookTest, ExeOnAnEmptyInputRemovesItsAnswer) {
  // Key 8 empties the input 5, and EXE then finds nothing to compute. The stale answer goes, and
  // four strips become three.
  const std::string out = All({"launch WORKSHF", "signal 2304", "type 5", "key 13", "key 606", "key 606",
                               "key 8", "key 13", "dump"});
  EXPECT_NE(out.find("notebook strips=3"), std::string::npos) << out;
  EXPECT_EQ(out.find("A 5"), std::string::npos) << out;
}



TEST_F(NotebookTest, ExeSplitsATextStripAndBackspaceJoinsItAgain) {
  // Key 608 puts the caret between a and b, and the text is split there. The focus moves to the
  // second strip with the caret at its start, which is why Backspace joins the two below.
  EXPECT_EQ(All({"launch WORKSHF", "type ab", "key 608", "key 13", "dump"}),
            "notebook strips=2 focus=2\nT a\nT b\n");
  EXPECT_EQ(All({"launch WORKSHF", "type ab", "key 608", "key 13", "key 8", "dump"}),
            "notebook strips=1 focus=1\nT ab\n");
}

TEST_F(NotebookTest, TheStripKindButtonTurnsTextIntoMathAndBack) {
  EXPECT_EQ(All({"launch WORKSHF", "type 2+3", "click 82", "dump"}), "notebook strips=1 focus=1\nM 2+3\n");
  EXPECT_EQ(All({"launch WORKSHF", "type 2+3", "click 82", "click 91", "dump"}),
            "notebook strips=1 focus=1\nT 2+3\n");
}

TEST_F(NotebookTest, AMathInputJoinedWithAFollowingTextStripBecomesOneTextStrip) {
  // A math strip inserted with the caret at the start of "x" splits the
  // text strip; Delete at the end of the input joins it with "x".
  EXPECT_EQ(All({"launch WORKSHF", "type x", "key 608", "signal 2304", "type 1", "key 600", "dump"}),
            "notebook strips=2 focus=2\nT \nT 1x\n");
}

TEST_F(NotebookTest, DeletingTheOnlyLineOfATextStripRemovesIt) {
  // Key 606 moves from the math strip up to the text strip. Removing its only line removes the
  // strip as well, since another strip remains to take the focus.
  EXPECT_EQ(All({"launch WORKSHF", "signal 2304", "key 606", "type gone", "signal 1029", "dump"}),
            "notebook strips=1 focus=1\nM \n");
}

TEST_F(NotebookTest, ClearAllStartsOverWithOneTextStrip) {
  EXPECT_EQ(All({"launch WORKSHF", "signal 2304", "type 7", "key 13", "signal 1031", "dump"}),
            "notebook strips=1 focus=1\nT \n");
}

// ---- The stream ------------------------------------------------------------------------------

class NotebookStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The arena comes first, as the folder is created in it. The Wshf folder is needed by the test
    // that stores an item there to travel with the notebook.
    McsInitArena();
    shell::StartAlgebraKernel();
    McsCreateFolder("Wshf", nullptr);
  }

  // The caller owns the strip until a document with ownsStrips set takes it.
  static WorksheafTextWindowQV* Text(const char* text) {
    auto* strip = new WorksheafTextWindowQV(PegRect::Make(3, 1, 300, 34), 0);
    strip->GetMathWindow()->SetMathObject(LMORef(new StringMathObject(QVString(text))));
    return strip;
  }

  // Writes the document into "@REV1"/"NbTest" in two passes.
  static void Save(WorksheafDocument& document) {
    QVWriteMCSFile writer("NbTest", "@REV1", 78);
    // Before Open this pass only counts the bytes, which gives the item its size; the same call
    // after Open writes them. The document must not change in between, or the count would no
    // longer fit.
    writer.WriteObject(&document);
    writer.Open();
    ASSERT_TRUE(writer.IsWriterOpen());
    writer.WriteObject(&document);
    writer.CloseItem();
  }

  // Raw bytes as an item.
  static void StoreBytes(const std::vector<uint8_t>& bytes) {
    QVWriteMCSFile writer("NbTest", "@REV1", 78);
    // Counted and written in two passes like Save, but without an object around the bytes: the
    // item holds just what the test put together.
    writer.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    writer.OpenCounted();
    writer.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    writer.CloseItem();
  }

  // Reads the item back: the document or null, and the stream's error.
  static WorksheafDocument* Load(int32_t& error) {
    QVReadMCSFile reader("NbTest", "@REV1", 78);
    // The reader builds objects from their stored type codes, so the factory has to be added
    // before the read.
    AddWorksheafFactory(reader);
    WorksheafDocument* document = reader.ReadObjectOf<WorksheafDocument>();
    error = reader.GetError();
    // A read that fails half way can still return a document. It is deleted here, so a test gets
    // either null or a complete document that it must delete.
    if (error != 0) {
      delete document;
      return nullptr;
    }
    return document;
  }

  static std::string TextsOf(WorksheafDocument* document) {
    std::string out;
    for (PegThing* strip : document->strips) {
      QVString text;
      WorksheafDocument::StripWindow(strip)->CopyLinearText(text, false);
      // The type code goes in front as a character, so the expected strings check the strip kinds
      // too: "[" stands for a text strip and "R" for a math strip.
      out += std::string(1, static_cast<char>(strip->type_code)) + text.Text() + "|";
    }
    return out;
  }

  static void U16(std::vector<uint8_t>& b, uint16_t v) {
    // The high byte goes first: 0x0102 is stored as 01 02.
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
  }
  static void U32(std::vector<uint8_t>& b, uint32_t v) {
    U16(b, static_cast<uint16_t>(v >> 16));
    U16(b, static_cast<uint16_t>(v));
  }
  // The stored body of a text strip holding text.
  static std::vector<uint8_t> TextBody(const char* text) {
    WorksheafTextWindowQV* strip = Text(text);
    QVWriteMCSFile writer("NbBody", "@REV1", 78);
    strip->WriteBody(writer);
    // Read before the item is opened, while it still tells the length of the first pass. If a body
    // of 13 bytes fills 16 in the item, the 3 bytes of padding must be cut off, or the reader
    // would take them for the next strip.
    const uint32_t counted = writer.CountedBytes();
    writer.OpenCounted();
    strip->WriteBody(writer);
    writer.CloseItem();
    delete strip;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    McsFindItem("@REV1", "NbBody", nullptr, nullptr, &data, &size);
    // The item is padded to whole words; the body is what was counted.
    return std::vector<uint8_t>(data, data + (counted < size ? counted : size));
  }
  // The head of a stored notebook of a version, up to the strip records.
  static std::vector<uint8_t> Head(uint16_t version, uint16_t strips, uint8_t financialCount = 9) {
    std::vector<uint8_t> b;
    U32(b, 1);
    U32(b, kNotebookTypeCode);
    U16(b, version);
    U32(b, 0);
    // Each field is written only from the version that brought it in, and in the order the reader
    // expects. Version 4 gets none of the fields below, not even the strip count; version 20 gets
    // them all.
    if (version > 9) b.push_back(0);  // plain, not compressed
    if (version > 6) b.push_back(1);
    if (version > 7) {
      U32(b, 0);
      U32(b, 0);
      b.push_back(0);
    }
    if (version > 5) {
      U32(b, 0);
      if (version >= 13) U32(b, 20);
      for (int i = 0; i < 40; ++i) b.push_back(shell::GetLiveSetupFlags()[i]);
      if (version >= 13) {
        b.push_back(financialCount);
        // The first nine bytes are 0 and those beyond are 0xAA, so bytes left unread would show up
        // in the fields that follow.
        for (int i = 0; i < financialCount; ++i) b.push_back(i < 9 ? 0 : 0xAA);
      }
    }
    if (version > 4) U16(b, strips);
    return b;
  }
  static void Tail(std::vector<uint8_t>& b, uint16_t version) {
    // This 0 stands where the type byte of another strip would be. It is what ends the strips in
    // version 4, whose head has no count.
    b.push_back(0);
    if (version > 6) {
      U32(b, 4);
      // The name is stored as its length, 4, and its letters, without a zero at the end.
      for (char c : std::string("Wshf")) b.push_back(static_cast<uint8_t>(c));
      U32(b, 0);
    }
    if (version > 8) b.push_back(0);
  }
};

TEST_F(NotebookStreamTest, AnEmptyNotebookRoundTrips) {
  WorksheafDocument document;
  Save(document);
  // Starts at a value other than the expected one, so the 0 below must have been set by Load.
  int32_t error = -1;
  WorksheafDocument* read = Load(error);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(read->strips.empty());
  delete read;
}

TEST_F(NotebookStreamTest, StripsSetupAndFolderItemsRoundTrip) {
  WorksheafDocument document;
  document.InsertStrip(0, Text("hello"));
  auto* math = new WorksheafMathWindowQV(PegRect::Make(3, 1, 300, 34), 0, 0, kMathStripBufferSize);
  LMORef content;
  math->GetInnerWindow()->SetMathObject(LMORef(new StringMathObject(QVString("1+2"))));
  math->SetDecimalOverrideByte(2);
  document.InsertStrip(1, math);
  document.ownsStrips = 1;
  const uint8_t word[4] = {1, 2, 3, 4};
  // The item is stored before the save, so it goes into the stream with the notebook, and is
  // deleted before the load. Finding it again proves that the load put it back.
  ASSERT_EQ(McsStoreItem("Wshf", "Note8chr", 5, 4, word), kMcsOk);
  Save(document);
  McsDeleteItem("Wshf", "Note8chr");
  int32_t error = -1;
  WorksheafDocument* read = Load(error);
  ASSERT_NE(read, nullptr) << error;
  // Set on the loaded document as well, so that deleting it also frees the strips.
  read->ownsStrips = 1;
  EXPECT_EQ(TextsOf(read), "[hello|R1+2|");
  EXPECT_EQ(static_cast<WorksheafMathWindowQV*>(read->strips[1])->DecimalOverride(), 2);
  EXPECT_EQ(read->setupBlock.version, 20);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("Wshf", "Note8chr", nullptr, nullptr, &data, &size), kMcsOk);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::memcmp(data, word, 4), 0);
  delete read;
}

TEST_F(NotebookStreamTest, ANewerVersionIsRefusedBeforeAnyStrip) {
  // 21 is one above 20, the version a saved notebook carries. The head promises a strip, but no
  // strip record follows.
  std::vector<uint8_t> b = Head(21, 1);
  StoreBytes(b);
  int32_t error = 0;
  EXPECT_EQ(Load(error), nullptr);
  EXPECT_NE(error, 0);
}



TEST_F(NotebookStreamTest, OlderVersionsReadTheirStrips) {
  // The versions lie on different sides of the limits in Head and Tail: 7, 8 and 9 each add
  // fields, 12 is the last without the setup block's version and count, and 13 the first with
  // them.
  for (uint16_t version : {4, 7, 8, 9, 12, 13, 20}) {
    std::vector<uint8_t> b = Head(version, 2);
    for (const char* text : {"one", "two"}) {
      // The record starts with the strip's type byte, which TextBody leaves out.
      b.push_back(kStripText);
      const std::vector<uint8_t> body = TextBody(text);
      b.insert(b.end(), body.begin(), body.end());
    }
    Tail(b, version);
    StoreBytes(b);
    int32_t error = -1;
    WorksheafDocument* read = Load(error);
    ASSERT_NE(read, nullptr) << "version " << version << " error " << error;
    read->ownsStrips = 1;
    EXPECT_EQ(TextsOf(read), "[one|[two|") << version;
    delete read;
  }
}

TEST_F(NotebookStreamTest, ASetupBlockCountAbove9IsReadWhole) {
  // The count of 200 puts 191 bytes of 0xAA after the first nine. A reader that stopped at nine
  // would take 0xAAAA, 43690, for the number of strips.
  std::vector<uint8_t> b = Head(20, 1, 200);
  b.push_back(kStripText);
  const std::vector<uint8_t> body = TextBody("x");
  b.insert(b.end(), body.begin(), body.end());
  Tail(b, 20);
  StoreBytes(b);
  int32_t error = -1;
  WorksheafDocument* read = Load(error);
  ASSERT_NE(read, nullptr) << error;
  read->ownsStrips = 1;
  EXPECT_EQ(TextsOf(read), "[x|");
  delete read;
}

TEST_F(NotebookStreamTest, MoreThan1000StripsAreRefusedWith95) {
  WorksheafDocument document;
  document.ownsStrips = 1;
  // One strip more than the 1000 allowed. Writing has no such limit, so the save succeeds and the
  // refusal comes from the read.
  for (int i = 0; i < 1001; ++i) document.InsertStrip(document.strips.size(), Text("s"));
  Save(document);
  int32_t error = 0;
  EXPECT_EQ(Load(error), nullptr);
  EXPECT_EQ(error, kErrorMemoryFullCode);
}

}  // namespace
