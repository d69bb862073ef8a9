// The open and save dialogs for palette bitmaps: Qt's own file dialog with
// a preview of the picture under the cursor.
#pragma once

#include <QString>

class QWidget;

namespace kestrel {

// An existing bitmap file, or an empty name when cancelled.
QString GetOpenPictureName(QWidget* parent, const QString& folder);
// The name to save a bitmap under, or an empty name when cancelled.
QString GetSavePictureName(QWidget* parent, const QString& folder, const QString& title);

} // namespace kestrel
