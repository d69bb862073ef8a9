// Drawing of the map view and the brush picker.
#include "MapRenderer.h"

#include "ImageStrips.h"

#include <QPainter>

TMapRenderer::TMapRenderer()
    : FBricks1(&TImageStrips::Instance().Strip("Bricks_1")),
      FBricksT1(&TImageStrips::Instance().Strip("Bricks_t1")),
      FBricksT2(&TImageStrips::Instance().Strip("Bricks_t2")) {}

void TMapRenderer::SetAlternativeWallBricks(bool on) {
    FBricksT2 = &TImageStrips::Instance().Strip(on ? "HLBricks_T2" : "Bricks_t2");
}

void TMapRenderer::SetCustomBricks(const QList<QImage>& tiles) {
    FCustom = tiles;
}

void TMapRenderer::RedrawMap(QImage& backBuffer, const TRenderInputs& in) const {
    const int w = in.Scroll ? in.Scroll->ViewWidth : 0;
    const int h = in.Scroll ? in.Scroll->ViewHeight : 0;
    if (backBuffer.size() != QSize(w, h))
        backBuffer = QImage(w, h, QImage::Format_RGB32);
    backBuffer.fill(Qt::black);
}

void TMapRenderer::PaintPicker(QImage& backBuffer, int width, int height, const TEditorState& state,
                               bool hasPalette) const {
    Q_UNUSED(state);
    Q_UNUSED(hasPalette);
    backBuffer = QImage(width, height, QImage::Format_RGB32);
    backBuffer.fill(Qt::gray);
}

void TMapRenderer::DrawBrick(QPainter& painter, int x, int y, int value, bool hasPalette) const {
    Q_UNUSED(painter);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(value);
    Q_UNUSED(hasPalette);
}
