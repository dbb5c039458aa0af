// The main window as it is designed: its controls made from the window's
// design table, its place on the screen, the view's actions, the timer and
// the wiring of every handler. What a form file would hold.

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/ParseFieldFloat.h"
#include "app/CurrentCellPressFilter.h"
#include "app/DesignFont.h"
#include "app/FieldEditing.h"
#include "app/PageControl.h"
#include "app/PointerReadout.h"
#include "app/TForm1.h"
#include "app/ViewRecording.h"
#include "app/ViewNavigation.h"
#include "app/WindowPlacement.h"
#include "render/ParseFieldInteger.h"
#include "render/WarpFields.h"

namespace {

constexpr int kMinimumViewWidth = 160;
constexpr int kAnimationPage = 4;
constexpr int kMetricCells = 4;
constexpr QSize kFrameMargins(8, 27);  // what the window's frame adds to its client area

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QRect Place(const ControlDesign& design) {
  return {design.place.left, design.place.top, design.place.width, design.place.height};
}

template <class Widget>
Widget* Named(Widget* widget, const ControlDesign& design) {
  widget->setObjectName(Text(design.name));
  return widget;
}

template <class Widget>
Widget* Placed(Widget* widget, const ControlDesign& design) {
  Named(widget, design)->setGeometry(Place(design));
  return widget;
}

QAction* MakeSeparator(QObject* parent) {
  auto* separator = new QAction(parent);
  separator->setSeparator(true);
  return separator;
}

QLabel* MakeLabel(const ControlDesign& design, QWidget* page) {
  auto* label = Named(new QLabel(Text(design.text), page), design);
  label->move(design.place.left, design.place.top);
  label->adjustSize();  // labels size themselves to their text
  return label;
}

QLineEdit* MakeEdit(const ControlDesign& design, QWidget* page) {
  auto* edit = Placed(new QLineEdit(Text(design.text), page), design);
  edit->setMaxLength(std::numeric_limits<int>::max());  // any length, not Qt's default 32,767
  edit->setCursorPosition(0);
  edit->setReadOnly(design.readOnly);
  return edit;
}

QScrollBar* MakeScrollBar(const ControlDesign& design, QWidget* page) {
  auto* bar = Placed(new QScrollBar(Qt::Horizontal, page), design);
  bar->setRange(design.range.lowest, design.range.highest);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setValue(design.position);
  bar->setFocusPolicy(Qt::StrongFocus);  // a tab stop like every other input
  // Qt's scroll bars invert their keys for the sake of vertical ones, which
  // would make the right arrow key lower a horizontal bar's position.
  bar->setInvertedControls(false);
  return bar;
}

// The caption sits on the top line of the frame, so that the radio buttons
// placed 16 pixels below the group's top fall inside it.
QGroupBox* MakeGroup(const ControlDesign& design, QWidget* page) {
  auto* group = Placed(new QGroupBox(Text(design.text), page), design);
  group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; "
                                      "margin-top: 6px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
  return group;
}

// Radio buttons with the same page as parent exclude each other; the group
// boxes only frame them and hold no items. A radio button keeps its designed
// place and is widened only where its caption would otherwise be cut.
QRadioButton* MakeRadio(const ControlDesign& design, QWidget* page) {
  auto* radio = Placed(new QRadioButton(Text(design.text), page), design);
  radio->resize(std::max(design.place.width, radio->sizeHint().width()), design.place.height);
  radio->setChecked(design.position == 1);
  return radio;
}

QWidget* MakePage(const ControlDesign& design, QWidget* pages) {
  auto* page = Named(new QWidget, design);
  static_cast<QTabWidget*>(pages)->addTab(page, Text(design.text));
  return page;
}

// A 4 × 4 grid of 30 × 25 cells with lines and nothing else: no headers, no
// scroll bars, no editing, one cell selected at a time. Cell (0, 0) is current
// from the start, so that the first focus selects nothing.
QTableWidget* MakeMetricGrid(const ControlDesign& design, QWidget* page) {
  auto* grid = Placed(new QTableWidget(kMetricCells, kMetricCells, page), design);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->setDefaultSectionSize(30);
  grid->verticalHeader()->setDefaultSectionSize(25);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setTabKeyNavigation(false);  // Tab leaves the grid like any other control
  grid->setShowGrid(true);
  // Never mirrored, whatever the direction of the page or the application:
  // column 0 stays at the left, and the labels, which hold no right-to-left
  // characters, look and align as they would left to right.
  grid->setLayoutDirection(Qt::LeftToRight);
  grid->setCurrentCell(0, 0);
  grid->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  QPalette palette = grid->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window).darker(107));  // a scroll bar's track
  grid->setPalette(palette);
  return grid;
}

