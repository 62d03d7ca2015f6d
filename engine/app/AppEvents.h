// Application life events: the game leaving the screen (window minimised or hidden, the phone
// app sent to the background) and coming back. While paused the frame loop runs no frames, so
// the frame clock stands still; listeners (the audio output) pause what runs on its own.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

class AppListener {
 public:
  virtual ~AppListener() = default;
  virtual void OnAppPause() {}
  virtual void OnAppResume() {}
};

class AppEvents {
 public:
  /// Adds a listener (not owned; remove it before it goes).
  void Add(AppListener& listener) { listeners.push_back(&listener); }
  void Remove(AppListener& listener) { std::erase(listeners, &listener); }
  /// Adds a callback told `true` on pause and `false` on resume.
  void Add(std::function<void(bool paused)> callback) { callbacks.push_back(std::move(callback)); }

  [[nodiscard]] bool Paused() const { return paused; }
  /// Tells every listener when the state changes; repeating the same state does nothing.
  void SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    for (AppListener* listener : listeners) paused ? listener->OnAppPause() : listener->OnAppResume();
    for (auto& callback : callbacks) callback(paused);
  }

 private:
  std::vector<AppListener*> listeners;
  std::vector<std::function<void(bool)>> callbacks;
  bool paused = false;
};

}  // namespace engine
