// The overview window: the miniature, the view's rectangle, and scrolling
// the map view by a click or a drag.
#include "OverviewWindow.h"

#include "KestrelMessage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace kestrel {

namespace {

constexpr QRgb ViewColor = 0xFFFFFF00; // yellow
// After a change, the miniature waits this long for more of them.
constexpr int CatchUpMs = 30;

// A right edge before the left one marks an empty rectangle, as in the reset value {0, 0, -1, -1}.
// Only `a` is tested for it, so the collected cells go first and the new ones second.
TCellRect Union(const TCellRect& a, const TCellRect& b) {
    if (a.Right < a.Left)
        return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

// The widget promises to paint all its pixels, which paintEvent keeps by filling the background
// first. With mouse tracking off, moves arrive only while a button is held.
TOverviewView::TOverviewView(TEditor& editor, QWidget* parent) : QWidget(parent), FEditor(editor) {
    setObjectName(QStringLiteral("OverviewView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::CrossCursor);
    FLater.setSingleShot(true);
    FLater.setInterval(CatchUpMs);
    connect(&FLater, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { CatchUp(); }); });
    FChanges = editor.Changed.Subscribe([this](TChanges what) { EditorChanged(what); });
}

void TOverviewView::SetPictures(const QList<QImage>& customTiles, bool alternativeWalls) {
    FPicture.SetPictures(customTiles, alternativeWalls);
    FWhole = true;
    CatchUp();
}

// Only notes what to redraw and leaves the work to CatchUp. Once FWhole is set, it stays set until
// then.
void TOverviewView::EditorChanged(TChanges what) {
    if (what & chHistory)
        FWhole = true;
    if (!(what & (chMapView | chHistory)))
        return;
    // Brick tools change only cells the view shows; anything else may move
    // objects or cells out of sight.
    if (!FWhole && IsBrickMode(FEditor.State.EditMode))
        FCells = Union(FCells, FEditor.Viewport.VisibleCells());
    else
        FWhole = true;
    // A running timer is not started again, so a steady stream of changes cannot keep putting the
    // redraw off. While hidden, the window just collects what changed.
    if (isVisible() && !FLater.isActive())
        FLater.start();
}

// Stops the timer first, since this call covers what it was waiting for. The picture is updated
// before Origin is asked, because the origin depends on the picture's size.
void TOverviewView::CatchUp() {
    FLater.stop();
    const TMap& map = FEditor.Map;
    FPicture.SetBackColor(FEditor.Settings.BackColor);
    const QList<QRect> changed =
        FWhole ? FPicture.Update(map) : FPicture.Update(map, FCells, false);
    FWhole = false;
    FCells = {0, 0, -1, -1};
    const QPoint origin = Origin();
    const QSize size = FPicture.Image().size();
    // The minimum size makes the scroll area show scroll bars when the miniature does not fit.
    if (minimumSize() != size)
        setMinimumSize(size);
    for (const QRect& r : changed)
        update(r.translated(origin));
    // The view's rectangle, where it was and where it is.
    const QRect view = ViewRectangle();
    if (view != FShownView) {
        // The extra pixel on each side takes in the outline, which is drawn on the right and
        // bottom just outside the rectangle.
        update(FShownView.adjusted(-1, -1, 1, 1));
        update(view.adjusted(-1, -1, 1, 1));
        FShownView = view;
    }
}

QSize TOverviewView::sizeHint() const {
    const int scale = FPicture.Scale();
    return QSize(std::max(1, FEditor.Map.Width() * scale),
                 std::max(1, FEditor.Map.Height() * scale));
}

// Centres the picture: 200 pixels in a width of 300 start at 50. A picture larger than the widget
// starts at 0.
QPoint TOverviewView::Origin() const {
    const QSize picture = FPicture.Image().size();
    return {std::max(0, (width() - picture.width()) / 2),
            std::max(0, (height() - picture.height()) / 2)};
}

// The map view's part of the map, in this widget's pixels.
QRect TOverviewView::ViewRectangle() const {
    const TViewport& s = FEditor.Viewport;
    const int scale = FPicture.Scale();
    // The cell size is a divisor below, so it is kept at 1 or more.
    const int cw = std::max(s.CellWidth, 1), ch = std::max(s.CellHeight, 1);
    const QPoint origin = Origin();
    // Map pixels become miniature pixels: with scale 2 and cells 32 wide, map x 320 lands at 20.
    const int left = s.MapX(0) * scale / cw, top = s.MapY(0) * scale / ch;
    const int right = s.MapX(s.ViewWidth) * scale / cw, bottom = s.MapY(s.ViewHeight) * scale / ch;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(origin);
}

void TOverviewView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPoint origin = Origin();
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(origin, FPicture.Image());
    painter.setPen(QColor::fromRgb(ViewColor));
    painter.setBrush(Qt::NoBrush);
    // Draws the rectangle that CatchUp stored, not a fresh one, so it matches the areas marked for
    // repainting.
    painter.drawRect(FShownView);
}

void TOverviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ScrollTo(event->position().toPoint());
}

void TOverviewView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        ScrollTo(event->position().toPoint());
}

// Centres the map view on the map point under `at`.
void TOverviewView::ScrollTo(const QPoint& at) {
    RunGuarded(this, [&] {
        TViewport& s = FEditor.Viewport;
        const int scale = FPicture.Scale();
        const QPoint p = at - Origin();
        // The reverse of ViewRectangle: at scale 2 with cells 32 wide, point 20 is map x 320. Half
        // the view is then taken off to put that point in the middle.
        const int mapX = p.x() * s.CellWidth / scale, mapY = p.y() * s.CellHeight / scale;
        s.SetScrollX(mapX - s.MapDistance(s.ViewWidth / 2));
        s.SetScrollY(mapY - s.MapDistance(s.ViewHeight / 2));
        FEditor.CursorFollowsScroll();
        FEditor.Changed.Emit(chMapView);
        // Catching up at once lets the rectangle follow the drag without the timer's delay.
        CatchUp();
    });
}

TOverviewWindow::TOverviewWindow(TEditor& editor, QWidget* parent)
    : QDockWidget(QStringLiteral("Overview"), parent) {
    setObjectName(QStringLiteral("OverviewWindow"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OverviewScroll"));
    // The view grows with the scroll area but not below its minimum size; Origin then centres the
    // picture in any spare room.
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    FView = new TOverviewView(editor, scroll);
    scroll->setWidget(FView);
    setWidget(scroll);
}

} // namespace kestrel
