/*
 * Runs one default or altered frame through the recording fixture and checks the device calls it
 * logs: their order and count, the transforms, projection and render states, and how bad fields
 * end the frame. FinalView replays the logged transform calls through a TransformState, and
 * CameraOf reads the camera's position, look and up vectors back out of that view. Nearly every
 * expectation reads a position in the log, so they depend on a fixed prefix of 14 setup calls
 * before the draws.
 */
#include "render/RenderFrame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FrameFixture.h"
#include "d3d/D3DMatrix.h"

namespace {

using Op = DeviceOp;

struct Vec3 {
  double x, y, z;
};

// The camera in world space from a view matrix [R 0; t 1]: position −t·Rᵀ,
// looking along R's third column, up along its second.
struct Camera {
  Vec3 position, look, up;
};

Camera CameraOf(const D3DMATRIX& v) {
  Camera c{};
  const double t[3] = {v.m[3][0], v.m[3][1], v.m[3][2]};
  double p[3];
  // Each coordinate is minus the dot product of the translation with one rotation row; for an
  // identity rotation with t = (0, 0, 5) this gives position (0, 0, −5).
  for (int row = 0; row < 3; ++row) p[row] = -(t[0] * v.m[row][0] + t[1] * v.m[row][1] + t[2] * v.m[row][2]);
  c.position = {p[0], p[1], p[2]};
  c.look = {v.m[0][2], v.m[1][2], v.m[2][2]};
  c.up = {v.m[0][1], v.m[1][1], v.m[2][1]};
  return c;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The view the device holds at the end of the frame.
D3DMATRIX FinalView(const FrameRun& run) {
  TransformState state;
  // Only SetTransform and MultiplyTransform change the state, and they are replayed in logged
  // order because each multiply composes with whatever the earlier calls left.
  for (const DeviceCall& call : run.log) {
    if (call.op == Op::SetTransform) state.Set(static_cast<D3DTRANSFORMSTATETYPE>(call.args[0]), call.matrix);
    if (call.op == Op::MultiplyTransform) state.Multiply(static_cast<D3DTRANSFORMSTATETYPE>(call.args[0]), call.matrix);
  }
  return state.View();
}

TEST(RenderFrameTest, DefaultFrameIssuesTheCallsInOrder) {
  const FrameRun run = RunFrame({});
  ASSERT_EQ(run.error, "");
  const std::vector<Op> ops = run.Ops();
  // 14 setup calls, 20200 surface draws plus one beam draw, then EndScene and Present.
  ASSERT_EQ(ops.size(), 14u + 20200u + 1u + 2u);
  const std::vector<Op> head(ops.begin(), ops.begin() + 14);
  EXPECT_EQ(head, (std::vector<Op>{Op::Clear, Op::SetTransform, Op::SetTransform, Op::MultiplyTransform,
                                   Op::GetTransform, Op::MultiplyTransform, Op::SetTransform, Op::SetRenderState,
                                   Op::SetRenderState, Op::SetRenderState, Op::SetRenderState, Op::SetRenderState,
                                   Op::SetVertexShader, Op::BeginScene}));
  for (std::size_t i = 14; i < 14 + 20201; ++i) ASSERT_EQ(ops[i], Op::DrawPrimitiveUP) << i;
  EXPECT_EQ(ops[ops.size() - 2], Op::EndScene);
  EXPECT_EQ(ops.back(), Op::Present);
  EXPECT_EQ(run.caption, "1E2 FPS");

  EXPECT_EQ(run.Draws().back()->vertices[0].Diffuse, 0xFFFCE098u);  // the beam comes last
  EXPECT_EQ(FormatDeviceCall(run.log[0]), "Clear 0 null 0x00000003 0x00000000 1 0");
  EXPECT_EQ(FormatDeviceCall(run.log.back()), "Present null null null null");
  EXPECT_EQ(FormatDeviceCall(run.log[12]), "SetVertexShader 0x000000C2");
}

TEST(RenderFrameTest, TransformsAreSetInOrderWithTheWorldIdentity) {
  const FrameRun run = RunFrame({});
  EXPECT_EQ(run.log[1].args[0], D3DTS_WORLD);
  // 256 is D3DTS_WORLD's value, followed by the identity matrix row by row.
  EXPECT_EQ(FormatDeviceCall(run.log[1]), "SetTransform 256 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
  EXPECT_EQ(run.log[2].args[0], D3DTS_VIEW);
  // The view is built in four calls: a set, a multiply, a read back, and a final multiply.
  EXPECT_EQ(run.log[3].args[0], D3DTS_VIEW);
  EXPECT_EQ(run.log[4].args[0], D3DTS_VIEW);
  EXPECT_EQ(run.log[5].args[0], D3DTS_VIEW);
  EXPECT_EQ(run.log[6].args[0], D3DTS_PROJECTION);
}

TEST(RenderFrameTest, CameraAtTheDefaultsStandsAboveThePlaneLookingAtTheOrigin) {
  // The distance is 5000 / zoom, so 5000 / 36 ≈ 138.889; the zoom cases below (100 → 50, 1 → 5000)
  // follow the same rule.
  EXPECT_FLOAT_EQ(CameraDistance(36), 138.88889f);
  const Camera camera = CameraOf(FinalView(RunFrame({})));
  // This point lies 138.89 from the origin, and dividing its negation by that distance gives the
  // look vector, e.g. 104.17 / 138.89 ≈ 0.75.
  ExpectNear(camera.position, {-104.17, -60.14, 69.44}, 0.01);
  ExpectNear(camera.look, {0.75, 0.433, -0.5}, 0.001);
  ExpectNear(camera.up, {0.433, 0.25, 0.866}, 0.001);
}

TEST(RenderFrameTest, VerticalAngleAndZoomPlaceTheCamera) {
  const struct {
    int vertical, zoom;
    Vec3 position;
  } cases[] = {
      {0, 36, {0, 0, -138.889}}, {180, 36, {0, 0, 138.889}}, {-180, 36, {0, 0, 138.889}},
      {180, 100, {0, 0, 50}},    {180, 1, {0, 0, 5000}},
  };
  // A vertical angle of 0 puts the camera below the plane on −z, and ±180 puts it above on +z.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertical);
    ControlSnapshot window;
    window.SetSlider(FrameSlider::VerticalAngle, c.vertical);
    window.SetSlider(FrameSlider::Zoom, c.zoom);
    ExpectNear(CameraOf(FinalView(RunFrame(window))).position, c.position, 0.01);
  }
}

TEST(RenderFrameTest, ProjectionFollowsThePanelAndTheDisplay) {
  const struct {
    int panelWidth, panelHeight;
    UINT displayWidth, displayHeight;
    float horizontal;
  } cases[] = {
      {503, 453, 1024, 768, 0.9005964f}, {503, 453, 1280, 1024, 0.8443092f}, {453, 453, 1024, 768, 1.0f},
  };
  for (const auto& c : cases) {
    // The horizontal scale is panel height over width (453 / 503 ≈ 0.9006) for a 4:3 display;
    // 1280×1024 multiplies it by (5/4)/(4/3) = 0.9375.
    const D3DMATRIX p = ProjectionMatrix(c.panelWidth, c.panelHeight, {c.displayWidth, c.displayHeight, 60, D3DFMT_X8R8G8B8});
    EXPECT_FLOAT_EQ(p.m[0][0], c.horizontal);
    EXPECT_EQ(p.m[1][1], 1.0f);
    EXPECT_EQ(p.m[2][2], 1.0005002f);
    EXPECT_EQ(p.m[2][3], 1.0f);
    // −50.025 / 1.0005 puts the near plane at 50.
    EXPECT_FLOAT_EQ(p.m[3][2], -50.025009f);
    EXPECT_EQ(p.m[3][3], 0.0f);
  }
  ControlSnapshot resized;
  resized.panelWidth = 1006;  // the projection follows the panel in every frame
  // Doubling the panel width halves the horizontal scale.
  EXPECT_FLOAT_EQ(RunFrame(resized).log[6].matrix.m[0][0], 0.9005964f / 2);
}

TEST(RenderFrameTest, RenderStatesSetLightingOffAndExponentialBlackFog) {
  const FrameRun run = RunFrame({});
  const char* expected[] = {"SetRenderState 137 0x00000000", "SetRenderState 28 0x00000001",
                            "SetRenderState 35 0x00000001", "SetRenderState 38 0x3B83126F",
                            "SetRenderState 34 0x00000000"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FormatDeviceCall(run.log[7 + i]), expected[i]);
}

// Camera and beam fields are read before the device is touched, so the log stays empty and the
// caption carries no rate.
TEST(RenderFrameTest, BadCameraOrBeamFieldFailsBeforeAnyDeviceCall) {
  const FrameField fields[] = {FrameField::XCamera, FrameField::YCamera, FrameField::ZCamera, FrameField::XPhoton,
                               FrameField::YPhoton, FrameField::ZPhoton, FrameField::AlphaPhoton,
                               FrameField::BetaPhoton};
  for (const FrameField field : fields) {
    SCOPED_TRACE(ControlName(field));
    const FrameRun run = RunFrame(WithField(field, "abc"));
    EXPECT_EQ(run.error, "'abc' is not a valid integer value");
    EXPECT_EQ(run.errorField, field);
    EXPECT_TRUE(run.log.empty());
    EXPECT_EQ(run.caption, "FPS");
  }
}

// Grid fields are read only after BeginScene, so the scene is still closed but nothing is drawn or
// presented: the 14 setup calls plus EndScene.
TEST(RenderFrameTest, BadGridFieldClosesTheSceneAndPresentsNothing) {
  const FrameRun run = RunFrame(WithField(FrameField::XStep, "ten"));
  EXPECT_EQ(run.error, "'ten' is not a valid integer value");
  EXPECT_EQ(run.errorField, FrameField::XStep);
  const std::vector<Op> ops = run.Ops();
  ASSERT_EQ(ops.size(), 15u);
  EXPECT_EQ(ops[13], Op::BeginScene);
  EXPECT_EQ(ops[14], Op::EndScene);
  EXPECT_EQ(run.caption, "FPS");
}

TEST(RenderFrameTest, FirstBadFieldInReadingOrderWins) {
  const struct {
    std::vector<std::pair<FrameField, const char*>> texts;
    const char* winner;
  } cases[] = {
      {{{FrameField::ZCamera, "z"}, {FrameField::XCamera, "x"}}, "x"},
      {{{FrameField::XPhoton, "p"}, {FrameField::ZCamera, "z"}}, "z"},
      {{{FrameField::BetaPhoton, "b"}, {FrameField::AlphaPhoton, "a"}}, "a"},
      {{{FrameField::XStep, "s"}, {FrameField::BetaPhoton, "b"}}, "b"},
      {{{FrameField::YStep, "t"}, {FrameField::XStep, "s"}}, "s"},
      {{{FrameField::XStep, "s"}, {FrameField::RangeYPlus, "r"}}, "r"},
  };
  for (const auto& c : cases) {
    ControlSnapshot window;
    for (const auto& [field, text] : c.texts) window.SetField(field, text);
    const FrameRun run = RunFrame(window);
    EXPECT_EQ(run.error, std::string("'").append(c.winner).append("' is not a valid integer value"));
    // The reported field must be the winner's, which each case lists last.
    EXPECT_EQ(run.errorField, c.texts.back().first);  // each case lists its winner last
  }
}

TEST(RenderFrameTest, CaptionUsesTheWindowsSeparatorAndTheMeasuredTime) {
  ControlSnapshot window;
  window.decimalSeparator = ",";
  // The time is in milliseconds: 1000 / 105 ≈ 9.52, shown to two significant digits with the
  // window's comma.
  EXPECT_EQ(RunFrame(window, 0, {1024, 768, 60, D3DFMT_X8R8G8B8}, 105).caption, "9,5 FPS");
  EXPECT_EQ(RunFrame({}, 0, {1024, 768, 60, D3DFMT_X8R8G8B8}, 0).caption, "INF FPS");
  // 1000 / 0.37 ≈ 2703, which becomes 2.7E3.
  EXPECT_EQ(RunFrame({}, 0, {1024, 768, 60, D3DFMT_X8R8G8B8}, 0.37).caption, "2.7E3 FPS");
}

TEST(RenderFrameTest, BeamLengthFollowsTheBubble) {
  // With the bubble at 6 the beam takes steps 0 through 6, giving 7 draws; a negative position
  // draws no beam.
  EXPECT_EQ(RunFrame({}, 6).Draws().size(), 20200u + 7u);
  EXPECT_EQ(RunFrame({}, -1).Draws().size(), 20200u);
}

}  // namespace
