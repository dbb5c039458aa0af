/*
 * Draws one frame: it reads every window field first, then clears the device, sets the view,
 * projection and fog, and draws the surface and the beam inside one scene. A thrown FieldError
 * skips Present and the caption. The view built on the device is turn × tilt followed by the
 * camera translation. FrameViewMatrix reproduces that product without a device. The surface's
 * segment count, taken from the frame's bound, limits how much of the beam is drawn.
 */
#include "render/RenderFrame.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "d3d/D3DMatrix.h"
#include "render/FrameRateText.h"
#include "render/LaserBeam.h"
#include "render/FieldError.h"
#include "render/FrameBound.h"
#include "render/WarpFields.h"
#include "render/WarpSurface.h"

namespace {

// SetRenderState receives these floats through bit_cast. Pinning their bit patterns at compile
// time catches any change to either constant.
static_assert(std::bit_cast<DWORD>(kDepthFactor) == 0x3F801064u);
static_assert(std::bit_cast<DWORD>(kFogDensity) == 0x3B83126Fu);

// Everything read from the window before the device is touched, so a failing field leaves the last
// presented picture on screen.
struct FrameFields {
  CameraAim aim;
  BeamStart beam;
  WarpParameters warp;
  bool shipFrame;
};

// The camera and beam fields first, then the bubble's: all before anything is cleared.
FrameFields ReadFrameFields(const FrameWindow& window) {
  // Reading order decides which field is reported when several are bad: camera aim X, Y, Z, then
  // the beam's position and angles, then the bubble's fields.
  const CameraAim aim = ReadCameraAim(window);
  BeamStart beam{};
  beam.x = ReadFieldInteger(window, FrameField::XPhoton);
  beam.y = ReadFieldInteger(window, FrameField::YPhoton);
  beam.z = ReadFieldInteger(window, FrameField::ZPhoton);
  beam.alpha = DegreesToRadians(ReadFieldInteger(window, FrameField::AlphaPhoton));
  beam.beta = DegreesToRadians(ReadFieldInteger(window, FrameField::BetaPhoton));
  const WarpParameters warp = ReadWarpParameters(window);
  return {aim, beam, warp, window.Chosen(FrameChoice::ShipFrame)};
}

// The rotation is read back from the device so that CameraTranslation uses exactly the product the
// device formed.
void SetCamera(IDirect3DDevice8& device, float horizontalAngle, float verticalAngle, float distance,
               const CameraAim& aim) {
  const D3DMATRIX world = IdentityMatrix();
  device.SetTransform(D3DTS_WORLD, &world);
  const D3DMATRIX tilt = TiltMatrix(verticalAngle);
  device.SetTransform(D3DTS_VIEW, &tilt);
  const D3DMATRIX turn = TurnMatrix(horizontalAngle);
  device.MultiplyTransform(D3DTS_VIEW, &turn);  // view = turn × tilt
  D3DMATRIX rotation = IdentityMatrix();
  device.GetTransform(D3DTS_VIEW, &rotation);
  const D3DMATRIX translation = CameraTranslation(rotation, distance, aim);
  device.MultiplyTransform(D3DTS_VIEW, &translation);  // view = translation × turn × tilt
}

// With lighting off, each line keeps its vertex colours. Exponential fog at density 0.004 blends
// towards the black background: at depth 250 the factor is e^−1 ≈ 0.37, and at 500 it is about
// 0.14.
void SetFogAndFormat(IDirect3DDevice8& device) {
  device.SetRenderState(D3DRS_LIGHTING, 0);
  device.SetRenderState(D3DRS_FOGENABLE, 1);
  device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
  device.SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<DWORD>(kFogDensity));
  device.SetRenderState(D3DRS_FOGCOLOR, kBackgroundColor);
  device.SetVertexShader(kLineVertexFormat);
}

