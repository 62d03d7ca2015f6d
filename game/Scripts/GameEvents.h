// Parameterless game events (camera moves, puzzles, dialogues): any number of listeners,
// called in the order they were added. Raising an event without listeners does nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Fields.h"

class GameEvent {
 public:
  using Listener = std::function<void()>;

  /// Adds a listener; it is called after every listener added before it.
  void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  bool HasListeners() const { return !listeners.empty(); }
  std::size_t ListenerCount() const { return listeners.size(); }

  /// Calls every listener in order. Listeners added while it runs are called from the next raise on.
  void Raise() const {
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) listener();
  }

 private:
  std::vector<Listener> listeners;
};

using CameraAction = GameEvent;
using PuzzleAction = GameEvent;
using DialogueAction = GameEvent;

/// Events are set by code only: the state dump shows their listener count; level files
/// cannot give them and clones start without listeners.
template <>
struct engine::FieldCodec<GameEvent> {
  static std::string TypeName() { return "event"; }
  static bool Decode(const Json&, GameEvent&, DecodeContext& context);
  static Json Encode(const GameEvent& event, const EncodeContext&);
  static void Copy(const GameEvent&, GameEvent&, const CloneMap&) {}
};
