// The scene tree: destruction at the end of the frame, references that expire, finding
// among active descendants, re-parenting that keeps the world placement, and cloning.
#include <gmock/gmock.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

using testing::ElementsAre;

// Builds object trees in code or from JSON and checks them through pointers, expiring references
// and the journal. The scene owns the objects, so tests use plain references while an object must
// be alive and a Ref where it is expected to go. Destruction needs a whole frame to complete,
// whereas re-parenting, cloning and replacing the scene show their effect at once. Placements are
// compared axis by axis to within 1e-4, since rotation and scale do not come back exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// Destroys its object's first child in frame 1 and checks what is still there.
class Destroyer : public Component {
 public:
  Ref<SceneObject> victim;
  bool stillThereAfterCall = false;
  void OnFrame() override {
    // Also protects the next line: after frame 1 the child is gone, and front() on an empty list
    // is undefined.
    if (Time::FrameCount() != 1) return;
    SceneObject* child = object().children().front().get();
    victim = child;
    object().scene().Destroy(*child);
    // Right after the call the reference still holds, the search by name still finds the child,
    // and only destroyPending tells that it is doomed.
    stillThereAfterCall = victim && object().scene().FindObject("child") == child && child->destroyPending();
  }
};

TEST(SceneTree, DestructionTakesEffectAtTheEndOfTheFrame) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "parent", "children": [{"name": "child", "components": [{"type": "Probe"}],
                "children": [{"name": "grandchild", "components": [{"type": "Probe"}]}]}]},
                {"name": "later", "components": [{"type": "Probe"}]}]})");
  Destroyer& destroyer = fixed.Object("parent").AddComponent<Destroyer>();
  Ref<Probe> grandchild = fixed.Get<Probe>("grandchild");
  Journal().clear();
  // This one frame holds both the call and its effect. At the end the subtree is detached from the
  // bottom up, `grandchild` before `child`.
  fixed.Run();
  EXPECT_TRUE(destroyer.stillThereAfterCall);
  EXPECT_FALSE(destroyer.victim);
  // WasSet tells a reference whose target has gone from one that never had a target.
  EXPECT_TRUE(destroyer.victim.WasSet());
  EXPECT_FALSE(grandchild);
  EXPECT_EQ(fixed.scene().FindObject("grandchild"), nullptr);
  EXPECT_TRUE(fixed.Object("parent").children().empty());
  // The doomed objects still had their frame hooks in the frame of the call.
  EXPECT_THAT(Journal(),
              ElementsAre("child.OnFirstFrame", "grandchild.OnFirstFrame", "later.OnFirstFrame", "child.OnFrame",
                          "grandchild.OnFrame", "later.OnFrame", "grandchild.OnDetach", "child.OnDetach"));
}

TEST(SceneTree, ADestroyedComponentLeavesItsObjectInPlace) {
  FixedWorld fixed;
  SceneObject& object = fixed.scene().CreateObject("object");
  Probe& probe = object.AddComponent<Probe>();
  Ref<Probe> ref = probe;
  Ref<SceneObject> objectRef = object;
  fixed.scene().Destroy(probe);
  // The second call must not detach the probe twice: the journal below has a single OnDetach.
  fixed.scene().Destroy(probe);                      // twice is once
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);  // pending components are not found
  EXPECT_TRUE(ref);
  fixed.Run();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(object.components().empty());
  EXPECT_EQ(fixed.scene().FindComponent<Probe>(), nullptr);
  // The probe was destroyed before its first frame, so neither OnFirstFrame nor OnFrame appears
  // between the two lines.
  EXPECT_THAT(Journal(), ElementsAre("object.OnCreate", "object.OnDetach"));
}

TEST(SceneTree, RefsReadEmptyOnceTheSceneGoes) {
  FixedWorld fixed;
  Ref<SceneObject> object = fixed.scene().CreateObject("object");
  Ref<Component> component = object->AddComponent<Owner>();
  Ref<SceneObject> never;
  EXPECT_TRUE(object && component);
  EXPECT_FALSE(never.WasSet());
  // Replacing the scene ends its objects immediately; no frame has to run before the references
  // read empty.
  fixed.world.SetScene(std::make_unique<Scene>("Other"));
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_TRUE(object.WasSet());
}

class Finding : public testing::Test {
 protected:
  // Runs before each test of the fixture, so a test may switch objects off without affecting the
  // next. Four objects share the name "target", and their ids tell them apart.
  void SetUp() override {
    fixed.Load(R"({"objects": [
      {"name": "off", "tag": "Key", "active": false, "components": [{"type": "Probe"}]},
      {"name": "a", "children": [
        {"name": "a1", "children": [{"name": "target", "id": "deep", "tag": "Key", "components": [{"type": "EarlyProbe"}]}]},
        {"name": "a2", "active": false, "children": [{"name": "target", "id": "hiddenTarget", "tag": "Key"}]},
        {"name": "target", "id": "shallow", "tag": "Key", "components": [{"type": "Probe", "enabled": false}, {"type": "Probe"}]}]},
      {"name": "target", "id": "second", "tag": "Key"}]})");
  }
  SceneObject& ById(const char* id) { return *fixed.scene().FindById(id); }
  FixedWorld fixed;
};

