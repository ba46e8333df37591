/*
 * Copies a format text into a new string, replacing each item with the text its argument appends.
 * One cursor, pos, is shared by the parsing lambdas and the main loop, which alternates between
 * literal text and one item. An item is parsed completely before AppendTo writes it, and padding
 * comes last because it depends on the length written. Faults found in the format throw
 * FormatError, so the caller gets no partial text.
 */
#include "platform/engine/text/TextFormat.hpp"

// Composite formatting: the items {index[,width][:format]} of a format text, each appended by its
// argument.

#include <algorithm>

#include "platform/engine/text/TextFormatInternal.hpp"

namespace hunt {
namespace {

// UTF-8 code points, so that alignment pads "é" like "e".
std::size_t CodePoints(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, two bytes, and counts
  // as 1.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

// Items are {index[,width][:format]} with optional spaces after the index and the width.
std::string Format(std::string_view format, std::span<const FormatArg> args) {
  // The result is the one allocation; reserving avoids regrowing it for typical texts.
  std::string out;
  out.reserve(format.size() + 8 * args.size());
  const std::size_t length = format.size();
  std::size_t pos = 0;
  auto skipSpaces = [&] {
    while (pos < length && format[pos] == ' ') ++pos;
  };
  // Reports the opening brace, not the end of the text where the shortage shows.
  auto requireMore = [&](std::size_t itemStart) {
    if (pos >= length) throw FormatError(itemStart, "format item is not closed with '}'");
  };
  // Needs a digit at pos, since the first one is read unchecked. Reading stops once the value
  // reaches 1000000, so it stays below 10000000 and cannot overflow.
  auto readNumber = [&](std::size_t itemStart) {
    std::size_t value = 0;
    do {
      value = value * 10 + static_cast<std::size_t>(format[pos] - '0');
      ++pos;
      requireMore(itemStart);
    } while (textformat::IsDigit(format[pos]) && value < 1000000);
    return value;
  };

  while (true) {
    // Literal text up to the next item.
    while (pos < length) {
      const char c = format[pos++];
      if (c == '}') {
        if (pos < length && format[pos] == '}') {
          ++pos;
        } else {
          throw FormatError(pos - 1, "'}' without a matching '{' (write '}}' for a brace)");
        }
      } else if (c == '{') {
        if (pos < length && format[pos] == '{') {
          ++pos;
        } else {
          // Step back onto the brace: with pos left at the end, a text ending in "{" would pass
          // the check below as finished.
          --pos;
          break;
        }
      }
      out += c;
    }
    if (pos == length) break;

    const std::size_t itemStart = pos++;
    if (pos >= length || !textformat::IsDigit(format[pos])) {
      throw FormatError(pos, "expected an argument index after '{' (write '{{' for a brace)");
    }
    const std::size_t indexPos = pos;
    const std::size_t index = readNumber(itemStart);
    if (index >= args.size()) {
      throw FormatError(indexPos, "argument index " + std::to_string(index) + " is past the " +
                                      std::to_string(args.size()) + " argument(s) given");
    }
    skipSpaces();
    requireMore(itemStart);
    std::size_t width = 0;
    bool leftAlign = false;
    if (format[pos] == ',') {
      ++pos;
      skipSpaces();
      requireMore(itemStart);
      if (format[pos] == '-') {
        leftAlign = true;
        ++pos;
        requireMore(itemStart);
      }
      if (!textformat::IsDigit(format[pos])) throw FormatError(pos, "expected a width after ','");
      width = readNumber(itemStart);
      skipSpaces();
      requireMore(itemStart);
    }

    std::string_view itemFormat;
    std::string unescaped;  // only when the item's format text holds "{{" or "}}"
    std::size_t formatStart = pos;
    if (format[pos] == ':') {
      formatStart = ++pos;
      bool escaped = false;
      while (true) {
        requireMore(itemStart);
        const char c = format[pos];
        // Pairs are taken from the left: in "{0:00}}}" the first two closing braces give a literal
        // one and the third closes the item, so 7 prints "07}".
        const bool doubled = pos + 1 < length && format[pos + 1] == c;
        if (c == '{' && !doubled) throw FormatError(pos, "'{' inside a format item (write '{{')");
        if (c == '}' && !doubled) break;
        if (c == '{' || c == '}') {
          // The first pair copies the text before it; from then on characters are added singly.
          if (!escaped) unescaped.assign(format.substr(formatStart, pos - formatStart));
          escaped = true;
          ++pos;
        }
        if (escaped) unescaped += c;
        ++pos;
      }
      itemFormat = escaped ? std::string_view(unescaped) : format.substr(formatStart, pos - formatStart);
    }
    if (format[pos] != '}') throw FormatError(pos, "expected '}' to close the format item");
    ++pos;

    const std::size_t itemBegin = out.size();
    args[index].AppendTo(out, itemFormat, formatStart);
    const std::size_t shown = CodePoints(std::string_view(out).substr(itemBegin));
    // The width is a minimum, so longer text is never cut. "{0,5}" with 42 gets three spaces in
    // front, "{0,-5}" three behind.
    if (shown < width) {
      if (leftAlign) {
        out.append(width - shown, ' ');
      } else {
        out.insert(itemBegin, width - shown, ' ');
      }
    }
  }
  return out;
}

}  // namespace hunt
