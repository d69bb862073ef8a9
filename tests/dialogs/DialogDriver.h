// Helpers that drive modal dialogs from a test: a step runs inside the
// dialog's own event loop once the dialog (or a message box above it) is the
// active modal window, and text is typed as real key events.
//
// Nothing here can leave a modal window waiting for ever: a step that never
// finds its window, a window that stays open with no step to close it and a
// message box that no step answers all fail the test within a few seconds
// of wall-clock time and close every modal window. Each suite calls
// FinishModalSteps() from its cleanup() so that a step still waiting at the
// end of a test fails that test instead of firing in a later one.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <list>
#include <memory>

namespace DialogDriver {

// Wall-clock limits, far below the suite's own time-out.
constexpr int StepLimitMs = 20000;  // a step waits this long for its window
constexpr int StallLimitMs = 20000; // a modal window with no step left open

struct TPending {
    QTimer* Timer = nullptr;
    const char* Type = "";
    std::function<bool(QWidget*)> Matches;
};

struct TState {
    std::list<std::shared_ptr<TPending>> Pending;
    QTimer* Watchdog = nullptr;
    QPointer<QWidget> Unattended; // the modal window no step is waiting for
    QDeadlineTimer UnattendedSince;
};

inline TState& State() {
    static TState state;
    return state;
}

inline void Fail(const QByteArray& message) {
    qWarning("%s", message.constData());
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), __FILE__, __LINE__);
}

} // namespace DialogDriver

// Closes every modal window, so that a failed step ends its dialog. A window
// that refuses to close is hidden, so the loop always ends.
inline void CloseModalWindows() {
    QWidget* last = nullptr;
    for (int round = 0; round < 50; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == last) {
            modal->hide();
            continue;
        }
        last = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(0);
        else
            modal->close();
    }
}

namespace DialogDriver {

inline bool AnyPendingTakes(QWidget* modal) {
    for (const auto& pending : State().Pending)
        if (pending->Matches(modal))
            return true;
    return false;
}

// Watches the modal windows that no step is waiting for: an unexpected
// message box fails at once and is answered; any other window fails once it
// has stayed open for StallLimitMs.
inline void WatchModalWindows() {
    TState& state = State();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || AnyPendingTakes(modal)) {
        state.Unattended = nullptr;
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Fail("unexpected message box \"" + box->text().toUtf8() + "\"");
        box->done(QMessageBox::Ok);
        return;
    }
    if (state.Unattended != modal) {
        state.Unattended = modal;
        state.UnattendedSince = QDeadlineTimer(StallLimitMs);
        return;
    }
    if (state.UnattendedSince.hasExpired()) {
        state.Unattended = nullptr;
        Fail(QByteArray("the modal window ") + modal->metaObject()->className() +
             " stayed open with no step to close it");
        CloseModalWindows();
    }
}

inline void StartWatchdog() {
    TState& state = State();
    if (state.Watchdog)
        return;
    state.Watchdog = new QTimer(qApp);
    QObject::connect(state.Watchdog, &QTimer::timeout, state.Watchdog, &WatchModalWindows);
    state.Watchdog->start(20);
}

inline void Forget(const std::shared_ptr<TPending>& pending) {
    State().Pending.remove(pending);
    pending->Timer->stop();
    pending->Timer->deleteLater();
}

} // namespace DialogDriver

// Runs `step` with the active modal widget once it is a T. Gives up (and
// closes every modal window) when no T appears within StepLimitMs. A step
// that fails a check closes the modal windows too.
template <class T> void WhenModal(std::function<void(T*)> step) {
    using namespace DialogDriver;
    StartWatchdog();
    auto pending = std::make_shared<TPending>();
    pending->Timer = new QTimer(qApp);
    pending->Type = T::staticMetaObject.className();
    pending->Matches = [](QWidget* widget) { return qobject_cast<T*>(widget) != nullptr; };
    State().Pending.push_back(pending);
    const QDeadlineTimer deadline(StepLimitMs);
    std::weak_ptr<TPending> weak = pending;
    QObject::connect(pending->Timer, &QTimer::timeout, pending->Timer, [weak, deadline, step] {
        const std::shared_ptr<TPending> self = weak.lock();
        if (!self)
            return;
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            Forget(self);
            step(widget);
            if (QTest::currentTestFailed())
                CloseModalWindows();
            return;
        }
        if (deadline.hasExpired()) {
            Forget(self);
            Fail(QByteArray("the expected modal window ") + self->Type + " never appeared");
            CloseModalWindows();
        }
    });
    pending->Timer->start(5);
}

// Fails the current test for every step still waiting and closes what is
// left open; the suites call it from cleanup().
inline void FinishModalSteps() {
    using namespace DialogDriver;
    while (!State().Pending.empty()) {
        const std::shared_ptr<TPending> pending = State().Pending.front();
        Forget(pending);
        Fail(QByteArray("the expected modal window ") + pending->Type + " never appeared");
    }
    if (QApplication::activeModalWidget()) {
        Fail("a modal window was left open");
        CloseModalWindows();
    }
    State().Unattended = nullptr;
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

// A parent window in the screen's top-left corner, away from its centre.
inline std::unique_ptr<QWidget> CornerWindow() {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(0, 0, 160, 120);
    window->show();
    return window;
}

// The window stands centred on its screen.
inline bool IsCentredOnScreen(const QWidget* window) {
    const QPoint centre = window->screen()->availableGeometry().center();
    const QPoint own = window->frameGeometry().center();
    const bool centred = qAbs(own.x() - centre.x()) <= 1 && qAbs(own.y() - centre.y()) <= 1;
    if (!centred)
        qWarning("window centre %d, %d; screen centre %d, %d", own.x(), own.y(), centre.x(),
                 centre.y());
    return centred;
}

// Runs `open`, which shows `dialog` modally, and tells whether the dialog
// stood centred on its screen; `inspect` may look at it too before it is
// cancelled.
template <class TDialog, class TOpen>
bool OpensCentred(TOpen&& open, const std::function<void(TDialog*)>& inspect = {}) {
    bool centred = false;
    WhenModal<TDialog>([&](TDialog* shown) {
        centred = IsCentredOnScreen(shown);
        if (inspect)
            inspect(shown);
        shown->reject();
    });
    open();
    return centred;
}

// The child named `name`, which must exist.
template <class T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}
