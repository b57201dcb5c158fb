/*
 * Maps resource names to files under the root, reads their text once per cached name and words the
 * log lines for what goes wrong on the way to a typed asset. Load asks EntryFor for the text,
 * parses it, then passes its findings to the Report functions and CheckAssetFields. The Report
 * functions only log, while CheckAssetFields can still turn down an asset that parsed. Entries,
 * failed ones included, stay until the root is set or the cache is cleared.
 */
#include "platform/resources/Resources.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/RegularFile.h"

namespace tw {

Resources& Resources::Get() { return Engine::Current().Service<Resources>(); }

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Entries are keyed by name alone, so text read under the old root would otherwise answer for
  // the new one.
  entries_.clear();
}

std::filesystem::path Resources::PathOf(std::string_view name) const {
  // Names may use sub-folders ("Shop/Prices") but never climb out of the root.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return {};
  std::filesystem::path relative{std::string(name)};
  // Whole path parts are compared: "a..b" passes, while "Shop/../x" gives an empty path.
  for (const auto& part : relative)
    if (part == ".." || part == ".") return {};
  auto path = root_ / relative;
  // Appends rather than replacing an extension, so "v1.2" maps to "v1.2.json" and not "v1.json".
  path += ".json";
  return path;
}

Resources::Entry& Resources::EntryFor(std::string_view name, bool readFile) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  // Stored before the read, so every failure below leaves an entry without text, and the next call
  // returns it without touching the disk or logging again.
  Entry& entry = entries_.emplace(std::string(name), Entry{}).first->second;
  if (!readFile) return entry;

  auto path = PathOf(name);
  if (path.empty()) {
    LogError("Resource \"{}\" refused: not a resource name", name);
    return entry;
  }
  std::string text;
  const FileReadResult r = ReadRegularFile(path, text, kMaxFileBytes);
  if (r.status == FileReadStatus::Missing) {
    LogError("Resource \"{}\" not found ({})", name, path.string());
    return entry;
  }
  if (!r.Ok()) {
    LogError("Resource \"{}\" could not be read ({}): {}", name, path.string(), r.Describe(kMaxFileBytes));
    return entry;
  }
  entry.text = std::move(text);
  entry.textLoaded = true;
  return entry;
}

bool Resources::CheckAssetFields(std::string_view name, const nlohmann::json& text,
                                 const RecordFieldDifferences& fields, std::string_view expectedKind) const {
  const std::string path = PathOf(name).string();
  // A missing kind only warns, but one that is present must be exactly the expected string; a
  // number there is refused too.
  if (!expectedKind.empty()) {
    auto kind = text.find(kAssetKindField);
    if (kind == text.end()) {
      LogWarning("Resource \"{}\" ({}): field \"{}\" is missing; read as a \"{}\" asset", name, path, kAssetKindField,
                 expectedKind);
    } else if (!kind->is_string() || kind->get_ref<const std::string&>() != expectedKind) {
      LogError("Resource \"{}\" ({}) is a {} asset, not \"{}\"; refused", name, path, kind->dump(), expectedKind);
      return false;
    }
  }
  for (const std::string& field : fields.unknown)
    LogWarning("Resource \"{}\" ({}): unknown field \"{}\" ignored", name, path, field);
  for (const std::string& field : fields.missing)
    LogWarning("Resource \"{}\" ({}): field \"{}\" is missing; its default is used", name, path, field);
  return true;
}

void Resources::ReportUnreadable(std::string_view name, std::string_view error) const {
  LogError("Resource \"{}\" is not a valid settings record ({}): {}", name, PathOf(name).string(), error);
}

void Resources::ReportRejectedFields(std::string_view name, const std::vector<std::string>& problems) const {
  for (const std::string& problem : problems)
    LogWarning("Resource \"{}\" ({}): {}; the default is kept", name, PathOf(name).string(), problem);
}

void Resources::ReportOutOfRange(std::string_view name, const std::vector<std::string>& problems) const {
  for (const std::string& problem : problems)
    LogError("Resource \"{}\" ({}): {}", name, PathOf(name).string(), problem);
}

}  // namespace tw
