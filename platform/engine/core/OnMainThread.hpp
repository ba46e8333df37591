#pragma once
// OnMainThread(f): wraps a callback handed to an outside service so that it
// runs on the engine's main thread whatever thread the service calls it from.
// Called on the main thread it runs at once; called from another thread it
// is posted to the engine's hand-over queue and runs early in the next frame,
// with copies of its arguments. The callable is shared (atomically counted),
// so nothing it holds (Refs, main-thread state) is copied off the main thread.
//
// Make the wrapper on the main thread, before handing it to the service.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "platform/engine/core/Engine.hpp"

namespace hunt {

template <class... Args>
std::function<void(Args...)> OnMainThread(std::function<void(Args...)> f) {
  auto shared = std::make_shared<const std::function<void(Args...)>>(std::move(f));
  Engine& engine = Engine::current();
  return [shared, &engine](Args... args) {
    if (engine.IsMainThread()) {
      (*shared)(args...);
      return;
    }
    engine.mainThread().Post(
        [shared, copies = std::make_tuple(std::decay_t<Args>(args)...)]() { std::apply(*shared, copies); });
  };
}

// For lambdas: OnMainThread<const std::string&>([this](const std::string& s) {...}).
template <class... Args, class F>
requires(!std::is_same_v<std::decay_t<F>, std::function<void(Args...)>>)
    std::function<void(Args...)> OnMainThread(F&& f) {
  return OnMainThread<Args...>(std::function<void(Args...)>(std::forward<F>(f)));
}

}  // namespace hunt
