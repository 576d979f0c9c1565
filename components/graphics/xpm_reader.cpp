/*
 * Parses XPM text without the toolkit's image plugins. It collects the C strings after the XPM
 * mark, reads width, height, colour count and characters per pixel from the first, builds a
 * palette from the colour lines, and then maps each pixel key of the rows through it into an
 * ARGB32 image. Any mismatch in counts, lengths, keys or colours returns a null image, never a
 * partial one.
 */
#include "components/graphics/xpm_reader.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace race {
namespace {

// The quoted strings of the C array, in order; comments skipped. Empty when a string does not
// end on its line, or when there is no "/* XPM */" mark to begin with.
std::vector<std::string_view> QuotedStrings(std::string_view text) {
  std::vector<std::string_view> strings;
  const std::size_t mark = text.find("/* XPM */");
  if (mark == std::string_view::npos) return strings;
  for (std::size_t at = mark + 9; at < text.size();) {
    if (text.compare(at, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", at + 2);
      if (end == std::string_view::npos) return {};
      at = end + 2;
    } else if (text[at] == '"') {
      const std::size_t end = text.find_first_of("\"\n", at + 1);
      // A string must close on its own line; a newline or the end of the text first rejects the
      // whole file.
      if (end == std::string_view::npos || text[end] != '"') return {};
      strings.push_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      // Commas, braces and the declaration are skipped to the next quote or slash; a slash that
      // opens no comment is stepped over by one character.
      at = std::min(text.find_first_of("\"/", at + 1), text.size());
    }
  }
  return strings;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Zero, negatives and trailing characters such as "16px" are rejected, so every count used later
  // is at least 1.
  if (error != std::errc() || end != word.data() + word.size() || value <= 0) return std::nullopt;
  return value;
}

// The colour of the "c" key: "None" is transparent, "#" and hex digits opaque.
std::optional<QRgb> VisualColor(std::string_view definition) {
  const std::vector<std::string_view> words = Words(definition);
  // Definitions are key and value pairs ("m white c #FFFFFF"); the first "c" pair decides, and a
  // symbolic name such as "white" is rejected.
  for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
    if (words[i] != "c") continue;
    const std::string_view value = words[i + 1];
    if (QLatin1StringView(value.data(), value.size()).compare(u"none", Qt::CaseInsensitive) == 0)
      return qRgba(0, 0, 0, 0);
    if (value.empty() || value.front() != '#') return std::nullopt;
    // QColor parses the hex forms; rgb() gives the colour with opaque alpha.
    const QColor color = QColor::fromString(QLatin1StringView(value.data(), value.size()));
    if (!color.isValid()) return std::nullopt;
    return color.rgb();
  }
  return std::nullopt;
}

// The colours by their characters. One character a pixel, as the program's bitmaps have it, is
// a table lookup; more characters a pixel go through a map.
class Palette {
 public:
  explicit Palette(std::size_t chars_per_pixel) : chars_per_pixel_(chars_per_pixel) {}

  void Add(std::string_view key, QRgb color) {
    if (chars_per_pixel_ == 1) {
      // The key's byte indexes a 256-entry table; with either store, a repeated key overwrites the
      // earlier colour.
      by_char_[static_cast<unsigned char>(key[0])] = color;
    } else {
      by_key_[key] = color;
    }
  }

  std::optional<QRgb> Find(std::string_view key) const {
    // A byte that no colour line defined gives an empty optional, which fails the read.
    if (chars_per_pixel_ == 1) return by_char_[static_cast<unsigned char>(key[0])];
    const auto found = by_key_.find(key);
    return found == by_key_.end() ? std::nullopt : std::optional<QRgb>(found->second);
  }

 private:
  std::size_t chars_per_pixel_;
  std::array<std::optional<QRgb>, 256> by_char_{};
  std::unordered_map<std::string_view, QRgb> by_key_;
};

}  // namespace

QImage ReadXpm(const QByteArray& data) {
  const std::vector<std::string_view> strings =
      QuotedStrings(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
  if (strings.empty()) return {};
  const std::vector<std::string_view> values = Words(strings[0]);
  if (values.size() < 4) return {};
  const std::optional<int> width = Number(values[0]), height = Number(values[1]),
                           colors = Number(values[2]), chars = Number(values[3]);
  if (!width || !height || !colors || !chars) return {};
  const auto cpp = static_cast<std::size_t>(*chars);
  // The strings must be exactly the values line, the colours and the rows: "16 16 4 1" needs 21,
  // so extension strings reject the file.
  if (strings.size() != 1 + static_cast<std::size_t>(*colors) + static_cast<std::size_t>(*height))
    return {};

  Palette palette(cpp);
  for (int i = 1; i <= *colors; ++i) {
    const std::string_view line = strings[static_cast<std::size_t>(i)];
    // A colour line is cpp key characters and then its definition, so one no longer than the key
    // has none.
    if (line.size() <= cpp) return {};
    const std::optional<QRgb> color = VisualColor(line.substr(cpp));
    if (!color) return {};
    palette.Add(line.substr(0, cpp), *color);
  }

  QImage image(*width, *height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < *height; ++y) {
    const std::string_view row = strings[static_cast<std::size_t>(1 + *colors + y)];
    // Each row must be width × cpp characters, e.g. 32 for 16 pixels at 2 characters each.
    if (row.size() != cpp * static_cast<std::size_t>(*width)) return {};
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < *width; ++x) {
      const std::optional<QRgb> color =
          palette.Find(row.substr(cpp * static_cast<std::size_t>(x), cpp));
      if (!color) return {};
      pixels[x] = *color;
    }
  }
  return image;
}

}  // namespace race
