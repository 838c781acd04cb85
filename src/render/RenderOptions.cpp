/*
 * Parses the renderer's command line into RenderOptions and holds its usage text. Help and version
 * are searched for across all arguments first, so they win even over a bad value elsewhere. The
 * first argument must then name a known figure, and the rest are read as flag-value pairs;
 * --replay-check is the only flag that takes no value. Numbers go through ParseInt, which accepts
 * a leading plus sign and rejects trailing text. The GIF tuning flags are checked against --gif
 * only after the whole line is read, so their order does not matter.
 */
#include "render/RenderOptions.hpp"

#include <charconv>
#include <limits>

#include "figures/FigureTable.hpp"

namespace vortema::render {

// The ranges printed here are the ones ParseRenderOptions enforces.
const char* const kRenderUsage =
    "usage: vortema-render FIGURE [options]\n"
    "       vortema-render --help | --version\n"
    "Draws a figure without a display, as if its rows had been typed and Play pressed.\n"
    "  FIGURE: tetraspirale | bsymm | strutture-raggiate | propagazione-1 ... propagazione-6 |\n"
    "          composizione | stella\n"
    "  --canvas WxH       canvas width x height (1..16384 each); default 1000x800\n"
    "  --origin X,Y       Origin; default the canvas centre\n"
    "  --row N=TEXT       the text typed into data-entry row N (1..13); other rows hold what\n"
    "                     --ini's section gives, else \"0.0\"\n"
    "  --orario 0|1       the direction: 1 clockwise (default), 0 anticlockwise\n"
    "  --h4 TEXT          the text typed into row 4 at Composizione's second data entry\n"
    "  --ini FILE         the settings file to read (default: none); it is never written\n"
    "  --stop-after N     press Stop during the Nth pacing after a step\n"
    "  --trace FILE       every drawing call in call order (\"-\" = stdout)\n"
    "  --values FILE      the lines logged to the values list\n"
    "  --png FILE         the final canvas as a PNG\n"
    "  --svg FILE         the final canvas as an SVG picture, made of the circles, lines and\n"
    "                     pixels drawn since the last clear\n"
    "  --gif FILE         the run as an animated GIF: a frame at every pacing (each step as the\n"
    "                     user sees it), then the final picture, held 2 s\n"
    "  --gif-every K      keep only every Kth frame of --gif (K >= 1; default 1)\n"
    "  --gif-delay MS     how long each frame of --gif shows, in milliseconds (0..655350, kept\n"
    "                     to hundredths of a second; default 40)\n"
    "  --replay-check     replay the figure on a cleared canvas; exit 3 if it differs\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "Output files appear whole or not at all: each is written beside its place, then renamed.\n"
    "exit status: 0 drawn, 2 parameters rejected, 3 replay differs, 64 bad command line or an\n"
    "             --ini file that cannot be read, 73 an output file that cannot be written\n";

namespace {

// GIF keeps a frame's time in hundredths of a second, in 16 bits.
constexpr int kLongestGifDelayMs = 655350;

template <class Int>
bool ParseInt(std::string_view text, Int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading '+', so it is skipped here: "+12" gives 12.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  // Trailing text, whitespace and out-of-range values fail: "12x" stops at 'x', so end != last.
  return ec == std::errc() && end == last;
}

bool ParsePair(std::string_view text, char separator, int& a, int& b) {
  // The text is split at the first separator: "10x20x3" gives a = 10, and "20x3" then fails to
  // parse.
  const auto at = text.find(separator);
  return at != std::string_view::npos && ParseInt(text.substr(0, at), a) &&
         ParseInt(text.substr(at + 1), b);
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  RenderOptions o;
  for (const std::string& arg : args) {
    // Help is looked for before version, so "--version --help" prints the help.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    }
  }
  for (const std::string& arg : args) {
    if (arg == "--version") {
      o.version = true;
      return o;
    }
  }
  // Only when neither help nor version was asked for is a figure needed.
  if (args.empty()) {
    error = "no figure named";
    return std::nullopt;
  }
  o.figure = args[0];
  bool gifTuned = false;
  if (!figures::FindFigureByName(o.figure)) {
    error = "unknown figure '" + o.figure + "'";
    return std::nullopt;
  }
  // Flags may come in any order; a repeated flag overwrites its earlier value, while --row with
  // different row numbers accumulates.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--replay-check") {
      o.replayCheck = true;
      continue;
    }
    // The next argument is always taken as the value, even when it looks like a flag: "--png
    // --svg" writes the PNG to a file named "--svg".
    if (i + 1 >= args.size()) {
      error = "missing value after " + flag;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (flag == "--canvas") {
      ok = ParsePair(value, 'x', o.width, o.height) && o.width >= 1 && o.height >= 1 &&
           o.width <= 16384 && o.height <= 16384;
    } else if (flag == "--origin") {
      int x = 0, y = 0;
      ok = ParsePair(value, ',', x, y);
      // The pair is stored even when parsing failed; the error return below discards o in that
      // case.
      o.origin = std::make_pair(x, y);
    } else if (flag == "--row") {
      const auto eq = value.find('=');
      int row = 0;
      // The split is at the first '=', so "3=a=b" types "a=b" into row 3, and "3=" types empty
      // text.
      ok = eq != std::string::npos && ParseInt(std::string_view(value).substr(0, eq), row) &&
           row >= 1 && row <= 13;
      if (ok) o.rows[row] = value.substr(eq + 1);
    } else if (flag == "--orario") {
      // Only the exact texts "0" and "1" are accepted; "01" is refused.
      ok = value == "0" || value == "1";
      o.orario = value == "1" ? 1 : 0;
    } else if (flag == "--h4") {
      o.h4 = value;
    } else if (flag == "--ini") {
      o.ini = value;
    } else if (flag == "--stop-after") {
      std::int64_t n = 0;
      ok = ParseInt(value, n) && n >= 1;
      o.stopAfter = n;
    } else if (flag == "--trace") {
      o.trace = value;
    } else if (flag == "--values") {
      o.values = value;
    } else if (flag == "--png") {
      o.png = value;
    } else if (flag == "--svg") {
      o.svg = value;
    } else if (flag == "--gif") {
      o.gif = value;
    } else if (flag == "--gif-every") {
      // The value is parsed straight into o; a bad one ends parsing, so it never takes effect.
      ok = ParseInt(value, o.gifEvery) && o.gifEvery >= 1;
      gifTuned = true;
    } else if (flag == "--gif-delay") {
      ok = ParseInt(value, o.gifDelayMs) && o.gifDelayMs >= 0 && o.gifDelayMs <= kLongestGifDelayMs;
      gifTuned = true;
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + flag + ": '" + value + "'";
      return std::nullopt;
    }
  }
  // This is checked after the loop, so "--gif-every 2 --gif out.gif" is accepted.
  if (gifTuned && !o.gif) {
    error = "--gif-every and --gif-delay need --gif";
    return std::nullopt;
  }
  return o;
}

}  // namespace vortema::render