QFrame* MakePanel(const ControlDesign& design, QWidget* window) {
  auto* panel = Named(new QFrame(window), design);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setFixedWidth(design.place.width);
  return panel;
}

// A plain black widget: the rendering device attaches its own presentation to it.
QWidget* MakeViewPanel(const ControlDesign& design, QWidget* window) {
  auto* view = Named(new QWidget(window), design);
  view->setAccessibleName(Text(design.text));
  view->setAutoFillBackground(true);
  QPalette black = view->palette();
  black.setColor(QPalette::Window, Qt::black);
  view->setPalette(black);
  return view;
}

QWidget* MakeControl(const ControlDesign& design, QWidget* parent) {
  switch (design.kind) {
    case ControlKind::Window: return parent;
    case ControlKind::Panel: return MakePanel(design, parent);
    case ControlKind::ViewPanel: return MakeViewPanel(design, parent);
    case ControlKind::PageControl: return Placed(new PageControl(parent), design);
    case ControlKind::Page: return MakePage(design, parent);
    case ControlKind::Button: return Placed(new QPushButton(Text(design.text), parent), design);
    case ControlKind::Edit: return MakeEdit(design, parent);
    case ControlKind::Label: return MakeLabel(design, parent);
    case ControlKind::ScrollBar: return MakeScrollBar(design, parent);
    case ControlKind::Grid: return MakeMetricGrid(design, parent);
    case ControlKind::RadioGroup: return MakeGroup(design, parent);
    case ControlKind::RadioButton: return MakeRadio(design, parent);
  }
  return nullptr;
}

// About one tick per screen refresh: the bubble's speed on the screen is the
// step times the tick rate, so the rate must not depend on the graphics card.
int RefreshInterval(const QScreen* screen) {
  const qreal rate = screen != nullptr ? screen->refreshRate() : 0;
  if (!(rate >= 1)) return 17;  // 60 Hz
  return std::clamp(static_cast<int>(std::lround(1000 / rate)), 1, 1000);
}

bool ConvertsToInteger(const QString& text) { return TryParseFieldInteger(text.toStdString()).has_value(); }

}  // namespace

void TForm1::BuildWindow() {
  const ControlDesign& window = Design(Control::Form1);
  setObjectName(Text(window.name));
  setWindowTitle(Text(window.text));
  setFont(DesignFont());
  // The whole control panel always shows, Help! included; the view gives way, down to a usable size.
  setMinimumSize(Design(Control::Panel1).place.width + kMinimumViewWidth, window.place.height);
  PlaceOnScreen();
  BuildControls();
  OptionsPages->setCurrentIndex(kAnimationPage);
  BuildViewActions();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(PanelViewPort, 1);
  layout->activate();  // the device is set up before the window is shown: the panel needs its size now
}

// In the table's order, which puts every parent before its children and
// gives each page its focus order.
void TForm1::BuildControls() {
  controls_[Index(Control::Form1)] = this;
  for (std::size_t i = 1; i < kControlCount; ++i) {
    const ControlDesign& design = WindowDesign()[i];
    controls_[i] = MakeControl(design, controls_[Index(design.parent)]);
  }
  BindControls();
}

