/*
 * Passes a component's requests on to what handles them: enabled changes are reported to the
 * scene, sequences go to the current SequenceScheduler, and problem lines are built from the
 * owner's label and the type name and sent to the log. The scheduler is looked up on each call
 * because there may be none; starting a sequence then logs an error, while stopping does nothing.
 * Most of these methods read the owner, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

Component::~Component() {
  // The count saves a scheduler look-up for components with nothing running. Sequences were
  // started with a reference to this component, so they must stop before it goes.
  if (runningSequences > 0)
    if (auto* scheduler = SequenceScheduler::Current()) scheduler->StopAll(*this);
}

Transform& Component::transform() const { return owner->transform(); }

void Component::SetEnabled(bool value) {
  if (value == isEnabled) return;
  isEnabled = value;
  // A component not yet attached has no scene to notify, so only its flag changes.
  if (owner) owner->scene().MarkStateChanged();
}

bool Component::IsActiveAndEnabled() const { return isEnabled && owner->activeInHierarchy(); }

void Component::StartSequence(Sequence sequence) {
  SequenceScheduler* scheduler = SequenceScheduler::Current();
  if (!scheduler) {
    Log::Error("StartSequence on " + owner->name + ": no frame loop is running");
    return;
  }
  // A sequence started on an inactive object would end at once.
  if (!owner->activeInHierarchy() || pendingDestroy || owner->destroyPending()) return;
  scheduler->Start(*this, std::move(sequence));
}

void Component::StopAllSequences() {
  if (auto* scheduler = SequenceScheduler::Current()) scheduler->StopAll(*this);
}

int Component::RunningSequenceCount() const { return runningSequences; }

std::string Component::ProblemLabel(std::string_view field) const {
  std::string label = owner->Label() + " \u203a " + type().name;
  if (!field.empty()) label.append(".").append(field);
  return label;
}

void Component::ReportProblem(std::string_view field, std::string_view message) const {
  Log::Error(ProblemLabel(field).append(": ").append(message));
}

void Component::ReportProblem(std::string_view message) const { ReportProblem({}, message); }

void Component::ReportEmpty(std::string_view field) const { ReportProblem(field, "reference is empty"); }

void Component::ReportEmptyOnce(bool& reported, std::string_view field) const {
  if (reported) return;
  reported = true;
  ReportEmpty(field);
}

}  // namespace engine
