#include "ui/wmf_view.h"

#include <QPainter>

namespace tv {
WmfView::WmfView(QWidget* parent) : QWidget(parent) {}
void WmfView::loadFile(const QString& path)
{
    picture_ = WmfPicture::fromFile(path);
    fileName_ = path;
    update();
}
void WmfView::clear()
{
    picture_ = WmfPicture();
    fileName_.clear();
    update();
}
void WmfView::setStretch(bool on)
{
    stretch_ = on;
    updateGeometry();
    update();
}
QSize WmfView::sizeHint() const
{
    return picture_.isNull() ? QSize(200, 150) : picture_.size().toSize();
}
void WmfView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    picture_.paint(p, stretch_ ? QRectF(rect()) : QRectF(QPointF(0, 0), picture_.size()));
}
} // namespace tv
