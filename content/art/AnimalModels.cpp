/*
 * Sculpts the figures of the evolution line, and a few people who share their parts, out of simple
 * shapes. Each recipe fills a CreaturePlan with sizes, colours and pose, makes a CreatureBuilder
 * from it, adds features through the shared helpers and ends with Build, which yields a ModelRig.
 * The world's rigs are made once in low detail and kept in function statics that callers share by
 * reference. Pictures instead get a fresh rig in full detail, turned to a pose and split into
 * sprite parts. A colour set on a mesh builder stays until the next Color call, so the order of
 * shapes matters.
 */
#include "content/art/AnimalModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ArtShapes.h"
#include "content/art/CreatureBuilder.h"
#include "content/art/Palette.h"

namespace content::art {

namespace {

using engine::MeshBuilder;

// Sizes the recipe table, the table of picture turns and the kept line, so a new level needs an
// entry in both tables. Levels count from 1, and the arrays are indexed by level - 1.
constexpr int kLevels = 13;

glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// ---- shared features ------------------------------------------------------------------------

// Fur of one colour from head to toe, with a paler belly and darker hands and feet.
void Furred(CreaturePlan& s, glm::vec4 fur, glm::vec4 face, glm::vec4 belly, glm::vec4 paws) {
    // Leaves headFur alone: a recipe whose head differs from its body sets that field itself after
    // this call.
    s.fur = s.arms = s.legs = fur;
    s.face = face;
    s.belly = belly;
    s.hands = s.feet = paws;
}

// A tail of beads along a smooth path from the rump (tail space: -z is behind).
void Tail(CreatureBuilder& b, const std::vector<glm::vec3>& path, float r0, float r1,
          glm::vec4 color, glm::vec4 band = glm::vec4(0.0f), int bandLength = 0) {
    // Plain tails leave band and bandLength at their defaults; only the marmoset passes a ring
    // colour, with a length of 3.
    b.useTail();
    Tube(b.tail(), Curve(path, 15), r0, r1, color, band, bandLength);
}

// A collar of fluffy fur round the neck and over the shoulders.
void Mane(CreatureBuilder& b, glm::vec4 color, float size, int tufts = 9) {
    MeshBuilder& m = b.body();
    m.Color(color);
    // Starts a little behind the shoulder, so the collar wraps the back of the neck rather than
    // the throat.
    const glm::vec3 c = b.shoulder() + b.back() * (0.25f * b.plan().torsoDepth);
    for (int i = 0; i < tufts; ++i) {
        // Spreads the tufts evenly from -110 to 110 degrees, with 0 straight behind. Nine tufts
        // stand 27.5 degrees apart and the fifth lands at 0. Both ends get a tuft because the
        // divisor is tufts - 1, so tufts must be at least 2: a single one would divide zero by
        // zero.
        const float a = glm::radians(-110.0f + 220.0f * static_cast<float>(i) / (tufts - 1));
        const glm::vec3 side{std::sin(a), 0.0f, 0.0f};
        const glm::vec3 p = c + side * (0.9f * b.plan().torsoWidth) +
                            b.back() * (std::cos(a) * 0.7f * b.plan().torsoDepth);
        m.Place(p).Sphere(size, 10, 6);
    }
    // A larger ball fills the hollow in the middle of the arc, which the tufts alone would leave
    // open.
    m.Place(c + b.back() * (0.2f * b.plan().torsoDepth)).Sphere(size * 1.3f, 12, 8);
}

// Tufts of fur framing a face (cheek whiskers, a beard), in head space.
void Ruff(CreatureBuilder& b, glm::vec4 color, float size, float y, float spread) {
    MeshBuilder& m = b.head();
    m.Color(color);
    for (float side : {-1.0f, 1.0f}) {
        m.Place(b.H(side * spread, y, 0.35f)).Sphere(size * b.R(), 10, 6);
        // The second tuft sits lower, nearer the midline and a fifth smaller, so the ruff narrows
        // towards the chin.
        m.Place(b.H(side * (spread - 0.12f), y - 0.3f, 0.45f)).Sphere(0.8f * size * b.R(), 10, 6);
    }
}

// A cap of hair over the top and back of a head, leaving the face free.
void Hair(CreatureBuilder& b, glm::vec4 color, float volume, float fringe) {
    MeshBuilder& m = b.head();
    m.Color(color);
    // Raised and set back from the middle of the head, which is what keeps the face clear. Volume
    // scales this cap only; the fringe tufts below keep their size.
    Ellipsoid(m, b.H(0.0f, 0.26f, -0.14f), glm::vec3(1.1f, 0.84f, 1.0f) * volume * b.R(), {}, 16,
              11);
    // A fringe of tufts along the hairline.
    for (int i = 0; i < 5; ++i) {
        // Five tufts at -0.5, -0.25, 0, 0.25 and 0.5. The outer two sit 0.05 lower than the middle
        // one, which bends the hairline. A positive fringe moves the row forward and a negative
        // one draws it back.
        const float x = -0.5f + 0.25f * static_cast<float>(i);
        m.Place(b.H(x, 0.62f - 0.1f * std::abs(x), 0.55f + fringe)).Sphere(0.22f * b.R(), 10, 7);
    }
}

// Size thickens the beard without moving it: the centres are fixed and only the radii grow. The
// two side tufts carry it up towards the cheeks.
void Beard(CreatureBuilder& b, glm::vec4 color, float size) {
    MeshBuilder& m = b.head();
    m.Color(color);
    Ellipsoid(m, b.H(0.0f, -0.66f, 0.42f), glm::vec3(0.78f, 0.42f, 0.55f) * size * b.R(), {}, 14,
              9);
    for (float side : {-1.0f, 1.0f})
        m.Place(b.H(side * 0.72f, -0.35f, 0.45f)).Sphere(0.28f * size * b.R(), 10, 7);
}

// A heavy brow over the eyes.
void Brow(CreatureBuilder& b, glm::vec4 color, float depth) {
    // Depth pushes the ridge forward out of the face. The head builder keeps the brow's colour
    // afterwards, so a caller drawing more on the head must set its own.
    b.head().Color(color);
    Ellipsoid(b.head(), b.H(0.0f, 0.36f, 0.74f + depth), glm::vec3(0.72f, 0.13f, 0.2f) * b.R(), {},
              14, 8);
}

// A band round the hips (a skirt of hide, a belt), with a shaggy hem.
void Skirt(CreatureBuilder& b, glm::vec4 color, glm::vec4 hem, float length) {
    const CreaturePlan& s = b.plan();
    MeshBuilder& m = b.body();
    // A little wider than the torso, so the band stands outside the body instead of sinking into
    // it.
    const float r = 1.12f * s.torsoWidth;
    const glm::vec3 top = b.hip() + glm::vec3(0.0f, 0.45f * s.torsoDepth, 0.0f);
    // The cylinder is flattened to 0.9 from front to back, and the hem below repeats that 0.9.
    // Change both together, or the beads leave the skirt's edge.
    m.Color(color)
        .Place(top - glm::vec3(0.0f, length, 0.0f), {}, {1.0f, 1.0f, 0.9f})
        .Cylinder(r, length, 16);
    m.Color(hem);
    for (int i = 0; i < 12; ++i) {
        // Twelve beads, 30 degrees apart. The divisor is the full count, unlike in Mane, because a
        // closed ring would otherwise put its last bead on top of its first.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 12.0f;
        // The beads grow with the skirt: a length of 0.12 gives a radius of 0.036, and 0.08 gives
        // 0.024.
        m.Place(top + glm::vec3(r * std::sin(a), -length, 0.9f * r * std::cos(a)))
            .Sphere(0.3f * length, 8, 5);
    }
}

// ---- tools, held in the right hand (tool space: the hand at the origin, y along the grip) ----

void Club(CreatureBuilder& b) {
    // The angles are the negative of the right arm's pose in the recipe that holds the tool: here
    // 20 and -24 against the arm's -20 and 24. This roughly undoes the arm's swing and keeps the
    // grip near upright. The other tools do the same, so an arm and its tool must be changed
    // together.
    b.useTool({20.0f, 0.0f, -24.0f});
    MeshBuilder& m = b.tool();
    m.Color(Palette::kWood);
    m.Transform(Along({0, -0.08f, 0}, {0, 0.34f, 0})).Cylinder(0.026f, 1.0f, 8);
    m.Color(Palette::kWoodLight);
    // The head reaches down to 0.26 and the shaft up to 0.34, so they overlap and no gap shows
    // between them.
    Ellipsoid(m, {0, 0.4f, 0}, {0.075f, 0.14f, 0.075f}, {}, 12, 8);
    m.Color(Palette::kWood);
    m.Place({0.05f, 0.44f, 0.04f}).Sphere(0.035f, 8, 5);
    m.Place({-0.05f, 0.36f, 0.03f}).Sphere(0.03f, 8, 5);
}

void Torch(CreatureBuilder& b) {
    // Answers the raised arm in HomoErectus, whose pose is -15 and 70.
    b.useTool({15.0f, 0.0f, -70.0f});
    MeshBuilder& m = b.tool();
    m.Color(Palette::kWood);
    m.Transform(Along({0, -0.06f, 0}, {0, 0.3f, 0})).Cylinder(0.02f, 1.0f, 8);
    m.Color(Palette::kHideDark).Place({0, 0.3f, 0}).Cylinder(0.032f, 0.05f, 10);
    m.Color(Palette::kFlame);
    m.Place({0, 0.37f, 0}).Sphere(0.085f, 12, 8);
    // The cone's base is almost as wide as the ball and sits just above its middle, so the two
    // read as one teardrop flame.
    m.Place({0, 0.38f, 0}).Cone(0.082f, 0.24f, 12);
    m.Color(Palette::kFlameCore);
    m.Place({0, 0.37f, 0.03f}).Sphere(0.055f, 10, 7);
    m.Place({0, 0.38f, 0.03f}).Cone(0.05f, 0.14f, 10);
}

void HandAxe(CreatureBuilder& b) {
    b.useTool({55.0f, 0.0f, -30.0f});
    // The stone gets a builder of its own because Faceted works on a finished mesh; the result is
    // then added to the tool.
    MeshBuilder stone;
    // A chipped teardrop: two low cones base to base, made crisp by flat facets.
    stone.Color(Palette::kFlint)
        .Place({0, 0.03f, 0}, {}, {1.0f, 1.0f, 0.5f})
        .Cone(0.085f, 0.22f, 6);
    // Turned over to point down from the same height. Radius, side count and flattening match the
    // cone above, so the rims meet. The stone runs from -0.04 to 0.25, which puts the hand at 0
    // inside its lower end.
    stone.Place({0, 0.03f, 0}, {180, 0, 0}, {1.0f, 1.0f, 0.5f}).Cone(0.085f, 0.07f, 6);
    b.tool().Place({0, 0, 0}).Add(Faceted(*stone.Build()));
}

void Spear(CreatureBuilder& b) {
    b.useTool({10.0f, 0.0f, -22.0f});
    MeshBuilder& m = b.tool();
    // Its butt rests just above the ground.
    const float ground = -b.armLength() * 0.93f;
    m.Color(Palette::kWood);
    // The butt is measured from the arm, so a longer arm gets a longer shaft below the hand. With
    // an arm length of 0.33, ground is about -0.307 and the butt about -0.277.
    m.Transform(Along({0, ground + 0.03f, 0}, {0, 0.62f, 0})).Cylinder(0.018f, 1.0f, 8);
    m.Color(Palette::kHideDark).Place({0, 0.6f, 0}).Cylinder(0.026f, 0.05f, 8);
    MeshBuilder tip;
    tip.Color(Palette::kFlint).Place({0, 0.64f, 0}, {}, {1.0f, 1.0f, 0.45f}).Cone(0.045f, 0.16f, 6);
    // This short cone reaches down to 0.61, inside the binding, which hides the joint between
    // stone and shaft.
    tip.Place({0, 0.64f, 0}, {180, 0, 0}, {1.0f, 1.0f, 0.45f}).Cone(0.045f, 0.03f, 6);
    m.Place({0, 0, 0}).Add(Faceted(*tip.Build()));
    m.Color(Palette::kFeather);
    Ellipsoid(m, {0.03f, 0.56f, 0}, {0.012f, 0.05f, 0.025f}, {0, 0, -20}, 8, 5);
}

void Hoe(CreatureBuilder& b) {
    // Leant on, its blade on the ground by the farmer's foot.
    b.useTool({10.0f, 0.0f, -22.0f});
    MeshBuilder& m = b.tool();
    // Measured like the spear's butt. Both tools use the same angles, so the recipes holding them
    // share one right arm pose.
    const float ground = -b.armLength() * 0.93f;
    m.Color(Palette::kWood);
    m.Transform(Along({0, ground + 0.03f, 0}, {0, 0.2f, 0})).Cylinder(0.02f, 1.0f, 8);
    m.Color(Palette::kMetal);
    m.Place({0, ground + 0.03f, 0.08f}, {-10, 0, 0}).Box({0.17f, 0.035f, 0.16f});
    // A small socket that overlaps both the foot of the shaft and the back edge of the blade,
    // joining them.
    m.Place({0, ground + 0.05f, 0.0f}).Box({0.045f, 0.06f, 0.055f});
}

// ---- the evolution line ------------------------------------------------------------------------

ModelRig SpiderMonkey(float detail) {
    // The plan is complete before the builder is made from it, and the extra shapes come between
    // that and Build. Keep this order in a new recipe.
    CreaturePlan s;
    s.hipHeight = 0.22f;
    s.torsoLength = 0.26f;
    s.torsoWidth = 0.105f;
    s.torsoDepth = 0.1f;
    // The torso's angle above the horizontal, in degrees: 22 is close to all fours, while a Person
    // at 90 stands straight.
    s.tilt = 22.0f;
    s.headRadius = 0.2f;
    s.armRadius = 0.03f;
    s.legRadius = 0.034f;
    s.handRadius = 0.04f;
    Furred(s, Rgb(0.82f, 0.56f, 0.32f), Rgb(0.99f, 0.88f, 0.72f), Rgb(0.95f, 0.78f, 0.56f),
           Rgb(0.56f, 0.36f, 0.22f));
    s.earSize = 0.26f;
    CreatureBuilder b(s, detail);
    // The long tail curls up over the back.
    Tail(b,
         {{0, 0, 0},
          {0, 0.06f, -0.14f},
          {0, 0.22f, -0.24f},
          {0, 0.4f, -0.2f},
          {0, 0.46f, -0.08f},
          {0, 0.38f, -0.02f},
          {0, 0.32f, -0.08f}},
         0.03f, 0.02f, s.fur);
    return b.Build("Spider Monkey");
}

ModelRig Marmoset(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.16f;
    s.torsoLength = 0.22f;
    s.torsoWidth = 0.095f;
    s.torsoDepth = 0.09f;
    s.tilt = 16.0f;
    s.headRadius = 0.18f;
    s.armRadius = 0.028f;
    s.legRadius = 0.032f;
    s.handRadius = 0.036f;
    Furred(s, Rgb(0.62f, 0.58f, 0.54f), Rgb(0.94f, 0.84f, 0.74f), Rgb(0.86f, 0.78f, 0.68f),
           Rgb(0.38f, 0.32f, 0.30f));
    // Set after Furred, which gives the whole creature one fur colour and has no say over the
    // head.
    s.headFur = Rgb(0.42f, 0.36f, 0.34f);
    s.earSize = 0.2f;
    CreatureBuilder b(s, detail);
    // Big white tufts by the ears, and a white blaze on the brow.
    MeshBuilder& h = b.head();
    h.Color(Palette::kFurTrim);
    for (float side : {-1.0f, 1.0f}) {
        // Side mirrors the roll as well as the position, 20 degrees on one side and -20 on the
        // other, so the tufts match. The ball farther out rounds off each tuft.
        Ellipsoid(h, b.H(side * 1.12f, 0.18f, -0.02f), glm::vec3(0.42f, 0.36f, 0.3f) * b.R(),
                  {0, 0, side * 20.0f}, 12, 8);
        h.Place(b.H(side * 1.38f, 0.28f, -0.02f)).Sphere(0.22f * b.R(), 10, 7);
    }
    // The direction is already of unit length (0.36 + 0.64 = 1) and leans upwards, so the thin
    // patch lies along the sloping forehead.
    Decal(h, b.H(0.0f, 0.62f, 0.7f), {0.0f, 0.6f, 0.8f}, glm::vec3(0.2f, 0.26f, 0.08f) * b.R());
    // A long ringed tail.
    Tail(b,
         {{0, 0, 0},
          {0, -0.04f, -0.14f},
          {0, 0.02f, -0.28f},
          {0, 0.16f, -0.34f},
          {0, 0.28f, -0.28f}},
         0.034f, 0.026f, Rgb(0.32f, 0.28f, 0.27f), Rgb(0.86f, 0.82f, 0.76f), 3);
    return b.Build("Marmoset");
}

ModelRig Capuchin(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.21f;
    s.torsoLength = 0.28f;
    s.torsoWidth = 0.115f;
    s.torsoDepth = 0.105f;
    s.tilt = 20.0f;
    s.headRadius = 0.2f;
    s.armRadius = 0.032f;
    s.legRadius = 0.036f;
    s.handRadius = 0.042f;
    const glm::vec4 dark = Rgb(0.40f, 0.26f, 0.18f), cream = Rgb(0.99f, 0.91f, 0.76f);
    Furred(s, dark, Rgb(0.96f, 0.78f, 0.68f), Rgb(0.52f, 0.36f, 0.25f), Rgb(0.26f, 0.17f, 0.12f));
    s.headFur = cream;
    s.earSize = 0.24f;
    CreatureBuilder b(s, detail);
    // A dark cap on a cream head, and a cream bib on the chest.
    b.head().Color(dark);
    // Set high and towards the back, so the cream fur still shows round the face.
    Ellipsoid(b.head(), b.H(0.0f, 0.45f, -0.12f), glm::vec3(0.86f, 0.62f, 0.86f) * b.R(), {}, 14,
              9);
    b.body().Color(cream);
    // Subtracting back() moves the bib to the chest side, whichever way the torso leans.
    Ellipsoid(b.body(), b.shoulder() - b.back() * (0.35f * s.torsoDepth),
              {0.95f * s.torsoWidth, 0.9f * s.torsoDepth, 0.75f * s.torsoDepth}, {}, 14, 9);
    // The tail is held high, curled at the tip like a question mark.
    Tail(b,
         {{0, 0, 0},
          {0, 0.1f, -0.12f},
          {0, 0.28f, -0.16f},
          {0, 0.42f, -0.1f},
          {0, 0.42f, 0.0f},
          {0, 0.34f, -0.02f}},
         0.03f, 0.022f, dark);
    return b.Build("Capuchin");
}

ModelRig Drill(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.25f;
    s.torsoLength = 0.36f;
    s.torsoWidth = 0.155f;
    s.torsoDepth = 0.145f;
    s.tilt = 10.0f;
    s.headRadius = 0.21f;
    s.armRadius = 0.045f;
    s.legRadius = 0.05f;
    s.handRadius = 0.055f;
    Furred(s, Rgb(0.52f, 0.47f, 0.38f), Rgb(0.24f, 0.22f, 0.24f), Rgb(0.66f, 0.60f, 0.50f),
           Rgb(0.26f, 0.24f, 0.24f));
    s.muzzleLength = 0.5f;
    s.earSize = 0.2f;
    s.smile = false;
    s.blush = false;
    CreatureBuilder b(s, detail);
    // A red lower lip under the black snout, and pale cheek tufts round the face.
    const glm::vec3 c = b.muzzleCentre(), r = b.muzzleRadii();
    b.head().Color(Rgb(0.92f, 0.32f, 0.30f));
    // Placed in shares of the muzzle's radii, so it follows any change to muzzleLength. It sits
    // 0.7 of a radius down and is 0.3 tall each way, which brings its lower edge level with the
    // muzzle's lowest point.
    Ellipsoid(b.head(), c + glm::vec3(0.0f, -0.7f * r.y, 0.45f * r.z),
              glm::vec3(0.55f * r.x, 0.3f * r.y, 0.5f * r.z), {}, 12, 8);
    Ruff(b, Rgb(0.90f, 0.86f, 0.76f), 0.32f, -0.05f, 0.78f);
    Tail(b, {{0, 0, 0}, {0, 0.05f, -0.06f}, {0, 0.06f, -0.1f}}, 0.04f, 0.035f, s.fur);
    return b.Build("Drill");
}

ModelRig Mandrill(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.27f;
    s.torsoLength = 0.38f;
    s.torsoWidth = 0.165f;
    s.torsoDepth = 0.155f;
    s.tilt = 12.0f;
    s.headRadius = 0.22f;
    s.armRadius = 0.047f;
    s.legRadius = 0.052f;
    s.handRadius = 0.057f;
    Furred(s, Rgb(0.58f, 0.52f, 0.32f), Rgb(0.46f, 0.60f, 0.92f), Rgb(0.76f, 0.70f, 0.52f),
           Rgb(0.30f, 0.28f, 0.24f));
    s.mask = Rgb(0.40f, 0.36f, 0.26f);
    s.muzzleLength = 0.85f;
    s.earSize = 0.2f;
    s.blush = false;
    s.mouth = Rgb(0.20f, 0.18f, 0.30f);
    CreatureBuilder b(s, detail);
    // The red ridge down the blue snout, a red nose, and a golden beard.
    const glm::vec3 c = b.muzzleCentre(), r = b.muzzleRadii();
    b.head().Color(Rgb(0.94f, 0.26f, 0.24f));
    // The ridge tops out at 1.05 of the muzzle's height radius (0.55 + 0.5) and ends at 1.03 of
    // its length (0.05 + 0.98). That small excess is what keeps the red above the blue instead of
    // buried in it.
    Ellipsoid(b.head(), c + glm::vec3(0.0f, 0.55f * r.y, 0.05f * r.z),
              glm::vec3(0.3f * r.x, 0.5f * r.y, 0.98f * r.z), {}, 12, 8);
    // Uses the ridge's red, still set on the head builder; the gold must come after it.
    b.head().Place(c + glm::vec3(0.0f, 0.25f * r.y, 0.96f * r.z)).Sphere(0.15f * b.R(), 10, 7);
    const glm::vec4 gold = Rgb(0.98f, 0.80f, 0.30f);
    b.head().Color(gold);
    Ellipsoid(b.head(), b.H(0.0f, -0.78f, 0.5f), glm::vec3(0.5f, 0.32f, 0.4f) * b.R(), {}, 12, 8);
    Ruff(b, Rgb(0.70f, 0.62f, 0.40f), 0.3f, 0.0f, 0.8f);
    Tail(b, {{0, 0, 0}, {0, 0.05f, -0.06f}, {0, 0.07f, -0.1f}}, 0.04f, 0.035f, s.fur);
    return b.Build("Mandrill");
}

ModelRig Lesula(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.26f;
    s.torsoLength = 0.36f;
    s.torsoWidth = 0.145f;
    s.torsoDepth = 0.135f;
    s.tilt = 14.0f;
    s.headRadius = 0.21f;
    s.armRadius = 0.04f;
    s.legRadius = 0.044f;
    s.handRadius = 0.05f;
    const glm::vec4 blonde = Rgb(0.96f, 0.80f, 0.48f);
    Furred(s, Rgb(0.50f, 0.50f, 0.50f), Rgb(0.98f, 0.82f, 0.76f), Rgb(0.72f, 0.70f, 0.66f),
           Rgb(0.30f, 0.30f, 0.32f));
    s.headFur = blonde;
    s.muzzleLength = 0.3f;
    s.earSize = 0.22f;
    CreatureBuilder b(s, detail);
    // A golden mane over the shoulders, and a long nose.
    Mane(b, blonde, 0.085f);
    const glm::vec3 c = b.muzzleCentre(), r = b.muzzleRadii();
    b.head().Color(Rgb(0.90f, 0.66f, 0.62f));
    // Rises to 1.3 of the muzzle's height radius but ends level with its tip, so it reads as a
    // raised bridge and not a longer snout.
    Ellipsoid(b.head(), c + glm::vec3(0.0f, 0.7f * r.y, 0.3f * r.z),
              glm::vec3(0.3f * r.x, 0.6f * r.y, 0.7f * r.z), {}, 12, 8);
    Tail(b,
         {{0, 0, 0},
          {0, 0.04f, -0.16f},
          {0, -0.06f, -0.3f},
          {0, -0.2f, -0.38f},
          {0, -0.26f, -0.34f}},
         0.032f, 0.024f, s.fur);
    return b.Build("Lesula");
}

ModelRig Baboon(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.28f;
    s.torsoLength = 0.42f;
    s.torsoWidth = 0.165f;
    s.torsoDepth = 0.155f;
    s.tilt = 16.0f;
    s.headRadius = 0.22f;
    s.armRadius = 0.046f;
    s.legRadius = 0.05f;
    s.handRadius = 0.055f;
    Furred(s, Rgb(0.80f, 0.68f, 0.42f), Rgb(0.62f, 0.50f, 0.50f), Rgb(0.90f, 0.82f, 0.62f),
           Rgb(0.40f, 0.34f, 0.30f));
    s.muzzleLength = 0.8f;
    s.doglikeSnout = true;
    s.mouth = Rgb(0.30f, 0.20f, 0.20f);
    s.earSize = 0.22f;
    CreatureBuilder b(s, detail);
    // Eleven tufts over the same arc stand 22 degrees apart instead of 27.5, and each is bigger
    // than the lesula's, for a thicker mane.
    Mane(b, Rgb(0.90f, 0.80f, 0.56f), 0.1f, 11);
    // The "broken" tail: up from the rump, then hanging.
    Tail(b,
         {{0, 0, 0}, {0, 0.12f, -0.05f}, {0, 0.2f, -0.14f}, {0, 0.14f, -0.25f}, {0, 0.0f, -0.3f}},
         0.034f, 0.028f, s.fur);
    return b.Build("Baboon");
}

ModelRig Gorilla(float detail) {
    CreaturePlan s;
    s.hipHeight = 0.3f;
    s.torsoLength = 0.42f;
    s.torsoWidth = 0.23f;
    s.torsoDepth = 0.2f;
    s.tilt = 50.0f;
    s.headRadius = 0.24f;
    s.armRadius = 0.075f;
    s.legRadius = 0.075f;
    s.handRadius = 0.085f;
    Furred(s, Rgb(0.33f, 0.32f, 0.38f), Rgb(0.56f, 0.51f, 0.54f), Rgb(0.48f, 0.45f, 0.50f),
           Rgb(0.24f, 0.23f, 0.27f));
    s.muzzleLength = 0.1f;
    s.earSize = 0.16f;
    s.mouth = Rgb(0.18f, 0.14f, 0.16f);
    s.innerEar = Rgb(0.40f, 0.36f, 0.40f);
    CreatureBuilder b(s, detail);
    // A silver saddle on the back, a heavy brow and a crest on the crown.
    b.body().Color(Rgb(0.76f, 0.76f, 0.80f));
    // Turned by 90 - tilt, here 40 degrees, so the saddle's long side lies along the leaning back.
    // Its outer face reaches 1.05 of the torso's depth and so shows just above the fur.
    Ellipsoid(b.body(), b.torsoCentre() + b.back() * (0.55f * s.torsoDepth),
              {0.8f * s.torsoWidth, 0.4f * s.torsoLength, 0.5f * s.torsoDepth},
              {90.0f - s.tilt, 0.0f, 0.0f}, 14, 9);
    Brow(b, Rgb(0.36f, 0.33f, 0.37f), 0.08f);
    // Brow left its own colour on the head builder, so the fur colour is set again for the crest.
    b.head().Color(s.fur);
    Ellipsoid(b.head(), b.H(0.0f, 0.72f, -0.2f), glm::vec3(0.45f, 0.42f, 0.6f) * b.R(), {}, 12, 8);
    return b.Build("Gorilla");
}

// People share a plan: arms that hang beside the body, feet pointing forward.
CreaturePlan Person(float tilt, float height, glm::vec4 skin) {
    CreaturePlan s;
    s.upright = true;
    s.tilt = tilt;
    // Height scales the hips, torso and arms only. At 0.98 the hips drop to about 0.333 while the
    // head and limb thickness stay the same.
    s.hipHeight = 0.34f * height;
    s.torsoLength = 0.28f * height;
    s.torsoWidth = 0.16f;
    s.torsoDepth = 0.13f;
    s.headRadius = 0.22f;
    s.armLength = 0.33f * height;
    s.armRadius = 0.045f;
    s.legRadius = 0.055f;
    s.handRadius = 0.055f;
    // Opposite angles hold the arms a little away from the body on both sides. Each person's
    // recipe that holds a tool replaces the right one.
    s.armLEuler = {0.0f, 0.0f, -12.0f};
    s.armREuler = {0.0f, 0.0f, 12.0f};
    s.humanFace = true;
    s.earSize = 0.2f;
    // Skin everywhere to begin with; each recipe then overwrites the parts its clothes cover, and
    // whatever it leaves alone stays bare.
    s.fur = s.arms = s.legs = s.hands = s.feet = s.face = skin;
    s.belly = skin;
    // Green and blue are cut more than red, so the inner ear is darker and rosier for any skin;
    // alpha stays as it is.
    s.innerEar = skin * glm::vec4(0.9f, 0.8f, 0.8f, 1.0f);
    return s;
}

// Serves the ninth level, with a club, and the two empty-handed figures further down. The hide
// colours both the torso and the skirt.
ModelRig Neanderthal(glm::vec4 hide, bool club, float detail) {
    CreaturePlan s = Person(70.0f, 0.98f, Palette::kSkin);
    s.torsoWidth = 0.19f;
    s.torsoDepth = 0.15f;
    s.headRadius = 0.23f;
    s.armRadius = 0.052f;
    s.legRadius = 0.06f;
    s.fur = hide;
    s.belly = hide * glm::vec4(1.12f, 1.12f, 1.12f, 1.0f);
    // Applies with or without the club, so the empty-handed figures keep the same raised arm.
    s.armREuler = {-20.0f, 0.0f, 24.0f};
    CreatureBuilder b(s, detail);
    Hair(b, Palette::kHairAuburn, 1.06f, 0.0f);
    Beard(b, Palette::kHairAuburn, 1.05f);
    Brow(b, Palette::kSkin, 0.08f);
    Skirt(b, hide, Palette::kFurTrim, 0.08f);
    if (club) Club(b);
    return b.Build("Neanderthal");
}

ModelRig HomoErectus(float detail) {
    CreaturePlan s = Person(78.0f, 1.0f, Palette::kSkinTan);
    // Lifts the arm well out to the side, which holds the flame away from the hair.
    s.armREuler = {-15.0f, 0.0f, 70.0f};
    CreatureBuilder b(s, detail);
    Hair(b, Palette::kHairDark, 1.0f, -0.04f);
    Brow(b, Palette::kSkinTan, 0.04f);
    Skirt(b, Palette::kHide, Palette::kHideDark, 0.12f);
    Torch(b);
    return b.Build("Homo Erectus");
}

ModelRig HomoHabilis(float detail) {
    CreaturePlan s = Person(84.0f, 1.0f, Palette::kSkin);
    s.fur = Palette::kPelt;
    s.belly = Palette::kPelt * glm::vec4(1.06f, 1.06f, 1.06f, 1.0f);
    s.armREuler = {-55.0f, 0.0f, 30.0f};
    CreatureBuilder b(s, detail);
    Hair(b, Palette::kHairBrown, 1.04f, 0.02f);
    // A spotted pelt and a necklace of teeth.
    MeshBuilder& m = b.body();
    m.Color(Palette::kHideDark);
    // Each pair is an angle round the torso in radians, with 0 at the front, and a height from the
    // torso's centre. So 1.6 lies at about 92 degrees, on the side.
    constexpr std::array<glm::vec2, 9> spots{{{-0.9f, 0.05f},
                                              {-0.3f, -0.06f},
                                              {0.35f, 0.04f},
                                              {1.0f, -0.05f},
                                              {-0.6f, -0.16f},
                                              {0.7f, -0.17f},
                                              {0.05f, -0.2f},
                                              {1.6f, 0.02f},
                                              {-1.5f, -0.1f}}};
    for (glm::vec2 spot : spots) {
        const glm::vec3 n{std::sin(spot.x), 0.0f, std::cos(spot.x)};
        // Torso width and depth stretch the circle into the body's oval, and 0.97 sinks each spot
        // slightly so that it does not float off the surface.
        const glm::vec3 at = b.torsoCentre() + glm::vec3(0.0f, spot.y, 0.0f) +
                             glm::vec3(n.x * s.torsoWidth, 0.0f, n.z * s.torsoDepth) * 0.97f;
        // The turn grows with the angle round the body, -27 degrees for the spot at -0.9, so the
        // spots do not all lie the same way.
        Decal(m, at, n, {0.028f, 0.022f, 0.01f}, 30.0f * spot.x);
    }
    m.Color(Palette::kBone);
    for (int i = 0; i < 5; ++i) {
        const float x = -0.08f + 0.04f * static_cast<float>(i);
        // The teeth hang in a shallow V: the middle one drops 0.09 below the shoulder and the
        // outer ones, at 0.08 to the side, only 0.042. The half turn points the cones down.
        m.Place(b.shoulder() + glm::vec3(x, -0.03f - 0.06f * (1.0f - std::abs(x) / 0.1f),
                                         0.95f * s.torsoDepth),
                {180, 0, 0})
            .Cone(0.014f, 0.04f, 6);
    }
    Skirt(b, Palette::kPelt, Palette::kHideDark, 0.1f);
    HandAxe(b);
    return b.Build("Homo Habilis");
}

ModelRig HunterGatherer(float detail) {
    CreaturePlan s = Person(90.0f, 1.0f, Palette::kSkinLight);
    s.fur = Palette::kHide;
    s.belly = Palette::kHide * glm::vec4(1.1f, 1.1f, 1.1f, 1.0f);
    // Legs and feet are coloured as leather, while the arms and hands keep the skin set by Person.
    s.legs = Palette::kHideDark;
    s.feet = Palette::kHideDark;
    s.armREuler = {-10.0f, 0.0f, 22.0f};
    CreatureBuilder b(s, detail);
    Hair(b, Palette::kHairDark, 1.04f, 0.0f);
    // A red headband with a feather.
    MeshBuilder& h = b.head();
    h.Color(Palette::kFeather)
        .Place(b.H(0.0f, 0.38f, -0.05f), {-8, 0, 0})
        .Cylinder(1.06f * b.R(), 0.12f * b.R(), 18);
    h.Color(Palette::kStraw);
    Ellipsoid(h, b.H(-0.75f, 1.05f, -0.4f), glm::vec3(0.1f, 0.45f, 0.16f) * b.R(), {0, 0, 20}, 8,
              6);
    // A belt with a pouch.
    MeshBuilder& m = b.body();
    m.Color(Palette::kWoodDark)
        .Place(b.hip() + glm::vec3(0, 0.06f, 0))
        .Cylinder(1.06f * s.torsoWidth, 0.035f, 16);
    m.Color(Palette::kHideDark);
    Ellipsoid(m, b.hip() + glm::vec3(-0.15f, 0.0f, 0.06f), {0.04f, 0.055f, 0.035f}, {}, 10, 7);
    Spear(b);
    return b.Build("Hunter-Gatherer");
}

ModelRig Farmer(bool hoe, float detail) {
    CreaturePlan s = Person(90.0f, 1.0f, Palette::kSkinLight);
    // The shirt takes the fur and arm colours and the overalls the belly and legs, so the extra
    // shapes below only need to add the bib, straps and buttons.
    s.fur = s.arms = Palette::kShirt;
    s.belly = Palette::kOveralls;
    s.legs = Palette::kOveralls;
    s.feet = Palette::kBoots;
    s.armREuler = {-10.0f, 0.0f, 22.0f};
    CreatureBuilder b(s, detail);
    // Smaller and drawn further back than the other people's hair, to stay under the hat.
    Hair(b, Palette::kHairBrown, 0.98f, -0.06f);
    // The straw hat with its red band.
    MeshBuilder& h = b.head();
    // One tilt shared by brim, crown and band, so the hat leans as a single piece.
    const glm::vec3 tip{10.0f, 0.0f, 0.0f};
    h.Color(Palette::kStraw)
        .Place(b.H(0.0f, 0.62f, 0.0f), tip)
        .Cylinder(1.5f * b.R(), 0.07f * b.R(), 22);
    h.Place(b.H(0.0f, 0.66f, -0.02f), tip, {1.0f, 0.85f, 1.0f}).Sphere(0.84f * b.R(), 16, 10);
    // Slightly wider than the crown, 0.86 against 0.84, so the band shows round the outside.
    h.Color(Palette::kStrawBand)
        .Place(b.H(0.0f, 0.66f, -0.02f), tip)
        .Cylinder(0.86f * b.R(), 0.16f * b.R(), 18);
    // Overalls: the bib and the straps over the shirt.
    MeshBuilder& m = b.body();
    m.Color(Palette::kOveralls);
    m.Place(b.torsoCentre() + glm::vec3(0.0f, 0.0f, 0.9f * s.torsoDepth))
        .Box({0.16f, 0.16f, 0.04f});
    // The straps start just inside the bib's upper corners, 0.07 out where the bib is 0.08 wide
    // each way, and run up to the shoulders.
    for (float side : {-1.0f, 1.0f})
        Capsule(m, b.torsoCentre() + glm::vec3(side * 0.07f, 0.07f, 0.95f * s.torsoDepth),
                b.shoulder() + glm::vec3(side * 0.08f, 0.02f, 0.0f), 0.016f);
    m.Color(Palette::kStraw);
    for (float side : {-1.0f, 1.0f})
        m.Place(b.torsoCentre() + glm::vec3(side * 0.06f, 0.07f, 0.98f * s.torsoDepth))
            .Sphere(0.018f, 8, 5);
    if (hoe) Hoe(b);
    return b.Build("Farmer");
}

// The world's creatures are seen a few dozen pixels tall: their round shapes need fewer sides
// than a picture's.
constexpr float kWorldDetail = 0.55f;

// Does not check the level: it must be 1 to kLevels, or the index leaves the table. Line counts
// within that range and AnimalParts clamps first.
ModelRig Recipe(int level, float detail) {
    using Make = ModelRig (*)(float);
    // One entry per level, in order. The lambdas fix the extra arguments of the two recipes that
    // take more than a detail; as they capture nothing, they convert to plain function pointers.
    static constexpr std::array<Make, kLevels> kMakes{
        SpiderMonkey,
        Marmoset,
        Capuchin,
        Drill,
        Mandrill,
        Lesula,
        Baboon,
        Gorilla,
        [](float d) { return Neanderthal(Palette::kHide, true, d); },
        HomoErectus,
        HomoHabilis,
        HunterGatherer,
        [](float d) { return Farmer(true, d); }};
    return kMakes[static_cast<std::size_t>(level - 1)](detail);
}

// The first call, for whichever level, makes all the rigs. The language guards this
// initialisation, so threads arriving together wait for one build and then share it. The array
// never changes afterwards, so references into it stay valid.
const std::array<ModelRig, kLevels>& Line() {
    static const std::array<ModelRig, kLevels> line = [] {
        std::array<ModelRig, kLevels> out;
        for (int level = 1; level <= kLevels; ++level)
            out[static_cast<std::size_t>(level - 1)] = Recipe(level, kWorldDetail);
        return out;
    }();
    return line;
}

// The picture's pose: the body turns to show its side and the head turns back to the viewer,
// less for long snouts (their profile is what tells them apart) and for people.
std::vector<engine::SpriteSnapshot::Part> Posed(const ModelRig& rig, int level) {
    struct Turn {
        float body, head;
    };
    // Degrees for the whole figure and for the head on top of it. The first entry nets 6 degrees
    // (-42 + 48), nearly facing the viewer; the baboon nets -30 and keeps its snout in profile;
    // people net -2.
    static constexpr std::array<Turn, kLevels> turns{{{-42, 48},
                                                      {-42, 48},
                                                      {-42, 48},
                                                      {-50, 25},
                                                      {-45, 30},
                                                      {-42, 40},
                                                      {-55, 25},
                                                      {-30, 25},
                                                      {-16, 14},
                                                      {-16, 14},
                                                      {-16, 14},
                                                      {-16, 14},
                                                      {-16, 14}}};
    const Turn turn = turns[static_cast<std::size_t>(level - 1)];
    // Works on a copy, so the caller's rig keeps its own rest pose.
    ModelRig posed = rig;
    const int head = posed.Find("Head");
    // A negative result means there is no such part; the picture then gets the body's turn alone.
    if (head >= 0) posed.parts[static_cast<std::size_t>(head)].restEuler.y += turn.head;
    // The body's turn goes into the model matrix and moves every part, head included, which is why
    // the head's own turn has to counter it.
    const glm::mat4 model =
        glm::rotate(glm::mat4(1.0f), glm::radians(turn.body), glm::vec3(0.0f, 1.0f, 0.0f));
    return posed.SnapshotParts(Palette::Material(), model);
}

}  // namespace

// Levels outside the line fall to its ends: 0 gives the first animal and 20 the thirteenth. The
// reference is to the shared rig, which must be copied before any change.
const ModelRig& AnimalModel(int level) {
    return Line()[static_cast<std::size_t>(std::clamp(level, 1, kLevels) - 1)];
}

// Sculpts the animal anew on each call and keeps nothing, so a caller that needs the parts again
// should hold on to them. The clamped level picks both recipe and turn, keeping them matched.
std::vector<engine::SpriteSnapshot::Part> AnimalParts(int level) {
    const int clamped = std::clamp(level, 1, kLevels);
    return Posed(Recipe(clamped, 1.0f), clamped);
}

// The same rig object as the first level's, not a copy.
const ModelRig& MonkeyModel() {
    return AnimalModel(1);
}

// Not the ninth level's rig: this one is made without the club and kept separately, built on first
// use.
const ModelRig& NeanderthalModel() {
    static const ModelRig rig = Neanderthal(Palette::kHide, false, kWorldDetail);
    return rig;
}

// The same empty-handed figure in a darker hide, with a rig of its own.
const ModelRig& WorkerModel() {
    static const ModelRig rig = Neanderthal(Palette::kHideDark, false, kWorldDetail);
    return rig;
}

// Shares the last level's rig, hoe included. The 13 is written out here, so it must follow if the
// line grows.
const ModelRig& FarmerModel() {
    return AnimalModel(13);
}

}  // namespace content::art
