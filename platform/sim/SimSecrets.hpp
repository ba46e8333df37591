#pragma once
// SimSecrets: the identifiers and keys the program has handed the simulated
// services as such (ad units, SDK keys, the attribution key and app id, user
// ids, tokens), so that none of them reaches the transcript in the clear.
// Each simulator masks the ones it is given in its own fields (Mask), which
// also notes them; the world passes every record of every simulator through
// Scrub, so an identifier that comes back in another place (an ad unit in an
// analytics parameter or an attribution extra) shows masked there too.
//
//   Mask(id)        notes `id` and returns its masked form (MaskedId)
//   Scrub(fields)   masks every noted identifier in the record's strings
//
// Identifiers of 8 characters or more are masked wherever they occur in a
// string; shorter ones only as a whole string, so that a short one cannot
// mangle ordinary text. Safe from any thread.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/text/Json.hpp"

namespace hunt {

class SimSecrets {
 public:
  std::string Mask(std::string_view id);
  void Scrub(Json& fields) const;

 private:
  void ScrubText(std::string& text) const;

  mutable std::mutex mutex_;
  std::vector<std::string> secrets_;  // guarded by mutex_
};

}  // namespace hunt
