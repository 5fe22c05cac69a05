#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

// The screens the home screen hosts (the side bar, the lesson screen and the overlays), as components, by
// type. The home screen's look compiles them after its first frame and makes each one when first wanted;
// until they are there, what is wanted waits for them.
class HomeFeatures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *sideBar MEMBER m_sideBar NOTIFY changed)
    Q_PROPERTY(QQmlComponent *lessonScreen MEMBER m_lessonScreen NOTIFY changed)
    Q_PROPERTY(QQmlComponent *videoPanel MEMBER m_videoPanel NOTIFY changed)
    Q_PROPERTY(QQmlComponent *handWriting MEMBER m_handWriting NOTIFY changed)
    Q_PROPERTY(QQmlComponent *game MEMBER m_game NOTIFY changed)
    Q_PROPERTY(QQmlComponent *parentsCorner MEMBER m_parentsCorner NOTIFY changed)
public:
    using QObject::QObject;

signals:
    void changed();

private:
    // Made by the look, as its own children.
    QQmlComponent *m_sideBar = nullptr;
    QQmlComponent *m_lessonScreen = nullptr;
    QQmlComponent *m_videoPanel = nullptr;
    QQmlComponent *m_handWriting = nullptr;
    QQmlComponent *m_game = nullptr;
    QQmlComponent *m_parentsCorner = nullptr;
};
