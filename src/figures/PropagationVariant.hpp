#pragma once
#include <array>

namespace vortema::figures {

// What tells the six "Propagazione" entries apart besides their pen (which the figure table
// gives): their figure number, the header of their values and their message for a bad W.
struct PropagationVariant {
  int figureId;
  const char* header;
  const char* wMessage;
};

inline constexpr const char* kWMessageFirst = "il valore W può valere solo 0, 1, 2, 3 o 4";
inline constexpr const char* kWMessageOthers = "il valore W può valere solo 0, 1, 2,3 o 4";

// The sixth entry writes the fifth's header: the two green entries share one.
inline constexpr std::array<PropagationVariant, 6> kPropagationVariants{{
    {3, " Propagazione 1", kWMessageFirst},
    {7, " Propagazione 2", kWMessageOthers},
    {8, " Propagazione 3", kWMessageOthers},
    {9, " Propagazione 4", kWMessageOthers},
    {10, " Propagazione 5", kWMessageOthers},
    {11, " Propagazione 5", kWMessageOthers},
}};

}  // namespace vortema::figures
