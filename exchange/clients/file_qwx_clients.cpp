// The exported-data and add-in clients: one file seen as a container of its
// one item.
#include "exchange/clients/system_qwx_client.h"

#include "platform/files/files.h"
#include "platform/files/szdd_expand.h"
#include "storage/flash/formats/exchange_record.h"

namespace {

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ExportedDataQWXClient::ExportedDataQWXClient(const std::string& path) {
  if (!exchange::ReadExportedDataFile(record_, path)) record_ = exchange::ExportedDataRecord();
}

bool ExportedDataQWXClient::ListChildren(const QWXOperationContext& ctx) {
  QWXItemInfo info;
  info.name = record_.name;
  info.size = static_cast<uint32_t>(record_.data.size());
  info.typeKey = exchange::GetRecordTypeText(record_);
  info.attribute = 0;
  ctx.object->UpdateItemInfo(info);
  return true;
}

bool ExportedDataQWXClient::GetExportHeader(const QWXOperationContext&, std::string& out, int) {
  out = record_.header;
  return !out.empty();
}

bool ExportedDataQWXClient::GetExportData(const QWXOperationContext&, std::string& out) {
  out = record_.data;
  return !out.empty();
}

bool ExportedDataQWXClient::DeleteItem(QWXObjectRef item) {
  const std::string path = ComputerPathOf(item);
  return !path.empty() && platform::RemoveFile(path);
}

AddinQWXClient::AddinQWXClient(const std::string& path, char typeCode)
    : fileName_(LastComponent(path)), typeCode_(typeCode) {}

bool AddinQWXClient::ListChildren(const QWXOperationContext& ctx) {
  QWXItemInfo info;
  info.name = fileName_;
  info.size = static_cast<uint32_t>(contents_.size());
  info.typeKey = "p";
  info.attribute = 0;
  ctx.object->UpdateItemInfo(info);
  return true;
}

bool AddinQWXClient::GetExportHeader(const QWXOperationContext&, std::string& out, int) {
  if (contents_.empty()) return false;
  out = StorageFileHeader(static_cast<uint32_t>(contents_.size()), false, "user_bin\\" + fileName_);
  out[4] = typeCode_;
  out[6] = 'F';
  return true;
}

bool AddinQWXClient::GetExportData(const QWXOperationContext&, std::string& out) {
  out = contents_;
  return !out.empty();
}

CompressedAddinQWXClient::CompressedAddinQWXClient(const std::string& path) : AddinQWXClient(path, 'p') {
  if (!platform::ReadExpandedFile(path, contents_, kMostAddinBytes)) contents_.clear();
}

LanguageAddinQWXClient::LanguageAddinQWXClient(const std::string& path) : AddinQWXClient(path, 'b') {
  if (platform::ReadWholeFile(path, contents_, kMostAddinBytes)) return;
  contents_.clear();
  // A file too large keeps its name (an item of size 0); one that cannot be opened loses it too.
  if (!platform::FileExists(path)) fileName_.clear();
}