// Each control under its design name, as the handlers and the tests reach it.
void TForm1::BindControls() {
  Panel1 = Built<QFrame>(Control::Panel1);
  Button2 = Built<QPushButton>(Control::Button2);
  OptionsPages = Built<QTabWidget>(Control::OptionsPages);
  PanelViewPort = Built<QWidget>(Control::PanelViewPort);
  TabSheet1 = Built<QWidget>(Control::TabSheet1);
  TabSheet2 = Built<QWidget>(Control::TabSheet2);
  TabSheet3 = Built<QWidget>(Control::TabSheet3);
  TabSheet4 = Built<QWidget>(Control::TabSheet4);
  TabSheet5 = Built<QWidget>(Control::TabSheet5);
  TabSheet6 = Built<QWidget>(Control::TabSheet6);

  ScrollBar1 = Built<QScrollBar>(Control::ScrollBar1);
  ScrollBar2 = Built<QScrollBar>(Control::ScrollBar2);
  ScrollBar3 = Built<QScrollBar>(Control::ScrollBar3);
  VerticalAngleValue = Built<QLineEdit>(Control::VerticalAngleValue);
  HorizontalAngleValue = Built<QLineEdit>(Control::HorizontalAngleValue);
  ZoomValue = Built<QLineEdit>(Control::ZoomValue);
  XCamera = Built<QLineEdit>(Control::XCamera);
  YCamera = Built<QLineEdit>(Control::YCamera);
  ZCamera = Built<QLineEdit>(Control::ZCamera);
  VerticalAngle = Built<QLabel>(Control::VerticalAngle);
  HorizontalAngle = Built<QLabel>(Control::HorizontalAngle);
  Zoom = Built<QLabel>(Control::Zoom);
  CameraLabel = Built<QLabel>(Control::CameraLabel);
  XCam = Built<QLabel>(Control::XCam);
  YCam = Built<QLabel>(Control::YCam);
  ZCam = Built<QLabel>(Control::ZCam);

  RangeXMinus = Built<QLineEdit>(Control::RangeXMinus);
  RangeXPlus = Built<QLineEdit>(Control::RangeXPlus);
  RangeYMinus = Built<QLineEdit>(Control::RangeYMinus);
  RangeYPlus = Built<QLineEdit>(Control::RangeYPlus);
  XStep = Built<QLineEdit>(Control::XStep);
  YStep = Built<QLineEdit>(Control::YStep);
  XRange = Built<QLabel>(Control::XRange);
  YRange = Built<QLabel>(Control::YRange);
  XStepLabel = Built<QLabel>(Control::XStepLabel);
  YStepLabel = Built<QLabel>(Control::YStepLabel);

  Metric = Built<QTableWidget>(Control::Metric);
  gij = Built<QLineEdit>(Control::gij);
  MetricChoose = Built<QGroupBox>(Control::MetricChoose);
  AlcubierreMetric = Built<QRadioButton>(Control::AlcubierreMetric);
  OVRAZESMetric = Built<QRadioButton>(Control::OVRAZESMetric);
  MetricLabel = Built<QLabel>(Control::MetricLabel);

  XPhoton = Built<QLineEdit>(Control::XPhoton);
  YPhoton = Built<QLineEdit>(Control::YPhoton);
  ZPhoton = Built<QLineEdit>(Control::ZPhoton);
  AlphaPhoton = Built<QLineEdit>(Control::AlphaPhoton);
  BetaPhoton = Built<QLineEdit>(Control::BetaPhoton);
  LaserBeamLabel = Built<QLabel>(Control::LaserBeamLabel);
  XLaserLabel = Built<QLabel>(Control::XLaserLabel);
  YLaserLabel = Built<QLabel>(Control::YLaserLabel);
  ZLaserLabel = Built<QLabel>(Control::ZLaserLabel);
  AlphaAngleLabel = Built<QLabel>(Control::AlphaAngleLabel);
  BetaAngleLabel = Built<QLabel>(Control::BetaAngleLabel);

  Button1 = Built<QPushButton>(Control::Button1);
  TimeIntervalValue = Built<QLineEdit>(Control::TimeIntervalValue);
  Frame = Built<QGroupBox>(Control::Frame);
  ShipFrame = Built<QRadioButton>(Control::ShipFrame);
  RemoteFrame = Built<QRadioButton>(Control::RemoteFrame);
  Label8 = Built<QLabel>(Control::Label8);
  TimeIntervalLabel = Built<QLabel>(Control::TimeIntervalLabel);

  VsValue = Built<QLineEdit>(Control::VsValue);
  RhoValue = Built<QLineEdit>(Control::RhoValue);
  WarpRadiusValue = Built<QLineEdit>(Control::WarpRadiusValue);
  DuvizavireValue = Built<QLineEdit>(Control::DuvizavireValue);
  Shield1Radius = Built<QLineEdit>(Control::Shield1Radius);
  Shield2Radius = Built<QLineEdit>(Control::Shield2Radius);
  Shield3Radius = Built<QLineEdit>(Control::Shield3Radius);
  R2Value = Built<QLineEdit>(Control::R2Value);
  SpeedLabel = Built<QLabel>(Control::SpeedLabel);
  RhoLabel = Built<QLabel>(Control::RhoLabel);
  WarpRadiusLabel = Built<QLabel>(Control::WarpRadiusLabel);
  NLabel = Built<QLabel>(Control::NLabel);
  Shield1RadiusLabel = Built<QLabel>(Control::Shield1RadiusLabel);
  Shield2RadiusLabel = Built<QLabel>(Control::Shield2RadiusLabel);
  Shield3RadiusLabel = Built<QLabel>(Control::Shield3RadiusLabel);
  R2Label = Built<QLabel>(Control::R2Label);
}

