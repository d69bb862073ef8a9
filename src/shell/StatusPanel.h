// TStatusPanel: one panel of the status bar. It is as wide as the longest
// text it is meant to show; a longer text (a long location text) is cut
// with an ellipsis and shown whole as its tool-tip. Its size never follows
// its text, so a new text repaints the panel alone.
#pragma once

#include <QLabel>
#include <QStaticText>
#include <QStringList>

namespace kestrel {

class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    TStatusPanel(const QString& text, QWidget* parent);

    // The fixed width: at least `minimum`, and room for every sample.
    void FitTexts(const QStringList& samples, int minimum);
    // The text as painted: the whole text, or its elided start.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect TextRoom() const;
    // The shown text laid out, once for each text and room.
    const QStaticText& Shown(const QTransform& transform);

    QStaticText FShown;
    QString FShownOf; // the text FShown was made for
    int FShownRoom = -1;
};

} // namespace kestrel
