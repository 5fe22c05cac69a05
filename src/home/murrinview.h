#pragma once

#include <QQuickItem>

#include "ibackclean.h"

// The home screen: lives for the whole run; the back key ends at its exit prompt.
class MurrinView : public QQuickItem, public IBackClean {
    Q_OBJECT
    Q_INTERFACES(IBackClean)
    QML_ELEMENT
    Q_PROPERTY(bool exitPromptVisible READ exitPromptVisible WRITE setExitPromptVisible NOTIFY
                   exitPromptVisibleChanged)
    Q_PROPERTY(
        bool estimateVisible READ estimateVisible WRITE setEstimateVisible NOTIFY estimateVisibleChanged)
public:
    explicit MurrinView(QQuickItem *parent = nullptr);

    void backClean() override;

    bool exitPromptVisible() const { return m_exitPromptVisible; }
    void setExitPromptVisible(bool v);
    bool estimateVisible() const { return m_estimateVisible; }
    void setEstimateVisible(bool v);

    // The exit prompt's answer: end the app at once.
    Q_INVOKABLE void exitApp();

signals:
    void exitPromptVisibleChanged();
    void estimateVisibleChanged();

private:
    bool m_exitPromptVisible = false;
    bool m_estimateVisible = false;
};
