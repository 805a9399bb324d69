#include "ui/wmf_picture.h"

#include "core/errors.h"

#include <QFile>
#include <QPainter>

namespace tv {
struct WmfPicture::Data {
    QSizeF size;
};
WmfPicture::WmfPicture() = default;
WmfPicture::~WmfPicture() = default;
WmfPicture::WmfPicture(WmfPicture&&) noexcept = default;
WmfPicture& WmfPicture::operator=(WmfPicture&&) noexcept = default;
WmfPicture WmfPicture::fromFile(const QString& path)
{
    if (!QFile::exists(path))
        throw DesignError(QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(path));
    WmfPicture p;
    p.d_ = std::make_unique<Data>();
    p.d_->size = QSizeF(400, 300);
    return p;
}
bool WmfPicture::isNull() const
{
    return !d_;
}
QSizeF WmfPicture::size() const
{
    return d_ ? d_->size : QSizeF();
}
void WmfPicture::paint(QPainter& painter, const QRectF& target) const
{
    if (d_)
        painter.drawRect(target.adjusted(1, 1, -1, -1));
}
} // namespace tv
