#pragma once
// Waypoint_Action_Farmer: the marker on a farmer's waypoint (see WaypointMarker), which also
// says whether wood is picked up or dropped there.
#include "game/scene/WaypointMarker.h"

namespace game {

class Waypoint_Action_Farmer : public WaypointMarker {
public:
    bool is_wood_Pick = false;
    bool is_wood_drop = false;
};

}  // namespace game
