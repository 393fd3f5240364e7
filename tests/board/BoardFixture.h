#pragma once
// The whole game with the board's parts at hand: tiles, panels and pieces, by tile ID.
#include "GameFixture.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"

struct BoardFixture : GameFixture {
    // Presets for a board that is not new: the given tiles unlocked with pieces of these levels.
    static Presets board(const std::vector<std::pair<int, int>>& pieces, int unlocked = 4) {
        Presets p{{"LastOnlineDate", "21/12/2026"}};
        for (int id = 1; id <= unlocked; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        for (auto [id, level] : pieces) {
            p.push_back({"TileObject" + std::to_string(id), "1"});
            p.push_back({"TileImage" + std::to_string(id), std::to_string(level)});
        }
        return p;
    }

    game::TilesParent& tiles() { return *world().FindObjectOfType<game::TilesParent>(); }
    game::TilePanel& panel(int id) { return *tiles().tilePanels[id - 1]; }
    game::DraggableImage* piece(int id) { return panel(id).draggableImage.get(); }
    glm::vec2 tilePoint(int id) {
        return pointOf(piece(id) ? piece(id)->gameObject() : panel(id).gameObject());
    }
    void drag(int from, int to) { finger->Drag(tilePoint(from), tilePoint(to)); }
};
