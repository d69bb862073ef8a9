// Pixel tests of the links between objects: a line from a source's middle
// to its door's with a black rim, the colour of the source's kind, the red
// stub of a target that opens nothing, links that follow a drag, the
// destination of the teleport under the mouse, and partial frames that
// bring links in and out exactly as a whole redraw draws them.
#include "EditorOverlay.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QTest>

using namespace kestrel;

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Purple = 0xFF800080;
constexpr QRgb ButtonLink = 0xFFFFA500;
constexpr QRgb TriggerLink = 0xFFFFFF40;
constexpr QRgb DoorTriggerLink = 0xFF40C0FF;

const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// An empty 24 x 12 map in a view that shows all of it, object mode.
struct TScene {
    TMap Map;
    TViewport Viewport = TViewport::WholeMap(24, 12);
    TEditorState State;
    TRenderInputs In;
    bool EveryLink = false;

    TScene() {
        Map.Resize(24, 12);
        State.EditMode = emSelObj;
        // The cursor off every object, in a corner.
        State.CursorX = 23;
        State.CursorY = 11;
        In.Map = &Map;
        In.Viewport = &Viewport;
        In.Show.TeleportLines = false;
    }
    TMapObject* Add(int kind, int x, int y, int prop, int value) {
        TMapObject* object = Map.AddObject();
        object->FromRecord(DefaultRecord(kind));
        object->SetX(x);
        object->SetY(y);
        object->SetProp(prop, value);
        return object;
    }
    const TRenderInputs& Inputs() {
        In.Overlay = OverlayOf(State);
        AddLinks(In.Overlay, Map, State, EveryLink);
        return In;
    }
    QImage Draw() {
        QImage image;
        Renderer().RedrawMap(image, Inputs());
        return image;
    }
};

bool AnyIn(const QImage& image, const QRect& rect, QRgb color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

// A source on row 2 and a one-cell door far right on the same row: the
// link runs along the row's middle, y = 40, from x = 80 to x = 400.
TMapObject* AddDoor(TScene& scene, int name) {
    TMapObject* door = scene.Add(okDoor, 12, 2, propTargetName, name);
    door->SetProp(propLength, 1);
    return door;
}

} // namespace

