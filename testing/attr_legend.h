#pragma once
// One character per text attribute, for the attribute grids of screen goldens: the screens'
// six attributes and the PC's start attribute. Written out here, not taken from the screen
// kit, so that a changed attribute shows in every golden.

#include <cstdint>
#include <map>

namespace dlx::testing_support {

// clang-format off
inline const std::map<std::uint8_t, char> kAttrLegend = {
    {0x07, '.'},  // the PC's start attribute
    {0x1F, 'N'},  // NormalAttr
    {0x70, 'S'},  // StatusAttr
    {0x71, 'F'},  // FieldAttr
    {0x3E, 'P'},  // PanelAttr
    {0x3F, 'T'},  // PanelTitleAttr
    {0x1E, 'H'},  // HighlightAttr
};
// clang-format on

}  // namespace dlx::testing_support
