// Runs each fuzz entry point for a short fixed count of inputs mutated from a
// valid file, so that the test suite keeps the readers honest without the
// fuzzer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/clipboard/qv_clipboard.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/state_file_repair.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "platform/desktop/picture_png.h"
#include "platform/files/files.h"
#include "plot/framework/graphs/obcd_array.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/stream/qv_stream_document.h"
#include "storage/files/state_file.h"
#include "testing/bcd_literals.h"
#include "testing/flash_home.h"
#include "testing/memory_file_system.h"
#include "testing/png_bytes.h"
#include "testing/sample_state.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kRuns = 150;

std::string Mutate(const std::string& seed, std::mt19937& random, size_t hotBytes) {
  std::string input = seed;
  auto pick = [&](size_t limit) { return std::uniform_int_distribution<size_t>(0, limit - 1)(random); };
  int changes = 1 + static_cast<int>(pick(3));
  for (int i = 0; i < changes && !input.empty(); ++i) {
    // Most changes go to the structured front of the file.
    size_t at = pick(4) != 0 ? pick(std::min(hotBytes, input.size())) : pick(input.size());
    switch (pick(5)) {
      case 0: input[at] = static_cast<char>(pick(256)); break;
      case 1: input[at] = "0123456789abcdef"[pick(16)]; break;
      case 2: input.resize(at); break;
      case 3: input.insert(at, std::string(1 + pick(8), static_cast<char>(pick(256)))); break;
      default: input[at] = static_cast<char>(input[at] ^ (1 << pick(8))); break;
    }
  }
  return input;
}

// The bytes written as hexadecimal digits.
std::string BytesOfHex(const char* hex) {
  std::string bytes;
  for (size_t i = 0; hex[i] != 0 && hex[i + 1] != 0; i += 2) bytes += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
  return bytes;
}

