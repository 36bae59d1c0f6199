// Each change to the folder asks for one sync to IndexedDB; the page says how the last one went.
#include "platform/backends/web/idb_documents.h"

extern "C" {
// js/library_save_folder.js
void lexi_saves_sync();
int lexi_saves_holding();
int lexi_saves_trouble();
}

namespace lm {

StoreHealth idbTroubleHealth(IdbTrouble trouble) {
  StoreHealth h;
  if (trouble == IdbTrouble::None) return h;
  h.saving = false;
  switch (trouble) {
    case IdbTrouble::Full:
      h.why = "this browser has no more room for it";
      h.remedy = "Free some space on this device.";
      break;
    case IdbTrouble::Refused:
      h.why = "this browser keeps nothing for this site, as in a private window";
      h.remedy = "To keep your progress, play in a normal window.";
      break;
    case IdbTrouble::Cleared:
      // No remedy is set here or for NoAnswer, so h.remedy keeps its default.
      h.why = "this site's data was cleared in the browser";
      break;
    case IdbTrouble::NoAnswer:
      h.why = "the browser's storage does not answer";
      break;
    case IdbTrouble::Unread:
      h.why = "the game saved in this browser could not be read when the page opened";
      h.remedy = "Reload the page to play on from it.";
      break;
    // Other lands here, and with it each code that trouble() could not place.
    default:
      h.why = "the browser refuses to store it";
      break;
  }
  return h;
}

void IdbDocuments::sync() { lexi_saves_sync(); }
bool IdbDocuments::holding() { return lexi_saves_holding() != 0; }

IdbTrouble IdbDocuments::trouble() {
  const int code = lexi_saves_trouble();
  // A code outside the enum becomes Other: 2 gives Refused, while -1 or 7 gives Other. The check
  // needs the values to run from 0 to Other without gaps, so Other must stay the highest.
  return code >= 0 && code <= static_cast<int>(IdbTrouble::Other) ? static_cast<IdbTrouble>(code) : IdbTrouble::Other;
}

bool IdbDocuments::writeAtomic(const std::string& name, const std::string& bytes) {
  // On false the folder itself did not take the change, and no sync is asked for. True speaks only
  // for the folder: whether IndexedDB stored it shows later, through trouble().
  if (!files_.writeAtomic(name, bytes)) return false;
  sync();
  return true;
}

bool IdbDocuments::appendLine(const std::string& name, const std::string& line) {
  if (!files_.appendLine(name, line)) return false;
  sync();
  return true;
}

std::string IdbDocuments::keepAside(const std::string& name) {
  std::string aside = files_.keepAside(name);
  // An empty name counts as no change to the folder, so nothing is synced.
  if (!aside.empty()) sync();
  return aside;
}

}  // namespace lm
