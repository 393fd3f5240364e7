#pragma once
// CreatureBuilder: the one body plan behind every animal and character, so the whole evolution
// line reads as a family: a torso tilted from level (on four limbs) to upright, a big round head
// with big eyes, round ears and a small smile, limbs that end in round hands and feet. The plan
// gives the build, pose and colours; the recipes add what makes each kind itself (a snout, a
// mane, a tail, clothes, a tool) through the part builders before Build.
// A builder is a short-lived local.
#include <string>

#include <glm/glm.hpp>

#include "content/art/ModelRig.h"
#include "content/art/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

struct CreaturePlan {
    // Build in metres, pose in degrees.
    float hipHeight = 0.25f;    // the hips above the ground
    float torsoLength = 0.32f;  // hip to shoulder
    float torsoWidth = 0.13f;   // half-width of the torso
    float torsoDepth = 0.12f;   // half-depth of the torso
    float tilt = 10.0f;         // the torso above level: 0 on four limbs, 90 upright
    float headRadius = 0.15f;
    float armLength = 0.0f;  // 0: the arms reach the ground (walking on all fours)
    float armRadius = 0.035f;
    float legRadius = 0.04f;
    float handRadius = 0.045f;
    bool upright = false;  // straight legs and feet that point forward
    glm::vec3 armLEuler{0.0f}, armREuler{0.0f}, headEuler{0.0f};
    // Colours.
    glm::vec4 fur{0.7f, 0.5f, 0.3f, 1.0f};      // the head and the torso
    glm::vec4 face{0.96f, 0.84f, 0.68f, 1.0f};  // the face mask (monkeys) or the skin (people)
    glm::vec4 belly{0.9f, 0.75f, 0.55f, 1.0f};
    glm::vec4 arms{0.7f, 0.5f, 0.3f, 1.0f};
    glm::vec4 legs{0.7f, 0.5f, 0.3f, 1.0f};
    glm::vec4 hands{0.45f, 0.3f, 0.22f, 1.0f};
    glm::vec4 feet{0.45f, 0.3f, 0.22f, 1.0f};
    glm::vec4 innerEar{0.96f, 0.74f, 0.66f, 1.0f};
    glm::vec4 mask{0.0f};     // round the eyes when it differs from the face (alpha 0: face)
    glm::vec4 headFur{0.0f};  // the skull's fur when it differs from the body's (alpha 0: fur)
    glm::vec4 mouth = Palette::kMouth;
    // The head: people have skin all over and a nose; animals a pale mask on their fur.
    bool humanFace = false;
    float muzzleLength = 0.0f;  // head radii; 0 a small round muzzle, 1 a long snout
    bool doglikeSnout = false;  // a long blunt snout with the nose at its end (baboons)
    float earSize = 0.28f;      // head radii
    float eyeSize = 1.0f;       // relative to the family's big eyes
    bool smile = true;
    bool blush = true;
};

class CreatureBuilder {
public:
    // `detail` is the share of the round shapes' segments (see MeshBuilder::Detail): 1 for a
    // picture, less for the world, where the creatures are seen small.
    explicit CreatureBuilder(const CreaturePlan& plan, float detail = 1.0f);

    // The body plan in model space (feet on y = 0, facing +z).
    const CreaturePlan& plan() const { return plan_; }
    glm::vec3 hip() const { return hip_; }
    glm::vec3 shoulder() const { return shoulder_; }
    glm::vec3 torsoCentre() const { return (hip_ + shoulder_) * 0.5f; }
    glm::vec3 axis() const { return axis_; }  // hip to shoulder
    glm::vec3 back() const { return back_; }  // out of the torso's back (up when on four)
    glm::vec3 rump() const;                   // where a tail starts
    glm::vec3 neck() const { return neck_; }  // the head's pivot
    // Head space: origin at the head's centre, facing +z, in head radii.
    glm::vec3 headCentreInPart() const { return headOffset_; }
    float R() const { return plan_.headRadius; }
    // The snout's ellipsoid in head space (animals only).
    glm::vec3 muzzleCentre() const { return muzzleCentre_; }
    glm::vec3 muzzleRadii() const { return muzzleRadii_; }
    // Length of an arm and of a leg, shoulder to hand and hip to the sole.
    float armLength() const { return armLength_; }
    float legLength() const { return hip_.y; }

    // The parts' builders, in each part's own space (see ModelRig). The head's is centred on
    // the head: a point (x, y, z) in head radii is `H(x, y, z)`.
    engine::MeshBuilder& body() { return body_; }
    engine::MeshBuilder& head() { return head_; }
    engine::MeshBuilder& arm(bool right) { return right ? armR_ : armL_; }
    engine::MeshBuilder& leg(bool right) { return right ? legR_ : legL_; }
    engine::MeshBuilder& tail() { return tail_; }
    engine::MeshBuilder& tool() { return tool_; }
    glm::vec3 H(float x, float y, float z) const { return headOffset_ + glm::vec3(x, y, z) * R(); }
    // Where the hand is, in the arm's space (the tool's pivot).
    glm::vec3 hand() const { return {0.0f, -armLength_, 0.0f}; }

    void useTail() { hasTail_ = true; }
    // A tool in the right hand, turned by `euler` from the arm's line (to hold it upright while
    // the arm reaches forward, give the arm's turn with the opposite sign).
    void useTool(glm::vec3 euler = glm::vec3(0.0f)) {
        hasTool_ = true;
        toolEuler_ = euler;
    }
    ModelRig Build(const std::string& name) const;

private:
    void torso();
    void headBase();
    void eyes();
    void monkeyFace();
    void roundSnout();
    void doglikeSnout();
    void humanFace();
    void smile(glm::vec3 centre, glm::vec3 radii, float v, float width);
    void limbs();
    void arm(engine::MeshBuilder& m);
    void leg(engine::MeshBuilder& m);

    CreaturePlan plan_;
    glm::vec3 hip_, shoulder_, axis_, back_, neck_, headOffset_, muzzleCentre_, muzzleRadii_;
    float armLength_ = 0.0f;
    engine::MeshBuilder body_, head_, armL_, armR_, legL_, legR_, tail_, tool_;
    glm::vec3 toolEuler_{0.0f};
    bool hasTail_ = false, hasTool_ = false;
};

}  // namespace content::art
