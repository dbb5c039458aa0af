// The window as frames and the device see it: the view sliders' positions,
// the fields' texts, the view panel's size, the decimal separator and the
// frame-rate caption, and the panel the device draws for.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "app/TForm1.h"

namespace {

// Frames read every field on every tick. Field texts are short and plain
// ASCII as a rule, and then convert without touching the heap (a short
// std::string holds its characters itself).
std::string Utf8(const QString& text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return text.toStdString();
    result.push_back(static_cast<char>(c.unicode()));
  }
  return result;
}

}  // namespace

int TForm1::SliderPosition(FrameSlider slider) const { return Built<QScrollBar>(ControlOf(slider))->value(); }

QLineEdit* TForm1::Field(FrameField field) const { return Built<QLineEdit>(ControlOf(field)); }

std::string TForm1::FieldText(FrameField field) const { return Utf8(Field(field)->text()); }

bool TForm1::Chosen(FrameChoice choice) const { return Built<QRadioButton>(ControlOf(choice))->isChecked(); }

// The menu's actions exclude each other and one of them is always checked.
SurfaceQuantity TForm1::Quantity() const {
  for (const SurfaceQuantity quantity : kSurfaceQuantities)
    if (quantityActions_[static_cast<std::size_t>(quantity)]->isChecked()) return quantity;
  return SurfaceQuantity::Height;
}

// In device pixels: the picture stays sharp on a scaled screen.
int TForm1::PanelWidth() const {
  return static_cast<int>(std::lround(PanelViewPort->width() * PanelViewPort->devicePixelRatioF()));
}

int TForm1::PanelHeight() const {
  return static_cast<int>(std::lround(PanelViewPort->height() * PanelViewPort->devicePixelRatioF()));
}

std::string TForm1::DecimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

// A reading wider than the room right of its place ("1.1E2 FPS") moves left
// just enough to stay whole on its page instead of being cut off.
void TForm1::SetFrameRateCaption(const std::string& caption) {
  if (caption == caption_) return;  // most frames repeat the reading
  caption_ = caption;
  Label8->setText(QString::fromStdString(caption));
  Label8->adjustSize();
  const ControlPlace& place = Design(Control::Label8).place;
  const int room = Label8->parentWidget()->width() - Label8->width();
  Label8->move(room > 0 ? std::min(place.left, room) : place.left, place.top);
}

HWND TForm1::NativeWindow() { return reinterpret_cast<HWND>(static_cast<QWidget*>(PanelViewPort)); }

UINT TForm1::Width() const { return static_cast<UINT>(PanelWidth()); }

UINT TForm1::Height() const { return static_cast<UINT>(PanelHeight()); }

D3DMULTISAMPLE_TYPE TForm1::MultiSampleType() const { return MultiSampleTypeFor(smoothLineSamples_); }
