// TKestrelApplication: the editor's QApplication. Its notify is the last
// line of the general error handler: no error escapes an event handler.
#pragma once

#include <QApplication>

class TKestrelApplication : public QApplication {
public:
    TKestrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
