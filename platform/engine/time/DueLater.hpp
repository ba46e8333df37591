#pragma once
// DueLater: the order of the std heaps that hold timed entries (waiting
// sequences, delayed destroys, simulated events), any struct with a `due`
// time and a registration `order`. With it the entry due first is on top,
// and entries due at the same time come out in the order they went in, so
// that a run does the same thing every time.

namespace hunt {

struct DueLater {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
};

}  // namespace hunt