void RunMutated(int (*entry)(const uint8_t*, size_t), const std::string& seed, size_t hotBytes, unsigned salt) {
  std::mt19937 random(salt);
  entry(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  for (int i = 0; i < kRuns; ++i) {
    std::string input = Mutate(seed, random, hotBytes);
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(FuzzRuns, StateFileReader) {
  qvtesting::TempFolder folder;
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  std::string path = folder.Path("seed.qvz");
  ASSERT_EQ(SaveStateFile(fs, path), 1);
  std::string seed;
  ASSERT_TRUE(platform::ReadWholeFile(path, seed));
  RunMutated(FuzzStateFile, seed, seed.find("03", seed.find("ro.txt")) + 40, 1);
  // A version-1 seed (storage memory only).
  std::string v1 = "000100010100056a.SHF00010200016f0100000000027879";
  RunMutated(FuzzStateFile, v1, v1.size(), 2);
}

// The state-file fuzzer's repair: a byte of the file's stored text changed
// (the closing checksum no longer matches) and a bit of the memory
// section's compressed data flipped (zlib's Adler-32 no longer matches) are
// both repaired, so the reader takes the file; unrepaired it refuses it.
TEST(FuzzRuns, TheStateFileRepairPassesTheChecksums) {
  qvtesting::TempFolder folder;
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  const std::string path = folder.Path("seed.qvz");
  ASSERT_EQ(SaveStateFile(fs, path), 1);
  std::string seed;
  ASSERT_TRUE(platform::ReadWholeFile(path, seed));
  const size_t text = seed.find("ro.txt");
  ASSERT_NE(text, std::string::npos);
  std::string damaged = seed;
  damaged[text] = 'R';
  // The zlib stream's last bytes are its Adler-32, just before the
  // checksum record's four characters.
  damaged[damaged.size() - 6] = static_cast<char>(damaged[damaged.size() - 6] ^ 0x10);
  auto loads = [&](const std::string& bytes) {
    const std::string file = folder.Path("damaged.qvz");
    EXPECT_TRUE(platform::WriteWholeFile(file, bytes.data(), bytes.size()));
    FlashFileSystem loaded;
    return LoadStateFile(loaded, file) == 1;
  };
  EXPECT_FALSE(loads(damaged));
  std::string repaired = damaged;
  RepairStateFile(repaired);
  EXPECT_TRUE(loads(repaired));
  std::string again = seed;
  RepairStateFile(again);
  EXPECT_TRUE(loads(again));
}

TEST(FuzzRuns, MemoryImageReader) {
  FlashFileSystem fs;
  qvtesting::FillSampleState(fs);
  McsBlock block = fs.Memory().Block();
  std::string seed(kMcsImageMagic, 16);
  const uint32_t version = 0;
  seed.append(reinterpret_cast<const char*>(&version), 4);
  seed.append(reinterpret_cast<const char*>(&block.base), 4);
  seed.append(reinterpret_cast<const char*>(block.bytes), kMcsBlockSize);
  uint32_t usedEnd = McsLoad32(block.bytes) - block.base;
  RunMutated(FuzzMemoryImage, seed, kMcsImageHeaderSize + usedEnd, 3);
}

TEST(FuzzRuns, StreamCodec) {
  // Compressed text with back-references, as the encoder writes it.
  qvtesting::MemoryWriteFile writer;
  std::string text;
  for (int i = 0; i < 120; ++i) text += "value " + std::to_string(i % 17) + "; ";
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.SetCompressionMode(3);
    writer.WriteBytes(text.data(), static_cast<uint32_t>(text.size()));
  }
  RunMutated(FuzzStreamCodec, std::string(1, '\x1B') + writer.Bytes(), 200, 4);
}

TEST(FuzzRuns, ObjectStreamReader) {
  // A node with two children linking to each other, compressed; the nodes
  // are the fuzz entry's type 300 (version 1).
  std::string node = std::string("\0\0\x01\x2C\0\x01", 6);
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  std::string plain = be32(1) + node + be32(3) +                           // root, 3 children
                      be32(2) + node + be32(0) + be32(5) + be32(0) +          // value 5, no link
                      be32(3) + node + be32(0) + be32(6) + be32(2) +          // value 6, link to 2
                      be32(4) + be32(200) + be32(8) + be32(999) + "opaque!!" +  // an unknown block
                      be32(7) + be32(2);                                     // root: value 7, link to 2
  RunMutated(FuzzObjectStream, std::string(1, '\0') + plain, plain.size() + 1, 5);
  // The same compressed.
  qvtesting::MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.WriteCompressionMode(3);
    writer.WriteBytes(plain.data(), static_cast<uint32_t>(plain.size()));
  }
  RunMutated(FuzzObjectStream, writer.Bytes(), writer.Bytes().size(), 6);
  // An unknown block whose length, 0x7FFFFFF0, is far beyond the bytes the
  // stream holds: refused (error 95) before anything is allocated.
  std::string huge = plain;
  huge.replace(huge.find(be32(999)) - 4, 4, be32(0x7FFFFFF0));
  RunMutated(FuzzObjectStream, std::string(1, '\0') + huge, huge.size() + 1, 7);
}

TEST(FuzzRuns, DocumentLinkReader) {
  // A document (type 310, version 2) whose link count says 0xFFFFFFFF (read
  // as none) or 0x7FFFFFFF (read until the two links present run out), then
  // two links of type 311.
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string links = be32(2) + be32(311) + be32(5) + be32(3) + be32(311) + be32(6);
  for (uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 2u}) {
    std::string seed = be32(1) + be32(310) + std::string("\0\x02", 2) + be32(count) + links;
    RunMutated(FuzzDocumentLinks, seed, seed.size(), count & 0xFF);
  }
}

TEST(FuzzRuns, ExchangeFileReader) {
  // A main-memory item and a notebook file, as the exporters write them.
  std::string header = MainMemoryItemHeader("main", "L1", 8, 10, true);
  std::string item = BuildExchangeRecord(false, "main", "L1", header,
                                         reinterpret_cast<const uint8_t*>("\x01\x02\x03\x04\x05\x06\x07\x08"), 8);
  RunMutated(FuzzExchangeFile, item, item.size(), 7);
  std::string file = BuildExchangeRecord(true, "main.SHF", "Note1.WSX", StorageFileHeader(5, false, "main.SHF\\Note1.WSX"),
                                         reinterpret_cast<const uint8_t*>("hello"), 5);
  RunMutated(FuzzExchangeFile, file, file.size(), 8);
}

}  // namespace

namespace {

bool FuzzScreen(PictureScreenSurface* surface) {
  static std::vector<uint16_t> pixels = [] {
    std::vector<uint16_t> p(64 * 64);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 40503u);
    return p;
  }();
  surface->pixels = pixels.data();
  surface->width = surface->height = surface->pitch = 64;
  return true;
}

TEST(FuzzRuns, PictureReader) {
  std::string seed;
  {
    qvtesting::FlashHome home;
    SetPictureScreenHook(FuzzScreen);
    FlashPathSet set;
    ASSERT_EQ(set.CapturePicture(u"\\\\fls0\\seed.q2p", {0, 0, 39, 29}, {0, 0, 39, 29}, 0, 0), 0);
    SetPictureScreenHook(nullptr);
    seed = home.Read("seed.q2p");
  }
  RunMutated(FuzzPictureFile, seed, 220, 9);
}

