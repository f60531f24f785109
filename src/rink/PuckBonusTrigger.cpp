/*
 * Marks a puck that enters the zone; repeated entries add nothing.
 */
#include "rink/PuckBonusTrigger.h"

#include "rink/Puck.h"

void PuckBonusTrigger::OnPuckTrigger(Puck& puck) { puck.SetBonused(true); }

HOCKEY_COMPONENT(PuckBonusTrigger, PuckBonusTrigger);
