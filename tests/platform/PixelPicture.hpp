#pragma once
// Pictures of small surfaces as text, one string per row, so that a test states the exact
// pixels it expects as ASCII art.
#include <map>
#include <string>
#include <vector>

#include "platform/Surface.hpp"

namespace vortema::testing {

using Picture = std::vector<std::string>;

// '.' for white, the mapped letter for each named colour, '?' for any other colour.
inline Picture PictureOf(const platform::Surface& surface,
                         const std::map<platform::Colour, char>& letters) {
  Picture rows;
  for (int y = 0; y < surface.Height(); ++y) {
    std::string row;
    for (int x = 0; x < surface.Width(); ++x) {
      const platform::Colour c = surface.GetPixel(x, y);
      const auto found = letters.find(c);
      row += found != letters.end() ? found->second : c == platform::kWhite ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

inline std::string Joined(const Picture& picture) {
  std::string text = "\n";
  for (const auto& row : picture) text += row + "\n";
  return text;
}

}  // namespace vortema::testing
