// The renderer's cost: a steady frame of the hunt drawn at 1280x720 through
// GL ES in a headless context (Mesa's software rasteriser on this machine),
// in free aim and through the scope, on each hunting ground.
//
//   build/release/bench/render_bench
//   taskset -c 0,1 build/release/bench/render_bench        (two cores)
//
// The time per iteration is the whole frame as a player waits for it: the
// engine's step, gathering the draw list, drawing, and glFinish (the
// rasteriser works behind the calls; without it a frame would look free).
// Counters: draw_ms (the drawing part alone), fps, draw_calls, triangles,
// terrain_chunks, world_items, allocs_per_frame (the program's own heap
// allocations, the step's and the drawing's; the driver's are not counted). Mesa's thread count follows
// LP_NUM_THREADS.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/shooting/FPSInputController.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/render/GlesRenderer.hpp"
#include "platform/render/HeadlessContext.hpp"
#include "support/AllocationCounter.hpp"
#include "support/HuntSession.hpp"

namespace hunt {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// range(0): the ground (3 forest, 4 snow, 5 desert); range(1): 1 through the scope, 0 free aim.
void BM_HuntFrameDrawn(benchmark::State& state) {
  std::string error;
  const auto context = HeadlessContext::Make(kWidth, kHeight, error);
  const auto renderer = context ? GlesRenderer::Make({}, error) : nullptr;
  if (!renderer) {
    state.SkipWithError(("no headless GL ES: " + error).c_str());
    return;
  }
  auto engine = bench::LoadGameplay(3, static_cast<int>(state.range(0)));
  bench::StartHunt(*engine);
  if (state.range(1) == 0) {
    bench::View()->GetComponent<FPSInputController>()->zoomOut();
    engine->System<InputSystem>().scripted().Release("PressedForShoot");
  }
  engine->RunFrames(60);
  const Frame frame{kWidth, kHeight, {}, {}};
  for (int i = 0; i < 5; ++i) {  // shaders, buffers and glyphs made
    engine->Step();
    renderer->Draw(*engine, frame);
  }
  glFinish();
  double drawSeconds = 0;
  const long long allocations = bench::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine->Step();
    const auto drawn = std::chrono::steady_clock::now();
    renderer->Draw(*engine, frame);
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    drawSeconds += std::chrono::duration<double>(end - drawn).count();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  const RenderStats& stats = renderer->stats();
  const long long allocated = bench::AllocationCount() - allocations;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["draw_ms"] = drawSeconds * 1000 / iterations;
  state.counters["fps"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["terrain_chunks"] = stats.terrainChunks;
  state.counters["world_items"] = stats.worldItems;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / iterations;
  state.SetLabel(renderer->name());
}

BENCHMARK(BM_HuntFrameDrawn)
    ->ArgNames({"ground", "scope"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
