#include "storage/flash/formats/exchange_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/flash/flash_text.h"

namespace {

void PutBigEndian32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// Appends a hexadecimal field of digits characters, adding to the sum the
// value of each byte it spells.
void PutHex(std::string& out, uint32_t value, int digits, uint8_t& sum) {
  char text[9];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  out.append(text, static_cast<size_t>(digits));
  SumHexOrBytes(reinterpret_cast<const uint8_t*>(text), static_cast<size_t>(digits), sum, true);
}

void PutRaw(std::string& out, const void* data, size_t count, uint8_t& sum) {
  out.append(static_cast<const char*>(data), count);
  SumHexOrBytes(static_cast<const uint8_t*>(data), count, sum, false);
}

// Reads the bytes of a record in order, refusing any field that does not fit
// in what is left.
class RecordReader {
 public:
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}

  bool Raw(size_t count, std::string* out) {
    if (count > bytes_.size() - at_) return false;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes_.data()) + at_;
    SumHexOrBytes(data, count, sum_, false);
    if (out != nullptr) out->assign(bytes_, at_, count);
    at_ += count;
    return true;
  }

  bool Hex(int digits, uint32_t& value) {
    if (static_cast<size_t>(digits) > bytes_.size() - at_) return false;
    int64_t parsed = HexTextValue(bytes_.substr(at_, static_cast<size_t>(digits)));
    if (parsed < 0) return false;
    if (!SumHexOrBytes(reinterpret_cast<const uint8_t*>(bytes_.data()) + at_, static_cast<size_t>(digits), sum_, true))
      return false;
    value = static_cast<uint32_t>(parsed);
    at_ += static_cast<size_t>(digits);
    return true;
  }

  // A name field: its length (name plus its 0 byte) and the name, which must
  // hold no other 0 byte.
  bool Name(std::string& name) {
    uint32_t length = 0;
    if (!Hex(2, length) || length == 0 || !Raw(length, &name)) return false;
    if (name.back() != 0) return false;
    name.pop_back();
    return name.find('\0') == std::string::npos;
  }

  size_t Position() const { return at_; }
  size_t Left() const { return bytes_.size() - at_; }
  uint8_t Sum() const { return sum_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
  uint8_t sum_ = 0;
};

}  // namespace

std::string MainMemoryItemHeader(const std::string& folder, const std::string& item, uint32_t size, uint8_t type,
                                 bool locked) {
  std::string header(kMainMemoryHeaderBytes, '\xff');
  header.replace(0, std::min<size_t>(folder.size(), 16), folder, 0, 16);
  header.replace(16, std::min<size_t>(item.size(), 16), item, 0, 16);
  PutBigEndian32(header, 32, size);
  header[36] = static_cast<char>(type);
  header[37] = locked ? 'L' : 'U';
  header[38] = 'Q';
  return header;
}

std::string StorageFileHeader(uint32_t size, bool locked, const std::string& storagePath) {
  std::string header(kStorageHeaderFixedBytes, '\0');
  PutBigEndian32(header, 0, size);
  header[4] = 'b';
  header[5] = locked ? 'R' : 'N';
  header[6] = 'W';
  size_t length = std::min<size_t>(storagePath.size(), 255);
  header[7] = static_cast<char>(length);
  return header + storagePath.substr(0, length);
}

std::string BuildExchangeRecord(bool storageFile, const std::string& folder, const std::string& item,
                                const std::string& header, const uint8_t* data, uint32_t dataLength) {
  std::string out;
  out.reserve(folder.size() + item.size() + header.size() + dataLength + 64);
  uint8_t sum = 0;
  PutRaw(out, kExchangeMagic, kExchangeMagicBytes, sum);
  PutHex(out, storageFile ? kExchangeTagStorage : kExchangeTagMainMemory, 8, sum);
  PutHex(out, static_cast<uint32_t>(folder.size() + 1), 2, sum);
  PutRaw(out, folder.c_str(), folder.size() + 1, sum);
  PutHex(out, static_cast<uint32_t>(item.size() + 1), 2, sum);
  PutRaw(out, item.c_str(), item.size() + 1, sum);
  PutHex(out, static_cast<uint32_t>(header.size()), 8, sum);
  PutRaw(out, header.data(), header.size(), sum);
  PutHex(out, dataLength, 8, sum);
  if (dataLength > 0) PutRaw(out, data, dataLength, sum);
  uint8_t ignored = 0;
  PutHex(out, static_cast<uint8_t>(-sum), 2, ignored);
  return out;
}

