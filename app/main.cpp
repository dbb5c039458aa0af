// Tessaran: sets up the memory allocator, starts the application with its
// title, installs the OpenGL rendering device, and either runs the main
// window until it is closed or writes the pictures or the video the command
// line asks for; then releases the device once more before unloading it. A
// profile the command line asks for is written without any device.

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/ErrorDisplay.h"
#include "app/PictureFiles.h"
#include "app/ProfileFiles.h"
#include "app/MemoryAllocator.h"
#include "app/TForm1.h"
#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"
#include "d3d/GlDirect3D8.h"

namespace {

void NameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("tessaran"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAN_VERSION));
}

// The scene file and the settings once the window is up, so that an error
// box they raise stands over it.
int RunWindow(const ProgramOptions& options) {
  TForm1 window;
  window.show();
  QTimer::singleShot(0, &window, [&window, &options] {
    if (!options.sceneFile.isEmpty()) window.OpenSceneFile(options.sceneFile);
    if (!options.settings.isEmpty()) window.ApplySettings(options.settings);
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  SetUpMemoryAllocator();
  // The help, the version and a refused command line need no display, which
  // a QApplication would.
  if (NeedsNoDisplay(QStringList(argv, argv + argc))) {
    QCoreApplication core(argc, argv);
    NameApplication();
    try {
      ParseCommandLine(QCoreApplication::arguments());  // prints the help or the version and ends the program
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
  }
  // A profile is computed, not drawn: Qt's offscreen platform serves it on a
  // machine without a display.
  const bool profile = WritesProfile(QStringList(argv, argv + argc));
  if (profile) qputenv("QT_QPA_PLATFORM", "offscreen");
  PreferUnthreadedSoftwareRasteriser();
  QApplication application(argc, argv);
  NameApplication();
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));  // before any error box
  ProgramOptions options;
  try {
    options = ParseCommandLine(QApplication::arguments());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  if (!options.profile.isEmpty()) return WriteProfile(options);
  SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
  const int status = options.picture.isEmpty() && options.video.isEmpty() ? RunWindow(options) : WritePictures(options);
  ReleaseDevice();
  UnloadDirect3D8();
  return status;
}
