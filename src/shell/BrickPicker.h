// TBrickPicker: the brush picker. The renderer paints every
// brick value into a back buffer; a click chooses the brush.
#pragma once

#include "Editor.h"
#include "MapRenderer.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace kestrel {

class TBrickPicker : public QWidget {
    Q_OBJECT
public:
    TBrickPicker(TEditor& editor, const TMapRenderer& renderer, QWidget* parent = nullptr);

    const QImage& BackBuffer() const { return FBackBuffer; }
    // Told the brush after each click has chosen it.
    std::function<void(uint8_t)> Picked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TEditor& FEditor;
    const TMapRenderer& FRenderer;
    QImage FBackBuffer;
};

} // namespace kestrel
