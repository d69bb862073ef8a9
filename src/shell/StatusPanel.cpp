// TStatusPanel: a status bar panel sized to its texts, eliding the rest.
#include "StatusPanel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace kestrel {

namespace {
// Room left on both sides of the text, so it never touches the frame.
constexpr int TextPadding = 3;
} // namespace

TStatusPanel::TStatusPanel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Filled with the window's colour, the panel is opaque: a new text
    // repaints it alone, not the bar and the window behind it as well.
    setAutoFillBackground(true);
}

// Measures in the font set at the time of the call, so samples need measuring again after a font
// change. With a minimum of 60, a need of 58 gives 60 and a need of 75 gives 75.
void TStatusPanel::FitTexts(const QStringList& samples, int minimum) {
    int widest = 0;
    for (const QString& sample : samples)
        widest = std::max(widest, fontMetrics().horizontalAdvance(sample));
    const QMargins m = contentsMargins();
    const int needed = widest + m.left() + m.right() + 2 * (margin() + TextPadding);
    setFixedWidth(std::max(minimum, needed));
}

QRect TStatusPanel::TextRoom() const {
    return contentsRect().adjusted(margin() + TextPadding, 0, -(margin() + TextPadding), 0);
}

QString TStatusPanel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(TextRoom().width(), 0));
}

// The X/Y panel gets a new text at every move of the mouse: the text is
// laid out once, for the painter's transform (another one would lay it out
// again), and measured from that layout, as elidedText measures it: the
// glyphs' advances. The layout leaves out trailing spaces, which elidedText
// counts, and elidedText never cuts a text of fewer than four characters;
// those texts are left to elidedText.
const QStaticText& TStatusPanel::Shown(const QTransform& transform) {
    const int room = std::max(TextRoom().width(), 0);
    if (FShownRoom == room && FShownOf == text())
        return FShown;
    FShownOf = text();
    FShownRoom = room;
    FShown = QStaticText(FShownOf);
    FShown.setTextFormat(Qt::PlainText);
    FShown.prepare(transform, font());
    const bool measured = FShownOf.size() >= 4 && !FShownOf.back().isSpace();
    if (measured && FShown.size().width() <= room)
        return FShown;
    const QString shown = ShownText();
    if (shown != FShownOf) {
        FShown = QStaticText(shown);
        FShown.setTextFormat(Qt::PlainText);
        FShown.prepare(transform, font());
    }
    return FShown;
}

bool TStatusPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Handled here in both cases, so QLabel's own tool-tip handling does not run.
        return true;
    }
    return QLabel::event(event);
}

// A label whose size may change asks the bar to lay itself out again at
// every new text, and the bar then repaints all of itself: on every mouse
// move, with the cursor's X/Y. The panel keeps the height the bar's layout
// first gives it (a hidden widget hears of its size only when shown, laid
// out), fixed in both directions, and asks for nothing more.
void TStatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (minimumHeight() != height() || maximumHeight() != height())
        setFixedHeight(height());
}

// Drawn where QPainter::drawText puts a left-aligned, vertically centred
// line, clipped as it clips a line taller than its rectangle.
void TStatusPanel::paintEvent(QPaintEvent* event) {
    // A new text repaints the contents only; the frame around them would
    // be drawn and clipped away entirely.
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect room = TextRoom();
    const QStaticText& shown = Shown(painter.combinedTransform());
    const qreal height = shown.size().height();
    if (height > room.height())
        painter.setClipRect(room);
    painter.drawStaticText(QPointF(room.left(), room.top() + (room.height() - height) / 2), shown);
}

} // namespace kestrel