TEST(FuzzRuns, CsvReader) {
  std::string seed = "1.5E+3,abc;2\r\n\xE9\x95,\t\"q\",7\n3,5;7\r";
  RunMutated(FuzzCsvReader, seed, seed.size(), 10);
}

TEST(FuzzRuns, MathObjectReader) {
  // A row of a fraction, a matrix and a sum, each with runs inside.
  auto run = [](const char* text) { return LMORef(new StringMathObject(QVString(text))); };
  std::vector<LMORef> cells = {run("1"), run("x"), LMORef(new SquareRootMathObject(run("2"))), run("4")};
  LMORef matrix(new MatrixMathObject(LMORef(new SMathInputArray(cells, 2, 2))));
  LMORef tree(new VectoredCompoundLinearMathObject(std::vector<LMORef>{
      LMORef(new DivideMathObject(run("1"), run("2"))), matrix,
      LMORef(new SumMathObject(run("k"), run("k"), run("1"), run("n"))), run("+y")}));
  qvtesting::MemoryWriteFile writer;
  WriteMathObject(tree.Get(), writer);
  writer.Open();
  WriteMathObject(tree.Get(), writer);
  RunMutated(FuzzMathObject, writer.Bytes(), writer.Bytes().size(), 11);
}

// Formulas read and shown in a math editor: the row above, and the bytes
// of a damaged clipboard whose piecewise form directly holds another one.
TEST(FuzzRuns, ShownFormulas) {
  auto run = [](const char* text) { return LMORef(new StringMathObject(QVString(text))); };
  std::vector<LMORef> cells = {run("1"), run("x<0"), run("x"), run("x>=0")};
  LMORef tree(new VectoredCompoundLinearMathObject(std::vector<LMORef>{
      LMORef(new PieceWiseMathObject(LMORef(new SMathInputArray(cells, 2, 2)))), run("+"),
      LMORef(new DivideMathObject(run("1"), LMORef(new SquareRootMathObject(run("2")))))}));
  qvtesting::MemoryWriteFile writer;
  WriteMathObject(tree.Get(), writer);
  writer.Open();
  WriteMathObject(tree.Get(), writer);
  RunMutated(FuzzShownFormula, writer.Bytes(), writer.Bytes().size(), 41);
  const std::string damaged("\x01\x24\x02\x2a\x01\0\0\0\0\x24\x24\x10\0\x01\0\x01\x02\x27\x01\0\0\0\0", 23);
  RunMutated(FuzzShownFormula, damaged, damaged.size(), 42);
}

// Pictures as another program's PNG: a small one as the calculator writes
// it, and one whose image data goes on past its rows.
TEST(FuzzRuns, PngPictures) {
  platform::HostPicture picture;
  picture.width = 13;
  picture.height = 6;
  picture.rows.assign(12, 0x5A);
  std::string png;
  ASSERT_TRUE(platform::EncodePictureAsPng(picture, &png));
  RunMutated(FuzzPngPicture, png, png.size(), 43);
  const std::string rows("\0\x7f\xff\0\x7f\xff", 6);
  const std::string longer = qvtest::GreyPngOfImageData(16, 2, rows + std::string(size_t{4} << 20, '\0'));
  RunMutated(FuzzPngPicture, longer, 60, 44);
}

TEST(FuzzRuns, ClipDataReader) {
  // A multi-line math input and a text, as "ClipData" stores them.
  auto run = [](const char* text) { return LMORef(new StringMathObject(QVString(text))); };
  QVMathInputClipboard math(LMORef(new MultiLineMathInput(std::vector<LMORef>{run("a\r"), run("b+1")})));
  qvtesting::MemoryWriteFile writer;
  math.Write(writer);
  writer.Open();
  math.Write(writer);
  RunMutated(FuzzClipData, writer.Bytes(), writer.Bytes().size(), 12);
  RunMutated(FuzzClipData, std::string("\0\1\0\0\0\0\0\3a\tb", 11), 11, 13);
}

TEST(FuzzRuns, ViewWindowVariables) {
  // The Initial View Window with the degree range, as the variables hold it.
  std::string seed;
  for (const char* value : {"-7.7", "7.7", "1", "0.05", "-4.6", "4.6", "1", "0.05", "0", "360", "3"}) {
    const OBCD x = qvtest::Num(value);
    seed.append(reinterpret_cast<const char*>(x.b), sizeof x.b);
  }
  seed += std::string(2, '\0');
  RunMutated(FuzzViewWindow, seed, seed.size(), 14);
}

