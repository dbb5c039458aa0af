#pragma once
// Pixels read from OpenGL as R, G, B, A bytes, turned into the 0xAARRGGBB
// words a picture holds. Reading the driver's own byte order and swapping
// here is much cheaper than having the driver convert each pixel on its way
// out. Plain data code: no OpenGL.

#include <cstddef>
#include <cstdint>

// Swaps the first and third byte of each of `count` 32-bit pixels in place:
// R, G, B, A in memory becomes 0xAARRGGBB on a little-endian machine.
void SwapRedAndBlue(std::uint32_t* pixels, std::size_t count);
