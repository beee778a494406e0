#pragma once
// Language texts for tests: the English text the program ships with, and a made-up one with
// recognisable words in the slots the weld computation reads.

#include "core/text/lang_text.h"

namespace dlx::testing_support {

// data/ENGLISH.TXT, read once; a test that asks for it fails when it does not parse.
const LangText& EnglishText();

LangText WeldTestText();

}  // namespace dlx::testing_support
