// Which GL drivers count as software: those get SDL's own software renderer instead.
#include <gtest/gtest.h>

#include "platform/backends/sdl/window/renderer_choice.h"

namespace lm {
namespace {

TEST(RendererChoice, MesaAndOtherSoftwareRasterisersAreToldFromHardware) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // The word LLVM occurs in a software row and in a hardware row, and Mesa likewise in both kinds,
  // so neither word alone can settle the answer. Keep such pairs when changing rows, or a matcher
  // that is too broad would still pass here.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"SwiftShader Device (Subzero)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
}  // namespace lm
