#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "downloadhandoff.h"
#include "ibackclean.h"
#include "parentscorner.h"
#include "slidebar.h"
#include "videogroup.h"

class ChartCatalogue;

// The home screen: the first screen, alive for the whole run. It shows the top bar, the letter
// chart and the four mode tabs, hosts the overlays, bridges the lesson downloader to the progress
// pop-up, pushes the lesson screen when a lesson is ready, and answers the back key.
//
// The look creates the handwriting screen and the game by type, when first needed; this screen
// tells the game what to do through signals that the look routes to it, and reads back what the
// look binds (gameInnerOpen). The video panel is made likewise, the first time a video is asked
// for; the back key reaches it through its own type.
class MurrinView : public QQuickItem, public IBackClean, private IDownLoadListener {
    Q_OBJECT
    Q_INTERFACES(IBackClean)
    QML_ELEMENT
    // The side bar (null until it is made), which the menu button slides in and out. The look
    // routes the top bar's and the progress pop-up's events to the operations below, and binds
    // the top bar's back button to gameOpen and the pop-up's bar to popUpRate.
    Q_PROPERTY(SlideBar *slideBar READ slideBar WRITE setSlideBar NOTIFY slideBarChanged)
    // The video panel (null until first asked for); it shows itself while Config.videoVisible holds.
    Q_PROPERTY(VideoGroup *videoUi READ videoUi WRITE setVideoUi NOTIFY videoUiChanged)
    // The parents' corner (null until first asked for), and whether it is wanted: the look makes
    // it then.
    Q_PROPERTY(
        ParentsCorner *parentsCorner READ parentsCorner WRITE setParentsCorner NOTIFY parentsCornerChanged)
    Q_PROPERTY(bool cornerWanted READ cornerWanted NOTIFY cornerWantedChanged)
    // The game is needed (from its first opening): the look makes it.
    Q_PROPERTY(bool gameWanted READ gameWanted NOTIFY gameWantedChanged)
    // Something inside the game that the back key closes first (its rating card, start panel or a
    // result list) is open; the look binds it to the game.
    Q_PROPERTY(bool gameInnerOpen READ gameInnerOpen WRITE setGameInnerOpen NOTIFY gameInnerOpenChanged)

    Q_PROPERTY(QString preSelectId READ preSelectId NOTIFY preSelectIdChanged)
    Q_PROPERTY(bool popUpVisible READ popUpVisible NOTIFY popUpVisibleChanged)
    // The download's progress on the pop-up's bar, 0 to 1.
    Q_PROPERTY(double popUpRate READ popUpRate NOTIFY popUpRateChanged)
    // The input mask (topMask) that takes every touch while a download runs.
    Q_PROPERTY(bool maskVisible READ maskVisible NOTIFY maskVisibleChanged)
    // The network-error panel (netGroup).
    Q_PROPERTY(bool netVisible READ netVisible NOTIFY netVisibleChanged)
    // The exit prompt (estimateView).
    Q_PROPERTY(bool exitPromptVisible READ exitPromptVisible WRITE setExitPromptVisible NOTIFY
                   exitPromptVisibleChanged)
    // The game's place is shown (it stays shown while the game fades out).
    Q_PROPERTY(bool gameVisible READ gameVisible NOTIFY gameVisibleChanged)
    // The game is open: the look fades its place in, and out when this turns false.
    Q_PROPERTY(bool gameOpen READ gameOpen NOTIFY gameOpenChanged)
    // A frame has shown the screen: what that frame does not need (the hosted screens, the chart
    // rows out of view) is made after it.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
public:
    // After the first frame, this long before the short sounds are decoded ahead.
    static constexpr int WARM_UP_DELAY_MS = 300;
    // The lesson id of each letter cell: running number n has entry n.
    static const QList<quint32> classIdArray;

    explicit MurrinView(QQuickItem *parent = nullptr);
    ~MurrinView() override;

    void backClean() override;
    // Releases the downloader's hand-off (its four events) and resets the downloader.
    void cleanEvent();

    SlideBar *slideBar() const { return m_slideBar; }
    void setSlideBar(SlideBar *bar);
    VideoGroup *videoUi() const { return m_videoUi; }
    void setVideoUi(VideoGroup *panel);
    ParentsCorner *parentsCorner() const { return m_corner; }
    void setParentsCorner(ParentsCorner *corner);
    bool cornerWanted() const { return m_cornerWanted; }
    bool gameWanted() const { return m_gameWanted; }
    bool gameInnerOpen() const { return m_gameInnerOpen; }
    void setGameInnerOpen(bool open);

