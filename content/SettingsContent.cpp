/*
 * Lays out a card of switch rows and a round button on the top bar that shows it. BuildPopup runs
 * first, because the button needs the popup's game::Settings component to find the object it will
 * activate. That component is the shared state: the builders fill in its colours, knob travel and
 * switch parts, and bind the rows and the close button to its operations by name. Each button is
 * also added to parts.controls under a fixed string. parts.topBar must exist by then, as the gear
 * is built under it.
 */
#include "content/SettingsContent.h"

#include <array>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/Popups.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/core/World.h"
#include "game/economy/Settings.h"

namespace content {
namespace {

using engine::GameObject;
using engine::World;

constexpr glm::vec2 kGearAt{455.0f, -162.0f};  // under the gems, beside the level bar
constexpr float kGearSize = 108.0f;
constexpr glm::vec2 kRowSize{720.0f, 196.0f};
constexpr glm::vec2 kTrackSize{196.0f, 96.0f};
constexpr float kKnob = 80.0f;
constexpr glm::vec4 kIconInk{0.36f, 0.30f, 0.26f, 1.0f};

struct Row {
    const char* name;
    const char* caption;
    const char* control;
    const char* operation;
    glm::vec4 disc;
};

// A row's position here is the setting's number: BuildRows uses one index for the row, its icon
// and its slot in settings.switches, so the order must match the constants in game::Settings.
constexpr std::array<Row, game::Settings::kSettingCount> kRows{{
    {"Haptics", "Vibration", "settings.haptics", "ToggleHaptics", UiStyle::kUpgradeDiscs[2]},
    {"Sound", "Sound effects", "settings.sound", "ToggleSound", UiStyle::kUpgradeDiscs[0]},
    {"Music", "Music", "settings.music", "ToggleMusic", UiStyle::kUpgradeDiscs[3]},
}};

// A gear: a ring of teeth round a disc, with a hole in the middle showing the face below.
void Gear(World& w, GameObject& parent, float size, glm::vec4 ink, glm::vec4 hole) {
    auto& gear = Node(w, "Gear", parent, {0, 0}, {size, size});
    // Each tooth is a bar running through the centre, so eight of them show sixteen ends. Steps of
    // 22.5 degrees finish at 157.5; a ninth bar at 180 would cover the first.
    for (int k = 0; k < 8; ++k)
        Picture(w, "Tooth", gear.gameObject(), {0, 0}, {size * 0.2f, size}, ink, Look::kPanelSmall)
            .transform()
            .localEulerAngles({0.0f, 0.0f, 22.5f * static_cast<float>(k)});
    Picture(w, "Wheel", gear.gameObject(), {0, 0}, glm::vec2(size * 0.78f), ink, Look::kCircle);
    // The hole is a disc painted over the wheel, not a cut-out, so the caller must pass the colour
    // of whatever lies behind the gear.
    Picture(w, "Hole", gear.gameObject(), {0, 0}, glm::vec2(size * 0.34f), hole, Look::kCircle);
}

// A phone with a buzz on either side.
void HapticsIcon(World& w, GameObject& disc) {
    Picture(w, "Phone", disc, {0, 0}, {44, 72}, kIconInk, Look::kPanelSmall);
    Picture(w, "Screen", disc, {0, 2}, {32, 52}, UiStyle::kCard, Look::kPanelSmall);
    // side mirrors the bars and far steps outwards: they stand 36 and 48 units from the centre and
    // are 30 and 20 tall.
    for (float side : {-1.0f, 1.0f})
        for (float far : {0.0f, 1.0f})
            Picture(w, "Buzz", disc, {side * (36 + 12 * far), 0}, {7, 30 - 10 * far}, kIconInk,
                    Look::kPill);
}

// A loudspeaker and its sound.
void SoundIcon(World& w, GameObject& disc) {
    Picture(w, "Body", disc, {-22, 0}, {22, 28}, kIconInk, Look::kPanelSmall);
    Picture(w, "Cone", disc, {-12, 0}, {44, 50}, kIconInk, Look::kTriangle)
        .transform()
        .localEulerAngles({0.0f, 0.0f, 90.0f});
    for (int k = 0; k < 2; ++k)
        Picture(w, "Wave", disc, {18.0f + 14.0f * k, 0}, {8, 24.0f + 18.0f * k}, kIconInk,
                Look::kPill);
}

// Two joined notes.
void MusicIcon(World& w, GameObject& disc) {
    for (float x : {-18.0f, 18.0f}) {
        Picture(w, "Head", disc, {x - 6, -20}, {28, 24}, kIconInk, Look::kCircle);
        Picture(w, "Stem", disc, {x + 6, 4}, {7, 52}, kIconInk, Look::kSquare);
    }
    Picture(w, "Beam", disc, {0, 28}, {43, 12}, kIconInk, Look::kSquare);
}

void RowIcon(World& w, GameObject& face, int setting, glm::vec4 color) {
    auto& disc = Picture(w, "Disc", face, {-270, 0}, {124, 124}, color, Look::kCircle);
    // Any number other than Haptics or Sound gets the notes, so a further setting needs its own
    // case.
    switch (setting) {
        case game::Settings::Haptics:
            HapticsIcon(w, disc.gameObject());
            break;
        case game::Settings::Sound:
            SoundIcon(w, disc.gameObject());
            break;
        default:
            MusicIcon(w, disc.gameObject());
            break;
    }
}

// The switch: a pill track, its state's word, and a round knob that slides.
game::SettingsSwitch Switch(World& w, GameObject& face, const game::Settings& settings) {
    // The track takes its first colour from settings, so offColor has to be set before the rows
    // are built.
    auto& track = Picture(w, "Track", face, {236, 0}, kTrackSize, settings.offColor, Look::kPill);
    GameObject& t = track.gameObject();
    auto& caption = Label(w, "State", t, {0, 0}, {110, 60}, "", 32.0f, Look::kWhite);
    caption.wrap = false;
    auto& knob = LippedPanel(w, "Knob", t, {0, 0}, glm::vec2(kKnob), Look::kWhite,
                             UiStyle::kCardLip, Look::kCircle);
    // The knob's lip is a plain panel, which would otherwise take presses meant for the row's
    // button.
    knob.raycastTarget = false;
    return {track, knob.rectTransform(), caption};
}

void BuildRows(SceneParts& parts, GameObject& card, game::Settings& settings) {
    World& w = parts.world;
    for (int s = 0; s < game::Settings::kSettingCount; ++s) {
        const Row& row = kRows[static_cast<std::size_t>(s)];
        // Rows step down by 235: 250, 15, -220. At 196 tall, that leaves 39 units between
        // neighbours.
        const float y = 250.0f - 235.0f * static_cast<float>(s);
        auto& button = ButtonNode(w, row.name, card, {0, y}, kRowSize, UiStyle::kCard, "");
        GameObject& face = FaceOf(button);
        RowIcon(w, face, s, row.disc);
        auto& label =
            Label(w, "Caption", face, {-38, 0}, {300, 80}, row.caption, 44.0f, Look::kInk);
        label.alignment = engine::TextAlignment::MiddleLeft;
        label.wrap = false;
        settings.switches[static_cast<std::size_t>(s)] = Switch(w, face, settings);
        button.onClick.AddBinding(settings, row.operation);
        parts.controls->Add(row.control, button.gameObject());
    }
}

game::Settings& BuildPopup(SceneParts& parts) {
    World& w = parts.world;
    GameObject* root = nullptr;
    // Card hands back the popup's root through the reference argument; it is null until this call,
    // and the component and the close button below are put on it.
    auto& card = Popups::Card(parts, "SettingsPopup", root, "Settings");
    auto& settings = root->AddComponent<game::Settings>();
    settings.onColor = UiStyle::kGreen;
    settings.offColor = UiStyle::kGrey;
    // Half the track's free length less a margin: (196 - 80) / 2 - 8 = 50. A knob moved 50 from
    // the centre ends at 90, 8 units short of the track's end at 98.
    settings.knobTravel = (kTrackSize.x - kKnob) / 2 - 8.0f;
    BuildRows(parts, card.gameObject(), settings);
    Label(w, "Saved", card.gameObject(), {0, -400}, {720, 60}, "Changes are saved at once", 34.0f,
          UiStyle::kMuted);
    // The close button hangs on the root rather than on the card, so its place is the card's
    // position plus an offset.
    auto& close = ButtonNode(w, "Close", *root, Popups::kCardAt + glm::vec2(390, 470), {110, 110},
                             UiStyle::kCoral, "X", 52.0f, Look::kCircle);
    close.onClick.AddBinding(settings, "close");
    parts.controls->Add("settings.close", close.gameObject());
    return settings;
}

void BuildGear(SceneParts& parts, game::Settings& settings) {
    World& w = parts.world;
    auto& button = ButtonNode(w, "SettingsButton", *parts.topBar, kGearAt, glm::vec2(kGearSize),
                              UiStyle::kCard, "", 44.0f, Look::kCircle);
    Gear(w, FaceOf(button), kGearSize * 0.6f, kIconInk, UiStyle::kCard);
    // It stays under the gems when the bar grows to a wider screen's corners.
    PinTo(engine::RectTransform::Of(button.gameObject()), {1.0f, 0.5f});
    // The handler outlives this function, so it keeps its own Ref to the popup and tests it before
    // use in case the object is gone.
    engine::Ref<GameObject> popup = settings.gameObject();
    button.onClick.AddListener([popup] {
        if (popup) popup->SetActive(true);
    });
    parts.controls->Add("settings.open", button.gameObject());
}

}  // namespace

void BuildSettings(SceneParts& parts) {
    BuildGear(parts, BuildPopup(parts));
}

}  // namespace content
