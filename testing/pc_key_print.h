#pragma once
// PC keys as the tests' failure messages show them: Char(13), Ext(59), Break.

#include <ostream>

#include "platform/pc/pc_keys.h"

namespace dlx {

inline void PrintTo(const PcKey& key, std::ostream* os) {
  switch (key.kind) {
    case PcKey::Kind::kCharacter: *os << "Char(" << int{key.code} << ")"; break;
    case PcKey::Kind::kExtended: *os << "Ext(" << int{key.code} << ")"; break;
    case PcKey::Kind::kBreak: *os << "Break"; break;
  }
}

}  // namespace dlx
