// The asset store: loads assets by content-relative path, once each, and keeps every path
// inside the content folder (no absolute paths, no "..", no links leading out).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/DecodeContext.h"
#include "engine/base/Problem.h"
#include "engine/base/ResourceLimits.h"

namespace engine {

class AssetStore {
 public:
  explicit AssetStore(std::string contentRoot);

  /// The folder files are read from (as given on the command line; never shown in problems).
  const std::string& root() const { return contentRoot; }
  /// How problems and log lines name a content file: "content/" and its content path, whatever
  /// folder the store reads from, so a line reads the same on every machine.
  static std::string ShownPath(const std::string& path) { return "content/" + path; }
  /// True for a relative path that stays inside the content folder (no "..", no root, no "\").
  static bool IsContentPath(const std::string& path);
  /// The file on disk for a content path, or "" with `problem` set when the path is not allowed.
  std::string Resolve(const std::string& path, std::string& problem) const;
  /// Reads a whole file of the content folder; false with `problem` set on failure, also when
  /// it holds more than `limit` bytes (`kind` names such files in the message: "a scene file").
  bool ReadFile(const std::string& path, std::string& bytes, std::string& problem,
                std::size_t limit = limits::kContentFileBytes, const char* kind = "a content file") const;

  /// Loads (or finds cached) the asset for a field; problems go to the context.
  template <class T>
  bool Load(const std::string& path, Asset<T>& out, DecodeContext& context);
  /// Loads (or finds cached) an asset from code; nullptr with problems on failure.
  template <class T>
  std::shared_ptr<T> Get(const std::string& path, std::vector<Problem>* problems = nullptr);

  /// Forgets every cached asset (tests).
  void Clear() { entries.clear(); }

  /// The store attached to the current world (World::Attach; nullptr when none is).
  static AssetStore* Current();

 private:
  struct Entry {
    std::shared_ptr<void> value;
    std::vector<Problem> problems;
    bool problemsReported = false;
  };
  template <class T>
  Entry& Fetch(const std::string& path);
  /// The content folder with its links resolved (the empty path when it cannot be).
  std::string CanonicalRoot() const;
  /// Resolve's answer in full: every link on the way resolved and checked.
  std::string ResolveThroughLinks(const std::string& path, std::string& problem) const;
  /// The content folder `folder` (a content path, "" for the top) with its links resolved, when it
  /// is a folder inside the content folder; nullptr otherwise. Found once per folder.
  const std::string* ResolvedFolder(std::string_view folder) const;

  std::string contentRoot;
  // CanonicalRoot's answer, found once: every path resolved is checked against it.
  mutable std::optional<std::string> canonicalRoot;
  // ResolvedFolder's answers, by content path.
  mutable std::map<std::string, std::string, std::less<>> resolvedFolders;
  // Keys compare by type, then path; a lookup by a path it does not own makes no copy of it.
  using Key = std::pair<std::type_index, std::string>;
  using KeyView = std::pair<std::type_index, std::string_view>;
  struct KeyOrder {
    using is_transparent = void;
    static KeyView View(const Key& key) { return {key.first, key.second}; }
    static KeyView View(const KeyView& key) { return key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };
  std::map<Key, Entry, KeyOrder> entries;
};

template <class T>
AssetStore::Entry& AssetStore::Fetch(const std::string& path) {
  const KeyView key{std::type_index(typeid(T)), path};
  auto found = entries.find(key);
  if (found != entries.end()) return found->second;
  Entry entry;
  std::string problem;
  const std::string full = Resolve(path, problem);
  if (full.empty()) {
    entry.problems.push_back({ShownPath(path), 0, 0, problem});
  } else {
    AssetSource source{path, full, this};
    entry.value = AssetTraits<T>::Load(source, entry.problems);
    if (!entry.value && entry.problems.empty())
      entry.problems.push_back({ShownPath(path), 0, 0, "could not be loaded"});
  }
  return entries.emplace(Key(key.first, path), std::move(entry)).first->second;
}

template <class T>
bool AssetStore::Load(const std::string& path, Asset<T>& out, DecodeContext& context) {
  Entry& entry = Fetch<T>(path);
  if (!entry.problems.empty()) {
    // The asset's own problems are reported once; every field naming it says so too.
    if (!entry.problemsReported) {
      for (const Problem& problem : entry.problems)
        if (problem.line > 0) context.problems().push_back(problem);
      entry.problemsReported = true;
    }
    // Problems inside the asset are listed above; a message naming the path already (a path
    // that is not allowed or not found) is not prefixed with it a second time.
    const Problem& first = entry.problems.front();
    const std::string quoted = "\"" + path + "\"";
    const std::string message = first.line > 0 ? "it has problems" : first.message;
    context.Report(message.find(quoted) != std::string::npos ? message : "asset " + quoted + ": " + message);
    if (!entry.value) return false;
  }
  out.path = path;
  out.value = std::static_pointer_cast<T>(entry.value);
  return true;
}

template <class T>
std::shared_ptr<T> AssetStore::Get(const std::string& path, std::vector<Problem>* problems) {
  Entry& entry = Fetch<T>(path);
  if (problems) {
    problems->insert(problems->end(), entry.problems.begin(), entry.problems.end());
    entry.problemsReported = true;  // a field naming the asset later only says that it has problems
  }
  return entry.problems.empty() ? std::static_pointer_cast<T>(entry.value) : nullptr;
}

}  // namespace engine