// Nothing farther than this from the camera is inside the view: the far
// corners of the projection's frustum, with room for rounding and for a
// segment's middle passing closer than its ends. Infinite when the
// projection is degenerate, which leaves every step to be drawn.
Extended OutOfSightDistance(const D3DMATRIX& projection) {
  // The projection stores m22 = Q and m32 = −Q·near, so far = Q·near/(Q − 1). With Q = 1.0005002
  // and near 50 this is about 100,010. The corner adds the frustum's widest slant, which is √3 ×
  // far when both scales are 1.
  const Extended far = -static_cast<Extended>(projection.m[3][2]) / (static_cast<Extended>(projection.m[2][2]) - 1);
  const Extended sx = projection.m[0][0], sy = projection.m[1][1];
  const Extended corner = far * std::sqrt(1 + 1 / (sx * sx) + 1 / (sy * sy));
  // The negated test also catches a NaN far. m22 = 1 divides by zero, and this check then returns
  // infinity.
  if (!(far > 0) || !std::isfinite(corner)) return std::numeric_limits<Extended>::infinity();
  return corner * 1.001L + 2;
}

// How far from the origin the camera may stand: its distance from the point it aims at, and that point's.
Extended CameraReach(float distance, const CameraAim& aim) {
  // By the triangle inequality, the camera stands at most |distance| from its aim, and the aim
  // stands |aim| from the origin.
  const Extended x = aim.x, y = aim.y, z = aim.z;
  return std::fabs(static_cast<Extended>(distance)) + std::sqrt(x * x + y * y + z * z);
}

// The surface is checked against the frame's bound before its first segment;
// the beam gets what the surface leaves. In the ship's frame the surface is
// drawn about the bubble's centre, which then stands at the origin.
std::int64_t DrawScene(IDirect3DDevice8& device, const FrameWindow& window, Extended bubblePosition,
                       const FrameFields& fields, SurfaceStage drawSurface, const D3DMATRIX& projection,
                       float cameraDistance) {
  device.BeginScene();
  std::int64_t leftOut = 0;
  try {
    // Throws before the first segment if the surface alone passes the bound. Otherwise it returns
    // the surface's segment count, and the beam gets the rest.
    const std::int64_t surface = BoundedGridSegments(window);
    drawSurface(device, window, SurfaceBubbleX(fields.shipFrame, bubblePosition), fields.warp);
    const Extended reach = CameraReach(cameraDistance, fields.aim);
    // A point farther than OutOfSightDistance + reach from the origin is farther than
    // OutOfSightDistance from the camera, wherever the camera stands.
    const BeamBudget budget{kFrameSegmentBound - surface, OutOfSightDistance(projection) + reach, reach};
    leftOut = DrawLaserBeam(device, fields.beam, bubblePosition, budget, fields.warp, fields.shipFrame);
  } catch (...) {
    device.EndScene();  // the scene is closed even when a field fails inside it
    throw;
  }
  device.EndScene();
  return leftOut;
}

}  // namespace

// Distance falls as the zoom position rises: position 50 gives 100 units, position 100 gives 50.
float CameraDistance(int zoomPosition) { return static_cast<float>(5000.0L / zoomPosition); }

D3DMATRIX TiltMatrix(float v) {
  D3DMATRIX tilt = IdentityMatrix();
  tilt.m[1][1] = std::cos(v);
  tilt.m[1][2] = -std::sin(v);
  tilt.m[2][1] = std::sin(v);
  tilt.m[2][2] = std::cos(v);
  return tilt;
}

D3DMATRIX TurnMatrix(float h) {
  D3DMATRIX turn = IdentityMatrix();
  turn.m[0][0] = std::cos(h);
  turn.m[0][1] = std::sin(h);
  turn.m[1][0] = -std::sin(h);
  turn.m[1][1] = std::cos(h);
  return turn;
}

// With row vectors, the aim a maps to (a + c·d − a)·R = (c·d)·R, where c is the rotation's third
// column. For an orthonormal R this is (0, 0, d): the aim lies straight ahead at the camera
// distance.
D3DMATRIX CameraTranslation(const D3DMATRIX& rotation, float distance, const CameraAim& aim) {
  D3DMATRIX translation = IdentityMatrix();
  translation.m[3][0] = rotation.m[0][2] * distance - aim.x;
  translation.m[3][1] = rotation.m[1][2] * distance - aim.y;
  translation.m[3][2] = rotation.m[2][2] * distance - aim.z;
  return translation;
}

CameraAim ReadCameraAim(const FrameWindow& window) {
  CameraAim aim{};
  aim.x = static_cast<float>(ReadFieldInteger(window, FrameField::XCamera));
  aim.y = static_cast<float>(ReadFieldInteger(window, FrameField::YCamera));
  aim.z = static_cast<float>(ReadFieldInteger(window, FrameField::ZCamera));
  return aim;
}

