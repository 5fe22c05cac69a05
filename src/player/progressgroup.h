#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The picture progress bar: a bar that grows from the left, fraction x the group's width.
class ProgressGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(double progressWidth READ progressWidth NOTIFY progressChanged)
public:
    explicit ProgressGroup(QQuickItem *parent = nullptr);

    double progress() const { return m_progress; }
    double progressWidth() const { return m_progress * width(); }

    // fraction: 0 to 1 (held to that range).
    Q_INVOKABLE void setProgress(double fraction);

signals:
    void progressChanged();

private:
    double m_progress = 0;
};
