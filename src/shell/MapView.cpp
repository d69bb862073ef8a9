// The map view: painting through the renderer and the mouse input.
#include "MapView.h"

#include "FrameStats.h"
#include "KestrelMessage.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <optional>

namespace kestrel {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return std::nullopt;
    }
}

constexpr int WheelStep = 30; // view pixels, the same step as the W, A, S, D keys

} // namespace

TMapView::TMapView(TEditor& editor, const TMapRenderer& renderer, QWidget* parent)
    : QWidget(parent), FEditor(editor), FRenderer(renderer) {
    setObjectName(QStringLiteral("MapView"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Black until the first paint.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(32, 16);
    FEditorChanges = editor.Changed.Subscribe([this](TChanges what) {
        if (what & chMapView)
            Invalidate();
    });
}

TShiftState TMapView::ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

TRenderInputs TMapView::Inputs() const {
    TRenderInputs in;
    in.Map = &FEditor.Map;
    in.Viewport = &FEditor.Viewport;
    in.Show = FEditor.Show();
    in.BackColor = FEditor.Settings.BackColor;
    in.Overlay = FEditor.Overlay();
    return in;
}

void TMapView::Invalidate() {
    RunGuarded(this, [&] {
        // The scene before last lends its storage to the new one.
        FRenderer.DescribeScene(Inputs(), FSpareScene);
        const TMapDamage damage = Damage(FDrawn, FSpareScene);
        std::swap(FDrawn, FSpareScene);
        if (damage.Whole) {
            FPendingWhole = true;
            update();
            return;
        }
        // Qt moves the window's pixels, and what is still to be drawn with
        // them, and repaints the uncovered strips.
        if (damage.Dx != 0 || damage.Dy != 0)
            scroll(-damage.Dx, -damage.Dy);
        for (const QRect& r : damage.Rects)
            update(r);
    });
}

QImage TMapView::Surface(QPainter& painter) const {
    QBackingStore* store = backingStore();
    QPaintEngine* engine = painter.paintEngine();
    if (!store || !engine || engine->paintDevice() != store->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return {};
    const QImage& image = *static_cast<QImage*>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    const QPoint origin(int(transform.dx()), int(transform.dy()));
    if ((image.format() != QImage::Format_RGB32 &&
         image.format() != QImage::Format_ARGB32_Premultiplied) ||
        image.devicePixelRatio() != 1.0 || transform.type() > QTransform::TxTranslate ||
        origin.x() != transform.dx() || origin.y() != transform.dy() ||
        !image.rect().contains(QRect(origin, size())))
        return {};
    // constBits: the store's image must not be detached, only drawn into.
    uchar* first =
        const_cast<uchar*>(image.constBits()) + origin.y() * image.bytesPerLine() + origin.x() * 4;
    return QImage(first, width(), height(), image.bytesPerLine(), image.format());
}

// The region Qt asks for: the parts the Invalidates since the last paint
// found changed, the strips a scroll uncovered, anything exposed or lost
// (Qt asks for all of the view when the window's pixels are gone). The
// whole view after a change of everything.
void TMapView::PaintSurface(QImage& surface, const QRegion& region) {
    const TRenderInputs in = Inputs();
    if (FPendingWhole)
        FDrawn = FRenderer.DescribeScene(in);
    const QRegion drawn = FPendingWhole ? QRegion(rect()) : region;
    FRenderer.RedrawRects(surface, in, QList<QRect>(drawn.begin(), drawn.end()));
    FPendingWhole = false;
    // The window shows the pixels drawn outside this paint's region later.
    const QRegion rest = drawn - region;
    if (!rest.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, rest] { update(rest); }, Qt::QueuedConnection);
}

void TMapView::paintEvent(QPaintEvent* event) {
    TFrameStats::PaintBegins();
    RunGuarded(this, [&] {
        QPainter painter(this);
        QImage surface = Surface(painter);
        if (!surface.isNull()) {
            painter.end();
            PaintSurface(surface, event->region());
            return;
        }
        FRenderer.RedrawMap(FBackBuffer, Inputs());
        if (FBackBuffer.size() != size())
            painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, FBackBuffer);
        // The window's pixels were not drawn: the next paint draws them all.
        FDrawn = TDrawnScene();
    });
    TFrameStats::PaintEnds();
    if (!FPainted) {
        FPainted = true;
        if (FirstPaint)
            FirstPaint();
    }
}

void TMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Resized)
        Resized();
}

