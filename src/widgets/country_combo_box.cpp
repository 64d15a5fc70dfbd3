/*
 * Builds the country choice box, whose item index equals the index into CountryNames. Each item
 * gets a small flag painted in code at two pixel densities. DrawFlag paints stripes or shapes for
 * country indexes 1 to 5 and only a grey frame for any other index, so index 0 shows an empty
 * frame. CountryFlag bundles the two resolutions into one icon.
 */
#include "widgets/country_combo_box.h"

#include "model/helpers.h"
#include "widgets/text.h"

#include <QPainter>
#include <QPixmap>

#include <initializer_list>

namespace zova {

namespace {

constexpr int kFlagWidth = 24, kFlagHeight = 16;

// Splits the flag into n equal bands, the first colour at the left or top.
void Stripes(QPainter& p, std::initializer_list<QColor> colors, bool vertical) {
    const int n = static_cast<int>(colors.size());
    int i = 0;
    for (const QColor& c : colors) {
        if (vertical)
            p.fillRect(QRectF(kFlagWidth * i / double(n), 0, kFlagWidth / double(n), kFlagHeight), c);
        else
            p.fillRect(QRectF(0, kFlagHeight * i / double(n), kFlagWidth, kFlagHeight / double(n)), c);
        ++i;
    }
}

QPixmap DrawFlag(int country, qreal scale) {
    // The pixmap has the physical size for the given scale, and the device pixel ratio lets all
    // drawing below use the logical 24 by 16 coordinates.
    QPixmap pixmap(qRound(kFlagWidth * scale), qRound(kFlagHeight * scale));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xd5, 0x2b, 0x1e), blue(0x00, 0x57, 0xb7), green(0x1e, 0xb5, 0x3a);
    switch (country) {
    case 1: // Ukraine
        Stripes(p, {blue, QColor(0xff, 0xd7, 0x00)}, false);
        break;
    case 2: // Georgia: a red cross on white
        p.fillRect(QRectF(0, 0, kFlagWidth, kFlagHeight), Qt::white);
        p.fillRect(QRectF(10, 0, 4, kFlagHeight), red);
        p.fillRect(QRectF(0, 6, kFlagWidth, 4), red);
        break;
    case 3: // Uzbekistan
        Stripes(p, {QColor(0x00, 0x99, 0xb5), Qt::white, green}, false);
        p.fillRect(QRectF(0, 5, kFlagWidth, 0.8), red);
        p.fillRect(QRectF(0, 10.2, kFlagWidth, 0.8), red);
        break;
    case 4: // Moldova
        Stripes(p, {QColor(0x00, 0x46, 0xae), QColor(0xff, 0xd2, 0x00), QColor(0xcc, 0x09, 0x2f)}, true);
        break;
    case 5: // Azerbaijan
        Stripes(p, {QColor(0x00, 0xb5, 0xe2), QColor(0xef, 0x33, 0x40), QColor(0x50, 0x9e, 0x2f)}, false);
        break;
    default:
        break;
    }
    // The one-device-pixel frame is inset by the same amount so its right and bottom edges stay
    // inside the pixmap at either scale.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.0 / scale));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, kFlagWidth - 1.0 / scale, kFlagHeight - 1.0 / scale));
    return pixmap;
}

} // namespace

QIcon CountryFlag(int country) {
    QIcon icon;
    // A 1x and a 2x pixmap let QIcon choose the sharper one on high-density screens.
    for (qreal scale : {1.0, 2.0})
        icon.addPixmap(DrawFlag(country, scale));
    return icon;
}

tCountryComboBox::tCountryComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(kFlagWidth, kFlagHeight));
    for (std::size_t i = 0; i < CountryNames.size(); ++i)
        addItem(CountryFlag(static_cast<int>(i)), FromUtf8(CountryNames[i]));
    // No country is preselected until the page sets one.
    setCurrentIndex(-1);
}

} // namespace zova
