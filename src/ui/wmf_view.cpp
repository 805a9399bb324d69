#include "ui/wmf_view.h"

#include <QPainter>

namespace tv {

WmfView::WmfView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WmfView::loadFile(const QString& path) {
    WmfPicture picture = WmfPicture::fromFile(path); // throws before anything is replaced
    picture_ = std::move(picture);
    fileName_ = path;
    updateGeometry();
    update();
}

void WmfView::clear() {
    picture_ = WmfPicture();
    fileName_.clear();
    updateGeometry();
    update();
}

void WmfView::setStretch(bool on) {
    if (stretch_ == on)
        return;
    stretch_ = on;
    updateGeometry();
    update();
}

QSize WmfView::sizeHint() const {
    return picture_.isNull() ? QSize(200, 150) : picture_.size().toSize();
}

void WmfView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawings are made for white paper.
    painter.fillRect(rect(), Qt::white);
    if (picture_.isNull())
        return;
    const QRectF target = stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), picture_.size());
    picture_.paint(painter, target);
}

} // namespace tv
