#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "singleinstance.h"
#include <optional>

#include "mp3player.h"

// The background music: each sound 100 times in a row, at soundVolume, through the media pipeline
// (music is long, and its volume changes while it plays).
class CustomPlayMp3Back : public Mp3Player {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double soundVolume READ soundVolume NOTIFY soundVolumeChanged)

public:
    static constexpr int PLAY_TIMES = 100;

    explicit CustomPlayMp3Back(murrin::Single<CustomPlayMp3Back>);
    static CustomPlayMp3Back *getStance() { return murrin::SingleInstance<CustomPlayMp3Back>::get(); }
    static CustomPlayMp3Back *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<CustomPlayMp3Back>::qml(engine);
    }

    double soundVolume() const { return m_soundVolume; }
    // Stores the volume (0 to 1); applied at once while a sound has been requested since the
    // last cleanMp3, else when the next sound starts.
    Q_INVOKABLE void controlVolume(double volume);

    // Test view: whether the volume setting exists.
    bool hasSoundForm() const { return m_soundForm.has_value(); }

signals:
    void soundVolumeChanged();

protected:
    void requestStarted() override;
    void soundCleaned() override;
    void beforeStart(SoundPlayback *sound) override;

private:
    double m_soundVolume = 1;
    // The volume setting of the requested sound; exists from a request to the next cleanMp3.
    std::optional<double> m_soundForm;
};
