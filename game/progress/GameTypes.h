#pragma once
// The small enumerations shared across the game, with the integer codes the saved progress uses.
namespace game {

enum class TileState { Locked = 0, Empty = 1, Occupied = 2 };

// What a tile holds, as saved under "TileObject" + tile ID. NULL is the saved name of "nothing".
enum class TileObjects { NULL_ = 0, DraggableImage = 1, Gift = 2 };

// The kind of a gift box, also the index of its template.
enum class GiftType { coins = 0, gems = 1, animals = 2 };

enum class UpgradeType {
    Increase_Coin_Earning = 0,
    Purchase_Discount = 1,
    Offline_Earning = 2,
    Increase_Tap_Coins = 3,
    Increase_Critical_Chance = 4,
    Increase_Critical_Coin_Earning = 5,
};
inline constexpr int kUpgradeTypeCount = 6;

const char* ToString(TileState state);
const char* ToString(TileObjects object);

}  // namespace game
