#pragma once
// Tells a receiving character which object it was given: `objectID` names its reaction
// animation ("2" for object 2), `WordIDs` the line its bubble shows.
#include "engine/core/Component.h"
#include "toolkit/localization/WordIDs.h"

namespace game {

class LevelObjectID : public engine::Component {
  public:
    VornToolKit::WordIDs WordIDs = VornToolKit::WordIDs::IDNONE;
    int objectID = 0;
};

}  // namespace game
