#pragma once

namespace halvex::game {

class World;

// True when the World has a party and none of its members is alive. A
// member is alive when it exists, is not marked dead and has hit points
// left, or has no maximum (such a character never dies here).
bool partyWiped(const World& world);

}  // namespace halvex::game
