// The queue of running timed sequences: starts them, resumes the due ones in the order they
// began waiting, and ends them with their component or object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class Clock;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Clock& clock) : clock(clock) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  /// Takes the sequence and runs it at once up to its first wait.
  void Start(Component& owner, Sequence sequence);
  /// Ends every sequence of `owner`; one running right now ends when its step completes.
  void StopAll(const Component& owner);
  /// Resumes the sequences whose wait is due (step 7 of the frame).
  void ResumeDue();
  /// Called by the wait awaiter.
  void Suspend(std::uint32_t slot, double seconds);

  int RunningCount(const Component& owner) const;
  int RunningCount() const;

  /// The current world's scheduler (nullptr outside a world).
  static SequenceScheduler* Current();

 private:
  struct Record {
    Sequence::Handle handle;
    const Component* owner = nullptr;
    std::uint32_t generation = 0;
    bool running = false;
    bool waiting = false;  // queued in `waiting`, once per wait
    bool stopRequested = false;
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
    std::int64_t dueMicroseconds;
    long long queuedFrame;
  };

  void Step(std::uint32_t slot);
  void Finish(std::uint32_t slot);

  const Clock& clock;
  std::vector<Record> records;
  std::vector<std::uint32_t> freeSlots;
  std::vector<Waiting> waiting;
  std::vector<Waiting> due;
};

}  // namespace engine
