/*
 * Runs a keypad task: ask draws a number and opens the gate, then digit collects the typed digits
 * and judges them once there are enough. A match closes the gate, while a mismatch leaves it open
 * with a hint and a new number. The question and the expected answer both come from m_number, so
 * newTask sets them together.
 */
#include "parentalgate.h"

#include <QRandomGenerator>
#include <cmath>

#include "internal/widgetsoverrides.h"
#include "notifyingsetter.h"

std::function<double()> &widgets::overrides::gateRandom()
{
    static std::function<double()> random;
    return random;
}

namespace {
double uniform()
{
    if (const auto &stand = widgets::overrides::gateRandom()) {
        const double r = stand();
        // An out-of-range number counts as 0, which makes newTask choose 100.
        return r >= 0 && r < 1 ? r : 0;
    }
    return QRandomGenerator::global()->generateDouble();
}

const QString kDigits = QStringLiteral("零一二三四五六七八九");
} // namespace

ParentalGate::ParentalGate(QQuickItem *parent) : QQuickItem(parent)
{
}

QString ParentalGate::chineseNumber(int n)
{
    // Numbers the wording can't cover come back as plain digits.
    if (n < 0 || n > 999)
        return QString::number(n);
    auto d = [](int v) { return kDigits.at(v); };
    const int hundreds = n / 100, tens = n / 10 % 10, ones = n % 10;
    QString out;
    if (hundreds == 0) {
        if (tens == 0)
            return QString(d(ones));
        // "十五", not "一十五", when the number starts with its tens.
        if (tens > 1)
            out += d(tens);
        out += QStringLiteral("十");
        if (ones)
            out += d(ones);
        return out;
    }
    out = QString(d(hundreds)) + QStringLiteral("百");
    if (tens == 0 && ones == 0)
        return out;
    if (tens == 0)
        return out + QStringLiteral("零") + d(ones);
    out += QString(d(tens)) + QStringLiteral("十");
    if (ones)
        out += d(ones);
    return out;
}

QString ParentalGate::question() const
{
    return m_answer.isEmpty() ? QString() : QStringLiteral("请依次点出：") + chineseNumber(m_number);
}

void ParentalGate::newTask()
{
    // The result runs from 100 to 999, so the answer has three digits and no leading zero; 0.5
    // gives 550.
    m_number = 100 + int(std::floor(uniform() * 900));
    m_answer = QString::number(m_number);
    m_typed.clear();
    emit questionChanged();
    emit typedCountChanged();
}

void ParentalGate::ask()
{
    setHint({});
    newTask();
    setShown(true);
}

void ParentalGate::digit(int d)
{
    if (!m_shown || d < 0 || d > 9)
        return;
    m_typed += QChar(u'0' + d);
    emit typedCountChanged();
    // Nothing is judged before the last digit, so an early mistake goes unnoticed until then.
    if (m_typed.size() < m_answer.size())
        return;
    if (m_typed == m_answer) {
        setHint({});
        // Closed before passed is sent, so its listeners already find the gate hidden.
        setShown(false);
        emit passed();
        return;
    }
    setHint(QStringLiteral("不对哦，换一道题再试试"));
    newTask();
    emit wrongAnswer();
}

void ParentalGate::cancel()
{
    if (!m_shown)
        return;
    setShown(false);
    emit cancelled();
}

MURRIN_NOTIFYING_SETTER(ParentalGate, setShown, m_shown, shownChanged)
MURRIN_NOTIFYING_SETTER(ParentalGate, setHint, m_hint, hintChanged)
