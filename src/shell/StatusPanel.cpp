// TStatusPanel: a status bar panel sized to its texts, eliding the rest.
#include "StatusPanel.h"

#include <QEvent>
#include <QHelpEvent>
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
}

void TStatusPanel::FitTexts(const QStringList& samples, int minimum) {
    int widest = 0;
    for (const QString& sample : samples)
        widest = std::max(widest, fontMetrics().horizontalAdvance(sample));
    const QMargins m = contentsMargins();
    const int needed = widest + m.left() + m.right() + 2 * (margin() + TextPadding);
    setFixedWidth(std::max(minimum, needed));
}

QString TStatusPanel::ShownText() const {
    const int room = contentsRect().width() - 2 * (margin() + TextPadding);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

bool TStatusPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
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

void TStatusPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect room =
        contentsRect().adjusted(margin() + TextPadding, 0, -(margin() + TextPadding), 0);
    painter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter), ShownText());
}

} // namespace kestrel
