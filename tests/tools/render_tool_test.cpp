// Runs the render tool as a user would and looks at what it wrote.

#include <png.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each test sends an option string through the shell to the render program and checks the exit
// status and the combined output; the drawing tests then examine the files left in a scratch
// folder. Runs are synchronous, so the files can be examined as soon as the status is known. PNGs
// are decoded into packed RGB bytes, from which single pixels are compared. The fixture gives each
// test a folder named after it and removes that folder before and after.
struct ToolRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// The shell splits `arguments`, so callers must quote patterns and paths themselves. The status
// stays -1 when the pipe cannot be opened or the program ends by a signal, which keeps both apart
// from a real exit code.
ToolRun RunRender(const std::string& arguments) {
  const std::string command = std::string("'") + TIDEWISP_RENDER_PATH + "' " + arguments + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads to end of file before pclose waits; a program with more output than the pipe holds would
  // otherwise block and never exit.
  std::size_t size = 0;
  while ((size = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, size);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;

  // The colour as 0xRRGGBB. Nothing checks the range, so x and y must lie inside the picture. In a
  // 640 wide picture (346, 260) starts at byte (260 * 640 + 346) * 3 = 500238.
  std::uint32_t At(std::uint32_t x, std::uint32_t y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
  }
};

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Must be set before the size is computed: it makes libpng convert to three bytes a pixel,
  // whatever the file stores.
  image.format = PNG_FORMAT_RGB;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, as At assumes.
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("render_tool_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left. The folder is not created here, so a test that
    // needs it beforehand must make it.
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(RenderTool, DrawsTheReferenceFigure) {
  const std::string pattern = (folder / "wave-%d.png").string();
  std::filesystem::create_directories(folder);
  const ToolRun run = RunRender("--size 640x480 --start-factors 1,1,1,1 --out '" + pattern + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  Picture picture;
  ASSERT_TRUE(ReadPng((folder / "wave-1.png").string(), picture));
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
  EXPECT_EQ(picture.At(346, 260), 0xDE7856u);  // the first point, in the first frame's main colour
  // Mirrored through the centre (320, 240): 26 right and 20 down becomes 26 left and 20 up.
  EXPECT_EQ(picture.At(294, 220), 0x7856ABu);  // its mirror image
  EXPECT_EQ(picture.At(0, 0), 0u);
}

TEST_F(RenderTool, WritesEveryKthFrameOfAPresetIntoAFolder) {
  // The folder does not exist yet, so the tool has to create it. Of frames 1 to 5, only 2 and 4
  // are multiples of 2.
  const ToolRun run = RunRender("--preset Preset9 --num-points 30 --size 64x48 --frames 5 --every 2 --seed 9 --out '" +
                            folder.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("wrote 2 of 5 frames, 64x48, seed 9"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "frame-00001.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "frame-00002.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "frame-00004.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "frame-00005.png"));
}

TEST_F(RenderTool, RefusesBadArgumentsWithAMessageNamingTheOption) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--size 640", "--size: '640' is not WIDTHxHEIGHT"},
      {"--size 0x10", "--size: each side must be 1 to 16384"},
      {"--frames 0", "--frames: '0' is outside 1 to 1000000"},
      {"--every -2", "--every: '-2' is outside 1 to 1000000"},
      {"--num-points many", "--num-points: 'many' is not a whole number (10 to 3000)"},
      {"--num-points 3001", "--num-points: '3001' is outside 10 to 3000"},
      {"-max-dist-x 99999999999", "-max-dist-x: '99999999999' is outside 1 to 1000"},
      {"--drawing dots", "--drawing: 'dots' is neither lines nor points"},
      {"--preset preset9", "--preset: no preset named 'preset9'"},
      {"--start-factors 1,2,3", "--start-factors: '1,2,3' is not four numbers"},
      {"--out 'a%s.png'", "--out: a file pattern takes one %d"},
      {"--out 'a%d%d.png'", "--out: a file pattern takes only one %"},
      {"--colour red", "--colour: unknown option"},
      {"--seed", "--seed: needs a value"},
      {"frames", "frames: unknown argument"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.arguments);
    const ToolRun run = RunRender(test.arguments);
    // Not fatal, so the message is still compared and the remaining cases still run.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(std::string("render: ") + test.message), std::string::npos) << run.output;
  }
}

TEST_F(RenderTool, HelpExplainsEveryOption) {
  const ToolRun run = RunRender("--help");
  EXPECT_EQ(run.status, 0);
  // "--speed N" carries its placeholder because a bare "--speed" would also be found inside
  // "--speed-x-1".
  for (const char* option : {"--size", "--frames", "--every", "--seed", "--start-factors", "--out", "--preset",
                             "--speed N", "--num-points", "--max-dist-x", "--max-dist-y", "--max-frq-1", "--max-frq-2",
                             "--speed-x-1", "--speed-x-2", "--speed-y-1", "--speed-y-2", "--drawing", "Preset10"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
