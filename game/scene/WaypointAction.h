#pragma once
// WaypointAction: the marker on a monkey's or a wanderer's waypoint (see WaypointMarker).
#include "game/scene/WaypointMarker.h"

namespace game {

class WaypointAction : public WaypointMarker {};

}  // namespace game
