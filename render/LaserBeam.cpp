#include "render/LaserBeam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "render/WarpSurface.h"

namespace {

struct BeamPoint {
  Extended x, y, z;
};

// shiftX is where the centre stands in the ship's frame, 0 in the remote one.
LineVertex BeamVertex(const BeamPoint& point, Extended shiftX) {
  return {static_cast<float>(point.x - shiftX), static_cast<float>(point.y), static_cast<float>(point.z), kBeamColor,
          kSpecularWhite};
}

// The path is worked out a stretch at a time and then handed to the device
// segment by segment, straight from this buffer: consecutive vertices are the
// two ends of one segment. Working without a call in between keeps the
// extended-precision point in registers; the buffer is fixed, so a path of
// any length allocates nothing. Used from the UI thread only.
constexpr std::size_t kStretch = 4096;
std::array<LineVertex, kStretch + 1> stretch;

}  // namespace

std::int32_t BeamLastStep(Extended bubblePosition) {
  constexpr Extended kTwoTo63 = 9223372036854775808.0L;
  const Extended rounded = std::nearbyint(bubblePosition);  // the default mode rounds halves to even
  std::int64_t wide = std::numeric_limits<std::int64_t>::min();  // the integer-indefinite value
  if (rounded >= -kTwoTo63 && rounded < kTwoTo63) wide = static_cast<std::int64_t>(rounded);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

int BeamDirectionSign(float alpha, float beta) {
  const Extended halfPi = kPiExtended / 2;
  const Extended a = alpha, b = beta;
  const bool equal = !(halfPi < a) && !(halfPi > a) && !(halfPi < b) && !(halfPi > b) && !std::isnan(a) &&
                     !std::isnan(b);
  return equal ? 1 : -1;
}

namespace {

constexpr int kSignificandBits = std::numeric_limits<Extended>::digits;  // 64 for the x86 extended type

// The squared distance from the bubble centre inside which the shape value is
// exactly 1: there P = (rs/R)^n < 2^-(bits + 8), far below half an ulp of
// 1, so 1 + P rounds to 1 (rs below about 30.6 with 64 bits at 50 and 102).
Extended InsideBubble(const WarpParameters& warp) {
  const Extended rs = warp.radius * std::pow(2.0L, -(kSignificandBits + 8.0L) / warp.exponent);
  return rs * rs;
}

// Beyond this squared distance Vs · f = Vs/(1 + P) is below |alongX| ·
// 2^-(bits + 2), less than half an ulp of alongX, so the step along x is
// alongX itself: P exceeds Vs · 2^(bits + 3) / |alongX|. Infinite (never
// skipped) when alongX is 0.
Extended FarField(Extended alongX, const WarpParameters& warp) {
  const Extended bound =
      std::pow(std::ldexp(warp.speed, kSignificandBits + 3) / std::fabs(alongX), 2.0L / warp.exponent);
  return warp.radius * warp.radius * bound;
}

struct BeamStep {
  Extended alongX, y, z;  // the step where the field adds nothing; it adds 0 to Vs along x
  Extended farField;      // the squared distance from the centre beyond which it adds nothing at all
  Extended speed;         // Vs: how far the centre moves a step
  Extended drift;         // how far the drawing moves back a step: Vs in the ship's frame, 0 in the remote one
};

Extended Dot(const BeamPoint& p, Extended x, Extended y, Extended z) { return p.x * x + p.y * y + p.z * z; }

// Every drawn step lies between u0 = step − (drift, 0, 0) (f = 0) and u1 =
// u0 + (Vs, 0, 0) (f = 1). While u0·u1 = 1 + alongX · (Vs − 2 · drift) is
// not negative (always, for Vs up to 1), no step undoes another's progress
// along u0 or u1: once D·u0 and D·u1 reach reach·|u|, they only grow, and so
// does |D|.
bool MovesAwayWhateverTheField(const BeamPoint& drawn, const BeamStep& s, Extended reach) {
  const Extended x0 = s.alongX - s.drift, x1 = s.speed + x0;
  if (!(1 + s.alongX * (s.speed - 2 * s.drift) >= 0)) return false;
  const Extended length1 = std::sqrt(x1 * x1 + s.y * s.y + s.z * s.z);
  return Dot(drawn, x0, s.y, s.z) >= reach * std::sqrt(x0 * x0 + s.y * s.y + s.z * s.z) &&
         Dot(drawn, x1, s.y, s.z) >= reach * length1;
}

// Beyond the far field every step is exactly v0 = (alongX, y, z), so the
// photon moves against the centre (which advances Vs along x a step) by the
// fixed w = v0 − (Vs, 0, 0). If it already moves away from the centre along
// w, it stays in the far field for good; the drawing then moves by the fixed
// u0 = v0 − (drift, 0, 0), and with D·u0 at least reach·|u0| it moves away
// from the camera for good too.
bool MovesAwayInTheFarField(const BeamPoint& p, const BeamPoint& drawn, std::int64_t nextStep, const BeamStep& s,
                            Extended reach) {
  const BeamPoint fromCentre{p.x - static_cast<Extended>(nextStep) * s.speed, p.y, p.z};
  const Extended rs2 = Dot(fromCentre, fromCentre.x, fromCentre.y, fromCentre.z);
  const Extended x0 = s.alongX - s.drift;
  return rs2 > s.farField && Dot(fromCentre, s.alongX - s.speed, s.y, s.z) >= 0 &&
         Dot(drawn, x0, s.y, s.z) >= reach * std::sqrt(x0 * x0 + s.y * s.y + s.z * s.z);
}

// Beyond hiddenRadius nothing reaches a pixel, and a drawn point moving away
// from every point within cameraReach of the origin never comes back. The
// drawn point is the photon's, moved back by drift for every step taken.
bool OutOfSightForGood(const BeamPoint& p, std::int64_t nextStep, const BeamStep& s, const BeamBudget& budget) {
  const BeamPoint drawn{p.x - static_cast<Extended>(nextStep) * s.drift, p.y, p.z};
  if (!(Dot(drawn, drawn.x, drawn.y, drawn.z) > budget.hiddenRadius * budget.hiddenRadius)) return false;
  return MovesAwayInTheFarField(p, drawn, nextStep, s, budget.cameraReach) ||
         MovesAwayWhateverTheField(drawn, s, budget.cameraReach);
}

}  // namespace

std::int64_t DrawLaserBeam(IDirect3DDevice8& device, const BeamStart& start, Extended bubblePosition,
                           const BeamBudget& budget, const WarpParameters& warp, bool shipFrame) {
  const std::int32_t last = BeamLastStep(bubblePosition / warp.speed);
  if (last < 0) return 0;
  const std::int64_t length = std::int64_t{last} + 1;
  const bool bounded = length > budget.segments;  // a path that fits is drawn whole, call for call
  const Extended cosAlpha = std::cos(static_cast<Extended>(start.alpha));
  const Extended sinAlpha = std::sin(static_cast<Extended>(start.alpha));
  const Extended cosBeta = std::cos(static_cast<Extended>(start.beta));
  const Extended sinBeta = std::sin(static_cast<Extended>(start.beta));
  // c = |cos α · cos β|, kept as the root of its square plus zero on purpose:
  // beams must step exactly as they always have, and this is the rounding
  // they were defined with (where the square underflows, fabs would give a
  // tiny step and this gives 0). Adding zero makes the root's argument +0
  // at worst, so c is never −0 and the sign below alone decides the step's.
  const Extended c = std::sqrt(cosAlpha * cosBeta * (cosAlpha * cosBeta) + 0);
  const Extended alongX = BeamDirectionSign(start.alpha, start.beta) * c;
  const Extended stepY = sinAlpha * cosBeta;  // the step (±c, sin α cos β, sin β) has length 1
  const Extended farField = FarField(alongX, warp), insideBubble = InsideBubble(warp);
  const Extended frameSpeed = shipFrame ? warp.speed : 0;  // how far the drawing shifts back a step
  const std::int64_t drawable = bounded ? std::max<std::int64_t>(budget.segments, 0) : length;
  BeamPoint p{static_cast<Extended>(start.x), static_cast<Extended>(start.y), static_cast<Extended>(start.z)};
  stretch[0] = BeamVertex(p, 0);
  for (std::int64_t step = 0; step < drawable;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(kStretch, drawable - step));
    for (std::size_t k = 1; k <= count; ++k, ++step) {
      const Extended toCentre = p.x - static_cast<Extended>(step) * warp.speed;  // at (L · Vs, 0, 0) in step L
      const Extended rs2 = toCentre * toCentre + p.y * p.y + p.z * p.z;
      Extended alongStep = alongX;  // far away the field adds nothing that survives rounding
      if (rs2 < insideBubble) alongStep = warp.speed + alongX;
      else if (!(rs2 > farField)) alongStep = warp.speed * WarpShape(std::sqrt(rs2), warp) + alongX;
      p = {p.x + alongStep, p.y + stepY, p.z + sinBeta};  // carried on unrounded
      stretch[k] = BeamVertex(p, static_cast<Extended>(step + 1) * frameSpeed);
    }
    for (std::size_t k = 0; k < count; ++k) device.DrawPrimitiveUP(D3DPT_LINELIST, 1, &stretch[k], kLineVertexStride);
    stretch[0] = stretch[count];  // the next stretch starts where this one ends
    if (bounded && OutOfSightForGood(p, step, {alongX, stepY, sinBeta, farField, warp.speed, frameSpeed}, budget))
      return 0;
  }
  return length - drawable;
}
