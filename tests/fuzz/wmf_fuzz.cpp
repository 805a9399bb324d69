// Fuzzing the drawing loader with the bytes of a metafile, the way a drawing of the resource
// folder is shown: loading it, then painting it into a small image, which stretches it to a
// square. A DesignError is a file refused as it should be; any other exception, a crash, a
// sanitizer report or a picture without a usable natural size is a fault.
#include "core/errors.h"
#include "render/wmf_picture.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

[[noreturn]] void fault(const char* what, const char* detail) {
    std::fprintf(stderr, "wmf_fuzz: %s: %s\n", what, detail);
    std::abort();
}

// Qt's warnings about odd coordinates and fonts would only slow the run down.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void loadAndPaint(const QByteArray& bytes) {
    tv::WmfPicture picture;
    try {
        picture = tv::WmfPicture::fromData(bytes, QStringLiteral("rysunek.wmf"));
    } catch (const tv::DesignError&) {
        return;
    }
    if (picture.isNull())
        fault("loaded", "a null picture");
    const QSizeF size = picture.size();
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() < 1 ||
        size.height() < 1)
        fault("loaded", "a picture without a natural size");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.paint(painter, QRectF(image.rect()));
    painter.end();
    (void)picture.texts();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "wmf_fuzz";
    static char* argv[] = {name, nullptr};
    // The application lives as long as the process; it is never destroyed.
    static const QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        loadAndPaint(bytes);
    } catch (const std::exception& e) {
        fault("exception", e.what());
    } catch (...) {
        fault("exception", "not derived from std::exception");
    }
    return 0;
}
