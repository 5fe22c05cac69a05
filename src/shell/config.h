/*
 * Holds the state that screens pass to one another and the measures they lay themselves out by,
 * open to both C++ and QML. Observable fields change through setters paired with a signal, so
 * bound views follow them; plain fields are just stored, and a screen reads them when it needs
 * them. Screen metrics are not stored results but are worked out at each read, from the device or
 * from the simulated phone.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "chartlist.h"
#include "settingsstore.h"
#include "singleinstance.h"

// The screens' shared blackboard. One object for the whole run (created with the class's first
// use) so that the observable fields can notify the views bound to them.
class Config : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // observable
    Q_PROPERTY(ChartList *ac READ ac WRITE setAc NOTIFY acChanged)
    Q_PROPERTY(bool writeVisible READ writeVisible WRITE setWriteVisible NOTIFY writeVisibleChanged)
    Q_PROPERTY(double pictureWidth READ pictureWidth WRITE setPictureWidth NOTIFY pictureWidthChanged)
    Q_PROPERTY(double pictureHeight READ pictureHeight WRITE setPictureHeight NOTIFY pictureHeightChanged)
    Q_PROPERTY(bool hasNext READ hasNext WRITE setHasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool hasPre READ hasPre WRITE setHasPre NOTIFY hasPreChanged)
    Q_PROPERTY(bool videoVisible READ videoVisible WRITE setVideoVisible NOTIFY videoVisibleChanged)
    Q_PROPERTY(bool isVideoModel READ isVideoModel WRITE setIsVideoModel NOTIFY isVideoModelChanged)
    Q_PROPERTY(bool isWriteModel READ isWriteModel WRITE setIsWriteModel NOTIFY isWriteModelChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo WRITE setHasVideo NOTIFY hasVideoChanged)
    // plain fields
    Q_PROPERTY(quint32 learnNum READ learnNum WRITE setLearnNum)
    Q_PROPERTY(quint32 clickItemIndex READ clickItemIndex WRITE setClickItemIndex)
    Q_PROPERTY(QString clickItemName READ clickItemName WRITE setClickItemName)
    Q_PROPERTY(QString localClassStr READ localClassStr WRITE setLocalClassStr)
    Q_PROPERTY(bool isLoopLocal READ isLoopLocal WRITE setIsLoopLocal)
    Q_PROPERTY(bool isLoopAll READ isLoopAll WRITE setIsLoopAll)
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl)
    Q_PROPERTY(QString playModel READ playModel WRITE setPlayModel)
    Q_PROPERTY(QString getMessageXml READ getMessageXml CONSTANT)
    Q_PROPERTY(double imageWidth READ imageWidth CONSTANT)
    Q_PROPERTY(QVariantMap storeObj READ storeObj CONSTANT)
    Q_PROPERTY(QString appstore READ appstore CONSTANT)
    // screen metrics, answered on every read
    Q_PROPERTY(double screenWidth READ screenWidth CONSTANT)
    Q_PROPERTY(double screenHeight READ screenHeight CONSTANT)
    Q_PROPERTY(double systemHeight READ systemHeight CONSTANT)
    Q_PROPERTY(double systemWidth READ systemWidth CONSTANT)
public:
    // The constructor already asks for the screen width, so on a phone platform::Device must be
    // able to answer by the time this class is first used.
    explicit Config(murrin::Single<Config>);
    static Config *self() { return murrin::SingleInstance<Config>::get(); }
    static Config *create(QQmlEngine *, QJSEngine *engine)
    {
        // Goes through the same SingleInstance as self(), so a field set from C++ is the one that
        // QML reads.
        return murrin::SingleInstance<Config>::qml(engine);
    }

    // The shared handle on the settings store.
    static SettingsStore *per() { return SettingsStore::shared(); }
    // The content server's base address, ending in "/".
    static QString contentBase();
    // A class number in its two-digit form: 3 -> "03", 10 -> "10".
    static QString classNumber(int n)
    {
        // The lower bound keeps the zero off negative numbers: -1 gives "-1", not "0-1". Numbers
        // from 100 up keep all their digits.
        return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
    }

    // Null until setAc has been given a list, so callers have to allow for that. It is a plain
    // pointer: nothing in this class deletes the list.
    ChartList *ac() const { return m_ac; }
    void setAc(ChartList *list);
    bool writeVisible() const { return m_writeVisible; }
    void setWriteVisible(bool v);
    double pictureWidth() const { return m_pictureWidth; }
    void setPictureWidth(double v);
    double pictureHeight() const { return m_pictureHeight; }
    void setPictureHeight(double v);
    bool hasNext() const { return m_hasNext; }
    void setHasNext(bool v);
    bool hasPre() const { return m_hasPre; }
    void setHasPre(bool v);
    bool videoVisible() const { return m_videoVisible; }
    void setVideoVisible(bool v);
    bool isVideoModel() const { return m_isVideoModel; }
    void setIsVideoModel(bool v);
    bool isWriteModel() const { return m_isWriteModel; }
    void setIsWriteModel(bool v);
    bool hasVideo() const { return m_hasVideo; }
    void setHasVideo(bool v);

    // From here to playModel the setters emit nothing. A QML binding on one of these fields keeps
    // its old value after a change, so set the field before the screen that reads it looks; a
    // field that views must follow needs a signal and a NOTIFY instead.
    quint32 learnNum() const { return m_learnNum; }
    void setLearnNum(quint32 v) { m_learnNum = v; }
    quint32 clickItemIndex() const { return m_clickItemIndex; }
    void setClickItemIndex(quint32 v) { m_clickItemIndex = v; }
    QString clickItemName() const { return m_clickItemName; }
    void setClickItemName(const QString &v) { m_clickItemName = v; }
    QString localClassStr() const { return m_localClassStr; }
    void setLocalClassStr(const QString &v) { m_localClassStr = v; }
    bool isLoopLocal() const { return m_isLoopLocal; }
    void setIsLoopLocal(bool v) { m_isLoopLocal = v; }
    bool isLoopAll() const { return m_isLoopAll; }
    void setIsLoopAll(bool v) { m_isLoopAll = v; }
    QString videoUrl() const { return m_videoUrl; }
    void setVideoUrl(const QString &v) { m_videoUrl = v; }
    QString playModel() const { return m_playModel; }
    void setPlayModel(const QString &v) { m_playModel = v; }
    QString getMessageXml() const;
    // Fixed at construction, unlike the screen metrics below, so it can be bound as a constant.
    double imageWidth() const { return m_imageWidth; }
    QVariantMap storeObj() const;
    QString appstore() const;

    // The properties are declared CONSTANT, so QML does not evaluate a binding again when the
    // answer changes; only a new read sees the new size.
    double screenWidth() const;
    double screenHeight() const;
    // The two factors make 0.0486 of the height: a screen 736 high gives about 35.8.
    double systemHeight() const { return 0.18 * 0.27 * screenHeight(); }
    double systemWidth() const { return 0.956 * screenWidth(); }

signals:
    // Each name here must match the NOTIFY of its property above and the signal named in the
    // setter's macro line.
    void acChanged();
    void writeVisibleChanged();
    void pictureWidthChanged();
    void pictureHeightChanged();
    void hasNextChanged();
    void hasPreChanged();
    void videoVisibleChanged();
    void isVideoModelChanged();
    void isWriteModelChanged();
    void hasVideoChanged();

private:
    // Read from the override each time instead of being kept in a member, so a changed model
    // counts from the next size query on.
    QString phoneModel() const;

    ChartList *m_ac = nullptr;
    quint32 m_learnNum = 0;
    bool m_writeVisible = false;
    quint32 m_clickItemIndex = 0;
    QString m_clickItemName;
    // NaN stands for a size not set yet. It compares unequal to everything, itself included, so
    // test for it with qIsNaN and not with ==.
    double m_pictureWidth = qQNaN();
    double m_pictureHeight = qQNaN();
    QString m_localClassStr;
    bool m_hasNext = false;
    bool m_hasPre = false;
    bool m_isLoopLocal = false;
    bool m_isLoopAll = false;
    bool m_videoVisible = false;
    QString m_videoUrl;
    // The starting values agree with one another: video mode on, writing mode off, and m_playModel
    // set to "video" by the constructor. Nothing here keeps the three in step afterwards, so code
    // that switches the mode has to set each of them.
    bool m_isVideoModel = true;
    bool m_isWriteModel = false;
    QString m_playModel;
    bool m_hasVideo = true;
    double m_imageWidth = 0;
    // Mutable because the const getters for width and height record their result here. Each writes
    // only its own half, and on a desktop the stored half is also the answer when no simulated
    // phone matches.
    mutable QSizeF m_lastScreen;
};
