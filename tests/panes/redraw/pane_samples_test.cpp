// Which renderers the panes draw without multisampling.

#include "render/frame_memory.h"

#include <gtest/gtest.h>

namespace {

struct RendererCase {
    const char *renderer;
    bool software;
};

class RendererKind : public testing::TestWithParam<RendererCase> {};

TEST_P(RendererKind, IsKnownByItsName)
{
    EXPECT_EQ(qv::isSoftwareRenderer(QString::fromLatin1(GetParam().renderer)), GetParam().software);
}

// The Radeon name contains "LLVM" yet counts as hardware, so that word alone must not decide;
// llvmpipe, with the same word, is software. An empty name counts as hardware too. A new software
// renderer needs its own row here, and its name must not match a hardware one.
INSTANTIATE_TEST_SUITE_P(
    Names, RendererKind,
    testing::Values(RendererCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RendererCase{"softpipe", true},
                    RendererCase{"Software Rasterizer", true}, RendererCase{"Mesa X11 swrast", true},
                    RendererCase{"GDI Generic", true}, RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererCase{"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6)", false},
                    RendererCase{"NVIDIA GeForce GTX 1050/PCIe/SSE2", false}, RendererCase{"", false}));

} // namespace
