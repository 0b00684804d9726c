#include "testing/png_bytes.h"

#include <zlib.h>

namespace qvtest {

namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data) {
  std::string out;
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  AppendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  return out;
}

std::string GreyPngOfImageData(uint32_t width, uint32_t height, const std::string& inflated) {
  uLongf size = compressBound(static_cast<uLong>(inflated.size()));
  std::string stream(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(inflated.data()),
                static_cast<uLong>(inflated.size()), 9) != Z_OK)
    return std::string();
  stream.resize(size);
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, greyscale, no interlacing
  std::string out = std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header);
  for (size_t at = 0; at < stream.size(); at += 8192) out += PngChunk("IDAT", stream.substr(at, 8192));
  return out + PngChunk("IEND", "");
}

}  // namespace qvtest
