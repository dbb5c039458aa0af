/*
 * Creates the Direct3D 8 root object and a device on a panel, sized to the panel and using the
 * default adapter's display format, and releases both at the end. SetupDevice must run first,
 * because it fills Direct3D and DisplayMode. CreatePanelDevice and RecreateDevice depend on both:
 * they build a device the same way but hand it back, or swap it into Device, only once its
 * viewport is set. Every failure becomes a std::runtime_error that carries the result's text.
 */
#include "d3d/DeviceSetup.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "d3d/Direct3DLoader.h"
#include "d3d/ResultText.h"

IDirect3D8* Direct3D = nullptr;
IDirect3DDevice8* Device = nullptr;
D3DDISPLAYMODE DisplayMode{};

namespace {

constexpr BOOL kAllBitsSet = -1;  // true as Windowed and EnableAutoDepthStencil are given: all bits set

void CreateDirect3DObject() {
  // A device left from an earlier setup was made by the object about to be
  // replaced, so it goes first: the device is always released before its object.
  ReleaseReference(Device);
  CreateDirect3D8(D3D_SDK_VERSION, Direct3D);
  if (Direct3D == nullptr) throw std::runtime_error("Direct3DCreate - DirectX8 required.");
}

D3DPRESENT_PARAMETERS PresentationFor(DevicePanel& panel) {
  D3DPRESENT_PARAMETERS presentation{};
  const HWND window = panel.NativeWindow();
  presentation.BackBufferWidth = panel.Width();
  presentation.BackBufferHeight = panel.Height();
  // The back buffer takes the adapter's current format, so this relies on SetupDevice having
  // already read DisplayMode.
  presentation.BackBufferFormat = DisplayMode.Format;
  presentation.BackBufferCount = 1;
  presentation.MultiSampleType = panel.MultiSampleType();
  presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentation.hDeviceWindow = window;
  presentation.Windowed = kAllBitsSet;
  presentation.EnableAutoDepthStencil = kAllBitsSet;
  presentation.AutoDepthStencilFormat = D3DFMT_D16;
  return presentation;
}

// A failing creation hands back nothing we own, whatever it left in `device`.
IDirect3DDevice8* CreateDeviceOn(DevicePanel& panel) {
  D3DPRESENT_PARAMETERS presentation = PresentationFor(panel);
  IDirect3DDevice8* device = nullptr;
  const HRESULT result = Direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, presentation.hDeviceWindow,
                                                D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentation, &device);
  if (result != D3D_OK) throw std::runtime_error("Cannot create D3D device:" + ResultText(result));
  return device;
}

void SetPanelViewport(IDirect3DDevice8& device, DevicePanel& panel) {
  D3DVIEWPORT8 viewport{0, 0, panel.Width(), panel.Height(), 0.0f, 1.0f};
  const HRESULT result = device.SetViewport(&viewport);
  if (result != D3D_OK) throw std::runtime_error("SetViewPort failed:" + ResultText(result));
}

}  // namespace

D3DMULTISAMPLE_TYPE MultiSampleTypeFor(int samples) {
  // The enum values equal the sample counts: 0 or 1 gives none, 8 gives 8 samples, and 20 is cut
  // to 16.
  if (samples < static_cast<int>(D3DMULTISAMPLE_2_SAMPLES)) return D3DMULTISAMPLE_NONE;
  return static_cast<D3DMULTISAMPLE_TYPE>(std::min(samples, static_cast<int>(D3DMULTISAMPLE_16_SAMPLES)));
}

void SetupDevice(DevicePanel& panel) {
  CreateDirect3DObject();
  Direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &DisplayMode);
  Device = CreateDeviceOn(panel);
  SetPanelViewport(*Device, panel);
}

IDirect3DDevice8* CreatePanelDevice(DevicePanel& panel) {
  if (Direct3D == nullptr) throw std::runtime_error("Direct3DCreate - DirectX8 required.");
  IDirect3DDevice8* device = CreateDeviceOn(panel);
  // A device whose viewport fails is released here, so the caller never holds one that is only
  // half set up.
  try {
    SetPanelViewport(*device, panel);
  } catch (...) {
    device->Release();
    throw;
  }
  return device;
}

void RecreateDevice(DevicePanel& panel) {
  // Creating first means a failure throws before Device is touched, which leaves the old device in
  // place.
  IDirect3DDevice8* made = CreatePanelDevice(panel);
  ReleaseReference(Device);
  Device = made;
}

void ReleaseDevice() {
  ReleaseReference(Device);
  ReleaseReference(Direct3D);
}