int32_t CheckExchangeRecord(const std::string& bytes, ExchangeRecord& record) {
  record = ExchangeRecord{};
  if (bytes.size() > kExchangeMaxFileBytes) return kExchangeBadData;
  RecordReader reader(bytes);
  std::string magic;
  if (!reader.Raw(kExchangeMagicBytes, &magic) || std::memcmp(magic.data(), kExchangeMagic, kExchangeMagicBytes) != 0)
    return kExchangeBadData;
  uint32_t tag = 0;
  if (!reader.Hex(8, tag) || (tag != kExchangeTagMainMemory && tag != kExchangeTagStorage)) return kExchangeBadData;
  record.storageFile = tag == kExchangeTagStorage;
  if (!reader.Name(record.folder) || !reader.Name(record.item) || record.item.empty()) return kExchangeBadData;
  if (IsReservedItemName(record.item)) return kExchangeBadData;
  uint32_t headerLength = 0;
  if (!reader.Hex(8, headerLength) || !reader.Raw(headerLength, &record.header)) return kExchangeBadData;
  // The importers read fixed header fields: a header too short for its kind
  // is refused here.
  if (record.storageFile ? headerLength < kStorageHeaderFixedBytes
                           || kStorageHeaderFixedBytes + static_cast<uint8_t>(record.header[7]) > headerLength
                         : headerLength < kMainMemoryHeaderBytes)
    return kExchangeBadData;
  if (!reader.Hex(8, record.dataLength)) return kExchangeBadData;
  record.dataPosition = static_cast<uint32_t>(reader.Position());
  if (!reader.Raw(record.dataLength, nullptr)) return kExchangeBadData;
  uint8_t expected = static_cast<uint8_t>(-reader.Sum());
  uint32_t checksum = 0;
  if (!reader.Hex(2, checksum)) return kExchangeBadData;
  return checksum == expected ? 0 : kExchangeBadData;
}

bool IsReservedItemName(const std::string& name) {
  static const char* const kReserved[] = {
      "normPDf", "normCDf", "binomialPDf", "binomialCDf", "chiPDf", "chiCDf", "fPDf", "fCDf", "geoPDf", "geoCDf",
      "poissonPDf", "poissonCDf", "tPDf", "tCDf", "invNormCDf", "invChiCDf", "invFCDf", "invTCDf",
      "invBinomialCDf", "invPoissonCDf", "invGeoCDf", "iMod", "iGcd", "iLcm", "isPrime", "iFunc", "randNorm",
      "randBin", "hypergeoPDf", "hypergeoCDf", "invHypergeoCDf", "hypergeoPD", "hypergeoCD", "invHypergeoCD",
      "ncrln", "simpInt", "simpFV", "cmpdN", "cmpdIR", "cmpdPV", "cmpdPmt", "cmpdFV", "cashNPV", "cashIRR",
      "cashPBP", "cashNFV", "amortBal", "amortInt", "amortPrn", "amortSumInt", "amortSumPrn", "convEff",
      "convNom", "priceCost", "priceSell", "priceMargin", "dayCount", "bondPriceDate", "bondYieldDate",
      "bondPriceTerm", "bondYieldTerm", "PmtBgn", "PmtEnd", "DateMode365", "DateMode360", "PeriodsAnnual",
      "PeriodsSemi", "ChiGOFTest", "Contrib",
      "\xED\x78\xED\xE6", "\x73\xED\xE6", "\xED\x78\xED\xE7", "\x73\xED\xE7", "\x73\xED\xE6\xEC\xF1",
      "\x73\xED\xE6\xEC\xF2", "\x73\x70\xED\xE6", "compToRect"};
  for (const char* reserved : kReserved)
    if (name == reserved) return true;
  return false;
}
