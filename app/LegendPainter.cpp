/*
 * Paints the legend box onto a picture. PaintLegend measures the title, formula and remaining
 * lines in the design font scaled by the device ratio, and sizes the box to the widest of them and
 * the bar. It then fills and borders the box and draws everything top to bottom. PaintColourBar
 * colours the bar with the surface's own colour function, so the two agree.
 */
#include "app/LegendPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DesignFont.h"
#include "render/WarpQuantities.h"
#include "render/WarpSurface.h"

namespace {

constexpr int kMargin = 8;      // from the picture's corner
constexpr int kPadding = 6;     // inside the box
constexpr int kFontPixels = 12;
constexpr int kBarWidth = 180;
constexpr int kBarHeight = 10;
const QColor kBackground(0, 0, 0, 170);
const QColor kBorder(255, 255, 255, 80);  // the box stands out over the black background too
const QColor kTextColour(235, 235, 235);

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// D3DCOLOR and QRgb share the 0xAARRGGBB packing, and alpha is forced to full so the bar is opaque
// whatever alpha the colour holds.
QColor FromD3D(D3DCOLOR colour) { return QColor::fromRgb(static_cast<QRgb>(colour | 0xFF000000u)); }

// Sizes in the picture's pixels.
struct LegendLayout {
  qreal scale;
  // Never below 1: at scale 0.01 the 6-pixel padding rounds to 0 and becomes 1, while at scale 2
  // the bar is 360 pixels wide.
  int Scaled(int size) const { return std::max(1, qRound(size * scale)); }
};

// The bar as the surface colours values: from −largest at the left through
// 0 to +largest, or the height's three colours in thirds.
void PaintColourBar(QPainter& painter, const QRect& bar, const QuantityLegend& legend) {
  if (legend.quantity == SurfaceQuantity::Height) {
    // For a 180-pixel bar, third is 60, giving blue at 0–59, green at 60–119 and red at 120–179;
    // any remainder of the division goes to green.
    const int third = bar.width() / 3;
    painter.fillRect(QRect(bar.left(), bar.top(), third, bar.height()), FromD3D(kSurfaceBlue));
    painter.fillRect(QRect(bar.left() + third, bar.top(), bar.width() - 2 * third, bar.height()),
                     FromD3D(kSurfaceGreen));
    painter.fillRect(QRect(bar.right() - third + 1, bar.top(), third, bar.height()), FromD3D(kSurfaceRed));
    return;
  }
  // Column 0 maps to −largest and column `last` to +largest, and the max keeps a one-pixel bar
  // from dividing by zero.
  const int last = std::max(bar.width() - 1, 1);
  for (int column = 0; column < bar.width(); ++column) {
    const Extended value = legend.largest * (2 * static_cast<Extended>(column) / last - 1);
    painter.fillRect(QRect(bar.left() + column, bar.top(), 1, bar.height()),
                     FromD3D(QuantityColor(value, legend.largest)));
  }
}

}  // namespace

QRect PaintLegend(QImage& picture, const QuantityLegend& legend, qreal scale) {
  const LegendLayout layout{scale};
  const LegendText text = LegendTexts(legend);
  QFont font = DesignFont();
  font.setPixelSize(layout.Scaled(kFontPixels));
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(font), boldMetrics(bold);
  const std::vector<std::string> lines{text.range, text.scale, text.bubble, text.wall, text.frame};

  const int padding = layout.Scaled(kPadding), lineHeight = metrics.height();
  int width = std::max({layout.Scaled(kBarWidth), boldMetrics.horizontalAdvance(Text(text.title)),
                        metrics.horizontalAdvance(Text(text.formula))});
  for (const std::string& line : lines) width = std::max(width, metrics.horizontalAdvance(Text(line)));
  const int barHeight = layout.Scaled(kBarHeight);
  // The 2 + lines.size() plain lines are the formula, the labels under the bar and the five lines;
  // the 4 scaled pixels are the gaps above and below the bar.
  const int height = boldMetrics.height() + lineHeight * (2 + static_cast<int>(lines.size())) + barHeight +
                     layout.Scaled(4);
  const int margin = layout.Scaled(kMargin);
  const QRect box(margin, margin, width + 2 * padding, height + 2 * padding);

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(box);
  painter.fillRect(box, kBackground);
  painter.setPen(kBorder);
  // One pixel in from the right and bottom, since an unantialiased one-pixel outline of a
  // rectangle extends one pixel past its width and height.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(kTextColour);
  const int left = box.left() + padding;
  int top = box.top() + padding;
  const auto line = [&](const QFont& lineFont, const std::string& content, int lineHeightHere) {
    painter.setFont(lineFont);
    painter.drawText(QRect(left, top, width, lineHeightHere), Qt::AlignLeft | Qt::AlignVCenter, Text(content));
    top += lineHeightHere;
  };
  line(bold, text.title, boldMetrics.height());
  line(font, text.formula, lineHeight);
  top += layout.Scaled(2);
  const QRect bar(left, top, width, barHeight);
  PaintColourBar(painter, bar, legend);
  top += barHeight + layout.Scaled(2);
  const QRect under(left, top, width, lineHeight);
  painter.drawText(under, Qt::AlignLeft | Qt::AlignVCenter, Text(text.barLow));
  painter.drawText(under, Qt::AlignHCenter | Qt::AlignVCenter, Text(text.barMiddle));
  painter.drawText(under, Qt::AlignRight | Qt::AlignVCenter, Text(text.barHigh));
  top += lineHeight;
  for (const std::string& content : lines) line(font, content, lineHeight);
  return box.intersected(picture.rect());
}
