#pragma once
// FontAtlas: a TrueType font baked into one-channel glyph atlases, one per
// pixel size, and the layout of text in a box: lines broken at spaces to fit
// its width (or only at newlines), placed by a TextAnchor.
//
//   FontAtlas::Load(path, error)       the font file's bytes; null with the reason
//   Size(pixels)                       the atlas of that size (rounded), baked on first use
//   Layout(text, box, pixels, alignment, wrap, out)   glyph quads, atlas pixels and frame pixels
//
// Text is UTF-8; the atlases hold Latin-1 (code points 32 to 255), and any
// other character draws as '?'. Baking is deterministic: the same font and
// size give the same atlas bit for bit.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/TextAnchor.hpp"

namespace hunt {

class FontAtlas {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224;

  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  struct Atlas {
    int pixels = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<Glyph> glyphs;  // kCount, from kFirst
    float ascent = 0, descent = 0, lineGap = 0;
    uint64_t id = 0;  // unique per atlas, for backends that upload it
  };
  struct Quad {
    float x0, y0, x1, y1;  // frame pixels
    float u0, v0, u1, v1;  // atlas fractions
  };

  static std::shared_ptr<FontAtlas> Load(const std::string& path, std::string& error);

  const Atlas& Size(float pixels);
  // Lays `text` out in the box (frame pixels); the quads use Size(pixels).
  void Layout(std::string_view text, float left, float top, float width, float height, float pixels,
              TextAnchor alignment, bool wrap, std::vector<Quad>& out);
  float Measure(std::string_view text, float pixels);

 private:
  explicit FontAtlas(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  static int Index(uint32_t codePoint);

  std::vector<unsigned char> bytes_;
  std::map<int, Atlas> atlases_;
  uint64_t nextId_ = 1;
  struct Line {  // [begin, end) of codes_
    size_t begin, end;
    float width;
  };
  std::vector<uint32_t> codes_;  // scratch: the text decoded
  std::vector<Line> lines_;      // scratch: its lines
};

}  // namespace hunt
