// The bubble's speed, radius and exponent, the ship's frame and the camera's
// aim, as frames read them: against straightforward computations, with the
// errors of bad values and the order in which a frame meets them.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "FrameFixture.h"
#include "render/FrameBound.h"
#include "render/LaserBeam.h"
#include "render/ReferenceSurface.h"
#include "render/WarpFields.h"

namespace {

struct Bubble {
  const char* speed;
  const char* radius;
  const char* exponent;
};

ControlSnapshot WithBubble(const Bubble& bubble, ControlSnapshot window = {}) {
  window.SetField(FrameField::VsValue, bubble.speed);
  window.SetField(FrameField::WarpRadiusValue, bubble.radius);
  window.SetField(FrameField::R2Value, bubble.exponent);
  return window;
}

std::vector<LineVertex> Vertices(const DeviceLog& log) {
  std::vector<LineVertex> vertices;
  for (const DeviceCall& call : log)
    if (call.op == DeviceOp::DrawPrimitiveUP)
      vertices.insert(vertices.end(), call.vertices.begin(), call.vertices.end());
  return vertices;
}

bool SameBits(const LineVertex& a, const LineVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// (x − B) · f′(rs) written out with the library's power, in extended precision.
long double PlainHeight(long double s, long double y, long double radius, int n) {
  const long double rs = std::sqrt(s * s + y * y);
  const long double p = std::pow(rs / radius, n);
  return s * (-n * p / ((1 + p) * (1 + p) * rs));
}

// The speed takes no part in the height: only radius and exponent do.
TEST(WarpFieldsTest, HeightFollowsRadiusAndExponentButNotTheSpeed) {
  const struct {
    long double radius;
    int n;
    long double s, y;
  } cases[] = {{30, 10, 25, 3}, {50, 102, 49, 0}, {50, 102, -51, 2}, {80, 7, 60, -40},
               {50, 2, 10, 10}, {12.5L, 40, -12, 1}};
  for (const auto& c : cases)
    for (const long double speed : {1.0L, 0.5L, 3.0L, 0.001L}) {
      SCOPED_TRACE(testing::Message() << "Vs " << static_cast<double>(speed) << " R " << static_cast<double>(c.radius)
                                      << " n " << c.n << " at " << static_cast<double>(c.s));
      const WarpParameters warp{speed, c.radius, c.n};
      const long double expected = PlainHeight(c.s, c.y, c.radius, c.n);
      EXPECT_NEAR(static_cast<double>(SurfaceHeight(c.s + 7, c.y, 7, warp)), static_cast<double>(expected),
                  std::fabs(static_cast<double>(expected)) * 1e-12);
      EXPECT_NEAR(static_cast<double>(WarpShape(c.radius, warp)), 0.5, 1e-15);  // f(R) = 1/2 for every n
    }
}

// The program's surface skips the formula where the stored height is surely
// zero, with thresholds worked out for the bubble in force; the reference
// runs it everywhere. Radii and exponents that move the zero regions (or
// leave no height at all) must still give the same vertices, and no speed
// changes one of them.
TEST(WarpFieldsTest, SurfaceMatchesTheReferenceForEveryBubble) {
  const Bubble bubbles[] = {{"1", "30", "10"},  {"0.5", "50", "102"}, {"2", "50", "102"},   {"3", "80", "7"},
                            {"0.001", "50", "102"}, {"1", "50", "2"}, {"1", "50", "1001"}, {"1e-60", "50", "102"},
                            {"1e300", "50", "102"}, {"1", "0.001", "3"}, {"1", "1e6", "1"}};
  for (const Bubble& bubble : bubbles) {
    SCOPED_TRACE(testing::Message() << bubble.speed << " " << bubble.radius << " " << bubble.exponent);
    ControlSnapshot window = WithBubble(bubble);
    window.SetField(FrameField::XStep, "61");
    window.SetField(FrameField::YStep, "40");
    const WarpParameters warp = ReadWarpParameters(window);
    for (const Extended bubbleX : {0.0L, 17.25L, -90.0L}) {
      auto programLog = std::make_shared<DeviceLog>(), referenceLog = std::make_shared<DeviceLog>();
      RecordingDevice program(programLog), reference(referenceLog);
      DrawSurfaceGrid(program, window, bubbleX, warp);
      DrawSurfaceGridReference(reference, window, bubbleX, warp);
      const std::vector<LineVertex> a = Vertices(*programLog), b = Vertices(*referenceLog);
      ASSERT_EQ(a.size(), b.size());
      auto restLog = std::make_shared<DeviceLog>();
      RecordingDevice atSpeedOne(restLog);
      DrawSurfaceGrid(atSpeedOne, window, bubbleX, {1, warp.radius, warp.exponent});
      const std::vector<LineVertex> c = Vertices(*restLog);
      ASSERT_EQ(a.size(), b.size());
      ASSERT_EQ(a.size(), c.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(SameBits(a[i], b[i])) << "vertex " << i;
        ASSERT_TRUE(SameBits(a[i], c[i])) << "vertex " << i;
      }
    }
  }
}

// The beam step by step: in step L the centre stands at L · Vs and the field
// carries the photon Vs · f along x; the bubble took B / Vs steps to reach B.
std::vector<LineVertex> PlainBeam(const BeamStart& start, Extended bubble, const WarpParameters& warp,
                                  bool shipFrame) {
  const Extended ca = std::cos(static_cast<Extended>(start.alpha)), sa = std::sin(static_cast<Extended>(start.alpha));
  const Extended cb = std::cos(static_cast<Extended>(start.beta)), sb = std::sin(static_cast<Extended>(start.beta));
  const Extended along = -std::sqrt(ca * cb * (ca * cb) + 0);
  const auto last = static_cast<std::int64_t>(std::nearbyint(bubble / warp.speed));
  Extended x = start.x, y = start.y, z = start.z;
  std::vector<LineVertex> ends;
  for (std::int64_t step = 0; step <= last; ++step) {
    const Extended centre = step * warp.speed;
    const Extended rs = std::sqrt((x - centre) * (x - centre) + y * y + z * z);
    x += warp.speed * WarpShape(rs, warp) + along, y += sa * cb, z += sb;
    const Extended shown = shipFrame ? x - (step + 1) * warp.speed : x;
    ends.push_back(
        {static_cast<float>(shown), static_cast<float>(y), static_cast<float>(z), kBeamColor, kSpecularWhite});
  }
  return ends;
}

TEST(WarpFieldsTest, BeamFollowsTheSpeedInBothFrames) {
  const struct {
    Extended speed, bubble;
  } cases[] = {{0.5L, 30}, {2, 30}, {3, 31}, {0.001L, 2.5L}, {1, 60}};
  const BeamStart starts[] = {{0, 0, 0, DegreesToRadians(30), 0}, {-60, 5, 0, DegreesToRadians(0), 0},
                              {10, 0, 3, DegreesToRadians(150), DegreesToRadians(20)}};
  for (const auto& c : cases)
    for (const BeamStart& start : starts)
      for (const bool shipFrame : {false, true}) {
        SCOPED_TRACE(testing::Message() << "Vs " << static_cast<double>(c.speed) << " B "
                                        << static_cast<double>(c.bubble) << " ship " << shipFrame);
        const WarpParameters warp{c.speed, 40, 12};
        auto log = std::make_shared<DeviceLog>();
        RecordingDevice device(log);
        DrawLaserBeam(device, start, c.bubble, kUnboundedBeam, warp, shipFrame);
        const std::vector<LineVertex> expected = PlainBeam(start, c.bubble, warp, shipFrame);
        ASSERT_EQ(log->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
          ASSERT_TRUE(SameBits((*log)[i].vertices.at(1), expected[i])) << "segment " << i;
      }
}

// A runaway beam at any speed and in either frame: it stops once what is
// drawn has left the view for good, nothing left out, its drawn part the
// path's start; and every point it would have drawn later, checked for
// twice as long again, lies beyond the view.
TEST(WarpFieldsTest, RunawayBeamStopsOutOfSightAtAnySpeedInBothFrames) {
  constexpr BeamBudget kFrameBudget{1000000, 145000, 5000};
  const BeamStart start{0, 0, 0, DegreesToRadians(30), 0};
  for (const Extended speed : {0.5L, 1.0L, 2.0L, 0.001L})
    for (const bool shipFrame : {false, true}) {
      SCOPED_TRACE(testing::Message() << "Vs " << static_cast<double>(speed) << " ship " << shipFrame);
      const WarpParameters warp{speed, 50, 102};
      auto log = std::make_shared<DeviceLog>();
      RecordingDevice device(log);
      EXPECT_EQ(DrawLaserBeam(device, start, 1e9L * speed, kFrameBudget, warp, shipFrame), 0);
      ASSERT_GT(log->size(), 1000u);
      ASSERT_LT(log->size(), 1000000u);
      const std::vector<LineVertex> path =
          PlainBeam(start, static_cast<Extended>(3 * log->size()) * speed, warp, shipFrame);
      for (std::size_t i = 0; i < log->size(); ++i) ASSERT_TRUE(SameBits((*log)[i].vertices.at(1), path[i])) << i;
      for (std::size_t i = log->size(); i < path.size(); ++i) {
        const LineVertex& v = path[i];
        const double distance = std::sqrt(double{v.X} * v.X + double{v.Y} * v.Y + double{v.Z} * v.Z);
        ASSERT_GT(distance, kFrameBudget.hiddenRadius) << "step " << i;
      }
    }
}

// In the ship's frame the surface stands still about the bubble wherever it
// is, the design's bubble included, and the beam is drawn relative to it.
TEST(WarpFieldsTest, ShipFrameDrawsTheSurfaceAboutTheBubble) {
  ControlSnapshot ship;
  ship.SetChosen(FrameChoice::ShipFrame, true);
  const std::vector<LineVertex> atRest = Vertices(RunFrame({}, 0).log);
  const std::size_t surface = static_cast<std::size_t>(GridSegments(100, 100)) * 2;
  for (const Extended bubble : {0.0L, 30.0L, 47.5L, 300.0L, -12.0L}) {
    SCOPED_TRACE(static_cast<double>(bubble));
    const FrameRun run = RunFrame(ship, bubble);
    ASSERT_TRUE(run.error.empty()) << run.error;
    const std::vector<LineVertex> drawn = Vertices(run.log);
    ASSERT_GE(drawn.size(), surface);
    for (std::size_t i = 0; i < surface; ++i) ASSERT_TRUE(SameBits(drawn[i], atRest[i])) << "vertex " << i;
    const std::vector<LineVertex> beam = PlainBeam({0, 0, 0, DegreesToRadians(30), 0}, bubble, {}, true);
    ASSERT_EQ(drawn.size() - surface, bubble < -0.5L ? 0 : 2 * beam.size());
    for (std::size_t i = 0; i < beam.size(); ++i) ASSERT_TRUE(SameBits(drawn[surface + 2 * i + 1], beam[i]));
  }
}

// The camera stands at its distance from the aim point and looks at it: the
// view takes the aim to (0, 0, D), whatever the angles. Only the view's last
// call, the translation, differs from the unaimed frame's, by the aim, in
// floats: (M₀₂·D − Cx, M₁₂·D − Cy, M₂₂·D − Cz).
TEST(WarpFieldsTest, CameraLooksAtThePlacementPoint) {
  const int aims[][3] = {{0, 0, 0}, {40, 0, 0}, {10, -20, 5}, {-300, 150, -45}};
  for (const auto& aim : aims)
    for (const int vertical : {120, 0, -60}) {
      SCOPED_TRACE(testing::Message() << aim[0] << " " << aim[1] << " " << aim[2] << " at " << vertical);
      ControlSnapshot window;
      window.SetField(FrameField::XCamera, std::to_string(aim[0]));
      window.SetField(FrameField::YCamera, std::to_string(aim[1]));
      window.SetField(FrameField::ZCamera, std::to_string(aim[2]));
      window.SetSlider(FrameSlider::VerticalAngle, vertical);
      const FrameRun run = RunFrame(window);
      ASSERT_TRUE(run.error.empty()) << run.error;
      const D3DMATRIX& m = run.Last(DeviceOp::GetTransform)->matrix;
      const D3DMATRIX& t = run.Last(DeviceOp::MultiplyTransform)->matrix;
      double p[3];  // the aim point moved by the view's translation
      for (int axis = 0; axis < 3; ++axis) p[axis] = static_cast<double>(aim[axis]) + t.m[3][axis];
      const float distance = CameraDistance(36);
      for (int column = 0; column < 3; ++column) {
        const double viewed = p[0] * m.m[0][column] + p[1] * m.m[1][column] + p[2] * m.m[2][column];
        EXPECT_NEAR(viewed, column == 2 ? distance : 0.0, 1e-3);
        const float expected = m.m[column][2] * distance - static_cast<float>(aim[column]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(t.m[3][column]), std::bit_cast<std::uint32_t>(expected));
      }
      ControlSnapshot unaimed;
      unaimed.SetSlider(FrameSlider::VerticalAngle, vertical);
      const FrameRun plain = RunFrame(unaimed);
      ASSERT_EQ(run.log.size(), plain.log.size());
      for (std::size_t i = 0; i < run.log.size(); ++i) {
        if (&run.log[i].matrix == &t) continue;
        EXPECT_EQ(FormatDeviceCall(run.log[i]), FormatDeviceCall(plain.log[i])) << i;
      }
    }
}

constexpr const char* kSpeedRule = "The warp bubble speed must be a finite number greater than 0";
constexpr const char* kRadiusRule = "The warp bubble radius must be a finite number greater than 0";
constexpr const char* kExponentRule = "The 2*(R+1) parameter must be a whole number of at least 1";

struct BadValue {
  FrameField field;
  const char* text;
  const char* message;
};

// A bad value ends the frame before anything is drawn or cleared, naming its field.
TEST(WarpFieldsTest, BadValuesFailTheFrameNamingTheirField) {
  const BadValue cases[] = {
      {FrameField::VsValue, "abc", "'abc' is not a valid floating point value"},
      {FrameField::VsValue, "", "'' is not a valid floating point value"},
      {FrameField::VsValue, "0", kSpeedRule},
      {FrameField::VsValue, "-0.5", kSpeedRule},
      {FrameField::VsValue, "1e99999", "'1e99999' is not a valid floating point value"},
      {FrameField::VsValue, "1e-99999", kSpeedRule},
      {FrameField::WarpRadiusValue, "-1e-30", kRadiusRule},
      {FrameField::WarpRadiusValue, "0", kRadiusRule},
      {FrameField::WarpRadiusValue, "-50", kRadiusRule},
      {FrameField::WarpRadiusValue, "5o", "'5o' is not a valid floating point value"},
      {FrameField::R2Value, "10.5", "'10.5' is not a valid integer value"},
      {FrameField::R2Value, "abc", "'abc' is not a valid integer value"},
      {FrameField::R2Value, "0", kExponentRule},
      {FrameField::R2Value, "-102", kExponentRule},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.text);
    const FrameRun run = RunFrame(WithField(c.field, c.text));
    EXPECT_EQ(run.error, c.message);
    EXPECT_EQ(run.errorField, c.field);
    EXPECT_TRUE(run.log.empty());
    EXPECT_EQ(run.caption, "FPS");
    EXPECT_EQ(FrameFieldProblem(c.field, c.text, "."), c.message);  // the window's commit check agrees
  }
}

TEST(WarpFieldsTest, GoodValuesAreTakenWithTheLocalesSeparator) {
  ControlSnapshot window = WithBubble({"0,5", "12,5", "4"});
  window.decimalSeparator = ",";
  const WarpParameters warp = ReadWarpParameters(window);
  EXPECT_EQ(warp.speed, 0.5L);
  EXPECT_EQ(warp.radius, 12.5L);
  EXPECT_EQ(warp.exponent, 4);
  EXPECT_EQ(FrameFieldProblem(FrameField::VsValue, "0.5", "."), std::nullopt);
  EXPECT_EQ(FrameFieldProblem(FrameField::XStep, "0.5", "."), "'0.5' is not a valid integer value");
}

// Camera, beam, speed, radius, exponent, then the grid: with two bad fields
// the earlier one is reported, and a bad bubble field stops the frame before
// the grid's are looked at.
TEST(WarpFieldsTest, ErrorsComeInTheFramesReadingOrder) {
  const FrameField order[] = {FrameField::XCamera, FrameField::ZCamera, FrameField::AlphaPhoton, FrameField::BetaPhoton,
                              FrameField::VsValue, FrameField::WarpRadiusValue, FrameField::R2Value,
                              FrameField::RangeXMinus, FrameField::XStep};
  for (std::size_t first = 0; first + 1 < std::size(order); ++first) {
    ControlSnapshot window = WithField(order[first], "bad");
    for (std::size_t later = first + 1; later < std::size(order); ++later) window.SetField(order[later], "bad");
    const FrameRun run = RunFrame(window);
    EXPECT_EQ(run.errorField, order[first]) << static_cast<int>(order[first]);
    const bool inScene = order[first] == FrameField::RangeXMinus || order[first] == FrameField::XStep;
    EXPECT_EQ(run.log.empty(), !inScene);
  }
}

}  // namespace
