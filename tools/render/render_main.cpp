/*
 * Draws the wave figure step by step into a memory canvas and writes the chosen frames as PNG
 * files. main turns the arguments into RenderOptions, ends early on a bad argument or a help
 * request, and otherwise returns Render's status.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/program_options.h"
#include "tools/render/png_file.h"
#include "tools/render/render_options.h"
#include "wave/fixed_start.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"

namespace {

int Render(const RenderOptions& options) {
  // An output name with a % is a file pattern, and no folder is created for it. A folder that
  // already exists is no error here.
  if (options.out.find('%') == std::string::npos) {
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error) {
      std::cerr << "render: cannot create the folder " << options.out << ": " << error.message() << "\n";
      return 1;
    }
  }
  MemoryCanvas canvas(options.width, options.height);
  WaveFigure figure(options.settings);
  const std::uint32_t seed = StartFigure(figure, options.start);
  std::int32_t written = 0;
  for (std::int32_t frame = 1; frame <= options.frames; ++frame) {
    figure.DrawStep(canvas, options.width, options.height);
    // Skipped frames are still drawn: with 10 frames and every = 3, ten steps run and frames 3, 6
    // and 9 are written.
    if (frame % options.every != 0) continue;
    const std::string path = FramePath(options, frame);
    std::string error;
    if (!WritePng(path, canvas.Surface(), error)) {
      std::cerr << "render: cannot write " << path << ": " << error << "\n";
      return 1;
    }
    ++written;
  }
  std::cout << "wrote " << written << " of " << options.frames << " frames, " << options.width << "x"
            << options.height << ", seed " << seed << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  try {
    options = ParseRenderOptions(ArgumentsOf(argc, argv));
  } catch (const std::invalid_argument& error) {
    return RefuseCommandLine("render", "--", error);
  }
  if (options.help) {
    std::cout << RenderUsage();
    return 0;
  }
  return Render(options);
}
