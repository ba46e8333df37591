/*
 * Notes identifiers as they are masked, then masks them wherever they turn up in a record; Mask
 * fills secrets_ and Scrub reads it, both under mutex_.
 */
#include "platform/sim/SimSecrets.hpp"

#include <algorithm>

#include "platform/sim/SimContext.hpp"

namespace hunt {
namespace {

constexpr std::size_t kMaskedInsideText = 8;

}  // namespace

std::string SimSecrets::Mask(std::string_view id) {
  // A stored empty id would make ScrubText turn empty strings into a bare ellipsis.
  if (!id.empty()) {
    std::lock_guard lock(mutex_);
    if (std::find(secrets_.begin(), secrets_.end(), id) == secrets_.end()) secrets_.emplace_back(id);
  }
  return MaskedId(id);
}

// The caller must hold mutex_, as Scrub does.
void SimSecrets::ScrubText(std::string& text) const {
  for (const std::string& secret : secrets_) {
    if (secret.size() < kMaskedInsideText) {
      if (text == secret) text = MaskedId(secret);
      continue;
    }
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
      const std::string masked = MaskedId(secret);
      text.replace(at, secret.size(), masked);
      // Continues after the masked text, so the search moves on and never rescans it.
      at += masked.size();
    }
  }
}

void SimSecrets::Scrub(Json& fields) const {
  std::lock_guard lock(mutex_);
  if (secrets_.empty()) return;
  // Depth-first over the record, strings only; records are small.
  std::vector<Json*> pending{&fields};
  while (!pending.empty()) {
    Json* value = pending.back();
    pending.pop_back();
    if (value->is_string()) {
      ScrubText(value->get_ref<std::string&>());
    } else if (value->is_structured()) {
      // Visits values; object keys stay as they are.
      for (Json& child : *value) pending.push_back(&child);
    }
  }
}

}  // namespace hunt
