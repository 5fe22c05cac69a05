#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The parental gate: a short adult task before anything leaves the app or asks for a rating. It
// writes a three-digit number in Chinese words ("请依次点出：三百零七") and asks for its digits on a
// keypad. Every opening and every wrong answer brings a new number; cancelling does nothing.
class ParentalGate : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)
    Q_PROPERTY(int answerLength READ answerLength NOTIFY questionChanged)
    // Digits typed so far for the current number.
    Q_PROPERTY(int typedCount READ typedCount NOTIFY typedCountChanged)
    // Said after a wrong answer, empty otherwise.
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
public:
    explicit ParentalGate(QQuickItem *parent = nullptr);

    bool shown() const { return m_shown; }
    QString title() const { return QStringLiteral("请家长验证"); }
    QString question() const;
    int answerLength() const { return int(m_answer.size()); }
    int typedCount() const { return int(m_typed.size()); }
    QString hint() const { return m_hint; }

    // Opens the gate with a new task.
    Q_INVOKABLE void ask();
    // A keypad digit (0 to 9).
    Q_INVOKABLE void digit(int d);
    // Closes the gate; nothing else happens.
    Q_INVOKABLE void cancel();

    // A number from 0 to 999 in Chinese words: 37 -> "三十七", 305 -> "三百零五", 310 -> "三百一十".
    static QString chineseNumber(int n);

signals:
    // The right digits were typed; the gate has closed.
    void passed();
    void cancelled();
    // A wrong answer: a new task stands (the look may shake).
    void wrongAnswer();
    void shownChanged();
    void questionChanged();
    void typedCountChanged();
    void hintChanged();

private:
    void newTask();
    void setShown(bool shown);
    void setHint(QString hint);

    bool m_shown = false;
    int m_number = 0;
    QString m_answer;
    QString m_typed;
    QString m_hint;
};
