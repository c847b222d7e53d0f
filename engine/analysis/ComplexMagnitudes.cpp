#include "ComplexMagnitudes.h"

#include <cmath>

#if defined(__GLIBC__) && defined(__SSE2__)
#include <emmintrin.h>
#define VELTRIX_VECTOR_HYPOT 1
#else
#define VELTRIX_VECTOR_HYPOT 0
#endif

namespace analysis
{
void complexMagnitudes (const float* bins, int count, float* magnitudes) noexcept
{
    int k = 0;

#if VELTRIX_VECTOR_HYPOT
    // glibc's hypotf squares both parts in double (exactly), adds them, and rounds the double
    // square root to float. SSE2 does the same for two bins at a time, with the same roundings.
    for (; k + 2 <= count; k += 2)
    {
        const __m128 pair = _mm_loadu_ps (bins + 2 * k);
        const __m128d first = _mm_cvtps_pd (pair);
        const __m128d second = _mm_cvtps_pd (_mm_movehl_ps (pair, pair));
        const __m128d firstSquares = _mm_mul_pd (first, first);
        const __m128d secondSquares = _mm_mul_pd (second, second);
        const __m128d sums =
            _mm_add_pd (_mm_unpacklo_pd (firstSquares, secondSquares), _mm_unpackhi_pd (firstSquares, secondSquares));
        _mm_storel_pi (reinterpret_cast<__m64*> (magnitudes + k), _mm_cvtpd_ps (_mm_sqrt_pd (sums)));
    }
#endif

    for (; k < count; ++k)
        magnitudes[k] = std::hypot (bins[2 * k], bins[2 * k + 1]);
}
} // namespace analysis
