#pragma once

#include <QList>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The best-times list: one row per record slot, each with its stored time and stars. The rows
// are made anew each time the list opens, so each reads the store again.
class ScoreRankList : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The row numbers the layout shows.
    Q_PROPERTY(QList<int> numbers READ numbers WRITE setNumbers NOTIFY numbersChanged)
    // One row record {"num": n} per row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    explicit ScoreRankList(QQuickItem *parent = nullptr);

    QList<int> numbers() const { return m_numbers; }
    void setNumbers(const QList<int> &numbers);
    QVariantList rows() const { return m_rows; }
    void rebuild();

    Q_INVOKABLE void closeTap();

signals:
    void numbersChanged();
    void rowsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QList<int> m_numbers{1};
    QVariantList m_rows;
};

// A row of the best-times list: given a row record, it reads "score" + num from the store and
// shows the time and the stars for that game's wrong answers ("未完成" and no stars without one).
class ScoreItemRender : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString timeStr READ timeStr NOTIFY timeStrChanged)
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgUrlChanged)
public:
    static inline const QString NOT_DONE = QStringLiteral("未完成");
    static inline const QString EMPTY_STARS = QStringLiteral("views/Game/GamePicture/starEmpty.png");

    explicit ScoreItemRender(QQuickItem *parent = nullptr);

    QVariantMap record() const { return m_record; }
    // A record without "num" leaves the row as it was.
    void setRecord(const QVariantMap &record);
    QString timeStr() const { return m_timeStr; }
    QString imgUrl() const { return m_imgUrl; }

    // The star picture for a game with this many wrong answers.
    static QString starPicture(quint64 wrong);

signals:
    void recordChanged();
    void timeStrChanged();
    void imgUrlChanged();

private:
    QVariantMap m_record;
    QString m_timeStr;
    QString m_imgUrl;
};
