// dlx_calc --png and dlx_picture: the pictures are the framebuffers of the diagram screens'
// own tests, pixel for pixel, and dlx_calc without dlx_picture says so.
#include "program/diagram_pictures.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "core/materials/material_record.h"
#include "platform/graphics/picture_scale.h"
#include "testing/diagram_joint.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

// The screens' test run: classic, zone view, back, DeLong, back, WRC-1992, back.
std::vector<Framebuffer> ScreenTestPictures(const TestJoint& joint, DisplayPalette16& palette) {
  TestDiagramGraphics g(kVga);
  ScriptedPc pc;
  pc.QueueExtended(scan::kF1);
  pc.QueueKeys("\x1b\r\x1b");
  pc.QueueExtended(scan::kF8);
  pc.QueueKeys("\x1b\x1b");
  const ScreenRun run = RunClassicScreen(pc, g, EnglishText(), joint, false);
  palette = g.Adapter().DisplayPalette();
  EXPECT_EQ(run.pictures.size(), 7u);
  return run.pictures.size() < 6
             ? std::vector<Framebuffer>{}
             : std::vector<Framebuffer>{run.pictures[0], run.pictures[1], run.pictures[3], run.pictures[5]};
}

TEST(DiagramPictures, TheScreensFramebuffersPixelForPixel) {
  const TestJoint joint = DissimilarJoint();
  DisplayPalette16 palette{};
  const std::vector<Framebuffer> expected = ScreenTestPictures(joint, palette);
  ASSERT_EQ(expected.size(), 4u);
  const DiagramPictures drawn = DrawDiagramPictures(EnglishText(), joint.setup, joint.result);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(std::string(kDiagramPictureNames[i]));
    ASSERT_EQ(drawn.pictures[i].WidthPx(), 640);
    ASSERT_EQ(drawn.pictures[i].HeightPx(), 480);
    EXPECT_TRUE(
        std::equal(drawn.pictures[i].Pixels().begin(), drawn.pictures[i].Pixels().end(), expected[i].Pixels().begin()));
  }
  EXPECT_EQ(drawn.palette, palette);
  // The four are different screens.
  EXPECT_FALSE(std::equal(drawn.pictures[0].Pixels().begin(), drawn.pictures[0].Pixels().end(),
                          drawn.pictures[1].Pixels().begin()));
}

class CalcPng : public testing::Test {
 protected:
  // In the scratch folder as the user's working folder: its databases, never the caller's.
  int Run(const std::string& binary, const std::string& arguments) const {
    const std::string command =
        "cd '" + folder_.string() + "' && DILUMIX_HOME=. '" + binary + "' " + arguments + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Get(const std::string& name) const { return testing_support::ReadFileBytes(folder_ / name); }

  testing_support::ScratchFolder scratch_{"dlx_calc_png"};
  const fs::path folder_ = scratch_.Path();
  const std::string calc_ = (testing_support::BuildTree() / "tools" / "dlx_calc").string();
};

// The joint's members as records of the two databases, found by their names.
void PutDatabases(const fs::path& folder, const WeldSetup& setup) {
  const auto bytes = [](std::initializer_list<const MaterialSlot*> slots) {
    std::string out;
    for (const MaterialSlot* slot : slots) {
      MaterialRecord r;
      r.name.Assign(slot->name);
      r.composition = slot->composition;
      const RecordBytes b = r.Encode();
      out.append(b.begin(), b.end());
    }
    return out;
  };
  testing_support::WriteFileBytes(folder / "BASEMAT.DB", bytes({&setup.baseA, &setup.baseB}));
  testing_support::WriteFileBytes(folder / "FILLER.DB", bytes({&setup.filler}));
}

TEST_F(CalcPng, FourPicturesEnlargedAsTheScreensShowThem) {
  const TestJoint joint = DissimilarJoint();
  DisplayPalette16 palette{};
  const std::vector<Framebuffer> expected = ScreenTestPictures(joint, palette);
  ASSERT_EQ(expected.size(), 4u);
  const std::string lang = testing_support::ShippedData("ENGLISH.TXT").string();
  PutDatabases(folder_, joint.setup);
  ASSERT_EQ(Run(calc_, "--lang '" + lang + "' --png joint --scale 2 1.4301 S235JR ER309L"), 0) << Get("err.txt");
  EXPECT_EQ(Get("err.txt"), "");
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(std::string(kDiagramPictureNames[i]));
    const Framebuffer& fb = expected[i];
    const std::string want = PngBytes(ScalePicture(fb, fb.WidthPx() * 2, fb.HeightPx() * 2), palette, kDiagramPngLevel);
    EXPECT_TRUE(Get(std::string("joint-") + std::string(kDiagramPictureNames[i]) + ".png") == want);
  }
}

// The lines skipped are those the batch of results skips: the header, blank lines, remarks.
TEST_F(CalcPng, ABatchGivesOneSetALineNamedByItsNumber) {
  const TestJoint joint = DissimilarJoint();
  DisplayPalette16 palette{};
  const std::vector<Framebuffer> expected = ScreenTestPictures(joint, palette);
  ASSERT_EQ(expected.size(), 4u);
  PutDatabases(folder_, joint.setup);
  testing_support::WriteFileBytes(
      folder_ / "joints.csv", "A,B,F,shareB,dilution\n\n  # remark\n1.4301,S235JR,ER309L,50,30\nNONE,S235JR,ER309L\n");
  const std::string lang = testing_support::ShippedData("ENGLISH.TXT").string();
  EXPECT_EQ(Run(calc_, "--lang '" + lang + "' --png j --batch joints.csv"), 2);
  EXPECT_EQ(Get("err.txt"), "dlx_calc: joints.csv:5: base material A \"NONE\" not found in BASEMAT.DB\n");
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Get(std::string("j4-") + std::string(kDiagramPictureNames[i]) + ".png") ==
                PngBytes(expected[i], palette, kDiagramPngLevel))
        << std::string(kDiagramPictureNames[i]);
  }
  EXPECT_FALSE(fs::exists(folder_ / "j5-classic.png"));
  EXPECT_FALSE(fs::exists(folder_ / "j1-classic.png"));
}

TEST_F(CalcPng, WithoutDlxPictureOneLineAndExitCode2) {
  fs::copy_file(calc_, folder_ / "dlx_calc");
  EXPECT_EQ(Run((folder_ / "dlx_calc").string(), "--png p Cr=18,Ni=10 Cr=18,Ni=10 Cr=18,Ni=10"), 2);
  EXPECT_EQ(Get("err.txt"), "dlx_calc: --png needs dlx_picture, not found: " +
                                (folder_ / "../libexec/dilumix/dlx_picture").lexically_normal().string() + "\n");
  EXPECT_FALSE(fs::exists(folder_ / "p-classic.png"));
}

}  // namespace
}  // namespace dlx
