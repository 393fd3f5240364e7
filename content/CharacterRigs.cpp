/*
 * Builds the animated monkeys and people of the 3D world, and the clips that move trees,
 * sunflowers, flames, smoke and petals. A character is a root object holding the Animator, with a
 * scaled art body under it; clips reach the body's parts by their path from the root, so the
 * root's own position stays free for whoever moves the character. The helpers make the clips, and
 * the controller functions join them into states driven by a "Speed" number and by named triggers.
 * Each controller and shared clip is built once, at its first request, and the same object is
 * handed out afterwards.
 */
#include "content/CharacterRigs.h"

#include <cmath>
#include <utility>

#include "content/art/AnimalModels.h"
#include "content/art/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::MeshBuilder;
using engine::ParameterType;
using Clip = std::shared_ptr<AnimationClip>;
using Controller = std::shared_ptr<const AnimatorController>;

// Paths start at the object with the Animator: the art body must be its child "Body", with the
// arms directly under that. The clips find the parts by these names alone, so a part renamed in
// the model also needs its path changed here.
constexpr const char* kArmL = "Body/ArmL";
constexpr const char* kArmR = "Body/ArmR";
// Walking paces the blend trees reach their walk at (metres per second).
constexpr float kMonkeyPace = 1.8f;
constexpr float kPeoplePace = 1.4f;

// Made on the first call and shared by all objects from MeshPart, so a change to it shows on all
// of them. The art bodies use the palette's material instead.
engine::MaterialPtr CharacterMaterial() {
    static const auto material = std::make_shared<engine::Material>(engine::Material{"characters"});
    return material;
}

// Length is in seconds. The looping character clips below end on the values they start with, so
// that no jump shows where they wrap; keep first and last keys equal when changing one.
Clip MakeClip(const char* name, bool loop, float length) {
    return std::make_shared<AnimationClip>(name, loop, length);
}

// Only the root gets an Animator, and the character clips have no curve for the root itself. The
// position set here is therefore not overwritten by the animation.
GameObject& Root(engine::World& world, std::string name, GameObject& parent, glm::vec3 position,
                 Controller controller) {
    GameObject& root = world.CreateObject(std::move(name), &parent.transform());
    root.transform().localPosition = position;
    root.AddComponent<engine::Animator>(std::move(controller));
    return root;
}

// ---- monkeys -------------------------------------------------------------------------------

std::pair<Clip, Clip> MonkeyMoves() {
    Clip idle = MakeClip("Idle", true, 2.0f);
    idle->curve("Body", "localPosition.y", {{0, 0}, {1.0f, 0.03f}, {2.0f, 0}});
    idle->curve("Body/Tail", "localEulerAngles.z", {{0, -10}, {1.0f, 10}, {2.0f, -10}});
    // One cycle is two steps: the body bobs twice, at 0.125 and 0.375 s, while the arms swing once
    // in opposition. At 0 the left arm is at 45 and the right at -45 degrees; at 0.25 s they have
    // changed places.
    Clip run = MakeClip("Run", true, 0.5f);
    run->curve("Body", "localPosition.y",
               {{0, 0}, {0.125f, 0.08f}, {0.25f, 0}, {0.375f, 0.08f}, {0.5f, 0}});
    run->curve(kArmL, "localEulerAngles.x", {{0, 45}, {0.25f, -45}, {0.5f, 45}});
    run->curve(kArmR, "localEulerAngles.x", {{0, -45}, {0.25f, 45}, {0.5f, -45}});
    run->curve("Body/Tail", "localEulerAngles.z", {{0, -20}, {0.25f, 20}, {0.5f, -20}});
    return {idle, run};
}

