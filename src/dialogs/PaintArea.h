// TPaintArea: a plain area that its dialog paints and that reports mouse
// presses, the dialogs' counterpart of a paint box or a clickable panel.
#pragma once

#include <QFrame>
#include <functional>

class QPainter;

namespace kestrel {

class TPaintArea : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    std::function<void(QPainter&)> OnPaint;
    std::function<void(QMouseEvent&)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace kestrel
