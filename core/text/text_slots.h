#pragma once
// The text slots by what they hold, for LangText::Slot: slots 1 to 311, the lines every
// language file has, in its order, then the slots after them.

#include "core/materials/material_table.h"

namespace dlx::text_slot {

// Phase fields 1 to 8 and zones 1 to 4 of the classic diagram.
constexpr int PhaseFieldName(int field) { return 1 + field; }
constexpr int ZoneName(int zone) { return 9 + zone; }

inline constexpr int kBaseDbName = 24;
inline constexpr int kFillerDbName = 25;

// The printed report.
inline constexpr int kReportDiagram = 48;
inline constexpr int kWeldMetal = 49;  // also the weld metal's row of the pitting tables
inline constexpr int kReportTitle = 50;
inline constexpr int kReportComposition = 53;
inline constexpr int kReportEquivalents = 56;
inline constexpr int kReportMixing = 57;
inline constexpr int kReportShareBBefore = 58;
inline constexpr int kReportShareBAfter = 59;
inline constexpr int kReportPercent = 60;
inline constexpr int kReportFillerShareBefore = 61;
inline constexpr int kReportFillerShareAfter = 62;
inline constexpr int kReportClassic = 64;
inline constexpr int kReportPhase = 65;
inline constexpr int kReportZones = 66;
inline constexpr int kReportDeLong = 67;
inline constexpr int kReportFn = 68;
inline constexpr int kReportFerritePercent = 69;
inline constexpr int kReportPitting = 70;
inline constexpr int kReportPre16 = 71;
inline constexpr int kReportPre27 = 72;
inline constexpr int kReportPittingHeading = 73;
inline constexpr int kReportEnd = 76;
inline constexpr int kZoneSeparator = 78;  // between the names of a point's zones
inline constexpr int kReportWrc = 79;

// Short phase names written in the diagrams.
inline constexpr int kLabelA = 83;
inline constexpr int kLabelAM = 84;
inline constexpr int kLabelM = 85;
inline constexpr int kLabelFP = 86;
inline constexpr int kLabelMF = 87;
inline constexpr int kLabelAMF = 88;
inline constexpr int kLabelAF = 89;
inline constexpr int kLabelF = 90;

// The zone view: two legend lines for each of zones 1 to 4 (line 0 the name, 1 the range).
constexpr int ZoneLegend(int zone, int line) { return 93 + 2 * zone + line; }
inline constexpr int kZoneViewKeys = 103;

// The diagram screens.
inline constexpr int kClassicTitle = 117;
inline constexpr int kClassicNiEqCaption = 118;
inline constexpr int kClassicFerriteCaption = 120;
inline constexpr int kClassicCrEqCaption = 121;  // also the DeLong diagram's
inline constexpr int kClassicKeys = 122;
inline constexpr int kWrcTitle = 133;
inline constexpr int kDeLongTitle = 134;
inline constexpr int kDeLongNiEqCaption = 135;
inline constexpr int kWrcNiEqCaption = 136;
inline constexpr int kFerriteNumberCaption = 137;  // DeLong and WRC-1992
inline constexpr int kWrcCrEqCaption = 138;
inline constexpr int kFerriteNumberKeys = 139;  // DeLong and WRC-1992

inline constexpr int kYesNoKeys = 143;  // the answers of a yes/no question, yes first

// Storing, listing and deleting materials.
inline constexpr int kDatabaseFull = 148;
inline constexpr int kOverwriteBefore = 149;
inline constexpr int kOverwriteAfter = 150;
inline constexpr int kTakeBefore = 155;
inline constexpr int kTakeAfter = 156;
inline constexpr int kCompositionHeadings = 159;
inline constexpr int kCompositionUnits = 161;
inline constexpr int kListKeys = 162;
inline constexpr int kDeleteBefore = 163;
inline constexpr int kDeleteAfter = 164;

// Start-up: the splash screen, the console lines, a database that is missing.
inline constexpr int kSplashTop = 166;
inline constexpr int kSplashName = 167;
inline constexpr int kSplashLine1 = 173;
inline constexpr int kSplashLine2 = 174;
inline constexpr int kSplashLine3 = 175;
inline constexpr int kSplashKeys = 176;
inline constexpr int kNeeds80Columns = 177;
inline constexpr int kCreateDatabaseBefore = 178;
inline constexpr int kCreateDatabaseAfter = 179;
inline constexpr int kLanguageLine = 188;

// The joint's points in the diagrams and its line below them.
inline constexpr int kPointB = 189;
inline constexpr int kPointA = 190;
inline constexpr int kPointF = 191;
inline constexpr int kPointW = 192;
inline constexpr int kJointA = 193;
inline constexpr int kJointB = 194;
inline constexpr int kJointF = 195;
inline constexpr int kJointW = 196;

// The scan for replacement materials. The status line names the two members that stay:
// "context" slots, by the member scanned, before each of the two names.
inline constexpr int kScanPrompt = 209;
constexpr int ScanHeading(MaterialRole scanned) { return 209 + static_cast<int>(scanned); }
inline constexpr int kScanColumns = 213;
inline constexpr int kScanFillerContextA = 214;
inline constexpr int kScanFillerContextB = 215;
inline constexpr int kScanBaseBContextF = 216;
inline constexpr int kScanBaseBContextA = 217;
inline constexpr int kScanBaseAContextF = 218;
inline constexpr int kScanBaseAContextB = 219;
inline constexpr int kScanRunning = 220;
inline constexpr int kScanOutside = 221;
inline constexpr int kScanNoneFound = 227;
inline constexpr int kScanEndKeys = 228;
inline constexpr int kScanLastKeys = 229;

// The texts of a result.
inline constexpr int kFerriteBefore = 222;  // around the ferrite per cent of a phase
inline constexpr int kFerriteAfter = 223;
inline constexpr int kNoZone = 226;  // also a point in the central hexagon
inline constexpr int kPercentSign = 243;
inline constexpr int kNoValue = 244;  // a reading outside its diagram

// The result screen.
inline constexpr int kStoreWeldMetalPrompt = 231;
inline constexpr int kResultKeysWithLayer = 246;
inline constexpr int kResultKeys = 247;
inline constexpr int kPanelClassic = 248;
inline constexpr int kPanelDeLong = 249;
inline constexpr int kPanelPitting = 250;
inline constexpr int kLayer = 251;  // the name of a further layer, its number after it
inline constexpr int kPanelWrc = 252;
inline constexpr int kPanelPhase = 253;
inline constexpr int kPanelZones = 256;
inline constexpr int kPanelFn = 257;
inline constexpr int kPanelFerritePercent = 258;
inline constexpr int kPanelPittingHeading = 259;
inline constexpr int kPanelWeldMetal = 262;

// Headings of the analysis' columns or rows.
inline constexpr int kElementC = 276;
inline constexpr int kElementSi = 277;
inline constexpr int kElementMn = 278;
inline constexpr int kElementCr = 279;
inline constexpr int kElementNi = 280;
inline constexpr int kElementMo = 281;
inline constexpr int kElementNb = 282;
inline constexpr int kElementN = 283;
inline constexpr int kElementCu = 284;
inline constexpr int kElementCrEq = 285;
inline constexpr int kElementNiEq = 286;

// The main form.
inline constexpr int kMainHeadingA = 294;
inline constexpr int kMainHeadingB = 295;
inline constexpr int kMainHeadingF = 296;
constexpr int MainHeading(MaterialRole role) { return kMainHeadingA - 1 + static_cast<int>(role); }
inline constexpr int kMainTitle = 297;
inline constexpr int kMainShareB = 300;
inline constexpr int kMainDilution = 301;
inline constexpr int kMainNameKeys = 304;
inline constexpr int kMainRatioKeys = 305;
inline constexpr int kMainValueKeys = 308;
inline constexpr int kQuitQuestion = 311;

// The notes on a joint: the slots after 311, whose English is built in for a language file
// without them.
inline constexpr int kNotesTitle = 312;
inline constexpr int kNotesStandingHeading = 313;
inline constexpr int kNotesInside = 314;        // the reading stands in the diagram
inline constexpr int kNotesExtrapolated = 315;  // ... outside the drawn window
inline constexpr int kNotesFullyAustenitic = 316;
inline constexpr int kNotesBeyondHighest = 317;
inline constexpr int kNotesNoReading = 318;
inline constexpr int kNotesSolidification = 319;
inline constexpr int kNotesModeA = 320;  // then AF, FA, F and none in the slots after it
inline constexpr int kNotesMartensiteStart = 325;
inline constexpr int kNotesMartensitePossible = 326;
inline constexpr int kNotesNoMartensite = 327;
inline constexpr int kNotesCarbonHeading = 328;
inline constexpr int kNotesCeIiw = 329;  // then CET and Pcm
inline constexpr int kNotesNoVanadiumBoron = 332;
inline constexpr int kNotesPreheatHeading = 333;
inline constexpr int kNotesThicknessField = 334;  // then heat input and hydrogen
inline constexpr int kNotesDegrees = 337;
inline constexpr int kNotesOutsideMethod = 338;
inline constexpr int kNotesNoPreheatAustenitic = 339;
inline constexpr int kNotesNoPreheatOutside = 340;
inline constexpr int kNotesKeys = 341;
inline constexpr int kResultKeysWithNotesAndLayer = 342;  // the result screen's key help with F4
inline constexpr int kResultKeysWithNotes = 343;
inline constexpr int kNotesOutsideNoReading = 344;  // outside the drawn window, and no reading

}  // namespace dlx::text_slot
