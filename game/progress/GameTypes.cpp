/*
 * Turns tile states and tile contents into fixed text; the returned literals live for the whole
 * program, so callers free nothing.
 */
#include "game/progress/GameTypes.h"

namespace game {

const char* ToString(TileState state) {
    switch (state) {
        case TileState::Locked:
            return "Locked";
        case TileState::Empty:
            return "Empty";
        case TileState::Occupied:
            return "Occupied";
    }
    // Reached only by a value outside the enumerators, such as a cast 3.
    return "?";
}

const char* ToString(TileObjects object) {
    switch (object) {
        case TileObjects::NULL_:
            return "NULL";
        case TileObjects::DraggableImage:
            return "DraggableImage";
        case TileObjects::Gift:
            return "Gift";
    }
    return "?";
}

}  // namespace game
