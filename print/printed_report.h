#pragma once
// The text report of a joint and its predicted weld metal, 46 lines to the printer.

#include "core/text/lang_text.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "print/printer_out.h"

namespace dlx {

// The names come from `setup`, everything else from the evaluation `result` and its
// `texts`. A printer that fails on the first two lines gets nothing more; later failures
// are not tested.
void PrintReport(PrinterOut& printer, const LangText& text, const WeldSetup& setup, const WeldResult& result,
                 const ResultTexts& texts);

}  // namespace dlx
