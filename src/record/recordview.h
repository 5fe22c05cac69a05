#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The lesson screen's record tab: the child steps through the lesson's lines, records each and
// compares the take with the model voice. The lesson screen starts it with the lesson's lists
// and releases it when the tab is left.
class RecordView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The lesson's class number ("01" to "26"); stored takes are kept under keys made from it.
    Q_PROPERTY(QString classStr READ classStr WRITE setClassStr NOTIFY classStrChanged)
public:
    explicit RecordView(QQuickItem *parent = nullptr);

    QString classStr() const { return m_classStr; }
    void setClassStr(const QString &classStr);

    // Begins at the lesson's first line.
    Q_INVOKABLE void start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray);
    // Stops and releases what the tab runs (recording, sounds, timers); it can start again.
    Q_INVOKABLE void cleanAll();
    // The back key: closes the tab's topmost panel; false when nothing was open.
    Q_INVOKABLE bool closeTopmost();

signals:
    void classStrChanged();

private:
    QString m_classStr;
};