// The order matters: MonkeyController takes the first clip as the looping climb, which has no
// return of its own, and gives each later one a return to the blend tree. A new one-shot action
// belongs after the first.
std::vector<Clip> MonkeyActions() {
    Clip climb = MakeClip("Climb", true, 0.6f);
    climb->curve(kArmL, "localEulerAngles.x", {{0, -160}, {0.3f, -70}, {0.6f, -160}});
    climb->curve(kArmR, "localEulerAngles.x", {{0, -70}, {0.3f, -160}, {0.6f, -70}});
    climb->curve("Body", "localPosition.y",
                 {{0, 0}, {0.15f, 0.05f}, {0.3f, 0}, {0.45f, 0.05f}, {0.6f, 0}});
    // Both arms stay raised at -170 degrees until 1.0 s while the body rocks 12 degrees to either
    // side. All parts are back at 0 by 1.2 s, so the fade to the blend tree starts from a neutral
    // pose.
    Clip shake = MakeClip("Shake", false, 1.2f);
    shake->curve(kArmL, "localEulerAngles.x", {{0, -170}, {1.0f, -170}, {1.2f, 0}});
    shake->curve(kArmR, "localEulerAngles.x", {{0, -170}, {1.0f, -170}, {1.2f, 0}});
    shake->curve("Body", "localEulerAngles.z",
                 {{0, 0},
                  {0.15f, 12},
                  {0.3f, -12},
                  {0.45f, 12},
                  {0.6f, -12},
                  {0.75f, 12},
                  {0.9f, -12},
                  {1.2f, 0}});
    Clip eat = MakeClip("Eat", false, 1.6f);
    eat->curve(kArmR, "localEulerAngles.x",
               {{0, 0}, {0.3f, -125}, {0.6f, -100}, {0.9f, -125}, {1.2f, -100}, {1.6f, 0}});
    eat->curve("Body", "localPosition.y", {{0, 0}, {0.3f, -0.05f}, {1.3f, -0.05f}, {1.6f, 0}});
    // The hop of 0.45 is made by "Body" alone. The root stays where it is, so code that reads the
    // character's position sees no jump.
    Clip jump = MakeClip("Jump", false, 0.6f);
    jump->curve("Body", "localPosition.y", {{0, 0}, {0.3f, 0.45f}, {0.6f, 0}});
    jump->curve(kArmL, "localEulerAngles.x", {{0, 0}, {0.3f, -150}, {0.6f, 0}});
    jump->curve(kArmR, "localEulerAngles.x", {{0, 0}, {0.3f, -150}, {0.6f, 0}});
    return {climb, shake, eat, jump};
}

// ---- people --------------------------------------------------------------------------------

std::pair<Clip, Clip> PersonMoves(const char* idleName, const char* walkName, float armsForward) {
    // The arms are keyed at one unchanging angle because the carrying variant must hold them up
    // while standing; without these curves the clip would say nothing about the arms.
    Clip idle = MakeClip(idleName, true, 2.4f);
    idle->curve("Body", "localPosition.y", {{0, 0}, {1.2f, 0.02f}, {2.4f, 0}});
    idle->curve(kArmL, "localEulerAngles.x", {{0, armsForward}, {2.4f, armsForward}});
    idle->curve(kArmR, "localEulerAngles.x", {{0, armsForward}, {2.4f, armsForward}});
    Clip walk = MakeClip(walkName, true, 0.8f);
    walk->curve("Body", "localPosition.y",
                {{0, 0}, {0.2f, 0.05f}, {0.4f, 0}, {0.6f, 0.05f}, {0.8f, 0}});
    // Free arms swing widely, loaded ones barely. With armsForward 0 they go between 30 and -30
    // degrees; with -80 they stay between -74 and -86, so the hands keep close to the wood. The
    // exact comparison works because callers pass the literal 0.0f.
    const float swing = armsForward == 0.0f ? 30.0f : 6.0f;
    walk->curve(
        kArmL, "localEulerAngles.x",
        {{0, armsForward + swing}, {0.4f, armsForward - swing}, {0.8f, armsForward + swing}});
    walk->curve(
        kArmR, "localEulerAngles.x",
        {{0, armsForward - swing}, {0.4f, armsForward + swing}, {0.8f, armsForward - swing}});
    return {idle, walk};
}

Clip Wave() {
    Clip wave = MakeClip("Wave", false, 1.5f);
    wave->curve(kArmR, "localEulerAngles.x", {{0, 0}, {0.25f, -165}, {1.25f, -165}, {1.5f, 0}});
    wave->curve(kArmR, "localEulerAngles.z",
                {{0, 0}, {0.25f, 20}, {0.5f, -20}, {0.75f, 20}, {1.0f, -20}, {1.25f, 0}});
    return wave;
}

