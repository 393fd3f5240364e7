#pragma once
// GameReader: reads a started game as its player sees it, into a BotView, and finds where on
// the screen a player would press: a tile's piece, a control. It finds the game's parts once,
// after the scene has loaded, and holds them by Ref.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/bot/BotView.h"
#include "engine/core/Ref.h"

namespace content {
class Controls;
}

namespace engine {
class EventSystem;
class GameObject;
class World;
}  // namespace engine

namespace game {
class AutoClicker;
class NewCharacter_Appear;
class PurchaseImageCardParent;
class TilesParent;
class TrashController;
class UpgradeController;
}  // namespace game

namespace app {

class GameReader {
public:
    explicit GameReader(engine::World& world);

    BotView Look() const;
    // The part of Look that every frame needs: balances, levels, the board and what plays out.
    BotView Glance() const;

    // The claim control of a popup.
    static const char* ClaimControl(PopupKind kind);
    // The screen point of the piece (or box) on a tile, of a control, or none when it is not
    // there.
    std::optional<glm::vec2> TilePoint(int tileId) const;
    std::optional<glm::vec2> ControlPoint(const std::string& control) const;
    std::optional<glm::vec2> TrashPoint() const;
    // Whether a press at the point would land on the control: it is shown and nothing covers it.
    bool Reaches(const std::string& control) const;
    // A point of the play area that nothing covers.
    glm::vec2 FreePoint() const;
    // The shop's list on screen: its centre and half its size, in screen pixels.
    std::optional<std::pair<glm::vec2, glm::vec2>> ShopListRect() const;
    // Whether the shop's list is still settling after a scroll.
    bool ShopScrolling() const;

private:
    bool shown(const std::string& control) const;
    void readBoard(BotView& view) const;
    void readShop(BotView& view) const;
    void readUpgrades(BotView& view) const;

    engine::World& world_;
    engine::Ref<game::TilesParent> board_;
    engine::Ref<game::AutoClicker> clicker_;
    engine::Ref<game::NewCharacter_Appear> reveal_;
    engine::Ref<game::PurchaseImageCardParent> shop_;
    engine::Ref<game::UpgradeController> upgrades_;
    engine::Ref<game::TrashController> trash_;
    engine::Ref<content::Controls> controls_;
    engine::Ref<engine::EventSystem> events_;
};

}  // namespace app
