#pragma once
// The main window: the option pages on a 185-pixel panel at the left, the
// black view panel filling the rest, and the clock that draws a frame on
// every tick. Its controls are built from the window's design table and
// carry their design names as object names, and it is what the frame and
// the device setup read the controls and the view panel through.
//
// In three files: TForm1Design.cpp builds the window and wires it,
// TForm1.cpp holds the handlers, TForm1FrameWindow.cpp lets frames and the
// device read it.

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RepeatedErrorFilter.h"
#include "app/FieldRules.h"
#include "app/SceneFile.h"
#include "app/WindowScene.h"
#include "d3d/DeviceSetup.h"
#include "render/FloatingPoint.h"
#include "render/FrameInputs.h"
#include "render/FrameWindow.h"

class FieldEditing;
class HelpWindow;
class PointerReadout;
class ProfileWindow;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QImage;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTabWidget;
class QTimer;

class ViewRecording;

// Smooth Lines' samples per pixel; a driver with fewer gives its most.
inline constexpr int kSmoothLineSamples = 8;

class TForm1 final : public QWidget, public FrameWindow, public DevicePanel {
  Q_OBJECT

 public:
  // Sets Form1, builds every control and Timer1, then runs FormCreate.
  // Timer1 ticks while the window can be seen: it pauses while the window
  // is hidden, minimised or not exposed, and with it the bubble.
  explicit TForm1(QWidget* parent = nullptr);
  // Hides the window and runs FormDestroy while every control still exists.
  ~TForm1() override;

  int SliderPosition(FrameSlider slider) const override;
  std::string FieldText(FrameField field) const override;
  bool Chosen(FrameChoice choice) const override;
  SurfaceQuantity Quantity() const override;  // the one checked in the view's "Surface Shows" menu
  int PanelWidth() const override;
  int PanelHeight() const override;
  std::string DecimalSeparator() const override;
  void SetFrameRateCaption(const std::string& caption) override;

  HWND NativeWindow() override;
  UINT Width() const override;
  UINT Height() const override;
  D3DMULTISAMPLE_TYPE MultiSampleType() const override;  // as Smooth Lines asks

  // The picture the device last presented on the view, pixel for pixel; a
  // null image before the first.
  QImage PresentedPicture() const;
  // A scene file, or NAME=VALUE settings as the command line gives them,
  // applied through the controls; anything wrong is shown and changes nothing.
  void OpenSceneFile(const QString& path, RuleFallback fallback = RuleFallback::Allowed);
  void ApplySettings(const QStringList& arguments, RuleFallback fallback = RuleFallback::Allowed);

  void FormCreate();
  // Opens the help window, or brings it to the front; changes nothing else.
  void Button2Click();
  void FormDestroy();
  void Timer1Timer();
  void Button1Click();
  void TimeIntervalValueChange();
  // Home on the view, or its context menu: the bubble back at x = 0.
  void BubbleToStart();
  // What the surface shows from the next frame on, checked in the view's menu as the user would check it.
  void ShowQuantity(SurfaceQuantity quantity);
  // Smooth lines: samples per pixel, 0 for none. Setting it checks Smooth
  // Lines in the view's menu as it says and makes the device anew for it.
  int SmoothLineSamples() const { return smoothLineSamples_; }
  void SetSmoothLineSamples(int samples);
  // The legend over the view (L on the view, or its menu): drawn over the next picture, or taken off it.
  void ShowLegend(bool shown);
  bool LegendShown() const;
  // The view's "Profiles…": opens the profile window, or brings it to the
  // front; it follows every picture from then on.
  void ProfilesTriggered();
  // The view's context menu and the window's shortcuts.
  void SavePictureTriggered();
  void CopyPictureTriggered();
  void OpenSceneTriggered();
  void SaveSceneTriggered();
  // Asks for a video's file and records the view into it, or stops and writes it.
  void RecordVideoTriggered();
  void SmoothLinesTriggered();
  const ViewRecording& Recording() const { return *recording_; }
  const PointerReadout& Readout() const { return *readout_; }
  // Enter pressed in the field or the field left: a text that is not a number is reported now.
  void TimeIntervalValueExit();

  // The view sliders and their fields follow each other; none of these shows a message.
  void ScrollBar1Change();
  void ScrollBar2Change();
  void ScrollBar3Change();
  void VerticalAngleValueChange();
  void HorizontalAngleValueChange();
  void ZoomValueChange();
  // A range field or a beam angle that fails its rule gets its default text back at once.
  void RangeXMinusChange();
  void RangeXPlusChange();
  void RangeYMinusChange();
  void RangeYPlusChange();
  void AlphaPhotonChange();
  void BetaPhotonChange();
  // A cell of Metric is being selected: gij shows its formula for the checked metric.
  // Column first, as the grid's cells are addressed; every cell may be selected.
  void MetricSelectCell(int column, int row);

  QFrame* Panel1;
  QPushButton* Button2;
  QTabWidget* OptionsPages;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet5;
  QWidget* TabSheet6;
  QWidget* PanelViewPort;
  QTimer* Timer1;
  QAction* SavePictureAction;
  QAction* CopyPictureAction;
  QAction* OpenSceneAction;
  QAction* SaveSceneAction;
  QAction* RecordVideoAction;
  QAction* SmoothLinesAction;
  QAction* LegendAction;
  QAction* ProfilesAction;

