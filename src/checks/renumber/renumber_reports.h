// The findings of one renumbering, held until the rewrite's outcome is known:
// a change is listed only once the document holds it, so a renumbering that
// stops or fails never reports numbers the document does not have.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/finding_store.h"

namespace kiran {

class Listing;

class RenumberReports {
  public:
    // `change` when the finding says what the new text changed.
    void Add(std::string_view code, std::string_view sjisMessage, std::string_view sjisKind,
             std::int32_t position, bool change);

    // The document holds the new text: every finding, in the order written.
    void ListAll(Listing& listing) const { List(listing, true); }
    // The document stayed as it was: only what is true of it.
    void ListUnchanged(Listing& listing) const { List(listing, false); }

  private:
    void List(Listing& listing, bool withChanges) const;

    FindingStore store_;  // a change is kept as a counted finding
};

}  // namespace kiran
