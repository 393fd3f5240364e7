/*
 * Answers from the view's own values whether a popup is shown and how many tiles are empty.
 */
#include "app/bot/BotView.h"

#include <algorithm>

namespace app {

bool BotView::popupShown() const {
    return std::any_of(popups.begin(), popups.end(), [](bool shown) { return shown; });
}

int BotView::freeTiles() const {
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const TileView& t) {
        return t.state == game::TileState::Empty;
    }));
}

}  // namespace app
