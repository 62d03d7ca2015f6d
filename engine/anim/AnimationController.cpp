/*
 * Plays a controller on an object: parameter calls and time go into a controller instance, and the
 * samples it produces are written to the object and its descendants. The instance is made on first
 * use and again when another controller is assigned. At that moment each channel's target is
 * looked up once and stored under the channel's number, which later samples use as an index.
 */
#include "engine/anim/AnimationController.h"

#include "engine/core/FieldAccess.h"
#include "engine/core/Log.h"
#include "engine/core/MaterialColored.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AnimationController::SetTrigger(std::string_view name) {
  // Without a controller the first test fails and the instance is never touched; ReportUnknown
  // then picks the message for that case.
  if (!EnsureInstance() || !instance->SetTrigger(name)) ReportUnknown("trigger", name);
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (!EnsureInstance() || !instance->ResetTrigger(name)) ReportUnknown("trigger", name);
}

void AnimationController::SetBool(std::string_view name, bool value) {
  if (!EnsureInstance() || !instance->SetBool(name, value)) ReportUnknown("bool", name);
}

bool AnimationController::GetBool(std::string_view name) const {
  if (EnsureInstance()) {
    const int index = instance->Asset().FindParameter(name);
    // The kind is checked first because a false result alone could not tell a bool that is off
    // from a name that is no bool parameter.
    if (index >= 0 && instance->Asset().parameters[index].kind == ParameterKind::Bool) return instance->GetBool(name);
  }
  ReportUnknown("bool", name);
  return false;
}

std::string AnimationController::CurrentStateName() const {
  return EnsureInstance() ? instance->CurrentStateName() : std::string();
}

void AnimationController::Advance(double seconds) {
  if (!EnsureInstance()) return;
  instance->Advance(seconds);
  for (const ChannelSample& sample : instance->Samples()) Apply(sample);
}

// Runs before every use of the instance. It is const yet may build the instance and its targets,
// so that const readers such as GetBool work before the first Advance.
bool AnimationController::EnsureInstance() const {
  if (!controller) return false;
  // Compares asset addresses: assigning a different controller discards the old instance together
  // with its state and parameter values.
  if (instance && &instance->Asset() == controller.get()) return true;
  instance = std::make_unique<ControllerInstance>(controller.value);
  // Needs the new instance, whose channel list sets the size and order of the targets.
  ResolveTargets();
  return true;
}

void AnimationController::ReportUnknown(std::string_view kind, std::string_view name) const {
  std::string line = object().Label() + ": AnimationController";
  if (!controller) {
    line += " has no controller; cannot use " + std::string(kind) + " \"" + std::string(name) + "\"";
  } else {
    line += " (" + controller.path + ") has no " + std::string(kind) + " \"" + std::string(name) + "\"";
  }
  Log::Error(line);
}

// Walks the path one name at a time. For "Arm/Hand", start is 0, then 4, then 9, past the end, and
// the child reached is returned. An empty path skips the loop and gives this object itself; a
// missing step gives null.
SceneObject* AnimationController::FindTarget(const std::string& path) const {
  SceneObject* at = &object();
  std::size_t start = 0;
  while (at && start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view name = std::string_view(path).substr(start, end - start);
    SceneObject* next = nullptr;
    for (const auto& child : at->children())
      if (child->name == name && !child->destroyPending()) {
        next = child.get();
        break;
      }
    at = next;
    start = end + 1;
  }
  return at;
}

void AnimationController::ResolveTargets() const {
  const std::vector<AnimTarget>& channels = instance->Channels();
  // Clears every old target and its reported flag. A channel whose lookup fails below keeps an
  // empty entry, so indexes still match channel numbers.
  targets.assign(channels.size(), ChannelTarget{});
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const AnimTarget& channel = channels[i];
    SceneObject* target = FindTarget(channel.path);
    const std::string what = PropertyName(channel.property, channel.materialProperty) + " track";
    if (!target) {
      Log::Error(object().Label() + ": AnimationController (" + controller.path + "): no object \"" + channel.path +
                 "\" under it for its " + what);
      continue;
    }
    targets[i].object = target;
    const char* missing = nullptr;
    switch (channel.property) {
      case AnimProperty::Color:
      case AnimProperty::ImageColor: {
        // The component is found by its type's name and set through its declared field.
        const char* typeName = channel.property == AnimProperty::Color ? "SpriteRenderer" : "ImageElement";
        Component* colored = FindComponentNamed(*target, typeName);
        targets[i].color = colored ? FieldValue<Color>(*colored, "color") : nullptr;
        // The component is stored only when its colour field was found too, so a set `colored`
        // implies a usable `color` pointer.
        if (targets[i].color)
          targets[i].colored = colored;
        else
          missing = typeName;
        break;
      }
      case AnimProperty::MaterialColor:
        targets[i].renderer = target->GetComponent<MaterialColored>();
        if (!targets[i].renderer) missing = "renderer";
        break;
      default: break;
    }
    if (missing) {
      Log::Error(object().Label() + ": AnimationController (" + controller.path + "): " + target->Label() + " has no " +
                 missing + " for its " + what);
    }
  }
}

// Writes one sample to its stored target. Lookups are not repeated here, so a child added or
// renamed after ResolveTargets is not picked up until the instance is rebuilt.
void AnimationController::Apply(const ChannelSample& sample) {
  if (sample.channel >= targets.size()) return;
  ChannelTarget& target = targets[sample.channel];
  SceneObject* object = target.object.Get();
  // The target may have been missing from the start or be gone by now; its samples are then
  // skipped silently, as this runs for each sample of every Advance.
  if (!object) return;
  const AnimTarget& channel = instance->Channels()[sample.channel];
  switch (channel.property) {
    case AnimProperty::Position: object->transform().SetLocalPosition(sample.Vector()); break;
    case AnimProperty::Rotation: object->transform().SetLocalEulerAngles(sample.Vector()); break;
    case AnimProperty::Scale: object->transform().SetLocalScale(sample.Vector()); break;
    case AnimProperty::Active:
      // SetActive is called only on a change, not again for each sample that repeats the same
      // flag.
      if (object->activeSelf() != sample.Flag()) object->SetActive(sample.Flag());
      break;
    case AnimProperty::Color:
    case AnimProperty::ImageColor:
      // `color` is a bare pointer into the component, so `colored` has to be tested before each
      // write.
      if (target.colored) *target.color = sample.value;
      break;
    case AnimProperty::MaterialColor: {
      MaterialColored* renderer = target.renderer.Get();
      // A refused colour is logged once per channel, not on every Advance; the flag lasts until
      // the targets are resolved again.
      if (renderer && !renderer->SetMaterialColor(channel.materialProperty, sample.value) &&
          !target.reportedNoMaterial) {
        target.reportedNoMaterial = true;
        Log::Error(this->object().Label() + ": AnimationController (" + controller.path + "): " + object->Label() +
                   " has no material of its own for its " + PropertyName(channel.property, channel.materialProperty) +
                   " track");
      }
      break;
    }
  }
}

}  // namespace engine
