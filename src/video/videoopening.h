#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

// When the video panel may open, per host, and what holds its start. It knows the network (the
// ad controller's isCanNet), the full-screen ads and, for the home panel, Config's video fields;
// it knows no item: the panel tells it what happened and follows its answers.
//
//   Home    the home screen's panel shows exactly while Config.videoVisible is true
//           (followConfig), plays Config.videoUrl when it opens, and clears Config.videoVisible
//           when it is refused or left.
//   Lesson  the host shows the panel and names the video; Config is never read or written.
//
// Without a network connection the panel is refused: the alert "网络连接失败！" shows and the
// panel must hide (refused()). With canShowScreen, opening asks the ad controller for a counted
// full-screen ad; the start is held while that ad is on its way or on screen, and while the panel
// is open any full-screen ad holds what runs until it closes.
class VideoOpening : public QObject {
    Q_OBJECT
public:
    enum Host { Home, Lesson };

    explicit VideoOpening(QObject *parent = nullptr);
    ~VideoOpening() override;

    Host host() const { return m_host; }
    void setHost(Host host) { m_host = host; }
    bool canShowScreen() const { return m_canShowScreen; }
    void setCanShowScreen(bool on) { m_canShowScreen = on; }

    // Home: from now on the panel is told to show or hide as Config.videoVisible changes, and now
    // at once; offline, a wish to show is refused before the panel ever shows. Lesson: nothing.
    void followConfig();
    // The panel is becoming visible: false (and refused) without a network connection, else it
    // counts as open.
    bool admit();
    // Asks for the opening's full-screen ad (with canShowScreen) and follows the ads from now on.
    void askForAd();
    // The panel closed: the ads are no longer followed.
    void close();
    // The child left the panel (back): the home panel clears Config.videoVisible.
    void leave();

    bool isOpen() const { return m_open; }
    // A full-screen ad is on, or asked for and not closed yet.
    bool adHold() const { return m_adHold; }
    // The video the panel plays as it opens: Config.videoUrl for the home panel, else none.
    QString videoAtOpening() const;

signals:
    // Home: Config.videoVisible says the panel shows (true) or hides.
    void showWanted(bool shown);
    // The panel must hide: it may not open (the alert is up).
    void refused();
    // A full-screen ad showed or closed while the panel was open; adHold() says which.
    void adEvent();

private:
    void refuse();
    void followAds(bool on);

    Host m_host = Home;
    bool m_canShowScreen = false;
    bool m_open = false;
    bool m_adHold = false;
    bool m_following = false;
    QList<QMetaObject::Connection> m_adConnections;
};