TEST_F(Finding, ByNameTagAndTypeAmongActiveObjectsDepthFirst) {
  Scene& scene = fixed.scene();
  EXPECT_EQ(scene.FindObject("target"), &ById("deep"));  // depth first, not breadth first
  EXPECT_EQ(scene.FindObject("off"), nullptr);
  EXPECT_EQ(scene.FindObject("nothing"), nullptr);
  EXPECT_THROW(scene.RequireObject("off"), std::runtime_error);
  EXPECT_EQ(scene.FindWithTag("Key"), &ById("deep"));
  EXPECT_THAT(scene.FindAllWithTag("Key"), ElementsAre(&ById("deep"), &ById("shallow"), &ById("second")));
  EXPECT_EQ(scene.FindById("hiddenTarget")->name, "target");  // ids find inactive objects too
  // The first enabled Probe: the disabled one on "shallow" is passed over.
  EXPECT_EQ(scene.FindComponent<Probe>(), ById("deep").GetComponent<Probe>());
  // The three are the EarlyProbe on `deep`, which counts as a Probe by inheritance, and both
  // probes on `shallow`, the disabled one included. Passing true adds the one on the inactive
  // `off`.
  EXPECT_EQ(scene.FindComponents<Probe>().size(), 3u);
  EXPECT_EQ(scene.FindComponents<Probe>(true).size(), 4u);
}

TEST_F(Finding, InChildrenSkipsInactiveSubtreesUnlessAsked) {
  SceneObject& a = *fixed.scene().FindObject("a");
  EXPECT_EQ(a.GetComponentInChildren<EarlyProbe>(), ById("deep").GetComponent<EarlyProbe>());
  EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 3u);
  // Takes `deep` out through its parent, so the search by type finds nothing and the search by
  // name moves on to `shallow`.
  fixed.scene().FindObject("a1")->SetActive(false);
  EXPECT_EQ(a.GetComponentInChildren<EarlyProbe>(), nullptr);
  EXPECT_NE(a.GetComponentInChildren<EarlyProbe>(true), nullptr);
  EXPECT_EQ(fixed.scene().FindObject("target"), &ById("shallow"));
  // A path is followed from child to child, and it leads through the inactive `a2` as well.
  EXPECT_EQ(a.FindChild("a2/target"), &ById("hiddenTarget"));
  EXPECT_EQ(a.FindChild("a1/nothing"), nullptr);
}

TEST(SceneTree, ReparentingKeepsTheWorldPlacement) {
  FixedWorld fixed;
  SceneObject& parent = fixed.scene().CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  SceneObject& child = fixed.scene().CreateObject("child");
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalEulerAngles({0, 30, 0});

  // The parent is moved, turned and scaled, so the child's local values all have to change for its
  // world placement to stay the same.
  child.SetParent(&parent);
  ASSERT_EQ(child.parent(), &parent);
  ExpectNear(child.transform().position(), {1, 2, 3});
  ExpectNear(child.transform().eulerAngles(), {0, 30, 0});
  ExpectNear(child.transform().lossyScale(), {1, 1, 1});
  // World scale 1 under a parent of scale 2 gives 1 / 2 = 0.5.
  ExpectNear(child.transform().localScale(), {0.5f, 0.5f, 0.5f});
  // World angle 30 less the parent's 90 is -60, which reads as 300.
  ExpectNear(child.transform().localEulerAngles(), {0, 300, 0});

  child.SetParent(nullptr);
  EXPECT_EQ(child.parent(), nullptr);
  ExpectNear(child.transform().localPosition(), {1, 2, 3});
  // An object that leaves its parent joins the end of the root list, not its former place.
  EXPECT_EQ(fixed.scene().roots().back().get(), &child);

  parent.SetParent(&child);
  // `parent` now hangs under `child`. The refusal is silent: nothing is thrown and `child` stays a
  // root.
  child.SetParent(&parent);  // would make a cycle: refused
  EXPECT_EQ(child.parent(), nullptr);
}

