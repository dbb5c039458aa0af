/*
 * Builds a window of two line charts, one for the profile along x and one along y, each with its
 * own bottom and left value axes. Follow fills points_ for the picture just drawn, and ShowPoints
 * passes each chart only the points carrying its axis letter, then fits both axes to them. The
 * save button turns the same points_ into CSV and writes them through SaveFileSafely, so what is
 * saved is always what was last plotted.
 */
#include "app/ProfileWindow.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/DesignFont.h"
#include "app/ErrorDisplay.h"
#include "app/FileDialogs.h"
#include "app/SafeFile.h"
#include "app/WindowPlacement.h"
#include "render/QuantityLegend.h"
#include "render/SurfaceQuantity.h"
#include "render/WarpFields.h"

namespace {

// Used both for the first size and for placing the window beside the main one, so both agree.
const QSize kProfileSize(560, 620);

QFont ChartFont(int pixels, bool bold = false) {
  QFont font = DesignFont();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QValueAxis* MakeAxis(const QString& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setTitleFont(ChartFont(12));
  axis->setLabelsFont(ChartFont(11));
  axis->setLabelFormat(QStringLiteral("%.4g"));
  return axis;
}

// From the lowest to the highest finite number, widened a little so the
// line does not run along the frame; a range of one value is opened up.
struct Span {
  // Starts inverted so that the first finite Take sets both ends; SetOn's test !(low <= high) then
  // recognises a span that took nothing.
  double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
  void Take(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  void SetOn(QValueAxis& axis, double margin) const {
    if (!(low <= high)) return axis.setRange(-1, 1);
    // Example with margin 0.05: values 2 to 6 give room 0.2 and a range of 1.8 to 6.2; a single
    // value 5 gives room 0.5, so 4.5 to 5.5; a single 0 gives room 1, so -1 to 1.
    const double room = high > low ? (high - low) * margin : low != 0 ? std::fabs(low) * 0.1 : 1;
    axis.setRange(low - room, high + room);
  }
};

}  // namespace

ProfileWindow::ProfileWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("ProfileWindow"));
  setWindowTitle(QStringLiteral("Tessaran Profiles"));
  setFont(DesignFont());
  auto* layout = new QVBoxLayout(this);
  alongX_ = MakePlot(QStringLiteral("x"));
  alongY_ = MakePlot(QStringLiteral("y"));
  // Each view gets stretch 1, so the two plots share the height equally above the button row.
  for (const Plot* plot : {&alongX_, &alongY_}) {
    auto* view = new QChartView(plot->chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view, 1);
  }
  auto* save = new QPushButton(QStringLiteral("Save CSV\u2026"), this);
  save->setObjectName(QStringLiteral("SaveCsv"));
  connect(save, &QPushButton::clicked, this, &ProfileWindow::SaveCsvTriggered);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  resize(kProfileSize);
  auto* closing = new QShortcut(this);
  closing->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ControlModifier | Qt::Key_W)});
  connect(closing, &QShortcut::activated, this, &QWidget::close);
}

ProfileWindow::Plot ProfileWindow::MakePlot(const QString& along) {
  // The series and both axes are added to the chart before attachAxis links them; the chart view
  // made in the constructor then shows that chart.
  Plot plot{new QChart, new QLineSeries, MakeAxis(along), MakeAxis(QString())};
  plot.chart->setTitleFont(ChartFont(12, true));
  plot.chart->legend()->hide();
  plot.chart->addSeries(plot.series);
  plot.chart->addAxis(plot.along, Qt::AlignBottom);
  plot.chart->addAxis(plot.value, Qt::AlignLeft);
  plot.series->attachAxis(plot.along);
  plot.series->attachAxis(plot.value);
  return plot;
}

void ProfileWindow::OpenBeside(const QWidget& uncovered) {
  // Only a hidden window is placed, so one already open keeps wherever the user moved it.
  if (!isVisible()) MoveBeside(*this, uncovered, kProfileSize);
  show();
  raise();
  activateWindow();
}

void ProfileWindow::Follow(const FrameWindow& window, Extended bubblePosition) {
  ReadQuantityProfile(window, bubblePosition, points_);
  const std::string_view caption = QuantityCaption(window.Quantity());
  const QString valueTitle = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  // The y profile runs through the bubble's centre in the ship frame, so its x is shown in the
  // title with the window's decimal separator.
  const Extended centreX = SurfaceBubbleX(window.Chosen(FrameChoice::ShipFrame), bubblePosition);
  const QString centre = QString::fromStdString(ShownNumber(centreX, 6, window.DecimalSeparator()));
  ShowPoints(alongX_, 'x', QStringLiteral("Along the x axis through the bubble (y = 0)"), valueTitle);
  ShowPoints(alongY_, 'y', QStringLiteral("Along y through the bubble's centre (x = %1)").arg(centre), valueTitle);
}

// A point without a finite value leaves a gap: the plot cannot draw it.
void ProfileWindow::ShowPoints(Plot& plot, char axis, const QString& title, const QString& valueTitle) {
  QList<QPointF> line;
  Span along, values;
  for (const ProfilePoint& point : points_) {
    if (point.axis != axis) continue;
    // Each point holds both coordinates; only the one along this plot's axis is drawn.
    const auto position = static_cast<double>(axis == 'x' ? point.x : point.y);
    const auto value = static_cast<double>(point.value);
    if (!std::isfinite(position) || !std::isfinite(value)) continue;
    line.append(QPointF(position, value));
    along.Take(position);
    values.Take(value);
  }
  plot.chart->setTitle(title);
  plot.value->setTitleText(valueTitle);
  plot.series->replace(line);
  // No margin along the axis, so the line reaches both ends of the plot; values get 5% room above
  // and below.
  along.SetOn(*plot.along, 0);
  values.SetOn(*plot.value, 0.05);
}

void ProfileWindow::SaveCsvTriggered() {
  RunHandler([this] {
    const std::string csv = ProfileCsv(points_);  // as shown now, whatever is drawn while the dialog is open
    const QString path = ChooseFile(this, FileDialog::SaveProfile);
    // An empty path means the dialog was cancelled: nothing is written and no folder is
    // remembered.
    if (path.isEmpty()) return;
    SaveFileSafely(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
    // Reached only when SaveFileSafely has not thrown, so a failed save leaves the remembered
    // folder as it was.
    RememberFolder(path);
  });
}
