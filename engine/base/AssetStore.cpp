/*
 * Maps content-relative asset paths to files on disk and reads them, refusing paths that lead out
 * of the content folder. Resolve checks the path's text, tries a quick route through a cache of
 * resolved folders, and otherwise resolves the whole path with its links; ReadFile builds on it.
 * Failures come back as an empty string or false, with the reason in problem. The caches fill
 * inside const methods and store successes only, so a folder that appears later is still found.
 */
#include "engine/base/AssetStore.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/base/CurrentServices.h"
#include "engine/base/FileRead.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Whether one of the path's parts between slashes is "..".
bool HasParentPart(std::string_view path) {
  // Compares whole parts, so "a/../b" matches but "a..b" does not. A missing slash is clamped to
  // the path's size, which makes the next start size + 1 and ends the loop.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (path.substr(start, slash - start) == "..") return true;
    start = slash + 1;
  }
  return false;
}

// Whether `path` (resolved) lies in the folder `root` (resolved) or is it.
bool Within(const fs::path& root, const fs::path& path) {
  // Compares part by part rather than as text: "/content2/a" shares a string prefix with
  // "/content" but is not within it.
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

std::string AssetName(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  // Cuts at the first dot, so "intro.dialogue.json" gives "intro"; a name that begins with a dot
  // is left whole.
  if (auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

AssetStore::AssetStore(std::string root) : contentRoot(std::move(root)) {}

AssetStore* AssetStore::Current() { return CurrentServices::Find<AssetStore>(); }

std::string AssetStore::CanonicalRoot() const {
  if (canonicalRoot) return *canonicalRoot;
  std::error_code error;
  std::string root = fs::weakly_canonical(contentRoot, error).string();
  if (!error) canonicalRoot = root;  // a folder that cannot be resolved yet is tried again
  return root;
}

std::string AssetStore::Resolve(const std::string& path, std::string& problem) const {
  // The comma operator stores the message and then returns the empty string; the other refusals
  // here use the same form.
  if (path.empty()) return problem = "empty asset path", "";
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
    return problem = "asset path \"" + path + "\" has a forbidden character", "";
  if (path.front() == '/') return problem = "asset path \"" + path + "\" must be relative to the content folder", "";
  if (HasParentPart(path)) return problem = "asset path \"" + path + "\" must not leave the content folder", "";
  // A file that is no link, in a folder that resolves inside the content folder, needs no more.
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // "art/hero.png" looks up "art" and appends "hero.png"; a bare "hero.png" looks up the empty
  // name, which stands for the content folder itself.
  if (const std::string* folder =
          ResolvedFolder(std::string_view(path).substr(0, slash == std::string::npos ? 0 : slash))) {
    std::string file = *folder;
    if (file.back() != '/') file += '/';
    file.append(path, nameStart);
    std::error_code error;
    // symlink_status does not follow links, so a link is not seen as a regular file here and takes
    // the slower route, where its target is checked.
    if (fs::symlink_status(file, error).type() == fs::file_type::regular) return file;
  }
  return ResolveThroughLinks(path, problem);
}

const std::string* AssetStore::ResolvedFolder(std::string_view folder) const {
  // A hit returns without touching the disk again, so many assets in one folder cost one folder
  // resolution.
  if (auto known = resolvedFolders.find(folder); known != resolvedFolders.end()) return &known->second;
  std::error_code error;
  const fs::path root(CanonicalRoot());
  if (root.empty()) return nullptr;
  const fs::path resolved = folder.empty() ? root : fs::weakly_canonical(root / folder, error);
  if (error || !fs::is_directory(resolved, error)) return nullptr;
  if (!Within(root, resolved)) return nullptr;
  return &resolvedFolders.emplace(std::string(folder), resolved.string()).first->second;
}

std::string AssetStore::ResolveThroughLinks(const std::string& path, std::string& problem) const {
  std::error_code error;
  const fs::path root(CanonicalRoot());
  // Links must be followed before the Within check, which compares names only. A missing tail is
  // no error to weakly_canonical, so an absent file is reported by the regular-file test below.
  const fs::path full = fs::weakly_canonical(root / path, error);
  if (error) return problem = "asset path \"" + path + "\" cannot be resolved", "";
  // Links may not lead out of the content folder.
  if (!Within(root, full)) return problem = "asset path \"" + path + "\" leads out of the content folder", "";
  if (!fs::is_regular_file(full, error)) return problem = "asset \"" + path + "\" not found", "";
  return full.string();
}

bool AssetStore::ReadFile(const std::string& path, std::string& bytes, std::string& problem, std::size_t limit,
                          const char* kind) const {
  const std::string full = Resolve(path, problem);
  if (full.empty()) return false;
  const FileRead read = ReadWholeFile(full, bytes, limit);
  switch (read.status) {
    case FileRead::Status::Ok: return true;
    case FileRead::Status::TooLarge:
      return problem = read.size ? std::to_string(*read.size) + " bytes; " + kind + " may hold at most " +
                                       std::to_string(limit) + " bytes"
                                 : "more than " + std::to_string(limit) + " bytes; " + kind + " may hold no more",
             false;
    case FileRead::Status::CannotOpen:
    case FileRead::Status::CannotRead: break;
  }
  return problem = "asset \"" + path + "\" cannot be read", false;
}

// Judges the text alone and is stricter than Resolve's own text checks: it also refuses ":", "."
// parts and empty parts, as in "art//a.png".
bool AssetStore::IsContentPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos || path.find(':') != std::string::npos)
    return false;
  // Every part between slashes is a name: none empty (so no trailing slash), "." or "..".
  for (std::string_view rest = path;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    // No slash left means the part just checked was the last. After a trailing slash, as in
    // "art/", one more empty part remains and is refused above.
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace engine