TEST(SceneTree, ReparentingUnderAnInactiveParentEndsSequences) {
  FixedWorld fixed;
  SceneObject& off = fixed.scene().CreateObject("off");
  off.SetActive(false);
  Owner& owner = fixed.scene().CreateObject("owner").AddComponent<Owner>();
  // The sequence must be running before the move; five waits would leave it unfinished after the
  // two frames below.
  owner.StartSequence(WaitRepeatedly("tick", 0, 5));
  owner.object().SetParent(&off);
  fixed.Run(2);
  // The move made the owner inactive, which ended the sequence before its first "tick".
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
  EXPECT_THAT(Journal(), ElementsAre());
}

/// Holds references into and out of its own subtree.
class Linker : public Component {
 public:
  // The fields cover the kinds of reference a clone must handle: to its own root, to a child, to a
  // component of a child, to an object elsewhere, and a list that mixes inside and outside.
  Ref<SceneObject> self;
  Ref<SceneObject> inside;
  Ref<SceneObject> outside;
  Ref<Probe> insideProbe;
  std::vector<Ref<SceneObject>> list;
  float speed = 1;
  int runtimeCount = 0;
  static constexpr auto fields = Fields(
      Designer("self", &Linker::self), Designer("inside", &Linker::inside), Designer("outside", &Linker::outside),
      Designer("insideProbe", &Linker::insideProbe), Designer("list", &Linker::list), Designer("speed", &Linker::speed),
      Runtime("runtimeCount", &Linker::runtimeCount));
};

TEST(SceneTree, CloneRemapsReferencesInsideTheSubtreeAndKeepsThoseOutside) {
  FixedWorld fixed;
  // Has to come before Load, since the JSON names this type.
  ComponentRegistry::Register<Linker>("Linker");
  fixed.Load(R"({"objects": [
    {"name": "holder", "position": [5, 0, 0], "children": [
      {"name": "template", "id": "t", "position": [1, 0, 0], "components": [
        {"type": "Linker", "self": "@t", "inside": "@part", "outside": "@far", "insideProbe": "@part:Probe",
         "list": ["@part", "@far"], "speed": 7, "enabled": false}],
       "children": [{"name": "part", "id": "part", "components": [{"type": "Probe", "label": "part"}]}]}]},
    {"name": "far", "id": "far"},
    {"name": "target", "position": [0, 10, 0]}]})");
  SceneObject& original = *fixed.scene().FindById("t");
  // Set to something other than the default 0, so that finding 3 in the copy proves the value was
  // copied and not just initialised.
  original.GetComponent<Linker>()->runtimeCount = 3;
  // Drops the OnCreate of the original's probe, which would look the same as the copy's.
  Journal().clear();

  // The second argument is the parent of the copy. It stands somewhere else than the original's
  // parent, so the placement check further down means something.
  SceneObject& copy = fixed.scene().Clone(original, fixed.scene().FindObject("target"));
  const Linker& link = *copy.GetComponent<Linker>();
  SceneObject& copiedPart = *copy.FindChild("part");
  EXPECT_NE(&copiedPart, original.FindChild("part"));
  EXPECT_EQ(link.self.Get(), &copy);
  EXPECT_EQ(link.inside.Get(), &copiedPart);
  EXPECT_EQ(link.insideProbe.Get(), copiedPart.GetComponent<Probe>());
  EXPECT_EQ(link.outside.Get(), fixed.scene().FindById("far"));
  // The list is remapped element by element: its first entry follows the copy and its second still
  // points at `far`.
  EXPECT_THAT(link.list, ElementsAre(Ref<SceneObject>(copiedPart), Ref<SceneObject>(fixed.scene().FindById("far"))));
  EXPECT_EQ(link.speed, 7);
  EXPECT_EQ(link.runtimeCount, 3);
  EXPECT_FALSE(link.enabled());
  EXPECT_EQ(copy.id, "");                              // ids belong to the file's objects
  // The template stands at 5 + 1 = 6 on x. Under `target`, at y = 10, the copy needs the local
  // position (6, -10, 0) to stand there too.
  ExpectNear(copy.transform().position(), {6, 0, 0});  // the original's world placement
  EXPECT_EQ(copy.parent()->name, "target");
  // The copy is created whole: every component exists when the first OnCreate runs.
  EXPECT_THAT(Journal(), ElementsAre("part.OnCreate"));
}

TEST(SceneTree, CloningAnInactiveTemplateMakesAnInactiveCopy) {
  FixedWorld fixed;
  SceneObject& original = fixed.scene().CreateObject("template");
  // Switched off before the probe is added, so the original never gets an OnCreate and the journal
  // is still empty after cloning.
  original.SetActive(false);
  original.AddComponent<Probe>();
  SceneObject& copy = fixed.scene().Clone(original);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_THAT(Journal(), ElementsAre());
  copy.SetActive(true);
  // The line comes from the copy, which kept the name "template"; the original is still inactive
  // and has written nothing.
  EXPECT_THAT(Journal(), ElementsAre("template.OnCreate"));
}

}  // namespace
}  // namespace coretest
