#pragma once
// A Windows metafile parsed by libwmflite and drawn with QPainter.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

namespace tv {

class WmfPicture {
public:
    WmfPicture();
    ~WmfPicture();
    WmfPicture(WmfPicture&&) noexcept;
    WmfPicture& operator=(WmfPicture&&) noexcept;

    // Reads a WMF file; a file that is missing or not a metafile raises DesignError with a Polish
    // message naming the path.
    static WmfPicture fromFile(const QString& path);

    bool isNull() const;
    // Natural size in pixels at 96 dpi, with the aspect ratio of the drawing.
    QSizeF size() const;
    // Draws the whole picture stretched into `target`.
    void paint(QPainter& painter, const QRectF& target) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

} // namespace tv
