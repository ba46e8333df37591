#pragma once
// FacadeLog: a line through the facade's debug log (its prefix, its switch),
// dropped quietly when no facade exists, for the service components that
// write their lines there.

#include <string>

#include "services/facade/Zentavo.hpp"

namespace hunt {

inline void FacadeLog(const std::string& msg) {
  if (Zentavo* z = Zentavo::Instance()) z->log(msg);
}

}  // namespace hunt
