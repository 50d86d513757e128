/*
 * Words a cookbook fault as a refusal line, and returns the exit status that refuse gives. The
 * unknown kind breaks out of the switch to the not-found line at the end.
 */
#include "shelf/commands/cookbook_refusal.h"

#include <string>

#include "shelf/commands/output.h"
#include "shelf/commands/own_commands.h"

namespace shelf {

int refuse_cookbook_fault(const CookbookFault& fault) {
  switch (fault.kind) {
    case CookbookFault::Kind::no_own_recipes:
      return refuse_no_own_recipes();
    case CookbookFault::Kind::ambiguous: {
      std::string meant;
      // The comma goes before every name but the first: "a, b".
      for (const std::string& name : fault.meant) meant += (meant.empty() ? "" : ", ") + name;
      return refuse(kAmbiguous, shown(fault.name) + " names " + std::to_string(fault.meant.size()) +
                                    " recipes: " + meant);
    }
    case CookbookFault::Kind::unknown:
      break;
  }
  return refuse(kNotFound, "no category or recipe is called " + shown(fault.name) +
                               " (see ovencraftworks list)");
}

}  // namespace shelf
