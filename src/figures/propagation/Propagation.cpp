#include "figures/propagation/Propagation.hpp"

#include "engine/Drawing.hpp"
#include "figures/common/FigureCanvas.hpp"
#include "figures/common/SpiralConstants.hpp"
#include "figures/propagation/Phases.hpp"
#include "figures/propagation/Quantities.hpp"

namespace vortema::figures {

using namespace vortema::engine;

namespace {

// The ratio from which the limit phase comes into question (its base angle is then at most
// kLimitPhaseAngle degrees).

bool OneOf(double value, std::initializer_list<double> allowed) {
  for (double a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

const FigureDescription& Propagation::Description() const {
  static const FigureDescription description{
      13,
      13,
      {"AA : Rapporto a'/a", "TE : Ang. Critico o Cost.", "R0 : Raggio Base",
       "D1 : 0:Archi egu. 1:Ang. egu.", "W : 1:Diam. 2:Inter. 3:Raggi 4:Spir.",
       " J : Numero Triangoli", "D2 : 1:Equator. 2:Polare", "D3 : 1: Visual. Spirale",
       "NT : Velocità di Traslazione", "FR : Intercapedini", " E : Elongazione",
       "VS : 1: Velocità Spirale", " N : Rid.Lu."}};
  return description;
}

std::optional<std::string> CheckPropagation(const PropagationParameters& p,
                                            const PropagationVariant& variant) {
  // The bounds are written as negated "inside" tests, so that a value that is not a number is
  // refused with its row's message instead of running the figure on undefined values.
  if (!(p.AA > 0 && p.AA < 1)) return "il valore AA deve essere compreso tra\n0.0 e 1.00";
  if (!OneOf(p.D1, {0, 1})) return "il valore D1 può valere solo 0 o 1";
  if (!OneOf(p.D3, {0, 1})) return "il valore D3 può valere solo 0 o 1";
  if (!OneOf(p.W, {0, 1, 2, 3, 4})) return std::string(variant.wMessage);
  if (!OneOf(p.D2, {0, 1, 2})) return "il valore D2 può valere solo 0, 1 o 2";
  if (p.D1 == 1 && !(p.TE > 0)) {
    return "in modalita ANGOLI EGUALI il valore\nTE deve essere maggiore di 0.0";
  }
  if (!OneOf(p.VS, {0, 1})) return "il valore VS può valere solo 0 o 1";
  if (!(p.N > 0)) return "il valore N deve essere > di 0";
  return std::nullopt;
}

std::optional<std::string> Propagation::Accept(const EntryValues& values) {
  PropagationParameters p;
  p.AA = values.Row(1);
  p.TE = values.Row(2);
  p.R0 = values.Row(3);
  p.D1 = values.Row(4);
  p.W = values.Row(5);
  p.J = values.Row(6);
  p.D2 = values.Row(7);
  p.D3 = values.Row(8);
  p.NT = values.Row(9);
  p.FR = values.Row(10);
  p.E = values.Row(11);
  p.VS = values.Row(12);
  p.N = values.Row(13);
  p.orario = values.orario;
  p.Er = p.E * kDegToRad;
  // A negative base radius draws the circle whose outer reach it names, without the red base.
  if (p.R0 < 0) {
    p.R0 = -p.R0 / (p.AA + 1);
    p.RedBase = 0;
  } else {
    p.RedBase = 1;
  }
  state_.accepted = p;
  return CheckPropagation(p, variant_);
}

void Propagation::Draw(Drawing& drawing) {
  const PropagationParameters p = state_.accepted;
  const PropagationQuantities q = ComputeQuantities(p);
  FigureCanvas canvas(drawing, p.orario);

  if (p.D3 == 1 || p.AA >= kRingRatio) {
    if (q.A <= kLimitPhaseAngle) {
      if (LimitPhaseDrawable(p)) DrawLimitPhase(canvas, p, state_.LimitStepCount);
    } else if (p.D3 == 1 && !p.Polar()) {
      if (PreviewDrawable(p)) DrawPreview(canvas, p, q);
    }
  }
  DrawMainPhase(canvas, p, q, variant_, state_.StepCount);
}

}  // namespace vortema::figures
