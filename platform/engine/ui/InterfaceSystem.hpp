#pragma once
// InterfaceSystem: the engine's side of the immediate interface pass. It
// holds the pass's state (GUI colour and skin), records every draw of the
// pass, and keeps the draws of the last completed pass so that tests and
// scripts can read what was on screen in a headless run.
//
//   Engine::current().System<InterfaceSystem>()    made on first use
//   lastPass()                 the draws of the last completed pass, in call order
//   lastPassFrame()            the frame that pass belongs to (0: none yet)
//   LastPassJson()             the same draws as a JSON array, for scripts
//   screenWidth(), screenHeight()                        the engine's screen size
//   DrawTexture(), Label(), color(), setColor(), skin()  GUI's side
//
// The pass is the engine's: drawing is accepted only while it runs every
// OnGUI. Draws collect for the frame they are made in; the frame's end makes
// them the last pass, so a frame without draws leaves an empty last pass.
//
// Recording reuses its storage: a steady pass does not allocate once its
// labels have reached their longest.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/engine/ui/GUIStyle.hpp"
#include "platform/engine/ui/Texture2D.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Rect.hpp"

namespace hunt {

// One call of the interface pass, as it was made.
struct GuiDraw {
  enum class Kind { Texture, Label };
  Kind kind = Kind::Texture;
  Rect rect;          // pixels, origin at the top-left
  Color color;        // GUI::color() at the call (the tint)
  Texture2D texture;  // Texture draws
  std::string text;   // Label draws
  GUIStyle style;     // Label draws: the style given, or the skin's label
};

class InterfaceSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kInterface;

  // ---- the pass ----
  void EndOfFrame() override;
  std::span<const GuiDraw> lastPass() const { return {last_.data(), lastCount_}; }
  uint64_t lastPassFrame() const { return lastFrame_; }
  Json LastPassJson() const;

  // ---- drawing (what GUI forwards) ----
  void DrawTexture(Rect position, const Texture2D& image);
  void Label(Rect position, std::string_view text, const GUIStyle& style);
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  GUISkin& skin() { return skin_; }

  // ---- the screen (its size is the engine's; the device sets it) ----
  int screenWidth() const;
  int screenHeight() const;

 private:
  // Whether a draw may be recorded now; outside the pass, an error line.
  bool Accepting(const char* call);
  GuiDraw& Slot();  // the next record of the open pass

  Color color_ = Color::white();
  GUISkin skin_;
  uint64_t buildingFrame_ = 0;     // the frame the building draws belong to
  std::vector<GuiDraw> building_;  // slots are reused; the first count_ are this pass
  size_t count_ = 0;
  std::vector<GuiDraw> last_;
  size_t lastCount_ = 0;
  uint64_t lastFrame_ = 0;
};

}  // namespace hunt
