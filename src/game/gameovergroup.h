#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The game-over panel: the result text and the stars of the game, continue learning, play again.
class GameOverGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY resultLabelChanged)
    // The star picture of the finished game; empty after a game that used the tip.
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY resultLabelChanged)
    Q_PROPERTY(bool newRecord READ newRecord NOTIFY resultLabelChanged)
public:
    explicit GameOverGroup(QQuickItem *parent = nullptr);

    QString resultLabel() const { return m_resultLabel; }
    QString imgUrl() const { return m_imgUrl; }
    bool newRecord() const { return m_newRecord; }
    void setResultLable(const QString &text);
    void setResult(const QString &text, const QString &imgUrl, bool newRecord);

    // Hides the panel, then ends the game and leaves it.
    Q_INVOKABLE void continueLearnTap();
    // Hides the panel, then starts a new board.
    Q_INVOKABLE void playAgainTap();

signals:
    void resultLabelChanged();

private:
    QString m_resultLabel;
    QString m_imgUrl;
    bool m_newRecord = false;
};