// Arms and body rise and sink on the same key times, 0.5 and 1.3 s, so the lift of 0.08 reads as
// standing on the toes. Changing one curve's times means changing all three.
Clip Stretch() {
    Clip stretch = MakeClip("Stretch", false, 1.8f);
    stretch->curve(kArmL, "localEulerAngles.x", {{0, 0}, {0.5f, -175}, {1.3f, -175}, {1.8f, 0}});
    stretch->curve(kArmR, "localEulerAngles.x", {{0, 0}, {0.5f, -175}, {1.3f, -175}, {1.8f, 0}});
    stretch->curve("Body", "localPosition.y", {{0, 0}, {0.5f, 0.08f}, {1.3f, 0.08f}, {1.8f, 0}});
    return stretch;
}

// A state entered from any state by its trigger, returning to `back` at its end.
// A state entered from any state by the trigger of its clip's name.
void TriggeredState(AnimatorController& c, const Clip& clip, float fade) {
    // The clip's name is also the name of the trigger and of the state, so renaming a clip changes
    // what callers have to fire. No way out is added here: the caller adds one, or the state lasts
    // until another any-state trigger takes over.
    c.parameter(clip->name, ParameterType::Trigger);
    c.state(clip->name, clip);
    c.anyStateTransition(clip->name).onTrigger(clip->name).fade(fade);
}

// The exit time is a share of the clip, not seconds: 1.0 is the end of a 0.6 s jump as well as of
// a 1.8 s stretch. The return needs no trigger, which suits clips that play once.
void Action(AnimatorController& c, const Clip& clip, const char* back) {
    TriggeredState(c, clip, 0.1f);
    c.transition(clip->name, back).exitAt(1.0f).fade(0.2f);
}

// A person's controller to start from: "Speed" drives "Blend Tree" between standing and walking,
// and "Walk" returns to it from any state.
std::shared_ptr<AnimatorController> WalkingPerson(float walkFade) {
    // The controller is returned unfinished and still changeable, so that the caller can add its
    // own states before sharing it as const. A "Speed" of 0.7 lies halfway between standing at 0
    // and the full walk at 1.4.
    auto c = std::make_shared<AnimatorController>();
    c->parameter("Speed", ParameterType::Float);
    c->parameter("Walk", ParameterType::Trigger);
    auto [idle, walk] = PersonMoves("Idle", "Walk", 0.0f);
    c->blendState("Blend Tree", "Speed", {{idle, 0.0f}, {walk, kPeoplePace}});
    c->anyStateTransition("Blend Tree").onTrigger("Walk").toSelf().fade(walkFade);
    return c;
}

// ---- the worker's steps --------------------------------------------------------------------

Clip Pick() {
    // The body straightens again but the arms end at -80 degrees, the angle at which the carrying
    // clips hold them. The blend into walking with the wood thus starts from a matching pose.
    Clip pick = MakeClip("Pick", false, 1.4f);
    pick->curve("Body", "localEulerAngles.x", {{0, 0}, {0.5f, 45}, {0.9f, 45}, {1.4f, 0}});
    pick->curve(kArmL, "localEulerAngles.x", {{0, 0}, {0.5f, -60}, {1.4f, -80}});
    pick->curve(kArmR, "localEulerAngles.x", {{0, 0}, {0.5f, -60}, {1.4f, -80}});
    // Wood in hand: off to the fire place.
    pick->event(1.35f, "MoveToPointB");
    return pick;
}

// Starts with the arms at -80 degrees, where the carrying pose leaves them, and ends with them at
// 0 for walking on empty-handed. The event sits on the 0.7 s key, where the arms have swung down
// to -30; if that key moves, the event should move with it.
Clip Throw() {
    Clip toss = MakeClip("Throw", false, 1.0f);
    toss->curve(kArmL, "localEulerAngles.x", {{0, -80}, {0.4f, -170}, {0.7f, -30}, {1.0f, 0}});
    toss->curve(kArmR, "localEulerAngles.x", {{0, -80}, {0.4f, -170}, {0.7f, -30}, {1.0f, 0}});
    toss->curve("Body", "localEulerAngles.x", {{0, 0}, {0.4f, -10}, {0.7f, 20}, {1.0f, 0}});
    // The wood has left the hands.
    toss->event(0.7f, "StartFire");
    return toss;
}

