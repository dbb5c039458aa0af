#include "d3d/PixelOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Counts around the four pixels done at a time, and a start off the
// four-pixel boundary, so that both the wide loop and the tail are checked.
TEST(PixelOrderTest, RedAndBlueCrossWhileGreenAndAlphaStayForEveryCountAndStart) {
  for (std::uint32_t count : {0u, 1u, 3u, 4u, 5u, 8u, 11u}) {
    for (std::size_t start : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << count << " pixels from " << start);
      std::vector<std::uint32_t> pixels(start + count + 1, 0xDEADBEEFu);
      for (std::uint32_t i = 0; i < count; ++i) pixels[start + i] = 0x80000000u | i << 16 | 0x4200u | (0x10u + i);
      SwapRedAndBlue(pixels.data() + start, count);
      for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(pixels[start + i], 0x80000000u | (0x10u + i) << 16 | 0x4200u | i);
      EXPECT_EQ(pixels[start + count], 0xDEADBEEFu) << "nothing past the last pixel is touched";
      if (start > 0) {
        EXPECT_EQ(pixels[0], 0xDEADBEEFu) << "nothing before the first pixel is touched";
      }
    }
  }
}

}  // namespace
