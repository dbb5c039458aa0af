/*
 * Replaces the error box, the file chooser and Direct3D creation with lambdas that record into the
 * fixture's fields, so tests read errors, dialogs and device calls instead of seeing windows.
 * TearDown destroys the window first, then releases the device and clears every hook. The helpers
 * that build the window, show it active, open help, and count or wait for presented frames all
 * build on that recording.
 */
#include "FormFixture.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "anim/AnimationClock.h"
#include "app/ErrorDisplay.h"
#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"

void FormFixture::SetUp() {
  // The C locale is set before any window exists, and set again in TearDown, so numbers formatted
  // through the default locale read the same in every test.
  QLocale::setDefault(QLocale::c());
  BubblePosition = 0;
  TimeStep = 0;
  SetErrorBox([this](const QString& text) { errors.push_back(text); });
  SetFileChooser([this](FileDialog dialog) {
    dialogs.push_back(dialog);
    return chosenPath;
  });
  // Each creation reads noDirect3D and the result fields as they stand at that moment, so a test
  // must set them before CreateForm.
  SetDirect3DCreateFunction([this](UINT) -> IDirect3D8* {
    if (noDirect3D) return nullptr;
    auto* direct3D = new RecordingDirect3D8(log, true);
    direct3D->createDeviceResult = createDeviceResult;
    direct3D->viewportResult = viewportResult;
    direct3D->logDraws = logDraws;
    return direct3D;
  });
}

void FormFixture::TearDown() {
  // The window is destroyed while the hooks still point at this fixture's lists; clearing them
  // afterwards leaves no lambda holding this for the next test.
  form.reset();
  ReleaseDevice();
  SetDirect3DCreateFunction({});
  SetErrorBox({});
  SetFileChooser({});
  QLocale::setDefault(QLocale::c());
}

void FormFixture::CreateForm() { form = std::make_unique<TForm1>(); }

void FormFixture::ShowActive() {
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void FormFixture::CreateActiveForm() {
  CreateForm();
  ShowActive();
}

// A window opened from an active one counts as active at once, as it shares
// the activation of the window it belongs to: what is waited for is the
// application making it the window the keys go to.
HelpWindow* FormFixture::OpenHelp() {
  form->Button2->click();
  auto* help = form->findChild<HelpWindow*>();
  const bool active = help != nullptr && QTest::qWaitFor([help] { return QApplication::activeWindow() == help; });
  return active ? help : nullptr;
}

int FormFixture::Count(DeviceOp op) const {
  return static_cast<int>(std::count_if(log->begin(), log->end(), [op](const DeviceCall& call) { return call.op == op; }));
}

bool FormFixture::TimerDraws(int frames) {
  const int target = Count(DeviceOp::Present) + frames;
  // Polls at most 200 times, 10 ms apart, about two seconds. For example, with 5 presents so far
  // and frames = 3, it waits until there are 8.
  for (int wait = 0; wait < 200 && Count(DeviceOp::Present) < target; ++wait) QTest::qWait(10);
  return Count(DeviceOp::Present) >= target;
}
