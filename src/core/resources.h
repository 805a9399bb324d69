#pragma once
// Where the resource folder "Zasoby" lies, and the full path of a resource.

#include <QString>

namespace tv {

// The folder of the running program (AppDir).
QString appDir();
// The resource folder: AppDir/Zasoby, or AppDir/../share/torvaneski/Zasoby when installed.
QString findResourceDir(const QString& appDirectory);

class Resources {
public:
    explicit Resources(QString resourceDir) : dir_(std::move(resourceDir)) {}
    // The full path of a resource named as "Zasoby/...".
    QString path(const QString& resource) const;
    const QString& dir() const { return dir_; }

private:
    QString dir_;
};

} // namespace tv