TEST(FuzzRuns, GraphMemoriesAndFunctionItems) {
  const std::string seed = GraphMemoryFuzzSeed();
  ASSERT_GT(seed.size(), 1188u);
  // The directory's first entries and the stored variables are where a
  // damaged graph memory differs.
  RunMutated(FuzzGraphMemory, seed, seed.size(), 15);
  const std::string item = seed.substr(1188, seed.size() - 1188);
  RunMutated(FuzzGraphFunctionItem, item, item.size(), 16);
}

TEST(FuzzRuns, ChartSettings) {
  const std::string seed = ChartSettingsFuzzSeed();
  RunMutated(FuzzChartSettings, seed, seed.size(), 23);
}

TEST(FuzzRuns, SliderRecords) {
  const std::string seed = SliderRecordsFuzzSeed();
  RunMutated(FuzzSliderRecords, seed, seed.size(), 19);
  RunMutated(FuzzSliderRecords, seed.substr(0, 70), 70, 20);
}

TEST(FuzzRuns, PictDocument) {
  const std::string seed = PictDocumentFuzzSeed();
  RunMutated(FuzzPictDocument, seed, seed.size(), 29);
  const std::string block = EmbeddedSheetFuzzSeed();
  // Mostly the head: the count's bytes and the signature.
  RunMutated(FuzzEmbeddedSheet, block, 12, 31);
  RunMutated(FuzzEmbeddedSheet, block, block.size(), 37);
}

TEST(FuzzRuns, GeometryObjectLists) {
  const std::string seed = GeometryListFuzzSeed();
  RunMutated(FuzzGeometryList, seed, seed.size(), 17);
  unsigned salt = 30;
  for (const std::string& figure : GeometryFigureFuzzSeeds()) RunMutated(FuzzGeometryList, figure, figure.size(), salt++);
  // A damaged figure (592 bytes) with a removed image pair whose partners
  // hold each other: its lists leaked 384 bytes at each reading while
  // clearing them detached only the objects not removed.
  const std::string ring = BytesOfHex(
      "0a00000001000000288809034a20002000000000000000000200000017884a20032009000000000000038461538461538500"
      "0009992307692307692600004999038461538461538500005999023076923076923200001000000000000000000000020000"
      "00000000000000000000000080ffffffffffffff000010000384615384615385000009990923076923076926000059990153"
      "8461538461550000100009230769230736760000100000000000006572746578846153846153850000599902317692307692"
      "3200001000000000000000000000000000000000000000000000000000010000000000000000001000055471019622523000"
      "0059990923076923076926000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0400000028884a20032009000000000000000000020000000500000007884a200360090000000000015040000000d03696b0"
      "0000000704000000000000000000100005000000000000000000100000000000000000000000000000000001000000010000"
      "00000000000000000000004a2003200900000000000000000002000000070000000a884a20032009000000000000001b0100"
      "000000000000070000000000000002000000030000000b0000000a00000007000000090000000c0000002500000000001000"
      "0500000000000000000010000000000800100005000000000000000000100000000008000000050000000ccc0000000e0000"
      "001b844a20032009000000000000000000050000000d0000000e0000000d000000050000000800000000");
  FuzzGeometryList(reinterpret_cast<const uint8_t*>(ring.data()), ring.size());
  // One (1,060 bytes) whose image pair only the user's list names: the
  // engine's end left it holding itself.
  const std::string userOnly = BytesOfHex(
      "00000000000a0000000100000028884a2003200900000000000000000002000000110017884a200320090000000000000100"
      "1212121212121212121212121212121212121212eeffffff1212121212121212121212121212070707074646464625a34646"
      "323051565346a34646464646c34646464646464646464646464646464646460000000a0000000100000028884a2003200900"
      "000000000000000002000000110017884a2003200900000000000001001212121212121212121212121212121212121212ee"
      "ffffff1212121212121212121212121212070707074646464625a34646323051565346a34646464646c34646464646464646"
      "46460360090000000000015240000000d03696f0000000070000000001000000000000000000000000000000000000000000"
      "000000000000000000000000000400000028884a20032009000000000000000000020000000500000007884a200360090000"
      "000000015040000000d03696b000000007040000000000000000001000050000000000000000001000000000000000000000"
      "000000000000010000000100000000000000040000000600000031884a200320090000000000000000000200000007000000"
      "0a884a2003200900000000000040000000d03696b00000000605547001962252300000599908320502943378450000599901"
      "38675049056308000010000000000800000007884a200360090000000000014f40000000d03796b000000007010000000000"
      "0000000010000100000000000000000010000000000000000000008d00000000000900000007884a20036009000000000001"
      "5140000000d000000000000900000007884a200360090000000000015140000000d03696b000000007020000000000000000"
      "0060000300000000000000000010000000000000000000000000000000000a0000001b84204a032009000000464646464646"
      "46244646464646464646464646ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
      "fffffcffffffff46462b464646464646464646464646464646fd82aa00c062000046464646464646070707ff7f0000232323"
      "2223232323232323232323232323232323232323070707070707070707535353535353535353535353535353535353535353"
      "53535353ffff46464646464646464646ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
      "fffffffffffcffffffff46462b464646464646464646464646464646fd82aa00c062000046464646464646070707ff7f0000"
      "2a23232322232323232323232323232323232323232323230707070707070707075353535353535353535353535353535353"
      "5353535353535353ffffffffffffffffffffffffffffff44444444444444444444ffffffffffff9393939393939393939393"
      "93939393ffffffffff93");
  FuzzGeometryList(reinterpret_cast<const uint8_t*>(userOnly.data()), userOnly.size());
  // One (465 bytes) whose image pairs belong to elements whose read failed:
  // the keeper let them go holding each other.
  const std::string failed = BytesOfHex(
      "0a0000000100000028884a200320090000000000000000000200000017884a20032009000000000000038461538461538500"
      "000999696923ee07072326000600000053846153846155000010000923076923076926000059990384615384615385000059"
      "9902307692307692320000100000000000000000000000000000000000000000000000000001000000000000000000100003"
      "8461538461538500000999092307692307692600005999015384615384615500001000092307692307692600005999038461"
      "5384615385000059990230769230769232000010000000000000000000000000000000000000000000000000000100000000"
      "00000000001000055470019622523000005999083205029437676f626a656301386750490563080000100000000003000000"
      "07884a200360090000000000015240000000d03696b000003b07000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000400000028884a20032009000000000000000000020000000500000007884a20036009"
      "0000000000015040000000d03696b0000000070400000000000000000010000500000000000000000010000000000000cc00"
      "000000000000000001050100000000");
  FuzzGeometryList(reinterpret_cast<const uint8_t*>(failed.data()), failed.size());
}


