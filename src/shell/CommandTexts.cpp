// Names, menus and shortcuts of the window's commands as lists show them.
#include "CommandTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QStringList>
#include <QVariant>

namespace kestrel {

QString CommandCaption(const QAction& action) {
    // "&&" is a literal "&" (a file name in a recent slot); a lone one marks
    // the access key.
    QString caption;
    const QString text = action.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            caption += text[i];
        else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            caption += text[++i];
    }
    return caption;
}

QString CommandMenu(const QAction& action) {
    return action.property("category").toString();
}

QString CommandShortcuts(const QAction& action) {
    QStringList keys;
    for (const QKeySequence& key : action.shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(", "));
}

bool IsListedCommand(const QAction& action) {
    return action.isVisible() && !CommandCaption(action).isEmpty();
}

} // namespace kestrel