    QString preSelectId() const { return m_preSelectId; }
    bool popUpVisible() const { return m_popUpVisible; }
    double popUpRate() const { return m_popUpRate; }
    bool maskVisible() const { return m_maskVisible; }
    bool netVisible() const { return m_netVisible; }
    bool exitPromptVisible() const { return m_exitPromptVisible; }
    void setExitPromptVisible(bool visible);
    bool gameVisible() const { return m_gameVisible; }
    bool gameOpen() const { return m_gameOpen; }
    bool drawn() const { return m_drawn; }
    ChartCatalogue *catalogue() const { return m_catalogue; }

    // A mode tab pressed (touch down): "video", "learn", "game" or "write".
    Q_INVOKABLE void tabPressed(const QString &id);
    // Which row view draws a chart record: 3, 2 or 1 cells.
    Q_INVOKABLE int rowKind(const QVariantMap &record) const;
    // The network-error panel pressed: panel and mask go.
    Q_INVOKABLE void netPressed();
    // The exit prompt's answer: end the app at once.
    Q_INVOKABLE void exitApp();
    // The screen is the stack's active screen again (a lesson screen was popped).
    Q_INVOKABLE void becameActive();
    // The game screen was hidden (its closeGame()).
    Q_INVOKABLE void closeGame();
    // Closing the game from this screen: the top bar's back button or the back key.
    Q_INVOKABLE void leaveGame();
    // The top bar's side-bar button: slides the side bar in or out (a tap before the bar is made
    // opens it when it is).
    Q_INVOKABLE void callOut();
    // The progress pop-up's close button (and the back key while it shows): the download stops.
    Q_INVOKABLE void popUpClosed();
    // The look's fade-out of the game's place has ended.
    Q_INVOKABLE void gameFadedOut();

signals:
    // A lesson is ready: the look pushes the lesson screen with it.
    void pushClassView(const ReadyLesson &lesson);
    // The game tab opened the game: the look has the game deal a new, timed board.
    void gameOpened();
    // The game was closed (from here, or it hid itself): the look has it stop and reset.
    void gameClosed();
    // The back key while something inside the game is open: the look has the game close it.
    void gameBack();
    void slideBarChanged();
    void videoUiChanged();
    void parentsCornerChanged();
    void cornerWantedChanged();
    void gameWantedChanged();
    void gameInnerOpenChanged();
    void preSelectIdChanged();
    void popUpVisibleChanged();
    void popUpRateChanged();
    void maskVisibleChanged();
    void netVisibleChanged();
    void exitPromptVisibleChanged();
    void gameVisibleChanged();
    void gameOpenChanged();
    void drawnChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // The downloader's events while this screen holds the hand-off.
    void startLoad() override;
    void loadProgress(double rate) override;
    void netDisconnect() override;
    void loadFinish(const ReadyLesson &lesson) override;
    void subscribe();
    void unsubscribe();
    void selectMode(const QString &mode, bool video, bool write);
    void openGame();
    // A grown-up passed the side bar's gate to the parents' corner.
    void openCorner();
    // Tells the daily clock which mode's screen the child is in now.
    void noteActivity();
    void setPopUpVisible(bool visible);
    void setPopUpRate(double rate);
    void setMaskVisible(bool visible);
    void setNetVisible(bool visible);
    void setGameVisible(bool visible);
    void setGameOpen(bool open);

    ChartCatalogue *m_catalogue = nullptr;
    QPointer<SlideBar> m_slideBar;
    bool m_sideWanted = false;
    QPointer<VideoGroup> m_videoUi;
    QPointer<ParentsCorner> m_corner;
    bool m_cornerWanted = false;
    QMetaObject::Connection m_cornerConnection;
    QMetaObject::Connection m_sideConnection;
    // The lesson screen stands over this one.
    bool m_lessonShown = false;

    QString m_preSelectId = QStringLiteral("video");
    bool m_popUpVisible = false;
    double m_popUpRate = 0;
    bool m_maskVisible = true; // until the screen is complete
    bool m_netVisible = false;
    bool m_exitPromptVisible = false;
    bool m_gameVisible = false;
    bool m_gameOpen = false;
    bool m_drawn = false;
    QMetaObject::Connection m_frameConnection;
    // The game's place is fading out; it hides when the fade ends.
    bool m_gameFading = false;
    bool m_gameWanted = false;
    bool m_gameInnerOpen = false;
};
