// EncodePng: a standard PNG (8-bit RGB) of an opaque 32-bit picture, made
// fast for pictures of whole maps: the rows are deflated at zlib's fastest
// level, matching runs only (the Sub filter turns even areas into runs), in
// strips side by side, joined into one zlib stream.
#pragma once

#include <QByteArray>

class QImage;

namespace kestrel {

QByteArray EncodePng(const QImage& image);

} // namespace kestrel