// The worker crouches from 0.3 to 1.3 s, and within that time the arms trade -70 and -50 degrees
// every 0.2 s, always opposite each other. The event at 1.0 s falls inside the rubbing.
Clip SetFire() {
    Clip light = MakeClip("SetFire", false, 1.6f);
    light->curve("Body", "localPosition.y", {{0, 0}, {0.3f, -0.35f}, {1.3f, -0.35f}, {1.6f, 0}});
    light->curve(
        kArmL, "localEulerAngles.x",
        {{0, 0}, {0.3f, -70}, {0.5f, -50}, {0.7f, -70}, {0.9f, -50}, {1.3f, -70}, {1.6f, 0}});
    light->curve(
        kArmR, "localEulerAngles.x",
        {{0, 0}, {0.3f, -50}, {0.5f, -70}, {0.7f, -50}, {0.9f, -70}, {1.3f, -50}, {1.6f, 0}});
    // The flame catches while the worker rubs the sticks.
    light->event(1.0f, "SetFireObjectON");
    return light;
}

// ---- the farmer's tasks --------------------------------------------------------------------

// A tool under the right arm that shows (grows from nothing) only during its task.
void ShowTool(const Clip& clip, const char* tool) {
    // The path must match where FarmerTools hangs the tool, for example "Body/ArmR/Sack". The keys
    // hold full size from start to end, so the growing comes from the fade into the state, out of
    // the zero scale the tool is created with.
    const std::string path = std::string(kArmR) + "/" + tool;
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        clip->curve(path, axis, {{0, 1}, {clip->length(), 1}});
}

// These clips loop because a task lasts as long as the route needs, not one clip length. Their
// names are the triggers that start them, and each shows its own tool and no other.
std::vector<Clip> FarmerTasks() {
    Clip sow = MakeClip("Sowing", true, 1.0f);
    sow->curve(kArmR, "localEulerAngles.x", {{0, -20}, {0.4f, -100}, {0.6f, -100}, {1.0f, -20}});
    sow->curve(kArmR, "localEulerAngles.z", {{0, 0}, {0.5f, 35}, {1.0f, 0}});
    ShowTool(sow, "Sack");
    Clip water = MakeClip("Watering", true, 2.0f);
    water->curve(kArmR, "localEulerAngles.x", {{0, -60}, {2.0f, -60}});
    water->curve(std::string(kArmR) + "/Can", "localEulerAngles.x",
                 {{0, 0}, {0.5f, 35}, {1.5f, 35}, {2.0f, 0}});
    ShowTool(water, "Can");
    Clip mow = MakeClip("Mowing", true, 1.2f);
    mow->curve("Body", "localEulerAngles.y", {{0, -30}, {0.6f, 30}, {1.2f, -30}});
    mow->curve(kArmL, "localEulerAngles.x", {{0, -70}, {1.2f, -70}});
    mow->curve(kArmR, "localEulerAngles.x", {{0, -70}, {1.2f, -70}});
    ShowTool(mow, "Scythe");
    return {sow, water, mow};
}

void FarmerTools(engine::World& world, GameObject& torso) {
    // The tools hang from the right arm so that they follow its swing, and because the clips'
    // paths to them lead through "ArmR".
    engine::Transform* hand = torso.transform().Find("ArmR");
    GameObject& arm = hand ? hand->gameObject() : torso;
    MeshBuilder sack;
    sack.Color(CharacterLook::kStraw).Place({0, 0, 0}, {}, {1, 0.8f, 1}).Sphere(0.14f, 10, 6);
    MeshBuilder can;
    can.Color(CharacterLook::kMetal).Place({0, 0, 0}).Box({0.22f, 0.2f, 0.3f});
    can.Place({0, 0.05f, 0.25f}, {-50, 0, 0}).Cylinder(0.03f, 0.25f, 8);
    MeshBuilder scythe;
    scythe.Color(CharacterLook::kWood).Place({0, -0.6f, 0}).Cylinder(0.03f, 1.1f, 8);
    scythe.Color(CharacterLook::kMetal).Place({0.25f, -0.6f, 0.05f}).Box({0.5f, 0.04f, 0.12f});
    // The names are the last part of the paths that ShowTool and the watering clip animate, so
    // they must be spelled the same in both places. The offset of -0.62 puts each tool down along
    // the hanging arm, near the hand.
    for (auto [name, shape] : {std::pair<const char*, const MeshBuilder*>{"Sack", &sack},
                               {"Can", &can},
                               {"Scythe", &scythe}}) {
        GameObject& tool = MeshPart(world, name, arm, *shape, {0, -0.62f, 0.1f});
        tool.transform().localScale = glm::vec3(0.0f);  // shown by its task's clip
    }
}

}  // namespace