TEST(FuzzRuns, MathMLPaste) {
  const std::string seed = MathMLPasteFuzzSeed();
  RunMutated(FuzzMathMLPaste, seed, seed.size(), 21);
}

TEST(FuzzRuns, ProbabilityBody) {
  // A dice block and a container block, as the Probability window stores them.
  qvtesting::MemoryWriteFile writer;
  auto entry = [&](char kind, int flag, const char* text) {
    writer.WriteByte(static_cast<uint8_t>(kind));
    if (kind == 'R') writer.WriteByte(static_cast<uint8_t>(flag));
    StringMathObject object{QVString(text)};
    WriteMathObject(&object, writer);
  };
  auto body = [&] {
    writer.WriteByte(3);
    entry('[', 0, "1 Die  \rNumber of trials:   2");
    entry('R', 0, "[[1],[2]]");
    entry('R', 0, "{1,1}");
    entry('[', 0, "Container with replacement:\r");
    entry('R', 3, "[[A],[1]]");
    entry('[', 0, "Number of trials:  1");
    entry('R', 0, "[[A],[1]]");
    entry('R', 0, "{A}");
    writer.WriteByte(0);
  };
  body();
  writer.Open();
  body();
  RunMutated(FuzzProbabilityBody, writer.Bytes(), writer.Bytes().size(), 17);
}
}  // namespace

TEST(FuzzRuns, DecimalArrayReader) {
  // An array of capacity 5 holding three values.
  OBCDArray a;
  a.SetCapacity(5);
  for (const char* v : {"1.5", "-2E-7", "3"}) a.Append(qvtest::Num(v));
  qvtesting::MemoryWriteFile writer;
  a.Write(writer);
  writer.Open();
  a.Write(writer);
  RunMutated(FuzzObcdArray, writer.Bytes(), writer.Bytes().size(), 18);
}

TEST(FuzzRuns, FieldDocumentReader) {
  const std::string seed = FieldDocumentFuzzSeed();
  RunMutated(FuzzFieldDocument, seed, seed.size(), 21);
  // The first equation's image made to hold arccos(rewrite()), rewrite
  // stored without arguments: the document is refused, nothing evaluates it.
  std::string command = seed;
  const size_t node = seed.find(std::string("\x03\0\0y2", 5));
  ASSERT_NE(node, std::string::npos);
  command.replace(node, 6, std::string("\x19\0\x01\x35\0\0", 6));
  FuzzFieldDocument(reinterpret_cast<const uint8_t*>(command.data()), command.size());
}
