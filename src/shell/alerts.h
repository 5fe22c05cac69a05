/*
 * Keeps one text and a shown flag that QML can bind to, reached from C++ by instance() and from
 * QML by create().
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "singleinstance.h"

// The app's modal alert with one text; the window shows it over whatever is on screen.
class Alerts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    explicit Alerts(murrin::Single<Alerts>) {}
    static Alerts *instance() { return murrin::SingleInstance<Alerts>::get(); }
    static Alerts *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<Alerts>::qml(engine);
    }

    QString text() const { return m_text; }
    bool shown() const { return m_shown; }

    // Replaces the text of an alert already up, so nothing queues and the last caller wins;
    // dismiss() leaves the text in place.
    void show(const QString &text);
    Q_INVOKABLE void dismiss();

signals:
    void textChanged();
    void shownChanged();

private:
    QString m_text;
    bool m_shown = false;
};