class TstLinkLayer : public QObject {
    Q_OBJECT
private slots:
    void selectedSourceDrawsItsLinkInItsKindsColour_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("color");
        QTest::newRow("button") << int(okButton) << uint(ButtonLink);
        QTest::newRow("trigger") << int(okTrigger) << uint(TriggerLink);
        QTest::newRow("door trigger") << int(okDoorTrigger) << uint(DoorTriggerLink);
    }
    void selectedSourceDrawsItsLinkInItsKindsColour() {
        QFETCH(int, kind);
        QFETCH(uint, color);
        TScene scene;
        TMapObject* source = scene.Add(kind, 2, 2, propTarget, 1);
        // One cell, so its middle is the cell's.
        source->SetProp(propLengthX, 1);
        source->SetProp(propLengthY, 1);
        source->SetProp(propLength, 1);
        AddDoor(scene, 1);
        QCOMPARE(scene.Draw().pixel(250, 40), Black); // nothing selected: no link
        scene.State.Selection = {source};
        const QImage image = scene.Draw();
        QCOMPARE(image.pixel(250, 40), QRgb(color));
        QCOMPARE(image.pixel(250, 39), Black);
        QCOMPARE(image.pixel(250, 41), Black);
        // The arrow head's wings at the door's middle, back along the line.
        QVERIFY(AnyIn(image, QRect(390, 34, 8, 5), QRgb(color)));
        QVERIFY(AnyIn(image, QRect(390, 42, 8, 5), QRgb(color)));
    }

    void selectedDoorDrawsWhatOpensIt() {
        TScene scene;
        scene.Add(okButton, 2, 2, propTarget, 1);
        TMapObject* door = AddDoor(scene, 1);
        scene.State.Selection = {door};
        QCOMPARE(scene.Draw().pixel(250, 40), ButtonLink);
    }

    void objectUnderTheMouseDrawsItsLinks() {
        TScene scene;
        scene.Add(okButton, 2, 2, propTarget, 1);
        AddDoor(scene, 1);
        scene.State.CursorX = 12;
        scene.State.CursorY = 2;
        QCOMPARE(scene.Draw().pixel(250, 40), ButtonLink);
        // Outside object mode nothing is hovered.
        scene.State.EditMode = emPen;
        QCOMPARE(scene.Draw().pixel(250, 40), Black);
    }

    void everyLinkUnderTheSwitch() {
        TScene scene;
        scene.Add(okButton, 2, 2, propTarget, 1);
        AddDoor(scene, 1);
        scene.State.EditMode = emPen;
        scene.EveryLink = true;
        QCOMPARE(scene.Draw().pixel(250, 40), ButtonLink);
    }

    void targetOpeningNothingDrawsARedStub() {
        TScene scene;
        TMapObject* button = scene.Add(okButton, 2, 4, propTarget, 9);
        AddDoor(scene, 1);
        scene.State.Selection = {button};
        const QImage image = scene.Draw();
        // From the button's middle (80, 72) up to the right, a cross at the end.
        QCOMPARE(image.pixel(88, 66), Red);
        QCOMPARE(image.pixel(96, 60), Red);
        QCOMPARE(image.pixel(92, 56), Red);
        QCOMPARE(image.pixel(100, 64), Red);
        QCOMPARE(image.pixel(250, 72), Black);
    }

    void linkFollowsADragAsItHappens() {
        TScene scene;
        TMapObject* button = scene.Add(okButton, 2, 2, propTarget, 1);
        AddDoor(scene, 1);
        scene.State.Selection = {button};
        scene.State.Dragging = true;
        scene.State.DragHandle = HandleMove;
        scene.State.DragAnchorX = 2;
        scene.State.DragAnchorY = 2;
        scene.State.CursorX = 2;
        scene.State.CursorY = 8; // six rows down: the link starts at (80, 136)
        const QImage image = scene.Draw();
        QCOMPARE(image.pixel(80, 40), Black);
        QCOMPARE(image.pixel(81, 136), ButtonLink);
    }

    void teleportUnderTheMouseShowsItsDestination() {
        TScene scene;
        TMapObject* teleport = scene.Add(okTeleport, 4, 4, propGotoX, 18);
        teleport->SetProp(propGotoY, 8);
        // The destination frame's top left corner: (18 * 32, 6 * 16).
        QCOMPARE(scene.Draw().pixel(576, 96), Black);
        scene.State.CursorX = 4;
        scene.State.CursorY = 4;
        QCOMPARE(scene.Draw().pixel(576, 96), Purple);
        scene.State.CursorX = 23;
        scene.EveryLink = true;
        QCOMPARE(scene.Draw().pixel(576, 96), Purple);
    }

    // Links coming and going, from selections, hovering, deletes and the
    // switch, with the view scrolled: every partial frame is a whole one.
    void partialFramesWithLinksEqualWholeRedraws() {
        TScene scene;
        scene.Map.Resize(60, 40);
        scene.Viewport = TViewport::WholeMap(60, 40);
        scene.Viewport.ViewWidth = 640;
        scene.Viewport.ViewHeight = 360;
        scene.Viewport.SetScrollX(300);
        scene.Viewport.SetScrollY(100);
        for (int i = 0; i < 12; ++i) {
            scene.Add(i % 3 == 0   ? okButton
                      : i % 3 == 1 ? okTrigger
                                   : okDoorTrigger,
                      3 + i * 4, 5 + (i * 7) % 30, propTarget, i % 4);
            scene.Add(okDoor, 5 + (i * 11) % 50, 4 + (i * 5) % 32, propTargetName, i % 5);
        }
        QImage partial(640, 360, QImage::Format_RGB32);
        TDrawnScene drawn;
        Renderer().UpdateMap(partial, scene.Inputs(), drawn);
        for (int step = 0; step < 60; ++step) {
            switch (step % 5) {
            case 0:
                scene.State.Selection = {scene.Map.GetObject(step % scene.Map.ObjectCount())};
                break;
            case 1:
                scene.State.CursorX = 3 + (step * 4) % 48;
                scene.State.CursorY = 5 + (step * 7) % 30;
                break;
            case 2:
                scene.Viewport.SetScrollX(scene.Viewport.ScrollX + (step % 2 == 0 ? 30 : -60));
                break;
            case 3:
                scene.State.Selection.clear();
                if (scene.Map.ObjectCount() > 4)
                    scene.Map.DeleteObject(step % scene.Map.ObjectCount());
                break;
            default:
                scene.EveryLink = !scene.EveryLink;
                break;
            }
            Renderer().UpdateMap(partial, scene.Inputs(), drawn);
            if (partial != scene.Draw())
                QFAIL(qPrintable(QStringLiteral("step %1 differs").arg(step)));
        }
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstLinkLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LinkLayer.moc"
