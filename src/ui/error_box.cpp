#include "ui/error_box.h"

#include "core/errors.h"
#include "core/files.h"

#include <QMessageBox>
#include <QPointer>

namespace tv::ui {

namespace {
std::function<void(const QString&)>& reporter() {
    static std::function<void(const QString&)> r;
    return r;
}
QPointer<QWidget>& errorParent() {
    static QPointer<QWidget> p;
    return p;
}
std::function<void()>& afterAction() {
    static std::function<void()> a;
    return a;
}
int depth = 0; // guarded actions may nest: only the outermost one ends the user event
} // namespace

void setAfterAction(std::function<void()> action) {
    afterAction() = std::move(action);
}

void setErrorReporter(std::function<void(const QString&)> r) {
    reporter() = std::move(r);
}

void setErrorParent(QWidget* parent) {
    errorParent() = parent;
}

void reportError(const QString& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    QMessageBox::critical(errorParent(), kApplicationTitle, message);
}

void guarded(const std::function<void()>& action) {
    ++depth;
    try {
        action();
    } catch (const DesignError& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(unexpectedErrorText(e));
    }
    if (--depth == 0 && afterAction())
        afterAction()();
}

} // namespace tv::ui
