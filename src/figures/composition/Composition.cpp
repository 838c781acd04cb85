/*
 * Declares the figure's entry rows, resets its stage counters for each run, and stores the
 * accepted values and a cleared second source in the shared state. Draw then hands that state to
 * the concentric or eccentric mode. LogParentShares logs how two parent quantities divide into
 * daughter and parent shares.
 */
#include "figures/composition/Composition.hpp"

#include "engine/Drawing.hpp"
#include "figures/common/FigureCanvas.hpp"
#include "figures/composition/Modes.hpp"

namespace vortema::figures {

using namespace vortema::engine;

const FigureDescription& Composition::Description() const {
  static const FigureDescription description{
      12,
      13,
      {"  Eccentrica - Eccentrica", "R0 : Diametro base", "A  : Angolo costruttivo",
       "H4 : Distanza 2a sorgente", "KE : Differenza rad.quad.", "  Eccentrica - Concentrica",
       "R0 : Raggio base", "NN : > 0 per EC-CO", "AA : a' / a", nullptr, "W  : 1: Propag. continue",
       nullptr, nullptr}};
  return description;
}

void Composition::BeginRun() {
  state_.Stage1Count = 0;
  // Stage 2 counts from kStage2Start, not from 0 like the other stages.
  state_.Stage2Count = CompositionState::kStage2Start;
  state_.Stage3Count = 0;
}

std::optional<std::string> Composition::Accept(const EntryValues& values) {
  CompositionParameters p;
  p.A = values.Row(3);
  p.KE = values.Row(5);
  p.NN = values.Row(8);
  // NN > 0 picks concentric mode, whose base radius is row 7; otherwise the base diameter in row 2
  // is used.
  p.R0 = p.NN > 0 ? values.Row(7) : values.Row(2);
  p.AA = values.Row(9);
  p.W = values.Row(11);
  p.D12 = values.Row(12);
  p.orario = values.orario;
  state_.accepted = p;
  // Each accepted entry starts without a second source, which is placed later in the run.
  state_.second = SecondSource{};  // no second source yet in this run
  // Negated "inside" tests, so that a value that is not a number is refused too.
  if (!(p.A > 0 && p.A < kCompositionAngleBound)) return std::string(kCompositionAMessage);
  if (!(p.W == 0 || p.W == 1)) return std::string(kCompositionWMessage);
  return std::nullopt;
}

void Composition::Draw(Drawing& drawing) {
  const CompositionParameters p = state_.accepted;
  FigureCanvas canvas(drawing, p.orario);
  if (p.Concentric()) {
    DrawConcentric(canvas, p, state_);
  } else {
    DrawEccentric(canvas, p, state_);
  }
}

void LogParentShares(Drawing& drawing, double E3, double F3) {
  // Only a running drawing logs, so a replay writes nothing here.
  if (!drawing.Running()) return;
  // With E3 = 3 and F3 = 1, S = 4, giving Res1 2.25, Res2 0.25 and Figlia 1.5, which sum to S.
  // Quota is 0.75, Perc1 75% and Perc2 25%.
  const double S = E3 + F3;
  drawing.LogFormat("E3= %10.6lf  F3= %10.6lf  E3/F3= %10.6lf  F3/E3= %10.6lf", E3, F3, E3 / F3,
                    F3 / E3);
  drawing.LogFormat("Res1= %4.2lf  Res2= %4.2lf  Figlia= %4.2lf", E3 * E3 / S, F3 * F3 / S,
                    2 * E3 * F3 / S);
  drawing.LogFormat("Quota= %4.2lf  Perc1= %4.2lf%%  Perc2= %4.2lf%%", E3 * F3 / S, 100 * E3 / S,
                    100 * F3 / S);
}

}  // namespace vortema::figures
