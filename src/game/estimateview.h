#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "parentalgate.h"

// The rating prompt: a small card for grown-ups that a finished game may bring, at most once a
// run, beside the result. The child's taps never reach it by the way: it offers nothing in return
// and blocks nothing. Its question (a rating in the store) stands behind the parental gate: the
// card opens the gate, a passed gate shows the question, and confirming it opens the store page.
class EstimateView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // What is shown: nothing, the small card, or the question (after the gate).
    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    // The picture of the question.
    Q_PROPERTY(QString thirdAd READ thirdAd NOTIFY thirdAdChanged)
    // Said when the store page could not be opened, empty otherwise.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    // The parental gate of the look (a ParentalGate).
    Q_PROPERTY(QQuickItem *gate READ gate WRITE setGate NOTIFY gateChanged)
public:
    enum class Stage { Hidden, Card, Question };
    Q_ENUM(Stage)

    static inline const QString HAS_ESTIMATE = QStringLiteral("hasEstimate");
    static inline const QString ESTIMATE_PICTURE = QStringLiteral("Asset/EstimateImg/estimate.jpg");
    static inline const QString STORE_PAGE = QStringLiteral("market://details?id=");

    explicit EstimateView(QQuickItem *parent = nullptr);

    Stage stage() const { return m_stage; }
    QString thirdAd() const { return m_thirdAd; }
    QString note() const { return m_note; }
    ParentalGate *gate() const { return m_gate; }
    void setGate(QQuickItem *item);

    // After a finished game: decides whether the card opens (no rating given yet, the rating offer
    // switched on, not asked before in this run), shows it accordingly, and answers the decision.
    Q_INVOKABLE bool isCanOpen();
    // The small card: the parental gate first; a passed gate shows the question.
    Q_INVOKABLE void cardTap();
    // The question's confirm: the store page.
    Q_INVOKABLE void confirmTap();
    // Close (the card's or the question's): no rating now; asked again in a later run.
    Q_INVOKABLE void closeTap();
    // The result the card stood beside is left: the card goes, nothing is recorded.
    Q_INVOKABLE void withdraw();
    // The back key: the gate closes first, then the card; false when nothing was open.
    bool backKey();

    // The store page of this app.
    static QUrl storePage();

signals:
    void stageChanged();
    void thirdAdChanged();
    void noteChanged();
    void gateChanged();

private:
    void showQuestion();
    void setStage(Stage stage);
    void setThirdAd(const QString &picture);
    void setNote(const QString &note);

    Stage m_stage = Stage::Hidden;
    QString m_thirdAd;
    QString m_note;
    QPointer<ParentalGate> m_gate;
    QMetaObject::Connection m_gatePassed;
    // Asked in this run (the host keeps the prompt for the run): never again until the next.
    bool m_asked = false;
};
