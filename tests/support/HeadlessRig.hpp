#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/Canvas.hpp"
#include "engine/Drawing.hpp"
#include "figures/FigureSet.hpp"
#include "render/ScriptedHost.hpp"

namespace vortema::testing {

// A private folder that disappears with the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Everything a figure run needs, without windows: a canvas whose repaint replays the figures
// that are on, the shared state, every figure, and a scripted user with a virtual clock.
struct HeadlessRig {
  explicit HeadlessRig(int width = 200, int height = 200);

  // What the menu does for a figure that is off: switch it on and run it (here, synchronously).
  void Run(int figureId);
  std::vector<std::uint32_t> Pixels() const;
  // The figure replayed alone on a cleared canvas.
  std::vector<std::uint32_t> ReplayAlone(int figureId);

  TempDir dir;
  canvas::Canvas canvas;
  engine::SharedState state;
  figures::FigureSet figures;
  render::ScriptedHost host;
};

// A recorded primitive call.
struct RecordedCall {
  std::string kind;  // circle, line, pixel, clear
  std::vector<long long> v;  // the converted values (or -999999999 where there was no pixel)
  int result = 0;
};

class CallRecorder final : public canvas::CallObserver {
 public:
  std::vector<RecordedCall> calls;
  std::vector<RecordedCall> Circles() const;

  void OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r, int drawn,
                platform::Colour) override;
  void OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
              canvas::PixelCoord y2, platform::Colour) override;
  void OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour, int set) override;
  void OnClear(int repaint) override;
};

}  // namespace vortema::testing
