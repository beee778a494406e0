/*
 * Supplies the built-in English for the text slots after the 311th. The LangText constructor
 * copies these texts in before any line is read, and ParseLines then overwrites those the file
 * carries. The position in the table decides the slot, so order matters: entry 0 is slot 312 and
 * entry 32 is slot 344. One entry too few still compiles and leaves the last text empty. Where
 * \xF8 comes before a C the literal is split, because C is a hex digit and would be read as part
 * of the escape; the two pieces form one entry.
 */
#include "core/text/lang_text_builtin.h"

#include <array>

namespace dlx {

namespace {

// The English texts of the slots after the original's, for a language file that has no line
// for them; data/ENGLISH.TXT carries the same. Code page 437: F8h is the degree sign.
constexpr std::array<std::string_view, kLastTextSlot - kTextSlotCount> kBuiltInTexts = {
    " Notes on the joint ",                              // 312
    "Where the weld point stands:",                      // 313
    "inside the diagram",                                // 314
    "outside the diagram: the reading is extrapolated",  // 315
    "fully austenitic, 0 FN",                            // 316
    "beyond the highest FN line: no reading",            // 317
    "no reading",                                        // 318
    "Solidification (WRC-1992): ",                       // 319
    "A, fully austenitic: prone to hot cracking",        // 320
    "AF, primary austenite: prone to hot cracking",      // 321
    "FA, primary ferrite: resists hot cracking",         // 322
    "F, fully ferritic",                                 // 323
    "none: outside the WRC-1992 diagram",                // 324
    "Martensite start Ms: ",                             // 325
    " \xF8"
    "C, above room temperature: martensite can form",  // 326
    " \xF8"
    "C, below room temperature: no martensite",        // 327
    "Carbon equivalents",                              // 328
    "CE (IIW)",                                        // 329
    "CET",                                             // 330
    "Pcm",                                             // 331
    "V and B are not in the records and count as 0.",  // 332
    "Preheat by EN 1011-2, method B:",                 // 333
    "Plate thickness d [      ] mm",                   // 334
    "Heat input Q      [      ] kJ/mm",                // 335
    "Hydrogen HD       [      ] ml/100 g",             // 336
    " \xF8"
    "C",                                                                          // 337
    "  outside the method: ",                                                     // 338
    "no figure: austenitic, the method is for ferritic steels",                   // 339
    "no figure: outside the Schaeffler diagram",                                  // 340
    ": field  F10: print  Esc: back",                                             // 341
    "F1: diagrams  F2: store  F3: next layer  F4: notes  F10: print  Esc: back",  // 342
    "F1: diagrams  F2: store weld metal  F4: notes  F10: print  Esc: back",       // 343
    "outside the diagram: no reading",                                            // 344
};

}  // namespace

// A number outside 312 to 344, zero and negatives included, gives an empty view, and that check is
// what keeps the plain array index in range. Slot 312 gives index 0, slot 344 index 32. The view
// points into the constant table, so it stays valid for the whole run.
std::string_view BuiltInSlotText(int n) {
  if (n <= kTextSlotCount || n > kLastTextSlot) return {};
  return kBuiltInTexts[static_cast<std::size_t>(n - kTextSlotCount - 1)];
}

}  // namespace dlx
