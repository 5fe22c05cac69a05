#pragma once

#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A row of the letter chart: draws one ChartRow record and turns a tap on one of its cells
// (by slot) into the action of the current mode.
class ChartRender : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chart row is a OneRender, TwoRender or ThreeRender")
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
public:
    explicit ChartRender(QQuickItem *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);

    // How many cells this row view has: slots 0 to cells() - 1.
    virtual int cells() const { return 0; }
    // The prefix of a slot ("frist", "second", "third") and the key of its picture.
    Q_INVOKABLE QString slotName(int slot) const;
    Q_INVOKABLE QString pictureKey(int slot) const;

    // A tap on the cell of a slot, by its prefix.
    Q_INVOKABLE void cellTap(const QString &slot);

signals:
    void recordChanged();

protected:
    // OneRender: the special video row plays its own video, whatever the mode.
    virtual bool tapSpecialRow() { return false; }

private:
    QVariantMap m_record;
};

class OneRender : public ChartRender {
    Q_OBJECT
    QML_ELEMENT
public:
    using ChartRender::ChartRender;
    int cells() const override { return 1; }

protected:
    bool tapSpecialRow() override;
};

class TwoRender : public ChartRender {
    Q_OBJECT
    QML_ELEMENT
public:
    using ChartRender::ChartRender;
    int cells() const override { return 2; }
};

class ThreeRender : public ChartRender {
    Q_OBJECT
    QML_ELEMENT
public:
    using ChartRender::ChartRender;
    int cells() const override { return 3; }
};