GameObject& MeshPart(engine::World& world, std::string name, GameObject& parent,
                     const MeshBuilder& shape, glm::vec3 position) {
    // The name is copied here and moved only afterwards, into the mesh, so object and mesh carry
    // the same name. Swapping these steps would leave the object with a moved-from string.
    GameObject& object = world.CreateObject(name, &parent.transform());
    object.transform().localPosition = position;
    auto& renderer = object.AddComponent<engine::MeshRenderer>(shape.Build(std::move(name)),
                                                               CharacterMaterial());
    renderer.castShadows = true;
    return object;
}

namespace {

// The world's characters share the look of the animals on the board: the art's rigs, scaled from
// the board's sizes to the world's (people stand about 1.8 m tall there).
constexpr float kMonkeyScale = 1.25f;
// With people about 1.8 m tall in the world, the art's person is about 1.8 / 1.6 = 1.125 units
// tall.
constexpr float kPersonScale = 1.6f;

// The scale sits on the body, not the root. Whatever is attached under the body is scaled with it,
// while the clips' "Body" heights are measured in the root's units and are not.
GameObject& ArtBody(engine::World& world, GameObject& root, const art::ModelRig& model,
                    float scale) {
    GameObject& body = model.Instantiate(world, root, art::Palette::Material());
    body.transform().localScale = glm::vec3(scale);
    return body;
}

}  // namespace

GameObject& MonkeyRig(engine::World& world, GameObject& parent, std::string name,
                      glm::vec3 position) {
    GameObject& root = Root(world, std::move(name), parent, position, MonkeyController());
    ArtBody(world, root, art::MonkeyModel(), kMonkeyScale);
    return root;
}

GameObject& NeanderthalRig(engine::World& world, GameObject& parent, std::string name,
                           glm::vec3 position, glm::vec4 /*hide*/) {
    GameObject& root = Root(world, std::move(name), parent, position, NeanderthalController());
    ArtBody(world, root, art::NeanderthalModel(), kPersonScale);
    return root;
}

GameObject& WorkerRig(engine::World& world, GameObject& parent, std::string name,
                      glm::vec3 position) {
    GameObject& root = Root(world, std::move(name), parent, position, WorkerController());
    GameObject& torso = ArtBody(world, root, art::WorkerModel(), kPersonScale);
    MeshBuilder logs;
    logs.Color(CharacterLook::kWood);
    // Three logs, each turned by 90 degrees to lie across the body, are stacked 0.05 apart. The
    // middle one is set 0.04 forward (i % 2 is 1 only for i = 1), so that the stack looks like a
    // loose bundle.
    for (int i = 0; i < 3; ++i)
        logs.Place({-0.22f, 0.05f * static_cast<float>(i), 0.04f * static_cast<float>(i % 2)},
                   {0, 0, -90})
            .Cylinder(0.045f, 0.44f, 8);
    // The wood hangs from the torso, so it bobs with the body but not with the arms. Its height of
    // 0.62 is in body units: at scale 1.6 that is about 0.99 above the body's origin.
    GameObject& wood = MeshPart(world, "Wood", torso, logs, {0, 0.62f, 0.24f});
    wood.GetComponent<engine::MeshRenderer>()->enabled(false);  // drawn while carried
    return root;
}

GameObject& FarmerRig(engine::World& world, GameObject& parent, std::string name,
                      glm::vec3 position) {
    GameObject& root = Root(world, std::move(name), parent, position, FarmerController());
    // The body has to exist before the tools, since FarmerTools looks for the arm inside it;
    // nesting the calls fixes that order.
    FarmerTools(world, ArtBody(world, root, art::FarmerModel(), kPersonScale));
    return root;
}

// All monkeys share this one controller, so it is returned as const; a change for a single monkey
// would need a controller of its own.
Controller MonkeyController() {
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameter("Speed", ParameterType::Float);
        c->parameter("Walk", ParameterType::Trigger);
        auto [idle, run] = MonkeyMoves();
        c->blendState("Blend Tree", "Speed", {{idle, 0.0f}, {run, kMonkeyPace}});
        // "Walk" is taken from anywhere, the walk itself included, so it never lingers.
        c->anyStateTransition("Blend Tree").onTrigger("Walk").toSelf().fade(0.15f);
        std::vector<Clip> actions = MonkeyActions();
        c->parameter("Climb", ParameterType::Trigger);
        // The climb loops and gets no exit by time: it goes on until "Walk" or another action's
        // trigger ends it.
        c->state("Climb", actions[0]);
        c->anyStateTransition("Climb").onTrigger("Climb").fade(0.1f);
        for (std::size_t i = 1; i < actions.size(); ++i) Action(*c, actions[i], "Blend Tree");
        return Controller(c);
    }();
    return controller;
}

