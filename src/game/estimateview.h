#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "igamescreen.h"
#include "parentalgate.h"

// The rating prompt that may stand before the game. It only ever asks for a rating in the store,
// and only through the parental gate; it offers nothing in return and blocks nothing: closed, it
// lets the game open for the rest of the run.
class EstimateView : public QQuickItem, public IRatingPrompt {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(IRatingPrompt)
    // The picture of the offer shown.
    Q_PROPERTY(QString thirdAd READ thirdAd NOTIFY thirdAdChanged)
    // Said when the store page could not be opened, empty otherwise.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    // The parental gate of the look (a ParentalGate).
    Q_PROPERTY(QQuickItem *gate READ gate WRITE setGate NOTIFY gateChanged)
public:
    static inline const QString HAS_ESTIMATE = QStringLiteral("hasEstimate");
    static inline const QString ESTIMATE_PICTURE = QStringLiteral("Asset/EstimateImg/estimate.jpg");
    static inline const QString STORE_PAGE = QStringLiteral("market://details?id=");

    explicit EstimateView(QQuickItem *parent = nullptr);

    QString thirdAd() const { return m_thirdAd; }
    QString note() const { return m_note; }
    ParentalGate *gate() const { return m_gate; }
    void setGate(QQuickItem *item);

    // Decides whether the prompt opens, shows or hides it accordingly, and answers the decision;
    // the home screen opens the game only on false.
    Q_INVOKABLE bool isCanOpen() override;
    // Confirm: the parental gate first; a passed gate opens the store page.
    Q_INVOKABLE void confirmTap();
    // Close: the prompt goes and the game may open.
    Q_INVOKABLE void closeTap();

    // The store page of this app.
    static QUrl storePage();

signals:
    void thirdAdChanged();
    void noteChanged();
    void gateChanged();

private:
    void openStore();
    void setThirdAd(const QString &picture);
    void setNote(const QString &note);

    QString m_thirdAd;
    QString m_note;
    QPointer<ParentalGate> m_gate;
    QMetaObject::Connection m_gatePassed;
    // Closed in this run: the game opens from now on.
    bool m_declined = false;
};
