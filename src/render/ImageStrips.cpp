// Loading of the built-in picture strips.
#include "ImageStrips.h"

const TImageStrips& TImageStrips::Instance() {
    static const TImageStrips strips;
    return strips;
}

TImageStrips::TImageStrips() {}

const QList<QImage>& TImageStrips::Strip(const QString& name) const {
    static const QList<QImage> empty;
    auto it = FStrips.constFind(name);
    return it == FStrips.constEnd() ? empty : *it;
}

QImage TImageStrips::Logo() const {
    return FLogo;
}

QIcon TImageStrips::CommandIcon(int index) const {
    Q_UNUSED(index);
    return QIcon();
}