// Both extra actions return to the blend tree by themselves, so callers fire "Wave" or "Stretch"
// and need no "Walk" afterwards.
Controller NeanderthalController() {
    static const Controller controller = [] {
        auto c = WalkingPerson(0.15f);
        Action(*c, Wave(), "Blend Tree");
        Action(*c, Stretch(), "Blend Tree");
        return Controller(c);
    }();
    return controller;
}

Controller WorkerController() {
    // "Walk" is not an any-state trigger here as it is for the others, because its target depends
    // on where the worker is: after "Pick" it leads to the carrying tree, after "Throw" or
    // "SetFire" to the one without wood. A new state therefore needs its own "Walk" transition.
    static const Controller controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameter("Speed", ParameterType::Float);
        c->parameter("Walk", ParameterType::Trigger);
        auto [idle, walk] = PersonMoves("Idle", "Walk", 0.0f);
        c->blendState("Blend Tree Without_Wood", "Speed", {{idle, 0.0f}, {walk, kPeoplePace}});
        // The carrying clips have names of their own and hold the arms at -80 degrees. They use
        // the same pace as the free walk, so "Speed" means the same with and without wood.
        auto [carryIdle, carryWalk] = PersonMoves("CarryIdle", "CarryWalk", -80.0f);
        c->blendState("Blend Tree", "Speed", {{carryIdle, 0.0f}, {carryWalk, kPeoplePace}});
        c->defaultState("Blend Tree Without_Wood");
        for (const Clip& step : {Pick(), Throw(), SetFire()}) TriggeredState(*c, step, 0.1f);
        // Walking on with the wood after the pick; without it from anywhere else.
        c->transition("Pick", "Blend Tree").onTrigger("Walk").fade(0.2f);
        // A "Walk" fired while already walking is used up by this step to itself. Left waiting, it
        // would cut the next "Pick" or "Throw" short as soon as that began.
        c->transition("Blend Tree", "Blend Tree").onTrigger("Walk");
        c->transition("Throw", "Blend Tree Without_Wood").onTrigger("Walk").fade(0.2f);
        // Lighting the fire ends by itself after the whole clip, or earlier if "Walk" comes first.
        // "Pick" and "Throw" have no such exit and wait for a trigger.
        c->transition("SetFire", "Blend Tree Without_Wood").exitAt(1.0f).fade(0.2f);
        c->transition("SetFire", "Blend Tree Without_Wood").onTrigger("Walk").fade(0.2f);
        c->transition("Blend Tree Without_Wood", "Blend Tree Without_Wood").onTrigger("Walk");
        Action(*c, Stretch(), "Blend Tree Without_Wood");
        c->transition("Stretch", "Blend Tree Without_Wood").onTrigger("Walk").fade(0.2f);
        return Controller(c);
    }();
    return controller;
}

// The tasks get no return to the blend tree, since they loop, while the wave plays once and goes
// back on its own.
Controller FarmerController() {
    static const Controller controller = [] {
        auto c = WalkingPerson(0.2f);
        // Each task plays while the route is walked, until the cycle's "Walk".
        for (const Clip& task : FarmerTasks()) TriggeredState(*c, task, 0.2f);
        Action(*c, Wave(), "Blend Tree");
        return Controller(c);
    }();
    return controller;
}

Controller TreeController() {
    static const Controller controller = [] {
        // The idle clip keys the crown upright, which gives the fade out of "Shake" a pose to
        // settle into. The shake's swings shrink from 6 to 2 degrees and end at 0 on both axes.
        Clip still = MakeClip("Idle", true, 1.0f);
        still->curve("Crown", "localEulerAngles.z", {{0, 0}, {1.0f, 0}});
        Clip shake = MakeClip("Shake", false, 1.0f);
        shake->curve("Crown", "localEulerAngles.z",
                     {{0, 0},
                      {0.1f, 6},
                      {0.25f, -6},
                      {0.4f, 5},
                      {0.55f, -4},
                      {0.7f, 3},
                      {0.85f, -2},
                      {1.0f, 0}});
        shake->curve("Crown", "localEulerAngles.x",
                     {{0, 0}, {0.2f, -3}, {0.45f, 3}, {0.7f, -2}, {1.0f, 0}});
        auto c = std::make_shared<AnimatorController>();
        c->state("Idle", still);
        Action(*c, shake, "Idle");
        return Controller(c);
    }();
    return controller;
}

