/*
 * Builds the OpenGL root object and, through it, devices. The entry point returns an object only
 * when the SDK version matches, the call runs on the QApplication's own thread and an OpenGL
 * context can be made. CreateDevice rejects bad arguments before anything is built, checks the
 * presentation, then hands the chosen window, as a QWidget, to GlDevice::Create. The display mode
 * is read from Qt's primary screen, and the reference count deletes the object when it reaches
 * zero.
 */
#include "d3d/GlDirect3D8.h"

#include <QApplication>
#include <QScreen>
#include <QThread>

#include "d3d/GlDevice.h"

namespace {

// True only when an application object exists and lives on the calling thread; with no application
// there is no thread to compare against.
bool OnUserInterfaceThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && application->thread() == QThread::currentThread();
}

// The nearest code for a presentation this device cannot honour, or D3D_OK.
HRESULT CheckPresentation(const D3DPRESENT_PARAMETERS& presentation) {
  // Only windowed presentations are honoured; full screen is refused as unavailable rather than
  // invalid.
  if (presentation.Windowed == 0) return D3DERR_NOTAVAILABLE;
  // Multisampling needs a discarding swap; a count beyond the driver's falls back to its largest.
  const D3DMULTISAMPLE_TYPE samples = presentation.MultiSampleType;
  // NONE passes whatever the swap effect; any other count must lie between 2 and 16 samples and
  // use a discarding swap, so 4 samples with a copying swap is an invalid call.
  if (samples != D3DMULTISAMPLE_NONE && (samples < D3DMULTISAMPLE_2_SAMPLES || samples > D3DMULTISAMPLE_16_SAMPLES ||
                                         presentation.SwapEffect != D3DSWAPEFFECT_DISCARD))
    return D3DERR_INVALIDCALL;
  const bool formatKnown =
      presentation.BackBufferFormat == D3DFMT_X8R8G8B8 || presentation.BackBufferFormat == D3DFMT_UNKNOWN;
  const bool depthKnown =
      presentation.EnableAutoDepthStencil == 0 || presentation.AutoDepthStencilFormat == D3DFMT_D16;
  // Accepted: X8R8G8B8 or an unknown back buffer format, a 16-bit depth buffer when one is asked
  // for, and at most three back buffers.
  if (!formatKnown || !depthKnown || presentation.BackBufferCount > 3) return D3DERR_INVALIDCALL;
  return D3D_OK;
}

}  // namespace

void PreferUnthreadedSoftwareRasteriser() {
  // A value the user has already set is kept; otherwise the setting is changed in this process's
  // environment only.
  if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) qputenv("LP_NUM_THREADS", "0");
}

IDirect3D8* CreateOpenGLDirect3D8(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION || !OnUserInterfaceThread()) return nullptr;
  // A bare QCoreApplication is not enough: the device draws through widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  if (!GlDevice::OpenGLAvailable()) return nullptr;
  return new GlDirect3D8();
}

ULONG GlDirect3D8::AddRef() { return ++references_; }

// The count is returned after the decrement, so a caller that gets 0 must not touch the object
// again.
ULONG GlDirect3D8::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT GlDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (adapter != D3DADAPTER_DEFAULT || mode == nullptr) return D3DERR_INVALIDCALL;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return D3DERR_NOTAVAILABLE;
  // Qt gives the size in device-independent pixels; 1280×720 at a ratio of 1.5 becomes 1920×1080.
  const QSize pixels = screen->size() * screen->devicePixelRatio();
  mode->Width = static_cast<UINT>(pixels.width());
  mode->Height = static_cast<UINT>(pixels.height());
  // Qt reports a fractional rate, so 59.94 Hz is reported as 60.
  mode->RefreshRate = static_cast<UINT>(qRound(screen->refreshRate()));
  mode->Format = D3DFMT_X8R8G8B8;
  return D3D_OK;
}

HRESULT GlDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD,
                                  D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice8** device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (presentationParameters == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  if (deviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDDEVICE;
  const D3DPRESENT_PARAMETERS& presentation = *presentationParameters;
  const HWND window = presentation.hDeviceWindow != nullptr ? presentation.hDeviceWindow : focusWindow;
  if (window == nullptr) return D3DERR_INVALIDCALL;
  if (const HRESULT result = CheckPresentation(presentation); result != D3D_OK) return result;
  GlDevice* created = nullptr;
  // The window handle must really be a QWidget pointer: it is cast, not checked.
  const HRESULT result = GlDevice::Create(static_cast<QWidget*>(window), presentation, &created);
  *device = created;
  return result;
}
