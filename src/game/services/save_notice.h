// Telling the player, once, that the saved game is in trouble: a save that could not be read or
// written was set aside (and where it is), or progress cannot be saved for now. Whatever keeps
// the store reports it through its health; the game only words it.
#pragma once
#include <string>

#include "platform/services/storage.h"

namespace lm {

class Alerts;
class DwData;

struct SaveNotice {
  std::string title, message;
};

// The alert for a store in trouble, in the game's own words.
SaveNotice saveNoticeFor(const StoreHealth& health);

// Shows the alert if there is trouble the player has not been told of yet (the main menu asks
// each time it is built, so trouble that comes up in play is told at the next visit).
void showSaveNoticeOnce(Alerts& alerts, DwData& data);

}  // namespace lm
