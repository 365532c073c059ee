#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/canvas.h"

// One canvas implementation under test, over a surface of its own.
class CanvasUnderTest {
 public:
  virtual ~CanvasUnderTest() = default;
  virtual TCanvas& Canvas() = 0;
  // The colour of a pixel of the surface, with everything drawn so far finished.
  virtual TColor PixelAt(std::int32_t x, std::int32_t y) = 0;
};

struct CanvasFactory {
  std::string name;
  // A canvas over a black surface of the given size.
  std::function<std::unique_ptr<CanvasUnderTest>(std::int32_t width, std::int32_t height)> make;
};

// The factory of an implementation constructed from the surface's width and height.
template <class Implementation>
CanvasFactory FactoryOf(std::string name) {
  return {std::move(name), [](std::int32_t width, std::int32_t height) -> std::unique_ptr<CanvasUnderTest> {
            return std::make_unique<Implementation>(width, height);
          }};
}

// The contract of TCanvas, the same for every implementation. A test program instantiates it for
// each implementation it can build:
//   INSTANTIATE_TEST_SUITE_P(Memory, CanvasConformance, ::testing::Values(FactoryOf<Owned>("Owned")),
//                            CanvasFactoryName);
class CanvasConformance : public ::testing::TestWithParam<CanvasFactory> {};

std::string CanvasFactoryName(const ::testing::TestParamInfo<CanvasFactory>& info);
