// Helpers that drive modal dialogs from a test: a step runs inside the
// dialog's own event loop once the dialog (or a message box above it) is the
// active modal window, and text is typed as real key events.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Closes every modal window, so that a failed step ends its dialog.
inline void CloseModalWindows() {
    while (QWidget* modal = QApplication::activeModalWidget())
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(0);
        else
            modal->close();
}

// Runs `step` with the active modal widget once it is a T. Polls the event
// loop; gives up (and closes every modal window) after a long while so that
// a broken test fails instead of hanging. A step that fails a check closes
// the modal windows too.
template <class T> void WhenModal(std::function<void(T*)> step) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, step] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(widget);
            if (QTest::currentTestFailed())
                CloseModalWindows();
            return;
        }
        if (++*tries > 3000) {
            timer->stop();
            timer->deleteLater();
            qWarning("WhenModal: the expected modal window never appeared");
            CloseModalWindows();
        }
    });
    timer->start(5);
}

// What a message box showed.
struct TShownMessage {
    bool Shown = false;
    QString Title;
    QString Text;
};

// Answers the next message box with its first button and records it.
inline std::shared_ptr<TShownMessage> AnswerNextMessage() {
    auto shown = std::make_shared<TShownMessage>();
    WhenModal<QMessageBox>([shown](QMessageBox* box) {
        shown->Shown = true;
        shown->Title = box->windowTitle();
        shown->Text = box->text();
        box->done(QMessageBox::Ok);
    });
    return shown;
}

// Types each character as a key press and release carrying that text, as
// a keyboard does (QTest::keyClicks narrows characters to Latin-1).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Clicks entry `row` of a list box the way the mouse does.
inline void ClickListEntry(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

// The child named `name`, which must exist.
template <class T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}