  QScrollBar* ScrollBar1;
  QScrollBar* ScrollBar2;
  QScrollBar* ScrollBar3;
  QLineEdit* VerticalAngleValue;
  QLineEdit* HorizontalAngleValue;
  QLineEdit* ZoomValue;
  QLineEdit* XCamera;
  QLineEdit* YCamera;
  QLineEdit* ZCamera;
  QLabel* VerticalAngle;
  QLabel* HorizontalAngle;
  QLabel* Zoom;
  QLabel* CameraLabel;
  QLabel* XCam;
  QLabel* YCam;
  QLabel* ZCam;

  QLineEdit* RangeXMinus;
  QLineEdit* RangeXPlus;
  QLineEdit* RangeYMinus;
  QLineEdit* RangeYPlus;
  QLineEdit* XStep;
  QLineEdit* YStep;
  QLabel* XRange;
  QLabel* YRange;
  QLabel* XStepLabel;
  QLabel* YStepLabel;

  QTableWidget* Metric;
  QLineEdit* gij;
  QGroupBox* MetricChoose;
  QRadioButton* AlcubierreMetric;
  QRadioButton* OVRAZESMetric;
  QLabel* MetricLabel;

  QLineEdit* XPhoton;
  QLineEdit* YPhoton;
  QLineEdit* ZPhoton;
  QLineEdit* AlphaPhoton;
  QLineEdit* BetaPhoton;
  QLabel* LaserBeamLabel;
  QLabel* XLaserLabel;
  QLabel* YLaserLabel;
  QLabel* ZLaserLabel;
  QLabel* AlphaAngleLabel;
  QLabel* BetaAngleLabel;

  QPushButton* Button1;
  QLineEdit* TimeIntervalValue;
  QGroupBox* Frame;
  QRadioButton* ShipFrame;
  QRadioButton* RemoteFrame;
  QLabel* Label8;
  QLabel* TimeIntervalLabel;

  QLineEdit* VsValue;
  QLineEdit* RhoValue;
  QLineEdit* WarpRadiusValue;
  QLineEdit* DuvizavireValue;
  QLineEdit* Shield1Radius;
  QLineEdit* Shield2Radius;
  QLineEdit* Shield3Radius;
  QLineEdit* R2Value;
  QLabel* SpeedLabel;
  QLabel* RhoLabel;
  QLabel* WarpRadiusLabel;
  QLabel* NLabel;
  QLabel* Shield1RadiusLabel;
  QLabel* Shield2RadiusLabel;
  QLabel* Shield3RadiusLabel;
  QLabel* R2Label;

 protected:
  // A scene file dropped on the window is opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildWindow();
  void BuildControls();
  void BindControls();
  template <class Widget>
  Widget* Built(Control control) const {
    return static_cast<Widget*>(controls_[Index(control)]);
  }
  void BuildViewActions();
  void BuildQuantityMenu();
  void BuildVideoActions();
  void BuildNumberActions();
  void PlaceOnScreen();
  QAction* AddViewAction(const char* caption, const char* keys, void (TForm1::*handler)());
  void ApplyScene(const std::vector<SceneSetting>& settings);
  void BuildTimer();
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool CanBeSeen() const;
  void TickWhileSeen();
  void ConnectHandlers();
  void WriteMetricLabels();
  void WatchFields();
  bool ShowsTheCurrentPicture();
  bool DrawFrame();
  void PaintLegendOnView();
  void FollowPicture();
  std::optional<std::string> TextUnderPointer(QPointF devicePixels) const;
  void ReportFieldError(QLineEdit& field, const std::string& message);
  void TellBeamCut(std::int64_t leftOut);
  std::optional<Extended> CheckedTimeInterval();
  void ApplyFieldRule(Control control);
  QLineEdit* Field(FrameField field) const;

  std::array<QWidget*, kControlCount> controls_{};  // every control of the table, the window first
  std::array<QAction*, kSurfaceQuantities.size()> quantityActions_{};  // in the order of SurfaceQuantity

  RepeatedErrorFilter tickErrors_;
  bool beamCutTold_ = false;  // frames leave part of the beam out, and the user has been told
  FieldEditing* fieldEditing_ = nullptr;  // what the user is typing, and the marks of failed fields
  HelpWindow* help_ = nullptr;            // made when first asked for
  ProfileWindow* profiles_ = nullptr;     // made when first asked for
  PointerReadout* readout_ = nullptr;     // the value under the pointer, in the view's corner
  std::string caption_ = "FPS";   // Label8's text as the frame last wrote it
  FrameInputs tickInputs_;                        // what the frame of this tick would read
  std::optional<FrameInputs> presentedInputs_;    // what the picture shown was drawn from
  const IDirect3DDevice8* presentedDevice_ = nullptr;  // and through which device
  int smoothLineSamples_ = 0;
  std::unique_ptr<ViewRecording> recording_;
};

// The one main window, set before its controls are built.
extern TForm1* Form1;
