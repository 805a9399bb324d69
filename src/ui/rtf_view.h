#pragma once
// Read-only rich-text view that loads RTF files.

#include <QTextEdit>

namespace tv {

class RtfView : public QTextEdit {
public:
    explicit RtfView(QWidget* parent = nullptr);
    // Loads the file; a file that cannot be read raises DesignError with a Polish message that
    // names the path, and leaves the view as it was.
    void loadFile(const QString& path);
};

} // namespace tv
