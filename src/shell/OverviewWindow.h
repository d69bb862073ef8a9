// TOverviewWindow: "Overview", a dockable miniature of the whole map (two
// pixels a brick, objects as outlines) with the map view's rectangle drawn
// on it; a click or a drag in it scrolls the view there. It follows every
// edit, redrawing only the cells that changed, a moment after them.
#pragma once

#include "Editor.h"
#include "OverviewPicture.h"

#include <QDockWidget>
#include <QTimer>

namespace kestrel {

class TOverviewView : public QWidget {
    Q_OBJECT
public:
    explicit TOverviewView(TEditor& editor, QWidget* parent = nullptr);

    // The pictures of the bricks changed (a palette, the second wall set).
    void SetPictures(const QList<QImage>& customTiles, bool alternativeWalls);
    // Brings the picture up to the map now (the window does so shortly
    // after each change).
    void CatchUp();
    const TOverviewPicture& Picture() const { return FPicture; }
    // Where the map's top left is drawn, and the view's rectangle on it.
    QPoint Origin() const;
    QRect ViewRectangle() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void EditorChanged(TChanges what);
    void ScrollTo(const QPoint& at);

    TEditor& FEditor;
    TOverviewPicture FPicture{2};
    QTimer FLater;
    // What the next catch-up looks at: everything, or the cells the view
    // showed while bricks were painted (objects stay put then).
    bool FWhole = true;
    TCellRect FCells{0, 0, -1, -1};
    QRect FShownView;
    TChangeSignal::TSubscription FChanges;
};

class TOverviewWindow : public QDockWidget {
    Q_OBJECT
public:
    explicit TOverviewWindow(TEditor& editor, QWidget* parent = nullptr);
    TOverviewView* View() const { return FView; }

private:
    TOverviewView* FView = nullptr;
};

} // namespace kestrel
