/*
 * Turns a CreaturePlan into a rig of separate meshes that hang from one another at pivots. The
 * constructor first works out the body's key points, such as hip, shoulder and neck, and then
 * draws the torso, head and limbs from them into one mesh builder per part. Callers may add more
 * shapes to the same builders and switch on the tail or tool, until Build turns the builders into
 * named parts. The body is drawn in model space, while the head and limbs are drawn round their
 * own pivots so that they can turn there.
 */
#include "content/art/CreatureBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtShapes.h"
#include "content/art/Palette.h"

namespace content::art {

namespace {

// A straight blend, a at t = 0 and b at t = 1. It doesn't limit t; the constructor clamps it
// before calling.
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Detail is set on the builders before any shape is drawn, so the base shapes made at the end of
// this constructor already follow it. The plan is copied, so later changes to the caller's plan
// have no effect.
CreatureBuilder::CreatureBuilder(const CreaturePlan& plan, float detail) : plan_(plan) {
    for (engine::MeshBuilder* m : {&body_, &head_, &armL_, &armR_, &legL_, &legR_, &tail_, &tool_})
        m->Detail(detail);
    const float t = glm::radians(plan.tilt);
    const float L = plan.torsoLength;
    // Two unit vectors at right angles in the y-z plane. At tilt 0 the axis is +z and the back is
    // +y; at 90 the axis is +y and the back is -z.
    axis_ = {0.0f, std::sin(t), std::cos(t)};
    back_ = {0.0f, std::cos(t), -std::sin(t)};
    // The hips move back by half the torso's level reach, which puts the torso's centre over z =
    // 0. With length 0.32 and tilt 10, hip and shoulder land at z = -0.158 and +0.158.
    hip_ = {0.0f, plan.hipHeight, -0.5f * L * std::cos(t)};
    shoulder_ = hip_ + axis_ * L;
    // On four limbs the head sits before the chest; upright it sits on the shoulders.
    const float r = plan.headRadius;
    const glm::vec3 onFour{0.0f, 0.62f * r, 0.62f * r};
    const glm::vec3 onTwo{0.0f, 0.95f * r + 0.3f * plan.torsoDepth, 0.02f};
    // The tilt chooses between the two head positions: 45 degrees gives half of each, and tilts
    // outside 0 to 90 stay at the nearer end.
    const glm::vec3 centre =
        shoulder_ + Mix(onFour, onTwo, std::clamp(plan.tilt / 90.0f, 0.0f, 1.0f));
    // The head's centre lies 0.6 radii above its pivot, so the head nods from the neck. This must
    // be set before the first use of H, which adds it to the points it returns.
    headOffset_ = {0.0f, 0.6f * r, 0.0f};
    const float m = plan.muzzleLength;
    // In head radii, the snout's front reaches 0.6 + 0.44 = 1.04 at muzzleLength 0 and 0.98 + 0.86
    // = 1.84 at 1.
    muzzleCentre_ = H(0.0f, -0.3f - 0.06f * m, 0.6f + 0.38f * m);
    muzzleRadii_ = glm::vec3(0.5f - 0.06f * m, 0.38f + 0.02f * m, 0.44f + 0.42f * m) * r;
    neck_ = centre - headOffset_;
    // Without a length in the plan, the arm is the shoulder's height less the hand's radius, so
    // the hand's ball comes down to about the ground.
    armLength_ = plan.armLength > 0.0f ? plan.armLength : shoulder_.y - plan.handRadius;
    // The drawing calls come last because they read the points and lengths worked out above.
    torso();
    headBase();
    limbs();
}

// Goes past the hip, away from the shoulder, and out toward the back: behind and above the hip on
// a level torso, below and behind it on an upright one.
glm::vec3 CreatureBuilder::rump() const {
    return hip_ - axis_ * (0.35f * plan_.torsoDepth) + back_ * (0.3f * plan_.torsoDepth);
}

void CreatureBuilder::torso() {
    const CreaturePlan& s = plan_;
    // The ellipsoid is long in y, so an upright torso needs no turn and a level one needs 90
    // degrees about x to lie along z.
    const glm::vec3 turn{90.0f - s.tilt, 0.0f, 0.0f};
    const float half = 0.5f * s.torsoLength + 0.55f * s.torsoDepth;
    body_.Color(s.fur);
    Ellipsoid(body_, torsoCentre(), {s.torsoWidth, half, s.torsoDepth}, turn, 16, 11);
    body_.Color(s.belly);
    // The belly is a smaller ellipsoid pushed to the front. It reaches 0.36 + 0.7 = 1.06 torso
    // depths there, just through the fur, and stays hidden inside it at the back.
    Ellipsoid(body_, torsoCentre() - back_ * (0.36f * s.torsoDepth),
              {0.8f * s.torsoWidth, 0.9f * half, 0.7f * s.torsoDepth}, turn, 14, 9);
}

void CreatureBuilder::headBase() {
    const CreaturePlan& s = plan_;
    // People get skin over the whole skull. Otherwise headFur wins, unless its alpha is 0, which
    // means the body's fur colour.
    const glm::vec4 skull = s.humanFace ? s.face : (s.headFur.a > 0.0f ? s.headFur : s.fur);
    head_.Color(skull);
    Ellipsoid(head_, H(0, 0, 0), glm::vec3(1.04f, 0.96f, 0.96f) * R(), {}, 18, 12);
    // Round ears, their pale inside turned a little forward.
    const float e = s.earSize;
    for (float side : {-1.0f, 1.0f}) {
        // The colour stays in force until it is changed, so it is set again for the second ear
        // after the first one's inside.
        head_.Color(skull);
        Ellipsoid(head_, H(side * 0.98f, 0.1f, -0.05f), glm::vec3(0.42f * e, e, 0.85f * e) * R(),
                  {}, 10, 6);
        head_.Color(s.innerEar);
        Decal(head_, H(side * (0.98f + 0.3f * e), 0.1f, 0.02f), {side, 0.0f, 0.35f},
              glm::vec3(0.6f * e, 0.7f * e, 0.12f * e) * R(), 90.0f);
    }
    if (s.humanFace)
        humanFace();
    else
        monkeyFace();
    eyes();
}

void CreatureBuilder::monkeyFace() {
    const CreaturePlan& s = plan_;
    // An alpha of 0 means no separate mask, and the patches round the eyes take the face colour.
    head_.Color(s.mask.a > 0.0f ? s.mask : s.face);
    for (float side : {-1.0f, 1.0f})
        head_.Place(H(side * 0.3f, 0.12f + 0.08f * s.muzzleLength, 0.6f))
            .Sphere(0.45f * R(), 14, 9);
    if (s.doglikeSnout)
        doglikeSnout();
    else
        roundSnout();
    if (s.blush) {
        head_.Color(Palette::kBlush);
        for (float side : {-1.0f, 1.0f})
            Decal(head_, H(side * 0.55f, -0.12f, 0.78f), {side * 0.6f, -0.1f, 0.8f},
                  glm::vec3(0.15f, 0.09f, 0.04f) * R());
    }
}

void CreatureBuilder::roundSnout() {
    const float m = plan_.muzzleLength;
    const glm::vec3 c = muzzleCentre_, radii = muzzleRadii_;
    head_.Color(plan_.face);
    Ellipsoid(head_, c, radii, {}, 14, 9);
    // The nose sits lower and grows as the snout gets longer.
    const float front = c.z + radii.z;
    head_.Color(Palette::kNose);
    // The nose is set back from the snout's front by slightly less than its own half-depth, so it
    // stands out by 0.01 head radii at muzzle lengths 0 and 1 alike.
    Ellipsoid(head_, {c.x, c.y + (0.45f - 0.25f * m) * radii.y, front - (0.06f + 0.04f * m) * R()},
              glm::vec3(0.14f + 0.1f * m, 0.08f + 0.06f * m, 0.07f + 0.04f * m) * R(), {}, 10, 6);
    if (plan_.smile) smile(c, radii, -0.3f, 0.2f * R());
}

void CreatureBuilder::doglikeSnout() {
    // A long blunt snout with the nose at its very end and a jaw under it.
    const float m = plan_.muzzleLength;
    // Only the tip moves with muzzleLength: it lies at z = 0.6 head radii for 0 and at 1.4 for 1.
    // This snout doesn't use the muzzle ellipsoid, and its straight mouth is drawn whatever the
    // plan's smile says.
    const glm::vec3 base = H(0.0f, -0.18f, 0.55f), tip = H(0.0f, -0.3f, 0.6f + 0.8f * m);
    head_.Color(plan_.face);
    Capsule(head_, base, tip, 0.32f * R(), 14);
    Capsule(head_, base + glm::vec3(0, -0.16f, 0) * R(), tip + glm::vec3(0, -0.2f, -0.12f) * R(),
            0.24f * R(), 12);
    head_.Color(Palette::kNose);
    Ellipsoid(head_, tip + glm::vec3(0, 0.06f, 0.26f) * R(), glm::vec3(0.24f, 0.17f, 0.12f) * R(),
              {}, 12, 8);
    head_.Color(plan_.mouth);
    Capsule(head_, tip + glm::vec3(-0.18f, -0.2f, 0.06f) * R(),
            tip + glm::vec3(0.18f, -0.2f, 0.06f) * R(), 0.035f * R(), 6);
}

void CreatureBuilder::humanFace() {
    const CreaturePlan& s = plan_;
    head_.Color(s.face);
    head_.Place(H(0.0f, -0.1f, 0.97f)).Sphere(0.14f * R(), 10, 7);
    // These are the skull's radii from headBase. Change both together, or the beads will sink into
    // the skin or float off it.
    if (s.smile) smile(H(0, 0, 0), glm::vec3(1.04f, 0.96f, 0.96f) * R(), -0.36f, 0.24f * R());
    if (s.blush) {
        head_.Color(Palette::kBlush);
        for (float side : {-1.0f, 1.0f})
            Decal(head_, H(side * 0.5f, -0.18f, 0.84f), {side * 0.55f, -0.15f, 0.82f},
                  glm::vec3(0.15f, 0.09f, 0.04f) * R());
    }
}

// `v` is the height of the mouth's ends as a share of radii.y, below the centre when negative, and
// `width` is half the mouth's width.
void CreatureBuilder::smile(glm::vec3 centre, glm::vec3 radii, float v, float width) {
    // A row of small beads on the face's surface, lower in the middle.
    head_.Color(plan_.mouth);
    constexpr int kBeads = 7;
    for (int i = 0; i < kBeads; ++i) {
        // Runs from -1 to 1 across the beads: i = 0 gives -1, 3 gives 0 and 6 gives 1. The cast
        // keeps the division from being done in whole numbers.
        const float u = static_cast<float>(i) / (kBeads - 1) * 2.0f - 1.0f;
        const float x = u * width;
        const float y = v * radii.y - 0.09f * R() * (1.0f - u * u);
        // The ellipsoid's equation solved for z puts the bead on the front surface. A point
        // outside the outline would give a negative value, so it is held at 0 before the root.
        const float inside = 1.0f - (x / radii.x) * (x / radii.x) - (y / radii.y) * (y / radii.y);
        const float z = radii.z * std::sqrt(std::max(inside, 0.0f));
        head_.Place(centre + glm::vec3(x, y, z)).Sphere(0.045f * R(), 5, 3);
    }
}

void CreatureBuilder::eyes() {
    const CreaturePlan& s = plan_;
    const float k = s.eyeSize;
    const float lift = s.humanFace ? 0.06f : 0.14f + 0.1f * s.muzzleLength;
    const float depth = s.humanFace ? 0.84f : 0.9f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 eye = H(side * 0.33f, lift, depth);
        head_.Color(Palette::kEyeWhite).Place(eye).Sphere(0.26f * k * R(), 12, 8);
        // Glancing a little to the model's left, where a picture's camera stands.
        const glm::vec3 pupil = eye + glm::vec3(0.06f, -0.01f, 0.09f) * k * R();
        head_.Color(Palette::kPupil).Place(pupil).Sphere(0.2f * k * R(), 10, 7);
        head_.Color(Palette::kSparkle)
            .Place(pupil + glm::vec3(0.06f, 0.07f, 0.13f) * k * R())
            .Sphere(0.055f * k * R(), 6, 4);
    }
}

void CreatureBuilder::limbs() {
    for (engine::MeshBuilder* m : {&armL_, &armR_}) arm(*m);
    for (engine::MeshBuilder* m : {&legL_, &legR_}) leg(*m);
}

void CreatureBuilder::arm(engine::MeshBuilder& m) {
    const CreaturePlan& s = plan_;
    const float len = armLength_;
    // A soft bend at the elbow: back on four limbs, forward when upright.
    const float bend = s.upright ? 0.04f : -0.06f;
    const glm::vec3 elbow{0.0f, -0.5f * len, bend * len};
    // The wrist stops 0.6 hand radii above the hand's centre, so the end of the arm is buried in
    // the ball and leaves no gap.
    const glm::vec3 wrist{0.0f, -len + 0.6f * s.handRadius, 0.0f};
    m.Color(s.arms);
    Capsule(m, {0, 0, 0}, elbow, s.armRadius);
    Capsule(m, elbow, wrist, 0.92f * s.armRadius);
    m.Color(s.hands).Place(hand()).Sphere(s.handRadius, 10, 6);
}

void CreatureBuilder::leg(engine::MeshBuilder& m) {
    const CreaturePlan& s = plan_;
    const float len = legLength();
    m.Color(s.legs);
    if (s.upright) {
        const float foot = 0.9f * s.legRadius;
        const glm::vec3 ankle{0.0f, -len + 1.4f * foot, 0.0f};
        Capsule(m, {0, 0, 0}, ankle, s.legRadius);
        m.Color(s.feet);
        // The foot's centre is one half-height above -len, so its sole sits exactly there. As the
        // leg is as long as the hip is high, that is the ground.
        Ellipsoid(m, {0.0f, -len + foot, 0.8f * s.legRadius},
                  {1.25f * s.legRadius, foot, 2.1f * s.legRadius}, {}, 12, 8);
        return;
    }
    // Hind legs fold at the knee.
    const float foot = 1.05f * s.handRadius;
    const glm::vec3 knee{0.0f, -0.5f * len, 0.22f * len};
    const glm::vec3 ankle{0.0f, -len + foot, 0.0f};
    Capsule(m, {0, 0, 0}, knee, 1.1f * s.legRadius);
    Capsule(m, knee, ankle, 0.9f * s.legRadius);
    m.Color(s.feet);
    Ellipsoid(m, ankle + glm::vec3(0.0f, 0.0f, 0.3f * foot), {foot, foot, 1.35f * foot}, {}, 12, 8);
}

// The builders are only read here, so a shape must be added before this call to be part of the
// rig.
ModelRig CreatureBuilder::Build(const std::string& name) const {
    const CreaturePlan& s = plan_;
    ModelRig rig;
    auto add = [&](const char* part, int parent, const engine::MeshBuilder& m, glm::vec3 pivot,
                   glm::vec3 euler, glm::vec3 tip) {
        rig.parts.push_back({part, parent, m.Build(name + "/" + part), pivot, euler, tip});
    };
    // The body must be the first part, because the head, limbs and tail name their parent by index
    // 0. Its pivot is the origin, so their pivots can be given as plain model-space points.
    add("Body", -1, body_, {0, 0, 0}, {0, 0, 0}, shoulder_);
    add("Head", 0, head_, neck_, s.headEuler, headOffset_);
    // Arms hang from the sides of the chest, legs from the sides of the hips.
    const glm::vec3 arm{0.92f * s.torsoWidth, 0.0f, 0.0f};
    const glm::vec3 leg{0.58f * s.torsoWidth, 0.0f, 0.0f};
    add("ArmL", 0, armL_, shoulder_ - arm - back_ * (0.1f * s.torsoDepth), s.armLEuler, hand());
    add("ArmR", 0, armR_, shoulder_ + arm - back_ * (0.1f * s.torsoDepth), s.armREuler, hand());
    add("LegL", 0, legL_, hip_ - leg, {0, 0, 0}, {0, -legLength(), 0});
    add("LegR", 0, legR_, hip_ + leg, {0, 0, 0}, {0, -legLength(), 0});
    if (hasTail_) add("Tail", 0, tail_, rump(), {0, 0, 0}, {0, 0, 0});
    // The tool hangs from the right arm, with its pivot in the arm's space. The arm is looked up
    // by name, so it has to be added before this line.
    if (hasTool_) add("Tool", rig.Find("ArmR"), tool_, hand(), toolEuler_, {0, 0, 0});
    // The top of the head as a plain ball of headRadius. Ears, tools, added shapes and the head's
    // turn don't count.
    rig.height = neck_.y + headOffset_.y + s.headRadius;
    return rig;
}

}  // namespace content::art
