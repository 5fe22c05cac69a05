#pragma once

#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A row of the letter chart: draws one ChartRow record and turns a tap on one of its cells
// (by slot: "frist", "second", "third") into the action of the current mode.
class ChartRender : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chart row is a OneRender, TwoRender or ThreeRender")
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
public:
    explicit ChartRender(QQuickItem *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);

    // The slots this row view has cells for.
    virtual QStringList slotNames() const { return {}; }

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
    QStringList slotNames() const override { return {QStringLiteral("frist")}; }

protected:
    bool tapSpecialRow() override;
};

class TwoRender : public ChartRender {
    Q_OBJECT
    QML_ELEMENT
public:
    using ChartRender::ChartRender;
    QStringList slotNames() const override { return {QStringLiteral("frist"), QStringLiteral("second")}; }
};

class ThreeRender : public ChartRender {
    Q_OBJECT
    QML_ELEMENT
public:
    using ChartRender::ChartRender;
    QStringList slotNames() const override
    {
        return {QStringLiteral("frist"), QStringLiteral("second"), QStringLiteral("third")};
    }
};
