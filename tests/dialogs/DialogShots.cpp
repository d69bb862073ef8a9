// Takes a picture of each of the four dialogs, filled with sample content,
// for the documentation: dialog_shots <folder> writes PropFrm.png,
// TriggerForm.png, MapPropsDlg.png and MapPaletteDlg.png there.
#include "MapPaletteDialog.h"
#include "MapPropertiesDialog.h"
#include "PropertyValueDialog.h"
#include "TriggerTargetDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace kestrel;

namespace {

// Saves the dialog once its modal loop runs, then runs `close` on it. Polls
// until the dialog is up; after ten seconds without one it gives up and
// closes whatever modal window there is, so the program never waits for ever.
void ShootWhenShown(const QString& file, std::function<void(QDialog*)> close) {
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(10000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, file, close] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (!dialog) {
            qWarning("no dialog appeared for %s", qPrintable(file));
            return;
        }
        // Let the dialog lay itself out and paint before the picture.
        QApplication::processEvents();
        if (!dialog->grab().save(file, "PNG"))
            qWarning("cannot write %s", qPrintable(file));
        close(dialog);
    });
    timer->start(20);
}

// A palette picture of brick-like tiles in a few colours.
QImage SampleBitmap() {
    QImage image(192, 112, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    const QColor colours[] = {QColor(150, 70, 40), QColor(90, 90, 100), QColor(60, 120, 60),
                              QColor(170, 150, 80)};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 6; ++column) {
            const QRect tile(column * 32, row * 16, 32, 16);
            const QColor base = colours[(row + column) % 4];
            painter.fillRect(tile.adjusted(1, 1, -1, -1), base);
            painter.setPen(base.darker(150));
            painter.drawLine(tile.left() + 1, tile.top() + 8, tile.right() - 1, tile.top() + 8);
            painter.drawLine(tile.left() + 16, tile.top() + 1, tile.left() + 16, tile.top() + 7);
            painter.drawLine(tile.left() + 8, tile.top() + 9, tile.left() + 8, tile.bottom() - 1);
            painter.drawLine(tile.left() + 24, tile.top() + 9, tile.left() + 24, tile.bottom() - 1);
        }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    TPropertyValueDialog propFrm;
    TLocation location;
    location.SetText(QStringLiteral("^3Red Armor room"));
    ShootWhenShown(out.filePath(QStringLiteral("PropFrm.png")), [](QDialog* d) { d->reject(); });
    propFrm.EditLocation(location, 2);

    QTemporaryDir game;
    QDir(game.path()).mkdir(QStringLiteral("baseqzr"));
    QFile sounds(QDir(game.path()).filePath(QStringLiteral("baseqzr/sounds.txt")));
    if (sounds.open(QIODevice::WriteOnly))
        sounds.write("sound/world/alarm.wav\nsound/world/door.wav\nsound/world/quake.wav\n"
                     "sound/voice/fight.wav\nsound/voice/welcome.wav\n");
    sounds.close();
    TTriggerTargetDialog trigger(game.path() + QLatin1Char('/'));
    TMapObject object;
    object.FromRecord(DefaultRecord(okTrigger));
    object.SetKind(okTrigger);
    object.SetProp(propTarget, 210);
    object.SetProp(propWait, 12);
    ShootWhenShown(out.filePath(QStringLiteral("TriggerForm.png")),
                   [](QDialog* d) { d->reject(); });
    trigger.Execute({&object});

    TMapPropertiesDialog props;
    TMap map;
    map.SetName(QStringLiteral("Canyon of the Old Gods"));
    map.SetAuthor(QStringLiteral("Anna K."));
    map.Background = 4;
    map.Resize(120, 64);
    ShootWhenShown(out.filePath(QStringLiteral("MapPropsDlg.png")),
                   [](QDialog* d) { d->reject(); });
    props.Execute(map);

    TMapPaletteDialog palette;
    map.SetPalette(SampleBitmap());
    map.Palette()->SetTileCount(38);
    map.Palette()->SetTransparent(true);
    map.Palette()->SetTransparentColor(TBrickPalette::FromQRgb(qRgb(255, 0, 255)));
    ShootWhenShown(out.filePath(QStringLiteral("MapPaletteDlg.png")),
                   [](QDialog* d) { d->reject(); });
    palette.Execute(map);
    return 0;
}
