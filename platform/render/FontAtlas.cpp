/*
 * Bakes glyph bitmaps from a TrueType font and turns text into textured quads. Load checks the
 * font and hands over its bytes, which are read again for each new size. Measure and Layout both
 * decode UTF-8 with Next, find glyphs with Index and take them from Size, which bakes a size on
 * first use and then reuses it. Layout works in scratch members, so calls on one atlas must not
 * overlap.
 */
#include "platform/render/FontAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace hunt {
namespace {

// The next code point of UTF-8 text; a broken sequence gives '?'.
uint32_t Next(std::string_view s, size_t& i) {
  // Needs i < s.size() and moves i by at least one byte, which is what ends the callers' loops.
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the lead byte's payload bits: for C3 A9, C3 & 1F = 3, then 3 * 64 + 41 = 233.
  uint32_t cp = c & (0x3Fu >> extra);
  for (; extra > 0; --extra) {
    // The offending byte is not consumed, so a good character right after a cut sequence is still
    // read.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  }
  return cp;
}

// Both helpers rely on TextAnchor listing its values row by row: value 5 is row 1, column 2.
bool Horizontal(TextAnchor a, int column) { return static_cast<int>(a) % 3 == column; }
bool Vertical(TextAnchor a, int row) { return static_cast<int>(a) / 3 == row; }

}  // namespace

std::shared_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty check must come first, as the font calls read the data. This info only tests the
  // font; Size prepares its own.
  if (bytes.empty() ||
      stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
    error = path + ": not a TrueType font";
    return nullptr;
  }
  error.clear();
  return std::shared_ptr<FontAtlas>(new FontAtlas(std::move(bytes)));
}

int FontAtlas::Index(uint32_t codePoint) {
  if (codePoint < static_cast<uint32_t>(kFirst) || codePoint >= static_cast<uint32_t>(kFirst + kCount))
    return '?' - kFirst;
  return static_cast<int>(codePoint) - kFirst;
}

const FontAtlas::Atlas& FontAtlas::Size(float pixels) {
  // Rounds before the lookup, so 13.6 and 14.4 share the atlas for 14.
  const int size = std::clamp(static_cast<int>(std::lround(pixels)), 6, 160);
  const auto found = atlases_.find(size);
  if (found != atlases_.end()) return found->second;
  Atlas atlas;
  atlas.pixels = size;
  atlas.id = nextId_++;
  atlas.width = 128;
  while (atlas.width < size * 12) atlas.width *= 2;
  atlas.height = atlas.width / 2;
  std::vector<stbtt_bakedchar> baked(kCount);
  // Doubles the height until all glyphs fit, stopping at 4096; the bake returns a positive row
  // count only when they do. Size 14 starts at 256 x 128.
  while (true) {
    atlas.alpha.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height), 0);
    const int rows = stbtt_BakeFontBitmap(bytes_.data(), 0, static_cast<float>(size), atlas.alpha.data(),
                                          atlas.width, atlas.height, kFirst, kCount, baked.data());
    if (rows > 0 || atlas.height >= 4096) break;
    atlas.height *= 2;
  }
  for (const stbtt_bakedchar& b : baked)
    atlas.glyphs.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                            static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  stbtt_fontinfo info;
  stbtt_InitFont(&info, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.descent = static_cast<float>(descent) * scale;
  atlas.lineGap = static_cast<float>(gap) * scale;
  return atlases_.emplace(size, std::move(atlas)).first->second;
}

float FontAtlas::Measure(std::string_view text, float pixels) {
  const Atlas& a = Size(pixels);
  float width = 0;
  for (size_t i = 0; i < text.size();) width += a.glyphs[static_cast<size_t>(Index(Next(text, i)))].advance;
  return width;
}

void FontAtlas::Layout(std::string_view text, float left, float top, float width, float height, float pixels,
                       TextAnchor alignment, bool wrap, std::vector<Quad>& out) {
  out.clear();
  const Atlas& a = Size(pixels);
  codes_.clear();
  for (size_t i = 0; i < text.size();) codes_.push_back(Next(text, i));
  const auto advance = [&a](uint32_t c) { return a.glyphs[static_cast<size_t>(Index(c))].advance; };

  // Lines as [begin, end) ranges of codes_: broken at newlines, and at the
  // last space that keeps a line within the width.
  std::vector<Line>& lines = lines_;
  lines.clear();
  size_t begin = 0;
  // The <= gives empty text one empty line, and text ending in a newline a last empty one; both
  // count in vertical alignment.
  while (begin <= codes_.size()) {
    size_t end = begin, lastSpace = std::string_view::npos;
    float w = 0, atSpace = 0;
    while (end < codes_.size() && codes_[end] != '\n') {
      const float next = w + advance(codes_[end]);
      if (wrap && next > width && end > begin) {
        // Goes back to the space and the width before it. With width 50 and 10 per character, "ab
        // cdef" overflows at e, so the line is "ab", 20 wide, and the next begins at c.
        if (lastSpace != std::string_view::npos) {
          end = lastSpace;
          w = atSpace;
        }
        break;
      }
      if (codes_[end] == ' ') {
        lastSpace = end;
        atSpace = w;
      }
      w = next;
      ++end;
    }
    lines.push_back({begin, end, w});
    if (end >= codes_.size()) break;
    begin = end + 1;  // past the newline or the space
  }

  // descent is negative, so subtracting it adds. The total leaves out the last gap: three lines of
  // 22 with gap 2 make 64.
  const float lineHeight = a.ascent - a.descent + a.lineGap;
  const float total = lineHeight * static_cast<float>(lines.size()) - a.lineGap;
  float y = top;
  if (Vertical(alignment, 1)) y = top + (height - total) * 0.5f;
  if (Vertical(alignment, 2)) y = top + height - total;
  for (const Line& line : lines) {
    float x = left;
    if (Horizontal(alignment, 1)) x = left + (width - line.width) * 0.5f;
    if (Horizontal(alignment, 2)) x = left + width - line.width;
    // Whole pixels keep glyphs sharp.
    x = std::round(x);
    const float baseline = std::round(y + a.ascent);
    for (size_t k = line.begin; k < line.end; ++k) {
      const Glyph& g = a.glyphs[static_cast<size_t>(Index(codes_[k]))];
      // Blank glyphs such as the space give no quad but still advance x.
      if (g.x1 > g.x0) {
        // Rounds the quad and not x, so the fractions of the advances do not pile up into drift.
        const float x0 = std::round(x + g.xoff), y0 = baseline + g.yoff;
        out.push_back({x0, y0, x0 + (g.x1 - g.x0), y0 + (g.y1 - g.y0), g.x0 / static_cast<float>(a.width),
                       g.y0 / static_cast<float>(a.height), g.x1 / static_cast<float>(a.width),
                       g.y1 / static_cast<float>(a.height)});
      }
      x += g.advance;
    }
    y += lineHeight;
  }
}

}  // namespace hunt
