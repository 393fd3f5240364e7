#include "content/BackContent.h"

#include <array>
#include <map>

#include "content/Controls.h"
#include "engine/core/World.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "game/economy/ScreenBack.h"
#include "game/economy/WelcomeBack.h"

namespace content {

using engine::GameObject;
using engine::Ref;

void BuildBackAction(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& back = w.CreateObject("ScreenBack").AddComponent<game::ScreenBack>();
    // Viewing an animal in the world draws over the whole interface.
    if (GameObject* view = parts.controls->Find("collection.back")) {
        Ref<engine::Button> button = *view->GetComponent<engine::Button>();
        back.Add(view->transform().parent()->gameObject(), [button] {
            if (button) button->Press();
        });
    }
    // Every screen and popup is a child of the screens layer, later ones drawn over earlier ones;
    // each closes by its close control, the welcome back by hiding (what it owes stays owed).
    static constexpr std::array kCloses{"shop.close",    "upgrades.close",  "collection.close",
                                        "levelup.close", "newanimal.close", "gameend.close",
                                        "settings.close"};
    std::map<const GameObject*, Ref<engine::Button>> closes;
    for (const char* name : kCloses) {
        GameObject* control = parts.controls->Find(name);
        engine::Transform* t = control ? &control->transform() : nullptr;
        while (t && t->parent() && &t->parent()->gameObject() != parts.screens) t = t->parent();
        if (t && t->parent())
            if (auto* button = control->GetComponent<engine::Button>())
                closes[&t->gameObject()] = *button;
    }
    engine::Transform& layer = parts.screens->transform();
    for (std::size_t i = layer.childCount(); i-- > 0;) {
        GameObject& screen = layer.child(i)->gameObject();
        if (auto it = closes.find(&screen); it != closes.end()) {
            Ref<engine::Button> button = it->second;
            back.Add(screen, [button] {
                if (button) button->Press();
            });
        } else if (auto* welcome = screen.GetComponent<game::WelcomeBack>()) {
            Ref<game::WelcomeBack> popup = *welcome;
            back.Add(screen, [popup] {
                if (popup) popup->close();
            });
        }
    }
    if (auto* action = engine::BackAction::find(w)) action->onBack.AddBinding(back, "back");
}

}  // namespace content