const std::vector<std::shared_ptr<const AnimationClip>>& SunflowerClips() {
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = [] {
        // The sizes chain the clips together: "Seeding" grows to 0.45, where "SmallIdle" and
        // "Watering" begin, and "Watering" ends at 1.0, where "BigIdle" stays. Change them here
        // and the clips still meet.
        constexpr float kSmall = 0.45f, kBig = 1.0f;
        // Every plant of the patch ("Flower1".."Flower4") from one size to another. The idle clips
        // hold their size and end, so a settled patch costs nothing a frame.
        auto grow = [](const char* name, float length, float from, float to) {
            // Twelve curves a clip, three axes for each of four plants. Keying all axes alike
            // keeps the plants' proportions while they grow.
            Clip clip = MakeClip(name, false, length);
            for (int i = 1; i <= 4; ++i)
                for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
                    clip->curve("Flower" + std::to_string(i), axis, {{0, from}, {length, to}});
            return clip;
        };
        return std::vector<std::shared_ptr<const AnimationClip>>{
            grow("Empty", 0.3f, 0.0f, 0.0f), grow("Seeding", 1.5f, 0.05f, kSmall),
            grow("Watering", 2.0f, kSmall, kBig), grow("SmallIdle", 0.2f, kSmall, kSmall),
            grow("BigIdle", 0.2f, kBig, kBig)};
    }();
    return clips;
}

std::shared_ptr<const AnimationClip> FlickerClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        Clip flicker = MakeClip("Flicker", true, 0.8f);
        flicker->curve("Flames", "localScale.y",
                       {{0, 1}, {0.2f, 1.25f}, {0.4f, 0.9f}, {0.6f, 1.15f}, {0.8f, 1}});
        // An even quarter turn each 0.8 s, 112.5 degrees a second. The loop jumps from 90 back to
        // 0, which goes unseen as long as the flames look the same after a quarter turn.
        flicker->curve("Flames", "localEulerAngles.y", {{0, 0}, {0.8f, 90}},
                       engine::Interpolation::Linear);
        return flicker;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> SmokePuffClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        Clip puff = MakeClip("Puff", false, 1.2f);
        // The empty path means the animated object itself, so its local height is overwritten,
        // from 0.5 to 2.2. Place the puff through its parent; its local x and z are left alone.
        puff->curve("", "localPosition.y", {{0, 0.5f}, {1.2f, 2.2f}});
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
            puff->curve("", axis, {{0, 0.3f}, {1.2f, 1.3f}});
        // Fires on the last key, once the puff has its full height and size. The receiver must be
        // on the animated object's side and answer to exactly this name.
        puff->event(1.2f, "disableObject");
        return puff;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PetalBurstClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        Clip burst = MakeClip("Burst", false, 1.0f);
        for (int i = 0; i < 6; ++i) {
            // The petals leave in a ring, 60 degrees apart. For i = 1 the target is x = 0.9 * sin
            // 60 = 0.78 and z = 0.9 * cos 60 = 0.45, and the petal is called "Petal2", as names
            // count from 1.
            const float angle = glm::radians(60.0f * static_cast<float>(i));
            const std::string path = "Petal" + std::to_string(i + 1);
            burst->curve(path, "localPosition.x", {{0, 0}, {1.0f, 0.9f * std::sin(angle)}});
            burst->curve(path, "localPosition.z", {{0, 0}, {1.0f, 0.9f * std::cos(angle)}});
            // Each petal rises to 1.1 at 0.4 s and falls to 0.1 while it drifts outward, which
            // makes an arc. It keeps full size until 0.7 s and shrinks to nothing by the end, so
            // none is left lying about.
            burst->curve(path, "localPosition.y", {{0, 0.3f}, {0.4f, 1.1f}, {1.0f, 0.1f}});
            burst->curve(path, "localEulerAngles.x", {{0, 0}, {1.0f, 360}},
                         engine::Interpolation::Linear);
            for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
                burst->curve(path, axis, {{0, 1}, {0.7f, 1}, {1.0f, 0}});
        }
        return burst;
    }();
    return clip;
}

}  // namespace content
