#pragma once
// Event<Args...>: a list of listeners that widgets call (a button's onClick,
// a slider's onValueChanged) and game code adds to and removes from.
//
//   AddListener(f)                    a callable taking Args... or nothing; returns its id
//   AddListener(key, f)               the same, also removable by the key
//   AddListener(target, &T::method)   keyed by (target, method); the method may
//                                     take Args... or nothing
//   RemoveListener(id | key | target, &T::method), RemoveAllListeners()
//   Invoke(args...), listenerCount()
//
// Invariants:
//  - A run of Invoke calls the listeners as they were when it began, in the
//    order they were added: one added during the run waits for the next
//    run, one removed during the run is still called in it. The list can
//    change freely meanwhile, even from inside a listener; a nested Invoke
//    sees the list as it is when it begins.
//  - Removing by key removes every listener with that key, so game code can
//    remove what it added without keeping ids.
//  - A listener bound to an engine object (a component) is skipped once that
//    object is destroyed.
//  - Invoke does not allocate. Copying an event copies its live listeners,
//    so a cloned widget keeps its bindings.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/Object.hpp"

namespace hunt {

// Names one added listener of one event.
struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

// What a listener was added for, so that it can be removed without its id:
// a target and one of its methods, a free function, or an owner and a tag.
class ListenerKey {
 public:
  ListenerKey() = default;

  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  static ListenerKey Of(const T* target, M method) {
    static_assert(sizeof(M) <= kMethodBytes, "a method pointer larger than the key holds");
    ListenerKey key;
    key.target_ = target;
    std::memcpy(key.method_.data(), &method, sizeof(M));
    return key;
  }
  template <class F>
  requires std::is_function_v<F>
  static ListenerKey Of(F* function) {
    static_assert(sizeof(F*) <= kMethodBytes, "a function pointer larger than the key holds");
    ListenerKey key;
    std::memcpy(key.method_.data(), &function, sizeof(F*));
    return key;
  }
  static ListenerKey Of(const void* owner, uintptr_t tag) {
    ListenerKey key;
    key.target_ = owner;
    std::memcpy(key.method_.data(), &tag, sizeof(tag));
    key.method_.back() = 1;  // a tag never equals a method of the same owner
    return key;
  }

  friend bool operator==(const ListenerKey&, const ListenerKey&) = default;

 private:
  static constexpr size_t kMethodBytes = 2 * sizeof(void*) + 1;
  const void* target_ = nullptr;
  std::array<unsigned char, kMethodBytes> method_{};
};

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      RemoveAllListeners();
      CopyFrom(other);
    }
    return *this;
  }

  // ---- adding ----
  template <class F>
  requires(std::is_invocable_v<std::decay_t<F>&, Args...> || std::is_invocable_v<std::decay_t<F>&>) ListenerId
      AddListener(F&& listener) {
    return Push(ListenerKey(), false, Wrap(std::forward<F>(listener)), Ref<Object>(), false);
  }
  template <class F>
  requires(std::is_invocable_v<std::decay_t<F>&, Args...> || std::is_invocable_v<std::decay_t<F>&>) ListenerId
      AddListener(const ListenerKey& key, F&& listener) {
    return Push(key, true, Wrap(std::forward<F>(listener)), Ref<Object>(), false);
  }
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> ListenerId AddListener(T* target, M method) {
    Ref<Object> guard;
    bool guarded = false;
    if constexpr (std::is_base_of_v<Object, T>) {
      guard = Ref<Object>(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(target)));
      guarded = true;
    }
    return Push(ListenerKey::Of(target, method), true, Bind(target, method), guard, guarded);
  }

  // ---- removing ----
  // Each returns whether something was removed.
  bool RemoveListener(ListenerId id) {
    return RemoveWhere([id](const Entry& e) { return e.id == id.value; });
  }
  bool RemoveListener(const ListenerKey& key) {
    return RemoveWhere([&key](const Entry& e) { return e.keyed && e.key == key; });
  }
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  bool RemoveListener(T* target, M method) { return RemoveListener(ListenerKey::Of(target, method)); }
  void RemoveAllListeners() {
    RemoveWhere([](const Entry&) { return true; });
  }

  // ---- calling ----
  void Invoke(Args... args) {
    const uint64_t start = ++epoch_;
    ++depth_;
    const RunEnd end{*this};
    const size_t n = entries_.size();  // later additions are not for this run
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];  // stays put until the outermost run ends
      if (e.added >= start || (e.removed != 0 && e.removed < start)) continue;
      if (e.guarded && !e.guard) {
        MarkRemoved(e);
        continue;
      }
      e.call(args...);
    }
  }

  int listenerCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed == 0; }));
  }

 private:
  using Call = std::function<void(Args...)>;

  struct Entry {
    uint64_t id = 0;
    uint64_t added = 0;    // epoch when added
    uint64_t removed = 0;  // epoch when removed; 0 while listening
    bool keyed = false;
    bool guarded = false;  // call only while `guard` is alive
    ListenerKey key;
    Ref<Object> guard;
    Call call;
  };

  // Ends a run; the outermost one drops the removed entries.
  struct RunEnd {
    Event& event;
    ~RunEnd() {
      if (--event.depth_ == 0 && event.pendingErase_) event.Compact();
    }
  };

  template <class F>
  static Call Wrap(F&& f) {
    if constexpr (std::is_invocable_v<std::decay_t<F>&, Args...>) {
      return Call(std::forward<F>(f));
    } else {
      return [g = std::decay_t<F>(std::forward<F>(f))](Args...) mutable { g(); };
    }
  }
  template <class T, class M>
  static Call Bind(T* target, M method) {
    if constexpr (std::is_invocable_v<M, T*, Args...>) {
      return [target, method](Args... args) { std::invoke(method, target, args...); };
    } else {
      static_assert(std::is_invocable_v<M, T*>, "the method must take the event's arguments or none");
      return [target, method](Args...) { std::invoke(method, target); };
    }
  }

  ListenerId Push(const ListenerKey& key, bool keyed, Call call, const Ref<Object>& guard, bool guarded) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->added = epoch_;
    e->keyed = keyed;
    e->key = key;
    e->guarded = guarded;
    e->guard = guard;
    e->call = std::move(call);
    const ListenerId id{e->id};
    entries_.push_back(std::move(e));
    return id;
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    bool any = false;
    for (auto& e : entries_) {
      if (e->removed == 0 && pred(*e)) {
        MarkRemoved(*e);
        any = true;
      }
    }
    if (depth_ == 0 && pendingErase_) Compact();
    return any;
  }
  void MarkRemoved(Entry& e) {
    e.removed = ++epoch_;
    pendingErase_ = true;
  }
  void Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->removed != 0; });
    pendingErase_ = false;
  }
  void CopyFrom(const Event& other) {
    for (const auto& e : other.entries_) {
      if (e->removed != 0) continue;
      auto copy = std::make_unique<Entry>(*e);
      copy->id = nextId_++;
      copy->added = epoch_;
      entries_.push_back(std::move(copy));
    }
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  uint64_t epoch_ = 0;  // ticks at every run start and every removal
  int depth_ = 0;       // runs in progress (nested Invoke)
  bool pendingErase_ = false;
};

}  // namespace hunt
