/*
 * Drives figures without windows. The constructor makes a canvas whose repaint replays the figures
 * that are on. Run sets the shared state the menu would set and runs a figure on the calling
 * thread. Pixels and ReplayAlone copy the canvas out so tests can compare it.
 */
#include "support/HeadlessRig.hpp"

namespace vortema::testing {

HeadlessRig::HeadlessRig(int width, int height)
    : dir("vortema-test"),
      canvas(width, height),
      host(state, platform::ProfileFile((dir.Path() / "Vatrone.INI").string())) {
  state.Delay = 0;
  canvas.SetRepaintHandler([this] { figures::ReplayShownFigures(figures, state, canvas); });
}

void HeadlessRig::Run(int figureId) {
  state.FigureId = figureId;
  state.Flags(figureId).FigureOn = 1;
  state.FigureBusy = 1;
  figures::RunFigureById(figures, state, canvas, host);
}

void HeadlessRig::Run(int figureId, const render::UserPlan& plan, render::ScriptedUser::Extra extra,
                      render::CallRecorder* recorder) {
  // The scripted user must outlive the run, since the host only holds its script until it is
  // cleared after Run.
  render::ScriptedUser user(plan, std::move(extra));
  host.SetScript(user.Script());
  if (recorder) canvas.AddObserver(recorder);
  Run(figureId);
  if (recorder) canvas.RemoveObserver(recorder);
  host.SetScript(nullptr);
}

std::vector<std::uint32_t> HeadlessRig::Pixels() const {
  const auto& s = canvas.Pixels();
  // Width is widened to size_t before the multiply, so Width*Height is counted in size_t and not
  // in int.
  return {s.Data(), s.Data() + static_cast<std::size_t>(s.Width()) * s.Height()};
}

std::vector<std::uint32_t> HeadlessRig::ReplayAlone(int figureId) {
  canvas.ClearCanvas(false);
  figures::ReplayFigureById(figures, figureId, canvas);
  return Pixels();
}

}  // namespace vortema::testing