// MatrixMultiply(turn, tilt) must keep the same order the device forms in SetCamera, or this view
// would differ from the drawn one.
D3DMATRIX FrameViewMatrix(float horizontalAngle, float verticalAngle, float distance, const CameraAim& aim) {
  const D3DMATRIX rotation = MatrixMultiply(TurnMatrix(horizontalAngle), TiltMatrix(verticalAngle));
  return MatrixMultiply(CameraTranslation(rotation, distance, aim), rotation);
}

D3DMATRIX FrameViewMatrix(const FrameWindow& window) {
  const float horizontalAngle = DegreesToRadians(window.SliderPosition(FrameSlider::HorizontalAngle));
  const float verticalAngle = DegreesToRadians(window.SliderPosition(FrameSlider::VerticalAngle));
  const CameraAim aim = ReadCameraAim(window);
  return FrameViewMatrix(horizontalAngle, verticalAngle, CameraDistance(window.SliderPosition(FrameSlider::Zoom)), aim);
}

D3DMATRIX ProjectionMatrix(int panelWidth, int panelHeight, const D3DDISPLAYMODE& displayMode) {
  // cos(π/4)/sin(π/4) = 1, a 90° vertical field. Example: an 800×600 panel on a 1024×768 display
  // gives horizontal = 1 × 600/800 × 1 = 0.75.
  const float vertical = static_cast<float>(std::cos(kPiExtended / 4) / std::sin(kPiExtended / 4));
  const Extended displayAspect = static_cast<Extended>(displayMode.Width) / displayMode.Height;
  const float horizontal =
      static_cast<float>(vertical / static_cast<Extended>(panelWidth) * panelHeight * (displayAspect / (4.0L / 3)));
  D3DMATRIX projection{};
  projection.m[0][0] = horizontal;
  projection.m[1][1] = vertical;
  projection.m[2][2] = kDepthFactor;
  // m23 = 1 moves view z into w for the perspective divide. Depth is then Q·(z − 50)/z: 0 at z =
  // 50, and 1 at z = Q·50/(Q − 1).
  projection.m[2][3] = 1.0f;
  projection.m[3][2] = -kDepthFactor * 50.0f;
  return projection;
}

FrameReport RenderFrame(IDirect3DDevice8& device, const D3DDISPLAYMODE& displayMode, Extended bubblePosition,
                        FrameWindow& window, FrameClock& clock, SurfaceStage drawSurface) {
  // The timing covers reading, drawing and Present. A negative difference from the clock is shown
  // as 0.
  const double start = clock.NowMilliseconds();
  const float horizontalAngle = DegreesToRadians(window.SliderPosition(FrameSlider::HorizontalAngle));
  const float verticalAngle = DegreesToRadians(window.SliderPosition(FrameSlider::VerticalAngle));
  const FrameFields fields = ReadFrameFields(window);
  const float distance = CameraDistance(window.SliderPosition(FrameSlider::Zoom));

  // Clears the colour to the fog's black and the depth to 1.0, the farthest value.
  device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackgroundColor, 1.0f, 0);
  SetCamera(device, horizontalAngle, verticalAngle, distance, fields.aim);
  const D3DMATRIX projection = ProjectionMatrix(window.PanelWidth(), window.PanelHeight(), displayMode);
  device.SetTransform(D3DTS_PROJECTION, &projection);
  SetFogAndFormat(device);
  FrameReport report;
  report.beamSegmentsLeftOut =
      DrawScene(device, window, bubblePosition, fields, drawSurface, projection, distance);
  // Reached only when DrawScene returns, so a failed frame presents nothing and its caption is not
  // touched.
  device.Present(nullptr, nullptr, nullptr, nullptr);

  const double elapsed = clock.NowMilliseconds() - start;
  window.SetFrameRateCaption(FrameRateText(elapsed < 0 ? 0 : elapsed, window.DecimalSeparator()));
  return report;
}

// A leftOut of 120 reads "Beam drawn in part: 120 of its steps are left out, since a frame draws
// at most …", followed by kFrameSegmentBound.
std::string BeamCutMessage(std::int64_t leftOut) {
  return "Beam drawn in part: " + std::to_string(leftOut) + " of its steps are left out, since a frame draws at most " +
         std::to_string(kFrameSegmentBound) +
         " segments. Lower the Time Interval, or bring the bubble back with Home on the view";
}