void TMapView::Press(QMouseEvent* event, TShiftState extra) {
    const auto button = ButtonOf(event->button());
    if (!button)
        return;
    const QPoint p = event->position().toPoint();
    RunGuarded(this, [&] {
        // A press acts on the cell of the last move: make sure the move to
        // this point has been seen, as it has with a real pointer.
        const TViewport& scroll = FEditor.Viewport;
        if (scroll.ColumnAt(p.x()) != FEditor.State.CursorX ||
            scroll.RowAt(p.y()) != FEditor.State.CursorY)
            FEditor.MapMove(ShiftOf(event->buttons() & ~event->button(), event->modifiers()), p.x(),
                            p.y());
        FEditor.MapPress(*button, ShiftOf(event->buttons(), event->modifiers()) | extra, p.x(),
                         p.y());
    });
}

void TMapView::mousePressEvent(QMouseEvent* event) {
    Press(event, 0);
}

// Qt delivers the second press of a double click here.
void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, ssDouble);
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    FMouseInside = true;
    const QPoint p = event->position().toPoint();
    RunGuarded(this, [&] {
        FEditor.MapMove(ShiftOf(event->buttons(), event->modifiers()), p.x(), p.y());
    });
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = ButtonOf(event->button());
    if (!button)
        return;
    const QPoint p = event->position().toPoint();
    RunGuarded(this, [&] {
        FEditor.MapRelease(*button, ShiftOf(event->buttons(), event->modifiers()), p.x(), p.y());
    });
    if (*button == TMouseButton::Right && PopupRequested)
        PopupRequested(event->globalPosition().toPoint());
}

void TMapView::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint delta = event->angleDelta();
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    // Fractions of a notch add up until they make a whole one.
    FWheelRest += delta;
    const QPoint steps(FWheelRest.x() / 120, FWheelRest.y() / 120);
    FWheelRest -= steps * 120;
    const int notches = sideways ? (steps.x() != 0 ? steps.x() : steps.y()) : steps.y();
    if (notches == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (ZoomWheel)
            ZoomWheel(notches, event->position().toPoint());
        return;
    }
    RunGuarded(this, [&] {
        TViewport& scroll = FEditor.Viewport;
        if (sideways)
            scroll.SetScrollX(scroll.ScrollX - scroll.MapDistance(notches * WheelStep));
        else
            scroll.SetScrollY(scroll.ScrollY - scroll.MapDistance(notches * WheelStep));
        FEditor.CursorFollowsScroll();
        Invalidate();
    });
}

void TMapView::enterEvent(QEnterEvent* event) {
    FMouseInside = true;
    QWidget::enterEvent(event);
}

void TMapView::leaveEvent(QEvent* event) {
    FMouseInside = false;
    QWidget::leaveEvent(event);
}

std::optional<QPoint> TMapView::CellUnderMouse() const {
    if (!FMouseInside)
        return std::nullopt;
    const TViewport& scroll = FEditor.Viewport;
    const int x = FEditor.State.LastMouseX, y = FEditor.State.LastMouseY;
    const int mapX = scroll.MapX(x), mapY = scroll.MapY(y);
    if (!rect().contains(x, y) || mapX < 0 || mapY < 0 || mapX >= scroll.TotalWidth() ||
        mapY >= scroll.TotalHeight())
        return std::nullopt;
    return QPoint(scroll.ColumnAt(x), scroll.RowAt(y));
}

bool TMapView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QStringList messages;
    if (FEditor.Show().Problems) {
        const TViewport& scroll = FEditor.Viewport;
        const int cw = std::max(scroll.CellWidth, 1), ch = std::max(scroll.CellHeight, 1);
        // Off the map too: a location outside it is marked where it lies.
        const int mapX = scroll.MapX(help->pos().x()), mapY = scroll.MapY(help->pos().y());
        const int column = mapX >= 0 ? mapX / cw : (mapX + 1) / cw - 1;
        const int row = mapY >= 0 ? mapY / ch : (mapY + 1) / ch - 1;
        for (const TMapProblem* problem : FEditor.Checker.ProblemsAt(column, row))
            messages << problem->Message;
    }
    if (messages.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), messages.join(QLatin1Char('\n')), this);
    }
    return true;
}

// The mouse's context menu follows the right button's release; the menu key
// opens it at the cursor cell.
void TMapView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse || !PopupRequested)
        return;
    const TViewport& scroll = FEditor.Viewport;
    const int c = FEditor.State.CursorX, r = FEditor.State.CursorY;
    const QPoint cell((scroll.CellLeft(c) + scroll.CellLeft(c + 1)) / 2,
                      (scroll.CellTop(r) + scroll.CellTop(r + 1)) / 2);
    PopupRequested(mapToGlobal(cell));
}

} // namespace kestrel
