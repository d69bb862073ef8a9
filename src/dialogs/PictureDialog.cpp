// Picture file dialogs with a preview pane beside the file list.
#include "PictureDialog.h"

#include "BitmapFiles.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace kestrel {

namespace {

// Asks for the name of a bitmap to open or save, showing the highlighted file beside the list. The
// two public functions differ only in the modes they set on a local dialog; RunPictureDialog does
// the rest and returns an empty string on cancel.
const QString BitmapFilter = QStringLiteral("Bitmaps (*.bmp)");

// Works on the grid layout of Qt's own file dialog; with another layout the dialog simply goes
// without a preview.
void AddPreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("Preview"));
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // Columns count from 0, so columnCount() names the first free one; the label spans all the
    // rows.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
            // Only a regular file a palette may be: a FIFO would freeze the
            // dialog, a device never end.
            const QImage image = ReadPreviewPicture(path);
            if (image.isNull()) {
                preview->setPixmap(QPixmap());
                preview->setText(QString());
                return;
            }
            // Leaves 152 by 152 pixels for the picture. One of 100 by 50 fits and is shown
            // unscaled; one of 304 by 100 shrinks to 152 by 50.
            const QSize size = preview->size() - QSize(8, 8);
            preview->setPixmap(QPixmap::fromImage(image.size().boundedTo(size) == image.size()
                                                      ? image
                                                      : image.scaled(size, Qt::KeepAspectRatio)));
        });
}

QString RunPictureDialog(QFileDialog& dialog, const QString& folder) {
    // Has to precede AddPreview, since a native dialog offers no Qt layout to extend.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(BitmapFilter);
    // A name typed without an extension gains one, so "bricks" becomes "bricks.bmp".
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setDirectory(folder);
    dialog.setSizeGripEnabled(true);
    AddPreview(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString GetOpenPictureName(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunPictureDialog(dialog, folder);
}

// AnyFile accepts a name that doesn't exist yet, as saving needs.
QString GetSavePictureName(QWidget* parent, const QString& folder, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunPictureDialog(dialog, folder);
}

} // namespace kestrel
