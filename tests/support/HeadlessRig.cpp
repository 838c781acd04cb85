#include "support/HeadlessRig.hpp"

#include <random>

namespace vortema::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("vortema-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

HeadlessRig::HeadlessRig(int width, int height)
    : canvas(width, height), host(state, platform::ProfileFile((dir.Path() / "Vatrone.INI").string())) {
  state.Delay = 0;
  canvas.SetRepaintHandler([this] { figures::ReplayShownFigures(figures, state, canvas); });
}

void HeadlessRig::Run(int figureId) {
  state.FigureId = figureId;
  state.Flags(figureId).FigureOn = 1;
  state.FigureBusy = 1;
  figures::RunFigureById(figures, state, canvas, host);
}

std::vector<std::uint32_t> HeadlessRig::Pixels() const {
  const auto& s = canvas.Pixels();
  return {s.Data(), s.Data() + static_cast<std::size_t>(s.Width()) * s.Height()};
}

std::vector<std::uint32_t> HeadlessRig::ReplayAlone(int figureId) {
  canvas.ClearCanvas(false);
  figures::ReplayFigureById(figures, figureId, canvas);
  return Pixels();
}

namespace {
long long V(canvas::PixelCoord c) { return c ? *c : -999999999LL; }
}  // namespace

std::vector<RecordedCall> CallRecorder::Circles() const {
  std::vector<RecordedCall> out;
  for (const auto& c : calls) {
    if (c.kind == "circle") out.push_back(c);
  }
  return out;
}

void CallRecorder::OnCircle(canvas::PixelCoord cx, canvas::PixelCoord cy, canvas::PixelCoord r,
                            int drawn, platform::Colour) {
  calls.push_back({"circle", {V(cx), V(cy), V(r)}, drawn});
}
void CallRecorder::OnLine(canvas::PixelCoord x1, canvas::PixelCoord y1, canvas::PixelCoord x2,
                          canvas::PixelCoord y2, platform::Colour) {
  calls.push_back({"line", {V(x1), V(y1), V(x2), V(y2)}, 0});
}
void CallRecorder::OnPixel(canvas::PixelCoord x, canvas::PixelCoord y, platform::Colour, int set) {
  calls.push_back({"pixel", {V(x), V(y)}, set});
}
void CallRecorder::OnClear(int repaint) { calls.push_back({"clear", {}, repaint}); }

}  // namespace vortema::testing
