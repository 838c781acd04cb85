#include "export/SvgWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/CFormat.hpp"

namespace vortema::exporting {
namespace {

using Kind = DrawnShape::Kind;

// Text is handed to the sink in pieces of about this size.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;
// How far a chord of a large circle's path may stray from the circle, in pixels.
constexpr double kChordTolerance = 0.1;
// Chords per arc at most (an arc over the canvas needs a handful).
constexpr double kMaxChords = 65536;

class Output {
 public:
  explicit Output(const std::function<void(std::string_view)>& sink) : sink_(sink) {
    text_.reserve(kPieceSize + 1024);
  }
  void Put(std::string_view text) {
    text_ += text;
    if (text_.size() >= kPieceSize) Flush();
  }
  void Flush() {
    if (text_.empty()) return;
    sink_(text_);
    text_.clear();
  }

 private:
  const std::function<void(std::string_view)>& sink_;
  std::string text_;
};

// A coordinate with at most three decimals and no trailing zeros: "12", "12.5", "-0.333".
std::string Number(double value) {
  std::string text = platform::CFormat("%.3f", value);
  if (const auto point = text.find('.'); point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string ColourText(platform::Colour c) {
  return platform::CFormat("#%02x%02x%02x", static_cast<unsigned>(c & 0xFFu),
                           static_cast<unsigned>((c >> 8) & 0xFFu),
                           static_cast<unsigned>((c >> 16) & 0xFFu));
}

struct Point {
  double x;
  double y;
};

struct Box {
  double left;
  double top;
  double right;
  double bottom;
  bool Holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Cuts the segment a-b to the box (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(Point& a, Point& b, const Box& box) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double enter = 0.0;
  double leave = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;  // parallel to this side and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  const Point start = a;
  if (enter > 0.0) a = {start.x + enter * dx, start.y + enter * dy};
  if (leave < 1.0) b = {start.x + leave * dx, start.y + leave * dy};
  return true;
}

// The arcs of the circle (centre, radius) that lie inside the box, as angle ranges.
std::vector<std::pair<double, double>> ArcsInside(Point centre, double radius, const Box& box) {
  std::vector<double> angles;
  // (R - u)(R + u) rather than R^2 - u^2: the squares of large radii lose the difference.
  const auto across = [radius](double u) { return std::sqrt((radius - u) * (radius + u)); };
  for (const double x : {box.left, box.right}) {
    const double u = x - centre.x;
    if (std::abs(u) > radius) continue;
    const double v = across(u);
    for (const double s : {-1.0, 1.0}) {
      const double y = centre.y + s * v;
      if (y >= box.top && y <= box.bottom) angles.push_back(std::atan2(s * v, u));
    }
  }
  for (const double y : {box.top, box.bottom}) {
    const double v = y - centre.y;
    if (std::abs(v) > radius) continue;
    const double u = across(v);
    for (const double s : {-1.0, 1.0}) {
      const double x = centre.x + s * u;
      if (x >= box.left && x <= box.right) angles.push_back(std::atan2(v, s * u));
    }
  }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  std::vector<std::pair<double, double>> arcs;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double from = angles[i];
    const double to = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * std::numbers::pi;
    const double middle = (from + to) / 2;
    if (box.Holds({centre.x + radius * std::cos(middle), centre.y + radius * std::sin(middle)})) {
      arcs.emplace_back(from, to);
    }
  }
  return arcs;
}

class SvgBuilder {
 public:
  SvgBuilder(int width, int height, const std::function<void(std::string_view)>& sink)
      : width_(width),
        height_(height),
        out_(sink),
        // Line ends and arcs are cut a little outside the canvas, so that their square ends and
        // strokes never show at its edges.
        lineBox_{-1.0, -1.0, width + 1.0, height + 1.0},
        arcBox_{-2.0, -2.0, width + 2.0, height + 2.0},
        plainCircleLimit_(std::max(4.0 * (static_cast<double>(width) + height), 4096.0)) {}

  void Begin() {
    const std::string w = std::to_string(width_);
    const std::string h = std::to_string(height_);
    out_.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out_.Put("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
             "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n");
    out_.Put("<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n");
    out_.Put("<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\">\n");
  }

  void End() {
    CloseGroup();
    out_.Put("</g>\n</svg>\n");
    out_.Flush();
  }

  void Add(const DrawnShape& s) {
    switch (s.kind) {
      case Kind::Pixel:
        AddPixel(s.a, s.b, s.colour);
        break;
      case Kind::Line:
        AddLine(s);
        break;
      case Kind::Circle:
        AddCircle(s);
        break;
    }
  }

 private:
  enum class Paint { None, Stroke, Fill };

  void Group(Paint paint, platform::Colour colour) {
    if (paint == paint_ && colour == colour_) return;
    CloseGroup();
    out_.Put(paint == Paint::Stroke ? "<g stroke=\"" : "<g fill=\"");
    out_.Put(ColourText(colour));
    out_.Put("\">\n");
    paint_ = paint;
    colour_ = colour;
  }
  void CloseGroup() {
    if (paint_ != Paint::None) out_.Put("</g>\n");
    paint_ = Paint::None;
  }

  void AddPixel(long long x, long long y, platform::Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Group(Paint::Fill, colour);
    out_.Put(platform::CFormat("<rect x=\"%lld\" y=\"%lld\" width=\"1\" height=\"1\"/>\n", x, y));
  }

  void AddLine(const DrawnShape& s) {
    const long long dx = static_cast<long long>(s.c) - s.a;
    const long long dy = static_cast<long long>(s.d) - s.b;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));  // pixels drawn
    if (steps == 0) return;
    if (steps == 1) {
      AddPixel(s.a, s.b, s.colour);
      return;
    }
    // Pixel i lies i / steps of the way along, rounded to the grid; the last is i = steps - 1.
    const double along = static_cast<double>(steps - 1) / static_cast<double>(steps);
    Point first{s.a + 0.5, s.b + 0.5};
    Point last{first.x + along * static_cast<double>(dx),
               first.y + along * static_cast<double>(dy)};
    if (!ClipSegment(first, last, lineBox_)) return;
    Group(Paint::Stroke, s.colour);
    out_.Put("<line x1=\"" + Number(first.x) + "\" y1=\"" + Number(first.y) + "\" x2=\"" +
             Number(last.x) + "\" y2=\"" + Number(last.y) + "\"/>\n");
  }

  void AddCircle(const DrawnShape& s) {
    const Point centre{static_cast<double>(s.a), static_cast<double>(s.b)};
    const double radius =
        std::abs(static_cast<double>(s.c));  // a negative radius gives the same box
    if (radius == 0.0 || !RingReachesCanvas(centre, radius)) return;
    Group(Paint::Stroke, s.colour);
    const double middle = radius - 0.5;  // the middle of the ring between radius - 1 and radius
    if (radius <= plainCircleLimit_) {
      out_.Put(platform::CFormat("<circle cx=\"%d\" cy=\"%d\" r=\"", s.a, s.b));
      out_.Put(Number(middle));
      out_.Put("\"/>\n");
      return;
    }
    const double step = 2.0 * std::sqrt(2.0 * kChordTolerance / middle);
    for (const auto& [from, to] : ArcsInside(centre, middle, arcBox_)) {
      const double chords = std::clamp(std::ceil((to - from) / step), 1.0, kMaxChords);
      std::string path = "<path d=\"M";
      for (double i = 0; i <= chords; ++i) {
        const double angle = from + (to - from) * (i / chords);
        if (i > 0) path += " L";
        path += Number(centre.x + middle * std::cos(angle)) + " " +
                Number(centre.y + middle * std::sin(angle));
      }
      out_.Put(path + "\"/>\n");
    }
  }

  // Whether any of the ring between radius - 1 and radius (with a pixel to spare) meets the
  // canvas: the canvas comes nearer than the outer edge and reaches beyond the inner one.
  bool RingReachesCanvas(Point centre, double radius) const {
    const double nearX = std::clamp(centre.x, 0.0, static_cast<double>(width_));
    const double nearY = std::clamp(centre.y, 0.0, static_cast<double>(height_));
    const double nearest = std::hypot(centre.x - nearX, centre.y - nearY);
    const double farthest = std::hypot(std::max(std::abs(centre.x), std::abs(centre.x - width_)),
                                       std::max(std::abs(centre.y), std::abs(centre.y - height_)));
    return nearest <= radius + 1.0 && farthest >= radius - 2.0;
  }

  const int width_;
  const int height_;
  Output out_;
  const Box lineBox_;
  const Box arcBox_;
  const double plainCircleLimit_;
  Paint paint_ = Paint::None;
  platform::Colour colour_ = 0;
};

}  // namespace

void WriteSvg(std::span<const DrawnShape> shapes, int width, int height,
              const std::function<void(std::string_view)>& sink) {
  SvgBuilder builder(width, height, sink);
  builder.Begin();
  for (const DrawnShape& shape : shapes) builder.Add(shape);
  builder.End();
}

std::string SvgText(std::span<const DrawnShape> shapes, int width, int height) {
  std::string text;
  WriteSvg(shapes, width, height, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace vortema::exporting
