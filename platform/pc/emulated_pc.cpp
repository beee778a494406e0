#include "platform/pc/emulated_pc.h"

#include "core/system/program_exit.h"

namespace dlx {

std::uint8_t EmulatedPc::ReadKey() {
  if (pendingScan_) {
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  const PcKey key = WaitKey();
  switch (key.kind) {
    case PcKey::Kind::kBreak: EndByBreak();
    case PcKey::Kind::kExtended: pendingScan_ = key.code; return 0;
    case PcKey::Kind::kCharacter: break;
  }
  return key.code;
}

bool EmulatedPc::KeyPressed() { return pendingScan_.has_value() || KeyWaiting(); }

void EmulatedPc::EndByBreak() {
  pendingScan_.reset();
  DiscardTypeahead();
  EndFullScreen();
  Console().Write("^C");
  Console().EndLine();
  throw ProgramExit(255);
}

}  // namespace dlx
