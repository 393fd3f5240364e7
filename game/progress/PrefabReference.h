#pragma once
// PrefabReference: the designer's registry of object templates and sprites, one in the scene.
// Everything that creates pieces, boxes, alerts, coins and effects reads it through Instance()
// when it needs a template; nobody keeps it. A second registry removes itself at creation.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

namespace game {

class PrefabReference : public engine::Behaviour {
public:
    static PrefabReference* Instance() { return instance; }

    std::vector<engine::Template> HumanImages;  // piece of each level, index level - 1
    std::vector<engine::Sprite> HumanSprites;   // picture of each level, index level - 1
    engine::Template Burst_spark_Effect;
    engine::Template Spark_Trail;
    std::vector<engine::Template> Gifts;  // index = GiftType code
    engine::Template AlertText;
    engine::Ref<engine::GameObject> TopUILayer;
    engine::Template TapCoin;
    engine::Template criticalTapCoin;

    void Awake() override;
    void OnDestroy() override;

private:
    // The one live registry; it lets go when destroyed, with its world or alone.
    static PrefabReference* instance;
};

}  // namespace game
