#include "d3d/PixelOrder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t SwappedPixel(std::uint32_t pixel) {
  return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);  // A_G_ kept, R and B crossed
}

}  // namespace

void SwapRedAndBlue(std::uint32_t* pixels, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, with the same masks and shifts as one.
  const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i pixel = _mm_loadu_si128(at);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(pixel, 16), low);
    const __m128i blue = _mm_slli_epi32(_mm_and_si128(pixel, low), 16);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(pixel, keep), _mm_or_si128(red, blue)));
  }
#endif
  for (; i < count; ++i) pixels[i] = SwappedPixel(pixels[i]);
}
