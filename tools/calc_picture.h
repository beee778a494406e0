#pragma once
// dlx_calc --png: the diagram pictures are drawn by dlx_picture, a program of its own.
//
// The pictures are the diagram screens' framebuffers, drawn by the screens' own code on the
// emulated graphics adapter and written with libpng. dlx_calc links no graphics or image
// library, so that it stays a small core tool: it hands --png over, with its whole command
// line, to dlx_picture in libexec/dilumix beside its own bin/ (installed or built, the
// folders lie alike) and answers its exit code.

#include <cstdio>
#include <string>
#include <vector>

namespace dlx {

inline constexpr const char* kPictureProgram = "dlx_picture";

// Runs dlx_picture with `args` and waits for it; its exit code, or 2 with one line on
// `err` when it is missing or cannot be run.
int HandOverToPicture(const std::vector<std::string>& args, std::FILE* err);

}  // namespace dlx
