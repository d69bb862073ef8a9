// The map view of a shell test's window as a user meets it: the widget, the
// middle of a cell, a drag from cell to cell, the pixels the window shows,
// and what a whole redraw of the same state draws, to hold them against.
#pragma once

#include "MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

inline QWidget* View(kestrel::TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

// The view point in the middle of a map cell.
inline QPoint CellPoint(kestrel::TMainWindow& form, int column, int row) {
    const kestrel::TViewport& s = form.Editor().Viewport;
    return QPoint(s.CellLeft(column) + 16, s.CellTop(row) + 8);
}

// A left-button drag over the map view from one cell to another.
inline void Drag(kestrel::TMainWindow& form, QPoint from, QPoint to,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* view = View(form);
    const QPoint start = CellPoint(form, from.x(), from.y());
    const QPoint end = CellPoint(form, to.x(), to.y());
    QTest::mouseMove(view, start);
    QTest::mousePress(view, Qt::LeftButton, mods, start);
    QMouseEvent move(QEvent::MouseMove, end, view->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     mods);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, mods, end);
}

// The map view's pixels as the window's backing store holds them.
inline QImage WindowPixels(kestrel::TMainWindow& form) {
    QWidget* view = View(form);
    const QPoint origin = view->mapTo(&form, QPoint(0, 0));
    return form.screen()
        ->grabWindow(form.winId(), origin.x(), origin.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The view of the editor's state drawn whole.
inline QImage WholeRedraw(kestrel::TMainWindow& form) {
    kestrel::TEditor& ed = form.Editor();
    kestrel::TRenderInputs in;
    in.Map = &ed.Map;
    in.Viewport = &ed.Viewport;
    in.Show = ed.Show();
    in.BackColor = ed.Settings.BackColor;
    in.Overlay = ed.Overlay();
    QImage image;
    form.Renderer().RedrawMap(image, in);
    return image;
}
