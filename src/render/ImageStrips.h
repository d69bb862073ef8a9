// TImageStrips: the editor's pictures, loaded once from the built-in
// resources and cut into their strips of equally sized images.
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace kestrel {

class TImageStrips {
public:
    static const TImageStrips& Instance();
    // "Bricks_1", "Bricks_t1", "Bricks_t2", "HLBricks_T2", "TeleportList",
    // "ButtonList", "DoorList", "DoorTriggerList", "ObjectsList", "FlagList",
    // "WaterList", "BtnImages", "PropList1"; an unknown name gives an empty list.
    const QList<QImage>& Strip(const QString& name) const;
    QImage Logo() const;
    // A command picture by its BtnImages index. The editor's own pictures
    // throughout, so the tool bars look alike on every desktop.
    QIcon CommandIcon(int index) const;
    // A built-in picture: its ready-to-draw form (made at build time by
    // strip-cache, used in place) where there is one, else the PNG.
    static QImage BuiltInPicture(const QString& readyPath, const QString& pngPath);

private:
    TImageStrips();
    QHash<QString, QList<QImage>> FStrips;
    QImage FLogo;
};

} // namespace kestrel
