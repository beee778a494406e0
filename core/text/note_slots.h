#pragma once
// The text slots of the notes on a joint, after the original's 311.

namespace dlx::note_slots {

inline constexpr int kTitle = 312;
inline constexpr int kStandingHeading = 313;
inline constexpr int kInside = 314;        // the reading stands in the diagram
inline constexpr int kExtrapolated = 315;  // ... outside the drawn window
inline constexpr int kFullyAustenitic = 316;
inline constexpr int kBeyondHighest = 317;
inline constexpr int kNoReading = 318;
inline constexpr int kSolidification = 319;
inline constexpr int kModeA = 320;  // then AF, FA, F and none in the slots after it
inline constexpr int kMartensiteStart = 325;
inline constexpr int kMartensitePossible = 326;
inline constexpr int kNoMartensite = 327;
inline constexpr int kCarbonHeading = 328;
inline constexpr int kCeIiw = 329;  // then CET and Pcm
inline constexpr int kNoVanadiumBoron = 332;
inline constexpr int kPreheatHeading = 333;
inline constexpr int kThicknessField = 334;  // then heat input and hydrogen
inline constexpr int kDegrees = 337;
inline constexpr int kOutsideMethod = 338;
inline constexpr int kNoPreheatAustenitic = 339;
inline constexpr int kNoPreheatOutside = 340;
inline constexpr int kNotesKeys = 341;
inline constexpr int kResultKeysWithLayers = 342;  // the result screen's key help with F4
inline constexpr int kResultKeys = 343;
inline constexpr int kOutsideNoReading = 344;  // outside the drawn window, and no reading

}  // namespace dlx::note_slots
