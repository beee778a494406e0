#pragma once
// What every diagram drawing reads: the graphics it draws with, the language text its words
// come from, and the classic-diagram points of the joint that the classic redraws show.

#include "core/text/lang_text.h"
#include "core/weld/weld_setup.h"
#include "screens/diagrams/diagram_graphics.h"

namespace dlx {

struct DiagramScene {
  DiagramGraphics& graphics;
  const LangText& text;
  JointPoints classicJoint{};  // ClassicJoint: stored by the classic screen when it opens
};

}  // namespace dlx