// At its designed place and client size where the screen has room.
void TForm1::PlaceOnScreen() {
  const ControlPlace& place = Design(Control::Form1).place;
  const QRect available = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const WindowPlacement placement = PlaceWindow(available, QPoint(place.left, place.top),
                                                QSize(place.width, place.height), kFrameMargins, minimumSize());
  move(placement.position);
  resize(placement.client);
}

// The view takes the focus when clicked or tabbed to, after every control of
// the panel; its context menu lists what it does, with the keys that do it.
// The mouse and keys turn, tilt and zoom it through the view sliders.
// Ctrl+Q is no action of the view's: from any window of the program it closes
// this one, which ends the program.
void TForm1::BuildViewActions() {
  PanelViewPort->setFocusPolicy(Qt::StrongFocus);
  new ViewNavigation(PanelViewPort, ScrollBar1, ScrollBar2, ScrollBar3);
  PanelViewPort->setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* bubbleToStart = AddViewAction("Bubble to Start", "Home", &TForm1::BubbleToStart);
  bubbleToStart->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  PanelViewPort->addAction(MakeSeparator(PanelViewPort));
  SavePictureAction = AddViewAction("Save Picture\u2026", "Ctrl+S", &TForm1::SavePictureTriggered);
  CopyPictureAction = AddViewAction("Copy Picture", "Ctrl+Shift+C", &TForm1::CopyPictureTriggered);
  PanelViewPort->addAction(MakeSeparator(PanelViewPort));
  OpenSceneAction = AddViewAction("Open Scene\u2026", "Ctrl+O", &TForm1::OpenSceneTriggered);
  SaveSceneAction = AddViewAction("Save Scene\u2026", "Ctrl+Shift+S", &TForm1::SaveSceneTriggered);
  PanelViewPort->addAction(MakeSeparator(PanelViewPort));
  BuildQuantityMenu();
  BuildVideoActions();
  BuildNumberActions();
  setAcceptDrops(true);
  auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this);
  quit->setContext(Qt::ApplicationShortcut);
  connect(quit, &QShortcut::activated, this, &QWidget::close);
}

// What the surface shows, one quantity checked at a time: the height at start.
// Frames read the checked action, so a choice shows from the next tick on.
void TForm1::BuildQuantityMenu() {
  auto* menu = new QMenu(QStringLiteral("Surface Shows"), PanelViewPort);
  auto* group = new QActionGroup(menu);  // exclusive
  for (const SurfaceQuantity quantity : kSurfaceQuantities) {
    const std::string_view caption = QuantityCaption(quantity);
    QAction* action = menu->addAction(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    action->setCheckable(true);
    group->addAction(action);
    quantityActions_[static_cast<std::size_t>(quantity)] = action;
  }
  ShowQuantity(SurfaceQuantity::Height);
  PanelViewPort->addAction(menu->menuAction());
}

// Recording sits with the pictures; Smooth Lines, unchecked at start, with
// what the surface shows.
void TForm1::BuildVideoActions() {
  RecordVideoAction = AddViewAction("Record Video\u2026", "Ctrl+R", &TForm1::RecordVideoTriggered);
  PanelViewPort->insertAction(PanelViewPort->actions().at(PanelViewPort->actions().indexOf(CopyPictureAction) + 1),
                              RecordVideoAction);
  recording_ = std::make_unique<ViewRecording>(PanelViewPort, RecordVideoAction);
  SmoothLinesAction = AddViewAction("Smooth Lines", "", &TForm1::SmoothLinesTriggered);
  SmoothLinesAction->setCheckable(true);
}

// The numbers of the picture: the legend over it (off at the start, so the
// view is as designed) and the profile window; both keys only on the view,
// so that typing in a field is never taken for them. The value under the
// pointer shows in the view's corner by itself.
void TForm1::BuildNumberActions() {
  LegendAction = AddViewAction("Show Legend", "L", nullptr);
  LegendAction->setCheckable(true);
  LegendAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ProfilesAction = AddViewAction("Profiles\u2026", "P", &TForm1::ProfilesTriggered);
  ProfilesAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  readout_ = new PointerReadout(PanelViewPort, [this](QPointF devicePixels) { return TextUnderPointer(devicePixels); });
}

// Anywhere in the window unless said otherwise. A checkable action may have
// no handler: what reads it reads its checked state.
QAction* TForm1::AddViewAction(const char* caption, const char* keys, void (TForm1::*handler)()) {
  auto* action = new QAction(QString::fromUtf8(caption), PanelViewPort);
  action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
  action->setShortcutContext(Qt::WindowShortcut);
  if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
  PanelViewPort->addAction(action);
  return action;
}

// Runs from the event loop on this thread, so a tick never interrupts a frame.
// It starts once the window is shown and exposed.
void TForm1::BuildTimer() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(RefreshInterval(screen()));
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  installEventFilter(this);
  TickWhileSeen();
}

