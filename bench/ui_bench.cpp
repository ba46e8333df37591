// The interface layer's cost per frame: widgets written every frame (texts,
// fill images, sliders with a listener) and an immediate pass drawing a
// crosshair and a score overlay, with the heap allocations of a steady frame;
// and a button click through its listeners.
//
//   build/release/bench/ui_bench
//
// Counters: allocs_per_frame (must be 0), draws (of the last pass),
// allocs_per_click (must be 0).

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <string>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/ui/UI.hpp"

namespace hunt {
namespace {

constexpr int kWarmupFrames = 120;

// Texts the HUD cycles through; made once, so that the frame measures the
// widgets and not the formatting of numbers.
const std::vector<std::string>& Captions() {
  static const std::vector<std::string> captions = {"3/10", "4/10", "Time 00:59",
                                                    "A longer caption, past SSO"};
  return captions;
}

// Writes its widgets every frame, as timers, fill bars and tweens do.
class Hud : public Behaviour {
 public:
  Text* text = nullptr;
  Image* fill = nullptr;
  Slider* bar = nullptr;
  int frame = 0;
  void Update() override {
    ++frame;
    text->setText(Captions()[static_cast<size_t>(frame) % Captions().size()]);
    text->setColor(frame % 2 ? Color::red() : Color::white());
    fill->setFillAmount(static_cast<float>(frame % 100) / 100.0f);
    bar->setValue(static_cast<float>(frame % 50) / 50.0f);
  }
};

// A crosshair at the screen centre and a score overlay.
class Overlay : public Behaviour {
 public:
  Texture2D crosshair{"Crosshair", 64, 64};
  GUIStyle banner;
  int frame = 0;
  void OnGUI() override {
    ++frame;
    InterfaceSystem& ui = Engine::current().System<InterfaceSystem>();
    const float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    GUI::setColor(Color(1, 1, 1, 0.8f));
    GUI::DrawTexture(Rect(w * 0.5f - 32, h * 0.5f - 32, 64, 64), crosshair);
    GUI::setColor(Color::white());
    GUI::skin().label.fontSize = 35;
    GUI::Label(Rect(20, 20, 300, 40), Captions()[static_cast<size_t>(frame) % Captions().size()]);
    banner.fontSize = 35;
    banner.alignment = TextAnchor::MiddleCenter;
    GUI::Label(Rect(w * 0.5f - 150, h * 0.5f - 50, 300, 100), Captions()[3], banner);
  }
};

void BM_InterfaceFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  float heard = 0;
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("hud");
    Hud* hud = o->AddComponent<Hud>();
    hud->text = GameObject::Create("text", &o->transform())->AddComponent<Text>();
    hud->fill = GameObject::Create("fill", &o->transform())->AddComponent<Image>();
    hud->bar = GameObject::Create("bar", &o->transform())->AddComponent<Slider>();
    hud->bar->onValueChanged.AddListener([&heard](float v) { heard += v; });
  }
  GameObject::Create("overlay")->AddComponent<Overlay>();
  engine.RunFrames(kWarmupFrames);

  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["draws"] = static_cast<double>(engine.System<InterfaceSystem>().lastPass().size());
  benchmark::DoNotOptimize(heard);
}

// A click through eight listeners, one of them bound to a method.
struct Sink {
  long long calls = 0;
  void Hit() { ++calls; }
};

void BM_ButtonClick(benchmark::State& state) {
  Engine engine({}, SettingsStore::InMemory());
  Button* button = GameObject::Create("button")->AddComponent<Button>();
  Sink sink;
  for (int i = 0; i < 7; ++i) button->onClick.AddListener([&sink] { ++sink.calls; });
  button->onClick.AddListener(&sink, &Sink::Hit);
  for (int i = 0; i < 100; ++i) button->Click();
  bench::TimedSteps(state, "allocs_per_click", [&] { button->Click(); });
  benchmark::DoNotOptimize(sink.calls);
}

BENCHMARK(BM_InterfaceFrame)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ButtonClick);

}  // namespace
}  // namespace hunt
