#pragma once
// What a welding engineer asks beside the prediction: where the weld point stands in each
// diagram, how the weld metal solidifies, whether it can turn to martensite, the carbon
// equivalents and the preheat of the carbon-steel side. Nothing here changes a result.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/diagrams/diagram_geometry.h"
#include "core/diagrams/diagram_kind.h"
#include "core/weld/equivalents.h"
#include "core/weld/weld_result.h"

namespace dlx {

// What the diagram says of the weld point.
enum class Reading {
  kValue,              // a phase field or a ferrite value
  kFullyAustenitic,    // on the austenitic side of the 0 FN line: 0 FN
  kBeyondHighestLine,  // past the line of the highest ferrite number
  kNone,               // no reading at all
};

struct DiagramStanding {
  bool inWindow = false;  // inside the drawn window; a value outside it is extrapolated
  Reading reading = Reading::kNone;
  bool Extrapolated() const { return reading == Reading::kValue && !inWindow; }
  friend bool operator==(const DiagramStanding&, const DiagramStanding&) = default;
};

DiagramStanding StandingIn(DiagramKind kind, const WeldResult& result);

// The solidification mode on the WRC-1992 diagram; kNone outside its window.
enum class SolidificationMode { kNone, kA, kAF, kFA, kF };
SolidificationMode SolidificationModeAt(const DiagramPoint& wrc);
// "A", "AF", "FA", "F"; empty for kNone.
std::string_view SolidificationModeName(SolidificationMode mode);

// Martensite start by Eichelman and Hull (1953), in degrees Celsius.
double MartensiteStartC(const Contents& c);
// Weld metal whose martensite start lies above this can form martensite as it cools.
inline constexpr double kRoomTemperatureC = 20.0;

// The records hold no V and no B: both count as 0.
struct CarbonEquivalents {
  double ceIiw = 0.0;
  double cet = 0.0;
  double pcm = 0.0;
  friend bool operator==(const CarbonEquivalents&, const CarbonEquivalents&) = default;
};
CarbonEquivalents CarbonEquivalentsOf(const Contents& c);

struct PreheatConditions {
  double thicknessMm = 20.0;
  double heatInputKjPerMm = 1.0;
  double hydrogenMlPer100g = 5.0;
  friend bool operator==(const PreheatConditions&, const PreheatConditions&) = default;
};

// The preheat of EN 1011-2 method B from the CET; no range is checked here.
double PreheatTemperatureC(double cet, const PreheatConditions& conditions);

struct ContentRange {
  Element element = Element::kC;
  double low = 0.0;
  double high = 0.0;
};
// The steels the method was established on (EN 1011-2, Annex C); Ti, V and B, which it
// limits too, are held in no record.
// clang-format off
inline constexpr std::array<ContentRange, 8> kPreheatContentRanges = {{
    { Element::kC,  0.05, 0.32 },
    { Element::kSi, 0.0,  0.8  },
    { Element::kMn, 0.5,  1.9  },
    { Element::kCr, 0.0,  1.5  },
    { Element::kCu, 0.0,  0.7  },
    { Element::kMo, 0.0,  0.75 },
    { Element::kNb, 0.0,  0.06 },
    { Element::kNi, 0.0,  2.5  },
}};
// clang-format on

// Why a base material has a preheat figure or none.
enum class PreheatBasis {
  kFerritic,        // no austenite in its phase field of the classic diagram
  kAustenitic,      // austenite in its phase field: the method is for ferritic steels
  kOutsideDiagram,  // in no phase field of the classic diagram
};

// Each flag names what lies outside the method's ranges; outside is flagged, not refused.
struct PreheatOutside {
  bool cet = false;
  bool thickness = false;
  bool hydrogen = false;
  bool heatInput = false;
  std::array<bool, kElementCount> elements{};  // by Element
  bool Any() const;
  friend bool operator==(const PreheatOutside&, const PreheatOutside&) = default;
};

struct Preheat {
  PreheatBasis basis = PreheatBasis::kOutsideDiagram;
  double temperatureC = 0.0;  // for a ferritic base material only
  PreheatOutside outside;
  friend bool operator==(const Preheat&, const Preheat&) = default;
};

// `classic` is the base material's point on the classic diagram.
Preheat PreheatOf(const Contents& base, const DiagramPoint& classic, const PreheatConditions& conditions);

// The rows of the carbon equivalents: A, B and the weld metal.
inline constexpr std::array<Member, 3> kCarbonMembers = {Member::kA, Member::kB, Member::kWeld};

struct WeldNotes {
  PerDiagram<DiagramStanding> standing;
  SolidificationMode mode = SolidificationMode::kNone;
  double martensiteStartC = 0.0;
  std::array<CarbonEquivalents, kCarbonMembers.size()> carbon{};  // A, B, weld metal
  std::optional<std::array<Preheat, 2>> preheat;                  // A, B; with conditions only

  const DiagramStanding& Standing(DiagramKind kind) const { return standing[kind]; }
  bool CanFormMartensite() const { return martensiteStartC > kRoomTemperatureC; }
  friend bool operator==(const WeldNotes&, const WeldNotes&) = default;
};

// The weld metal's contents: its stored composition, or for a weld point outside the
// classic diagram (not stored there) the mixture in double precision.
Contents WeldContentsOf(const WeldResult& result);

WeldNotes NotesOf(const WeldResult& result, const std::optional<PreheatConditions>& conditions);

}  // namespace dlx
