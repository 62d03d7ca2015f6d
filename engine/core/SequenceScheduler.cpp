/*
 * Keeps each running coroutine in a numbered record and its pending wait in a separate queue.
 * Start takes over a coroutine and steps it at once; a wait inside that step reaches Suspend,
 * which queues a due time, and a later ResumeDue steps it again. Step passes the slot to Finish
 * once the body has ended, thrown or been told to stop. Slots are reused, so queue entries carry a
 * generation that tells an ended sequence from its successor.
 */
#include "engine/core/SequenceScheduler.h"

#include <string>

#include "engine/base/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

SequenceScheduler* SequenceScheduler::Current() {
  World* world = World::Current();
  return world ? &world->sequences() : nullptr;
}

// Returning void gives control back to the resume() call in Step. The scheduler and slot come from
// the promise, where Start put them.
void WaitAwaiter::await_suspend(Sequence::Handle handle) const {
  auto& promise = handle.promise();
  ENGINE_ASSERT(promise.scheduler != nullptr);  // a sequence runs only once a component has started it
  promise.scheduler->Suspend(promise.slot, seconds);
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& record : records)
    if (record.handle) record.handle.destroy();
}

void SequenceScheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return;
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records.size());
    records.emplace_back();
  }
  Record& record = records[slot];
  record.handle = handle;
  record.owner = &owner;
  record.stopRequested = false;
  ++owner.runningSequences;
  // Must be set before Step, because the first wait in the body reads both from the promise.
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  Step(slot);
}

void SequenceScheduler::Step(std::uint32_t slot) {
  ENGINE_ASSERT(!records[slot].running);  // a step never resumes the sequence it is running
  records[slot].running = true;
  records[slot].waiting = false;
  // The handle is copied because the body may start sequences and reallocate the records while it
  // runs.
  Sequence::Handle handle = records[slot].handle;
  handle.resume();
  Record& record = records[slot];  // the vector may have grown during the step
  record.running = false;
  auto& promise = record.handle.promise();
  if (promise.failure) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
    // The owner and the message are read before Finish, which clears the one and destroys the
    // promise holding the other.
    const Component& owner = *record.owner;
    Log::Error("Sequence of " + owner.type().name + " on " + owner.object().name + " failed: " + what);
    Finish(slot);
  } else if (record.handle.done() || record.stopRequested) {
    Finish(slot);
  }
}

void SequenceScheduler::Finish(std::uint32_t slot) {
  Record& record = records[slot];
  // Clear the record before destroying the frame: its locals' destructors may start or stop
  // other sequences.
  Sequence::Handle handle = record.handle;
  record.handle = {};
  ENGINE_ASSERT(record.owner == nullptr || record.owner->runningSequences > 0);
  if (record.owner) --const_cast<Component*>(record.owner)->runningSequences;
  record.owner = nullptr;
  record.waiting = false;
  // Makes a wait still queued for this slot stale: an entry made at generation 4 no longer matches
  // 5, even after the slot is reused.
  ++record.generation;
  freeSlots.push_back(slot);
  handle.destroy();
}

void SequenceScheduler::Suspend(std::uint32_t slot, double seconds) {
  Record& record = records[slot];
  // Only the running step may wait, and once: a second entry would resume the sequence twice.
  ENGINE_ASSERT(record.running && !record.waiting);
  if (!record.running || record.waiting) return;
  record.waiting = true;
  // Wait(0.5) at 1000000 microseconds falls due at 1500000; zero, negative and NaN waits fall due
  // at once.
  const std::int64_t delay = seconds > 0 ? ToMicroseconds(seconds) : 0;
  waiting.push_back({slot, record.generation, clock.Microseconds() + delay, clock.Frame()});
}

void SequenceScheduler::StopAll(const Component& owner) {
  if (owner.runningSequences == 0) return;
  // Goes by index, since Finish runs destructors that may start sequences and grow the vector.
  for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
    Record& record = records[slot];
    if (!record.handle || record.owner != &owner) continue;
    // A frame cannot be destroyed while its body executes, so Step finishes it afterwards.
    if (record.running)
      record.stopRequested = true;
    else
      Finish(slot);
  }
}

void SequenceScheduler::ResumeDue() {
  // Take out the entries due now; entries queued during this step wait for a later frame.
  const std::int64_t now = clock.Microseconds();
  const long long frame = clock.Frame();
  due.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    const Waiting& entry = waiting[i];
    // The frame test holds even a zero wait queued in frame 10 until frame 11. Entries kept are
    // moved down in order, so waiting order survives.
    if (entry.queuedFrame < frame && entry.dueMicroseconds <= now)
      due.push_back(entry);
    else
      waiting[kept++] = entry;
  }
  waiting.resize(kept);
  for (const Waiting& entry : due) {
    const Record& record = records[entry.slot];
    // Checked just before each step, as an earlier one in this batch may have ended this sequence.
    if (record.handle && record.generation == entry.generation) Step(entry.slot);
  }
}

int SequenceScheduler::RunningCount(const Component& owner) const { return owner.runningSequences; }

int SequenceScheduler::RunningCount() const {
  int count = 0;
  for (const auto& record : records) count += record.handle ? 1 : 0;
  return count;
}

}  // namespace engine
