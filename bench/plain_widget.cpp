// The floor of the window's figures: a plain Qt widget that paints with QPainter's own calls a
// picture of the kind the monitor's window shows (white ground, 192 outlined bars, dotted grid and
// hour lines, two curves of 96 points, 40 short texts in Arial), or with --first only a first picture
// (white, an axis, a bar and two texts). Its size is the window manager's or -geometry's; it does
// nothing between paints. scripts/measure-performance.sh starts it beside the monitor.
#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace {

class PlainWidget : public QWidget {
 public:
  explicit PlainWidget(bool firstOnly) : firstOnly_(firstOnly) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Plain widget"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    const int left = 25, bottom = h - 20;
    painter.setPen(Qt::black);
    painter.drawLine(left, bottom, w, bottom);
    if (firstOnly_) {
      painter.setBrush(QColor(0x99, 0x99, 0xFF));
      painter.drawRect(QRect(left + 10, bottom - 100, 20, 100));
      painter.drawText(2, 14, QStringLiteral("12.3"));
      painter.drawText(left + 10, h - 4, QStringLiteral("13"));
      return;
    }
    const double slot = (w - left) / 96.0;
    const auto price = [](int s, int day) { return 6.0 + 5.0 * std::sin((s + 40 * day) / 9.0); };
    const auto y = [&](double p) { return bottom - static_cast<int>(p * (bottom - 10) / 12.0); };
    QPen dotted(Qt::gray);
    dotted.setWidth(0);
    dotted.setDashPattern({3, 3});
    // Grid lines with their prices.
    for (int p = 0; p <= 12; p += 2) {
      painter.setPen(dotted);
      painter.drawLine(left, y(p), w, y(p));
      painter.setPen(Qt::black);
      painter.drawText(1, y(p) + 4, QString::number(p));
    }
    // Two bars for each of 96 quarters, hour lines and hours.
    for (int s = 0; s < 96; ++s) {
      const int x = left + static_cast<int>(s * slot);
      painter.setPen(Qt::black);
      painter.setBrush(QColor(0x99, 0x99, 0xFF));
      painter.drawRect(QRect(x, y(price(s, 0)), static_cast<int>(slot / 2), bottom - y(price(s, 0))));
      painter.setBrush(QColor(0xFF, 0x99, 0x99));
      painter.drawRect(QRect(x + static_cast<int>(slot / 2), y(price(s, 1)), static_cast<int>(slot / 2),
                             bottom - y(price(s, 1))));
      if (s % 4 == 0) {
        painter.setPen(dotted);
        painter.drawLine(x, 10, x, bottom);
        painter.setPen(Qt::black);
        if (s % 16 == 0) painter.drawText(x, h - 4, QString::number(s / 4));
      }
    }
    // Two curves.
    for (int day = 0; day < 2; ++day) {
      painter.setPen(day == 0 ? QColor(0x11, 0x99, 0x11) : Qt::red);
      for (int s = 1; s < 96; ++s)
        painter.drawLine(left + static_cast<int>((s - 1) * slot), y(price(s - 1, day) + 1),
                         left + static_cast<int>(s * slot), y(price(s, day) + 1));
    }
    // Prices beside the curves: with the grid's and the hours' texts, 40 in all.
    for (int i = 0; i < 27; ++i)
      painter.drawText(left + static_cast<int>(i * 3.5 * slot), 12, QString::number(price(i, 0), 'f', 1));
  }

 private:
  bool firstOnly_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool firstOnly = argc > 1 && std::strcmp(argv[1], "--first") == 0;
  PlainWidget widget(firstOnly);
  widget.resize(800, 600);
  widget.show();
  return application.exec();
}