// Connected after the controls hold their design values, so building fires no handler.
void TForm1::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(TimeIntervalValue, &QLineEdit::textChanged, this, &TForm1::TimeIntervalValueChange);

  // textChanged reports every change of the text, the program's own included;
  // valueChanged reports a slider's move after clamping and only when it moved.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm1::ScrollBar2Change);
  connect(ScrollBar3, &QScrollBar::valueChanged, this, &TForm1::ScrollBar3Change);
  connect(VerticalAngleValue, &QLineEdit::textChanged, this, &TForm1::VerticalAngleValueChange);
  connect(HorizontalAngleValue, &QLineEdit::textChanged, this, &TForm1::HorizontalAngleValueChange);
  connect(ZoomValue, &QLineEdit::textChanged, this, &TForm1::ZoomValueChange);
  connect(RangeXMinus, &QLineEdit::textChanged, this, &TForm1::RangeXMinusChange);
  connect(RangeXPlus, &QLineEdit::textChanged, this, &TForm1::RangeXPlusChange);
  connect(RangeYMinus, &QLineEdit::textChanged, this, &TForm1::RangeYMinusChange);
  connect(RangeYPlus, &QLineEdit::textChanged, this, &TForm1::RangeYPlusChange);
  connect(AlphaPhoton, &QLineEdit::textChanged, this, &TForm1::AlphaPhotonChange);
  connect(BetaPhoton, &QLineEdit::textChanged, this, &TForm1::BetaPhotonChange);

  // A new current cell by click, drag or key, and a press on the current one.
  const auto selectCell = [this](int row, int column) { MetricSelectCell(column, row); };
  connect(Metric, &QTableWidget::currentCellChanged, this, selectCell);
  connect(new CurrentCellPressFilter(Metric), &CurrentCellPressFilter::currentCellPressed, this, selectCell);
  WatchFields();
}

// Every edit field of the table, with what committing it does: a field with
// a rule runs it on the text as it stands; a field that frames read and that
// fails gets the frame's box at the next tick, even if the same message has
// been shown before for another text (the text that box reports is not
// committed again); the time interval is checked.
void TForm1::WatchFields() {
  fieldEditing_ = new FieldEditing(this);
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    const ControlDesign& design = Design(control);
    if (design.kind != ControlKind::Edit || design.readOnly) continue;
    auto* field = static_cast<QLineEdit*>(controls_[i]);
    if (design.rule != FieldRule::None) {
      fieldEditing_->Watch(field, [this, control] { ApplyFieldRule(control); }, ConvertsToInteger);
    } else if (design.frameField) {
      const auto framesTake = [this, read = *design.frameField](const QString& text) {
        return !FrameFieldProblem(read, text.toStdString(), DecimalSeparator());
      };
      fieldEditing_->Watch(field, [field, framesTake, this] {
        if (!framesTake(field->text())) tickErrors_.ShowNextFailure();
      }, framesTake);
    } else if (control == Control::TimeIntervalValue) {
      fieldEditing_->Watch(field, [this] { TimeIntervalValueExit(); }, [this](const QString& text) {
        return TryParseFieldFloat(text.toStdString(), DecimalSeparator()).has_value();
      });
    } else {
      fieldEditing_->WatchPlain(field);
    }
  }
}
